// Every text of the list, the letters' headers and the suspension form
// shows whole in both languages: buttons hold their captions (the sort
// button both of them), labels and check boxes their text wrapped within
// their height.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "DocumentFormsFixture.h"
#include "base/ui/ControlNames.h"
#include "documents/ui/F_LISTA.h"
#include "documents/ui/F_SOL_SUSPENSION.h"
#include "documents/ui/FormCabecera.h"

namespace documentstest {
namespace {

// What of the window's texts does not fit, one line each.
std::vector<std::string> clipped(const QWidget& window)
{
    std::vector<std::string> found;
    auto report = [&found](const QWidget* control, const QString& text) {
        found.push_back(control->objectName().toStdString() + ": " + text.toStdString());
    };
    // Text drawn where another control of the same parent lies is hidden too
    // (a line's spacing above it may touch a neighbour; below it are the
    // letters that reach under the line, which a box beneath would cut).
    auto covered = [](const QWidget* control, const QRect& text) {
        const QRect drawn = text.translated(control->pos()).adjusted(1, 2, -1, 0);
        for (const QWidget* other : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != control && other->isVisible() && other->geometry().intersects(drawn)) return true;
        return false;
    };
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (button->fontMetrics().horizontalAdvance(baseui::plainCaption(button->text())) > room.width())
            report(button, button->text());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        if (needed.width() > room.width() || needed.height() > room.height() || covered(label, needed))
            report(label, label->text());
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (!box->isVisible()) continue;
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QRect needed = box->fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                             box->text());
        if (needed.width() > room.width() || needed.height() > box->height() || covered(box, needed))
            report(box, box->text());
    }
    return found;
}

class TextsFit : public DocumentFormsTest, public ::testing::WithParamInterface<const char*> {};
class AppealTextsFit : public AppealFormsTest, public ::testing::WithParamInterface<const char*> {};
class RectificationTextsFit : public DocumentFormsTest, public ::testing::WithParamInterface<const char*> {
protected:
    documents::TipoDocumento kind() const override { return documents::TipoDocumento::Rectificacion; }
};

std::unique_ptr<documentsui::FormCabecera> header(documents::clsDocumento& letter, documents::TipoDocumento kind,
                                                  const char* language)
{
    auto form = std::make_unique<documentsui::FormCabecera>(kind);
    form->Inicializar(letter, language, "340", true);
    form->setModal(false);
    return form;
}

TEST_P(TextsFit, TheListUnderBothSorts)
{
    storeReply(1, "B48123459", "ZUBIA SL");
    documentsui::F_LISTA list;
    list.Inicializar(false, true, false, "", "Contestación a Requerimiento", GetParam());
    list.setModal(false);
    show(list);
    EXPECT_EQ(clipped(list), std::vector<std::string>{});
    list.cmd_Click(1);
    ASSERT_EQ(list.strCampoOrden(), "NIF");
    EXPECT_EQ(clipped(list), std::vector<std::string>{});
}

TEST_P(TextsFit, TheReplyHeader)
{
    const auto form = header(*letter, documents::TipoDocumento::Requerimiento, GetParam());
    show(*form);
    EXPECT_EQ(clipped(*form), std::vector<std::string>{});
}

TEST_P(RectificationTextsFit, TheRectificationHeader)
{
    const auto form = header(*letter, documents::TipoDocumento::Rectificacion, GetParam());
    show(*form);
    EXPECT_EQ(clipped(*form), std::vector<std::string>{});
}

TEST_P(AppealTextsFit, TheAppealHeader)
{
    const auto form = header(*letter, documents::TipoDocumento::Recurso, GetParam());
    show(*form);
    EXPECT_EQ(clipped(*form), std::vector<std::string>{});
}

TEST_P(AppealTextsFit, TheSuspensionForm)
{
    documentsui::F_SOL_SUSPENSION suspension;
    suspension.Inicializar(*letter, GetParam(), true);
    suspension.setModal(false);
    show(suspension);
    EXPECT_EQ(clipped(suspension), std::vector<std::string>{});
}

TEST_P(AppealTextsFit, AClickOnTheWrappedLineOfAnOptionTicksItAndOneBesideItsTextDoesNot)
{
    documentsui::F_SOL_SUSPENSION suspension;
    suspension.Inicializar(*letter, GetParam(), true);
    suspension.setModal(false);
    show(suspension);
    auto* option = dynamic_cast<QCheckBox*>(control(suspension, "chk", 1));
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(40, option->height() - 6));
    EXPECT_TRUE(option->isChecked());
    auto* single = dynamic_cast<QCheckBox*>(control(suspension, "chk", 3));
    ASSERT_NE(single, nullptr);
    QTest::mouseClick(single, Qt::LeftButton, {}, QPoint(single->width() - 4, single->height() / 2));
    EXPECT_FALSE(single->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values("C", "E"));
INSTANTIATE_TEST_SUITE_P(Languages, AppealTextsFit, ::testing::Values("C", "E"));
INSTANTIATE_TEST_SUITE_P(Languages, RectificationTextsFit, ::testing::Values("C", "E"));

}  // namespace
}  // namespace documentstest
