/*
 * Carries tax returns from the user database into a container file and from such a file back into
 * this installation. A load call fills m_colDeclaraciones with entries marked IMPORTAR, and the
 * later export or transfer call handles those still marked. The link between both directions is
 * the tag: export writes an entry's fields into it as text, and import rebuilds the entry from it.
 * Problems found deep in a step are thrown with fallar and end in platform::guarded, whose result
 * tells the public methods whether to discard the list or pass on false. Transfer needs a
 * preceding import load, because it reopens the container whose path that load stored.
 */
#include "transfer/clsImpDeclaraciones.h"

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_STR.h"
#include "books/clsGestorLibros.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "transfer/clsFicheroMultiple.h"

#include <vector>

namespace transfer {

namespace {

// The entry's item number in the container it was listed from.
constexpr const char* kItem = "$ITEM$";

// Throws, so code after a call may rely on the tested condition. Calls belong inside a
// platform::guarded body, or in a helper used from one.
[[noreturn]] void fallar(const std::string& texto) { throw platform::Failure(texto); }

// Gives a reference to a database that the global storage object owns, so callers must not keep it
// beyond that object. Throws when there is no storage or it holds no database.
db::Database& baseUsuario()
{
    const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
    if (!storage || !storage->Dtb) fallar(runtime::systemText("transfer.noUserDatabase"));
    return *storage->Dtb;
}

// A value of PROPIEDADES of a book database read-only.
std::string strPropiedad(const std::string& fichero, const std::string& objeto, const std::string& propiedad)
{
    // Declared before the statement and the recordset, so it is destroyed after them and both can
    // still use the connection while closing.
    db::Database database;
    db::Error error;
    if (!database.open(fichero, {.exclusive = false, .readOnly = true}, error)) fallar(error.description);
    db::Statement consulta;
    // The chain stops at the first call that fails, so error describes that one. Both names are
    // bound as parameters and not pasted into the SQL.
    if (!database.prepare("SELECT VALOR FROM PROPIEDADES WHERE OBJETO = ? AND PROPIEDAD = ?", consulta, error) ||
        !consulta.bindText(1, objeto, error) || !consulta.bindText(2, propiedad, error))
        fallar(error.description);
    db::Recordset rs;
    if (!database.openRecordset(consulta, rs, error)) fallar(error.description);
    // Stays empty when no row matches, so a missing property and an empty VALOR look the same to
    // the caller.
    std::string valor;
    if (!rs.isEOF()) rs.text(0, valor);
    return runtime::trim(valor);
}

}  // namespace

// Reads a field as text and folds four cases into "": missing key, null, empty, and a value that
// does not convert to a string. Callers that must tell a missing field from an empty one have to
// test contains first, as strCampoTag does.
std::string strValorEntrada(const runtime::Collection& p_colEntrada, const std::string& p_strCampo)
{
    const runtime::Variant* valor = p_colEntrada.find(p_strCampo);
    if (!valor) return {};
    std::string texto;
    if (valor->isNull() || valor->isEmpty()) return {};
    if (!valor->tryGetString(texto)) return {};
    return texto;
}

// An entry without IMPORTAR, or with a value there that is not readable as a boolean, counts as
// not marked.
bool booEntradaMarcada(const runtime::Collection& p_colEntrada)
{
    const runtime::Variant* valor = p_colEntrada.find("IMPORTAR");
    bool marcada = false;
    return valor && valor->tryGetBoolean(marcada) && marcada;
}

// Hands out the loaded list itself, so marks changed through it are seen by export and transfer.
// With nothing loaded the caller gets a new empty collection, which can be walked without a null
// test but is not kept here.
runtime::CollectionPtr clsImpDeclaraciones::colDeclaraciones()
{
    if (!m_colDeclaraciones) return runtime::Collection::create();
    return m_colDeclaraciones;
}

// Builds the list key from NIF and IDENTIFICATIVO: "A1" and "B2" give "K_A1_B2". Both loads use
// it, so two returns with the same pair collide in the list.
std::string clsImpDeclaraciones::strClaveDeclaracion(const runtime::Collection& p_colEntrada)
{
    return "K_" + strValorEntrada(p_colEntrada, "NIF") + "_" + strValorEntrada(p_colEntrada, "IDENTIFICATIVO");
}

// Counts marked entries; elements that are not collections are passed over. Transfer uses a result
// of 0 to finish before it opens the container.
std::int32_t clsImpDeclaraciones::lngNumeroSeleccionadas() const
{
    std::int32_t total = 0;
    if (!m_colDeclaraciones) return 0;
    for (const runtime::Variant& entrada : *m_colDeclaraciones) {
        runtime::CollectionPtr col;
        if (entrada.tryGetCollection(col) && col && booEntradaMarcada(*col)) ++total;
    }
    return total;
}

std::string clsImpDeclaraciones::strMensajeVentana(std::int32_t n) const
{
    return m_ventana ? m_ventana->strMensaje(n) : std::string();
}

// The message number n matters only when the text is empty; otherwise the text is shown as given.
// Without a window the call does nothing, so loops can report unconditionally.
void clsImpDeclaraciones::InformarProgreso(const std::string& p_strTexto, std::int32_t n) const
{
    if (!m_ventana) return;
    m_ventana->MensajeProgreso(p_strTexto.empty() ? strMensajeVentana(n) : p_strTexto);
}

// ---- tags ---------------------------------------------------------------------

std::string clsImpDeclaraciones::strCampoTag(const runtime::Collection& p_colDec)
{
    // Joins name and value pairs in kCamposTag order: NIF "A1" followed by IDENTIFICATIVO "B2"
    // gives "NIF:A1#IDENTIFICATIVO:B2". colObtenerTag takes this format apart, so the separators
    // must change in both places together.
    std::string tag;
    const bool ok = platform::guarded("strCampoTag", [&] {
        for (const char* campo : kCamposTag) {
            // The field has to exist but may be empty, in which case just its name and the colon
            // are written.
            if (!p_colDec.contains(campo)) fallar(runtime::systemText("transfer.tagFieldMissing", {campo}));
            if (!tag.empty()) tag += "#";
            tag += std::string(campo) + ":" + strValorEntrada(p_colDec, campo);
        }
    });
    return ok ? tag : std::string();
}

// Reverses strCampoTag. The result holds exactly the kCamposTag fields: other names are dropped
// and missing ones become "". Returns nullptr when the tag cannot be read, so callers must test
// the pointer before use.
runtime::CollectionPtr clsImpDeclaraciones::colObtenerTag(const std::string& p_strCampoTag)
{
    auto resultado = runtime::Collection::create();
    const bool ok = platform::guarded("colObtenerTag", [&] {
        runtime::Collection piezas;
        QLG_STR::DescomponerCadena(p_strCampoTag, "#", piezas, 0, true, false);
        std::vector<std::pair<std::string, std::string>> leidos;
        for (const runtime::Variant& pieza : piezas) {
            std::string texto;
            pieza.tryGetString(texto);
            // Cuts at the first colon, so a value may contain more of them: "X:10:30" gives the
            // name "X" and the value "10:30". A piece with no colon is ignored.
            const std::size_t dos = texto.find(':');
            if (dos == std::string::npos) continue;
            const std::string nombre = texto.substr(0, dos);
            // A repeated name makes the whole tag fail instead of letting one of the two values
            // win silently. This applies to names outside kCamposTag too.
            for (const auto& leido : leidos)
                if (leido.first == nombre) fallar(runtime::systemText("transfer.tagFieldTwice", {nombre}));
            leidos.emplace_back(nombre, runtime::trim(texto.substr(dos + 1)));
        }
        for (const char* campo : kCamposTag) {
            std::string valor;
            for (const auto& leido : leidos)
                if (leido.first == campo) valor = leido.second;
            resultado->add(runtime::Variant(valor), campo);
        }
    });
    return ok ? resultado : nullptr;
}

// Returns the highest NUMERO in T_VERSION, through p_Dtb when given and otherwise by opening
// p_strBD read-only. The result is 0 on a failure, on no rows or on text that is not a usable
// number.
std::int32_t clsImpDeclaraciones::lngObtenerVersionBD(const std::string& p_strBD, db::Database* p_Dtb)
{
    std::int32_t version = 0;
    platform::guarded("lngObtenerVersionBD", [&] {
        db::Database propia;
        db::Database* database = p_Dtb;
        if (!database) {
            db::Error error;
            if (!propia.open(p_strBD, {.exclusive = false, .readOnly = true}, error)) fallar(error.description);
            database = &propia;
        }
        db::Recordset rs;
        db::Error error;
        if (!database->openRecordset("SELECT MAX(NUMERO) AS V_MAYOR FROM T_VERSION", rs, error)) fallar(error.description);
        std::string texto;
        if (!rs.isEOF() && rs.text(0, texto)) {
            const std::string limpio = runtime::trim(texto);
            // At most nine digits are accepted, so the largest value is 999999999, which fits in
            // 32 bits and keeps std::stoi from throwing out of range.
            if (!limpio.empty() && QLG_STR::booTodoDigitos(limpio) && limpio.size() < 10) version = std::stoi(limpio);
        }
    });
    return version;
}

// ---- export -------------------------------------------------------------------

bool clsImpDeclaraciones::booCargarDeclaracionesOrigen(db::Database& p_Dtb, std::int32_t p_lngEjercicio)
{
    return platform::guarded("booCargarDeclaracionesOrigen", [&] {
        // The join leaves out a return whose NIF has no row in PERSONAS.
        std::string sql =
            "SELECT DECLARACIONES.NIF, DECLARACIONES.EJERCICIO, DECLARACIONES.PERIODO, DECLARACIONES.TIPO, "
            "DECLARACIONES.IDENTIFICATIVO, PERSONAS.NOMBRE FROM DECLARACIONES, PERSONAS "
            "WHERE PERSONAS.NIF = DECLARACIONES.NIF";
        std::vector<runtime::Variant> parametros;
        // Year 0 means no filter, so returns of every year are listed.
        if (p_lngEjercicio != 0) {
            sql += " AND DECLARACIONES.EJERCICIO = ?";
            parametros.emplace_back(runtime::Variant::makeLong(p_lngEjercicio));
        }
        sql += " ORDER BY DECLARACIONES.NIF, DECLARACIONES.PERIODO, DECLARACIONES.IDENTIFICATIVO";
        db::Statement consulta;
        const runtime::CollectionPtr filas = QLG_BAS::colConsultaDAO(&p_Dtb, consulta, sql, parametros);
        if (!filas) return false;
        const std::int32_t n = filas->count();
        std::int32_t i = 0;
        for (const runtime::Variant& fila : *filas) {
            ++i;
            InformarProgreso(strMensajeVentana(56) + " " + std::to_string(i) + "/" + std::to_string(n));
            runtime::CollectionPtr origen;
            if (!fila.tryGetCollection(origen) || !origen) fallar(runtime::systemText("transfer.badRow"));
            auto entrada = runtime::Collection::create();
            // Copies through strValorEntrada, so a null column becomes "" and the entry still has
            // each field strCampoTag will ask for.
            for (const char* campo : kCamposTag) entrada->add(runtime::Variant(strValorEntrada(*origen, campo)), campo);
            entrada->add(runtime::Variant(true), "IMPORTAR");
            const std::string clave = strClaveDeclaracion(*entrada);
            entrada->add(runtime::Variant(clave), "$KEY$");
            runtime::Error error;
            // A refused key ends the load with a failure. The list must already exist here;
            // booCargarDatosExportacion creates it before the call.
            if (!m_colDeclaraciones->add(runtime::Variant(entrada), clave, &error)) platform::raiseFailure(error);
        }
        return true;
    });
}

bool clsImpDeclaraciones::booCargarDatosExportacion(VentanaTransferencia* p_objControl, std::int32_t p_lngEjercicio)
{
    m_ventana = p_objControl;
    VaciarDeclaraciones();
    m_colDeclaraciones = runtime::Collection::create();
    // baseUsuario is evaluated before the inner method starts its own guard, so this outer one is
    // needed to catch its failure.
    const bool ok = platform::guarded("booCargarDatosExportacion",
                                      [&] { return booCargarDeclaracionesOrigen(baseUsuario(), p_lngEjercicio); });
    // A load that failed halfway leaves no partial list behind to be exported.
    if (!ok) VaciarDeclaraciones();
    m_ventana = nullptr;
    return ok;
}

bool clsImpDeclaraciones::booExportarDeclaraciones(const std::string& p_strFicheroDestino,
                                                   VentanaTransferencia* p_objControl)
{
    m_ventana = p_objControl;
    // Lives outside the guarded body so that the removal below runs whether the export succeeded
    // or not.
    platform::TempFile temporal;
    const bool ok = platform::guarded("booExportarDeclaraciones", [&] {
        std::string error;
        if (!temporal.create("ED", ".TMP", QLG_FIC::strDirectorioTemporal(), &error)) fallar(error);
        clsFicheroMultiple contenedor;
        if (!contenedor.booCrear(temporal.path())) return false;
        const runtime::CollectionPtr lista = colDeclaraciones();
        const std::int32_t n = lista->count();
        std::int32_t i = 0;
        books::clsGestorLibros libros;
        for (const runtime::Variant& valor : *lista) {
            ++i;
            InformarProgreso(strMensajeVentana(29) + " " + std::to_string(i) + "/" + std::to_string(n));
            runtime::CollectionPtr entrada;
            if (!valor.tryGetCollection(entrada) || !entrada || !booEntradaMarcada(*entrada)) continue;
            const std::string identificativo = strValorEntrada(*entrada, "IDENTIFICATIVO");
            // The identifier is checked before a file path is calculated from it. A bad one stops
            // the export instead of skipping the entry.
            if (!books::clsGestorLibros::booIdentificativoEnCarpeta(identificativo))
                fallar(runtime::systemText("transfer.badIdentifier", {identificativo}));
            const std::string fichero = libros.strCalcularNombreArchivo(identificativo);
            const std::string tag = strCampoTag(*entrada);
            if (tag.empty()) return false;
            // One missing book file cancels the whole export. The destination has not been touched
            // at this point, so a file already there keeps its content.
            if (!QLG_FIC::booExisteFichero(fichero)) {
                platform::MsgBox(strMensajeVentana(57) + "\r\n\r\n" + fichero, platform::vb::Information, "");
                return false;
            }
            if (!libros.booExportarPropiedades(strValorEntrada(*entrada, "NIF"), identificativo)) return false;
            // For year 2010 the description reads "Declaración 340-2010". The tag is the argument
            // import depends on; the empty last three leave the item's name, date and time without
            // a replacement.
            if (!contenedor.booAgregarFichero(fichero, "Declaración 340-" + strValorEntrada(*entrada, "EJERCICIO"), "",
                                              tag, "", "", "", ""))
                return false;
        }
        // The container must be closed before its file is put in place of the destination.
        contenedor.Cerrar();
        InformarProgreso({}, 58);
        // The destination is written only by this last step, under a
        // temporary name renamed over it.
        std::string motivo;
        if (!QLG_FIC::booReemplazarFichero(temporal.path(), p_strFicheroDestino, motivo)) fallar(motivo);
        return true;
    });
    temporal.remove();
    m_ventana = nullptr;
    return ok;
}

// ---- import -------------------------------------------------------------------

bool clsImpDeclaraciones::booCargarDatosImportacion(const std::string& p_strFicheroMultiple, VentanaTransferencia*)
{
    VaciarDeclaraciones();
    m_colDeclaraciones = runtime::Collection::create();
    // Kept for booTransferirDeclaraciones, which opens the container again by this path.
    m_strFicheroMultiple = p_strFicheroMultiple;
    const bool ok = platform::guarded("booCargarDatosImportacion", [&] {
        clsFicheroMultiple contenedor;
        if (!contenedor.booAbrir(p_strFicheroMultiple)) return false;
        // Items are numbered from 1. A deleted item, an unreadable tag or a bad identifier skips
        // just that item, whereas a key already in the list fails the entire load.
        for (std::int32_t n = 1; n <= contenedor.lngItemNumero(); ++n) {
            // Deleted items are not offered; each entry remembers its item.
            if (contenedor.booMarcaEliminado(n)) continue;
            const runtime::CollectionPtr tag = colObtenerTag(contenedor.strItemTag(n));
            if (!tag) continue;
            const std::string identificativo = strValorEntrada(*tag, "IDENTIFICATIVO");
            // The identifier will name a book file of this installation.
            if (!books::clsGestorLibros::booIdentificativoGenerado(identificativo)) {
                platform::MsgBox(runtime::systemText("transfer.badIdentifier", {identificativo}), platform::vb::Information,
                                 "booCargarDatosImportacion");
                continue;
            }
            const std::string clave = strClaveDeclaracion(*tag);
            tag->add(runtime::Variant(clave), "$KEY$");
            tag->add(runtime::Variant(true), "IMPORTAR");
            // List positions and item numbers drift apart once an item is skipped: with item 2 of
            // 3 deleted, the second entry must still point at item 3.
            tag->add(runtime::Variant::makeLong(n), kItem);
            runtime::Error error;
            if (!m_colDeclaraciones->add(runtime::Variant(tag), clave, &error)) platform::raiseFailure(error);
        }
        return true;
    });
    if (!ok) VaciarDeclaraciones();
    return ok;
}

// Works in two passes. The first checks the marked entries and asks about existing books; the
// second extracts and imports the chosen ones. A refusal in the first pass therefore happens
// before anything has been imported.
bool clsImpDeclaraciones::booTransferirDeclaraciones(VentanaTransferencia* p_frmControl, std::int32_t& p_lngDecs)
{
    m_ventana = p_frmControl;
    // Holds the extracted files until the guarded body has ended, when the container and the book
    // manager that worked with them are gone.
    std::vector<platform::TempFile> temporales;
    const bool ok = platform::guarded("booTransferirDeclaraciones", [&] {
        if (lngNumeroSeleccionadas() == 0) return true;
        clsFicheroMultiple contenedor;
        if (!contenedor.booAbrir(m_strFicheroMultiple)) return false;
        books::clsGestorLibros libros;
        const runtime::CollectionPtr lista = colDeclaraciones();

        struct Elegida {
            runtime::CollectionPtr entrada;
            std::int32_t item;
        };
        std::vector<Elegida> elegidas;
        const std::int32_t n = lista->count();
        std::int32_t i = 0;
        for (const runtime::Variant& valor : *lista) {
            ++i;
            InformarProgreso(strMensajeVentana(29) + " " + std::to_string(i) + "/" + std::to_string(n));
            runtime::CollectionPtr entrada;
            if (!valor.tryGetCollection(entrada) || !entrada || !booEntradaMarcada(*entrada)) continue;
            // The list position serves as item number when an entry carries no $ITEM$.
            std::int32_t item = i;
            if (const runtime::Variant* numero = entrada->find(kItem)) numero->tryGetLong(item);
            // The container was reopened since the list was made, so the stored number is tested
            // again against its present item count and deletion marks.
            if (item < 1 || item > contenedor.lngItemNumero() || contenedor.booMarcaEliminado(item)) {
                platform::MsgBox(strMensajeVentana(61), platform::vb::Information, "");
                return false;
            }
            const runtime::CollectionPtr tag = colObtenerTag(contenedor.strItemTag(item));
            if (!tag) {
                platform::MsgBox(strMensajeVentana(62), platform::vb::Information, "");
                return false;
            }
            const std::string identificativo = strValorEntrada(*entrada, "IDENTIFICATIVO");
            // Rereads the tag and compares it with the entry, so an item replaced since the load
            // is not imported under the identity the user saw.
            if (strValorEntrada(*tag, "IDENTIFICATIVO") != identificativo ||
                strValorEntrada(*tag, "NIF") != strValorEntrada(*entrada, "NIF") ||
                !books::clsGestorLibros::booIdentificativoGenerado(identificativo)) {
                platform::MsgBox(strMensajeVentana(61), platform::vb::Information, "");
                return false;
            }
            // Answering anything but Yes leaves out this one return and goes on with the next.
            if (QLG_FIC::booExisteFichero(libros.strCalcularNombreArchivo(identificativo))) {
                const int respuesta = platform::MsgBox(strMensajeVentana(64) + "\r\n\r\n" + identificativo,
                                                       platform::vb::Question + platform::vb::YesNo, "XUQ");
                if (respuesta != platform::vb::Yes) continue;
            }
            elegidas.push_back({entrada, item});
        }

        // Set before the second pass, so it is the number chosen. If that pass then fails, fewer
        // may have been imported.
        p_lngDecs = static_cast<std::int32_t>(elegidas.size());
        const std::int32_t m = p_lngDecs;
        std::int32_t j = 0;
        const std::int32_t versionLocal = lngObtenerVersionBD(libros.strDeclaracionBase(), nullptr);
        for (const Elegida& elegida : elegidas) {
            ++j;
            InformarProgreso(strMensajeVentana(29) + " " + std::to_string(j) + "/" + std::to_string(m));
            platform::TempFile temporal;
            std::string error;
            if (!temporal.create("ID", ".TMP", QLG_FIC::strDirectorioTemporal(), &error)) fallar(error);
            // The path is copied first because the next line moves the TempFile away, after which
            // temporal should not be asked for it.
            const std::string ruta = temporal.path();
            temporales.push_back(std::move(temporal));
            // Folder and name are split from the temporary path so that the item lands on exactly
            // that file, whatever name it has in the container.
            if (!contenedor.booExtraerFichero(elegida.item, QLG_FIC::strExtraerRuta(ruta, false),
                                              QLG_FIC::strExtraerNombreFichero(ruta)))
                return false;
            // A book database of another layout is refused before anything
            // of it is taken over.
            const std::int32_t version = lngObtenerVersionBD(ruta, nullptr);
            // The layouts must match exactly; an older one is refused like a newer one. Stopping
            // here does not undo returns imported earlier in this loop.
            if (version != versionLocal) {
                platform::MsgBox(runtime::systemText("transfer.otherVersion",
                                                     {strValorEntrada(*elegida.entrada, "IDENTIFICATIVO"),
                                                      std::to_string(version), std::to_string(versionLocal)}),
                                 platform::vb::Information, "");
                return false;
            }
            // The return taken over is the one the question was about.
            const std::string identificativo = strValorEntrada(*elegida.entrada, "IDENTIFICATIVO");
            // The tag checked in the first pass belongs to the item's header; this looks inside
            // the extracted database, whose content could disagree with it.
            if (strPropiedad(ruta, "DECLARACION", "IDENTIFICATIVO") != identificativo ||
                strPropiedad(ruta, "DECLARANTE", "NIF") != strValorEntrada(*elegida.entrada, "NIF")) {
                platform::MsgBox(strMensajeVentana(61), platform::vb::Information, "");
                return false;
            }
            if (!libros.booImportarDeclaracion(ruta)) return false;
        }
        return true;
    });
    temporales.clear();
    // The list is dropped after success and failure alike, so another transfer needs a new load
    // first.
    VaciarDeclaraciones();
    m_ventana = nullptr;
    return ok;
}

}  // namespace transfer
