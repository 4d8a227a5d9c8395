// The filing manager's life: creation, loading of the configuration (query
// columns, filter lists, initial order, personal settings), the personal list
// settings in its INI file, the window services and the close.
#include "filing/clsGesPresentacion.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/db/DbFailure.h"
#include "platform/Folders.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <cmath>

namespace {

// Builds the manager, loads its configuration, keeps the user's list settings and closes it all.
// Loading follows the dependencies: messages, columns, filter lists that point at columns, then
// the sort order and personal settings that name them; after that the user database is opened and
// fills the lists. colCampos and colOrden share the same column objects, while lists and windows
// point back to the manager. Closing saves the settings before anything is released. The window
// methods pass the manager's state to the window services and keep failures from reaching the
// caller.
constexpr const char* kTituloCarga = "Cargar Configuracion Gestor de Presentacion";

// A count kept in the INI: the number at the start of the text, rounded.
std::int32_t countOf(const std::string& text)
{
    // Leading digits are enough: "12 abc" gives 12.
    const double value = std::nearbyint(regional::Val(text));
    // Tested before the cast, because converting a double outside the integer's range is
    // undefined. A value out of range becomes 0 rather than the nearest limit, so "-3" and
    // "100001" both mean that nothing is read.
    if (!std::isfinite(value) || value < 0 || value > 100000) return 0;
    return static_cast<std::int32_t>(value);
}

// Runs the table's rows through `load`, which says whether the row loaded.
template <class Load>
bool loadRows(db::Database& database, const std::string& table, Load&& load)
{
    runtime::Collection rows;
    // A row that fails does not stop the ones after it; it just makes the result False. ORDEN
    // decides the order of the items in the manager's lists.
    bool ok = QLG_BAS::booConsultaBaseDatos(&database, rows, "SELECT * FROM [" + table + "] ORDER BY ORDEN");
    for (const runtime::Variant& row : rows)
        if (!load(*row.collectionPtr())) ok = false;
    return ok;
}

// Ignores case, as campo does, so two items that campo could not tell apart count as a repeat.
template <class Item>
bool containsName(const std::vector<std::shared_ptr<Item>>& items, const std::string& name)
{
    for (const auto& item : items)
        if (runtime::equalsNoCase(item->strNombre, name)) return true;
    return false;
}

// One item (query column or filter list) per row of the table, in its order;
// a row that does not load, or whose name repeats, is left out and fails the step.
template <class Item>
bool loadConfigured(clsGesPresentacion* owner, db::Database& database, const std::string& table, const char* title,
                    std::vector<std::shared_ptr<Item>>& items)
{
    // Stays False if an exception ends the loading before a result is assigned.
    bool ok = false;
    platform::guarded(title, [&] {
        ok = loadRows(database, table, [&](const runtime::Collection& row) {
            auto item = std::make_shared<Item>();
            // Set before booCargar, which asks the owner for the language and, for a filter list,
            // for its columns.
            item->objGesPresentacion = owner;
            if (!item->booCargar(row)) return false;
            if (containsName(items, item->strNombre)) {
                // Shown here rather than thrown: an exception would leave loadRows and drop the
                // rows still to come. The item loaded first keeps the name.
                platform::showFailure(platform::Failure(runtime::systemText("filing.duplicateName", {item->strNombre}), 457),
                                      title);
                return false;
            }
            items.push_back(std::move(item));
            return true;
        });
    });
    return ok;
}

}  // namespace

clsGesPresentacion::clsGesPresentacion()
{
    // A failure in one of these steps leaves its member empty and the manager still gets built,
    // which is why the window methods test their pointers before use.
    platform::quietly([&] {
        strFicConfiguracion = QLG_FIC::strComponerRuta(platform::installationFolder(), "Vantor.INI");
    });
    platform::quietly([&] { frmImpresora = std::make_unique<filing::PrintOptions>(); });
    platform::quietly([&] { frmAvance = filing::filingWindows().createProgressWindow(); });
    platform::quietly([&] { frmProgreso = filing::filingWindows().createProgressWindow(); });
    // Outside the quiet steps: the message manager is used later without a test for null, so it
    // has to exist.
    objGestorMensajes = std::make_unique<clsGesMSG>();
    frmAvisoCartaPago = std::make_unique<filing::AvisoFormaPago>();
    frmAvisoCartaPago->objGesPresentacion = this;
    frmCambiarFP = std::make_unique<filing::CambioFormaPago>();
    frmCambiarFP->objGesPresentacion = this;
}

clsGesPresentacion::~clsGesPresentacion() { Cerrar(); }

