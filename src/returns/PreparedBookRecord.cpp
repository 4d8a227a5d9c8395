#include "returns/PreparedBookRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "base/FCC.h"
#include "books/TQ340_MAIN.h"
#include "formats/RecordLayout.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace returns {
namespace {

// Field numbers beyond this keep their values in the order they are added.
constexpr std::int32_t kMaxFieldInPlace = 4096;

const std::string* textAt(const runtime::Collection& texts, std::int32_t position)
{
    const runtime::Variant* item = texts.find(position);
    return item ? item->stringPtr() : nullptr;
}

// The field number of a tag piece as the usual way reads it: its leading number.
std::int32_t fieldOf(const std::string& piece)
{
    return static_cast<std::int32_t>(std::strtol(piece.c_str(), nullptr, 10));
}

// "DD-MM-YYYY" as writeFecha_PAN_AAAAMMDD gives it for a date of ten ASCII
// characters, "YYYYMMDD", laid in the eight bytes at `laid`; false for any
// other text, which goes that way.
bool layPlainDate(const std::string& date, char* laid)
{
    if (date.size() != 10) return false;
    for (const char c : date)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    const char order[8] = {date[6], date[7], date[8], date[9], date[3], date[4], date[0], date[1]};
    std::memcpy(laid, order, sizeof order);
    return true;
}

}  // namespace

bool PreparedBookRecord::addSlot(std::int32_t p_lngCampo)
{
    std::string key = "K_" + std::to_string(p_lngCampo);
    // A field filled twice fails every record the usual way.
    for (const std::string& other : m_keys)
        if (runtime::equalsNoCase(other, key)) return false;
    m_keyHashes.push_back(runtime::Collection::keyHash(key));
    m_keys.push_back(std::move(key));
    m_fields.push_back(p_lngCampo);
    return true;
}

bool PreparedBookRecord::prepareEntity(const std::string& p_strNombre, objects::clsgestorObjetos& p_objObjetos)
{
    Entity entity;
    entity.name = p_strNombre;
    entity.hash = runtime::Collection::keyHash(p_strNombre);
    entity.definition = p_objObjetos.definicion(p_strNombre);
    if (!entity.definition) return false;
    objects::clsDefinicionObjeto& definition = *entity.definition;

    // The file texts: every property with a field number, in dictionary order.
    const std::int32_t count = definition.propertyCount();
    if (count > INT16_MAX) return false;
    for (std::int32_t position = 1; position <= count; ++position) {
        Property property;
        property.code = definition.strPropiedad(static_cast<std::int16_t>(position));
        if (property.code.empty()) return false;
        const std::int32_t field = definition.lngContador(property.code);
        if (field == 0) continue;
        const std::string type = definition.strTipoDato(property.code);
        if (type == "TEXTO" || type == "EPIGRAFE" || type == "MARCA")
            property.form = Form::Text;
        else if (type == "CODIGO" || type == "ENTERO")
            property.form = Form::Whole;
        else {
            property.form = Form::Definition;
            entity.definitionTexts = true;
        }
        property.slot = m_keys.size();
        if (!addSlot(field)) return false;
        entity.properties.push_back(std::move(property));
    }

    // The custom conversions, in the order the entity lists its properties.
    runtime::Collection names;
    p_objObjetos.ObtenerListaPropiedades(p_strNombre, names);
    for (const runtime::Variant& item : names) {
        const std::string* name = item.stringPtr();
        if (!name) return false;
        const runtime::CollectionPtr pieces = TQ340_MAIN::colDividirTag(p_objObjetos.strTag(p_strNombre, *name));
        const std::string* mark = textAt(*pieces, 1);
        if (pieces->count() < 2 || !mark || runtime::toUpper(*mark) != "MAC") continue;
        const std::string* kindText = textAt(*pieces, 2);
        const std::string kind = kindText ? runtime::toUpper(*kindText) : std::string();
        Property property;
        property.code = *name;
        std::string memoryType = "CUR";
        if (kind == "FECHA") property.form = Form::Date, memoryType = "STR";
        else if (kind == "SUPLIDOS") property.form = Form::Supplies, memoryType = "STR";
        else if (kind == "PORCENTAJE") property.form = Form::Percentage;
        else if (kind == "IMPORTE_SIGNO") property.form = Form::SignedAmount;
        else if (kind == "IMPORTE_SIN_SIGNO") property.form = Form::UnsignedAmount;
        else return false;  // a wrong kind, with its message, is the usual way's
        // The value is read as its own memory type, with no conversion.
        if (p_objObjetos.strTipoMemoria(p_strNombre, *name) != memoryType) return false;
        if (pieces->count() < 3) return false;
        property.slot = m_keys.size();
        if (!addSlot(fieldOf(*textAt(*pieces, 3)))) return false;
        if (property.form == Form::SignedAmount) {
            if (pieces->count() < 4) return false;
            if (!addSlot(fieldOf(*textAt(*pieces, 4)))) return false;
        }
        if (property.form == Form::Supplies) m_hasSupplies = true;
        entity.properties.push_back(std::move(property));
    }
    m_entities.push_back(std::move(entity));
    return true;
}

