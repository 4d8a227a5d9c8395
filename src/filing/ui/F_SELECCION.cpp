// The selection screen. Commands follow the filing object's contract: a
// paper or internet filing validates the selection, files it, reloads when
// asked and, for the internet, offers the online service; the controls are
// disabled while it runs and always given back their state.
#include "filing/ui/F_SELECCION.h"

#include "base/ui/ControlNames.h"
#include "filing/ui/FormControls.h"
#include "filing/ListaSeleccionImpresa.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/CargarMensajes.h"
#include "filing/ui/F_ORDEN.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Layout numbers here are in twips. makeControl converts its own arguments, so px is only for
// direct Qt calls; wrapping a makeControl argument in it would convert twice.
int px(int twips) { return baseui::pixels(twips); }


QFont smallFont(bool bold = false, bool underline = false)
{
    QFont font = baseui::formFont(6.75, bold);
    font.setUnderline(underline);
    return font;
}

// The label that the steps of a button command give to platform::guarded.
constexpr const char* kErrorComando = "cmd Click";

// A caption wider than its button breaks at the blank nearest its middle.
void fitButtonText(QPushButton* button)
{
    QString caption = button->text();
    if (button->fontMetrics().horizontalAdvance(caption) <= button->width() - 8) return;
    // Distance is counted in characters from the middle. "Seleccionar Todas _" has 19 characters,
    // so the middle is 9; its blanks at 11 and 17 lie 2 and 8 away, and the break goes at 11. On a
    // tie the earlier blank stays, because the comparison is strict.
    const int middle = static_cast<int>(caption.size()) / 2;
    int best = -1;
    for (int at = 0; at < caption.size(); ++at)
        if (caption.at(at) == ' ' && (best < 0 || std::abs(at - middle) < std::abs(best - middle))) best = at;
    // A caption without a blank keeps its text, however wide it is.
    if (best < 0) return;
    caption[best] = '\n';
    button->setText(caption);
}

}  // namespace

