// Positions follow the drawn twips. The tree holds line positions only; Show
// and the listing read the file again. Progress is drawn at most every
// 50 ms, so a long file is not read at the pace of its repaints.
#include "viewer/ui/F_PANTALLA_VISOR.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/RegionalForms.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "base/ui/F_AVANCE.h"
#include "base/ui/QLG_BAS_EstadoControles.h"
#include "base/ui/QLG_IMP.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "viewer/ListadoVisor.h"
#include "viewer/VisorLineas.h"
#include "viewer/clsVisor.h"
#include "viewer/ui/CuentaMiles.h"
#include "viewer/ui/F_DatoFormat.h"
#include "viewer/ui/ModeloArbolVisor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <climits>

namespace viewerui {

namespace {

// One row of the button column: the message tag, the text shown until the messages are loaded, the
// tops of picture and button in twips, and the icon. A row's index is also its Comando value, so
// the table and that enumeration must keep the same order.
struct FilaBotones {
    const char* tag;
    const char* texto;
    int topGrafico;
    int topBoton;
    QStyle::StandardPixmap imagen;
};

// Search, Show, Exit, Print, as drawn.
const FilaBotones kFilas[4] = {
    {"M_LBLBUSCAR", "Buscar_", 180, 240, QStyle::SP_DirOpenIcon},
    {"M_LBLMOSTRAR", "Mostrar_", 705, 765, QStyle::SP_FileDialogContentsView},
    {"M_LBLSALIR", "Salir_", 1215, 1335, QStyle::SP_DialogCloseButton},
    {"M_LBLIMPRIMIR", "Imprimir_", 2160, 2220, QStyle::SP_FileDialogDetailedView},
};

// Sends the listing's lines to the printer, so that booListarFichero need not know whether it
// writes to paper or to a file.
class SalidaImpresora : public viewer::SalidaListado {
public:
    void Linea(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño) override
    {
        QLG_IMP::ImprimirCadena(p_booNegrita, p_strTexto, p_lngTamaño);
    }
};

// Trimmed and in upper case, so that extensions can be compared whatever the case in which path
// and mask are written.
std::string strExtension(const std::string& p_strRuta) { return runtime::trimUpper(QLG_FIC::strExtraerExtension(p_strRuta)); }

}  // namespace

F_PANTALLA_VISOR::F_PANTALLA_VISOR(viewer::clsVisor* p_Visor, QWidget* parent) : QDialog(parent), objVisor(p_Visor)
{
    setObjectName("F_PANTALLA_VISOR");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(8385), baseui::pixels(4635));
    setFont(baseui::formFont(8));

    m_fra = new QFrame(this);
    m_fra->setObjectName("Fra");
    baseui::setTwipsGeometry(m_fra, 0, -15, 8385, 4650);
    baseui::setBackColour(m_fra, QColor(0xE0, 0xE0, 0xE0));
    m_arbol = new QTreeView(m_fra);
    m_arbol->setObjectName("Arbol");
    m_arbol->setHeaderHidden(true);
    m_arbol->setUniformRowHeights(true);
    m_arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baseui::setTwipsGeometry(m_arbol, 120, 240, 6345, 4125);
    // The model works on m_nodos itself, not on a list of its own here. Each change of the nodes
    // must therefore stand between EmpezarCambio and TerminarCambio.
    m_modelo = new ModeloArbolVisor(m_nodos, this);
    m_arbol->setModel(m_modelo);
    m_lblFichero = new QLabel("...", m_fra);
    m_lblFichero->setObjectName("lblFichero");
    m_lblFichero->setFont(baseui::formFont(7));
    baseui::setTwipsGeometry(m_lblFichero, 120, 4410, 6345, 195);
    m_fraBotones = new QFrame(m_fra);
    m_fraBotones->setObjectName("fraBotones");
    baseui::setTwipsGeometry(m_fraBotones, 6585, 120, 1740, 4155);
    baseui::setBackColour(m_fraBotones, QColor(0xE0, 0xE0, 0xE0));
    for (int i = 0; i < 4; ++i) {
        const FilaBotones& fila = kFilas[i];
        const auto comando = static_cast<Comando>(i);
        // The plain button sits behind the picture: it carries the caption
        // and the access key, the picture takes the clicks.
        auto* boton = new QPushButton(QString::fromUtf8(fila.texto), m_fraBotones);
        boton->setObjectName(baseui::controlObjectName("cmdBoton", i));
        baseui::setTag(boton, fila.tag);
        baseui::setTwipsGeometry(boton, 30, fila.topBoton, 285, 270);
        auto* grafico = new QToolButton(m_fraBotones);
        grafico->setObjectName(baseui::controlObjectName("cmdGrafico", i));
        grafico->setIcon(style()->standardIcon(fila.imagen));
        grafico->setIconSize(QSize(20, 20));
        baseui::setTwipsGeometry(grafico, 0, fila.topGrafico, 375, 390);
        auto* etiqueta = new QLabel(QString::fromUtf8(fila.texto), m_fraBotones);
        etiqueta->setObjectName(baseui::controlObjectName("lblBoton", i));
        baseui::setTag(etiqueta, fila.tag);
        baseui::setTwipsGeometry(etiqueta, 480, fila.topGrafico + 90, 1260, 225);
        // Button and picture lead to the same command, so the access key and a click on the
        // picture do the same.
        connect(boton, &QPushButton::clicked, this, [this, comando] { Click_Boton(comando); });
        connect(grafico, &QToolButton::clicked, this, [this, comando] { Click_Boton(comando); });
    }
}

