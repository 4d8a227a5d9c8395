// A page row with its marks and lists, and its own fields read once from the
// fields table joined with the boxes master (a field whose box is missing
// from the master is no field of the page).
#include "printengine/clsPaginaImpresion.h"

#include "base/QLG_FIC.h"
#include "base/QLG_STR.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/DefinitionRows.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsDocumentoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printengine {

namespace {

// A missing position, or a piece that is not text, reads as an empty string, so callers need no
// check of their own.
std::string pieceAt(const runtime::Collection& pieces, std::int32_t position)
{
    const runtime::Variant* item = pieces.find(position);
    const std::string* text = item ? item->stringPtr() : nullptr;
    return text ? *text : std::string();
}

}  // namespace

// Only H, in either case and with blanks around it, gives 2; V, an empty text or anything else
// gives 1.
std::int32_t clsPaginaImpresion::lngOrientacion() const
{
    return runtime::trimUpper(strOrientacion) == "H" ? 2 : 1;
}

bool clsPaginaImpresion::booEsAnexo() const
{
    return runtime::trimUpper(strAnexo) == "A";
}

// The code is trimmed and upper-cased and gets the K_ prefix that booCargarListas puts before each
// list's id, so " l1 " looks for K_L1. An unknown code, or a page whose lists were not loaded,
// shows a message and gives null, which the caller has to check.
std::shared_ptr<clsListaImpresion> clsPaginaImpresion::objListaImpresion(const std::string& p_strCodigo) const
{
    const runtime::Variant* item = m_colListas ? m_colListas->find("K_" + runtime::trimUpper(p_strCodigo)) : nullptr;
    if (!item) {
        platform::MsgBox(runtime::systemText("printengine.listNotFound", {p_strCodigo, strCodigo}),
                         platform::vb::Information);
        return nullptr;
    }
    return item->objectAs<clsListaImpresion>();
}

// booAgregarMarca stores names trimmed and upper-cased, so the name asked for is brought to the
// same form first. An unknown name shows a message and gives null. The pointer leads into m_marcas
// and holds only until a mark is added or the marks are cleared.
std::pair<std::string, std::string>* clsPaginaImpresion::markOf(const std::string& p_strNombre)
{
    const std::string name = runtime::trimUpper(p_strNombre);
    for (auto& mark : m_marcas)
        if (mark.first == name) return &mark;
    platform::MsgBox(runtime::systemText("printengine.markNotFound", {p_strNombre, strCodigo}));
    return nullptr;
}

// An unknown mark reads as an empty text, just like a mark without a value, but markOf's message
// is shown as well. The const_cast is there because markOf hands out a writable pair; nothing is
// changed here.
std::string clsPaginaImpresion::strMarca(const std::string& p_strNombre) const
{
    auto* mark = const_cast<clsPaginaImpresion*>(this)->markOf(p_strNombre);
    return mark ? mark->second : std::string();
}

// Changes a mark that already exists and never adds one: for an unknown name the value is dropped
// after markOf's message. The value is stored as given, whereas booAgregarMarca trims and
// upper-cases it.
void clsPaginaImpresion::strMarca(const std::string& p_strNombre, const std::string& p_strValor)
{
    if (auto* mark = markOf(p_strNombre)) mark->second = p_strValor;
}

// A repeated name gives false and leaves the first value in place. Names in m_marcas thus stay
// unique, and markOf can stop at its first match.
bool clsPaginaImpresion::booAgregarMarca(const std::string& p_strNombre, const std::string& p_strValor)
{
    const std::string name = runtime::trimUpper(p_strNombre);
    for (const auto& mark : m_marcas)
        if (mark.first == name) return false;
    m_marcas.emplace_back(name, runtime::trimUpper(p_strValor));
    return true;
}

// Five tab-separated columns in a fixed order, for example P1, Resumen, P1.WMF, S, T1 for a vital
// page. A tab inside one of the texts would shift the columns after it.
std::string clsPaginaImpresion::strPropiedadesGrid() const
{
    return strCodigo + "\t" + strDescripcion + "\t" + strFichero + "\t" + (booVital ? "S" : "N") + "\t" + strTag;
}

// p_lngNum is a position in the order colCampos loads the fields, by PY and then PX. A position
// without a field, or a failed load, gives an empty line.
std::string clsPaginaImpresion::strPropiedadesCampos(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngNum)
{
    std::string line;
    platform::quietly([&] {
        runtime::CollectionPtr fields = colCampos(p_objPi);
        const runtime::Variant* item = fields ? fields->find(p_lngNum) : nullptr;
        if (auto field = item ? item->objectAs<clsCampoImpresion>() : nullptr) line = field->strPropiedadesGrid();
    });
    return line;
}

