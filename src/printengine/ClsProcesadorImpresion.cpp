// Start of the print processor, the loader of the definition and the queries
// on it. Codes given by the caller are bound into the queries; the names of
// the definition tables must name tables of the database and are quoted.
#include "printengine/ClsProcesadorImpresion.h"

#include "base/QLG_FIC.h"
#include "base/RegionalForms.h"
#include "base/clsGesMSG.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/DefinitionRows.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsDocumentoImpresion.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace printengine {

namespace {

using platform::vb::Information;

// Finds a page by position or by code. A null collection or an unknown entry gives null without
// raising anything, unlike Collection::item, which the grid methods use.
std::shared_ptr<clsPaginaImpresion> pageIn(const runtime::CollectionPtr& pages, const runtime::Collection::Index& at)
{
    const runtime::Variant* item = pages ? pages->find(at) : nullptr;
    return item ? item->objectAs<clsPaginaImpresion>() : nullptr;
}

// Two is the least width, not the most: 3 gives "03" and 123 stays "123". The buffer has room for
// any 32-bit number with its sign.
std::string twoDigits(std::int32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(number));
    return text;
}

}  // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion() = default;
ClsProcesadorImpresion::~ClsProcesadorImpresion() = default;

// Goes by the page-record writer and not by the mode number: without a writer the answer is false.
bool ClsProcesadorImpresion::booModoGeneracionFicXML() const
{
    return m_objProcesadorDOC && m_objProcesadorDOC->booModoGeneracionFicXML();
}

// Version 3.12 gives "V0312". The revision is left out; it only decides booDesarrollo.
std::string ClsProcesadorImpresion::strVersionAplicacion() const
{
    return "V" + twoDigits(m_lngMajor) + twoDigits(m_lngMinor);
}

bool ClsProcesadorImpresion::booIniciar(db::Database& p_Dtb, const std::string& p_strIdioma,
                                        const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
                                        const std::string& p_strCodigoAplicacion, std::int32_t p_lngAppMajor,
                                        std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                                        const std::string& p_strTablaImpresosDocumentos,
                                        const std::string& p_strTablaImpresosPaginas,
                                        const std::string& p_strTablaImpresosCampos,
                                        const std::string& p_strTablaImpresosListas,
                                        const std::string& p_strTablaMensajes,
                                        const std::string& p_strTablaPartidasMaestro)
{
    // Stays false if the start is cut short by a failure, since it is assigned only when
    // booIniciarObjeto returns.
    bool started = false;
    platform::guarded("booIniciar", [&] {
        strGrupo.clear();
        strIDContenido.clear();
        started = booIniciarObjeto(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion,
                                   p_lngAppMajor, p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos,
                                   p_strTablaImpresosPaginas, p_strTablaImpresosCampos, p_strTablaImpresosListas,
                                   p_strTablaMensajes, p_strTablaPartidasMaestro);
    });
    return started;
}

