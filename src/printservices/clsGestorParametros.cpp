// Reading follows the system's profile read: a missing file, section or key
// gives the default, and so does a key present with an empty value. A path
// value that fills the read buffer may have been cut, and a cut path names
// another file, so the validation refuses it.
#include "printservices/clsGestorParametros.h"

#include <algorithm>

#include "base/PrinterSeam.h"
#include "base/QLG_BAS.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "platform/db/JetSql.h"
#include "printservices/FilaTexto.h"
#include "printservices/PrintServiceWindows.h"
#include "runtime/Error.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printservices {

namespace {

constexpr const char* kLibreria = "Mirdol";
// Section of the parameter file that holds the run's own flags, which booLeerIndicador reads
// without any definition row.
constexpr const char* kSeccionPropia = "Parametros";

// Raises ObjectRequired when the item holds no row, so it is called inside platform::guarded. The
// reference belongs to the item and must not outlive it.
const runtime::Collection& fila(const runtime::Variant& item)
{
    const runtime::Collection* row = item.collectionPtr();
    if (!row) platform::raiseFailure(runtime::err::ObjectRequired);
    return *row;
}

// Raises InvalidCall for an unknown key, so it too needs a guard around it. Use the reference
// before the collection changes.
const runtime::Variant& elemento(const runtime::Collection& col, const std::string& key)
{
    const runtime::Variant* found = col.find(key);
    if (!found) platform::raiseFailure(runtime::err::InvalidCall);
    return *found;
}

std::string texto(const runtime::Variant& value)
{
    std::string text;
    runtime::Error error;
    platform::check(value.toString(text, &error), error);
    return text;
}

// Has a guard of its own: a failed replace ends here, and the caller carries on with the old value
// in place.
void sustituirElementoConClave(runtime::Collection& p_col, const std::string& p_strClave, const std::string& p_strValor)
{
    platform::guarded("SustituirElementoConClave", [&] {
        runtime::Error error;
        platform::check(p_col.replace(p_strClave, runtime::Variant(p_strValor), &error), error);
    });
}

}  // namespace

void clsGestorParametros::FicheroDatosDefecto(const std::string& p_strValor, const std::string& p_strNomClave)
{
    // Has to come before the row is looked up. The row is changed in place, and a row still shared
    // after CopiarConfiguracion would change the other manager's default as well.
    SepararFilas();
    platform::guarded("Establecer valor Parámetro", [&] {
        runtime::Collection* row = elemento(m_colParametros, p_strNomClave).collectionPtr();
        if (!row) platform::raiseFailure(runtime::err::ObjectRequired);
        sustituirElementoConClave(*row, "VALOR_DEFECTO", p_strValor);
    });
}

void clsGestorParametros::FicheroLOGDefecto(const std::string& p_strValor, const std::string& p_strNomClave)
{
    FicheroDatosDefecto(p_strValor, p_strNomClave);
}

std::int32_t clsGestorParametros::lngParametro(const std::string& p_strNombre) const
{
    std::int32_t value = 0;
    const std::string text = strParametro(p_strNombre);
    platform::guarded("lngParametro", [&] {
        runtime::Error error;
        std::int32_t converted = 0;
        platform::check(runtime::Variant(text).toLong(converted, &error), error);
        // Assigned only once the conversion has succeeded, so text that does not convert gives 0.
        value = converted;
    });
    return value;
}

// Takes the name off the pending list and returns true only if it was there. The list holds
// upper-case names, put there by booCargar_FicParametros, hence the toUpper before the search.
bool clsGestorParametros::booQuitarImpresoraPendiente(const std::string& p_strNombre) const
{
    if (m_colImpresorasPendientes.empty()) return false;
    const auto pendiente =
        std::find(m_colImpresorasPendientes.begin(), m_colImpresorasPendientes.end(), runtime::toUpper(p_strNombre));
    if (pendiente == m_colImpresorasPendientes.end()) return false;
    m_colImpresorasPendientes.erase(pendiente);
    return true;
}

