// Object instances through the manager: creating, reading and writing values
// with the check of each property's memory type, emptiness, counters,
// defaults, the value list, the dump file, copies and records.
#include <filesystem>
#include <fstream>

#include "objects/ObjectsSupport.h"
#include "objects/TypedValues.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "objects/clsgestorObjetosConsulta.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Remembered.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace objects {

using detail::convertedAs;
using detail::heldAs;
using detail::ofKind;
using detail::ownMemoryType;
using detail::writtenWithoutAllocating;

namespace {

// The comparison is exact, with no trimming or change of case, so the text must be normalised
// first. booCopiarObjeto passes it through trimUpper: " lng" arrives here as "LNG" and is
// accepted.
bool isKnownMemoryType(std::string_view type)
{
    return type == "LNG" || type == "CUR" || type == "BOO" || type == "STR";
}

// A receiver of the memory type's own kind, at its zero value.
runtime::Variant receiverFor(std::string_view type)
{
    // The kind matters more than the zero: RecuperarValor compares the receiver's kind with the
    // property's memory type before it reads, so a receiver of another kind would be refused with
    // a message.
    if (type == "LNG") return runtime::Variant(std::int32_t(0));
    if (type == "CUR") return runtime::Variant(runtime::Currency());
    if (type == "BOO") return runtime::Variant(false);
    // Stands for "STR" but also catches any text not tested above; the caller therefore asks
    // isKnownMemoryType first.
    return runtime::Variant(std::string());
}

}  // namespace

bool clsgestorObjetos::booCrearObjeto(const std::string& p_strObjeto, runtime::Collection& p_Objeto)
{
    // Stays false when the definition is not found, because requireDefinition then raises inside
    // the guard and the assignment is not reached.
    bool result = false;
    platform::guarded("Crear Objeto", [&] { result = requireDefinition(p_strObjeto).booCrearObjeto(p_Objeto); });
    return result;
}

bool clsgestorObjetos::booReponerObjeto(std::string_view p_strObjeto, runtime::Collection& p_Objeto)
{
    // The search here is the one that may give null, not requireDefinition, so an unknown entity
    // simply yields false with no failure raised by this method.
    clsDefinicionObjeto* found = definicion(p_strObjeto);
    return found && found->booReponerObjeto(p_Objeto);
}

bool clsgestorObjetos::booReponerObjeto(std::string_view p_strObjeto, std::uint64_t p_lngSello,
                                        runtime::Collection& p_Objeto)
{
    // Tries to spare the search by name: an entry serves only when its stamp matches, it holds a
    // definition and its entity name is spelled exactly as the one asked for. Without such an
    // entry the overload without a stamp does the work.
    for (const EtiquetasConocidas& k : m_etiquetas)
        if (k.sello == p_lngSello && k.definicion && k.objeto == p_strObjeto) {
            // The stored pointer stands in for the lookup in the lambda, so both must lead to the
            // same definition; a change that replaces definitions has to keep that true for the
            // entries of m_etiquetas.
            clsDefinicionObjeto* found = runtime::remembered(
                k.definicion, [&] { return definicion(p_strObjeto); }, "the definition of an entity's list");
            return found->booReponerObjeto(p_Objeto, p_lngSello);
        }
    return booReponerObjeto(p_strObjeto, p_Objeto);
}

// ---- reading and writing ----------------------------------------------------------

bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      runtime::Variant& p_valor, const runtime::Collection& p_Objeto)
{
    static const std::string title = "Recuperar Valor";
    clsDefinicionObjeto* found = nullptr;
    // The first guard handles the failure of the lookup itself, the second raises and handles the
    // one that says the definition is missing. Both are kept inside guards, so the caller gets
    // false and p_valor is as it was.
    if (!platform::guarded(title, [&] { found = &requireDefinition(p_strObjeto); })) {
        platform::guarded(title, [&] { detail::raiseMissingDefinition(p_strObjeto); });
        return false;
    }
    const std::string memoryType = found->strTipoMemoria(p_strPropiedad);
    // The kind p_valor holds on entry declares what the caller expects. A text receiver for a
    // property of type "LNG" ends here with a message, before the instance is looked at.
    if (!detail::matchesMemoryType(p_valor, memoryType)) {
        platform::MsgBox(runtime::systemText("objects.readWrongType", {p_strPropiedad, p_strObjeto, memoryType}),
                         platform::vb::Information, title);
        return false;
    }
    // The receiver takes the stored value whole, its kind included. When the instance lacks the
    // property, itemByKey raises before the assignment and the receiver keeps its former content.
    return platform::guarded(title, [&] { p_valor = detail::itemByKey(p_Objeto, p_strPropiedad); });
}


