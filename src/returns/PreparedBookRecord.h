// The official-file record of one book's invoices, built record after record
// from what is worked out once per book: which property of which entity
// gives which field, of what data type or through which custom conversion
// ("MAC:<kind>:<n>[:<m>]"), under which key. Each record then costs only the
// reading of its values and the making of their texts, written over one set
// of field values that is kept from record to record.
//
// The record is the one TQ340_MAIN::booGENERAR_REGISTRO builds, byte for
// byte. Whatever is not certain goes that usual way, with its messages: a
// dictionary it cannot work out (then the whole book), a value of a kind
// other than its property's memory type, a missing value, an amount out of
// range (then that one record).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/RecordLayout.h"
#include "objects/RecordPlan.h"
#include "runtime/Collection.h"

namespace objects {
class clsDefinicionObjeto;
}  // namespace objects
namespace formats {
class clsProcesadorFicheros;
}

namespace returns {

class PreparedBookRecord {
public:
    // Works out the record of format p_strFormato from the entities named in
    // p_colObjetos, in order. False when it cannot: every record then goes
    // the usual way.
    bool prepare(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                 objects::clsgestorObjetos& p_objObjetos, const formats::clsProcesadorFicheros& p_objFormatos);
    // The record of the instances in p_colDatos (keyed by entity name), as
    // booGENERAR_REGISTRO builds it; false when that fails.
    bool build(const runtime::Collection& p_colDatos, std::string& p_strRegistro);
    // The same record appended to p_strLineas, when it is laid from what was
    // worked out alone, which shows nothing and reads no shared state but the
    // definitions and the formats; false, with p_strLineas as it was, when
    // build would take any other way.
    bool appendLaid(const runtime::Collection& p_colDatos, std::string& p_strLineas);
    // True when records are built from what was worked out.
    bool isPrepared() const { return m_prepared; }
    // True when every record appendLaid gives is ASCII: the fixed fields and
    // the numbers' marks are, and a text outside ASCII is never laid.
    bool laysAscii() const { return m_laysAscii; }

private:
    // How the text of a property is made.
    enum class Form : std::uint8_t {
        Text,               // TEXTO, EPIGRAFE, MARCA holding a text: trimmed
        Whole,              // CODIGO, ENTERO holding a text or a Long: trimmed, "0" for nothing
        Definition,         // any other data type: the definition's own file text
        Date,               // FECHA: "YYYYMMDD"
        Supplies,           // SUPLIDOS: as it stands; may mark the record
        Percentage,         // PORCENTAJE: the hundredths, at most five digits
        SignedAmount,       // IMPORTE_SIGNO: "N" or "", then the hundredths of the magnitude
        UnsignedAmount,     // IMPORTE_SIN_SIGNO: the amount's digits without separators
    };
    struct Property {
        std::string code;
        Form form = Form::Text;
        std::size_t slot = 0;       // its text in m_values (from 0); SignedAmount also slot + 1
    };
    struct Entity {
        std::string name;
        std::size_t hash = 0;
        objects::clsDefinicionObjeto* definition = nullptr;
        std::vector<Property> properties;
        // The fields of the record plan that read its properties, in their order.
        objects::RecordPlan::Field first = 0;
        objects::RecordPlan::Field end = 0;
        bool definitionTexts = false;  // some property takes the definition's own file text
    };

    bool prepareEntity(const std::string& p_strNombre, objects::clsgestorObjetos& p_objObjetos);
    bool addSlot(std::int32_t p_lngCampo);
    // The texts of one record over the kept values; false sends the record
    // the usual way.
    bool fill(const runtime::Collection& p_colDatos, bool& p_booTerminaEnX);
    // The text of one property from the value its instance holds; false
    // sends the record the usual way.
    bool fillText(const Property& p_Property, const runtime::Variant& p_Value, bool& p_booTerminaEnX);
    // Whether the supplied amounts mark the record; false when the common
    // part's two values cannot be read as texts (the usual way then).
    bool suppliesMark(bool& p_booMarca);
    // The plan's names: each entity's properties in order, then the common
    // part's two values the supplies' mark reads.
    void makePlan();
    // The record laid from the texts at the places the format gives them,
    // from p_at of p_strRegistro on; false sends it to the record engine.
    bool lay(std::string& p_strRegistro, std::size_t p_at);
    bool usual(const runtime::Collection& p_colDatos, std::string& p_strRegistro) const;
    // How far the prepared way took the record: laid in full, its texts
    // filled for the record engine, or not at all (the usual way).
    enum class Way { Laid, Engine, Usual };
    Way laidOut(const runtime::Collection& p_colDatos, std::string& p_strRegistro, std::size_t p_at,
                bool& p_booTerminaEnX);

    bool m_prepared = false;
    std::string m_format;
    runtime::Collection m_objects;  // the entity names, for the usual way
    const formats::clsProcesadorFicheros* m_formats = nullptr;
    std::vector<Entity> m_entities;
    bool m_hasSupplies = false;
    // Where each record's values are read; the first of the supplies' two fields.
    objects::clsgestorObjetos* m_dictionary = nullptr;
    std::unique_ptr<objects::RecordPlan> m_plan;
    objects::RecordPlan::Field m_supplied = 0;
    std::vector<const runtime::Variant*> m_runValues;  // an entity's values as the plan reads them, by property
    // The field values under "K_" + field number, each at its number when
    // the numbers allow it (m_positions, by slot).
    runtime::Collection m_values;
    std::vector<std::string> m_keys;
    std::vector<std::size_t> m_keyHashes;
    std::vector<std::int32_t> m_fields;
    std::vector<std::int32_t> m_positions;
    // Each text is laid from its slot's view: a trimmed text or the supplies
    // where the instance holds them, a number or a date in the slot's room
    // (or in its text, where its writer needs a string), the definition's own
    // text in its text. A view is copied into its text only when the record
    // engine is to build the record.
    struct Slot {
        std::string* text = nullptr;  // its value in m_values, found once
        std::string_view view;
        std::array<char, 24> room{};
        std::string_view roomText(const char* p_end) const
        {
            return std::string_view(room.data(), static_cast<std::size_t>(p_end - room.data()));
        }
    };
    std::vector<Slot> m_slots;  // never resized once prepared
    std::vector<std::size_t> m_viewSlots;
    void copyViews();
    // Where the record engine lays each field, and the slot of each field's
    // value; no layout when some field has no slot (the engine's message).
    std::shared_ptr<const formats::RecordLayout> m_layout;
    struct Laid {
        const formats::RecordLayout::Place* place;
        const std::string_view* view;  // its slot's view
        // An empty text lays the bytes m_blank already holds there, and no
        // other field lays any of them: it is not laid again.
        bool blankWhenEmpty = false;
    };
    // Fills m_blank and finds the fields blank when empty.
    void findBlankWhenEmpty();
    // The bytes writeField may lay for a field: its place, or its room and marks when longer.
    static std::pair<std::size_t, std::size_t> spanOf(const formats::RecordLayout::Place& p_Place);
    // The record's blank with the empty text of each field blank when empty laid.
    std::string m_blank;
    std::vector<Laid> m_laid;
    bool m_laysAscii = false;
    std::string m_scratch;
};

}  // namespace returns