void clsGestorParametros::AsignarImpresoraPendiente(const std::string& p_strNombre) const
{
    // The name leaves the list before the printers are asked, so they are asked once for it; if
    // the replace then fails, the value stays empty and later reads do not try again.
    if (booQuitarImpresoraPendiente(p_strNombre))
        sustituirElementoConClave(m_colValoresParametros, p_strNombre, base::installedPrinterSet().current);
}

std::string clsGestorParametros::strParametro(const std::string& p_strNombre) const
{
    // XUQ never comes from the definitions, since booCargarConfiguracion refuses a row of that
    // name. It is read from the parameter file again at each call.
    if (runtime::trimUpper(p_strNombre) == "XUQ") return BooXuq() ? "S" : "N";
    AsignarImpresoraPendiente(p_strNombre);
    std::string value;
    platform::guarded("strParametro", [&] { value = texto(elemento(m_colValoresParametros, p_strNombre)); });
    return value;
}

void clsGestorParametros::strParametro(const std::string& p_strNombre, const std::string& p_strValor)
{
    // The value set is the parameter's: no printer is asked for it later.
    booQuitarImpresoraPendiente(p_strNombre);
    // Remove and add have separate guards, so the add still runs when the remove fails, and a name
    // without a value so far can be set too.
    platform::guarded("Establecer valor Parámetro", [&] {
        runtime::Error error;
        platform::check(m_colValoresParametros.remove(p_strNombre, &error), error);
    });
    platform::guarded("Establecer valor Parámetro", [&] {
        runtime::Error error;
        platform::check(m_colValoresParametros.add(runtime::Variant(p_strValor), p_strNombre, &error), error);
    });
}

bool clsGestorParametros::booLeerIndicador(const std::string& p_strClave, bool p_booAvisar) const
{
    // The path is set by booCargar_FicParametros, so a flag asked for earlier is false. BooXuq
    // warns of that, BooAbrirPDF does not.
    if (runtime::isBlank(strFicheroParametros)) {
        if (p_booAvisar)
            platform::MsgBox(runtime::systemText("printservices.xuqBeforeFile"), platform::vb::OKOnly, kLibreria);
        return false;
    }
    bool set = false;
    // A failed read leaves the flag false, as a missing key does through the default "N".
    platform::quietly([&] {
        set = runtime::trimUpper(platform::IniFile::readString(strFicheroParametros, kSeccionPropia, p_strClave, "N",
                                                               kBufferIni)) == "S";
    });
    return set;
}

bool clsGestorParametros::BooXuq() const { return booLeerIndicador("XUQ", true); }

bool clsGestorParametros::BooAbrirPDF() const { return booLeerIndicador("AbrirPDF", false); }

// Finds the parameter by its order number instead of its name: the first row whose SECUENCIA
// equals the counter wins, and no match gives the empty text.
std::string clsGestorParametros::strParametroCont(std::int16_t p_intContador) const
{
    std::string value;
    platform::guarded("strParametro", [&] {
        for (const runtime::Variant& item : m_colParametros) {
            const runtime::Collection& row = fila(item);
            if (regional::Val(strFilaTexto(row, "SECUENCIA")) != p_intContador) continue;
            const std::string nombre = texto(elemento(row, "NOMBRE"));
            AsignarImpresoraPendiente(nombre);
            value = texto(elemento(m_colValoresParametros, nombre));
            return;
        }
    });
    return value;
}