std::string clsPaginaImpresion::strRutaPreimpreso(const ClsProcesadorImpresion& p_objPi) const
{
    return QLG_FIC::strComponerRuta(p_objPi.strCarpetaWMF(), strFichero);
}

bool clsPaginaImpresion::booAsignarPropiedadesPagina(db::Database& p_Dtb, const clsDocumentoImpresion& p_Documento,
                                                     const runtime::Collection& p_Fila,
                                                     const std::string& p_strTablaListas,
                                                     const std::string& p_strTablaCampos,
                                                     const std::string& p_strTablaPartidasMaestro)
{
    // Each column is read in a step of its own: one that fails marks the whole load as failed, yet
    // the later columns are still read.
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded("Asignar Propiedades", body)) failed = true;
    };
    m_marcas.clear();
    m_colListas.reset();
    step([&] { booInicioDeclaracion = rowCode(p_Fila, "INICIO_DECLARACION") == "S"; });
    strDocumento = p_Documento.strCodigo;
    step([&] { strCodigo = rowCode(p_Fila, "ID_PAGINA"); });
    step([&] { strFichero = rowCode(p_Fila, "FICHERO"); });
    step([&] { strTag = rowCode(p_Fila, "TAG"); });
    step([&] { strNumHoja = rowCode(p_Fila, "NUM_HOJA"); });
    step([&] { strAnexo = rowCode(p_Fila, "ANEXO"); });
    step([&] { strEspecial = rowCode(p_Fila, "ESPECIAL"); });
    step([&] { strIdPagFtoComun = rowCode(p_Fila, "ID_PAG_FTO_COMUN"); });
    step([&] { strDescripcion = runtime::trim(rowText(p_Fila, "DESCRIPCION")); });
    // Has to follow the reading of NUM_HOJA, which fills in for an empty ID_PAG_FTO_COMUN: a row
    // with sheet 3 and no common page gets 3.
    if (strIdPagFtoComun.empty()) strIdPagFtoComun = strNumHoja;
    step([&] {
        const std::string vital = rowCode(p_Fila, "VITAL");
        booVital = vital == "S" || vital == "X";
    });
    step([&] { strOrientacion = rowCode(p_Fila, "ORIENTACION") == "H" ? "H" : "V"; });
    // Marks and lists come after the columns because both use strCodigo, in their messages and as
    // a query value. After a failed column neither is loaded.
    if (!failed) {
        std::string marks;
        step([&] { marks = rowText(p_Fila, "MARCAS"); });
        if (!failed && !booAsignarMarcas(marks, p_Documento)) failed = true;
    }
    if (!failed && !booCargarListas(p_Dtb, p_Documento, p_strTablaListas, p_strTablaCampos, p_strTablaPartidasMaestro))
        failed = true;
    // Null is what makes colCampos query the table; the empty collection a new page starts with
    // would be handed back as it is. A page filled a second time therefore reads its fields anew.
    m_colCampos.reset();
    return !failed;
}

// Every registered mark first enters with an empty value, then the row's text gives values to
// some. With COPIA and TOTAL registered, "copia=x" leaves COPIA as X and TOTAL empty; a name given
// twice keeps its last value. The first bad item shows a message, ends the reading and gives
// false, while values set before it stay.
bool clsPaginaImpresion::booAsignarMarcas(const std::string& p_strMarcas, const clsDocumentoImpresion& p_Documento)
{
    bool failed = false;
    const bool ran = platform::guarded("booAsignarMarcas", [&] {
        const std::string head = runtime::systemText("printengine.markHead", {p_Documento.strCodigo, strCodigo});
        m_marcas.clear();
        if (const runtime::CollectionPtr& registered = p_Documento.colMarcasRegistradas())
            for (const runtime::Variant& name : *registered)
                if (const std::string* text = name.stringPtr()) booAgregarMarca(*text, std::string());
        const std::string text = runtime::trimUpper(p_strMarcas);
        if (text.empty()) return;
        runtime::Collection items;
        QLG_STR::DescomponerCadena(text, ",", items, 0, true, false);
        for (const runtime::Variant& item : items) {
            const std::string piece = item.stringPtr() ? *item.stringPtr() : std::string();
            runtime::Collection parts;
            QLG_STR::DescomponerCadena(piece, "=", parts, 2, true, false);
            if (parts.count() != 2) {
                platform::MsgBox(head + runtime::systemText("printengine.markSyntax", {piece}));
                failed = true;
                return;
            }
            const std::string name = runtime::trimUpper(pieceAt(parts, 1));
            const std::string value = runtime::trimUpper(pieceAt(parts, 2));
            // Has to come before strMarca, which would only report an unknown name and drop its
            // value without failing the load.
            if (!p_Documento.booMarcaRegistrada(name)) {
                platform::MsgBox(head + runtime::systemText("printengine.markNotRegistered", {piece}));
                failed = true;
                return;
            }
            strMarca(name, value);
        }
    });
    return ran && !failed;
}