// Works as a chain of guarded steps sharing one failed flag: reset, PDF manager, definition,
// messages, folder, and last the caller's settings. Any failed step makes the result false, but
// what earlier steps changed is not undone. After false the processor may hold a new definition
// next to older settings, so start it again before use.
bool ClsProcesadorImpresion::booIniciarObjeto(
    db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion, std::int32_t p_lngAppMajor,
    std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
    const std::string& p_strTablaPartidasMaestro)
{
    bool failed = false;
    // A step fails by returning false or by raising a failure. Once one has failed, only steps
    // marked always still run, and they cannot clear the flag.
    auto step = [&](bool always, auto&& body) {
        if (failed && !always) return;
        if (!platform::guarded("booIniciarObjeto", body)) failed = true;
    };
    step(true, [&] {
        m_lngModo = 0;
        strGrupo.clear();
        strIDContenido.clear();
        m_objGesMensajes.reset();
        return true;
    });
    // The manager is kept from one start to the next. It is stored only once initialised, so after
    // a failure the field is still null and the next start tries again.
    step(false, [&] {
        if (m_objGestorImpresionPDF) return true;
        auto manager = newPdfPrintManager();
        if (!manager->booInicializar(p_Dtb, QLG_FIC::strExtraerRuta(p_strCarpetaWMF, false))) return false;
        m_objGestorImpresionPDF = std::move(manager);
        return true;
    });
    // Runs even when the PDF manager failed, so the user also hears of a definition that cannot be
    // loaded. A success here does not turn the result back to true.
    step(true, [&] {
        if (booCargarDefinicionImpresos(p_Dtb, p_strIdioma, p_strDocumento, p_strTablaImpresosDocumentos,
                                        p_strTablaImpresosPaginas, p_strTablaImpresosCampos, p_strTablaImpresosListas,
                                        p_strTablaPartidasMaestro))
            return true;
        platform::MsgBox(runtime::systemText("printengine.definitionsNotLoaded", {p_Dtb.path()}), Information);
        return false;
    });
    step(false, [&] {
        auto messages = std::make_shared<clsGesMSG>();
        messages->strTabla = p_strTablaMensajes;
        messages->strIdioma = p_strIdioma;
        bool loaded = false;
        platform::guarded("booCargar", [&] {
            // Called only for its check of the table name; the quoted name it returns is not used.
            // A refusal leaves loaded false and leads to the message below.
            tableName(p_Dtb, p_strTablaMensajes);
            loaded = messages->booCargar(p_Dtb);
        });
        if (!loaded) {
            platform::MsgBox(runtime::systemText("printengine.messagesNotLoaded"), Information);
            return false;
        }
        // Stored only when loaded. The first step cleared the old messages, so after a failed load
        // there are none, rather than those of an earlier start.
        m_objGesMensajes = std::move(messages);
        return true;
    });
    step(false, [&] {
        if (!QLG_FIC::booExisteCarpeta(p_strCarpetaWMF)) {
            platform::MsgBox(runtime::systemText("printengine.folderMissing", {p_strCarpetaWMF}), Information);
            return false;
        }
        m_strCarpetaWMF = p_strCarpetaWMF;
        return true;
    });
    // The settings are taken over last, when the steps before have passed, so a failed start
    // leaves the earlier ones in place.
    step(false, [&] {
        m_strCodigoAplicacion = runtime::trimUpper(p_strCodigoAplicacion);
        m_lngMajor = p_lngAppMajor;
        m_lngMinor = p_lngAppMinor;
        m_lngRevision = p_lngAppRevision;
        // Only the address is kept, and pages reach the database through it later. The caller must
        // keep the database open and in place for as long as the processor is used.
        m_objBaseDatos = &p_Dtb;
        m_strTablaImpresosDocumentos = p_strTablaImpresosDocumentos;
        m_strTablaImpresosPaginas = p_strTablaImpresosPaginas;
        m_strTablaImpresosCampos = p_strTablaImpresosCampos;
        m_strTablaImpresosListas = p_strTablaImpresosListas;
        m_strTablaMensajes = p_strTablaMensajes;
        m_strTablaPartidasMaestro = p_strTablaPartidasMaestro;
        m_strIdioma = p_strIdioma;
        m_strDocumento = p_strDocumento;
        return true;
    });
    return !failed;
}

