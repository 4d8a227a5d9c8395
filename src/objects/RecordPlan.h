// How a step that goes over a book's records reaches the values it reads and
// writes: the properties it names are worked out of the dictionary once (the
// entity, the memory type, the place an instance made from the definition
// holds each one at) and each record's values are then read and written at
// those places, not looked up by key.
//
// What was worked out holds while the dictionary stands as it was: a record
// that finds its definitions or a named entity's list of rows changed (a
// dictionary loaded again, a row added, taken out or put in another's place)
// works the plan out again first. A property's row is changed in place by
// nothing while books are worked through: a debug build checks that too. A record's instance is its data's own: the plan
// keeps no hold on it (a caller may reuse an instance nobody else holds)
// and knows it again by its identity(); its places are known good while it has
// gained or lost no item (its keyChanges()), and so are those of the next
// record's instance when it has the shape() of one whose places were seen
// (records are made alike). An instance of another shape is read at its
// places only where its keys stand there, and by key otherwise. Whatever is
// not certain goes the dictionary's checked way, with its messages, so a
// read or a write through the plan gives the results and boxes of the
// dictionary's own by the names.
//
// One plan is for one thread: it keeps the record it is reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objects/TypedValues.h"
#include "objects/clsgestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace objects {

class RecordPlan {
public:
    // A property a step names: the entity (also the key of its instance in a
    // record's data) and the property.
    struct Name {
        std::string_view entity;
        std::string_view property;
    };
    // A property of the plan: its place among the names given (from 0).
    using Field = std::size_t;

    explicit RecordPlan(std::span<const Name> p_Names);
    RecordPlan(const RecordPlan&) = delete;
    RecordPlan& operator=(const RecordPlan&) = delete;

    // ---- a record ---------------------------------------------------------------
    // Starts reading the record whose instances `p_colDatos` holds, keyed by
    // entity name, through `p_Dictionary`: each instance is found at the place
    // it had in the last record's data first. What is read of the record
    // before the next start() is read from these instances.
    void start(clsgestorObjetos& p_Dictionary, const runtime::Collection& p_colDatos);
    // The record's instance of the field's entity; null when its data hold
    // none (or hold something else under the name).
    runtime::Collection* instance(Field p_Field) const { return m_entities[m_fields[p_Field].entity].held; }
    // The same held, for a caller that keeps it beyond the record; null when it is gone.
    runtime::CollectionPtr heldInstance(Field p_Field) const { return m_entities[m_fields[p_Field].entity].seen.lock(); }

    // The dictionary's RecuperarValor of the field from the record's
    // instance, which must be there: the same value, result and boxes.
    // Read a score of times a record: the common way here, the checked one out of line.
    bool read(Field p_Field, std::int32_t& p_valor)
    {
        const runtime::Variant* stored = placedAs(p_Field, 'L');
        return (stored && stored->tryGetLong(p_valor)) || readChecked(p_Field, p_valor);
    }
    bool read(Field p_Field, runtime::Currency& p_valor)
    {
        const runtime::Variant* stored = placedAs(p_Field, 'C');
        return (stored && stored->tryGetCurrency(p_valor)) || readChecked(p_Field, p_valor);
    }
    bool read(Field p_Field, bool& p_valor)
    {
        const runtime::Variant* stored = placedAs(p_Field, 'B');
        return (stored && stored->tryGetBoolean(p_valor)) || readChecked(p_Field, p_valor);
    }
    bool read(Field p_Field, std::string& p_valor)
    {
        if (const std::string* held = heldText(p_Field)) {
            p_valor = *held;
            return true;
        }
        return readChecked(p_Field, p_valor);
    }
    // The text a read would give, where the instance holds it, when the read
    // would take its common way (nothing shown, nothing converted); null
    // otherwise, and then the read itself tells it. Valid while the instance
    // stands as it is.
    const std::string* heldText(Field p_Field)
    {
        const runtime::Variant* stored = placedAs(p_Field, 'S');
        return stored ? stored->stringPtr() : nullptr;
    }
    // A text only looked at: `p_valor` views it where the instance holds it
    // (heldText), or the text read now into `p_room` the checked way, with
    // its messages. The read's result: true when held.
    bool see(Field p_Field, std::string_view& p_valor, std::string& p_room)
    {
        if (const std::string* held = heldText(p_Field)) {
            p_valor = *held;
            return true;
        }
        p_room.clear();
        const bool ok = readChecked(p_Field, p_room);
        p_valor = p_room;
        return ok;
    }
    // The dictionary's AsignarValor of the field in the record's instance,
    // which must be there: the same result and boxes.
    // Written a score of times a record: the common way here, in place at a
    // known place, and the checked one out of line.
    bool write(Field p_Field, const runtime::Variant& p_valor)
    {
        runtime::Variant* stored = placedForWrite(p_Field, p_valor.kind());
        if (!stored) return writeChecked(p_Field, p_valor);
        if (detail::writtenWithoutAllocating(*stored, p_valor)) return true;
        return writeByName(p_Field, p_valor);
    }
    // write() of an amount or a whole number, without making a value of it
    // where it is written in place (a calculation writes a dozen a record).
    bool write(Field p_Field, runtime::Currency p_valor)
    {
        runtime::Variant* stored = placedForWrite(p_Field, runtime::VariantKind::Currency);
        if (!stored) return write(p_Field, runtime::Variant(p_valor));
        stored->setCurrency(p_valor);
        return true;
    }
    bool write(Field p_Field, std::int32_t p_valor)
    {
        runtime::Variant* stored = placedForWrite(p_Field, runtime::VariantKind::Long);
        if (!stored) return write(p_Field, runtime::Variant::makeLong(p_valor));
        stored->setLong(p_valor);
        return true;
    }
    // write() of the text as a value, put into the text the instance holds
    // at the field's place when its room takes it, without making a value first.
    bool writeText(Field p_Field, std::string_view p_texto)
    {
        runtime::Variant* stored = placedForWrite(p_Field, runtime::VariantKind::String);
        std::string* held = stored ? stored->stringPtr() : nullptr;
        if (!held || held->capacity() < p_texto.size()) return writeTextChecked(p_Field, p_texto, stored != nullptr);
        // An empty text, as calculated fields are given a dozen times a record, without a copy.
        if (p_texto.empty()) held->clear();
        else held->assign(p_texto);
        return true;
    }

