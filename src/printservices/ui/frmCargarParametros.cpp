/*
 * Builds a dialog from a collection of definition rows, offers one value for each and writes the
 * answers to an INI file. The caller sets colPlantillaForm and booValdef, calls booCrearControles
 * once, as it appends to m_filas, and then runs the dialog. Aceptar looks the rows up again in the
 * template, which must therefore live until the dialog is closed. m_filas ties the controls of a
 * row to its name, and it is what the button handlers work from.
 */
#include "printservices/ui/frmCargarParametros.h"

#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "platform/UserInterface.h"
#include "printservices/FilaTexto.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace printservices {

namespace {

constexpr int kAncho = 11085;

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmCargarParametros::frmCargarParametros(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmCargarParametros");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowTitle(qt(runtime::systemText("printservices.parametersCaption")));
    setFont(baseui::formFont(8.25));
    baseui::setBackColour(this, QColor(0xE0, 0xE0, 0xE0));
    // Only a default: a caller may put another path here before booCrearControles reads from it.
    strFicheroINI = strFicheroDialogoParametros();

    auto* image = new QLabel(this);
    image->setObjectName("imgXUQ");
    baseui::setTwipsGeometry(image, 8670, 150, 2370, 1905);

    m_cmdAceptar = new QPushButton(qt(runtime::systemText("printservices.parametersAccept")), this);
    m_cmdAceptar->setObjectName("cmdAceptar");
    m_cmdAceptar->setDefault(true);
    m_cmdCancelar = new QPushButton(qt(runtime::systemText("printservices.parametersCancel")), this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        // Needed although it starts as false, since the member is public and may have been
        // changed.
        booAceptar = false;
        reject();
    });
    // A provisional height; booCrearControles sets the final one once it knows the number of rows.
    setFixedSize(baseui::pixels(kAncho), baseui::pixels(700));
}

bool frmCargarParametros::booCrearControles()
{
    bool ok = false;
    {
        platform::Failure caught;
        // A failure in any row ends the building, is shown in one box below and makes the result
        // false. Controls made up to then stay in the dialog, so it should not be run after a
        // false.
        ok = platform::catchFailure(
            [&] {
                if (!colPlantillaForm) platform::raiseFailure(424);
                // 44 times " ." and a space, 89 characters, to lead the eye from the label to its
                // entry; the label's fixed width cuts off what does not fit.
                const std::string leader = [] {
                    std::string dots;
                    for (int n = 0; n < 44; ++n) dots += " .";
                    return dots + " ";
                }();
                // Read once before the loop and used for every printer list. Blank names are left
                // out.
                const std::vector<std::string> printers = [] {
                    std::vector<std::string> names;
                    for (const QString& name : baseui::installedPrinters())
                        if (!name.trimmed().isEmpty()) names.push_back(name.toStdString());
                    return names;
                }();
                // In twips, raised by kAlturaFila for each row: 200, 525, 850 and so on.
                int top = 200;
                int k = 0;
                QWidget* previous = nullptr;
                for (const runtime::Variant& item : *colPlantillaForm) {
                    const runtime::Collection* row = item.collectionPtr();
                    if (!row) platform::raiseFailure(424);
                    ++k;
                    const std::string kind = strFilaTexto(*row, "TIPO_CONTROL_PANTALLA");
                    const std::string key = strFilaTexto(*row, "ENTRADA_INI");
                    Fila fila;
                    fila.nombre = strFilaTexto(*row, "NOMBRE");
                    fila.etiqueta = new QLabel(qt(key + leader), this);
                    fila.etiqueta->setObjectName(baseui::controlObjectName("lblEntradaTexto", k));
                    baseui::setTwipsGeometry(fila.etiqueta, 180, top + 10, 3075, 255);
                    QWidget* entry;
                    // Any kind but "PRI" gets a text box. Exactly one of lista and texto is set in
                    // each row, and the code below and Aceptar tell the two cases apart by testing
                    // texto.
                    if (kind == "PRI") {
                        fila.lista = new QComboBox(this);
                        fila.lista->setObjectName(baseui::controlObjectName("cboLista", k));
                        for (const std::string& name : printers) fila.lista->addItem(qt(name));
                        entry = fila.lista;
                    } else {
                        fila.texto = new QLineEdit(this);
                        fila.texto->setObjectName(baseui::controlObjectName("txtEntradaParametro", k));
                        entry = fila.texto;
                    }
                    entry->setProperty("Tag", qt(fila.nombre));
                    baseui::setTwipsGeometry(entry, 3360, top, 4515, 315);
                    fila.boton = new QPushButton(QStringLiteral("..."), this);
                    fila.boton->setObjectName(baseui::controlObjectName("cmdEscogerFichero", k));
                    // In a QDialog push buttons are auto-default, so without this Enter could open
                    // the file chooser instead of accepting.
                    fila.boton->setAutoDefault(false);
                    baseui::setTwipsGeometry(fila.boton, 7980, top, 435, 315);
                    // Each row has the button, but only "SFC" shows it. Qt passes over hidden
                    // widgets when tabbing, so the chain can run through it in every row.
                    fila.boton->setVisible(kind == "SFC");
                    // Chains the last row's button to this entry, which gives the order entry,
                    // button, next entry down the dialog.
                    if (previous) setTabOrder(previous, entry);
                    setTabOrder(entry, fila.boton);
                    previous = fila.boton;

                    std::string value = platform::IniFile::readString(strFicheroINI, strFilaTexto(*row, "SECCION_INI"),
                                                                      key, "", clsGestorParametros::kBufferIni);
                    // The value saved in the file goes first; the definition's default is used
                    // only when that is blank and booValdef asks for it.
                    if (booValdef && runtime::isBlank(value)) value = strFilaTexto(*row, "VALOR_DEFECTO");
                    if (fila.texto) {
                        fila.texto->setText(qt(value));
                    } else if (fila.lista->count() > 0) {
                        // A saved printer that is no longer installed, or none saved, leaves the
                        // first of the list chosen. Names are compared trimmed and in capitals.
                        int chosen = 0;
                        for (int n = 0; n < fila.lista->count(); ++n)
                            if (runtime::trimUpper(fila.lista->itemText(n).toStdString()) == runtime::trimUpper(value)) {
                                chosen = n;
                                break;
                            }
                        fila.lista->setCurrentIndex(chosen);
                    }
                    // Taken before push_back, so it is this row's place. The handler captures the
                    // index and not a pointer, because the vector may move its elements as it
                    // grows.
                    const std::size_t index = m_filas.size();
                    connect(fila.boton, &QPushButton::clicked, this, [this, index] { EscogerFichero(index); });
                    m_filas.push_back(fila);
                    top += kAlturaFila;
                }
                // Ten rows give 3250 + 700 = 3950 twips, with Aceptar at 2500 and Cancelar at
                // 2950.
                m_intAltura = kAlturaFila * k + 700;
                m_intArribaAceptar = m_intAltura - 1450;
                m_intArribaCancelar = m_intAltura - 1000;
                setFixedSize(baseui::pixels(kAncho), baseui::pixels(m_intAltura));
                baseui::setTwipsGeometry(m_cmdAceptar, 9210, m_intArribaAceptar, 1485, 435);
                baseui::setTwipsGeometry(m_cmdCancelar, 9210, m_intArribaCancelar, 1485, 435);
                // Without rows there is no last button to chain from.
                if (previous) {
                    setTabOrder(previous, m_cmdAceptar);
                    setTabOrder(m_cmdAceptar, m_cmdCancelar);
                }
            },
            caught);
        if (!ok) platform::MsgBox(caught.description(), platform::vb::OKCancel, "booCrearControles");
    }
    return ok;
}

