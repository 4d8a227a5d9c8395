// The import wizard's window, its steps and the checks between them.

#include "importer/ui/F_IMPORTAR.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FOR.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "base/ui/F_AVANCE.h"
#include "base/ui/QLG_BAS_EstadoControles.h"
#include "filing/ui/F_MOSTRAR.h"
#include "importer/ImportContract.h"
#include "importer/PanelLayout.h"
#include "importer/ResultGrid.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include <filesystem>

namespace {

// Measures are in twips, 1440 to the inch. kFondoAlto is both the height of the top strip and the
// top of the central frame, which ends at 855 + 5775 = 6630, just above the buttons at 6720.
constexpr int kPanelAncho = 10275;
constexpr int kPanelAlto = 5655;
constexpr int kFondoAlto = 855;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Labels without an array index are built with -1. A tag is the message code whose text
// CargarMensajes puts in on loading; with a null tag the calling code has to set the text itself.
QLabel* F_IMPORTAR::etiqueta(QWidget* padre, const std::string& nombre, int indice, const char* tag, int left, int top,
                             int width, int height, bool negrita)
{
    auto* l = new QLabel(padre);
    l->setObjectName(baseui::controlObjectName(nombre, indice));
    if (tag) baseui::setTag(l, tag);
    baseui::setTwipsGeometry(l, left, top, width, height);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Builds the controls of the four steps at once, without reading any setting. Message texts, combo
// entries and saved values come later, in Cargar, when the window is first shown.
F_IMPORTAR::F_IMPORTAR(clsGesImportacion& manager, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      objGesImportacion(manager),
      m_strFicheroLog(QLG_FIC::strComponerRuta(platform::installationFolder(), "Importacion.Log"))
{
    setObjectName("F_IMPORTAR");
    setWindowTitle(QStringLiteral("Importación de Datos"));
    setFixedSize(baseui::pixels(10335), baseui::pixels(7305));

    m_fraFondoFijo = new QFrame(this);
    m_fraFondoFijo->setObjectName("fraFondoFijo");
    baseui::setTwipsGeometry(m_fraFondoFijo, 0, 0, 10335, kFondoAlto);
    baseui::setBackColour(m_fraFondoFijo, Qt::white);
    m_lblMensajePasoTitulo = etiqueta(m_fraFondoFijo, "lblMensajePasoTitulo", -1, nullptr, 240, 90, 9400, 300, true);
    m_lblMensajePasoExplicacion =
        etiqueta(m_fraFondoFijo, "lblMensajePasoExplicacion", -1, nullptr, 480, 400, 9200, 420);
    m_lblMensajePasoExplicacion->setWordWrap(true);

    m_fraCentral = new QFrame(this);
    m_fraCentral->setObjectName("fraCentral");
    baseui::setTwipsGeometry(m_fraCentral, 0, kFondoAlto, 10335, 5775);
    baseui::setBackColour(m_fraCentral, QColor(0xE0, 0xE0, 0xE0));
    // The four panels lie on top of one another, and ConfigurarPaso shows the one whose index
    // equals m_lngPaso. The last starts 30 higher and is 30 taller, so its bottom edge matches the
    // others: 30 + 5685 = 60 + 5655 = 5715.
    for (int i = 0; i < 4; ++i) {
        m_Fra[i] = new QFrame(m_fraCentral);
        m_Fra[i]->setObjectName(baseui::controlObjectName("Fra", i));
        baseui::setTwipsGeometry(m_Fra[i], 30, i == 3 ? 30 : 60, kPanelAncho, kPanelAlto + (i == 3 ? 30 : 0));
    }

    // Step 0.
    m_lbl[0] = etiqueta(m_Fra[0], "lbl", 0, "M_FICH", 360, 480, 8000, 285, true);
    m_txt = new QLineEdit(m_Fra[0]);
    m_txt->setObjectName("txt(0)");
    m_txt->installEventFilter(this);
    baseui::setTwipsGeometry(m_txt, 360, 800, 8200, 345);
    m_cmdBuscar = new QPushButton(m_Fra[0]);
    m_cmdBuscar->setObjectName("cmdBuscar");
    baseui::setTag(m_cmdBuscar, "M_BUSCAR");
    baseui::setTwipsGeometry(m_cmdBuscar, 8700, 780, 1215, 390);
    m_lbl[1] = etiqueta(m_Fra[0], "lbl", 1, "M_FTO", 360, 1700, 5600, 285, true);
    m_cboFormato = new QComboBox(m_Fra[0]);
    m_cboFormato->setObjectName("cboFormato");
    baseui::setTwipsGeometry(m_cboFormato, 4200, 1660, 5715, 345);
    m_lbl[2] = etiqueta(m_Fra[0], "lbl", 2, "M_JUEGO", 360, 2400, 5600, 285, true);
    m_cboJuego = new QComboBox(m_Fra[0]);
    m_cboJuego->setObjectName("cboJuego");
    baseui::setTwipsGeometry(m_cboJuego, 6600, 2360, 3315, 345);
    // The format label reaches to 360 + 5600 = 5960 while its combo starts at 4200. Lowered, the
    // label's row of dots runs behind the combo instead of covering it.
    for (QLabel* l : {m_lbl[1], m_lbl[2]}) l->lower();

    // Step 1: the results panel; its rows are built on entering the step.
    m_lbl[4] = etiqueta(m_Fra[1], "lbl", 4, "M_FICHERO_DATOS", 120, 30, 2400, 255, true);
    m_lblFichero = etiqueta(m_Fra[1], "lblFichero", -1, nullptr, 2600, 30, 5800, 255);
    m_lblTama = etiqueta(m_Fra[1], "lblTama", -1, nullptr, 8450, 30, 1700, 255);
    m_lblTama->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblProgreso = etiqueta(m_Fra[1], "lblProgreso", -1, nullptr, 120, 330, 2400, 255, true);
    m_lblProgreso->setAlignment(Qt::AlignCenter);
    const char* cabeceras[] = {"M_PROCESADOS", "M_CORRECTOS", "M_ERRONEOS", "M_RECHAZADOS"};
    // These are both the array index in the control's name and the slot in m_lbl; 4 is missing
    // because the data file label has it. The columns start at 2600, 4500, 6400 and 8300.
    const int indices[] = {3, 5, 6, 7};
    for (int c = 0; c < 4; ++c) {
        QLabel* l = etiqueta(m_Fra[1], "lbl", indices[c], cabeceras[c], 2600 + c * 1900, 330, 1800, 255);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #0000C0;"));
        m_lbl[indices[c]] = l;
    }
    m_lblOtros = etiqueta(m_Fra[1], "lblEntidad", 99, "M_OTROS", 120, 0, 2400, 255, true);
    m_lblOtros->setStyleSheet(QStringLiteral("color: #800000;"));
    // Uses the same left edge as the fourth heading, 2600 + 3 * 1900 = 8300, so the figure stands
    // under the rejected ones. A change to the column spacing above has to be made here too.
    m_lblRechazadosOtros = etiqueta(m_Fra[1], "lblRechazados", 99, nullptr, 2600 + 3 * 1900, 0, 1800, 255, true);
    m_lblRechazadosOtros->setAlignment(Qt::AlignCenter);
    m_lblRechazadosOtros->setText(QStringLiteral("0"));

    // Step 2.
    for (int i = 0; i < 4; ++i) {
        // Sentences 0 and 1 stand at 300 and 1000 as the statement and the question; 2 and 3 are
        // the answers, at 1900 and 2700, indented to leave room for the radio buttons. The width
        // takes off the indent, so all four end at 9400.
        const int top = i < 2 ? 300 + i * 700 : 1900 + (i - 2) * 800;
        const int left = i < 2 ? 360 : 840;
        m_lblFrase[i] = etiqueta(m_Fra[2], "lblFrase", i, nullptr, left, top, 9400 - left, 620);
        m_lblFrase[i]->setWordWrap(true);
        QFont f = baseui::formFont(9.75);
        m_lblFrase[i]->setFont(f);
    }
    // Default wording: Cargar replaces a sentence when an entity supplies its own.
    m_lblFrase[0]->setText(QStringLiteral("Alguno de los retenedores del fichero ya existe en el programa"));
    m_lblFrase[1]->setText(QStringLiteral(
        "¿Que desea hacer en el caso de que alguno de estos retenedores tenga perceptores asociados en el programa?"));
    m_lblFrase[2]->setText(QStringLiteral("Deseo agregar los perceptores del fichero a los que tengo en el programa."));
    m_lblFrase[3]->setText(
        QStringLiteral("Deseo sustituir los perceptores que tengo en el programa por los que tengo en el fichero."));
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(m_Fra[2]);
        m_opt[i]->setObjectName(baseui::controlObjectName("opt", i));
        baseui::setTwipsGeometry(m_opt[i], 480, 2050 + i * 800, 300, 300);
        // The buttons carry no text of their own: option i goes with sentence i + 2, a pairing
        // ConfigurarPaso relies on when it disables option 0 together with sentence 2.
        m_lblFrase[i + 2]->installEventFilter(this);
    }
    m_lblNotaPaso2 = etiqueta(m_Fra[2], "lblNotaPaso2", -1, nullptr, 360, 3900, 9500, 1200, true);
    m_lblNotaPaso2->setWordWrap(true);
    m_lblNotaPaso2->setStyleSheet(QStringLiteral("color: #0000C0; font-size: 12pt;"));
    m_lblNotaPaso2->hide();

    // Step 3.
    m_lbl[9] = etiqueta(m_Fra[3], "lbl", 9, nullptr, 240, 120, 9800, 600, true);
    m_lbl[9]->setWordWrap(true);
    m_lbl[9]->setText(QStringLiteral("Importando Datos"));
    m_lstErrores = new QListWidget(m_Fra[3]);
    m_lstErrores->setObjectName("lstErrores");
    baseui::setTwipsGeometry(m_lstErrores, 240, 780, 9800, 4800);

    // The button bar.
    const char* tags[] = {"M_ANTERIOR", "M_SIGUIENTE", "M_SALIR", "M_LST_RECHAZADOS", "M_LST_ERRORES"};
    // The order is that of the button numbers, not of the screen: buttons 3 and 4 stand at the
    // left end of the bar. The numbers are the cases of cmd_Click, so the three arrays and that
    // switch must change together.
    const int lefts[] = {5520, 7080, 8760, 240, 2640};
    const int widths[] = {1455, 1455, 1455, 2300, 1900};
    for (int i = 0; i < 5; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTag(m_cmd[i], tags[i]);
        baseui::setTwipsGeometry(m_cmd[i], lefts[i], 6720, widths[i], 420);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[1]->setDefault(true);
    connect(m_cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(m_cboJuego, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Filling the combo fires this signal too. Without the flag, the first entry selected in
        // CargarCombos would overwrite the saved character set before it is read.
        if (!m_booCargando) objGesImportacion.strParametroIni("Juego Caracteres", std::to_string(index));
    });
}

F_IMPORTAR::~F_IMPORTAR()
{
    // The manager keeps a plain pointer to this window, which must not outlive it.
    objGesImportacion.ventana(nullptr);
}

void F_IMPORTAR::showEvent(QShowEvent* event)
{
    // Loading comes before the base class handles the event, so the window first appears with its
    // texts and values in place.
    if (!m_booCargado) Cargar();
    QDialog::showEvent(event);
    // Centres the window, slightly above the middle, on its first showing only; if it is shown
    // again it stays where the user left it.
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        if (const QScreen* pantalla = screen()) {
            const QRect area = pantalla->availableGeometry();
            move(area.center().x() - width() / 2, area.center().y() - height() / 2 - baseui::pixels(110));
        }
    }
}

void F_IMPORTAR::Cargar()
{
    // Set before the work starts, so a part that fails is not repeated, with its message, each
    // time the window is shown.
    m_booCargado = true;
    objGesImportacion.ventana(this);
    // Each part below has its own guard: if one fails, the later ones still run. Their order
    // matters, as ConfigurarPaso replaces some of the texts that CargarMensajes has just set, such
    // as the dotted labels and the Next button.
    const auto paso = [](auto&& cuerpo) { platform::guarded("Form Load", cuerpo); };
    paso([&] { baseui::CargarMensajes(this, *objGesImportacion.objGestorMensajes, "M_CAPTION",
                                      baseui::ModoEtiquetas::EtiquetaEntera); });
    paso([&] {
        // Only entities whose booComprobarExistencia holds supply sentences. Keys count from 1, so
        // key 1 fills m_lblFrase[0]; a missing key leaves the text as it is, and where two
        // entities give the same key the later one wins.
        for (const runtime::Variant& v : *objGesImportacion.colEntidades) {
            const auto* e = dynamic_cast<const clsEntidad*>(v.objectPtr());
            if (!e || !e->booComprobarExistencia()) continue;
            for (int i = 0; i < 4; ++i) {
                const runtime::Variant* frase = e->colFrases->find(i + 1);
                if (frase) m_lblFrase[i]->setText(q(importer::asText(*frase)));
            }
        }
    });
    paso([&] {
        m_lblNotaPaso2->setVisible(!objGesImportacion.strNotaPaso2.empty());
        m_lblNotaPaso2->setText(q(objGesImportacion.strNotaPaso2));
    });
    paso([&] { ConfigurarPaso(); });
    paso([&] {
        m_booCargando = true;
        CargarCombos();
        m_txt->setText(q(objGesImportacion.strParametroIni("Fichero")));
        m_booCargando = false;
    });
    // CargarCombos leaves no selection when the saved format is missing or out of range, and the
    // first format is then taken. With no formats at all the selection stays empty and
    // booValidarPaso keeps the user on step 0.
    if (m_cboFormato->currentIndex() < 0 && m_cboFormato->count() > 0) m_cboFormato->setCurrentIndex(0);
    m_booPrimeraActivacion = true;
}

void F_IMPORTAR::CargarCombos()
{
    m_cboJuego->clear();
    m_cboJuego->addItems({QStringLiteral("ANSI"), QStringLiteral("ASCII")});
    m_cboJuego->setCurrentIndex(0);
    // Only "1" names the second entry; anything else leaves ANSI.
    if (objGesImportacion.strParametroIni("Juego Caracteres") == "1") m_cboJuego->setCurrentIndex(1);
    m_cboFormato->clear();
    for (const runtime::Variant& v : *objGesImportacion.colFormatosImportacion)
        if (const auto* f = dynamic_cast<const clsFtoImportacion*>(v.objectPtr())) m_cboFormato->addItem(q(f->strDescripcion));
    std::int32_t indice = -1;
    // The saved value is text and may be empty, no number, or left from a longer list. With three
    // formats "2" selects the third, while "3", "-1" and "" select none.
    if (runtime::Variant(objGesImportacion.strParametroIni("Formato Importacion")).toLong(indice) && indice >= 0 &&
        indice < m_cboFormato->count())
        m_cboFormato->setCurrentIndex(indice);
    else
        m_cboFormato->setCurrentIndex(-1);
}

std::string F_IMPORTAR::strTextoMensaje(const std::string& p_strCodigo) const
{
    return objGesImportacion.strTextoMensaje(p_strCodigo);
}

std::string F_IMPORTAR::strRellenarPuntos(const std::string& p_strTexto) const
{
    std::string out = p_strTexto;
    // Adds 200 characters, more than the label can show; its fixed width cuts off the rest.
    for (int i = 0; i < 100; ++i) out += " .";
    return out;
}

// Sets the window from m_lngPaso and m_resultado alone, so it can be called again at any time for
// the same step. The number is part of the message codes: step 1 reads M_MSG_PASO_1_TITULO and
// M_MSG_PASO_1_EXPLICACION.
void F_IMPORTAR::ConfigurarPaso()
{
    const std::string n = std::to_string(m_lngPaso);
    m_lblMensajePasoTitulo->setText(q(strTextoMensaje("M_MSG_PASO_" + n + "_TITULO")));
    m_lblMensajePasoExplicacion->setText(q(strTextoMensaje("M_MSG_PASO_" + n + "_EXPLICACION")));
    for (int i = 0; i < 4; ++i) m_Fra[i]->setVisible(i == m_lngPaso);
    // Going back is possible only from step 2 to step 1, where the results of the reading are
    // still shown.
    m_cmd[0]->setEnabled(m_lngPaso == 2);
    m_cmd[1]->setEnabled(m_lngPaso < 3);
    m_cmd[4]->setVisible(m_lngPaso == 1 && objGesImportacion.BooHabilitarButonLErrores);
    m_lblFichero->setText(m_txt->text());
    m_lblTama->clear();
    // With an error code, file_size does not throw for an empty or missing path; the size just
    // stays blank. That happens on loading, when this runs before the saved file name is put in
    // the box.
    std::error_code error;
    const auto tamano = std::filesystem::file_size(m_txt->text().toStdString(), error);
    if (!error) m_lblTama->setText(q(importerui::miles(static_cast<std::int64_t>(tamano)) + " " + strTextoMensaje("M_BYTES")));
    // The choice between adding and replacing matters only if the reading found data that already
    // exists; otherwise the whole panel is greyed.
    const bool existentes = m_resultado.booExistentes;
    for (int i = 0; i < 4; ++i) m_lblFrase[i]->setEnabled(existentes);
    for (int i = 0; i < 2; ++i) m_opt[i]->setEnabled(existentes);
    // The caller can bar the first option. This must follow the loops above, which would enable it
    // again.
    if (existentes) {
        m_opt[0]->setEnabled(objGesImportacion.BooHabilitarOpt0);
        m_lblFrase[2]->setEnabled(objGesImportacion.BooHabilitarOpt0);
    }
    m_cmd[1]->setText(q(strTextoMensaje(m_lngPaso == 2 ? "M_IMPORTAR" : "M_SIGUIENTE")));
    if (m_lngPaso == 0) {
        m_cmd[3]->hide();
        // The text is built afresh from the message each time, so the dots do not pile up.
        m_lbl[1]->setText(q(strRellenarPuntos(strTextoMensaje("M_FTO"))));
        m_lbl[2]->setText(q(strRellenarPuntos(strTextoMensaje("M_JUEGO"))));
    } else if (m_lngPaso == 1) {
        m_cmd[3]->setText(q(strTextoMensaje("M_REGISTROS_RECHAZADOS")));
        m_cmd[3]->show();
    } else {
        m_cmd[3]->hide();
    }
    // Must come after the explanation is set above, since it overwrites it when the reading was
    // cancelled.
    MostrarLecturaCancelada();
    // Lets the new step be painted before cmd_Click goes on to the reading or the import, which
    // may keep the event loop waiting.
    QApplication::processEvents();
}

void F_IMPORTAR::MostrarLecturaCancelada()
{
    if (m_lngPaso == 1 && m_resultado.booCancelado) {
        m_lblMensajePasoExplicacion->setText(q(runtime::systemTextIn(
            objGesImportacion.strIdioma, "importer.readCancelled",
            {importerui::miles(m_resultado.lngBytesLeidos), importerui::miles(m_resultado.lngTamano),
             importerui::miles(m_resultado.lngLineas)})));
    }
}

// The answer is true only when the checks run to their end: an early return or a failure leaves it
// false, and cmd_Click then stays on the step. Steps and states without a branch of their own
// pass.
bool F_IMPORTAR::booValidarPaso()
{
    bool ok = false;
    platform::guarded("Validar", [&] {
        const int caja = platform::vb::Information;
        const std::string titulo = strCaption();
        if (m_lngPaso == 0) {
            const std::string fichero = runtime::trim(m_txt->text().toStdString());
            if (fichero.empty()) {
                platform::MsgBox(strTextoMensaje("M_ERROR_FALTA_FICHERO"), caja, titulo);
                m_txt->setFocus();
                return;
            }
            if (!QLG_FIC::booExisteFichero(fichero)) {
                platform::MsgBox(strTextoMensaje("M_ERROR_FICHERO_NO_ENCONTRADO"), caja, titulo);
                m_txt->setFocus();
                return;
            }
            // Saved as soon as the file is found, before the format is checked, so the name is
            // remembered even when the format is still missing.
            objGesImportacion.strParametroIni("Fichero", fichero);
            if (m_cboFormato->currentIndex() < 0) {
                platform::MsgBox(strTextoMensaje("M_SELECCIONAR_FORMATO"), caja, titulo);
                m_cboFormato->setFocus();
                return;
            }
        } else if (m_lngPaso == 1 && m_resultado.booCancelado) {
            // Only part of the file was read: storing it takes a yes.
            if (platform::MsgBox(runtime::systemTextIn(objGesImportacion.strIdioma, "importer.confirmPartial"),
                                 platform::vb::YesNo + platform::vb::Question + platform::vb::DefaultButton2,
                                 titulo) != platform::vb::Yes)
                return;
        } else if (m_lngPaso == 2) {
            const bool existentes = m_resultado.booExistentes;
            // With nothing existing, both options are disabled and the step passes without a
            // choice. With existing data one must be checked, even if the caller barred option 0:
            // that one is then disabled, but "!existentes" is false, so it does not count as an
            // answer.
            const bool pasa = (!m_opt[0]->isEnabled() && !existentes) || m_opt[0]->isChecked() ||
                              (!m_opt[1]->isEnabled() && !existentes) || m_opt[1]->isChecked();
            if (!pasa) {
                platform::MsgBox(strTextoMensaje("M_ERROR_SELECCION"), caja, titulo);
                return;
            }
        }
        ok = true;
    });
    return ok;
}

// Buttons 0 and 1 change the step and fall through to the work below the switch; the others do
// their task and return, leaving the step alone.
void F_IMPORTAR::cmd_Click(int i)
{
    platform::guarded("cmd Click", [&] {
        switch (i) {
        case 0:
            --m_lngPaso;
            break;
        case 1:
            if (!booValidarPaso()) return;
            ++m_lngPaso;
            break;
        case 2:
            // Goes through closeEvent, which may ask or refuse. It returns before m_booOcupado is
            // set below, or closeEvent would turn this request down.
            close();
            return;
        case 3:
            if (m_lngPaso > 0) MostrarRechazados();
            return;
        case 4:
            objGesImportacion.objArbolErrores->MostrarVentana(*objGesImportacion.objGestorMensajes, true);
            return;
        default:
            return;
        }
        m_lngPaso = std::clamp<std::int32_t>(m_lngPaso, 0, 3);
        ConfigurarPaso();
        // While this is set closeEvent ignores requests to close, so the window cannot go away in
        // the middle of a reading or an import.
        m_booOcupado = true;
        // The file is read only on arriving with Next. Coming back from step 2 (i is 0) keeps the
        // earlier results.
        if (m_lngPaso == 1 && i == 1) {
            CargarDatosImportar();
            booProcesarFichero();
        } else if (m_lngPaso == 2) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the moment. The user has to choose anew on each entry to
            // step 2.
            for (QRadioButton* o : m_opt) {
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
        } else if (m_lngPaso == 3) {
            runtime::Collection estados;
            // The state of the controls is taken before the import and put back after it, so what
            // changes in between does not last.
            QLG_BAS::GuardarEstadoControles(this, estados, true);
            RealizarImportacion();
            QLG_BAS::EstablecerEstadoControles(this, estados, QLG_BAS::EstadoGuardado);
        }
        m_booOcupado = false;
    });
}

// The dialog opens in the folder of the file now in the box. A cancelled choice changes nothing; a
// chosen file is saved at once, whereas a typed one is saved only when booValidarPaso has found
// it.
void F_IMPORTAR::cmdBuscar_Click()
{
    platform::FileChoiceRequest pedido;
    pedido.title = strCaption();
    pedido.initialFolder = QLG_FIC::strExtraerRuta(m_txt->text().toStdString(), false);
    pedido.filters = {strTextoMensaje("M_TODOS") + "|*.*", strTextoMensaje("M_TEXTO") + "|*.txt"};
    std::string elegido;
    if (!platform::userInterface().chooseFile(pedido, elegido) || elegido.empty()) return;
    m_txt->setText(q(elegido));
    objGesImportacion.strParametroIni("Fichero", elegido);
}

void F_IMPORTAR::MostrarRechazados()
{
    F_MOSTRAR ventana(this);
    ventana.strTitulo = runtime::systemTextIn(objGesImportacion.strIdioma, "importer.logViewer");
    ventana.strFichero = m_strFicheroLog;
    ventana.ArranqueImportacion();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ventana.exec();
}

// Steps 1 and 2 ask first, because closing there gives up a reading not yet imported. At step 0
// nothing has been read, and at step 3 the import has already run, so those close without a
// question.
void F_IMPORTAR::closeEvent(QCloseEvent* event)
{
    if (m_booOcupado) {
        event->ignore();
        return;
    }
    if (m_lngPaso == 1 || m_lngPaso == 2) {
        if (platform::MsgBox(strTextoMensaje("M_CONFIRMAR"), platform::vb::YesNo + platform::vb::Question,
                             strCaption()) != platform::vb::Yes) {
            event->ignore();
            return;
        }
    }
    // Cleared before the signal goes out, so whoever receives cerrada already finds the window
    // inactive.
    booActivo = false;
    event->accept();
    emit cerrada();
}

// Asks the caller's import object by name. If the reading fails, the answer stays false and no
// message appears.
bool F_IMPORTAR::booVisibleCancelar() const
{
    bool visible = false;
    platform::quietly([&] { visible = importer::CallerObject(objGesImportacion.objAppImportacion).booLeer("booVisibleCancelar"); });
    return visible;
}

// Returns 0 if the box itself fails, a value that is neither Yes (6) nor No (7), so callers should
// compare with the answer they need instead of testing for non-zero.
std::int32_t F_IMPORTAR::lngMsgBox(const std::string& p_strCaption, std::int32_t p_lngParametros,
                                   const std::string& p_strTitulo)
{
    std::int32_t respuesta = 0;
    platform::quietly([&] { respuesta = platform::MsgBox(p_strCaption, p_lngParametros, p_strTitulo); });
    return respuesta;
}

std::int32_t F_IMPORTAR::MensajeSiNo(const std::string& p_strMensaje)
{
    return lngMsgBox(p_strMensaje, platform::vb::YesNo + platform::vb::Question, strCaption());
}