void clsGesPresentacion::Cerrar()
{
    // An explicit close is followed by the destructor's call. Without this flag the second pass
    // would save emptied lists, writing counts of 0 over the user's settings.
    if (m_booCerrado) return;
    m_booCerrado = true;
    // Has to come before the lists are cleared, since the column names, filter values and sort
    // order are read from them. It has its own quiet step so that a failed save does not prevent
    // the release.
    platform::quietly([&] { GuardarConfiguracionPersonal(); });
    platform::quietly([&] {
        m_Seleccion.reset();
        // Filter lists go before the columns because they hold plain pointers to them.
        colCombos.clear();
        colOrden.clear();
        colCampos.clear();
        colDeclaraciones = runtime::Collection::create();
        objPresentacion = nullptr;
        frmSeleccion = nullptr;
        frmImpresora.reset();
        frmAvance.reset();
        frmProgreso.reset();
        frmAvisoCartaPago.reset();
        frmCambiarFP.reset();
        objGrabDatosBanco = nullptr;
    });
    dtbW.close();
}

// The pointer is borrowed and lasts as long as the column stays in the manager. Case is ignored
// but blanks are not trimmed, so a caller with a padded name trims it first; an unknown name gives
// null.
clsCampoConsulta* clsGesPresentacion::campo(const std::string& p_strNombre) const
{
    for (const auto& item : colCampos)
        if (runtime::equalsNoCase(item->strNombre, p_strNombre)) return item.get();
    return nullptr;
}

bool clsGesPresentacion::booCargarConfiguracion(const std::string& p_strBDL)
{
    bool failed = false;
    filing::filingWindows().setBusy(true);
    db::Database configuration;
    // A step fails by throwing or by returning False. The flag is not reset, so the steps that
    // test it are skipped from the first failure on.
    const auto step = [&](auto&& body) {
        if (!platform::guarded(kTituloCarga, body)) failed = true;
    };
    step([&] {
        db::Error error;
        if (!configuration.open(p_strBDL, db::OpenOptions{false, true}, error)) platform::raiseFailure(error);
    });
    if (!failed) {
        step([&] {
            objGestorMensajes->strIdioma = strIdioma;
            // The manager's name prefixes its configuration tables: "GP" reads GP_MENSAJES,
            // GP_CAMPOS and GP_COMBOS.
            objGestorMensajes->strTabla = strNombre + "_MENSAJES";
            objGestorMensajes->strCampoCas = "DES_CAS";
            objGestorMensajes->strCampoEus = "DES_EUS";
            return objGestorMensajes->booCargar(configuration);
        });
    }
    if (!failed) step([&] { return booCargarCampos(configuration); });
    // Needs the columns of the step above, because each list resolves its code and description
    // column by name.
    if (!failed) step([&] { return booCargarCombos(configuration); });
    if (!failed) {
        step([&] {
            // The configured order comes first so that the personal settings can replace it. A
            // failure in the personal settings is reported by that method's own guard and does not
            // fail the load.
            if (!booCargarOrdenacionInicial()) return false;
            CargarConfiguracionPersonal();
            return true;
        });
    }
    configuration.close();
    // From here on the steps run even after a failure, so the user database is opened although the
    // result will be False.
    step([&] {
        db::Error error;
        if (!dtbW.open(strBD, db::OpenOptions{booExclusivo, false}, error)) platform::raiseFailure(error);
    });
    step([&] {
        // Needs the database opened just above. A list that cannot be filled reports it inside
        // CargarValores and does not change the result.
        for (const auto& combo : colCombos) combo->CargarValores();
    });
    step([&] {
        // The question's code decides for all three texts: without it they keep their values and
        // no missing-message box appears.
        if (!objGestorMensajes->booExiste("M_NUBARO_PREGUNTA")) return;
        m_strPregunta = objGestorMensajes->strMensaje("M_NUBARO_PREGUNTA");
        m_strCheck = objGestorMensajes->strMensaje("M_NUBARO_CHECK");
        m_strAviso = objGestorMensajes->strMensaje("M_NUBARO_AVISO");
    });
    filing::filingWindows().setBusy(false);
    return !failed;
}

bool clsGesPresentacion::booCargarCampos(db::Database& p_Dtb)
{
    return loadConfigured(this, p_Dtb, strNombre + "_CAMPOS", "Cargar Campos", colCampos);
}

bool clsGesPresentacion::booCargarCombos(db::Database& p_Dtb)
{
    return loadConfigured(this, p_Dtb, strNombre + "_COMBOS", "Cargar Combos", colCombos);
}