// Reads the documents first and then, document by document, their pages, which load their own
// lists. The first failure ends the load with false, leaving in the collections what was read up
// to then.
bool ClsProcesadorImpresion::booCargarDefinicionImpresos(db::Database& p_Dtb, const std::string& p_strIdioma,
                                                         const std::string& p_strDocumento,
                                                         const std::string& p_strTablaDocumentos,
                                                         const std::string& p_strTablaPaginas,
                                                         const std::string& p_strTablaCampos,
                                                         const std::string& p_strTablaListas,
                                                         const std::string& p_strTablaPartidas)
{
    return platform::guarded("booCargarDefinicionImpresos", [&] {
        // New collections are created instead of emptying the old ones, so a processor that shares
        // the earlier definition keeps it unchanged.
        m_colDocumentos = runtime::Collection::create();
        m_colPaginas = runtime::Collection::create();
        m_colPaginasNormales = runtime::Collection::create();
        m_colPaginasAnexo = runtime::Collection::create();
        const std::string language = runtime::trimUpper(p_strIdioma);
        // "E" and "EUS" choose the Basque columns, in any case and with blanks around them. Any
        // other code, the empty one included, reads the Castilian ones.
        const bool basque = language == "E" || language == "EUS";
        const std::string description = basque ? "[DES_EUS]" : "[DES_CAS]";
        const std::string image = basque ? "[FIC_EUS]" : "[FIC_CAS]";
        const std::string document = runtime::trimUpper(p_strDocumento);

        // The chosen column is renamed DESCRIPCION, so the code that reads the rows needs no
        // knowledge of the language. The column names are fixed texts from above; only the table
        // name comes from outside, and it passes through tableName.
        std::string sql = "SELECT [ID_DOCUMENTO], " + description + " AS DESCRIPCION, [MARCAS] FROM " +
                          tableName(p_Dtb, p_strTablaDocumentos);
        std::vector<runtime::Variant> parameters;
        // Without a document code the definitions of all documents are loaded.
        if (!document.empty()) {
            sql += " WHERE [ID_DOCUMENTO] = ?";
            parameters.emplace_back(document);
        }
        runtime::CollectionPtr documents = colConsulta(p_Dtb, sql, parameters);
        if (!documents) return false;
        for (const runtime::Variant& item : *documents) {
            auto record = std::make_shared<clsDocumentoImpresion>();
            if (!item.collectionPtr() || !record->booAsignarPopiedades(*item.collectionPtr())) {
                platform::MsgBox(runtime::systemText("printengine.documentsRefused"), Information);
                return false;
            }
            runtime::Error error;
            // The code is the key by which the document is stored. If the collection refuses it,
            // check raises the error and the load ends.
            platform::check(m_colDocumentos->add(runtime::Variant(record), record->strCodigo, &error), error);
        }

        // ORDEN fixes the order of the pages within a document, and with it the positions that
        // strCodigoPagina and strPaginaGrid use. Positions run on across documents: if the first
        // has three pages, the fourth page is the first one of the second document.
        const std::string pagesSql =
            "SELECT [ID_DOCUMENTO], [ID_PAGINA], [MARCAS], [NUM_HOJA], [ID_PAG_FTO_COMUN], " + description +
            " AS DESCRIPCION, " + image + " AS FICHERO, [ORIENTACION], [ANEXO], [ESPECIAL], [VITAL], [TAG],"
            " [INICIO_DECLARACION] FROM " + tableName(p_Dtb, p_strTablaPaginas) +
            " WHERE [ID_DOCUMENTO] = ? ORDER BY [ORDEN]";
        for (const runtime::Variant& item : *m_colDocumentos) {
            auto record = item.objectAs<clsDocumentoImpresion>();
            runtime::CollectionPtr rows = colConsulta(p_Dtb, pagesSql, {record->strCodigo});
            if (!rows) return false;
            for (const runtime::Variant& rowItem : *rows) {
                const runtime::Collection* row = rowItem.collectionPtr();
                if (!row) continue;
                // A row without a page code is passed over and does not stop the load; there would
                // be no key to store it under.
                if (B_FUN_IMAGEN::booValorNulo(rowText(*row, "ID_PAGINA"))) continue;
                auto page = std::make_shared<clsPaginaImpresion>();
                if (!page->booAsignarPropiedadesPagina(p_Dtb, *record, *row, p_strTablaListas, p_strTablaCampos,
                                                       p_strTablaPartidas))
                    return false;
                runtime::Error error;
                platform::check(m_colPaginas->add(runtime::Variant(page), page->strCodigo, &error), error);
                // Only "A", trimmed and in upper case, makes an annex page; any other value, also
                // an empty one, makes a normal page. The same page object goes into the general
                // collection and into one of these two, so a change to it shows in both.
                runtime::Collection& kind = runtime::trimUpper(page->strAnexo) == "A" ? *m_colPaginasAnexo
                                                                                      : *m_colPaginasNormales;
                platform::check(kind.add(runtime::Variant(page), page->strCodigo, &error), error);
            }
        }
        return true;
    });
}