bool clsPaginaImpresion::booCargarListas(db::Database& p_Dtb, const clsDocumentoImpresion& p_Documento,
                                         const std::string& p_strTablaListas, const std::string& p_strTablaCampos,
                                         const std::string& p_strTablaPartidasMaestro)
{
    // The member shares this collection from the start, so lists added before a failing row remain
    // on the page even though the result is false.
    auto lists = runtime::Collection::create();
    m_colListas = lists;
    return platform::guarded("booCargarListas", [&] {
        const std::string L = tableName(p_Dtb, p_strTablaListas);
        // The first half takes the lists placed on this page, the second those that name it as
        // their additional page and have a CONTADOR of null or 0. UNION drops repeated rows, so a
        // list meeting both conditions arrives once. The four values fill the question marks in
        // order.
        runtime::CollectionPtr rows = colConsulta(
            p_Dtb,
            "SELECT * FROM " + L + " WHERE [ID_DOCUMENTO] = ? AND [ID_PAGINA] = ? UNION SELECT * FROM " + L +
                " WHERE [ID_DOCUMENTO] = ? AND [ID_PAGINA_ADICIONAL] = ? AND ([CONTADOR] IS NULL OR [CONTADOR] = 0)",
            {p_Documento.strCodigo, strCodigo, p_Documento.strCodigo, strCodigo});
        if (!rows) {
            platform::MsgBox(runtime::systemText("printengine.listsQueryFailed", {p_strTablaListas}),
                             platform::vb::Information);
            return false;
        }
        for (const runtime::Variant& item : *rows) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            auto list = std::make_shared<clsListaImpresion>();
            if (!list->booCargar(*this, *row, p_Dtb, p_strTablaCampos, p_strTablaPartidasMaestro)) return false;
            runtime::Error error;
            platform::check(lists->add(runtime::Variant(list), "K_" + list->strID_Lista, &error), error);
        }
        return true;
    });
}

// The collection is kept only after a complete load: on failure m_colCampos stays null and the
// next call queries again. Callers receive the kept collection itself, so a change made to it
// would show in every later print of the page.
runtime::CollectionPtr clsPaginaImpresion::colCampos(ClsProcesadorImpresion& p_objPi)
{
    if (m_colCampos) return m_colCampos;
    auto fields = runtime::Collection::create();
    const bool loaded = platform::guarded("colCampos", [&] {
        db::Database* database = p_objPi.objBaseDatos();
        if (!database) platform::raiseFailure(91);
        const std::string F = tableName(*database, p_objPi.strTablaImpresosCampos());
        const std::string M = tableName(*database, p_objPi.strTablaPartidasMaestro());
        // The order by PY and then PX is also the order in which the boxes are printed.
        runtime::CollectionPtr rows = colConsulta(
            *database,
            "SELECT F.[PX], F.[PY], F.[CONTADORPARTIDA], F.[NUM], F.[TIPO], F.[ALINEACION], F.[VITAL], F.[TABLA],"
            " F.[TAG], F.[LST_ID], F.[LST_VITAL], F.[LST_TIPO], F.[LST_FTO_COMUN], M.[PARTIDA] AS PARTIDA_NUMERO,"
            " M.[TIPO] AS PARTIDA_TIPO FROM " +
                F + " AS F, " + M +
                " AS M WHERE F.[ID_PAGINA] = ? AND F.[CONTADORPARTIDA] = M.[CONTADOR] ORDER BY F.[PY], F.[PX]",
            {strCodigo});
        if (!rows) return false;
        for (const runtime::Variant& item : *rows) {
            auto field = std::make_shared<clsCampoImpresion>();
            // One refused row gives up the whole load, and the fields gathered so far are
            // discarded.
            if (!field->booAsignarPropiedades(item.collectionPtr(), false, strCodigo)) return false;
            if (!field->booListaNueva()) fields->add(runtime::Variant(field));
        }
        return true;
    });
    if (!loaded) return nullptr;
    m_colCampos = fields;
    return m_colCampos;
}

}  // namespace printengine