    // The values the record's instance holds for a run of fields of one
    // entity, named one after the other (from p_First up to p_End), into
    // p_Values in that order, as they stand: nothing shown, nothing
    // converted, of whatever kind; null where the instance (or its value)
    // is not there. The instance and its places are checked once for the
    // run, not field by field. Valid while the instance stands as it is.
    void readRun(Field p_First, Field p_End, const runtime::Variant** p_Values);

    // The property as the dictionary's reads through a property named once take it.
    const PropiedadObjeto& property(Field p_Field) const { return m_fields[p_Field].named; }
    std::size_t size() const { return m_fields.size(); }

private:
    struct EntityPlan {
        std::string name;
        std::size_t hash = 0;
        // Worked out of the dictionary: the definition and its rows as they stood.
        const clsDefinicionObjeto* definition = nullptr;
        const runtime::Collection* rows = nullptr;
        std::uint64_t rowsChanges = 0;
        // The record's instance, its identity() and where its data held it;
        // `seen` owns nothing, it gives the instance to a caller that keeps it.
        std::int32_t position = 0;
        runtime::Collection* held = nullptr;
        std::uint64_t heldIdentity = 0;
        std::weak_ptr<runtime::Collection> seen;
        // The instance the reads check (the held one, or an empty one of the
        // plan's when none is held) and its keyChanges() when every field of
        // the entity was seen at its place, kUnseen until then: one compare
        // a read tells that the places hold.
        const runtime::Collection* checked = &noInstance();
        std::uint64_t placesAt = kUnseen;
        // The shape() and count() of an instance whose places were seen.
        std::uint64_t shape = 0;
        std::int32_t count = 0;
        bool shapeKnown = false;
        std::vector<Field> fields;
        bool allPlaced = true;  // every field certain, with a place
    };
    struct FieldPlan {
        PropiedadObjeto named;
        std::size_t entity = 0;  // in m_entities
        // Worked out of the dictionary; type 0 when the property is not
        // certain (not in the dictionary, or of another memory type), which
        // then always goes the checked way.
        char type = 0;
        runtime::VariantKind kind = runtime::VariantKind::Empty;  // the values of that memory type
        std::int32_t position = 0;
    };