void frmCargarParametros::EscogerFichero(std::size_t p_fila)
{
    platform::quietly([&] {
        platform::FileChoiceRequest request;
        request.title = runtime::systemText("printservices.chooseFile");
        request.filters = {"*.*|*.*"};
        std::string path;
        // Cancelling the chooser keeps the text as it was, and a row with a printer list has no
        // text box to fill.
        if (platform::userInterface().chooseFile(request, path) && m_filas[p_fila].texto)
            m_filas[p_fila].texto->setText(qt(path));
    });
}

void frmCargarParametros::Aceptar()
{
    booAceptar = true;
    // Without this a second try after a failed write would meet its own names as duplicates.
    colValores.clear();
    const bool ok = platform::quietly([&] {
        for (const Fila& fila : m_filas) {
            const std::string value =
                fila.texto ? fila.texto->text().toStdString() : fila.lista->currentText().toStdString();
            runtime::Error error;
            // Names must be unique: a second row with the same name fails here and the dialog
            // stays open.
            platform::check(colValores.add(runtime::Variant(value), fila.nombre, &error), error);
            // The template is searched by the row's NOMBRE, so its items must be keyed by that
            // same name; one that is not found is a failure.
            const runtime::Variant* found = colPlantillaForm->find(fila.nombre);
            const runtime::Collection* row = found ? found->collectionPtr() : nullptr;
            if (!row) platform::raiseFailure(5);
            std::string problem;
            // Entries are written one at a time, so those before a failed one are already in the
            // file. A new try writes them all again.
            if (!platform::IniFile::writeString(strFicheroINI, strFilaTexto(*row, "SECCION_INI"),
                                                strFilaTexto(*row, "ENTRADA_INI"), value, &problem))
                throw platform::Failure(problem);
        }
    });
    // A write that failed leaves the dialog open, to try again or cancel.
    if (!ok) {
        // Undoes the true set at the start. Otherwise closing the window by Escape or its title
        // bar, which does not pass through the Cancelar handler, would count as accepted.
        booAceptar = false;
        return;
    }
    // Reached only when every value has been stored and written; it ends the modal run.
    accept();
}

}  // namespace printservices