// Here, beside the reads through a property named once, so that they take
// the remembered slot without a call.
inline const clsgestorObjetos::PropiedadConocida* clsgestorObjetos::conocidaAlDia(const PropiedadObjeto& p_Propiedad) const
{
    // Entries hold pointers into the definitions, so they count only while Objetos is the same
    // collection with the same change count as when they were recorded. This test has to come
    // before any entry is used.
    if (Objetos && m_objetosConocidos == Objetos.get() && m_cambiosObjetosConocidos == Objetos->changes()) {
        // One number carries both the stamp (high bits) and the index of the entry (low kBitsLugar
        // bits), so a single atomic load cannot pair the stamp of one moment with the index of
        // another. Were kBitsLugar 16, stamp 3 and index 5 would be stored as 3 * 65536 + 5 =
        // 196613; the shift gives back 3 and the mask 5. Relaxed order is enough for the number
        // itself, as it is checked against the current stamp before use.
        const std::uint64_t lugar =
            p_Propiedad.m_lugar[m_lane].load(std::memory_order_relaxed);
        // A stamp of 0 is refused outright: otherwise a slot holding 0 would pass as a reference
        // to entry 0.
        if (lugar >> kBitsLugar == m_selloConocidas && m_selloConocidas != 0) {
            // Entries never move within one stamp: the slot still holds these names.
            const PropiedadConocida& k = m_conocidas[lugar & ((std::uint64_t{1} << kBitsLugar) - 1)];
            // The order of these tests matters. The rows collection must be present, still be the
            // definition's own and be unchanged before k.fila is followed, since a change to the
            // collection could have removed that row. The row's own change count then covers an
            // edit made within it.
            if (k.hashPropiedad == p_Propiedad.hashPropiedad() && k.hashObjeto == p_Propiedad.hashObjeto() && k.filas &&
                k.definicion->Propiedades.get() == k.filas && k.filas->changes() == k.cambiosFilas &&
                k.fila->changes() == k.cambiosFila)
                return &k;
        }
    }
    // Null means only that nothing current is remembered for this property; it does not say that
    // the property is undefined.
    return nullptr;
}

// Takes the remembered slot when it is current and otherwise searches and refills it. The result
// can still be null, so callers keep a way that works from the names alone.
inline const clsgestorObjetos::PropiedadConocida* clsgestorObjetos::conocida(const PropiedadObjeto& p_Propiedad) const
{
    if (const PropiedadConocida* known = conocidaAlDia(p_Propiedad)) return known;
    return buscarRecordando(p_Propiedad);
}

// Searches by both names, reusing the hashes kept in p_Propiedad, and notes where the entry was
// found so that the next conocidaAlDia on the same lane can skip the search. The slot is written
// through a const reference: it is a memory of the lookup and no part of what the property is.
const clsgestorObjetos::PropiedadConocida* clsgestorObjetos::buscarRecordando(const PropiedadObjeto& p_Propiedad) const
{
    const PropiedadConocida* found =
        conocida(p_Propiedad.objeto(), p_Propiedad.propiedad(), p_Propiedad.hashObjeto(), p_Propiedad.hashPropiedad());
    // The index must fit in kBitsLugar bits or it would spill into the stamp. With 16 bits, for
    // instance, the note is made only below 65536 entries; beyond that the search still answers,
    // but is repeated on later reads. The stamp is taken after the search, so that it belongs to
    // the table as the search left it.
    if (found && m_conocidas.size() < (std::size_t{1} << kBitsLugar))
        p_Propiedad.m_lugar[m_lane].store(
            (m_selloConocidas << kBitsLugar) | static_cast<std::uint64_t>(found - m_conocidas.data()),
            std::memory_order_relaxed);
    return found;
}


// T decides which memory type is expected. The stored position is passed along with the name and
// the hash, and a value is accepted if it is held as T or can be turned into it by convertedAs.
// This part reports nothing and never returns false itself.
template <class T>
inline bool clsgestorObjetos::leerTipado(std::string_view entity, std::string_view property,
                                         const PropiedadConocida* known, T& receiver, const runtime::Collection& instance)
{
    // The common case, read where it stands: a property of the receiver's own
    // memory type holding a value of that kind, found through what is known
    // of the property. Anything else takes the checked way below, with its messages.
    if (known && known->tipo == ownMemoryType<T>())
        if (const runtime::Variant* stored = instance.find(property, known->hashPropiedad, known->posicion))
            if (heldAs(*stored, receiver) || convertedAs(*stored, receiver)) return true;
    // Reached for an unknown property, another memory type, a value missing from the instance or
    // one that does not suit T. The lookup starts again from the names, so that the failure is
    // reported in the same way as for an untyped read.
    return leerComprobado(entity, property, receiver, instance);
}

