// The chooser of the previous year's user database.
#include "app/ui/F_BUSCAR_BD.h"

#include "app/ui/InstallationBand.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The dialog makes the user pick an existing file whose name matches the one given in strBDE. The
// caller sets strAplicacion and strBDE before showing it, because the first show event copies them
// into the texts and the path box. Examinar changes only the box, while Aceptar checks the box and
// writes strBDE back when both checks pass. booAceptado carries the outcome, and the Examinar and
// Aceptar clicks run inside platform::guarded under this title.
constexpr const char* kTitulo = "Buscar Base de Datos";

// The file-name part of a path, trimmed and in capitals, for comparing.
std::string nombre(const std::string& ruta) { return runtime::trimUpper(QLG_FIC::strExtraerNombreFichero(ruta)); }

}  // namespace

F_BUSCAR_BD::F_BUSCAR_BD(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_BUSCAR_BD");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(baseui::pixels(6600), baseui::pixels(2400));
    // The messages are replaced during construction, so a caller that assigns its own afterwards
    // still has the last word.
    if (runtime::systemLanguage() == "E") {
        strErrorFicheroInexistente = runtime::systemText("app.fileMissing");
        strErrorNombreFichero = runtime::systemText("app.wrongFileName");
    }

    QFrame* panel = appui::colouredFrame(this, "Pnl", 0, 0, 6600, 1740, appui::kGrisClaro);
    m_lblInstruccion = new QLabel(panel);
    m_lblInstruccion->setObjectName(baseui::controlObjectName("Lbl", 0));
    m_lblInstruccion->setFont(baseui::formFont(8));
    m_lblInstruccion->setWordWrap(true);
    m_lblInstruccion->setGeometry(baseui::pixels(120), baseui::pixels(120), baseui::pixels(6360), baseui::pixels(480));
    auto* nota = new QLabel(QString::fromStdString(runtime::systemText("app.previousYearNote")), panel);
    nota->setObjectName(baseui::controlObjectName("Lbl", 1));
    nota->setFont(baseui::formFont(8, true));
    nota->setGeometry(baseui::pixels(120), baseui::pixels(660), baseui::pixels(6360), baseui::pixels(240));
    m_txt = new QLineEdit(panel);
    m_txt->setObjectName(baseui::controlObjectName("Txt", 0));
    m_txt->setFont(baseui::formFont(8.25));
    m_txt->setGeometry(baseui::pixels(120), baseui::pixels(1080), baseui::pixels(4860), baseui::pixels(315));
    QPushButton* examinar = appui::installationButton(panel, 0, runtime::systemText("app.browse"),
            5100, 1050, 1380, 375);
    QPushButton* aceptar = appui::installationButton(this, 1, runtime::systemText("app.accept"), 3780, 1890, 1215, 375);
    QPushButton* cancelar = appui::installationButton(this, 2, runtime::systemText("app.cancel"),
            5265, 1890, 1215, 375);
    aceptar->setDefault(true);
    connect(examinar, &QPushButton::clicked, this, [this] { platform::guarded(kTitulo, [&] { Examinar(); }); });
    connect(aceptar, &QPushButton::clicked, this, [this] { platform::guarded(kTitulo, [&] { Aceptar(); }); });
    // Cancelling leaves strBDE untouched, so the caller keeps the path it passed in.
    connect(cancelar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

void F_BUSCAR_BD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window reappears. Without this flag a later one would
    // run Form_Load again and overwrite the path the user has typed.
    if (m_loaded) return;
    m_loaded = true;
    platform::guarded("Form Load", [&] { Form_Load(); });
}

void F_BUSCAR_BD::Form_Load()
{
    booAceptado = false;
    m_lblInstruccion->setText(QString::fromStdString(
        runtime::systemText("app.previousYearInstruction", {QLG_FIC::strExtraerNombreFichero(strBDE)})));
    // Fitting follows setText, since the label is empty until the instruction with the expected
    // file name is in place.
    baseui::fitLabelText(m_lblInstruccion);
    setWindowTitle(QString::fromStdString(strAplicacion + " - " + runtime::systemText("app.previousYearCaption")));
    m_txt->setText(QString::fromStdString(strBDE));
}

void F_BUSCAR_BD::Examinar()
{
    booAceptado = false;
    platform::FileChoiceRequest request;
    request.title = windowTitle().toStdString();
    const std::string current = m_txt->text().toStdString();
    request.initialFolder = QLG_FIC::strExtraerRuta(current, true);
    request.initialName = QLG_FIC::strExtraerNombreFichero(current);
    // The filter's entries in pairs of description and pattern; the database
    // files, its second entry, are offered first.
    std::vector<std::string> parts;
    // Splits at each bar. For "a|b" the parts are "a" (at 0, bar 1) and "b" (at 2, bar taken as
    // 3), then at becomes 4 and the loop ends. The <= lets a trailing bar yield an empty last
    // part, and an empty filter yields one empty part.
    for (std::size_t at = 0, bar; at <= strFiltro.size(); at = bar + 1) {
        bar = strFiltro.find('|', at);
        if (bar == std::string::npos) bar = strFiltro.size();
        parts.push_back(strFiltro.substr(at, bar - at));
    }
    // Stepping by two with i + 1 in range drops a last part that has no partner. The default
    // filter has four parts and gives two entries, with the blank after "Datos" trimmed away.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        request.filters.push_back(runtime::trim(parts[i]) + "|" + parts[i + 1]);
    // The swap needs two entries to exist. With the default filter, *.mdb moves ahead of *.*; a
    // caller's own filter is reordered in the same way.
    if (request.filters.size() > 1) std::swap(request.filters[0], request.filters[1]);
    std::string chosen;
    // If no file is chosen, the box keeps its text. The choice is not checked here but in Aceptar,
    // like a typed path.
    if (platform::userInterface().chooseFile(request, chosen)) m_txt->setText(QString::fromStdString(chosen));
}

void F_BUSCAR_BD::Aceptar()
{
    booAceptado = false;
    const std::string ruta = m_txt->text().toStdString();
    const std::string caption = windowTitle().toStdString();
    // The blank test runs first, so the file check is asked only about a path with some text in
    // it.
    if (runtime::trim(ruta).empty() || !QLG_FIC::booExisteFichero(ruta)) {
        platform::MsgBox(strErrorFicheroInexistente, platform::vb::Information, caption);
        m_txt->setFocus();
        return;
    }
    // strBDE still holds the expected path at this point; both sides go through nombre, so only
    // the file names are compared.
    if (nombre(ruta) != nombre(strBDE)) {
        platform::MsgBox(strErrorNombreFichero + " '" + nombre(strBDE) + "'", platform::vb::Information, caption);
        m_txt->setFocus();
        return;
    }
    // Overwritten only after both checks, because it is the reference for the name check. Assigned
    // earlier, it would be compared with itself, and a failed attempt would lose the expected
    // name.
    strBDE = ruta;
    booAceptado = true;
    accept();
}