void ClsProcesadorImpresion::strImpresora(const std::string& p_strImpresora)
{
    m_strImpresora = runtime::trim(p_strImpresora);
}

// A wrong value is reported and the previous orientation stays, so the field holds 1 or 2. The -1
// that EstablecerOrientacion accepts is refused here.
void ClsProcesadorImpresion::lngOrientacion(std::int32_t p_lngOrientacion)
{
    if (p_lngOrientacion != 1 && p_lngOrientacion != 2) {
        platform::MsgBox(runtime::systemText("printengine.orientationWrong", {std::to_string(p_lngOrientacion)}),
                         Information);
        return;
    }
    m_lngOrientacion = p_lngOrientacion;
}

void ClsProcesadorImpresion::TipoLetra(const std::string& p_strTipoLetra)
{
    m_strTipoLetra = runtime::trim(p_strTipoLetra);
}

// The result is not empty whatever was set, and Impresora_ImprimirValor relies on this when it
// compares the face taken by the device.
std::string ClsProcesadorImpresion::strTipoLetra() const
{
    return m_strTipoLetra.empty() ? std::string("COURIER") : m_strTipoLetra;
}

// An empty text sets 0, whereas one that is not a finite number leaves the size as it was: after
// 8, "abc" still gives 8.
void ClsProcesadorImpresion::TamañoLetra(const std::string& p_strTamaño)
{
    if (p_strTamaño.empty()) {
        m_dblTamañoLetra = 0;
        return;
    }
    double size = 0;
    if (regional::readNumber(p_strTamaño, size) && std::isfinite(size)) m_dblTamañoLetra = size;
}

// Follows the same rule as the size: empty sets 0, and what cannot be used keeps the earlier
// count. A value of 2.5 is not rounded but ignored.
void ClsProcesadorImpresion::Copias(const std::string& p_strCopias)
{
    if (p_strCopias.empty()) {
        m_lngCopias = 0;
        return;
    }
    double copies = 0;
    // The range is checked before the conversion, because converting a double that does not fit in
    // 32 bits is undefined. Infinity passes the comparison with its floor and is stopped by the
    // limits.
    if (regional::readNumber(p_strCopias, copies) && copies == std::floor(copies) &&
        copies >= std::numeric_limits<std::int32_t>::min() && copies <= std::numeric_limits<std::int32_t>::max())
        m_lngCopias = static_cast<std::int32_t>(copies);
}

std::int32_t ClsProcesadorImpresion::lngNumPaginas() const
{
    return m_colPaginas ? m_colPaginas->count() : 0;
}

// Zero can mean a page without fields, an unknown page or a failure while reading them; no message
// tells which. The code is looked up as given, without trimming or upper case.
std::int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo)
{
    std::int32_t count = 0;
    platform::quietly([&] {
        auto page = pageIn(m_colPaginas, p_strCodigo);
        if (!page) return;
        runtime::CollectionPtr fields = page->colCampos(*this);
        if (fields) count = fields->count();
    });
    return count;
}

// A position outside the pages gives an empty code and no message.
std::string ClsProcesadorImpresion::strCodigoPagina(std::int16_t p_intPagina) const
{
    auto page = pageIn(m_colPaginas, std::int32_t{p_intPagina});
    return page ? page->strCodigo : std::string();
}

