// The object manager: loading the dictionary table, the box-number index, the
// property queries (each through the entity's definition), the entities by
// position and the version members.
#include "objects/clsgestorObjetos.h"

#include <optional>

#include "base/QLG_BAS.h"
#include "objects/ObjectsSupport.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetosConsulta.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Recordset.h"
#include "platform/db/ScopedTransaction.h"
#include "platform/db/Statement.h"
#include "runtime/SystemTexts.h"
#include "runtime/Remembered.h"
#include "runtime/SameBytes.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace objects {

namespace {

// The property rows of one entity, read with the entity name bound as the
// statement's parameter; null after a failure, which has been shown.
runtime::CollectionPtr entityRows(db::Database* database, db::Statement& statement, const std::string& sql,
                                  const std::string& entity)
{
    // Set only after the whole query has succeeded, so a partly filled collection never reaches
    // the caller.
    runtime::CollectionPtr rows;
    platform::guarded("colConsultaDAO", [&] {
        db::Error error;
        // The caller reuses one prepared statement, so the entity must be bound afresh on every
        // call before the recordset is opened.
        if (!statement.bindText(1, entity, error)) platform::raiseFailure(error);
        db::Recordset recordset;
        if (!database->openRecordset(statement, recordset, error, db::RecordsetType::ForwardOnly)) platform::raiseFailure(error);
        auto filled = runtime::Collection::create();
        const bool ok = QLG_BAS::booConsultaBaseDatos(database, *filled, sql, 0, "", false, false, &recordset);
        // Closed before the result is looked at, so the statement is free for the next entity
        // whether or not the query worked.
        recordset.close();
        if (ok) rows = std::move(filled);
    });
    return rows;
}

}  // namespace

// Both collections exist from the start, so a manager that has loaded nothing answers as an empty
// one.
clsgestorObjetos::clsgestorObjetos()
    : Objetos(runtime::Collection::create()), colIndicePartidas(runtime::Collection::create())
{
}

clsgestorObjetos::~clsgestorObjetos() = default;

void clsgestorObjetos::useOwnLane()
{
    // Lane 0 is every other manager's; the workers' go round the rest.
    static std::atomic<std::size_t> next{0};
    // Lane 0 is never handed out: if kLanes were 4, successive calls would give 1, 2, 3, 1.
    // Relaxed order is enough because only the counter itself is shared. kLanes must be at least
    // 2, or the remainder would divide by zero.
    m_lane = 1 + next.fetch_add(1, std::memory_order_relaxed) % (PropiedadObjeto::kLanes - 1);
}

// The quiet lookup: null when there is no collection, no such name, or an item that is not a
// definition. The pointer is borrowed from Objetos and must not outlive the item there.
// requireDefinition is the form that raises.
clsDefinicionObjeto* clsgestorObjetos::definicion(std::string_view p_strObjeto) const
{
    if (!Objetos) return nullptr;
    const runtime::Variant* item = Objetos->find(p_strObjeto);
    if (!item) return nullptr;
    return dynamic_cast<clsDefinicionObjeto*>(item->objectPtr());
}

// ---- properties known by name ------------------------------------------------

namespace {

// The mask is the table size less one, so the size must be a power of two. Multiplying one hash
// makes the order of the pair count: with mask 127, hashes 2 and 3 give slot 41, while 3 and 2
// give slot 61. It also keeps two equal hashes from cancelling out to slot 0.
std::size_t slotOf(std::size_t hashObjeto, std::size_t hashPropiedad, std::size_t mask)
{
    return (hashObjeto * 0x9E3779B97F4A7C15ull ^ hashPropiedad) & mask;
}

// Names are nearly always asked as first asked: those compare byte for byte.
bool sameName(std::string_view kept, std::string_view asked)
{
    // The sizes are compared first because sameBytes reads the same number of bytes from both
    // names. The slower comparison without case runs only when the bytes differ.
    return kept.size() == asked.size() &&
           (runtime::sameBytes(kept.data(), asked.data(), kept.size()) || runtime::equalsNoCase(kept, asked));
}

}  // namespace

