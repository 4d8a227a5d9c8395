// Loading the code lists and looking codes up in them.
#include "books/B_LISTAS.h"

#include "runtime/QuickHash.h"
#include "runtime/Text.h"
#include "base/QLG_BAS.h"
#include "books/BookServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <optional>
#include <vector>

namespace B_LISTAS {
namespace {

struct Definition {
    const char* nombre;
    const char* tabla;
    const char* codigo;
    bool numerico;
    const char* desCas;
    const char* desEus;
};

const Definition kPrimeras[] = {
    {"LISTA_RELACION_COD_PAIS", "LISTA_PAISES_INTRAC", "CODIGO", false, "CODIGO_LISTA_PAISES", "CODIGO_LISTA_PAISES"},
    {"LISTA_COMPOSICION_NIT", "LISTA_COMPOSICION_NIT", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_PERIODOS", "LISTA_PERIODOS", "VALOR", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_TIPO_DEC", "LISTA_TIPO_DEC", "TIPO", false, "DESC_C", "DESC_E"},
    {"LISTA_SIGLAS", "LISTA_SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS"},
    {"LISTA_MUNICIPIOS", "LISTA_MUNICIPIOS", "CODIGO_MUNICIPIO", true, "TXT_CAS", "TXT_EUS"},
    {"LISTA_PAISES", "LISTA_PAISES", "VALOR", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_PAISES_INTRAC", "LISTA_PAISES_INTRAC", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_MESES", "LISTA_MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_ID_PAIS_RESID", "LISTA_ID_PAIS_RESID", "CODIGO", true, "TXT_CAS", "TXT_EUS"},
};

const char* const kTiposRecargo[] = {
    "LISTA_TIPOS_IMPOSITIVOS_XUQ",      "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS",    "LISTA_TIPOS_IMPOSITIVOS_IGIC",
    "LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ",   "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS_BJ", "LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ",
    "LISTA_TIPOS_RECARGO_EQUIVALENCIA", "LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC",
};

const Definition kUltimas[] = {
    {"LISTA_LIBROS", "LISTA_LIBROS", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_SITUACION_INMUEBLE", "LISTA_SITUACION_INMUEBLE", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_MEDIO_COBRO", "LISTA_MEDIO_COBRO", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
    {"LISTA_MEDIO_PAGO", "LISTA_MEDIO_PAGO", "CODIGO", false, "TXT_CAS", "TXT_EUS"},
};

std::string itemText(const runtime::Collection& collection, const char* key)
{
    std::string text;
    if (const runtime::Variant* item = collection.find(key)) item->toString(text);
    return text;
}

// The code's numeric value without leading zeros ("048" -> "48"; 0 when the
// text does not start with a number).
std::string numericCode(const std::string& code)
{
    return std::to_string(std::strtoll(runtime::trim(code).c_str(), nullptr, 10));
}

// Puts a list read without an order of its own into code order (numbers by
// value), keeping each element's key.
void sortByCode(runtime::Collection& list, bool numeric)
{
    struct Element {
        std::string key;
        std::string code;
        runtime::Variant value;
    };
    const auto before = [numeric](const std::string& a, const std::string& b) {
        if (numeric) return std::strtoll(a.c_str(), nullptr, 10) < std::strtoll(b.c_str(), nullptr, 10);
        return a < b;
    };
    // Most tables are stored in code order already: such a list stays as it
    // is, which is what the stable sort below would make of it.
    static const std::size_t kCodigo = runtime::Collection::keyHash("CODIGO");
    std::vector<std::string> codes;
    codes.reserve(static_cast<std::size_t>(list.count()));
    bool sorted = true;
    for (const runtime::Variant& value : list) {
        std::string code;
        if (const runtime::Variant* item = value.collectionPtr()->find("CODIGO", kCodigo, 1)) item->toString(code);
        if (!codes.empty() && before(code, codes.back())) sorted = false;
        codes.push_back(std::move(code));
    }
    if (sorted) return;

    std::vector<Element> elements;
    for (std::int32_t i = 1; i <= list.count(); ++i) {
        const runtime::Variant& value = *list.find(i);
        const std::string* key = list.keyAt(i);
        elements.push_back({key ? *key : std::string(), std::move(codes[static_cast<std::size_t>(i - 1)]), value});
    }
    std::stable_sort(elements.begin(), elements.end(),
                     [&before](const Element& a, const Element& b) { return before(a.code, b.code); });
    list.clear();
    for (Element& element : elements) list.add(std::move(element.value), element.key);
}

bool addList(data::clsInterfazAlmacDAO36& storage, const Definition& list, runtime::Collection& lists)
{
    const bool byOrder = std::string(list.nombre) == "LISTA_MUNICIPIOS";
    const std::string order = byOrder ? "CONTADOR" : list.codigo;
    if (!storage.booAgregarLista(list.nombre, list.codigo, list.numerico, list.desCas, list.desEus, order, list.tabla,
                                 lists, byOrder))
        return false;
    if (!byOrder) sortByCode(*lists.find(list.nombre)->collectionPtr(), list.numerico);
    return true;
}

// The operation keys of a book, in ORDEN, codes as stored.
void CargarOrdenado(data::clsInterfazAlmacDAO36& storage, const std::string& table, runtime::Collection& list)
{
    runtime::Collection rows;
    if (!platform::guarded("CargarOrdenado", [&] {
            return QLG_BAS::booConsultaBaseDatos(storage.Dtb.get(), rows, "SELECT * FROM " + db::quoteSqlName(table) + " ORDER BY ORDEN");
        }))
        return;
    platform::guarded("colConvertir", [&] {
        for (const runtime::Variant& item : rows) {
            const runtime::Collection& row = *item.collectionPtr();
            const std::string code = itemText(row, "CODIGO");
            auto element = runtime::Collection::create();
            element->add(runtime::Variant(code), "CODIGO");
            element->add(runtime::Variant(itemText(row, "TXT_CAS")), "DES_CAS");
            element->add(runtime::Variant(itemText(row, "TXT_EUS")), "DES_EUS");
            runtime::Error error;
            if (!list.add(runtime::Variant(element), "K_" + code, &error))
                throw platform::Failure(error.description, static_cast<int>(error.number));
        }
    });
}

const runtime::Collection* listNamed(const std::string& name)
{
    const runtime::CollectionPtr& lists = books::bookServices().listas;
    if (!lists) return nullptr;
    // The lists' keys ignore case: the name needs trimming only.
    const std::string_view key = runtime::trimView(name);
    const runtime::Variant* list = lists->find(key, runtime::Collection::keyHash(key));
    return list ? list->collectionPtr() : nullptr;
}

}  // namespace

bool booCargarListas(data::clsInterfazAlmacDAO36& p_objBDLectura, runtime::Collection& p_colListas)
{
    // Every list under one shared lock of the file.
    std::optional<db::ReadTransaction> reading;
    if (p_objBDLectura.Dtb) reading.emplace(*p_objBDLectura.Dtb);
    for (const Definition& list : kPrimeras)
        if (!addList(p_objBDLectura, list, p_colListas)) return false;
    const std::pair<const char*, const char*> operations[] = {{"LF_EXP", "LISTA_OPERACION_EXPEDIDAS"},
                                                             {"LF_REC", "LISTA_OPERACION_RECIBIDAS"},
                                                             {"LF_BIN", "LISTA_OPERACION_BIENES_INVERSION"}};
    for (const auto& [object, table] : operations) {
        auto list = runtime::Collection::create();
        CargarOrdenado(p_objBDLectura, table, *list);
        p_colListas.add(runtime::Variant(list), runtime::toUpper(runtime::trim(strListaOperacionesLibro(object))));
    }
    for (const char* name : kTiposRecargo)
        if (!addList(p_objBDLectura, {name, name, "CODIGO", false, "DESCRIPCION", "DESCRIPCION"}, p_colListas)) return false;
    for (const Definition& list : kUltimas)
        if (!addList(p_objBDLectura, list, p_colListas)) return false;
    return true;
}

bool booCargarListas(data::clsInterfazAlmacDAO36& p_objBDLectura)
{
    books::BookServices& services = books::bookServices();
    if (!services.listas) services.listas = runtime::Collection::create();
    return booCargarListas(p_objBDLectura, *services.listas);
}

std::string strLista_ObtenerDescripcion(const std::string& p_strLista, const std::string& p_strCodigo,
                                        bool p_booCodigoNumerico, const std::string& p_strIdioma)
{
    std::string description;
    platform::quietly([&] {
        const char* item = runtime::toUpper(runtime::trim(p_strIdioma)) == "E" ? "DES_EUS" : "DES_CAS";
        const runtime::Collection* list = listNamed(p_strLista);
        if (!list) {
            platform::MsgBox("No se pudo localizar la lista '" + p_strLista + "'.", platform::vb::Information);
            return;
        }
        const std::string code = p_booCodigoNumerico ? numericCode(p_strCodigo) : runtime::toUpper(runtime::trim(p_strCodigo));
        const runtime::Variant* element = list->find("K_" + code);
        if (element && element->collectionPtr()) description = itemText(*element->collectionPtr(), item);
    });
    return description;
}

namespace {

// The last answers, for the rules that ask the same few lists about the
// same codes record after record (some dozens of questions when the books
// are mixed). An answer stands while the lists and the list asked are the
// collections it came from, unchanged (the lists are held, so that no other
// takes their place unseen).
struct Respuesta {
    runtime::CollectionPtr listas;
    std::uint64_t cambiosListas = 0;
    const runtime::Collection* lista = nullptr;
    std::uint64_t cambiosLista = 0;
    std::string nombre, codigo;
    bool esta = false;
};
constexpr std::size_t kRespuestas = 128;
thread_local Respuesta t_respuestas[kRespuestas];

}  // namespace

bool booValidarElementoLista(const std::string& p_strLista, const std::string& p_strCodigo)
{
    const runtime::CollectionPtr& lists = books::bookServices().listas;
    if (!lists) return false;
    // Each question has one place of its own, by the texts asked.
    // The lists' names differ at their ends and the codes are short; a place
    // checks the texts it holds, so texts alike only share a place.
    const std::size_t hash =
        static_cast<std::size_t>(runtime::hashOfEnds(p_strLista) * 31 + runtime::hashOfEnds(p_strCodigo));
    Respuesta& slot = t_respuestas[hash % kRespuestas];
    if (slot.listas == lists && slot.cambiosListas == lists->changes() && slot.codigo == p_strCodigo &&
        slot.nombre == p_strLista && slot.cambiosLista == slot.lista->changes())
        return slot.esta;
    const runtime::Collection* list = listNamed(p_strLista);
    if (!list) return false;
    const bool found = list->contains("K_" + runtime::toUpper(runtime::trim(p_strCodigo)));
    slot.listas = lists;
    slot.cambiosListas = lists->changes();
    slot.lista = list;
    slot.cambiosLista = list->changes();
    slot.nombre = p_strLista;  // into the strings the place holds, keeping their room
    slot.codigo = p_strCodigo;
    slot.esta = found;
    return found;
}

std::string strListaOperacionesLibro(const std::string& p_strObjetoGenerico)
{
    if (p_strObjetoGenerico == "LF_EXP") return "LISTA_OPERACION_EXPEDIDAS";
    if (p_strObjetoGenerico == "LF_REC") return "LISTA_OPERACION_RECIBIDAS";
    if (p_strObjetoGenerico == "LF_BIN") return "LISTA_OPERACION_BIENES_INVERSION";
    return {};
}

}  // namespace B_LISTAS