// Kept out of the callers, so that the common case above pays for none of it.
template <class T>
[[gnu::noinline]] bool clsgestorObjetos::leerComprobado(std::string_view entity, std::string_view property, T& receiver,
                                                        const runtime::Collection& instance)
{
    // Built from the receiver to carry its kind, not its content: that kind is what the untyped
    // RecuperarValor compares with the property's memory type. Being a Variant, it also selects
    // that overload instead of coming back to the typed ones.
    runtime::Variant value(receiver);
    if (!RecuperarValor(std::string(entity), std::string(property), value, instance)) return false;
    // A property of a memory type other than the four goes through unchecked;
    // its value then reaches the typed receiver as the runtime converts it.
    return platform::guarded("Recuperar Valor", [&] {
        runtime::Error error;
        bool ok = false;
        // A local target, so that a conversion that fails halfway leaves the caller's receiver
        // alone; it is moved over only after success.
        T read{};
        // The branch is chosen at compile time, and the last one takes whatever is not a long, a
        // currency or a boolean, which here means text.
        if constexpr (std::is_same_v<T, std::int32_t>) ok = value.toLong(read, &error);
        else if constexpr (std::is_same_v<T, runtime::Currency>) ok = value.toCurrency(read, &error);
        else if constexpr (std::is_same_v<T, bool>) ok = value.toBoolean(read, &error);
        else ok = value.toString(read, &error);
        if (!ok) platform::raiseFailure(error);
        receiver = std::move(read);
    });
}

// The type of the receiver selects the overload. These four forms look the property up by its
// names on each call; code that reads the same property repeatedly saves that search by using a
// PropiedadObjeto, which remembers its place.
bool clsgestorObjetos::RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      std::int32_t& p_valor, const runtime::Collection& p_Objeto)
{
    return leerTipado(p_strObjeto, p_strPropiedad, conocida(p_strObjeto, p_strPropiedad), p_valor, p_Objeto);
}

bool clsgestorObjetos::RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      runtime::Currency& p_valor, const runtime::Collection& p_Objeto)
{
    return leerTipado(p_strObjeto, p_strPropiedad, conocida(p_strObjeto, p_strPropiedad), p_valor, p_Objeto);
}

bool clsgestorObjetos::RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, bool& p_valor,
                                      const runtime::Collection& p_Objeto)
{
    return leerTipado(p_strObjeto, p_strPropiedad, conocida(p_strObjeto, p_strPropiedad), p_valor, p_Objeto);
}

// Text receivers bind here only when they are std::string; a Variant that holds a text goes to the
// untyped form above, which copies the stored value as it is.
bool clsgestorObjetos::RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      std::string& p_valor, const runtime::Collection& p_Objeto)
{
    return leerTipado(p_strObjeto, p_strPropiedad, conocida(p_strObjeto, p_strPropiedad), p_valor, p_Objeto);
}

// The commonest read first, in a few loads and nothing to keep: the value
// at its place under the property's own spelling. Anything else takes
// leerTipado, which finds the same value or gives its messages.
#define OBJECTS_READ_BY_REFERENCE(TYPE)                                                                    \
    bool clsgestorObjetos::RecuperarValor(const PropiedadObjeto& p_Propiedad, TYPE& p_valor,                 \
                                          const runtime::Collection& p_Objeto)                               \
    {                                                                                                        \
        /* Names of up to 32 bytes compare without a call (longer ones go the other way). */                \
        if (const PropiedadConocida* known = conocidaAlDia(p_Propiedad))                                     \
            if (known->tipo == ownMemoryType<TYPE>() && p_Propiedad.propiedad().size() <= 32)                \
                if (const runtime::Variant* stored =                                                         \
                        p_Objeto.findAt(known->posicion, p_Propiedad.propiedad(), known->hashPropiedad))      \
                    if (heldAs(*stored, p_valor)) return true;                                               \
        /* A tail call, so that the common case above takes no frame of its own. */                        \
        static constexpr auto otherwise = [](clsgestorObjetos& self, const PropiedadObjeto& property,        \
                                             TYPE& value, const runtime::Collection& instance)               \
                                              __attribute__((noinline)) {                                    \
            return self.leerTipado(property.objeto(), property.propiedad(), self.conocida(property), value,  \
                                   instance);                                                                \
        };                                                                                                   \
        return otherwise(*this, p_Propiedad, p_valor, p_Objeto);                                             \
    }
// The four types match the four memory types of receiverFor. A fifth would need its own
// ownMemoryType and heldAs, and also its own branch in leerComprobado, whose last branch converts
// to text.
OBJECTS_READ_BY_REFERENCE(std::int32_t)
OBJECTS_READ_BY_REFERENCE(runtime::Currency)
OBJECTS_READ_BY_REFERENCE(bool)
OBJECTS_READ_BY_REFERENCE(std::string)
#undef OBJECTS_READ_BY_REFERENCE