bool clsGesPresentacion::booCargarOrdenacionInicial()
{
    return platform::guarded("Cargar Ordenacion Inicial", [&] {
        colOrden.clear();
        const auto count = static_cast<std::int32_t>(colCampos.size());
        // Places are taken from 1 upwards. With A at 2, B at 0 and C at 1 the order becomes C, A;
        // B does not sort. A place above the number of columns is not reached: with three columns,
        // 5 is ignored.
        for (std::int32_t n = 1; n <= count; ++n)
            for (const auto& field : colCampos)
                if (field->intOrdenInicial == n) {
                    colOrden.push_back(field);
                    // If two columns claim the same place, the first in column order takes it and
                    // the other is left out.
                    break;
                }
    });
}

void clsGesPresentacion::CargarConfiguracionPersonal()
{
    platform::guarded("Cargar Configuracion Personal", [&] {
        const std::string section = "Gestion de Presentaciones - " + strNombre;
        const auto read = [&](const std::string& sect, const std::string& key, const char* fallback) {
            return QLG_FINI::strLeerClaveIni(strFicConfiguracion, sect, key, fallback);
        };
        const std::int32_t sortCount = countOf(read(section, "Numero Campos Ordenacion", "0"));
        // With no stored count, or 0, the configured initial order stays; otherwise the personal
        // one replaces it whole.
        if (sortCount > 0) {
            colOrden.clear();
            for (std::int32_t n = 1; n <= sortCount; ++n) {
                const std::string name = read(section, "Campo Ordenacion " + std::to_string(n), "");
                clsCampoConsulta* field = campo(name);
                // An unknown name ends the whole method: sort columns already placed stay, and the
                // filter values below are not read.
                if (!field) throw platform::Failure(runtime::systemText("filing.unknownColumn", {name}), 5);
                // A repeated name keeps its first place in the order.
                if (containsName(colOrden, field->strNombre)) continue;
                // campo gives a plain pointer, but the order list needs shared ownership. The
                // existing owner is looked up and copied, since a new shared pointer made from the
                // plain one would delete the column twice.
                for (const auto& owned : colCampos)
                    if (owned.get() == field) colOrden.push_back(owned);
            }
        }
        const std::int32_t fieldCount = countOf(read(section, "Numero Campos", "0"));
        for (std::int32_t n = 1; n <= fieldCount; ++n) {
            const std::string fieldSection = strNombre + " - Campo " + std::to_string(n);
            const std::string name = read(fieldSection, "Nombre", "");
            clsCampoConsulta* field = campo(name);
            if (!field) throw platform::Failure(runtime::systemText("filing.unknownColumn", {name}), 5);
            // The value is matched by the stored name, not by position, so columns may change
            // places in the configuration between sessions. A missing key gives an empty text,
            // which means no filter.
            field->strValorSeleccion = read(fieldSection, "Valor Seleccion", "");
        }
    });
}

// Writes the same sections and keys that CargarConfiguracionPersonal reads, so a key name changed
// in one must change in the other.
void clsGesPresentacion::GuardarConfiguracionPersonal()
{
    platform::guarded("Guardar Configuracion Personal", [&] {
        const std::string section = "Gestion de Presentaciones - " + strNombre;
        std::vector<platform::IniFile::Write> keys;
        const auto add = [&](const std::string& sect, const std::string& key, const std::string& value) {
            keys.push_back({sect, key, value});
        };
        add(section, "Numero Campos", std::to_string(colCampos.size()));
        for (std::size_t n = 0; n < colCampos.size(); ++n) {
            // Keys count from 1 and the vector from 0: the first column goes under "Campo 1".
            const std::string fieldSection = strNombre + " - Campo " + std::to_string(n + 1);
            add(fieldSection, "Nombre", colCampos[n]->strNombre);
            add(fieldSection, "Valor Seleccion", colCampos[n]->strValorSeleccion);
        }
        // The count tells the next load where to stop, so higher-numbered keys from a longer order
        // are not read. An empty order stores 0, and the next load then returns to the configured
        // one.
        add(section, "Numero Campos Ordenacion", std::to_string(colOrden.size()));
        for (std::size_t n = 0; n < colOrden.size(); ++n)
            add(section, "Campo Ordenacion " + std::to_string(n + 1), colOrden[n]->strNombre);
        // One save for all: the settings file is not rewritten once a key.
        QLG_FINI::EscribirClavesIni(strFicConfiguracion, keys);
    });
}

// ---- windows -----------------------------------------------------------------

void clsGesPresentacion::MostrarFormularioImpresion()
{
    platform::quietly([&] {
        if (frmImpresora) filing::filingWindows().showPrintOptions(*frmImpresora);
    });
}