// Walks from entity to definition to property row without raising or showing anything. Each false
// return comes before the first write to p_Place, so a failed search leaves it as it was. The
// pointers stored are borrowed from the definition's collections and hold only while those are
// unchanged.
bool clsgestorObjetos::placeOf(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                               std::size_t p_hashPropiedad, PropertyPlace& p_Place) const
{
    const clsDefinicionObjeto* definition = definicion(p_strObjeto);
    if (!definition || !definition->Propiedades) return false;
    const runtime::Collection& rows = *definition->Propiedades;
    const runtime::Variant* found = rows.find(p_strPropiedad, p_hashPropiedad);
    const runtime::Collection* row = found ? found->collectionPtr() : nullptr;
    if (!row) return false;
    // A memory type that strTipoMemoria could not read is left to it and its box.
    const runtime::Variant* column = row->find("TIPO");
    const std::string* type = column ? column->stringPtr() : nullptr;
    if (!type) return false;
    p_Place.definition = definition;
    p_Place.rows = &rows;
    p_Place.row = row;
    p_Place.memoryType = runtime::trimUpper(*type);
    const std::string& memoryType = p_Place.memoryType;
    // One letter spares later readers a text comparison. Any other memory type gives 0 and still
    // counts as found, with its text kept in memoryType.
    p_Place.type = memoryType == "LNG" ? 'L' : memoryType == "CUR" ? 'C' : memoryType == "BOO" ? 'B'
                   : memoryType == "STR" ? 'S' : 0;
    p_Place.position = 0;
    // The position counts from 1 and is found by comparing row addresses, not names; 0 stays if no
    // item holds this row. The walk is linear, which is bearable because it runs only when an
    // entry is filled.
    for (std::int32_t position = 1; position <= rows.count(); ++position) {
        const runtime::Variant* at = rows.find(position);
        if (at && at->collectionPtr() == row) {
            p_Place.position = position;
            break;
        }
    }
    return true;
}

// The entry must already hold its names and hashes. The rows' and the row's change counts are
// stored beside the pointers, and conocida compares them later to tell whether the entry still
// holds. On false the entry is unchanged.
bool clsgestorObjetos::booLlenarConocida(PropiedadConocida& k) const
{
    PropertyPlace place;
    if (!placeOf(k.objeto, k.propiedad, k.hashPropiedad, place)) return false;
    k.definicion = place.definition;
    k.filas = place.rows;
    k.cambiosFilas = place.rows->changes();
    k.fila = place.row;
    k.cambiosFila = place.row->changes();
    k.tipoMemoria = std::move(place.memoryType);
    k.tipo = place.type;
    k.posicion = place.position;
    return true;
}

// Hashing without regard to case is done once here, so that repeated queries with the same object
// need not hash the names again.
PropiedadObjeto::PropiedadObjeto(std::string_view p_strObjeto, std::string_view p_strPropiedad)
    : m_objeto(p_strObjeto),
      m_propiedad(p_strPropiedad),
      m_hashObjeto(runtime::hashNoCase(p_strObjeto)),
      m_hashPropiedad(runtime::hashNoCase(p_strPropiedad))
{
}

// Only names and hashes are copied. Places the other object has found are left behind, and the new
// one finds its own.
PropiedadObjeto::PropiedadObjeto(const PropiedadObjeto& p_Otra)
    : m_objeto(p_Otra.m_objeto),
      m_propiedad(p_Otra.m_propiedad),
      m_hashObjeto(p_Otra.m_hashObjeto),
      m_hashPropiedad(p_Otra.m_hashPropiedad)
{
}

// The hashes stay in the moved-from object although its names may be gone, so it has to be
// assigned again before it is used for a query.
PropiedadObjeto::PropiedadObjeto(PropiedadObjeto&& p_Otra) noexcept
    : m_objeto(std::move(p_Otra.m_objeto)),
      m_propiedad(std::move(p_Otra.m_propiedad)),
      m_hashObjeto(p_Otra.m_hashObjeto),
      m_hashPropiedad(p_Otra.m_hashPropiedad)
{
}

PropiedadObjeto& PropiedadObjeto::operator=(const PropiedadObjeto& p_Otra)
{
    // Assigning an object to itself must not throw away places that are still good.
    if (this != &p_Otra) {
        m_objeto = p_Otra.m_objeto;
        m_propiedad = p_Otra.m_propiedad;
        m_hashObjeto = p_Otra.m_hashObjeto;
        m_hashPropiedad = p_Otra.m_hashPropiedad;
        // The remembered places belong to the old names; kept, they would answer for the wrong
        // property.
        forgetPlaces();
    }
    return *this;
}