const std::string* clsgestorObjetos::textoGuardado(const PropiedadObjeto& p_Propiedad,
                                                   const runtime::Collection& p_Objeto) const
{
    // Exactly the common case of the text read above.
    if (const PropiedadConocida* known = conocidaAlDia(p_Propiedad))
        if (known->tipo == ownMemoryType<std::string>() && p_Propiedad.propiedad().size() <= 32)
            if (const runtime::Variant* stored =
                    p_Objeto.findAt(known->posicion, p_Propiedad.propiedad(), known->hashPropiedad))
                return stored->stringPtr();
    // Null says only that the quick way did not apply, for example because the name is longer than
    // 32 bytes or nothing current is remembered; it does not mean an empty or absent value, so the
    // caller must then use RecuperarValor. This method does not fill the slot itself. A pointer
    // that is returned refers to the text inside the instance, so it must not be kept across a
    // write to that property.
    return nullptr;
}

bool clsgestorObjetos::AsignarValor(const PropiedadObjeto& p_Propiedad, const runtime::Variant& p_valor,
                                    runtime::Collection& p_Objeto)
{
    // A value of the property's own kind, put at its place under its own
    // spelling, as asignar puts it. A text's copy can fail for want of memory,
    // so only one that fits the string already held is copied here.
    if (const PropiedadConocida* known = conocidaAlDia(p_Propiedad))
        if (ofKind(p_valor, known->tipo))
            if (runtime::Variant* stored =
                    p_Objeto.replaceable(known->posicion, p_Propiedad.propiedad(), known->hashPropiedad))
                if (writtenWithoutAllocating(*stored, p_valor)) return true;
    // A tail call, as for the reads.
    static constexpr auto otherwise = [](clsgestorObjetos& self, const PropiedadObjeto& property,
                                         const runtime::Variant& value, runtime::Collection& instance)
                                          __attribute__((noinline)) {
        // conocida may search and refill the slot here, so a first write through a PropiedadObjeto
        // pays for the lookup and later ones can take the short way above.
        return self.asignar(property.objeto(), property.propiedad(), self.conocida(property), value, instance);
    };
    return otherwise(*this, p_Propiedad, p_valor, p_Objeto);
}

bool clsgestorObjetos::AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    const runtime::Variant& p_valor, runtime::Collection& p_Objeto)
{
    // The entry may be null, for instance for an undefined property; asignar then goes through its
    // checked way, which works from the names.
    return asignar(p_strObjeto, p_strPropiedad, conocida(p_strObjeto, p_strPropiedad), p_valor, p_Objeto);
}

// Replaces the value of a property that the instance already has; it never adds one. In the
// checked way presence is tested first, then the definition, then the kind of the value, so a
// property missing from the instance is reported before an unknown entity is. On each of these
// failures the old value stays.
bool clsgestorObjetos::asignar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                               const PropiedadConocida* known, const runtime::Variant& p_valor,
                               runtime::Collection& p_Objeto)
{
    static const std::string title = "Asignar Valor";
    // The common case: a present property given a value of its own memory
    // type, written where it stands as the checked way below writes it.
    if (known && ofKind(p_valor, known->tipo))
        if (runtime::Variant* stored = p_Objeto.replaceable(p_strPropiedad, known->hashPropiedad, known->posicion)) {
            if (writtenWithoutAllocating(*stored, p_valor)) return true;
            // Only a text's copy can fail (for want of memory).
            return platform::guarded(title, [&] { *stored = p_valor; });
        }
    // Called only for the failure it raises when the key is missing; the item itself is not used.
    // It makes an absent property end here rather than after the type check.
    if (!platform::guarded(title, [&] { detail::itemByKey(p_Objeto, p_strPropiedad); })) return false;

    clsDefinicionObjeto* found = nullptr;
    if (!platform::guarded(title, [&] { found = &requireDefinition(p_strObjeto); })) {
        platform::guarded(title, [&] { detail::raiseMissingDefinition(p_strObjeto); });
        return false;
    }
    const std::string memoryType = found->strTipoMemoria(p_strPropiedad);
    // It is the incoming value that is checked, not the one being replaced. A text offered to a
    // property of type "CUR" gives the message and leaves the instance as it was, with no attempt
    // to convert it.
    if (!detail::matchesMemoryType(p_valor, memoryType)) {
        platform::MsgBox(runtime::systemText("objects.writeWrongType",
                                             {std::string(p_strPropiedad), std::string(p_strObjeto), memoryType}),
                         platform::vb::Information, title);
        return false;
    }
    // The value takes the old one's place; the key keeps the spelling it
    // was added with, so the instance keeps the order of its definition.
    return platform::guarded(title, [&] {
        runtime::Error error;
        // replace tells of a failure by its result and fills in the error; raising it hands it to
        // the guard, which makes the method return false.
        if (!p_Objeto.replace(p_strPropiedad, p_valor, &error)) platform::raiseFailure(error);
    });
}