namespace {

void showProgress(filing::ProgressWindow* window, const clsGesMSG& messages)
{
    if (!window) return;
    // Tested first because asking for a missing code would raise a box; here the title or the
    // cancel text is simply left empty.
    window->setTitulo(messages.booExiste("M_TRANSMISION") ? messages.strMensaje("M_TRANSMISION") : std::string());
    window->setCancelar(messages.booExiste("M_CANCELAR") ? messages.strMensaje("M_CANCELAR") : std::string());
    window->Mostrar();
}

}  // namespace

void clsGesPresentacion::MostrarFormularioAvance()
{
    platform::quietly([&] { showProgress(frmAvance.get(), *objGestorMensajes); });
}

void clsGesPresentacion::MostrarFormularioProgreso()
{
    platform::quietly([&] { showProgress(frmProgreso.get(), *objGestorMensajes); });
}

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(filing::HideableWindow* p_Formulario)
{
    platform::quietly([&] {
        // The caller's window is hidden while the notice is up and shown again afterwards; null
        // means there is none to hide.
        if (p_Formulario) p_Formulario->Ocultar();
        if (frmAvisoCartaPago) filing::filingWindows().showPaymentNotice(*frmAvisoCartaPago);
        if (p_Formulario) p_Formulario->Mostrar();
    });
}

void clsGesPresentacion::MostrarFormularioCambiarFP()
{
    platform::quietly([&] {
        if (frmCambiarFP) filing::filingWindows().showChangePaymentForm(*frmCambiarFP);
    });
}

bool clsGesPresentacion::booElegirImpresora(std::string& p_strTitulo, std::string& p_strPrinter,
                                            std::int32_t& p_lngCopias)
{
    bool accepted = false;
    platform::guarded("Elegir impresora", [&] {
        // The answer goes into locals first, so a cancelled or failed choice leaves the caller's
        // title, printer and copies untouched.
        std::string title, printer;
        std::int32_t copies = 0;
        if (!filing::filingWindows().choosePrinter(strIdioma, title, printer, copies)) return;
        p_strTitulo = title;
        p_strPrinter = printer;
        p_lngCopias = copies;
        accepted = true;
    });
    return accepted;
}

void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(std::int16_t p_intDomi, std::int16_t p_intCP,
                                                              bool& p_booCancelado,
                                                              filing::HideableWindow* p_Formulario)
{
    platform::quietly([&] {
        if (p_Formulario) p_Formulario->Ocultar();
        p_booCancelado = false;
        const std::string title = objGestorMensajes->strMensaje("M_MENTITULO");
        std::string text;
        // With 2 and 1 the text is the first message and "2", a line break, then the second
        // message and "1". A count of 0 leaves its line out.
        if (p_intDomi > 0) text = objGestorMensajes->strMensaje("M_MENSAJE1") + std::to_string(p_intDomi) + "\r\n";
        if (p_intCP > 0) text += objGestorMensajes->strMensaje("M_MENSAJE2") + std::to_string(p_intCP);
        // With both counts at 0 no box appears and the result stays not cancelled.
        if (p_intDomi != 0 || p_intCP != 0)
            if (platform::MsgBox(text, platform::vb::Information | platform::vb::OKCancel, title) ==
                platform::vb::Cancel)
                p_booCancelado = true;
        if (p_Formulario) p_Formulario->Mostrar();
    });
}

void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje)
{
    platform::quietly([&] {
        // The argument is a message code, not the text to show; it is trimmed because the lookup
        // needs an exact match.
        platform::MsgBox(objGestorMensajes->strMensaje(runtime::trim(p_strMensaje)), platform::vb::Information,
                         objGestorMensajes->strMensaje("M_MENTITULO2"));
    });
}

bool clsGesPresentacion::booMostrarConexionNubaro()
{
    bool result = false;
    platform::quietly([&] {
        // The three texts are those stored by booCargarConfiguracion, so it has to run first. If
        // the question fails, the answer is False.
        result = filing::filingWindows().askOnlineService(strIdioma, m_strPregunta, m_strCheck, m_strAviso,
                                                          strFicConfiguracion);
    });
    return result;
}

// Brings forward the window in frmSeleccion and gives back an empty Variant in every case. The
// method below works on m_Seleccion instead, and after Cerrar both find null and do nothing.
runtime::Variant clsGesPresentacion::booActivarFormularioSeleccion()
{
    platform::quietly([&] {
        if (frmSeleccion) frmSeleccion->Mostrar();
    });
    return {};
}

void clsGesPresentacion::ActivarFormularioSeleccion()
{
    platform::quietly([&] {
        if (m_Seleccion) m_Seleccion->Mostrar();
    });
}
