#include "objects/RecordPlan.h"

#include "objects/TypedValues.h"
#include "objects/clsDefinicionObjeto.h"
#include "runtime/Remembered.h"

namespace objects {

RecordPlan::RecordPlan(std::span<const Name> p_Names)
{
    m_fields.reserve(p_Names.size());
    for (const Name& name : p_Names) {
        std::size_t entity = 0;
        while (entity < m_entities.size() && m_entities[entity].name != name.entity) ++entity;
        if (entity == m_entities.size()) {
            EntityPlan& added = m_entities.emplace_back();
            added.name = name.entity;
            added.hash = runtime::Collection::keyHash(name.entity);
        }
        m_entities[entity].fields.push_back(m_fields.size());
        FieldPlan& field = m_fields.emplace_back(FieldPlan{PropiedadObjeto(name.entity, name.property)});
        field.entity = entity;
    }
}

const runtime::Collection& RecordPlan::noInstance()
{
    static const runtime::Collection none;
    return none;
}

bool RecordPlan::upToDate(const clsgestorObjetos& p_Dictionary) const
{
    // In this order, so that nothing is looked at that a change before it may have freed.
    if (!m_workedOut || m_dictionary != &p_Dictionary || m_definitions != p_Dictionary.Objetos.get() ||
        (m_definitions && m_definitions->changes() != m_definitionsChanges))
        return false;
    for (const EntityPlan& entity : m_entities)
        if (entity.definition &&
            (entity.definition->Propiedades.get() != entity.rows || entity.rows->changes() != entity.rowsChanges))
            return false;
    checkRowsStand();
    return true;
}

void RecordPlan::checkRowsStand() const
{
#ifndef NDEBUG
    // A property's row is changed in place by nothing while books are worked
    // through (a new dictionary, definition or list of rows is seen above);
    // one that was would leave this plan out of date without a word: stopped
    // here, in the tests. Each count only grows, so their sum moves when any does.
    std::uint64_t rowChanges = 0;
    for (const runtime::Collection* row : m_fieldRows) rowChanges += row->changes();
    if (rowChanges != m_fieldRowChanges) runtime::staleRemembered("the record plan, a property's row changed in place");
#endif
}

void RecordPlan::workOut(const clsgestorObjetos& p_Dictionary)
{
    m_dictionary = const_cast<clsgestorObjetos*>(&p_Dictionary);
    m_definitions = p_Dictionary.Objetos.get();
    m_definitionsChanges = m_definitions ? m_definitions->changes() : 0;
    m_fieldRows.clear();
    m_fieldRowChanges = 0;
    for (EntityPlan& entity : m_entities) {
        entity.definition = nullptr;
        entity.rows = nullptr;
        entity.placesAt = kUnseen;
        entity.shapeKnown = false;
        entity.allPlaced = true;
    }
    m_places.assign(m_fields.size(), 0);
    for (FieldPlan& field : m_fields) {
        EntityPlan& entity = m_entities[field.entity];
        clsgestorObjetos::PropertyPlace place;
        const bool inDictionary = p_Dictionary.placeOf(field.named.objeto(), field.named.propiedad(),
                                                field.named.hashPropiedad(), place);
        field.type = inDictionary && place.position > 0 ? place.type : 0;
        field.position = inDictionary ? place.position : 0;
        field.kind = detail::kindOf(field.type);
        if (field.type != 0) m_places[static_cast<std::size_t>(&field - m_fields.data())] = field.position;
        entity.allPlaced = entity.allPlaced && field.type != 0;
        if (!inDictionary) continue;
        entity.definition = place.definition;
        entity.rows = place.rows;
        entity.rowsChanges = place.rows->changes();
        m_fieldRows.push_back(place.row);
        m_fieldRowChanges += place.row->changes();
    }
    m_workedOut = true;
}

void RecordPlan::start(clsgestorObjetos& p_Dictionary, const runtime::Collection& p_colDatos)
{
    if (!upToDate(p_Dictionary)) workOut(p_Dictionary);
    // A worker reuses its data and instances record after record: data that
    // are the very ones of the last record, changed in nothing, hold the
    // instances found then, alive.
    if (p_colDatos.identity() == m_dataIdentity && p_colDatos.changes() == m_dataChanges) {
        checkInstancesStand(p_colDatos);
        return;
    }
    m_dataIdentity = p_colDatos.identity();
    m_dataChanges = p_colDatos.changes();
    // Records come one after the other in data of the same shape: then each
    // entity's instance is at the place it had (or still missing), and the
    // keys there need not be compared again.
    const bool sameShape =
        m_dataShapeKnown && p_colDatos.count() == m_dataCount && p_colDatos.shape() == m_dataShape;
    for (EntityPlan& entity : m_entities) findInstance(entity, p_colDatos, sameShape);
    if (sameShape) return;
    m_dataCount = p_colDatos.count();
    m_dataShape = p_colDatos.shape();
    m_dataShapeKnown = true;
}

void RecordPlan::checkInstancesStand(const runtime::Collection& p_colDatos) const
{
    for (const EntityPlan& entity : m_entities)
        runtime::remembered(
            entity.held,
            [&] {
                const runtime::Variant* item = p_colDatos.find(entity.name, entity.hash);
                return item ? item->collectionPtr() : nullptr;
            },
            "the record plan's instance of an entity");
}

void RecordPlan::findInstance(EntityPlan& p_Entity, const runtime::Collection& p_colDatos, bool p_SameShape)
{
    const runtime::Variant* item = nullptr;
    if (p_SameShape) {
        item = p_Entity.position > 0 ? p_colDatos.valueAt(p_Entity.position) : nullptr;
#ifndef NDEBUG
        if (item != p_colDatos.find(p_Entity.name, p_Entity.hash)) runtime::staleRemembered("a place of the record plan's entity");
#endif
    } else {
        item = p_colDatos.findAt(p_Entity.position, p_Entity.name, p_Entity.hash);
        if (!item) {
            item = p_colDatos.find(p_Entity.name, p_Entity.hash);
            p_Entity.position = item ? p_colDatos.positionOf(p_Entity.name, p_Entity.hash) : 0;
        }
    }
    runtime::Collection* instance = item ? item->collectionPtr() : nullptr;
    // The instance at the address seen is the one seen while its identity is.
    if (instance == p_Entity.held && (!instance || instance->identity() == p_Entity.heldIdentity)) return;
    p_Entity.placesAt = kUnseen;
    p_Entity.held = instance;
    p_Entity.checked = instance ? instance : &noInstance();
    p_Entity.heldIdentity = instance ? instance->identity() : 0;
    p_Entity.seen.reset();
    runtime::CollectionPtr owner;
    if (instance && item->tryGetCollection(owner)) p_Entity.seen = owner;
}

bool RecordPlan::seePlaces(EntityPlan& p_Entity)
{
    const runtime::Collection& instance = *p_Entity.held;
    // Another instance of a shape whose places were seen: records are made alike.
    const bool seenShape =
        p_Entity.shapeKnown && instance.count() == p_Entity.count && instance.shape() == p_Entity.shape;
    if (!seenShape) {
        // Seen once for the instance as it stands: every field at its place, under
        // its own spelling (those that are not certain always go the checked way).
        for (Field f : p_Entity.fields) {
            const FieldPlan& field = m_fields[f];
            if (field.type != 0 &&
                !instance.findAt(field.position, field.named.propiedad(), field.named.hashPropiedad())) {
                p_Entity.placesAt = kUnseen;
                return false;
            }
        }
        p_Entity.shape = instance.shape();
        p_Entity.count = instance.count();
        p_Entity.shapeKnown = true;
    }
    p_Entity.placesAt = instance.keyChanges();
    return true;
}

runtime::Variant* RecordPlan::atPlace(const FieldPlan& p_Field)
{
    EntityPlan& entity = m_entities[p_Field.entity];
    runtime::Collection* instance = entity.held;
    if (!instance || p_Field.type == 0) return nullptr;
    runtime::Variant* value = nullptr;
    if (placesHold(entity)) {
        value = const_cast<runtime::Variant*>(instance->valueAt(p_Field.position));
    } else {
        // Another shape: the place only where the key stands there.
        value = const_cast<runtime::Variant*>(
            instance->findAt(p_Field.position, p_Field.named.propiedad(), p_Field.named.hashPropiedad()));
    }
    checkPlace(p_Field, value);
    return value;
}

void RecordPlan::readRun(Field p_First, Field p_End, const runtime::Variant** p_Values)
{
    EntityPlan& entity = m_entities[m_fields[p_First].entity];
    const runtime::Collection* instance = entity.held;
    if (instance && placesHold(entity)) {
        instance->valuesAt(std::span(m_places).subspan(p_First, p_End - p_First), p_Values);
        // The fields not certain (no place) are looked for by key.
        for (Field f = p_First; !entity.allPlaced && f < p_End; ++f)
            if (m_places[f] == 0) p_Values[f - p_First] = heldAnywhere(m_fields[f]);
        for (Field f = p_First; f < p_End; ++f) checkPlace(m_fields[f], p_Values[f - p_First]);
        return;
    }
    for (Field f = p_First; f < p_End; ++f) p_Values[f - p_First] = heldAnywhere(m_fields[f]);
}

const runtime::Variant* RecordPlan::heldAnywhere(const FieldPlan& p_Field)
{
    const runtime::Collection* instance = m_entities[p_Field.entity].held;
    if (!instance) return nullptr;
    if (const runtime::Variant* stored = atPlace(p_Field)) return stored;
    return instance->find(p_Field.named.propiedad(), p_Field.named.hashPropiedad());
}

void RecordPlan::checkPlaceByKey(const FieldPlan& p_Field, const runtime::Variant* p_Value) const
{
    // A place that no longer holds the property would read another value
    // without a word: stopped here, in the tests, rather than in a return.
    if (!p_Value) return;
    const runtime::Collection& instance = *m_entities[p_Field.entity].held;
    if (instance.find(p_Field.named.propiedad()) != p_Value) runtime::staleRemembered("a place of the record plan");
}

template <class T>
bool RecordPlan::readChecked(Field p_Field, T& p_valor)
{
    const FieldPlan& field = m_fields[p_Field];
    return m_dictionary->RecuperarValor(field.named, p_valor, *m_entities[field.entity].held);
}

template bool RecordPlan::readChecked(Field, std::int32_t&);
template bool RecordPlan::readChecked(Field, runtime::Currency&);
template bool RecordPlan::readChecked(Field, bool&);
template bool RecordPlan::readChecked(Field, std::string&);

bool RecordPlan::writeChecked(Field p_Field, const runtime::Variant& p_valor)
{
    const FieldPlan& field = m_fields[p_Field];
    EntityPlan& entity = m_entities[field.entity];
    runtime::Collection& instance = *entity.held;
    if (field.type != 0 && detail::ofKind(p_valor, field.type)) {
        // In place: the instance keeps its keys and counts the change.
        runtime::Variant* stored =
            placesHold(entity) ? instance.replaceableAt(field.position)
                               : instance.replaceable(field.position, field.named.propiedad(), field.named.hashPropiedad());
        checkPlace(field, stored);
        if (stored && detail::writtenWithoutAllocating(*stored, p_valor)) return true;
    }
    return writeByName(p_Field, p_valor);
}

bool RecordPlan::writeByName(Field p_Field, const runtime::Variant& p_valor)
{
    const FieldPlan& field = m_fields[p_Field];
    return m_dictionary->AsignarValor(field.named, p_valor, *m_entities[field.entity].held);
}

bool RecordPlan::writeTextChecked(Field p_Field, std::string_view p_texto, bool p_Placed)
{
    const FieldPlan& field = m_fields[p_Field];
    EntityPlan& entity = m_entities[field.entity];
    runtime::Collection& instance = *entity.held;
    if (field.type == 'S' && !p_Placed) {
        runtime::Variant* stored =
            placesHold(entity) ? instance.replaceableAt(field.position)
                               : instance.replaceable(field.position, field.named.propiedad(), field.named.hashPropiedad());
        checkPlace(field, stored);
        // As write() puts a text over a text that has the room.
        if (std::string* held = stored ? stored->stringPtr() : nullptr; held && held->capacity() >= p_texto.size()) {
            held->assign(p_texto);
            return true;
        }
    }
    return m_dictionary->AsignarValor(field.named, runtime::Variant(std::string(p_texto)), instance);
}

}  // namespace objects