PropiedadObjeto& PropiedadObjeto::operator=(PropiedadObjeto&& p_Otra) noexcept
{
    // Here the check also protects the names, since moving a string onto itself may leave it with
    // other contents.
    if (this != &p_Otra) {
        m_objeto = std::move(p_Otra.m_objeto);
        m_propiedad = std::move(p_Otra.m_propiedad);
        m_hashObjeto = p_Otra.m_hashObjeto;
        m_hashPropiedad = p_Otra.m_hashPropiedad;
        forgetPlaces();
    }
    return *this;
}

namespace {

// Stamps for the managers' tables of known properties, unique in the process.
std::uint64_t nuevoSello()
{
    // Counting starts at 1, so no table is stamped 0 at the start of the sequence.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// For callers holding plain names: it hashes both and passes them on. A PropiedadObjeto already
// carries its hashes.
const clsgestorObjetos::PropiedadConocida* clsgestorObjetos::conocida(std::string_view p_strObjeto,
                                                                      std::string_view p_strPropiedad) const
{
    return conocida(p_strObjeto, p_strPropiedad, runtime::hashNoCase(p_strObjeto), runtime::hashNoCase(p_strPropiedad));
}

// Looks the pair up in an open-addressed table and fills an entry on first use. Null means the
// property could not be resolved here. The pointer returned goes into m_conocidas and holds only
// until the table is reset or grown, so don't keep it across another call. Although const, it
// rewrites the manager's tables without a lock, so two threads must not run it on one manager at
// once.
const clsgestorObjetos::PropiedadConocida* clsgestorObjetos::conocida(std::string_view p_strObjeto,
                                                                      std::string_view p_strPropiedad,
                                                                      std::size_t hashObjeto,
                                                                      std::size_t hashPropiedad) const
{
    if (!Objetos) return nullptr;
    // Entries hold bare pointers to definitions, so a replaced or altered Objetos drops all of
    // them before any is followed. The 128 slots are a power of two, as the mask requires, and the
    // new stamp sets this table apart from the one dropped.
    if (m_objetosConocidos != Objetos.get() || m_cambiosObjetosConocidos != Objetos->changes() || m_conocidas.empty()) {
        m_conocidas.assign(128, PropiedadConocida{});
        m_numConocidas = 0;
        m_objetosConocidos = Objetos.get();
        m_cambiosObjetosConocidos = Objetos->changes();
        m_selloConocidas = nuevoSello();
    }
    const std::size_t mask = m_conocidas.size() - 1;
    std::size_t i = slotOf(hashObjeto, hashPropiedad, mask);
    // Tries one slot after another, going from the last back to 0. The loop ends because growth
    // below keeps at least half of the slots free.
    for (;; i = (i + 1) & mask) {
        PropiedadConocida& k = m_conocidas[i];
        if (!k.usada) break;
        // The hashes reject most slots cheaply, but different names can share a hash, so the names
        // decide.
        if (k.hashObjeto != hashObjeto || k.hashPropiedad != hashPropiedad ||
            !sameName(k.propiedad, p_strPropiedad) || !sameName(k.objeto, p_strObjeto))
            continue;
        // The definition's rows, or the property's row, changed since: read them again.
        if (k.filas && k.definicion->Propiedades.get() == k.filas && k.filas->changes() == k.cambiosFilas &&
            k.fila->changes() == k.cambiosFila)
            return &k;
        // Kept under its names until Objetos changes; refilled, or left to the checked way.
        if (booLlenarConocida(k)) return &k;
        // The entry stays marked as used: freeing the slot would cut the chain and hide entries
        // placed after it. With filas null the quick check fails, so the next query tries to fill
        // it again.
        k.tipo = 0;
        k.tipoMemoria.clear();
        k.filas = nullptr;
        return nullptr;
    }
    // Built outside the table, so names that cannot be resolved take no slot and are searched for
    // again next time.
    PropiedadConocida fresh;
    fresh.objeto.assign(p_strObjeto);
    fresh.propiedad.assign(p_strPropiedad);
    fresh.hashObjeto = hashObjeto;
    fresh.hashPropiedad = hashPropiedad;
    if (!booLlenarConocida(fresh)) return nullptr;
    fresh.usada = true;
    // With 128 slots, the 64th entry gives 128 and still fits; the 65th gives 130 and doubles the
    // table to 256. Doubling keeps the size a power of two.
    if ((m_numConocidas + 1) * 2 > m_conocidas.size()) {
        std::vector<PropiedadConocida> old = std::move(m_conocidas);
        m_conocidas.assign(old.size() * 2, PropiedadConocida{});
        const std::size_t wider = m_conocidas.size() - 1;
        for (PropiedadConocida& kept : old) {
            if (!kept.usada) continue;
            // The wider mask changes the slots, so each entry is placed anew. No names are
            // compared because the old entries are already distinct.
            std::size_t j = slotOf(kept.hashObjeto, kept.hashPropiedad, wider);
            while (m_conocidas[j].usada) j = (j + 1) & wider;
            m_conocidas[j] = std::move(kept);
        }
        // Entries have moved, so places noted under the former stamp no longer apply.
        m_selloConocidas = nuevoSello();
        // The free slot found by the search belonged to the smaller table and has to be looked for
        // again.
        i = slotOf(hashObjeto, hashPropiedad, wider);
        while (m_conocidas[i].usada) i = (i + 1) & wider;
    }
    ++m_numConocidas;
    m_conocidas[i] = std::move(fresh);
    return &m_conocidas[i];
}

// ---- tags kept -----------------------------------------------------------------

bool clsgestorObjetos::booVigentes(const EtiquetasConocidas& k) const
{
    // The order matters: k.definicion is a bare pointer and may be followed only once Objetos is
    // known to be the same and unchanged. k.objetos and k.filas share ownership, so a new
    // collection cannot turn up at the old address and pass for the one that was read.
    if (k.objetos != Objetos || !Objetos || Objetos->changes() != k.cambiosObjetos || !k.definicion) return false;
    // The same definitions, so the same definition under the name.
    if (k.definicion->Propiedades != k.filas || !k.filas || k.filas->changes() != k.cambiosFilas) return false;
    // The rows' list as it was read, so the same items, each holding the
    // row it held then: the rows are looked at where they were seen, not
    // taken out of the items again (read twice a record).
#ifndef NDEBUG
    std::size_t item = 0;
    // Debug builds verify what the shortcut relies on: that an unchanged count for the list means
    // the same rows in the same order.
    for (const runtime::Variant& fila : *k.filas)
        if (item >= k.filasVistas.size() || fila.collectionPtr() != k.filasVistas[item++])
            runtime::staleRemembered("the row of a property whose tags were read");
    if (item != k.filasVistas.size()) runtime::staleRemembered("the rows of an entity whose tags were read");
#endif
    // Each row's count of changes only grows, so their sum is what it was
    // only when every one is.
    std::uint64_t cambios = 0;
    // If two rows stood at 3 and 5 the sum kept is 8, and one edit to either makes it 9. Null rows
    // are skipped here just as they were when the sum was taken.
    for (const runtime::Collection* row : k.filasVistas)
        if (row) cambios += row->changes();
    return cambios == k.cambiosFila;
}

// Reads everything for k.objeto afresh, so the name must be set beforehand. Besides the tags it
// records the collections, change counts and row addresses that booVigentes compares later.
void clsgestorObjetos::LeerEtiquetas(EtiquetasConocidas& k) const
{
    // Unique across managers, so that a reader's number never names two lists.
    static std::atomic<std::uint64_t> lecturas{0};
    // Adding one makes the first number 1 and leaves 0 free for a reader that has seen no list.
    k.sello = lecturas.fetch_add(1, std::memory_order_relaxed) + 1;
    k.objetos = Objetos;
    k.cambiosObjetos = Objetos ? Objetos->changes() : 0;
    k.definicion = definicion(k.objeto);
    k.filas = k.definicion ? k.definicion->Propiedades : nullptr;
    k.cambiosFilas = k.filas ? k.filas->changes() : 0;
    k.cambiosFila = 0;
    k.filasVistas.clear();
    k.lista.clear();
    k.legibles = k.filas != nullptr;
    if (!k.filas) return;
    for (const runtime::Variant& item : *k.filas) {
        const runtime::Collection* row = item.collectionPtr();
        if (row) k.cambiosFila += row->changes();
        // Null rows are recorded too, so that positions here match positions in the list.
        k.filasVistas.push_back(row);
        // As ObtenerListaPropiedades lists them, and strTag reads each.
        if (!row) continue;
        const runtime::Variant* campo = row->find("CAMPO");
        if (!campo) continue;
        const std::string* name = campo->stringPtr();
        // The row is fetched again by its CAMPO name because a query by name would read that row,
        // which need not be the one being walked.
        const runtime::Variant* tagRow = name ? k.filas->find(*name) : nullptr;
        const runtime::Collection* tagged = tagRow ? tagRow->collectionPtr() : nullptr;
        const runtime::Variant* tag = tagged ? tagged->find("TAG") : nullptr;
        if (!tag || !tag->stringPtr()) {
            // One tag that cannot be read withholds the whole list from callers. The loop still
            // goes on, since the change sum and the rows seen must cover every row for booVigentes
            // to work.
            k.legibles = false;
            continue;
        }
        k.lista.push_back({*name, runtime::trimUpper(*tag->stringPtr())});
    }
}

const std::vector<EtiquetaPropiedad>* clsgestorObjetos::etiquetas(std::string_view p_strObjeto) const
{
    // For callers that do not follow changes; the number is dropped.
    std::uint64_t sello = 0;
    return etiquetas(p_strObjeto, sello);
}

// Keeps one list per entity and rereads it only when booVigentes finds it out of date. Null means
// the entity has no rows or some tag is unreadable, yet p_lngSello is set even then. The list
// belongs to the manager and is refilled in place, so a reader compares the number to notice that
// it has new contents.
const std::vector<EtiquetaPropiedad>* clsgestorObjetos::etiquetas(std::string_view p_strObjeto,
                                                                  std::uint64_t& p_lngSello) const
{
    EtiquetasConocidas* kept = nullptr;
    // Names are compared exactly here, so the same entity asked for in another case gets a list of
    // its own.
    for (EtiquetasConocidas& k : m_etiquetas)
        if (k.objeto == p_strObjeto) kept = &k;
    if (!kept) {
        kept = &m_etiquetas.emplace_back();
        kept->objeto.assign(p_strObjeto);
        LeerEtiquetas(*kept);
    } else if (!booVigentes(*kept)) {
        LeerEtiquetas(*kept);
    }
    p_lngSello = kept->sello;
    return kept->legibles ? &kept->lista : nullptr;
}

// Raises instead of returning null, so it has to be called under a guard that catches the failure.
clsDefinicionObjeto& clsgestorObjetos::requireDefinition(std::string_view p_strObjeto) const
{
    clsDefinicionObjeto* found = definicion(p_strObjeto);
    if (!found) detail::raiseMissingObject(p_strObjeto);
    return *found;
}

// ---- loading ----------------------------------------------------------------

bool clsgestorObjetos::booCargarGestorObjetos(db::Database* p_Dtb, const std::string& p_strTabla)
{
    // Collects failures that do not raise, such as one entity not loading; ran covers those that
    // do. Success needs both to be good.
    bool failed = false;
    const bool ran = platform::guarded("Cargar Gestor Objetos", [&] {
        // Index and entities are replaced together, because an index entry names an entity of the
        // same load. A new Objetos also puts the remembered properties and tags out of date.
        colIndicePartidas = runtime::Collection::create();
        Objetos = runtime::Collection::create();
        // Every entity's rows under one shared lock of the file.
        std::optional<db::ReadTransaction> reading;
        // Held until the lambda ends, by return or by failure, so all the reads fall inside one
        // transaction.
        if (p_Dtb) reading.emplace(*p_Dtb);

        // A table name cannot be bound as a parameter, so it is quoted into the text; the entity
        // value is bound instead.
        const std::string table = db::quoteSqlName(p_strTabla);
        runtime::CollectionPtr entities =
            QLG_BAS::colConsultaDAO(p_Dtb, "SELECT DISTINCT [OBJETO] FROM " + table + " ORDER BY [OBJETO]", 0, "",
                                    true, false, false);
        if (!entities) {
            failed = true;
            return;
        }

        // One statement for every entity, prepared once and bound per entity.
        const std::string rowsSql = "SELECT * FROM " + table + " WHERE [OBJETO] = ? ORDER BY [ORDEN]";
        db::Statement statement;
        db::Error error;
        if (!p_Dtb->prepare(rowsSql, statement, error)) platform::raiseFailure(error);

        // The list is used up from the front. The item is removed before anything that can reach a
        // continue, otherwise a failing entity would be taken again without end.
        while (entities->count() > 0) {
            std::string entity;
            if (const runtime::Collection* first = entities->find(1)->collectionPtr())
                if (const runtime::Variant* name = first->find("OBJETO")) entity = detail::valueText(*name);
            entities->remove(1);

            runtime::CollectionPtr rows = entityRows(p_Dtb, statement, rowsSql, entity);
            // An entity whose rows cannot be read is reported and skipped; the rest are still
            // loaded, and the final answer is false.
            if (!rows) {
                platform::MsgBox(runtime::systemText("objects.propertiesNotRead", {entity}),
                                 platform::vb::Information);
                failed = true;
                continue;
            }
            if (!booCrearDefinicionObjeto(entity, *rows)) {
                platform::MsgBox(runtime::systemText("objects.objectNotLoaded", {entity}), platform::vb::OKOnly);
                failed = true;
            }
        }
    });
    return ran && !failed;
}

// Builds the definition row by row, indexing each box number on the way, and only then adds it to
// Objetos under its name. A row that fails stops the reading, but the definition is still added
// with the properties loaded before it, and the answer is false. An index entry that fails does
// not stop the reading.
bool clsgestorObjetos::booCrearDefinicionObjeto(const std::string& p_strObjeto, const runtime::Collection& p_colFilas)
{
    bool failed = false;
    // The system's own title, without its accent.
    const bool ran = platform::guarded("Crear Definicion Objeto", [&] {
        auto definition = std::make_shared<clsDefinicionObjeto>();
        definition->strNombre = p_strObjeto;
        for (const runtime::Variant& item : p_colFilas) {
            runtime::CollectionPtr row;
            item.tryGetCollection(row);
            if (!definition->booCargarPropiedad(row)) {
                failed = true;
                break;
            }
            const std::string property = detail::valueText(detail::itemByKey(*row, "CAMPO"));
            // The property must already be loaded, since its box number is read back from the
            // definition itself.
            if (!booAgregarIndice(definition->lngPartida(property), p_strObjeto, property)) failed = true;
        }
        runtime::Error error;
        if (!Objetos->add(runtime::Variant(definition), p_strObjeto, &error)) platform::raiseFailure(error);
    });
    return ran && !failed;
}

bool clsgestorObjetos::booAgregarIndice(std::int32_t p_lngPartida, const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad)
{
    // Number 0 means the property has no box, so there is nothing to index and that is no failure.
    if (p_lngPartida == 0) return true;
    const std::string key = detail::counterKey(p_lngPartida);
    // Tested before adding so that the user is told which number is repeated. The first property
    // keeps the number; the later one stays out of the index.
    if (colIndicePartidas->contains(key)) {
        platform::MsgBox(runtime::systemText("objects.itemNumberTwice", {std::to_string(p_lngPartida)}),
                         platform::vb::Information, "Agregar Indice");
        return false;
    }
    // A failure in here shows no box and is reported only by the false return.
    return platform::quietly([&] {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(p_strObjeto), "OBJETO");
        entry->add(runtime::Variant(p_strPropiedad), "PROPIEDAD");
        entry->add(runtime::Variant(p_lngPartida), "PARTIDA");
        runtime::Error error;
        if (!colIndicePartidas->add(runtime::Variant(entry), key, &error)) platform::raiseFailure(error);
    });
}

// ---- property queries -------------------------------------------------------------

#define OBJECTS_QUERY(TYPE, NAME, TITLE, TWO_BOXES)                                                  \
    TYPE clsgestorObjetos::NAME(const std::string& p_strObjeto, const std::string& p_strPropiedad)  \
    {                                                                                                \
        static const std::string title = TITLE;                                                      \
        return query<TYPE>(title, TWO_BOXES, p_strObjeto,                                            \
                           [&](clsDefinicionObjeto& d) { return d.NAME(p_strPropiedad); });          \
    }

// Each line defines a method taking entity and property, whose lambda calls the method of the same
// name on the definition. A new query therefore needs that name in clsDefinicionObjeto and a
// matching declaration in this class. The title is static, so it is built once, on the first call.
OBJECTS_QUERY(std::string, strTipoMemoria, "Tipo", true)
OBJECTS_QUERY(std::string, strTipoExterno, "Tipo externo", true)
OBJECTS_QUERY(std::string, strTipoSalida, "Tipo salida", true)
OBJECTS_QUERY(std::string, strModalidad, "Modalidad", true)
OBJECTS_QUERY(std::string, strTag, "TAG", false)
OBJECTS_QUERY(bool, booSubPartida, "SubPartida", false)
OBJECTS_QUERY(std::int32_t, lngContador, "Contador", false)
OBJECTS_QUERY(std::int32_t, lngPartida, "Partida", false)
OBJECTS_QUERY(std::int16_t, intDecimales, "Decimales", true)
OBJECTS_QUERY(std::string, strTipoDato, "Tipo Dato", false)
OBJECTS_QUERY(std::int32_t, lngNumero, "Numero", false)
OBJECTS_QUERY(std::int32_t, lngLongitudExterna, "Longitud externa", false)
OBJECTS_QUERY(std::int32_t, lngLongitudSalida, "Longitud salida", false)
OBJECTS_QUERY(std::int32_t, lngContadorAlternativo, "Contador", true)

#undef OBJECTS_QUERY

std::string clsgestorObjetos::strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                             const std::string& p_strIdioma)
{
    // Written by hand because the macro's methods take two texts and this one also needs the
    // language.
    static const std::string title = "Obtener Descripción";
    return query<std::string>(title, false, p_strObjeto, [&](clsDefinicionObjeto& d) {
        return d.strDescripcion(p_strPropiedad, p_strIdioma);
    });
}