void PreparedBookRecord::makePlan()
{
    std::vector<objects::RecordPlan::Name> names;
    for (Entity& entity : m_entities) {
        entity.first = names.size();
        for (const Property& property : entity.properties) names.push_back({entity.name, property.code});
        entity.end = names.size();
    }
    m_supplied = names.size();
    if (m_hasSupplies) {
        names.push_back({"LF_COM", "COM_SUPLIDOS"});
        names.push_back({"LF_COM", "COM_CLAVE_OPERACION"});
    }
    m_plan = std::make_unique<objects::RecordPlan>(names);
    m_runValues.assign(names.size(), nullptr);
}

bool PreparedBookRecord::prepare(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                                 objects::clsgestorObjetos& p_objObjetos,
                                 const formats::clsProcesadorFicheros& p_objFormatos)
{
    m_prepared = false;
    m_format = p_strFormato;
    m_formats = &p_objFormatos;
    m_objects.clear();
    m_entities.clear();
    m_keys.clear();
    m_keyHashes.clear();
    m_fields.clear();
    m_positions.clear();
    m_layout.reset();
    m_laid.clear();
    m_slots.clear();
    m_viewSlots.clear();
    m_laysAscii = false;
    m_hasSupplies = false;
    for (const runtime::Variant& name : p_colObjetos) m_objects.add(name);
    const bool worked = platform::quietly([&] {
        for (const runtime::Variant& name : p_colObjetos) {
            const std::string* entity = name.stringPtr();
            if (!entity || !prepareEntity(*entity, p_objObjetos)) return false;
        }
        return true;
    });
    if (!worked) return false;
    m_dictionary = &p_objObjetos;
    makePlan();
    // The record engine looks each value up first at its field's number:
    // each value stands there, with unkeyed fillers in the gaps, so that
    // every lookup is answered in place.
    m_values.clear();
    const std::int32_t last = m_fields.empty() ? 0 : *std::max_element(m_fields.begin(), m_fields.end());
    const bool inPlace = !m_fields.empty() && last <= kMaxFieldInPlace &&
                         *std::min_element(m_fields.begin(), m_fields.end()) >= 1;
    if (inPlace) {
        std::vector<std::int32_t> slotAt(static_cast<std::size_t>(last) + 1, -1);
        for (std::size_t slot = 0; slot < m_fields.size(); ++slot)
            slotAt[static_cast<std::size_t>(m_fields[slot])] = static_cast<std::int32_t>(slot);
        m_positions.assign(m_keys.size(), 0);
        for (std::int32_t position = 1; position <= last; ++position) {
            const std::int32_t slot = slotAt[static_cast<std::size_t>(position)];
            if (slot < 0) {
                if (!m_values.add(runtime::Variant())) return false;
                continue;
            }
            const auto at = static_cast<std::size_t>(slot);
            if (!m_values.add(runtime::Variant(std::string()), m_keys[at], m_keyHashes[at])) return false;
            m_positions[at] = position;
        }
    } else {
        for (std::size_t slot = 0; slot < m_keys.size(); ++slot) {
            if (!m_values.add(runtime::Variant(std::string()), m_keys[slot], m_keyHashes[slot])) return false;
            m_positions.push_back(static_cast<std::int32_t>(slot + 1));
        }
    }
    m_slots.assign(m_keys.size(), Slot());
    for (std::size_t slot = 0; slot < m_keys.size(); ++slot) {
        runtime::Variant* value = m_values.replaceable(m_positions[slot], m_keys[slot], m_keyHashes[slot]);
        m_slots[slot].text = value ? value->stringPtr() : nullptr;
        if (!m_slots[slot].text) return false;
    }
    for (const Entity& entity : m_entities)
        for (const Property& property : entity.properties) {
            if (property.form == Form::Definition) continue;
            const std::size_t slots = property.form == Form::SignedAmount ? 2 : 1;
            for (std::size_t slot = property.slot; slot < property.slot + slots; ++slot) m_viewSlots.push_back(slot);
        }
    // The places of the fields, each with the slot of its key.
    m_layout = m_keys.empty() ? nullptr : p_objFormatos.recordLayout(p_strFormato);
    if (m_layout) {
        for (const formats::RecordLayout::Place& place : m_layout->places()) {
            std::size_t slot = 0;
            while (slot < m_keys.size() && !runtime::equalsNoCase(m_keys[slot], place.clave)) ++slot;
            if (slot == m_keys.size()) {
                m_layout.reset();
                m_laid.clear();
                break;
            }
            m_laid.push_back({&place, &m_slots[slot].view});
        }
    }
    if (m_layout) findBlankWhenEmpty();
    if (m_layout) {
        m_laysAscii = runtime::isAscii(m_blank);
        for (const Laid& laid : m_laid)
            m_laysAscii = m_laysAscii && runtime::isAscii(laid.place->campo.prefijo) &&
                          runtime::isAscii(laid.place->campo.sufijo);
    }
    m_prepared = true;
    return true;
}