// Builds the fixed layout only. The manager is kept by reference and must outlive the screen, but
// its data is not read until Mostrar runs the first load. The controls are children of the frame,
// so Qt deletes them with it.
F_SELECCION::F_SELECCION(clsGesPresentacion& p_Gestor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      objGesPresentacion(p_Gestor)
{
    setObjectName("F_SELECCION");
    setFixedSize(px(11205), px(7155));
    setFont(baseui::formFont(8));
    setStyleSheet(QStringLiteral("QDialog#F_SELECCION { background-color: rgb(192, 192, 192); }"));
    m_fra = filingui::makeControl<QFrame>(this, "fra", -1, 0, 0, 11205, 7155);
    m_fra->setStyleSheet(QStringLiteral("QFrame#fra { background-color: rgb(224, 224, 224); }"));

    // The first filter box and its label must exist from the start: comboLista takes the place and
    // size of each further pair from them.
    m_lblCombo.push_back(filingui::makeControl<QLabel>(m_fra, "lblCombo", 0, 210, 240, 1605, 225));
    m_cboSeleccion.push_back(filingui::makeControl<QComboBox>(m_fra, "cboSeleccion", 0, 180, 480, 1515, 315));
    m_cmdSelAll = filingui::makeControl<QPushButton>(m_fra, "cmdSelAll", -1, 8880, 270, 1035, 555);
    m_cmdSelAll->setText(QStringLiteral("Seleccionar Todas _"));
    m_cmdSelAll->setFont(smallFont());
    filingui::setTag(m_cmdSelAll, "M_SEL_TODAS");
    m_cmdImprimirLista = filingui::makeControl<QPushButton>(m_fra, "cmdImprimirLista", -1, 9930, 270, 1005, 555);
    m_cmdImprimirLista->setText(QStringLiteral("Imprimir Lista_"));
    m_cmdImprimirLista->setFont(smallFont());
    filingui::setTag(m_cmdImprimirLista, "M_LISTA");
    m_lstPresentacion = filingui::makeControl<QTreeWidget>(m_fra, "lstPresentacion", -1, 150, 900, 10815, 5235);

    struct ButtonDesign {
        int left, width;
        const char* caption;
    };
    // The row number is the command number that Comando switches on, and also the index into
    // m_cmd, so rows can't be reordered without changing both uses.
    const ButtonDesign buttons[] = {{150, 1695, "Ordenar por ... _"}, {4890, 495, ""}, {7260, 495, ""},
                                    {3435, 495, "&&"},                {9810, 1125, "&Salir_"}};
    for (int n = 0; n < 5; ++n) {
        QPushButton* button = filingui::makeControl<QPushButton>(m_fra, "cmd", n, buttons[n].left, 6480, buttons[n].width, 465);
        button->setText(QString::fromUtf8(buttons[n].caption));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of these commands.
        button->setAutoDefault(false);
        m_cmd.push_back(button);
        connect(button, &QPushButton::clicked, this, [this, n] { Comando(n); });
    }
    m_cmd[0]->setProperty("tag", QStringLiteral("M_ORDENAR"));
    m_cmd[4]->setProperty("tag", QStringLiteral("M_SALIR"));
    m_cmd[1]->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    m_cmd[2]->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_cmd[3]->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_cmd[3]->setText({});
    m_cmd[3]->hide();

    struct LabelDesign {
        int left, top, width, height;
        const char* caption;
        const char* tag;
    };
    // Labels 1 to 3 describe the buttons with the same index and stand just right of them: button
    // 1 ends at 4890 + 495 = 5385 and its label starts at 5475. Label 0 receives the sort order
    // text in CargarLista.
    const LabelDesign labels[] = {{1920, 6435, 1440, 660, "", nullptr},
                                  {5475, 6555, 1680, 525, "IMPRIMIR declaraciones _", "M_IMPRIMIR"},
                                  {7800, 6555, 1905, 525, "Obtener fichero para presentar por INTERNET _", "M_INTERNET"},
                                  {3975, 6555, 795, 495, "Modificar Forma de Pago_", "M_FORMA_PAGO"},
                                  {150, 6150, 10800, 270, "", "M_TECLAS"}};
    for (int n = 0; n < 5; ++n) {
        const LabelDesign& d = labels[n];
        QLabel* label = filingui::makeControl<QLabel>(m_fra, "lbl", n, d.left, d.top, d.width, d.height);
        label->setText(QString::fromUtf8(d.caption));
        label->setWordWrap(true);
        label->setFont(smallFont(n >= 1 && n <= 3, n == 4));
        if (d.tag) filingui::setTag(label, d.tag);
        m_lbl.push_back(label);
    }
    m_lbl[0]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    m_lbl[3]->hide();

    connect(m_cmdSelAll, &QPushButton::clicked, this, [this] { platform::quietly([&] { m_lista.SeleccionarTodos(); }); });
    connect(m_cmdImprimirLista, &QPushButton::clicked, this, &F_SELECCION::ImprimirListaPulsado);
}

// The first call fills the screen before showing it; later calls only bring it to the front. The
// flag is set before the work, so the filter signals are connected once even if a step fails.
void F_SELECCION::Mostrar()
{
    if (!m_booInicializada) {
        m_booInicializada = true;
        m_booCargando = true;
        platform::guarded("Form Load", [&] { InicializarPantalla(); });
        platform::guarded("Form Load", [&] { CargarLista(); });
        m_booCargando = false;
    }
    show();
    raise();
}

// Returns the filter box at the index, creating the missing boxes and labels up to it. Both
// vectors grow together, so one index serves a box and its label. The constructor's first entry
// keeps n - 1 valid.
QComboBox* F_SELECCION::comboLista(std::size_t p_intIndice)
{
    while (m_cboSeleccion.size() <= p_intIndice) {
        const std::size_t n = m_cboSeleccion.size();
        QComboBox* previous = m_cboSeleccion[n - 1];
        auto* list = new QComboBox(m_fra);
        list->setObjectName(baseui::controlObjectName("cboSeleccion", static_cast<int>(n)));
        // The place depends on the width the previous box has now, so a box must get its final
        // width before the next one is made. With the first at 180 and 1515 wide, the second
        // starts at 180 + 1515 + 100 = 1795 twips.
        list->setGeometry(previous->x() + previous->width() + px(100), m_cboSeleccion[0]->y(), m_cboSeleccion[0]->width(),
                          m_cboSeleccion[0]->height());
        setTabOrder(previous, list);
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        list->show();
        auto* label = new QLabel(m_fra);
        label->setObjectName(baseui::controlObjectName("lblCombo", static_cast<int>(n)));
        label->setGeometry(list->x(), m_lblCombo[0]->y(), m_lblCombo[0]->width(), m_lblCombo[0]->height());
        label->show();
        m_cboSeleccion.push_back(list);
        m_lblCombo.push_back(label);
    }
    return m_cboSeleccion[p_intIndice];
}

// Runs once, from Mostrar, and fills the controls from the manager. Each part has its own guard,
// so it reports under the same label but is run separately from the others.
void F_SELECCION::InicializarPantalla()
{
    clsGesPresentacion& manager = objGesPresentacion;
    const auto step = [](auto&& body) { platform::guarded("Inicializar Pantalla", body); };
    step([&] { setWindowTitle(QString::fromStdString(manager.strCaption)); });
    step([&] { filingui::CargarMensajes(this, *manager.objGestorMensajes, ""); });
    // Fitting comes after the messages are loaded, since a caption set later would lose its line
    // break.
    step([&] {
        for (QPushButton* button : {m_cmdSelAll, m_cmdImprimirLista, m_cmd[0]}) fitButtonText(button);
    });
    // A button and its label are shown or hidden together, or a caption would stand beside
    // nothing.
    step([&] {
        m_cmd[3]->setVisible(manager.booHabilitarFormaPago);
        m_lbl[3]->setVisible(manager.booHabilitarFormaPago);
        m_cmd[2]->setVisible(manager.booHabilitarInternet);
        m_lbl[2]->setVisible(manager.booHabilitarInternet);
        m_cmd[1]->setVisible(manager.booHabilitarImpDeclaracion);
        m_lbl[1]->setVisible(manager.booHabilitarImpDeclaracion);
    });
    step([&] {
        m_cmdImprimirLista->setToolTip(QString::fromStdString(manager.objGestorMensajes->strMensaje("M_IMPRIMIR_LISTA")));
        m_cmdSelAll->setToolTip(QString::fromStdString(manager.objGestorMensajes->strMensaje("M_SELECCIONAR_TODAS")));
    });
    // Widths allow 150 per character of the field, held between 900 and 3600: a length of 4 gives
    // 600 and becomes 900, 10 gives 1500, and 30 gives 4500 and becomes 3600.
    step([&] {
        m_lista.strFicheroConfiguracion = manager.strFicConfiguracion;
        m_lista.Conectar(m_lstPresentacion, true, false, true);
        // The default width follows the column's printed width, within bounds.
        for (const auto& field : manager.colCampos)
            m_lista.booAgregarColumna(field->strTitulo, std::clamp(field->lngLongitud * 150, 900, 3600),
                                      field->lngColAlignment(), field->booVisible);
        // Loaded after the columns have been added with their default widths. closeEvent writes to
        // the same file name.
        m_lista.CargarConfiguracion(m_lista.strFicheroConfiguracion);
    });
    // Index n ties together the manager's filter, its box and its label; CambioFiltro relies on
    // the same numbering.
    for (std::size_t n = 0; n < manager.colCombos.size(); ++n) {
        step([&] {
            const auto& filter = manager.colCombos[n];
            QComboBox* list = comboLista(n);
            QLabel* label = m_lblCombo[n];
            // A width of zero or less keeps the size copied from the first box. The resize has to
            // happen in this turn, before the next box is placed beside this one.
            if (filter->lngAnchura > 0) {
                list->resize(px(filter->lngAnchura), list->height());
                label->resize(px(filter->lngAnchura), label->height());
            }
            label->setText(QString::fromStdString(filter->strDescripcion));
            const clsComboConsulta::EntradasLista entries = filter->CargarComboBox();
            list->clear();
            for (const std::string& text : entries.textos) list->addItem(QString::fromStdString(text));
            list->setToolTip(QString::fromStdString(entries.strTooltip));
            list->setCurrentIndex(entries.lngSeleccionado);
            // The activated signal comes from a choice by the user, not from setCurrentIndex, so
            // filling a box does not start a reload. Connecting again would run CambioFiltro twice
            // for one choice.
            connect(list, &QComboBox::activated, this, [this, n] { CambioFiltro(static_cast<int>(n)); });
        });
    }
    // Without filters the pair made by the constructor would stay on screen empty.
    if (manager.colCombos.empty()) {
        m_cboSeleccion[0]->hide();
        m_lblCombo[0]->hide();
    }
}

// Rebuilds the list from the manager's returns. Rows go in collection order, and Presentar and
// ModificarFormaPago depend on that: they use a row's position in the list directly as the item
// number in colDeclaraciones.
void F_SELECCION::CargarLista()
{
    platform::guarded("Cargar Lista", [&] {
        clsGesPresentacion& manager = objGesPresentacion;
        m_booCargando = true;
        filing::filingWindows().setBusy(true);
        m_lista.Clear();
        manager.booCargarDeclaraciones();
        for (const runtime::Variant& row : *manager.colDeclaraciones) m_lista.booAgregarFila(*row.collectionPtr(), {});
        m_lbl[0]->setText(QString::fromStdString(manager.strListaOrdenacion()));
        const bool any = manager.colDeclaraciones->count() > 0;
        // Filing needs at least one return, so an empty list disables the paper and internet
        // commands together with their labels.
        for (QWidget* control : {static_cast<QWidget*>(m_cmd[1]), static_cast<QWidget*>(m_lbl[1]),
                                 static_cast<QWidget*>(m_cmd[2]), static_cast<QWidget*>(m_lbl[2])})
            control->setEnabled(any);
        if (manager.booHabilitarFormaPago) {
            m_cmd[3]->setEnabled(any);
            m_lbl[3]->setEnabled(any);
        }
        filing::filingWindows().setBusy(false);
        m_booCargando = false;
    });
    // Repeated outside the guarded body, because a failure inside skips the reset there and
    // CambioFiltro would go on ignoring the user's choices.
    m_booCargando = false;
}

// Reads the filter values again and refills the boxes, taking the selected entry from each filter.
// The signals connected in InicializarPantalla stay in place, so they are not connected here.
void F_SELECCION::RecargarCombos()
{
    platform::guarded("", [&] {
        m_booCargando = true;
        for (std::size_t n = 0; n < objGesPresentacion.colCombos.size(); ++n) {
            const auto& filter = objGesPresentacion.colCombos[n];
            filter->CargarValores();
            const clsComboConsulta::EntradasLista entries = filter->CargarComboBox();
            QComboBox* list = comboLista(n);
            list->clear();
            for (const std::string& text : entries.textos) list->addItem(QString::fromStdString(text));
            list->setToolTip(QString::fromStdString(entries.strTooltip));
            list->setCurrentIndex(entries.lngSeleccionado);
        }
    });
    m_booCargando = false;
}

// Stores the position of the chosen entry, not its text, in the filter, then reloads the list.
// Changes that arrive during a load are dropped.
void F_SELECCION::CambioFiltro(int p_intIndice)
{
    if (m_booCargando) return;
    platform::quietly([&] {
        objGesPresentacion.colCombos.at(static_cast<std::size_t>(p_intIndice))
            ->lngValorSeleccionado(m_cboSeleccion[static_cast<std::size_t>(p_intIndice)]->currentIndex());
        CargarLista();
    });
}

// Takes the selected positions afresh before any command runs. Presentar and ModificarFormaPago
// read m_colPosiciones and do not gather it themselves, so they have to be started from here.
void F_SELECCION::Comando(int p_intIndice)
{
    platform::guarded(kErrorComando, [&] {
        m_colPosiciones = runtime::Collection::create();
        m_lista.booElementosSeleccionados(*m_colPosiciones);
    });
    switch (p_intIndice) {
    case 0:
        platform::guarded(kErrorComando, [&] {
            F_ORDEN dialog(objGesPresentacion, this);
            dialog.exec();
            if (dialog.booDatosModificados) CargarLista();
        });
        break;
    case 1: Presentar("P"); break;
    case 2: Presentar("I"); break;
    case 3: ModificarFormaPago(); break;
    case 4: close(); break;
    default: break;
    }
}

// Files the selected returns, "P" on paper or "I" for the internet. Once a step fails, the later
// steps are skipped, but the code below still reaches the point where the controls are restored;
// an early return after they are disabled would leave them so.
void F_SELECCION::Presentar(const std::string& p_strTipo)
{
    clsGesPresentacion& manager = objGesPresentacion;
    if (manager.colDeclaraciones->count() == 0) return;
    // A local copy that both calls on the filing object receive; the test for the online service
    // reads it after them.
    std::string kind = p_strTipo;
    bool failed = false;
    const auto step = [&](auto&& body) {
        if (!failed && !platform::guarded(kErrorComando, body)) failed = true;
    };
    auto selection = runtime::Collection::create();
    step([&] {
        // Turns positions into returns: with rows 2 and 5 selected, selection holds items 2 and 5
        // of colDeclaraciones. An empty selection is not stopped here but goes on to
        // booValidarSeleccion.
        for (const runtime::Variant& position : *m_colPosiciones) {
            std::int32_t at = 0;
            runtime::Error error;
            platform::check(position.toLong(at, &error), error);
            runtime::Variant row;
            platform::check(manager.colDeclaraciones->item(at, row, &error), error);
            selection->add(row);
        }
    });
    if (!failed && !manager.objPresentacion) {
        platform::MsgBox(runtime::systemText("filing.noFilingObject"), platform::vb::Information,
                         windowTitle().toStdString());
        failed = true;
    }
    // From here closeEvent refuses to close the window, so the screen is not closed while the
    // filing object works. The state of the controls must be saved before they are disabled, or
    // the disabled state would be what is restored.
    m_booProcesando = true;
    m_controles.GuardarEstadoControles(this);
    m_controles.DeshabilitarControles(this);
    step([&] {
        auto messages = runtime::Collection::create();
        if (manager.objPresentacion->booValidarSeleccion(selection, kind, messages)) return true;
        // Collections count from 1, and only the first message is shown.
        runtime::Variant first;
        runtime::Error error;
        platform::check(messages->item(1, first, &error), error);
        std::string text;
        first.toString(text);
        platform::MsgBox(text, platform::vb::Information, windowTitle().toStdString());
        return false;
    });
    step([&] {
        bool reload = false;
        const bool done = manager.objPresentacion->booRealizarPresentacion(selection, kind, reload, manager);
        // The reload depends on its own flag and not on done, so it also happens when the filing
        // reports no success. The filters come first.
        if (reload) {
            RecargarCombos();
            CargarLista();
        }
        return done;
    });
    if (!failed && kind == "I") manager.booMostrarConexionNubaro();
    platform::quietly([&] { m_controles.RecuperarEstadoControles(this); });
    m_booProcesando = false;
}

// Works on exactly one return: none selected ends silently, several give a message. The list is
// reloaded only if the filing object reports a change.
void F_SELECCION::ModificarFormaPago()
{
    clsGesPresentacion& manager = objGesPresentacion;
    if (manager.colDeclaraciones->count() == 0 || m_colPosiciones->count() == 0) return;
    if (m_colPosiciones->count() > 1) {
        platform::MsgBox(manager.objGestorMensajes->strMensaje("M_FP_SELUNA"), platform::vb::Information,
                         runtime::systemTextIn(manager.strIdioma == "C" ? "C" : "E", "filing.changePaymentTitle"));
        return;
    }
    if (!manager.objPresentacion) {
        platform::MsgBox(runtime::systemText("filing.noFilingObject"), platform::vb::Information,
                         windowTitle().toStdString());
        return;
    }
    platform::guarded(kErrorComando, [&] {
        runtime::Variant first, row;
        runtime::Error error;
        platform::check(m_colPosiciones->item(1, first, &error), error);
        std::int32_t at = 0;
        platform::check(first.toLong(at, &error), error);
        platform::check(manager.colDeclaraciones->item(at, row, &error), error);
        runtime::CollectionPtr chosen;
        if (!row.tryGetCollection(chosen) || !chosen) platform::raiseFailure(13);
        if (manager.objPresentacion->booModificarFormaPago(manager, chosen)) {
            CargarLista();
            // Reloading empties the list, so the same position is selected again.
            m_lista.SeleccionarFila(at);
        }
    });
}

// Prints at once on the default printer, or first lets the user choose printer, title and copies.
// The application title is replaced during the print and put back afterwards.
void F_SELECCION::ImprimirListaPulsado()
{
    platform::quietly([&] {
        clsGesPresentacion& manager = objGesPresentacion;
        if (!manager.booPosibilidadElegirImpresora) {
            ImprimirLista();
            return;
        }
        filing::ShellServices& shell = filing::shellServices();
        const std::string title = shell.applicationTitle();
        std::string caption, printer;
        std::int32_t copies = 1;
        // Leaving here on a cancelled choice comes before the title is changed, so nothing has to
        // be undone.
        if (!manager.booElegirImpresora(caption, printer, copies)) return;
        shell.setApplicationTitle(caption);
        QPrinter chosen(QPrinterInfo::defaultPrinter());
        // Names are compared without case or outer blanks. The printer is set with the installed
        // spelling, and a name that is not installed leaves the default printer in use.
        if (!printer.empty() && !runtime::equalsNoCase(runtime::trim(printer), runtime::trim(chosen.printerName().toStdString()))) {
            for (const QString& name : baseui::installedPrinters())
                if (runtime::equalsNoCase(runtime::trim(name.toStdString()), runtime::trim(printer))) {
                    chosen.setPrinterName(name);
                    chosen.setCopyCount(copies);
                    break;
                }
        }
        ImprimirLista(&chosen);
        shell.setApplicationTitle(title);
    });
}

// The lines come from the manager, not from the rows on screen. A printer passed in stays the
// caller's, but its page orientation is changed.
void F_SELECCION::ImprimirLista(QPrinter* p_Impresora)
{
    platform::guarded("Imprimir Lista", [&] {
        const std::vector<std::string> lines = filing::lineasListaImpresa(objGesPresentacion);
        if (baseui::installedPrinters().isEmpty() && !p_Impresora) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QPrinter own(QPrinterInfo::defaultPrinter());
        QPrinter& printer = p_Impresora ? *p_Impresora : own;
        // Set before printLines starts painting, because pages are broken by the height of the
        // page as it is then.
        printer.setPageOrientation(QPageLayout::Landscape);
        filingui::printLines(printer, lines, filingui::fixedFont(8));
        QApplication::restoreOverrideCursor();
    });
}

// A normal close saves the list's configuration first and only then clears m_booActivo, which is
// what the opener waits on.
void F_SELECCION::closeEvent(QCloseEvent* event)
{
    if (m_booProcesando) {
        event->ignore();
        return;
    }
    platform::quietly([&] { m_lista.GuardarConfiguracion(m_lista.strFicheroConfiguracion); });
    m_booActivo = false;
    QDialog::closeEvent(event);
}