// ---- tests of a value -----------------------------------------------------------

bool clsgestorObjetos::booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const runtime::Collection& p_Objeto)
{
    // Declared outside the guard with the answer for the failing case: if finding the memory type
    // fails, the property is reported as not empty.
    bool empty = false;
    platform::guarded("Comprobar campo vacío", [&] {
        const PropiedadConocida* known = conocida(p_strObjeto, p_strPropiedad);
        // The remembered entry already has the memory type as text; without an entry the
        // definition is asked by name.
        const std::string memoryType = known ? known->tipoMemoria : strTipoMemoria(p_strObjeto, p_strPropiedad);
        if (memoryType == "CUR") {
            runtime::Currency amount;
            // The result of the read is not consulted. If the instance lacks the property, the
            // amount keeps its initial zero, so a missing value counts as empty after the read has
            // given its message. The number and text branches work alike.
            RecuperarValor(p_strObjeto, p_strPropiedad, amount, p_Objeto);
            empty = amount.isZero();
        } else if (memoryType == "LNG") {
            std::int32_t number = 0;
            RecuperarValor(p_strObjeto, p_strPropiedad, number, p_Objeto);
            empty = number == 0;
        } else if (memoryType == "BOO") {
            // False is a proper answer for a boolean, so such a property is never empty, and the
            // instance need not be read.
            empty = false;
        } else if (memoryType == "STR") {
            std::string text;
            RecuperarValor(p_strObjeto, p_strPropiedad, text, p_Objeto);
            // Blanks alone do not count as content: "   " trims to "" and is empty, while " a " is
            // not.
            empty = runtime::trim(text).empty();
        } else {
            // Any other memory type is announced, and the result stays at not empty.
            platform::MsgBox(
                runtime::systemText("objects.propertyOfUnknownType", {p_strPropiedad, p_strObjeto, memoryType}),
                platform::vb::Information, "Gestor de Objetos");
        }
    });
    return empty;
}

bool clsgestorObjetos::booVacio(const PropiedadObjeto& p_Propiedad, const runtime::Collection& p_Objeto)
{
    // What is known of the property as the names would find it; anything else the named way.
    const PropiedadConocida* known = conocida(p_Propiedad);
    if (!known) return booVacio(p_Propiedad.objeto(), p_Propiedad.propiedad(), p_Objeto);
    bool empty = false;
    // The same rules per memory type as in the named form, differing only in that the reads go
    // through the remembered place. A change to what counts as empty has to be made in both, or
    // the answer would depend on how the property was named.
    platform::guarded("Comprobar campo vacío", [&] {
        const std::string& memoryType = known->tipoMemoria;
        if (memoryType == "CUR") {
            runtime::Currency amount;
            RecuperarValor(p_Propiedad, amount, p_Objeto);
            empty = amount.isZero();
        } else if (memoryType == "LNG") {
            std::int32_t number = 0;
            RecuperarValor(p_Propiedad, number, p_Objeto);
            empty = number == 0;
        } else if (memoryType == "BOO") {
            empty = false;
        } else if (memoryType == "STR") {
            std::string text;
            RecuperarValor(p_Propiedad, text, p_Objeto);
            empty = runtime::trim(text).empty();
        } else {
            platform::MsgBox(runtime::systemText("objects.propertyOfUnknownType",
                                                 {p_Propiedad.propiedad(), p_Propiedad.objeto(), memoryType}),
                             platform::vb::Information, "Gestor de Objetos");
        }
    });
    return empty;
}

namespace {

// A text column of a property's row as the definition's readers find it; null when they would give a box.
const std::string* textoDeFila(const runtime::Collection* p_Fila, std::string_view p_strColumna, std::size_t p_Hash)
{
    // p_Hash must be the keyHash of p_strColumna, since the two are used together for the search.
    // A null row, a missing column and a column that holds no text all end in null, which lets
    // callers fall back on the named readers.
    const runtime::Variant* column = p_Fila ? p_Fila->find(p_strColumna, p_Hash) : nullptr;
    return column ? column->stringPtr() : nullptr;
}

}  // namespace

// Reads the row directly when it can; the named form is left for the cases where the row gives no
// text, and any message comes from there.
std::string clsgestorObjetos::strTipoDato(const PropiedadObjeto& p_Propiedad)
{
    std::string tipo;
    if (booTipoDatoDeFila(p_Propiedad, tipo)) return tipo;
    return strTipoDato(p_Propiedad.objeto(), p_Propiedad.propiedad());
}