    // A count of key changes no collection reaches.
    static constexpr std::uint64_t kUnseen = ~std::uint64_t{0};
    static const runtime::Collection& noInstance();
    // What was worked out still stands for `p_Dictionary`.
    bool upToDate(const clsgestorObjetos& p_Dictionary) const;
    // In a debug build, that no property's row was changed in place since.
    void checkRowsStand() const;
    void workOut(const clsgestorObjetos& p_Dictionary);
    // The record's instance of the entity; p_SameShape when the data have
    // the shape of the last record's, whose places were found.
    void findInstance(EntityPlan& p_Entity, const runtime::Collection& p_colDatos, bool p_SameShape);
    // In a debug build, that the data hold the instances found for the last record.
    void checkInstancesStand(const runtime::Collection& p_colDatos) const;
    // The value at the field's place when the instance certainly holds the
    // property there; null when it must be found the checked way.
    runtime::Variant* atPlace(const FieldPlan& p_Field);
    // The same for a certain field, answered here without a call in its
    // common case: the places of the instance as it stands seen before.
    const runtime::Variant* placed(const FieldPlan& p_Field)
    {
        const EntityPlan& entity = m_entities[p_Field.entity];
        if (entity.checked->keyChanges() != entity.placesAt) return atPlace(p_Field);
        const runtime::Variant* value = &entity.checked->valueAtFound(p_Field.position);
        checkPlace(p_Field, value);
        return value;
    }
    // Read a score of times a record: the common answer here, seeing the
    // places again out of line.
    bool placesHold(EntityPlan& p_Entity)
    {
        if (p_Entity.checked->keyChanges() == p_Entity.placesAt) return true;
        return seePlaces(p_Entity);
    }
    bool seePlaces(EntityPlan& p_Entity);
    // The value the instance holds for the field at its place or else under
    // its key; null when the instance or the value is not there.
    const runtime::Variant* heldAnywhere(const FieldPlan& p_Field);
    // The value at the field's place when the field is of that memory type's code.
    const runtime::Variant* placedAs(Field p_Field, char p_Type)
    {
        const FieldPlan& field = m_fields[p_Field];
        return field.type == p_Type ? placed(field) : nullptr;
    }
    // The value at the field's place to be written in place, when the field
    // is certain, of that kind, and the instance's places as seen before;
    // null otherwise (then the write goes the checked way).
    runtime::Variant* placedForWrite(Field p_Field, runtime::VariantKind p_Kind)
    {
        const FieldPlan& field = m_fields[p_Field];
        const EntityPlan& entity = m_entities[field.entity];
        if (field.type == 0 || p_Kind != field.kind || entity.checked->keyChanges() != entity.placesAt) return nullptr;
        // In place: the instance keeps its keys and counts the change.
        runtime::Variant* stored = &entity.held->replaceableAtFound(field.position);
        checkPlace(field, stored);
        return stored;
    }
    // writeText() where the text is not written at a place known to hold it
    // (`p_Placed`: the place was taken, and counted as a change, already).
    bool writeTextChecked(Field p_Field, std::string_view p_texto, bool p_Placed);
    // The write of a value of another kind, or at a place not known to hold.
    bool writeChecked(Field p_Field, const runtime::Variant& p_valor);
    // The dictionary's write of the field through the property named once, with its messages.
    bool writeByName(Field p_Field, const runtime::Variant& p_valor);
    // The dictionary's read of the field through the property named once, with its messages.
    template <class T>
    bool readChecked(Field p_Field, T& p_valor);
    // In a debug build, that the value read at its place is the one the key
    // finds; nothing at all in a release build, where it is read a score of times a record.
    void checkPlace([[maybe_unused]] const FieldPlan& p_Field, [[maybe_unused]] const runtime::Variant* p_Value) const
    {
#ifndef NDEBUG
        checkPlaceByKey(p_Field, p_Value);
#endif
    }
    void checkPlaceByKey(const FieldPlan& p_Field, const runtime::Variant* p_Value) const;

    std::vector<EntityPlan> m_entities;
    std::vector<FieldPlan> m_fields;
    // Each field's place, by field, side by side for readRun; 0 for one not certain.
    std::vector<std::int32_t> m_places;
    clsgestorObjetos* m_dictionary = nullptr;
    const runtime::Collection* m_definitions = nullptr;
    std::uint64_t m_definitionsChanges = 0;
    // The rows of the properties found, and the sum of their change counts then (for the debug check).
    std::vector<const runtime::Collection*> m_fieldRows;
    std::uint64_t m_fieldRowChanges = 0;
    bool m_workedOut = false;
    // The identity() and changes() of the last record's data (0: none yet).
    std::uint64_t m_dataIdentity = 0;
    std::uint64_t m_dataChanges = 0;
    // The shape() and count() of the last record's data, where each entity's place was found.
    std::uint64_t m_dataShape = 0;
    std::int32_t m_dataCount = 0;
    bool m_dataShapeKnown = false;
};

}  // namespace objects