void clsgestorObjetos::ObtenerListaPropiedades(const std::string& p_strObjeto, runtime::Collection& p_Lista)
{
    static const std::string title = "Obtener Lista Propiedades";
    // The bool exists only to give query a type to return; the outcome is in p_Lista, which is
    // filled in place.
    query<bool>(title, true, p_strObjeto, [&](clsDefinicionObjeto& d) {
        d.ObtenerListaPropiedades(p_Lista);
        return true;
    });
}

// ---- entities by position and versions ----------------------------------------------

std::int32_t clsgestorObjetos::lngNumObjetos() const { return Objetos ? Objetos->count() : 0; }

// Positions count from 1 and follow loading, which goes by entity name. With three entities, 1 to
// 3 give names, while 0 and 4 give empty text, as does an item that is not a definition.
std::string clsgestorObjetos::strNombreObjeto(std::int32_t p_lngNum) const
{
    if (!Objetos || p_lngNum < 1 || p_lngNum > Objetos->count()) return {};
    const runtime::Variant* item = Objetos->find(p_lngNum);
    const auto* definition = item ? dynamic_cast<const clsDefinicionObjeto*>(item->objectPtr()) : nullptr;
    return definition ? definition->strNombre : std::string();
}

std::int16_t clsgestorObjetos::VersionMajor() const { return 1; }
std::int16_t clsgestorObjetos::VersionMinor() const { return 0; }
std::int16_t clsgestorObjetos::VersionRevision() const { return 0; }