// Ends the extraction also when the window is destroyed without having been closed.
F_PANTALLA_VISOR::~F_PANTALLA_VISOR() { m_extraccion.Terminar(); }

std::int32_t F_PANTALLA_VISOR::lngLongitudCampo(const std::string& p_strTipoVisor, std::int32_t p_lngLongitud)
{
    return viewer::lngLongitudCampo(p_strTipoVisor, p_lngLongitud);
}

// Without a viewer object the text is empty.
std::string F_PANTALLA_VISOR::strMensaje(const char* p_strCodigo) const
{
    return objVisor ? objVisor->objGesMsg->strMensaje(p_strCodigo) : std::string();
}

// Runs once, before the first showing: texts first, then the sizes that resizeEvent works from,
// then the path of the last file read. The file itself is loaded later, by showEvent.
void F_PANTALLA_VISOR::Cargar()
{
    if (m_cargado) return;
    m_cargado = true;
    auto step = [](auto&& action) { platform::guarded("Form load", action); };
    step([&] {
        if (!objVisor) platform::raiseFailure(runtime::err::ObjectNotSet);
        baseui::CargarMensajes(this, *objVisor->objGesMsg, "M_FRM_ARCHIVOS", baseui::ModoEtiquetas::EtiquetaEntera);
    });
    step([&] {
        // These are the drawn sizes and positions. resizeEvent computes from them each time rather
        // than from the current ones, so repeated resizing adds up no error.
        m_ventana = size();
        m_marco = m_fra->size();
        m_tamArbol = m_arbol->size();
        m_lblTop = m_lblFichero->y();
        m_botonesLeft = m_fraBotones->x();
        m_botonesAlto = m_fraBotones->height();
    });
    step([&] {
        const std::string ruta = runtime::trim(QLG_FINI::strLeerClaveIni(
            viewer::strRutaConfiguracion(objVisor->strFicheroConfiguracion), "Visor", "Fichero", ""));
        // A remembered file that no longer exists is not shown.
        if (QLG_FIC::booExisteFichero(ruta)) m_lblFichero->setText(QString::fromStdString(ruta));
    });
}

void F_PANTALLA_VISOR::showEvent(QShowEvent* event)
{
    Cargar();
    QDialog::showEvent(event);
    // The tree is loaded at the first showing only, and after the base class has shown the window,
    // so that the progress window has a visible owner.
    if (m_activado) return;
    m_activado = true;
    platform::guarded("", [&] {
        const std::string ruta = m_lblFichero->text().toStdString();
        if (!ruta.empty()) CargarConControles(ruta);
    });
}