void PreparedBookRecord::findBlankWhenEmpty()
{
    // Only a field written in place is known to lay an empty text the same
    // way every time; each is tried over the blank record, and none is left
    // out where the bytes fields lay could meet.
    using Escritura = formats::DirectField::Escritura;
    m_blank = m_layout->blank();
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const Laid& laid : m_laid) spans.push_back(spanOf(*laid.place));
    std::sort(spans.begin(), spans.end());
    const std::string& blank = m_layout->blank();
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].second > blank.size() || (i > 0 && spans[i].first < spans[i - 1].second)) return;
    std::string probe = blank;
    for (Laid& laid : m_laid) {
        const formats::RecordLayout::Place& place = *laid.place;
        if (place.obligatorio || place.campo.escritura == Escritura::No) continue;
        char* const at = probe.data() + place.inicio;
        if (!formats::direct::writeField(place.campo, at, "", 0)) continue;
        // An empty text that lays bytes of its own (a number's zeros) is laid
        // into the kept blank once, where any other text of the field lays
        // over all of them: the field's bytes are exactly its place's.
        const auto [start, end] = spanOf(place);
        laid.blankWhenEmpty = probe == blank || end - start == place.largo;
        if (laid.blankWhenEmpty) std::memcpy(m_blank.data() + start, at, end - start);
        probe = blank;
    }
}

std::pair<std::size_t, std::size_t> PreparedBookRecord::spanOf(const formats::RecordLayout::Place& p_Place)
{
    // A number lays its marks around its digits.
    const std::size_t room = static_cast<std::size_t>(std::max<std::int16_t>(p_Place.campo.longitud, 0));
    const std::size_t marks = p_Place.campo.prefijo.size() + p_Place.campo.sufijo.size();
    return {p_Place.inicio, p_Place.inicio + std::max(p_Place.largo, room + marks)};
}