std::string clsgestorObjetos::VersionPath() const
{
    std::string path;
    // If the folder cannot be found nothing is shown and the path stays empty.
    platform::quietly([&] { path = platform::executableFolder(); });
    return path;
}

// ---- box numbers ------------------------------------------------------------------

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(std::int32_t p_lngPartida, std::string& p_strObjeto,
                                                           std::string& p_strPropiedad)
{
    // Cleared first, so that after a false return neither text still holds a value from an earlier
    // call.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    // The key must come from the same counterKey that booAgregarIndice used, or entries would not
    // be found.
    const runtime::Variant* item = colIndicePartidas ? colIndicePartidas->find(detail::counterKey(p_lngPartida)) : nullptr;
    const runtime::Collection* entry = item ? item->collectionPtr() : nullptr;
    if (!entry) return false;
    const runtime::Variant* entity = entry->find("OBJETO");
    const runtime::Variant* property = entry->find("PROPIEDAD");
    // Both fields are checked before either is copied, so the caller never gets an entity without
    // its property.
    if (!entity || !property || !entity->stringPtr() || !property->stringPtr()) return false;
    p_strObjeto = *entity->stringPtr();
    p_strPropiedad = *property->stringPtr();
    return true;
}

// Answers from the index alone, without reading the entry. Number 0 is never stored by
// booAgregarIndice, so asking for it finds nothing from there.
bool clsgestorObjetos::booExisteNumeroPartida(std::int32_t p_lngPartida)
{
    return colIndicePartidas && colIndicePartidas->contains(detail::counterKey(p_lngPartida));
}

}  // namespace objects
