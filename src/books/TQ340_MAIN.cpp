// Shared procedures of the start-up module used by the invoice books.
#include "books/TQ340_MAIN.h"

#include "runtime/Text.h"
#include "base/FCC.h"
#include "base/QLG_STR.h"
#include "books/BookServices.h"
#include "formats/FormatsSnapshot.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"
#include "runtime/Remembered.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace TQ340_MAIN {

using platform::raiseFailure;

namespace {

[[noreturn]] void raise(const db::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

bool hasField(db::Database& database, const std::string& table, const std::string& field)
{
    db::TableDef definition;
    db::Error error;
    if (!database.tableDef(table, definition, error)) raise(error);
    return definition.field(field) != nullptr;
}

db::FieldDef fieldOfDeclaredType(const std::string& name, const std::string& declared)
{
    db::FieldDef field;
    field.name = name;
    std::int32_t size = 0;
    field.type = db::fieldTypeOfDeclared(declared, &size);
    field.size = size;
    return field;
}

}  // namespace

std::string strIdiomaAplicacion() { return books::bookServices().idioma; }

std::string strMensajeDefecto(const std::string& p_strObjeto, std::int32_t p_lngNumero,
                              const std::string& p_strDefecto)
{
    std::string text;
    const books::BookServices& services = books::bookServices();
    if (services.mensajesAdelantados) {
        // A worker's: the default when the text is not at hand, and the work is done again where it is.
        services.mensajesAdelantados(p_strObjeto, p_lngNumero, text);
        return text.empty() ? p_strDefecto : text;
    }
    const auto& messages = services.mensajes;
    if (messages) platform::quietly([&] { text = messages->strMensaje(p_strObjeto, p_lngNumero, strIdiomaAplicacion()); });
    return text.empty() ? p_strDefecto : text;
}

runtime::Currency curCalcularPorcentaje(runtime::Currency p_curImporte, runtime::Currency p_curPorcentaje)
{
    // The product of two amounts of four decimals has eight; a percentage
    // takes two more off. One exact division, then the rounding to cents.
    // Every record's quota and surcharge come here: when the product fits in
    // 64 bits (any base below some nine hundred million at a rate up to 100)
    // it is divided there by a constant, a few instructions for the same result.
    constexpr std::int64_t kDivisor = runtime::Currency::Scale * 100;
    if (std::int64_t narrow = 0; !__builtin_mul_overflow(p_curImporte.raw(), p_curPorcentaje.raw(), &narrow)) {
        std::int64_t quotient = narrow / kDivisor;
        const std::int64_t rest = narrow % kDivisor;
        if ((rest < 0 ? -rest : rest) * 2 >= kDivisor) quotient += narrow < 0 ? -1 : 1;
        return FCC::curRedondear(runtime::Currency::fromRaw(quotient), 2);
    }
    const __int128 product = static_cast<__int128>(p_curImporte.raw()) * p_curPorcentaje.raw();
    const __int128 divisor = static_cast<__int128>(runtime::Currency::Scale) * 100;
    __int128 quotient = product / divisor;
    const __int128 rest = product % divisor;
    if ((rest < 0 ? -rest : rest) * 2 >= divisor) quotient += product < 0 ? -1 : 1;
    if (quotient > INT64_MAX || quotient < INT64_MIN) {
        platform::MsgBox(runtime::standardDescription(runtime::err::Overflow), platform::vb::Information);
        return {};
    }
    return FCC::curRedondear(runtime::Currency::fromRaw(static_cast<std::int64_t>(quotient)), 2);
}

bool booImporteDentroMargen(runtime::Currency p_curA, runtime::Currency p_curB, runtime::Currency p_curMargen)
{
    bool result = false;
    platform::guarded("Obtener Valores Partidas", [&] {
        if (p_curA.isNegative() != p_curB.isNegative()) return;
        runtime::Currency a, b, low, high;
        runtime::Error error;
        if (!runtime::Currency::abs(p_curA, a, &error) || !runtime::Currency::abs(p_curB, b, &error) ||
            !runtime::Currency::subtract(b, p_curMargen, low, &error) ||
            !runtime::Currency::add(b, p_curMargen, high, &error))
            throw platform::Failure(error.description, static_cast<int>(error.number));
        result = low <= a && a <= high;
    });
    return result;
}

std::string strFecha_PAN_AAAAMMDD(const std::string& p_strFecha)
{
    std::string result;
    writeFecha_PAN_AAAAMMDD(p_strFecha, result);
    return result;
}

void writeFecha_PAN_AAAAMMDD(const std::string& p_strFecha, std::string& p_strSalida)
{
    p_strSalida.clear();
    if (p_strFecha.empty()) return;
    // A text of ten characters is taken as it stands, without a copy.
    const bool asItStands = runtime::charCount(p_strFecha) == 10;
    const std::string normalised = asItStands ? std::string() : FCC::strNormalizarFecha(p_strFecha);
    const std::string& date = asItStands ? p_strFecha : normalised;
    if (date.size() != 10) return;
    p_strSalida.append(date, 6, 4).append(date, 3, 2).append(date, 0, 2);
}

void NuevoCampoBD(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                  const std::string& p_strTipo)
{
    platform::guarded("NuevoCampoBD", [&] {
        if (hasField(p_Dtb, p_strTabla, p_strCampo)) return;
        db::Error error;
        if (!p_Dtb.createField(p_strTabla, fieldOfDeclaredType(p_strCampo, p_strTipo), error)) raise(error);
    });
}

bool CambioTipoCampoBD(const std::string& p_strRuta, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strTipo)
{
    return platform::guarded("CambioTipoCampoBD", [&] {
        db::Database database;
        db::Error error;
        if (!database.open(p_strRuta, {.exclusive = true}, error)) raise(error);
        if (!hasField(database, p_strTabla, p_strCampo)) {
            db::fail(error, db::jet::ItemNotFound, p_strCampo);
            raise(error);
        }
        const std::string aux = "AUX";
        const std::string table = db::quoteSqlName(p_strTabla);
        const std::string column = db::quoteSqlName(p_strCampo);
        const std::string auxColumn = db::quoteSqlName(aux);
        db::ScopedTransaction transaction(database, error);
        if (!transaction.isActive()) raise(error);
        // The values go to the temporary column and back by name, so the
        // column may change its place in the table without any value moving
        // to another column.
        const auto run = [&](const std::string& sql) {
            if (!database.execute(sql, error)) raise(error);
        };
        if (!database.createField(p_strTabla, fieldOfDeclaredType(aux, p_strTipo), error)) raise(error);
        run("UPDATE " + table + " SET " + auxColumn + " = " + column);
        run("ALTER TABLE " + table + " DROP COLUMN " + column);
        if (!database.createField(p_strTabla, fieldOfDeclaredType(p_strCampo, p_strTipo), error)) raise(error);
        run("UPDATE " + table + " SET " + column + " = " + auxColumn);
        run("ALTER TABLE " + table + " DROP COLUMN " + auxColumn);
        if (!transaction.commit(error)) raise(error);
        return true;
    });
}

std::string strSignoImporte(runtime::Currency p_curImporte) { return p_curImporte.isNegative() ? "-" : "+"; }

bool booMismoSigno(runtime::Currency p_curA, runtime::Currency p_curB)
{
    return strSignoImporte(p_curA) == strSignoImporte(p_curB);
}

bool booAgregarMAC(runtime::Collection& p_colMAC, const std::string& p_strValor, std::int32_t p_lngCampo)
{
    return platform::guarded("booAgregarMAC", [&] {
        runtime::Error error;
        platform::check(p_colMAC.add(runtime::Variant(p_strValor), "K_" + std::to_string(p_lngCampo), &error), error);
    });
}

runtime::CollectionPtr colDividirTag(const std::string& p_strTag)
{
    auto pieces = runtime::Collection::create();
    platform::quietly([&] { QLG_STR::DescomponerCadena(p_strTag, ":", *pieces, 0, true, false); });
    return pieces;
}

namespace {

// The text at a position of a collection of texts; "" for anything else.
std::string textAt(const runtime::Collection& texts, std::int32_t position)
{
    const runtime::Variant* item = texts.find(position);
    const std::string* text = item ? item->stringPtr() : nullptr;
    return text ? *text : std::string();
}

// A custom conversion read from a property's tag "MAC:<kind>:<n>[:<m>]".
struct CustomConversion {
    std::string kind;  // in capitals
    runtime::CollectionPtr pieces;