bool clsgestorObjetos::booTipoDatoDeFila(const PropiedadObjeto& p_Propiedad, std::string& p_strTipoDato) const
{
    // Computed once, on the first call, and kept; it has to be the hash of the same column name
    // that is passed below.
    static const std::size_t hash = runtime::Collection::keyHash("TIPO_DATO");
    const PropiedadConocida* known = conocida(p_Propiedad);
    const std::string* text = known ? textoDeFila(known->fila, "TIPO_DATO", hash) : nullptr;
    // p_strTipoDato is written only on success, so a caller that gets false still has its former
    // text.
    if (!text) return false;
    // Normalised so that callers can compare directly: a column holding " abc " is returned as
    // "ABC".
    p_strTipoDato = runtime::trimUpper(*text);
    return true;
}

namespace {

// The description column of a known property's row, null when it has none.
template <typename Known>
const std::string* rowDescription(const Known* p_Known, const std::string& p_strIdioma)
{
    static const std::size_t eus = runtime::Collection::keyHash("DES_EUS");
    static const std::size_t cas = runtime::Collection::keyHash("DES_CAS");
    // "E", "e" and " e " all select DES_EUS; anything else, an empty language included, selects
    // DES_CAS. The same flag picks the name and the hash below, which must stay paired.
    const bool euskera = runtime::trimUpper(p_strIdioma) == "E";
    return p_Known ? textoDeFila(p_Known->fila, euskera ? "DES_EUS" : "DES_CAS", euskera ? eus : cas) : nullptr;
}

}  // namespace

std::string clsgestorObjetos::strDescripcion(const PropiedadObjeto& p_Propiedad, const std::string& p_strIdioma)
{
    // A text found in the row is returned as stored, untrimmed, and even an empty one is final:
    // the named form is used only when there is no text at all.
    if (const std::string* text = rowDescription(conocida(p_Propiedad), p_strIdioma)) return *text;
    return strDescripcion(p_Propiedad.objeto(), p_Propiedad.propiedad(), p_strIdioma);
}

// Tells in advance whether strDescripcion can answer from the row alone, for the same property and
// language. An empty description also gives true, because the test is for the presence of a text.
bool clsgestorObjetos::hasRowDescription(const PropiedadObjeto& p_Propiedad, const std::string& p_strIdioma) const
{
    return rowDescription(conocida(p_Propiedad), p_strIdioma) != nullptr;
}

bool clsgestorObjetos::booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const runtime::Collection& /*p_Objeto*/, std::string& p_strKey)
{
    bool result = false;
    platform::guarded("Campo con contador", [&] {
        const std::int32_t counter = lngContador(p_strObjeto, p_strPropiedad);
        // Zero means that the property has no counter. The return leaves only the lambda, so the
        // method answers false and p_strKey is not touched.
        if (counter == 0) return;
        p_strKey = detail::counterKey(counter);
        result = true;
    });
    return result;
}

runtime::Variant clsgestorObjetos::varValorDefecto(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    static const std::string title = "Valor Por defecto de una Propiedad";
    runtime::Variant result = query<runtime::Variant>(
        title, true, p_strObjeto, [&](clsDefinicionObjeto& d) { return d.varValorDefecto(p_strPropiedad); });
    // An Empty value becomes an empty text, so callers can treat a property without a default like
    // one whose default is "".
    if (result.isEmpty()) result = std::string();
    return result;
}

bool clsgestorObjetos::booErrorDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               const runtime::Collection& p_Objeto)
{
    static const std::string title = "Comprobar campo vacío";
    const bool mandatory = query<bool>(title, true, p_strObjeto,
                                       [&](clsDefinicionObjeto& d) { return d.booObligatorio(p_strPropiedad); });
    // Emptiness is tested only for mandatory properties, so an optional one is not read and cannot
    // cause a message about its value. By the rules of booVacio, zero in a mandatory number is an
    // error, whereas a mandatory boolean never is.
    return mandatory && booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
}

bool clsgestorObjetos::booAdmiteNegativo(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    static const std::string title = "Comprobar Admite Negativos";
    return query<bool>(title, true, p_strObjeto,
                       [&](clsDefinicionObjeto& d) { return d.booAdmiteNegativo(p_strPropiedad); });
}
// ---- lists and dumps ---------------------------------------------------------------

