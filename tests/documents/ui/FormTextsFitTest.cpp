// Every text of the list, the reply header and the suspension form shows
// whole in both languages: buttons hold their captions (the sort button
// both of them), labels and check boxes their text wrapped within their
// height.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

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
        if (needed.width() > room.width() || needed.height() > room.height()) report(label, label->text());
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (!box->isVisible()) continue;
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QRect needed = box->fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                             box->text());
        if (needed.width() > room.width() || needed.height() > box->height()) report(box, box->text());
    }
    return found;
}

class TextsFit : public DocumentFormsTest, public ::testing::WithParamInterface<const char*> {};
class AppealTextsFit : public AppealFormsTest, public ::testing::WithParamInterface<const char*> {};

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
    documentsui::FormCabecera header(documents::TipoDocumento::Requerimiento);
    header.Inicializar(*letter, GetParam(), "340", true);
    header.setModal(false);
    show(header);
    EXPECT_EQ(clipped(header), std::vector<std::string>{});
}

TEST_P(AppealTextsFit, TheSuspensionForm)
{
    documentsui::F_SOL_SUSPENSION suspension;
    suspension.Inicializar(*letter, GetParam(), true);
    suspension.setModal(false);
    show(suspension);
    EXPECT_EQ(clipped(suspension), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values("C", "E"));
INSTANTIATE_TEST_SUITE_P(Languages, AppealTextsFit, ::testing::Values("C", "E"));

}  // namespace
}  // namespace documentstest