void F_PANTALLA_VISOR::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Until Cargar has taken the drawn sizes there is nothing to compute from.
    if (!m_cargado) return;
    // The differences are positive when the window has shrunk. At 100 pixels wider than drawn, dw
    // is -100: frame and tree gain 100 in width and the button column moves 100 to the right.
    const int dw = m_ventana.width() - width();
    const int dh = m_ventana.height() - height();
    m_fra->resize(m_marco.width() - dw, m_marco.height() - dh);
    m_arbol->resize(m_tamArbol.width() - dw, m_tamArbol.height() - dh);
    m_lblFichero->setGeometry(m_lblFichero->x(), m_lblTop - dh, m_arbol->width(), m_lblFichero->height());
    m_fraBotones->setGeometry(m_botonesLeft - dw, m_fraBotones->y(), m_fraBotones->width(), m_botonesAlto - dh);
}

void F_PANTALLA_VISOR::closeEvent(QCloseEvent* event)
{
    // A load under way keeps the window open.
    if (m_ocupado) {
        event->ignore();
        return;
    }
    m_extraccion.Terminar();
    booActivo = false;
    QDialog::closeEvent(event);
}

// The label keeps the path the user chose; for an internet file the lines are in the extracted
// copy. The node positions refer to that copy, so Show and the listing must open it and not the
// file named in the label.
std::string F_PANTALLA_VISOR::strFicheroLeido() const
{
    if (m_internet) return m_extraccion.strExtraido();
    return runtime::trim(m_lblFichero->text().toStdString());
}

// Events are still handled during a load, so m_ocupado makes closeEvent refuse to close meanwhile.
// The controls' states are saved before the load and put back after it.
void F_PANTALLA_VISOR::CargarConControles(const std::string& p_strRuta)
{
    m_ocupado = true;
    runtime::Collection estados;
    QLG_BAS::GuardarEstadoControles(this, estados, true);
    CargarArbol(p_strRuta);
    QLG_BAS::EstablecerEstadoControles(this, estados, QLG_BAS::EstadoGuardado);
    m_ocupado = false;
}

void F_PANTALLA_VISOR::Click_Boton(Comando p_Comando)
{
    platform::guarded("Click Boton", [&] {
        switch (p_Comando) {
        case Buscar: {
            const std::string ruta = strBuscarArchivo(m_lblFichero->text().toStdString());
            // No file chosen: the label and the loaded tree stay as they are.
            if (ruta.empty()) return;
            m_lblFichero->setText(QString::fromStdString(ruta));
            CargarConControles(ruta);
            return;
        }
        case Mostrar: MostrarRegistro(); return;
        case Imprimir: ImprimirListado(); return;
        case Salir: close(); return;
        }
    });
}

// Returns the chosen path, or an empty text when the user cancels or a step fails. The search
// begins in the current file's folder, or in the installation folder when the current text has
// none.
std::string F_PANTALLA_VISOR::strBuscarArchivo(const std::string& p_strActual)
{
    std::string elegido;
    platform::guarded("Buscar Archivo", [&] {
        platform::FileChoiceRequest pedido;
        pedido.initialFolder = QLG_FIC::strExtraerRuta(p_strActual, false);
        if (runtime::trim(pedido.initialFolder).empty()) pedido.initialFolder = platform::installationFolder();
        pedido.filters = {strMensaje("M_TIPO_INT") + " (" + objVisor->strMascaraFicInternet + ")|" +
                              objVisor->strMascaraFicInternet,
                          strMensaje("M_TIPO_DIS") + " (" + objVisor->strMascaraFicDisquete + ")|" +
                              objVisor->strMascaraFicDisquete};
        pedido.selectedFilter = 1;
        pedido.title = windowTitle().toStdString();
        std::string ruta;
        if (platform::userInterface().chooseFile(pedido, ruta)) elegido = ruta;
    });
    return elegido;
}