void clsgestorObjetos::ListaValores(const std::string& p_strObjeto, const runtime::Collection& p_Valores,
                                    runtime::Collection& p_Lista, const std::string& p_strIdioma)
{
    static const std::string title = "Lista Valores";
    platform::guarded(title, [&] {
        // Emptied before anything is looked up, so an unknown entity leaves an empty list instead
        // of the previous one. For the same reason p_Lista must be a different collection from
        // p_Valores.
        detail::emptyCollection(p_Lista);
        clsDefinicionObjeto& definition = requireDefinition(p_strObjeto);
        // Propiedades can be null; raising here ends the listing with a failure before the count
        // is asked for.
        if (!definition.Propiedades) platform::raiseFailure(runtime::err::ObjectNotSet);
        const std::int32_t count = definition.propertyCount();
        // Positions start at 1 and strPropiedad takes a 16-bit number, so the walk stops at 32767.
        // The counter is 32 bits wide, which lets it step to 32768 and end the loop instead of
        // wrapping round.
        for (std::int32_t position = 1; position <= count && position <= INT16_MAX; ++position) {
            const std::string property = definition.strPropiedad(static_cast<std::int16_t>(position));
            // A value the instance lacks is shown as an empty text.
            std::string value;
            // This guard is inside the loop on purpose: the failure of one value is dealt with
            // here and the list goes on, while failures elsewhere in the loop reach the outer
            // guard and end it.
            platform::guarded(title, [&] { value = runtime::trim(detail::valueText(detail::itemByKey(p_Valores, property))); });
            // A new collection for each property, since the list would otherwise hold the same row
            // several times. The three keys below are what readers of the list look the parts up
            // by.
            auto item = runtime::Collection::create();
            item->add(runtime::Variant(property), "PROPIEDAD");
            item->add(runtime::Variant(definition.strDescripcion(property, p_strIdioma)), "DESCRIPCION");
            item->add(runtime::Variant(std::move(value)), "VALOR");
            p_Lista.add(runtime::Variant(item));
        }
    });
}

void clsgestorObjetos::MostrarValoresObjeto(const std::string& p_strRuta, const runtime::Collection& p_Valores,
                                            const std::string& p_strObjeto)
{
    // Nothing is returned and failures are kept quiet, so the caller cannot tell from this method
    // whether the file was written.
    platform::quietly([&] {
        // The entity name becomes part of a file name: one that would leave
        // the folder is not written.
        if (p_strObjeto.find('/') != std::string::npos || p_strObjeto.find('\\') != std::string::npos ||
            p_strObjeto == "." || p_strObjeto == "..")
            return;
        const std::filesystem::path folder(p_strRuta);
        std::error_code ec;
        // The form with an error code answers false for a folder that cannot be examined, where
        // the other would throw.
        if (!std::filesystem::is_directory(folder, ec)) return;
        // An entity "ABC" goes to XUQ_ABC.TXT and replaces an earlier dump of that name. Binary
        // mode keeps the "\r\n" written below as it is; in text mode Windows would turn it into
        // "\r\r\n".
        std::ofstream file(folder / ("XUQ_" + p_strObjeto + ".TXT"), std::ios::binary | std::ios::trunc);
        if (!file) return;

        runtime::Collection names;
        // Without a definition the list of names stays empty, and the result is a file with no
        // lines.
        if (clsDefinicionObjeto* definition = definicion(p_strObjeto)) definition->ObtenerListaPropiedades(names);
        for (const runtime::Variant& name : names) {
            std::string property;
            std::string value;
            if (!name.toString(property)) break;
            const runtime::Variant* stored = p_Valores.find(property);
            // The first property that is missing or cannot be shown as text ends the dump, it is
            // not skipped: with A and C present but B missing, only the line for A is written.
            // Lines already written stay.
            if (!stored || !stored->toString(value)) break;
            // Texts are held as UTF-8 and written in the ANSI code page, so a character with no
            // place there does not survive the conversion.
            file << platform::fromUtf8Lossy(platform::CodePage::Ansi, property + "=" + value) << "\r\n";
            if (!file) break;
        }
    });
}

// ---- copies and records --------------------------------------------------------------