// The old definitions are dropped before the query runs, so a failed query leaves none. Rows are
// kept in SECUENCIA order, which is also the order in which booValidarParametros checks them.
bool clsGestorParametros::booCargarConfiguracion(db::Database* p_Dtb, const std::string& p_strTabla)
{
    bool ok = true;
    if (!platform::guarded("Cargar Configuración", [&] {
            m_colParametros.clear();
            // Freshly read rows are held by no other manager, so a change of default needs no
            // copies.
            m_booFilasCompartidas = false;
            const runtime::CollectionPtr rows = QLG_BAS::colConsultaDAO(
                p_Dtb, "SELECT * FROM " + db::quoteSqlName(p_strTabla) + " ORDER BY [SECUENCIA]");
            if (!rows) {
                platform::MsgBox(runtime::systemText("printservices.parameterListFailed"), platform::vb::OKOnly,
                                 kLibreria);
                ok = false;
                return;
            }
            for (const runtime::Variant& item : *rows) {
                const std::string nombre = strFilaTexto(fila(item), "NOMBRE");
                if (runtime::trimUpper(nombre) == "XUQ") {
                    platform::MsgBox(runtime::systemText("printservices.xuqRefused"), platform::vb::OKOnly, kLibreria);
                    ok = false;
                    continue;
                }
                // Each add is guarded by itself: a row that cannot be added makes the result
                // false, but the rows after it still load.
                if (!platform::guarded("Cargar Configuración", [&] {
                        runtime::Error error;
                        platform::check(m_colParametros.add(item, nombre, &error), error);
                    }))
                    ok = false;
            }
        }))
        ok = false;
    return ok;
}

// Copies the list, with its order and keys, but not the rows themselves. The clear comes before
// p_Cargado is read, so it must be another manager.
void clsGestorParametros::CopiarConfiguracion(const clsGestorParametros& p_Cargado)
{
    m_colParametros.clear();
    const runtime::Collection& filas = p_Cargado.m_colParametros;
    m_colParametros.reserve(static_cast<std::size_t>(filas.count()));
    for (std::int32_t n = 1; n <= filas.count(); ++n) {
        const std::string* clave = filas.keyAt(n);
        if (clave) m_colParametros.add(*filas.find(n), *clave);
        else m_colParametros.add(*filas.find(n));
    }
    m_booFilasCompartidas = true;
    // The source is marked as well, although const: a default changed there would otherwise show
    // up here.
    p_Cargado.m_booFilasCompartidas = true;
}

void clsGestorParametros::SepararFilas()
{
    if (!m_booFilasCompartidas) return;
    // Only this manager's mark goes. The other keeps its own and, at its next change of default,
    // copies rows that may no longer be shared, which costs time but changes nothing.
    m_booFilasCompartidas = false;
    for (std::int32_t n = 1; n <= m_colParametros.count(); ++n) {
        const runtime::Collection* fila = m_colParametros.find(n)->collectionPtr();
        // Replaced by position; FicheroDatosDefecto looks the row up by name straight afterwards,
        // so the key has to stay with it.
        if (fila) m_colParametros.replace(n, runtime::Variant(fila->clone()));
    }
}

// Callers need both results. p_booAceptado turns false only when the user cancels the dialog, and
// the values are then still loaded from the dialog's file. If the dialog cannot be shown, the
// method returns false with p_booAceptado still true.
bool clsGestorParametros::booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado,
                                                  bool p_booValDef)
{
    p_booAceptado = true;
    m_colValoresParametros.clear();
    // Pending names refer to the values just cleared, so the two are emptied together.
    m_colImpresorasPendientes.clear();
    bool ok = true;
    if (!platform::guarded("Cargar Parámetros", [&] {
            std::string fichero = p_strFichero;
            if (fichero.empty()) {
                const DialogoParametros& dialog = parameterDialog();
                bool aceptar = false;
                if (!dialog || !dialog(m_colParametros, p_booValDef, aceptar)) {
                    ok = false;
                    return;
                }
                p_booAceptado = aceptar;
                fichero = strFicheroDialogoParametros();
            }
            if (fichero.empty()) {
                ok = false;
                return;
            }
            // From here on booLeerIndicador reads this same file. The early returns above leave
            // the previous path in place.
            strFicheroParametros = fichero;
            // Read once: an unreadable file gives every parameter its default.
            platform::IniDocument documento;
            if (!documento.load(fichero)) documento = platform::IniDocument();
            for (const runtime::Variant& item : m_colParametros) {
                const runtime::Collection& row = fila(item);
                std::string defecto = strFilaTexto(row, "VALOR_DEFECTO");
                const bool impresora = runtime::trimUpper(defecto) == "$(PRINTER)";
                // Cleared so that the marker text itself can never be taken for a printer's name.
                if (impresora) defecto.clear();
                std::string value = platform::IniFile::readString(documento, strFilaTexto(row, "SECCION_INI"),
                                                                  strFilaTexto(row, "ENTRADA_INI"), defecto, kBufferIni);
                // With default "10" and a key present but empty, the read gives "" and this line
                // makes it "10".
                if (value.empty()) value = defecto;
                const std::string nombre = strFilaTexto(row, "NOMBRE");
                runtime::Error error;
                // A failed add raises and ends the whole load, so the parameters after it get no
                // value.
                platform::check(m_colValoresParametros.add(runtime::Variant(value), nombre, &error), error);
                // With default "$(PRINTER)" and no key in the file, "" is stored and the name is
                // listed for later. With "Laser1" in the file, that value stands and nothing is
                // pending.
                if (impresora && value.empty()) m_colImpresorasPendientes.push_back(runtime::toUpper(nombre));
            }
        }))
        ok = false;
    return ok;
}