// Empties the tree behind a small progress window that moves by itself, since the steps of the
// emptying are not counted. An empty tree returns at once and shows no window.
void F_PANTALLA_VISOR::ClearArbol()
{
    if (m_nodos.booVacio()) return;
    platform::guarded("Clear Arbol", [&] {
        baseui::F_AVANCE avance(this);
        avance.strTitulo(strMensaje("M_VACIADO_PANTALLA"));
        avance.strCancelar(strMensaje("M_CANCELAR"));
        avance.lngMinimo = 1;
        avance.lngMaximo = 100;
        avance.lngIncremento = 50;
        avance.booAutoIncremento = true;
        avance.booAutoReverse = true;
        avance.show();
        avance.Avanzar(strMensaje("M_ESPERE"));
        // The view reads the nodes through the model, so the model must know of the change before
        // they go.
        m_modelo->EmpezarCambio();
        m_nodos.Vaciar();
        m_modelo->TerminarCambio();
        avance.Descargar(true);
        QApplication::processEvents();
    });
}

// Replaces the tree with the lines of the given file. The previous extracted copy and the old
// nodes go first, so a path that does not exist leaves an empty tree.
void F_PANTALLA_VISOR::CargarArbol(const std::string& p_strRuta)
{
    m_extraccion.BorrarFicheroExtraido();
    const std::string ruta = runtime::trim(p_strRuta);
    ClearArbol();
    if (!QLG_FIC::booExisteFichero(ruta)) return;
    // The path is remembered before the file is read, so it is offered again next time even if the
    // load is cancelled. If it cannot be written, ok is false and nothing is loaded.
    bool ok = platform::guarded("Cargar Arbol", [&] {
        QLG_FINI::EscribirClaveIni(viewer::strRutaConfiguracion(objVisor->strFicheroConfiguracion), "Visor",
                                   "Fichero", ruta);
    });
    // Reset for each file; it turns true only after a successful extraction, and strFicheroLeido
    // and the listing depend on it.
    m_internet = false;
    std::string fichero = ruta;
    // A file with the extension of the internet mask is an archive: it is extracted first, and
    // fichero then names the extracted copy.
    if (ok && strExtension(ruta) == strExtension(objVisor->strMascaraFicInternet)) {
        ok = platform::guarded("Cargar Arbol", [&] {
            std::string error;
            const std::string clave = viewer::strClaveArchivo(objVisor->strClaveArchivo, objVisor->strFicheroConfiguracion);
            if (m_extraccion.booExtraer(ruta, clave, fichero, error)) {
                m_internet = true;
                return true;
            }
            // A failed extraction with an error text is raised, so that the guard handles it; one
            // without a text just ends the load.
            if (!error.empty()) throw platform::Failure(error);
            return false;
        });
    }
    if (!ok) return;

    baseui::F_AVANCE avance(this);
    std::int64_t escala = 1;
    std::int64_t mostrado = 0;
    QElapsedTimer reloj;
    platform::guarded("Cargar Arbol", [&] {
        const std::int64_t total = static_cast<std::int64_t>(QFileInfo(QString::fromStdString(fichero)).size());
        // The progress window counts in 32 bits, the file size in 64, so sizes are divided by a
        // scale rounded up. 5,000,000,000 bytes give scale 3 and a maximum of 1,666,666,666; sizes
        // up to INT_MAX, and an empty file, give scale 1.
        escala = std::max<std::int64_t>(1, (total + INT_MAX - 1) / INT_MAX);
        avance.strTitulo(strMensaje("M_CONFIGURACION"));
        avance.lngMinimo = 1;
        avance.lngMaximo = static_cast<std::int32_t>(std::max<std::int64_t>(1, total / escala));
        avance.booHabilitarCancelar = true;
        avance.strCancelar(strMensaje("M_CANCELAR"));
        avance.show();
    });
    reloj.start();
    m_modelo->EmpezarCambio();
    const viewer::ResultadoCarga resultado = viewer::CargarArbolVisor(
        *objVisor, fichero, m_internet, m_nodos, [&](std::int64_t leidos, std::int64_t total) {
            // The last call is drawn whatever the time elapsed, so the count ends at the full
            // size.
            const bool fin = leidos >= total;
            if (fin || reloj.elapsed() >= 50) {
                reloj.restart();
                // The step is the scaled position less what has been shown, so rounding does not
                // add up. At scale 3, 10 bytes read show 3; at 21 the position is 7 and the step
                // is 4.
                const std::int64_t paso = leidos / escala - mostrado;
                mostrado += paso;
                avance.Incrementar(static_cast<std::int32_t>(paso),
                                   miles(leidos) + " / " + miles(total) + " Bytes.");
            }
            // Returned at each call, also when nothing is drawn, so a cancel does not wait for the
            // next repaint.
            return avance.booCancelarPulsado;
        });
    m_modelo->TerminarCambio();
    // A load that finds no prefix leaves the former one in place.
    if (resultado.booHayPrefijo) m_prefijo = resultado.strPrefijo;
    // Comes after TerminarCambio, when the view can see the new nodes.
    m_arbol->expandAll();
    avance.Descargar(false);
}