bool clsgestorObjetos::booCopiarObjeto(const std::string& p_strObjeto, const runtime::Collection& p_ObjOrigen,
                                       runtime::Collection& p_objDestino)
{
    static const std::string title = "Copiar Objeto";
    // Copying an instance onto itself must not empty it first.
    if (&p_ObjOrigen == &p_objDestino) {
        // The clone is a different object from the destination, so the inner call passes the test
        // above and goes no deeper. The local pointer keeps the clone alive until that call
        // returns.
        const runtime::CollectionPtr source = p_ObjOrigen.clone();
        return booCopiarObjeto(p_strObjeto, *source, p_objDestino);
    }
    bool failed = false;
    // The right side runs only when the guard reports a failure. The copy goes on even so, but its
    // result will be false.
    platform::guarded(title, [&] { detail::emptyCollection(p_objDestino); }) || (failed = true);

    clsDefinicionObjeto* definition = nullptr;
    // The destination has been emptied by now, so an unknown entity leaves it without its earlier
    // content.
    if (!platform::guarded(title, [&] { definition = &requireDefinition(p_strObjeto); })) {
        platform::MsgBox(runtime::systemText("objects.notInList", {p_strObjeto}),
                         platform::vb::OKOnly);
        return false;
    }
    // Has to come before the walk: AsignarValor only replaces properties that exist, so the
    // destination needs its full set with defaults first. A failure here is noted, and the walk is
    // still made.
    if (!booCrearObjeto(p_strObjeto, p_objDestino)) failed = true;

    const bool walked = platform::guarded(title, [&] {
        runtime::Collection names;
        definition->ObtenerListaPropiedades(names);
        // The names serve as a queue: the first is read and then removed until none is left.
        while (names.count() > 0) {
            std::string property;
            runtime::Error error;
            if (!names.find(1)->toString(property, &error)) platform::raiseFailure(error);
            const std::string memoryType = runtime::trimUpper(definition->strTipoMemoria(property));
            // Removed before the type is examined, so that the loop advances whichever branch
            // follows. The name was copied into property beforehand.
            names.remove(1);
            if (isKnownMemoryType(memoryType)) {
                // A value that cannot be read leaves the destination's default.
                runtime::Variant value = receiverFor(memoryType);
                // Neither result is added to failed: a property that could not be read or written
                // has given its own message, and the copy can still return true.
                if (RecuperarValor(p_strObjeto, property, value, p_ObjOrigen))
                    AsignarValor(p_strObjeto, property, value, p_objDestino);
            } else {
                // The property keeps the default that booCrearObjeto gave it, and the walk goes on
                // to the next one.
                platform::MsgBox(runtime::systemText("objects.typeNotHandled", {property, p_strObjeto, memoryType}),
                                 platform::vb::Information, title);
            }
        }
    });
    // True means that the destination was emptied and created and that the walk reached its end;
    // it does not promise that each value was carried over.
    return walked && !failed;
}

bool clsgestorObjetos::booAgregarObjeto_Col(const std::string& p_strObjeto, const runtime::Collection& p_colObjetosOrigen,
                                            runtime::Collection& p_colObjetosDestino)
{
    static const std::string title = "Agregar Objeto";
    const runtime::Collection* source = nullptr;
    const bool found = platform::guarded(title, [&] {
        // The item must itself be a collection; anything else is raised as a type mismatch. The
        // pointer only refers to what the origin holds, so the origin must not change before the
        // copy is made.
        source = detail::itemByKey(p_colObjetosOrigen, p_strObjeto).collectionPtr();
        if (!source) platform::raiseFailure(runtime::err::TypeMismatch);
    });
    if (!found) {
        platform::MsgBox(runtime::systemText("objects.notInSource", {p_strObjeto}),
                         platform::vb::Information, title);
        return false;
    }
    // Filled apart from the destination, which therefore receives a completed copy or nothing.
    auto copy = runtime::Collection::create();
    // The copy has shown its own boxes; nothing is added and the addition fails.
    if (!booCopiarObjeto(p_strObjeto, *source, *copy)) return false;
    const bool added = platform::guarded(title, [&] {
        runtime::Error error;
        // The entity name becomes the key, the same one under which the source was found. A
        // refused addition is raised for the guard, and the message below then names the entity.
        if (!p_colObjetosDestino.add(runtime::Variant(copy), p_strObjeto, &error)) platform::raiseFailure(error);
    });
    if (!added) {
        platform::MsgBox(runtime::systemText("objects.notAddedToTarget", {p_strObjeto}),
                         platform::vb::Information, title);
        return false;
    }
    return true;
}

bool clsgestorObjetos::booAgregarObjetos(runtime::Collection& p_colDestino)
{
    static const std::string title = "Agregar Objetos";
    bool failed = false;
    const bool ran = platform::guarded(title, [&] {
        // Leaves the lambda without a failure, so having no definitions at all counts as success
        // and p_colDestino is unchanged.
        if (!Objetos) return;
        for (const runtime::Variant& item : *Objetos) {
            // An item that is not a definition gives null here; it is noted as a failure without a
            // message and the others are still handled.
            auto* definition = dynamic_cast<clsDefinicionObjeto*>(item.objectPtr());
            if (!definition) {
                failed = true;
                continue;
            }
            auto instance = runtime::Collection::create();
            bool ok = definition->booCrearObjeto(*instance);
            if (ok) {
                // Each addition has its own guard, so one that is refused does not stop the
                // definitions after it. It is skipped when the instance could not be created.
                ok = platform::guarded(title, [&] {
                    runtime::Error error;
                    if (!p_colDestino.add(runtime::Variant(instance), definition->strNombre, &error))
                        platform::raiseFailure(error);
                });
            }
            if (!ok) {
                platform::MsgBox(runtime::systemText("objects.definitionNotCreated", {definition->strNombre}),
                                 platform::vb::Information);
                failed = true;
            }
        }
    });
    // On false, p_colDestino may still hold the instances that were added: with three definitions
    // of which the second fails, the first and third remain. Nothing is taken back here.
    return ran && !failed;
}

}  // namespace objects