bool PreparedBookRecord::suppliesMark(bool& p_booMarca)
{
    // The supplied amounts mark the record unless the operation key is one
    // of cash accounting; both are read from the common part.
    const runtime::Variant* values[2] = {};
    m_plan->readRun(m_supplied, m_supplied + 2, values);
    const std::string* supplied = values[0] ? values[0]->stringPtr() : nullptr;
    const std::string* key = values[1] ? values[1]->stringPtr() : nullptr;
    if (!supplied || !key) return false;
    p_booMarca = false;
    if (runtime::trimView(*supplied).empty()) return true;
    // The keys of cash accounting are one byte each, "Z" the only letter:
    // capitals keep a text's length and change only a..z among single bytes.
    const std::string_view clave = runtime::trimView(*key);
    const char c = clave.size() == 1 ? clave.front() : '\0';
    p_booMarca = !(c == 'Z' || c == 'z' || (c >= '1' && c <= '8'));
    return true;
}

// Inline, as a hint: called for every property of every record; as a call it cost building a record 10 %.
inline bool PreparedBookRecord::fillText(const Property& p_Property, const runtime::Variant& p_Value, bool& p_booTerminaEnX)
{
    Slot* const slot = &m_slots[p_Property.slot];
    std::string& text = *slot->text;
    std::string_view& view = slot->view;
    char* const room = slot->room.data();
    const std::string* held = p_Value.stringPtr();
    switch (p_Property.form) {
    case Form::Text:
        if (!held) return false;
        view = runtime::trimView(*held);
        return true;
    case Form::Whole: {
        std::int32_t whole = 0;
        if (held) {
            view = runtime::trimView(*held);
            if (view.empty()) view = "0";
        } else if (p_Value.tryGetLong(whole)) {
            view = slot->roomText(std::to_chars(room, room + slot->room.size(), whole).ptr);
        } else {
            return false;
        }
        return true;
    }
    case Form::Definition:
        return true;  // in fill, once nothing can send the record the usual way
    case Form::Date:
        if (!held) return false;
        if (layPlainDate(*held, room)) {
            view = std::string_view(room, 8);
        } else {
            TQ340_MAIN::writeFecha_PAN_AAAAMMDD(*held, text);
            view = text;
        }
        return true;
    case Form::Supplies: {
        if (!held) return false;
        view = *held;
        bool marks = false;
        if (!suppliesMark(marks)) return false;
        if (marks) p_booTerminaEnX = true;
        return true;
    }
    case Form::Percentage:
    case Form::SignedAmount:
    case Form::UnsignedAmount:
        break;
    }
    runtime::Currency amount;
    if (!p_Value.tryGetCurrency(amount)) return false;
    if (p_Property.form == Form::UnsignedAmount) {
        FCC::writeCUR_FIC(amount, 2, text);
        std::erase_if(text, [](char c) { return c == '.' || c == ','; });
        view = text;
        return true;
    }
    runtime::Currency magnitude = amount, hundredfold;
    if (p_Property.form == Form::SignedAmount && !runtime::Currency::abs(amount, magnitude)) return false;
    // The hundredths laid straight; only a very large amount is multiplied
    // out (and may fail the record).
    Slot& at = p_Property.form == Form::Percentage ? slot[0] : slot[1];
    std::array<char, 24>& digits = at.room;
    std::string_view hundredths;
    if (const char* start = FCC::layHundredths(magnitude, digits.data() + digits.size())) {
        hundredths = std::string_view(start, static_cast<std::size_t>(digits.data() + digits.size() - start));
    } else {
        if (!runtime::Currency::multiply(magnitude, std::int64_t{100}, hundredfold)) return false;
        FCC::writeCUR_FIC(hundredfold, 0, *at.text);
        hundredths = *at.text;
    }
    if (p_Property.form == Form::Percentage) {
        if (hundredths.size() > 5) hundredths.remove_prefix(hundredths.size() - 5);
        view = hundredths;
    } else {
        view = amount.isNegative() ? "N" : "";
        slot[1].view = hundredths;
    }
    return true;
}

