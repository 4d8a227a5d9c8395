// Every text of the list, the letters' headers and the suspension form
// shows whole in both languages: buttons hold their captions (the sort
// button both of them), labels and check boxes their text wrapped within
// their height.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "DocumentFormsFixture.h"
#include "base/ui/ControlNames.h"
#include "documents/ui/F_LISTA.h"
#include "documents/ui/F_PERSONAS.h"
#include "documents/ui/F_SOL_SUSPENSION.h"
#include "documents/ui/FormCabecera.h"

namespace documentstest {
namespace {

// What of the window's texts does not fit, one line each.
std::vector<std::string> clipped(const QWidget& window)
{
    // Stays empty when everything fits. Hidden controls are passed over below, so a window that
    // was not shown first would pass without being measured.
    std::vector<std::string> found;
    auto report = [&found](const QWidget* control, const QString& text) {
        found.push_back(control->objectName().toStdString() + ": " + text.toStdString());
    };
    // Text drawn where another control of the same parent lies is hidden too
    // (a line's spacing above it may touch a neighbour; below it are the
    // letters that reach under the line, which a box beneath would cut).
    auto covered = [](const QWidget* control, const QRect& text) {
        // The text's rectangle is moved from the control's coordinates to its parent's, where the
        // neighbours' geometry lies. One pixel is taken off at each side and two at the top: text
        // from 10 to 30 down the parent is tested from 12 to 30.
        const QRect drawn = text.translated(control->pos()).adjusted(1, 2, -1, 0);
        // Direct children only, since the geometry of deeper ones is relative to another parent
        // and could not be compared.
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
        // With wrapping, a long text grows in height and exceeds the width only if a single word
        // is too wide; without it, the width grows.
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
        // TextShowMnemonic keeps the ampersand that marks a shortcut out of the measured width.
        const QRect needed = box->fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                             box->text());
        // The width is held against the room beside the tick, but the height against the whole
        // control.
        if (needed.width() > room.width() || needed.height() > box->height() || covered(box, needed))
            report(box, box->text());
    }
    return found;
}

// The parameter is the language handed to the form, C or E.
class TextsFit : public DocumentFormsTest, public ::testing::WithParamInterface<const char*> {};
class AppealTextsFit : public AppealFormsTest, public ::testing::WithParamInterface<const char*> {};

// The forms every kind of letter has, in each language: its header and its
// persons.
struct LetterRow {
    const char* name;
    documents::TipoDocumento kind;
    const char* language;
};

// GoogleTest finds this by the type of its argument and names the row in its messages; otherwise
// it would print the bytes of the structure.
void PrintTo(const LetterRow& row, std::ostream* out) { *out << row.name; }

class LetterTextsFit : public DocumentFormsTest, public ::testing::WithParamInterface<LetterRow> {
protected:
    // Makes the fixture's letter the same kind as the form that the tests build for it.
    documents::TipoDocumento kind() const override { return GetParam().kind; }
};

// The form comes back initialised but not shown; the caller has to show it before measuring, since
// hidden texts are not looked at.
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
    // If the click had not changed the sort, the same caption of the button would be measured
    // twice.
    ASSERT_EQ(list.strCampoOrden(), "NIF");
    EXPECT_EQ(clipped(list), std::vector<std::string>{});
}

TEST_P(LetterTextsFit, TheHeader)
{
    const auto form = header(*letter, GetParam().kind, GetParam().language);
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
    // Six pixels above the lower edge, the click falls on the last line of the wrapped text and
    // not on the line beside the tick.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(40, option->height() - 6));
    EXPECT_TRUE(option->isChecked());
    auto* single = dynamic_cast<QCheckBox*>(control(suspension, "chk", 3));
    ASSERT_NE(single, nullptr);
    // Four pixels from the right edge the click is still inside the control but beyond the end of
    // its short text.
    QTest::mouseClick(single, Qt::LeftButton, {}, QPoint(single->width() - 4, single->height() / 2));
    EXPECT_FALSE(single->isChecked());
}