    // Field number of piece 3 (n) or 4 (m): its leading number; a missing
    // piece is a failure, as reading past the tag's end is.
    std::int32_t field(std::int32_t piece) const
    {
        if (piece > pieces->count()) raiseFailure(runtime::err::SubscriptOutOfRange);
        const std::string text = textAt(*pieces, piece);
        return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
    }
};

// The conversion of a property's tag, or false when the tag names none.
bool conversionOfTag(const std::string& tag, CustomConversion& conversion)
{
    // Only a tag whose first piece is "MAC" names one: nearly every property's
    // tag is told at a glance, without splitting it into pieces.
    const std::size_t colon = tag.find(':');
    if (colon == std::string::npos ||
        !runtime::equalsNoCase(runtime::trimView(std::string_view(tag).substr(0, colon)), "MAC"))
        return false;
    conversion.pieces = colDividirTag(tag);
    if (conversion.pieces->count() < 2 || runtime::toUpper(textAt(*conversion.pieces, 1)) != "MAC") return false;
    conversion.kind = runtime::toUpper(textAt(*conversion.pieces, 2));
    return true;
}

[[noreturn]] void wrongKind(const std::string& tag)
{
    platform::MsgBox(runtime::systemText("books.wrongConversionKind", {tag}), platform::vb::Information);
    throw platform::Failure(runtime::systemText("books.wrongConversionKind", {tag}));
}

objects::clsgestorObjetos& dictionary()
{
    const auto& objects = books::bookServices().objetos;
    if (!objects) raiseFailure(runtime::err::ObjectNotSet);
    return *objects;
}

const runtime::Collection& instanceOf(const runtime::Collection& record, const std::string& entity)
{
    const runtime::Variant* item = record.find(entity);
    const runtime::Collection* instance = item ? item->collectionPtr() : nullptr;
    if (!instance) raiseFailure(runtime::err::InvalidCall);
    return *instance;
}

// The value of an official-file amount field: its digits as hundredths; 0
// for anything that is not a number.
runtime::Currency hundredths(std::string_view field)
{
    runtime::Currency value;
    // Digits alone, as nearly every amount field is, are read as they stand.
    if (runtime::Currency::fromHundredthsDigits(field, value)) return value;
    // Only digits, a point and a sign are read, and blanks and tabs are
    // trimmed: the text is taken as it stands.
    if (!runtime::Currency::fromText(field, value)) return {};
    runtime::Error error;
    platform::check(runtime::Currency::divide(value, 100, value, &error), error);
    return value;
}

// True when the operation key of the record's common part lets its supplied
// amounts mark the record: any key but the cash-accounting ones.
bool marksSupplies(objects::clsgestorObjetos& objects, const runtime::Collection& record)
{
    const runtime::Collection& common = instanceOf(record, "LF_COM");
    std::string supplied, key;
    objects.RecuperarValor("LF_COM", "COM_SUPLIDOS", supplied, common);
    objects.RecuperarValor("LF_COM", "COM_CLAVE_OPERACION", key, common);
    return !runtime::trim(supplied).empty() &&
           !runtime::isOneOf(runtime::toUpper(runtime::trim(key)), {"Z", "1", "2", "3", "4", "5", "6", "7", "8"});
}

}  // namespace

bool booGenerarCamposPersonalizados_MAC(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                        runtime::Collection& p_colMAC, bool& p_booTerminaEnX)
{
    bool failed = false;
    const bool ran = platform::guarded("booGenerarCamposPersonalizados_MAC", [&] {
        objects::clsgestorObjetos& objects = dictionary();
        const runtime::Collection& instance = instanceOf(p_colDatos, p_strObjeto);
        // After a failure no value is added, but every property is still read.
        const auto add = [&](const std::string& value, std::int32_t field) {
            if (!failed && !booAgregarMAC(p_colMAC, value, field)) failed = true;
        };
        const auto convert = [&](const std::string& property, const std::string& tag) {
            CustomConversion conversion;
            if (!conversionOfTag(tag, conversion)) return;
            const std::int32_t n = conversion.field(3);
            if (conversion.kind == "FECHA" || conversion.kind == "SUPLIDOS") {
                std::string value;
                objects.RecuperarValor(p_strObjeto, property, value, instance);
                if (conversion.kind == "FECHA") {
                    add(strFecha_PAN_AAAAMMDD(value), n);
                } else {
                    add(value, n);
                    if (marksSupplies(objects, p_colDatos)) p_booTerminaEnX = true;
                }
                return;
            }
            runtime::Currency amount;
            objects.RecuperarValor(p_strObjeto, property, amount, instance);
            runtime::Error error;
            if (conversion.kind == "PORCENTAJE" || conversion.kind == "IMPORTE_SIGNO") {
                runtime::Currency magnitude = amount;
                if (conversion.kind == "IMPORTE_SIGNO") platform::check(runtime::Currency::abs(amount, magnitude, &error), error);
                runtime::Currency hundredfold;
                platform::check(runtime::Currency::multiply(magnitude, 100, hundredfold, &error), error);
                std::string text = FCC::strCUR_FIC(hundredfold, 0);
                if (conversion.kind == "PORCENTAJE") {
                    if (text.size() > 5) text = text.substr(text.size() - 5);
                    add(text, n);
                } else {
                    const std::int32_t m = conversion.field(4);
                    add(amount.isNegative() ? "N" : "", n);
                    add(text, m);
                }
            } else if (conversion.kind == "IMPORTE_SIN_SIGNO") {
                std::string text = FCC::strCUR_FIC(amount, 2);
                std::erase_if(text, [](char c) { return c == '.' || c == ','; });
                add(text, n);
            } else {
                wrongKind(objects.strTag(p_strObjeto, property));
            }
        };
        // The properties and their tags, kept by the dictionary for every
        // record; else listed and asked for one by one, with their messages.
        if (const std::vector<objects::EtiquetaPropiedad>* tagged = objects.etiquetas(p_strObjeto)) {
            for (const objects::EtiquetaPropiedad& entry : *tagged) convert(entry.propiedad, entry.etiqueta);
            return;
        }
        runtime::Collection properties;
        objects.ObtenerListaPropiedades(p_strObjeto, properties);
        for (const runtime::Variant& name : properties) {
            const std::string property = name.stringPtr() ? *name.stringPtr() : std::string();
            convert(property, objects.strTag(p_strObjeto, property));
        }
    });
    return ran && !failed;
}

namespace {

using Conversion = PlanCamposPersonalizados_MAC::Conversion;

// The conversion a property's tag names, split once; none for a tag that names none.
std::optional<Conversion> conversionOfProperty(const std::string& entity, const std::string& property,
                                               const std::string& tag)
{
    CustomConversion custom;
    if (!conversionOfTag(tag, custom)) return std::nullopt;
    std::optional<Conversion> made(std::in_place, objects::PropiedadObjeto(entity, property));
    Conversion& conversion = *made;
    conversion.tipo = custom.kind;
    using Clase = Conversion::Clase;
    const std::string& kind = custom.kind;
    conversion.clase = kind == "FECHA"               ? Clase::Fecha
                       : kind == "SUPLIDOS"          ? Clase::Suplidos
                       : kind == "PORCENTAJE"        ? Clase::Porcentaje
                       : kind == "IMPORTE_SIGNO"     ? Clase::ImporteSigno
                       : kind == "IMPORTE_SIN_SIGNO" ? Clase::ImporteSinSigno
                                                     : Clase::Otra;
    const auto field = [&](std::int32_t piece, bool& present, std::string& key, std::size_t& hash) {
        present = piece <= custom.pieces->count();
        if (!present) return;
        key = "K_" + std::to_string(custom.field(piece));
        hash = runtime::Collection::keyHash(key);
    };
    field(3, conversion.booCampo, conversion.strCampo, conversion.hashCampo);
    field(4, conversion.booSegundoCampo, conversion.strSegundoCampo, conversion.hashSegundoCampo);
    return made;
}

// The record's value under a field's key, its place learnt on the way. Kept
// apart from fieldText, so that the read by place, which every record of an
// import makes, is small enough for the compiler to work in where it is used.
const runtime::Variant* fieldByKey(const runtime::Collection& fields, const std::string& key, std::size_t hash,
                                   std::int32_t& place)
{
    if (const runtime::Variant* value = fields.findAt(place, key, hash)) return value;
    place = fields.positionOf(key, hash);
    return place != 0 ? fields.find(key, hash, place) : nullptr;
}

// The record's text of a field of the conversion, found where it was last
// (taken there without a look at its key when the record's values hold the
// keys where the last call found them, and then from the record itself when
// its values are given in place); a piece the tag lacks or a missing field
// raises.
inline std::string_view fieldText(const runtime::Collection& fields, bool present, const std::string& key,
                                  std::size_t hash, std::int32_t& place, bool byPlace,
                                  const formats::ValuesInPlace* inPlace)
{
    if (!present) raiseFailure(runtime::err::SubscriptOutOfRange);
    if (byPlace && inPlace) {
        const std::optional<std::string_view> text = inPlace->valueAt(runtime::remembered(
            place, [&] { return fields.positionOf(key, hash); }, "the place of a custom field in the record's values"));
        if (!text) raiseFailure(runtime::err::InvalidCall);
        return *text;
    }
    const runtime::Variant* value =
        byPlace ? fields.valueAt(runtime::remembered(place, [&] { return fields.positionOf(key, hash); },
                                                     "the place of a custom field in the record's values"))
                : fieldByKey(fields, key, hash, place);
    if (!value || !value->stringPtr()) raiseFailure(runtime::err::InvalidCall);
    return *value->stringPtr();
}

// The instance's slot under the converted property's name, its place learnt
// on the way; kept apart from slotOfType for the reason fieldByKey is.
runtime::Variant* slotByName(const Conversion& conversion, runtime::Collection& instance)
{
    const std::string& name = conversion.propiedad.propiedad();
    if (runtime::Variant* slot = instance.replaceable(conversion.lugarObjeto, name, conversion.hashPropiedad))
        return slot;
    conversion.lugarObjeto = instance.positionOf(name, conversion.hashPropiedad);
    return instance.replaceable(name, conversion.hashPropiedad, conversion.lugarObjeto);
}

// The instance's slot of the converted property when it holds a value of
// the property's memory type, found where it was last (there without a look
// at its key when the instance holds the keys where the last call found
// them); null otherwise.
inline runtime::Variant* slotOfType(const Conversion& conversion, runtime::Collection& instance, bool byPlace)
{
    if (!conversion.memoria) return nullptr;
    runtime::Variant* const slot =
        byPlace ? instance.replaceableAt(runtime::remembered(
                      conversion.lugarObjeto,
                      [&] { return instance.positionOf(conversion.propiedad.propiedad(), conversion.hashPropiedad); },
                      "the place of a custom field's property in its instance"))
                : slotByName(conversion, instance);
    if (!slot) return nullptr;
    const runtime::VariantKind held = conversion.memoria == 'C' ? runtime::VariantKind::Currency : runtime::VariantKind::String;
    return slot->kind() == held ? slot : nullptr;
}

// Whether a call takes the record's fields and the instance's slots where
// the last call found them: the caller said both hold the keys as then, and
// a slot only while no key of the instance has come or gone on the way.
struct ByPlace {
    bool fields = false;
    const formats::ValuesInPlace* inPlace = nullptr;  // the record's values where they lie, read by place
    const runtime::Collection* instance = nullptr;
    std::uint64_t instanceKeys = 0;
    bool slots() const { return fields && instance->keyChanges() == instanceKeys; }
};

// The value of a percentage or an amount, signed or not, from its field's
// text and the text of its digits (the second field of a signed one).
runtime::Currency amountOf(Conversion::Clase kind, std::string_view text, std::string_view digits)
{
    using Clase = Conversion::Clase;
    runtime::Currency amount = hundredths(digits);
    if (kind == Clase::Porcentaje) {
        static const runtime::Currency hundred = [] {
            runtime::Currency whole;
            runtime::Currency::fromWhole(100, whole);
            return whole;
        }();
        if (amount.isNegative() || hundred < amount) amount = {};
    } else if (kind == Clase::ImporteSigno && text.size() == 1 && text[0] == 'N') {
        runtime::Error error;
        platform::check(runtime::Currency::negate(amount, amount, &error), error);
    }
    return amount;
}

// The record's value of one converted property given to the instance; a
// failure raises, as reading past the tag's end or a missing field does.
// A value is written into the slot that holds the property's type, as
// AsignarValor writes it, a text only where it fits the room already held;
// anything else is left to AsignarValor.
bool assignConversion(objects::clsgestorObjetos& objects, const std::string& entity, const Conversion& conversion,
                      runtime::Collection& instance, const runtime::Collection& fields, const ByPlace& byPlace)
{
    const std::string_view text = fieldText(fields, conversion.booCampo, conversion.strCampo, conversion.hashCampo,
                                            conversion.lugarCampo, byPlace.fields, byPlace.inPlace);
    using Clase = Conversion::Clase;
    const Clase kind = conversion.clase;
    if (kind == Clase::Fecha || kind == Clase::Suplidos) {
        bool date = false;
        if (kind == Clase::Fecha) {
            runtime::Currency number;
            if (text.size() == 8 && runtime::Currency::fromHundredthsDigits(text, number))
                date = number > runtime::Currency{};
            else
                date = runtime::charCount(text) == 8 && runtime::Currency::fromText(text, number) &&
                       number > runtime::Currency{};
        }
        // "YYYYMMDD" as "DD-MM-YYYY"; a date that is none as "".
        const auto write = [&](std::string& value) {
            if (kind == Clase::Suplidos) {
                value = text;
            } else if (!date) {
                value.clear();
            } else {
                value.resize(10);
                char* const out = value.data();
                std::memcpy(out, text.data() + 6, 2);
                out[2] = '-';
                std::memcpy(out + 3, text.data() + 4, 2);
                out[5] = '-';
                std::memcpy(out + 6, text.data(), 4);
            }
        };
        const std::size_t size = kind == Clase::Suplidos ? text.size() : date ? 10 : 0;
        if (conversion.memoria == 'S')
            if (runtime::Variant* slot = slotOfType(conversion, instance, byPlace.slots());
                slot && slot->stringPtr()->capacity() >= size) {
                write(*slot->stringPtr());
                return true;
            }
        std::string value;
        write(value);
        return objects.AsignarValor(conversion.propiedad, runtime::Variant(std::move(value)), instance);
    }
    if (kind == Clase::Otra) wrongKind(objects.strTag(entity, conversion.propiedad.propiedad()));
    // A signed amount has its sign in the first field and its digits in the second.
    const std::string_view digits =
        kind == Clase::ImporteSigno
            ? fieldText(fields, conversion.booSegundoCampo, conversion.strSegundoCampo, conversion.hashSegundoCampo,
                        conversion.lugarSegundoCampo, byPlace.fields, byPlace.inPlace)
            : text;
    const runtime::Currency amount = amountOf(kind, text, digits);
    if (conversion.memoria == 'C')
        if (runtime::Variant* slot = slotOfType(conversion, instance, byPlace.slots())) {
            slot->setCurrency(amount);
            return true;
        }
    return objects.AsignarValor(conversion.propiedad, runtime::Variant(amount), instance);
}

}  // namespace

bool booAsignarCamposPersonalizados_MAC(const std::string& p_strObjeto, runtime::Collection& p_colObjeto,
                                        const runtime::Collection& p_colMAC)
{
    return PlanCamposPersonalizados_MAC(p_strObjeto).booAsignar(p_colObjeto, p_colMAC);
}

PlanCamposPersonalizados_MAC::PlanCamposPersonalizados_MAC(const std::string& p_strObjeto) : m_strObjeto(p_strObjeto)
{
    const auto& objects = books::bookServices().objetos;
    const std::vector<objects::EtiquetaPropiedad>* tagged = objects ? objects->etiquetas(p_strObjeto) : nullptr;
    if (!tagged) return;
    for (const objects::EtiquetaPropiedad& entry : *tagged) {
        std::optional<Conversion> conversion = conversionOfProperty(p_strObjeto, entry.propiedad, entry.etiqueta);
        if (!conversion) continue;
        const std::string memory = runtime::trimUpper(objects->strTipoMemoria(p_strObjeto, entry.propiedad));
        conversion->memoria = memory == "CUR" ? 'C' : memory == "STR" ? 'S' : 0;
        conversion->hashPropiedad = runtime::Collection::keyHash(entry.propiedad);
        m_colConversiones.push_back(std::move(*conversion));
    }
    m_booLeido = true;
}

bool PlanCamposPersonalizados_MAC::booAsignar(runtime::Collection& p_colObjeto, const runtime::Collection& p_colMAC,
                                              bool p_booComoAntes, const formats::ValuesInPlace* p_EnLugar) const
{
    // The places learnt by the last whole call stand for this one; they are
    // learnt again by one that goes by key, and kept only when it ends well
    // with the instance's keys as they were.
    const bool byPlaceOnly = booPorLugar(p_booComoAntes);
    const ByPlace byPlace{byPlaceOnly, byPlaceOnly ? p_EnLugar : nullptr, &p_colObjeto, p_colObjeto.keyChanges()};
    m_booAprendido = false;
    return platform::guarded("booAsignarCamposPersonalizados_MAC", [&] {
        objects::clsgestorObjetos& objects = dictionary();
        if (m_booLeido) {
            for (const Conversion& conversion : m_colConversiones)
                if (!assignConversion(objects, m_strObjeto, conversion, p_colObjeto, p_colMAC, byPlace)) return false;
            m_booAprendido = p_colObjeto.keyChanges() == byPlace.instanceKeys;
            if (m_booAprendido && !byPlaceOnly) {
                ++m_lngAprendizajes;
                m_colEscritos.clear();
                for (const Conversion& conversion : m_colConversiones)
                    if (conversion.lugarObjeto > 0) m_colEscritos.push_back(conversion.lugarObjeto);
            }
            return true;
        }
        runtime::Collection properties;
        objects.ObtenerListaPropiedades(m_strObjeto, properties);
        for (const runtime::Variant& name : properties) {
            const std::string property = name.stringPtr() ? *name.stringPtr() : std::string();
            const std::optional<Conversion> conversion =
                conversionOfProperty(m_strObjeto, property, objects.strTag(m_strObjeto, property));
            if (conversion && !assignConversion(objects, m_strObjeto, *conversion, p_colObjeto, p_colMAC, ByPlace{}))
                return false;
        }
        return true;
    });
}

bool booGENERAR_REGISTRO(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                         const runtime::Collection& p_colDatos, std::string& p_strRegistro)
{
    p_strRegistro.clear();
    return platform::guarded("booGENERAR_REGISTRO", [&] {
        const books::BookServices& services = books::bookServices();
        if (!services.objetos || !services.formatos) raiseFailure(runtime::err::ObjectNotSet);
        runtime::Collection values;
        bool endsInX = false;
        for (const runtime::Variant& name : p_colObjetos) {
            const std::string* entity = name.stringPtr();
            if (!entity) raiseFailure(runtime::err::TypeMismatch);
            if (!services.objetos->booObtenerMAC_FIC(instanceOf(p_colDatos, *entity), *entity, values)) return false;
            if (!booGenerarCamposPersonalizados_MAC(*entity, p_colDatos, values, endsInX)) return false;
        }
        // The record engine answers a record it cannot build with an empty
        // text, after its own message: that is a failure of this record.
        std::string record = services.formatos->strGenerarRegistro(p_strFormato, values);
        if (record.empty()) return false;
        if (endsInX) record = std::string(runtime::leftChars(record, 499)) + "X";
        p_strRegistro = record;
        return true;
    });
}

}  // namespace TQ340_MAIN