bool PreparedBookRecord::fill(const runtime::Collection& p_colDatos, bool& p_booTerminaEnX)
{
    // The texts are written where prepare() found them; the values count
    // as changed once per record.
    if (!m_slots.empty() && !m_values.replaceable(m_positions[0], m_keys[0], m_keyHashes[0])) return false;
    m_plan->start(*m_dictionary, p_colDatos);
    for (const Entity& entity : m_entities) {
        // An entity that gives no field still has to be in the record's data.
        if (entity.first == entity.end) {
            const runtime::Variant* item = p_colDatos.find(entity.name, entity.hash);
            if (!item || !item->collectionPtr()) return false;
            continue;
        }
        const runtime::Variant** values = m_runValues.data();
        m_plan->readRun(entity.first, entity.end, values);
        for (const Property& property : entity.properties) {
            const runtime::Variant* value = *values++;
            if (!value || !fillText(property, *value, p_booTerminaEnX)) return false;
        }
    }
    // The definition's own texts show their messages themselves.
    for (const Entity& entity : m_entities) {
        if (!entity.definitionTexts) continue;
        const runtime::Collection& instance = *m_plan->instance(entity.first);
        for (const Property& property : entity.properties)
            if (property.form == Form::Definition) {
                Slot& slot = m_slots[property.slot];
                *slot.text = entity.definition->strValorFIC(property.code, instance);
                slot.view = *slot.text;
            }
    }
    return true;
}

bool PreparedBookRecord::usual(const runtime::Collection& p_colDatos, std::string& p_strRegistro) const
{
    return TQ340_MAIN::booGENERAR_REGISTRO(m_format, m_objects, p_colDatos, p_strRegistro);
}

bool PreparedBookRecord::lay(std::string& p_strRegistro, std::size_t p_at)
{
    p_strRegistro.resize(p_at);
    p_strRegistro.append(m_blank);
    char* const record = p_strRegistro.data() + p_at;
    for (const Laid& laid : m_laid) {
        const std::string_view text = *laid.view;
        if (text.empty() && laid.blankWhenEmpty) continue;
        if (!formats::RecordLayout::write(*laid.place, text, record, m_scratch)) return false;
    }
    return true;
}

void PreparedBookRecord::copyViews()
{
    for (const std::size_t slot : m_viewSlots) m_slots[slot].text->assign(m_slots[slot].view);
}

PreparedBookRecord::Way PreparedBookRecord::laidOut(const runtime::Collection& p_colDatos, std::string& p_strRegistro,
                                                    std::size_t p_at, bool& p_booTerminaEnX)
{
    if (!m_prepared) return Way::Usual;
    bool filled = false;
    if (!platform::quietly([&] { filled = fill(p_colDatos, p_booTerminaEnX); }) || !filled) return Way::Usual;
    if (!m_layout || !m_layout->current(*m_formats) || !lay(p_strRegistro, p_at)) {
        // The record engine reads every text from its slot.
        if (!platform::quietly([&] { copyViews(); })) return Way::Usual;
        return Way::Engine;
    }
    // All ASCII: the first 499 characters are bytes.
    if (p_booTerminaEnX) {
        if (p_strRegistro.size() - p_at > 499) p_strRegistro.resize(p_at + 499);
        p_strRegistro.push_back('X');
    }
    return Way::Laid;
}

bool PreparedBookRecord::build(const runtime::Collection& p_colDatos, std::string& p_strRegistro)
{
    bool endsInX = false;
    switch (laidOut(p_colDatos, p_strRegistro, 0, endsInX)) {
    case Way::Laid:
        return true;
    case Way::Usual:
        return usual(p_colDatos, p_strRegistro);
    case Way::Engine:
        break;
    }
    // The record engine answers a record it cannot build with an empty text,
    // after its own message: that is a failure of this record.
    p_strRegistro = m_formats->strGenerarRegistro(m_format, m_values);
    if (p_strRegistro.empty()) return false;
    if (endsInX) p_strRegistro = std::string(runtime::leftChars(p_strRegistro, 499)) + "X";
    return true;
}

bool PreparedBookRecord::appendLaid(const runtime::Collection& p_colDatos, std::string& p_strLineas)
{
    const std::size_t at = p_strLineas.size();
    bool endsInX = false;
    if (laidOut(p_colDatos, p_strLineas, at, endsInX) == Way::Laid) return true;
    p_strLineas.resize(at);
    return false;
}

}  // namespace returns