// The persons form of a letter, opened as its main window opens it.
std::unique_ptr<documentsui::F_PERSONAS> persons(documents::clsDocumento& letter, const char* language)
{
    // The definition also decides the flag before the two persons: it is true only when strObjeto
    // is RECURSO, so this one function serves all three kinds of letter.
    const documents::DefinicionDocumento& d = letter.Definicion();
    auto form = std::make_unique<documentsui::F_PERSONAS>();
    form->Inicializar(letter, d.strObjeto, language, true, d.strConexionContribuyente, d.strConexionRepresentante,
                      d.strConexionCarta, d.strPantallaPersonas, d.strPrefijoContribuyente,
                      d.strPrefijoRepresentante, std::string(d.strObjeto) == "RECURSO", nullptr, nullptr);
    form->setModal(false);
    return form;
}

// The labels of the persons form whose text is cut by the label, runs past
// the right edge of the widest boxes (the form's margin) or into a box or
// another label's text. The labels may overlap: they have no background.
std::vector<std::string> strayLabels(const QWidget& form)
{
    std::vector<std::string> found;
    // QLabel is itself a QFrame, so a label lying directly on the form turns up here too; without
    // children of its own it adds nothing to the result.
    for (const QWidget* frame : form.findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
        const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Worked out from all the boxes of the frame before any label is judged. With boxes ending
        // at 300 and 420 the margin is 420, and a text that ends at 421 is reported.
        int margin = 0;
        for (const QWidget* box : controls)
            if (box->isVisible() && box->objectName().startsWith(QLatin1String("txt(")))
                margin = std::max(margin, box->geometry().right());
        // Holds the texts already judged in this frame, so that each pair of labels is compared
        // once and named by the later one.
        std::vector<std::pair<const QLabel*, QRect>> drawn;
        for (const QWidget* control : controls) {
            const auto* label = qobject_cast<const QLabel*>(control);
            if (!label || !label->isVisible() || label->text().isEmpty()) continue;
            const std::string name = label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"";
            const QRect room = label->contentsRect();
            // Measured without wrapping, so a text too long for its label comes out wider than the
            // room and is reported as cut.
            const QRect text =
                label->fontMetrics().boundingRect(room, int(label->alignment()), label->text());
            // The boxes and the other labels are compared with the text's own rectangle, moved to
            // the frame's coordinates, and not with the label's. One label can give several lines
            // of the result.
            const QRect onFrame = text.translated(label->pos());
            if (text.width() > room.width()) found.push_back(name + " cut");
            if (onFrame.right() > margin) found.push_back(name + " past the margin");
            for (const QWidget* box : controls)
                if (box->isVisible() && box->objectName().startsWith(QLatin1String("txt(")) &&
                    box->geometry().intersects(onFrame))
                    found.push_back(name + " over " + box->objectName().toStdString());
            for (const auto& [other, rect] : drawn)
                if (rect.intersects(onFrame)) found.push_back(name + " over " + other->objectName().toStdString());
            // Added only after the comparison, or the label would be found lying over itself.
            drawn.emplace_back(label, onFrame);
        }
    }
    return found;
}

TEST_P(LetterTextsFit, ThePersons)
{
    const auto form = persons(*letter, GetParam().language);
    show(*form);
    EXPECT_EQ(strayLabels(*form), std::vector<std::string>{});
}

// Each test of the suite runs once for each value. No names are given here, so the runs are
// numbered: 0 for C and 1 for E.
INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values("C", "E"));
INSTANTIATE_TEST_SUITE_P(Languages, AppealTextsFit, ::testing::Values("C", "E"));
// Three kinds in two languages make six rows, each run through the header and the persons. The
// function at the end names the runs after the rows, so the names have to be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LetterTextsFit,
    ::testing::Values(LetterRow{"ReplyCastilian", documents::TipoDocumento::Requerimiento, "C"},
                      LetterRow{"ReplyBasque", documents::TipoDocumento::Requerimiento, "E"},
                      LetterRow{"RectificationCastilian", documents::TipoDocumento::Rectificacion, "C"},
                      LetterRow{"RectificationBasque", documents::TipoDocumento::Rectificacion, "E"},
                      LetterRow{"AppealCastilian", documents::TipoDocumento::Recurso, "C"},
                      LetterRow{"AppealBasque", documents::TipoDocumento::Recurso, "E"}),
    [](const ::testing::TestParamInfo<LetterRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace documentstest