// Stops at the first row that fails and names its INI key and section in p_strError. Although
// const, it may fill in a pending printer.
bool clsGestorParametros::booValidarParametros(std::string& p_strError) const
{
    enum class Fallo { Ninguno, NoNumerico, NoPositivo, SinValor, RutaCortada };
    p_strError.clear();
    for (const runtime::Variant& item : m_colParametros) {
        const runtime::Collection* row = item.collectionPtr();
        if (!row) continue;
        const bool obligatorio = strFilaTexto(*row, "OBLIGATORIO") == "S";
        const std::string tipo = runtime::trimUpper(strFilaTexto(*row, "TIPO_DATO"));
        // kBufferIni is 255, so a read gives at most 254 characters: a path of 253 passes the
        // length check below, one of 254 is refused even if nothing was cut.
        const bool rutaFichero = strFilaTexto(*row, "TIPO_CONTROL_PANTALLA") == "SFC";
        // Only a check that reads the value asks for a default printer.
        if (obligatorio || tipo == "NUM" || rutaFichero) AsignarImpresoraPendiente(strFilaTexto(*row, "NOMBRE"));
        // A definition without a stored value is checked as empty text, so a mandatory one fails.
        const runtime::Variant* stored = m_colValoresParametros.find(strFilaTexto(*row, "NOMBRE"));
        std::string value;
        if (stored) stored->toString(value);
        Fallo fallo = Fallo::Ninguno;
        if (tipo == "NUM") {
            // "abc" is not numeric. An empty value skips that test and fails only when mandatory,
            // as not positive; "0" likewise passes only when optional.
            if (!value.empty() && !runtime::Variant(value).isNumeric())
                fallo = Fallo::NoNumerico;
            else if (obligatorio && !(regional::Val(value) > 0))
                fallo = Fallo::NoPositivo;
        } else if (tipo == "TXT") {
            if (obligatorio && value.empty()) fallo = Fallo::SinValor;
        }
        // A file path at the read limit may have been cut short.
        if (fallo == Fallo::Ninguno && rutaFichero &&
            runtime::charCount(value) >= kBufferIni - 1)
            fallo = Fallo::RutaCortada;
        if (fallo == Fallo::Ninguno) continue;
        const std::string entrada = strFilaTexto(*row, "ENTRADA_INI");
        const std::string seccion = strFilaTexto(*row, "SECCION_INI");
        // Ninguno has already been skipped, so default stands for RutaCortada alone; a new kind of
        // Fallo needs its own case.
        switch (fallo) {
        case Fallo::NoNumerico:
            p_strError = runtime::systemText("printservices.parameterNotNumeric", {entrada, seccion});
            break;
        case Fallo::NoPositivo:
            p_strError = runtime::systemText("printservices.parameterNotPositive", {entrada, seccion});
            break;
        case Fallo::SinValor:
            p_strError = runtime::systemText("printservices.parameterMissing", {entrada, seccion});
            break;
        default:
            p_strError = runtime::systemText("printservices.parameterPathTooLong", {entrada, seccion});
            break;
        }
        return false;
    }
    // Also reached when no definitions are loaded.
    return true;
}

}  // namespace printservices