// The code is trimmed and put in upper case for the search, but the message shows it as the caller
// wrote it. Callers must expect null after the message.
std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPagina(const std::string& p_strCodigo) const
{
    auto page = pageIn(m_colPaginas, runtime::trimUpper(p_strCodigo));
    if (!page) platform::MsgBox(runtime::systemText("printengine.pageNotFound", {p_strCodigo}));
    return page;
}

runtime::CollectionPtr ClsProcesadorImpresion::colCamposPagina(const std::string& p_strCodigo)
{
    runtime::CollectionPtr fields;
    platform::guarded("colCamposPagina", [&] {
        auto page = objPagina(p_strCodigo);
        // objPagina has already told the user, so a second message is not needed.
        if (!page) return;
        fields = page->colCampos(*this);
        if (!fields)
            platform::MsgBox(runtime::systemText("printengine.pageFieldsMissing", {p_strCodigo}), Information);
    });
    return fields;
}

// A position outside the pages raises the collection's error inside the guard, and the line comes
// back empty.
std::string ClsProcesadorImpresion::strPaginaGrid(std::int16_t p_intPagina) const
{
    std::string line;
    platform::guarded("Grid Página", [&] {
        runtime::Variant item;
        runtime::Error error;
        platform::check(m_colPaginas->item(std::int32_t{p_intPagina}, item, &error), error);
        line = item.objectAs<clsPaginaImpresion>()->strPropiedadesGrid();
    });
    return line;
}

// The page is taken from this processor, while its fields are read through p_objPi, which may be
// another one.
std::string ClsProcesadorImpresion::strCamposGrid(ClsProcesadorImpresion& p_objPi, const std::string& p_strPagina,
                                                  std::int32_t p_lngNumCampo)
{
    std::string line;
    platform::guarded("Grid Campos", [&] {
        runtime::Variant item;
        runtime::Error error;
        platform::check(m_colPaginas->item(p_strPagina, item, &error), error);
        line = item.objectAs<clsPaginaImpresion>()->strPropiedadesCampos(p_objPi, p_lngNumCampo);
    });
    return line;
}

// False also for an unknown code and before a definition has been loaded.
bool ClsProcesadorImpresion::booEsPaginaAnexo(const std::string& p_strCodigoPagina) const
{
    return m_colPaginasAnexo && m_colPaginasAnexo->contains(runtime::trimUpper(p_strCodigoPagina));
}

// Exactly one normal page must be marked as the start of the declaration; annex pages are not
// looked at. With none or several, a message says which of the two it is and the code is empty.
std::string ClsProcesadorImpresion::strPaginaInicioDeclaracion() const
{
    std::int32_t count = 0;
    std::string code;
    if (m_colPaginasNormales)
        for (const runtime::Variant& item : *m_colPaginasNormales) {
            auto page = item.objectAs<clsPaginaImpresion>();
            if (page && page->booInicioDeclaracion) {
                ++count;
                code = page->strCodigo;
            }
        }
    // With several marked pages code holds the last one found, so it may be returned only when the
    // count is exactly 1.
    if (count == 1) return code;
    platform::MsgBox(count == 0 ? runtime::systemText("printengine.noStartPage")
                                : runtime::systemText("printengine.severalStartPages"),
                     platform::vb::Critical, "");
    return {};
}

// Mode and writer are set together and not checked against each other: the caller passes the
// writer with mode 1 and null with the others. The writer is shared, and lives at least until the
// next call replaces it or the processor ends.
void ClsProcesadorImpresion::EstablecerModo(std::int32_t p_lngModo, std::shared_ptr<F_PROCESADOR_DOC> p_objProcesadorDOC)
{
    m_lngModo = p_lngModo;
    m_objProcesadorDOC = std::move(p_objProcesadorDOC);
}

}  // namespace printengine