// Reads the selected node's line again from the file and opens it in the field window.
void F_PANTALLA_VISOR::MostrarRegistro()
{
    const std::int32_t nodo = m_modelo->intNodo(m_arbol->currentIndex());
    // The tree can have a current row that is not selected, so both are checked; a missing node
    // and an unselected one give the same message.
    if (nodo < 0 || !m_arbol->selectionModel()->isSelected(m_arbol->currentIndex())) {
        platform::MsgBox(strMensaje("M_ERR_TREE"), platform::vb::Information, windowTitle().toStdString());
        m_arbol->setFocus();
        return;
    }
    viewer::LectorLineas lector;
    std::string linea;
    std::int64_t posicion = 0;
    std::int64_t leidos = 0;
    const bool leido = platform::guarded("Click Boton", [&] {
        if (!lector.booAbrir(strFicheroLeido())) platform::raiseFailure(53);  // file not found
        // The node holds the position of its line in the file that was loaded, so the reader goes
        // straight there without reading the lines before it.
        if (!lector.booSituar(m_nodos.nodos[static_cast<std::size_t>(nodo)].lngPosicion) ||
            !lector.booLeerLinea(linea, posicion, leidos))
            platform::raiseFailure(62);  // input past end of file
    });
    lector.Cerrar();
    if (leido) {
        // The line of an internet file is converted while still in the bytes read; the change from
        // ANSI to UTF-8 comes last, for the window.
        if (m_internet) linea = viewer::strRegistroXML(linea);
        F_DatoFormat ventana(this);
        ventana.objVisor = objVisor;
        ventana.strNombre = m_nodos.strTexto(nodo);
        ventana.strRegistro = platform::toUtf8(platform::CodePage::Ansi, linea);
        // The window loads itself when shown, so the record, the name and the viewer must be set
        // before exec, which returns once it is closed.
        ventana.exec();
    }
    m_arbol->setFocus();
}

// Lists the loaded file to a file or to the printer, as booImprimiraFic says. An empty tree, a
// listing file that cannot be opened or a cancelled printer choice ends it before any line is
// written.
void F_PANTALLA_VISOR::ImprimirListado()
{
    if (m_nodos.booVacio()) return;
    const bool aFichero = objVisor->booImprimiraFic;
    viewer::ListadoFichero fichero;
    SalidaImpresora impresora;
    if (aFichero) {
        const std::string nombre = viewer::strNombreListado(m_prefijo, platform::clock().now());
        if (!fichero.booAbrir(viewer::strCarpetaListado(*objVisor), nombre)) return;
    } else {
        // Must start as false, since ElegirImpresora only ever sets it.
        bool cancelado = false;
        objVisor->ElegirImpresora(windowTitle().toStdString(), cancelado);
        if (cancelado) return;
        QLG_IMP::Orientacion(2);
    }
    // The cast gives both branches the common base type, so that one reference serves either
    // output. Both objects live until the method ends.
    viewer::SalidaListado& salida = aFichero ? static_cast<viewer::SalidaListado&>(fichero) : impresora;
    const bool ok = viewer::booListarFichero(*objVisor, strFicheroLeido(), m_internet, salida);
    if (!aFichero) {
        // The document is ended even when the listing failed, so that no print job is left open.
        QLG_IMP::FinDocumento();
        return;
    }
    // booTerminar stands first so that the file is finished even when the listing failed; with the
    // operands swapped a failure would skip it. The file is opened only when both succeeded.
    if (fichero.booTerminar() && ok) B_API::booAbrirConProgramaAsociado(fichero.strRuta());
}

}  // namespace viewerui
