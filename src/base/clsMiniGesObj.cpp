// The small object store. Definitions and instances are keyed collections;
// a failing step throws inside platform::guarded, which shows it under the
// operation's title, and the operation then goes on as its steps say.
#include "base/clsMiniGesObj.h"

#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

#include <cstdlib>

namespace {

using platform::Failure;
using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Currency;
using runtime::Variant;

// Turns the error report of a failed lookup into a thrown Failure, so a chain of lookups can be
// written as one expression. The throw has to land in platform::guarded or platform::catchFailure,
// and the callers below run it inside one of them.
Variant itemOf(const Collection& collection, const Collection::Index& where) {
    Variant value;
    runtime::Error error;
    if (!collection.item(where, value, &error)) platform::raiseFailure(error);
    return value;
}

// A non-null result is guaranteed, which lets callers dereference it at once, as in
// *collectionOf(objects(colObjetos), object). An entry that holds something other than a
// collection, or a null one, ends in ObjectRequired.
CollectionPtr collectionOf(const Collection& collection, const Collection::Index& where) {
    CollectionPtr inner;
    if (!itemOf(collection, where).tryGetCollection(inner) || !inner) {
        throw Failure(runtime::standardDescription(runtime::err::ObjectRequired), runtime::err::ObjectRequired);
    }
    return inner;
}

// A refused add becomes a Failure, which ends the surrounding guarded step; the adds that follow
// it in the same block are then not run.
void addTo(Collection& collection, Variant value, const std::string& itemKey) {
    runtime::Error error;
    if (!collection.add(std::move(value), itemKey, &error)) platform::raiseFailure(error);
}

std::string textOf(const Variant& value) {
    std::string text;
    runtime::Error error;
    if (!value.toString(text, &error)) platform::raiseFailure(error);
    return text;
}

// A number in the program's fixed regional form: blanks around, an optional
// sign, digits with "." between thousands and "," before the decimals.
Currency regionalAmount(const std::string& text) {
    // Blanks are dropped only at the ends. One between sign and digits, as in "- 5", reaches the
    // digit loop and ends in TypeMismatch.
    const std::string number = runtime::trim(text);
    std::size_t at = 0;
    bool negative = false;
    // Only one sign is consumed here; a second one is met by the loop and refused. A "+" moves
    // past the character and leaves the amount positive.
    if (at < number.size() && (number[at] == '-' || number[at] == '+')) negative = number[at++] == '-';
    std::string whole, decimals;
    bool inDecimals = false;
    for (; at < number.size(); ++at) {
        const char c = number[at];
        if (c >= '0' && c <= '9') {
            (inDecimals ? decimals : whole) += c;
        } else if (c == '.' && !inDecimals) {
            // Points are skipped without checking that they separate groups of three: "1.234,56"
            // gives whole "1234" and decimals "56", and "1.5" gives whole "15". After the comma a
            // point is a TypeMismatch.
            continue;
        } else if (c == ',' && !inDecimals) {
            inDecimals = true;
        } else {
            throw Failure(runtime::standardDescription(runtime::err::TypeMismatch), runtime::err::TypeMismatch);
        }
    }
    // Catches texts that pass the loop without a digit: an empty text, a lone sign, a lone comma.
    // One digit on either side is enough, so ",5" goes on with an empty whole part.
    if (whole.empty() && decimals.empty()) {
        throw Failure(runtime::standardDescription(runtime::err::TypeMismatch), runtime::err::TypeMismatch);
    }
    Currency amount;
    runtime::Error error;
    if (!Currency::fromDigits(negative, whole, decimals, amount, &error)) platform::raiseFailure(error);
    return amount;
}

// The nearest 32-bit integer, halves to the even one.
std::int32_t regionalLong(const std::string& text) {
    const Currency amount = regionalAmount(text);
    std::int64_t whole = amount.wholePart();
    // The absolute value lets one comparison with half the scale serve both signs.
    const std::int64_t fraction = std::llabs(amount.fractionRaw());
    // An exact half moves only an odd whole part: "2,5" stays 2 and "3,5" becomes 4. The test is
    // != 0 rather than == 1 because the remainder of a negative odd number is -1, as for "-3,5",
    // which becomes -4.
    if (fraction > Currency::Scale / 2 || (fraction == Currency::Scale / 2 && whole % 2 != 0)) {
        // The direction comes from the amount and not from the whole part, because "-0,7" has
        // whole part 0, which carries no sign, and must become -1.
        whole += amount.isNegative() ? -1 : 1;
    }
    // The range is checked after rounding, in 64 bits, since rounding itself can leave the range:
    // "2147483647,5" rounds to 2147483648 and ends in Overflow.
    if (whole < INT32_MIN || whole > INT32_MAX) {
        throw Failure(runtime::standardDescription(runtime::err::Overflow), runtime::err::Overflow);
    }
    return static_cast<std::int32_t>(whole);
}

// The Boolean texts of the platform in either language, or a number.
bool regionalBoolean(const std::string& text) {
    // The readings are tried in order: the Variant's own conversion, the two Spanish words in
    // either case, then a number, where anything but zero is true. A text that fits none of them
    // leaves through the TypeMismatch thrown by regionalAmount.
    bool value = false;
    if (Variant(runtime::trim(text)).toBoolean(value)) return value;
    const std::string word = runtime::trimUpper(text);
    if (word == "VERDADERO") return true;
    if (word == "FALSO") return false;
    return !regionalAmount(text).isZero();
}

void message(const std::string& text, int style) { platform::MsgBox(text, style, ""); }

}  // namespace

// The collection is created here so that objects can be added at once; lookups on a null
// colObjetos fail.
clsMiniGesObj::clsMiniGesObj(Variante p_Variante) : colObjetos(Collection::create()), m_Variante(p_Variante) {}

namespace {
// colObjetos is a public member and can be set to null from outside. The check turns that case
// into an ObjectNotSet failure, shown like the others, instead of a null dereference. Call it
// inside a guarded step.
Collection& objects(const CollectionPtr& colObjetos) {
    if (!colObjetos) {
        throw Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
    }
    return *colObjetos;
}
}  // namespace

// The definition is completed first and added to the store last, so a failure on the way leaves
// the store without a half-built object. Only the name is trimmed and capitalised; description and
// table are kept as passed.
bool clsMiniGesObj::booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                                     const std::string& p_strTabla) {
    return platform::guarded("Agregar Objeto", [&] {
        const std::string name = runtime::trimUpper(p_strNombre);
        CollectionPtr definition = Collection::create();
        addTo(*definition, Variant(name), "OBJ_NOMBRE");
        addTo(*definition, Variant(p_strDescripcion), "OBJ_DESCRIPCION");
        addTo(*definition, Variant(p_strTabla), "OBJ_TABLA");
        addTo(*definition, Variant(Collection::create()), "OBJ_PROPIEDADES");
        addTo(objects(colObjetos), Variant(definition), name);
    });
}

// The object must have been added before. The steps run in a fixed order: find the object, convert
// the default, fill in field and separator, store the definition. A failure in the first two
// returns before the caller's variables are touched.
bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion, const std::string& p_strTipo,
                                        bool p_booObligatorio, const std::string& p_strValorDefecto,
                                        std::string& p_strCampoBD, std::string& p_strSeparadorBD) {
    const char* title = "Agregar Propiedad";
    const std::string object = runtime::trimUpper(p_strObjeto);
    const std::string property = runtime::trimUpper(p_strPropiedad);
    const std::string description = runtime::trim(p_strDescripcion);

    // Points at the property collection inside the store, not at a copy, so the add at the end of
    // this method is what declares the property.
    CollectionPtr properties;
    if (!platform::guarded(title, [&] { properties = collectionOf(*collectionOf(objects(colObjetos), object), "OBJ_PROPIEDADES"); })) {
        message(runtime::systemText("base.createObjectFirst", {property, object}), platform::vb::Information);
        return false;
    }

    // The type decides how the default text is converted, so the definition holds a value of the
    // declared type and booCrearObjeto can hand it out without converting again.
    const std::string type = runtime::trimUpper(p_strTipo);
    const bool blankDefault = runtime::trim(p_strValorDefecto).empty();
    Variant defaultValue;
    bool converted = true;
    if (type == "STR") {
        // Text defaults keep their blanks; trimming happens only in readers such as strValorSQL.
        defaultValue = Variant(p_strValorDefecto);
    } else if (type == "CUR") {
        // A blank default has to be replaced by "0" first, because regionalAmount refuses a text
        // without digits.
        converted = platform::guarded(title, [&] {
            defaultValue = Variant(regionalAmount(blankDefault ? std::string("0") : p_strValorDefecto));
        });
    } else if (type == "LNG") {
        converted = platform::guarded(title, [&] {
            defaultValue = Variant(regionalLong(blankDefault ? std::string("0") : p_strValorDefecto));
        });
    } else if (type == "BOO" && m_Variante == Variante::Impresion) {
        // This reading cannot fail: "s" and " X " give True, and every other text, "True" and "1"
        // included, gives False.
        const std::string letter = runtime::trimUpper(p_strValorDefecto);
        defaultValue = Variant(letter == "S" || letter == "X");
    } else if (type == "BOO") {
        converted = platform::guarded(title, [&] {
            defaultValue = Variant(blankDefault ? false : regionalBoolean(p_strValorDefecto));
        });
    } else {
        message(runtime::systemText("base.unknownPropertyType", {property, type}), platform::vb::Information);
        return false;
    }
    // guarded has already shown why the conversion failed, so no second box is needed.
    if (!converted) return false;

    // The caller's variable is filled, not just a local copy. A caller that passes the same
    // variable for the next property without emptying it gives that property the first one's
    // field: declaring "importe" with an empty variable leaves "IMPORTE" in it.
    if (p_strCampoBD.empty()) p_strCampoBD = property;
    std::string separator = p_strSeparadorBD;
    if (m_Variante == Variante::Impresion) {
        // Only the marker asks for a separator chosen by type; an empty one passed to the print
        // store means no separator and is stored so.
        if (separator == kSinDefinir) separator = type == "STR" || type == "BOO" ? "'" : "";
    } else if (p_strSeparadorBD.empty()) {
        p_strSeparadorBD.assign(1, '\'');
        separator = p_strSeparadorBD;
    }
    // The record is built apart and attached last under the capitalised name, the same form write,
    // read and strValorSQL use to look it up. Its list of possible values starts empty and is
    // filled by booAgregarValorPosible.
    return platform::guarded(title, [&] {
        CollectionPtr definition = Collection::create();
        addTo(*definition, Variant(property), "PR_NOMBRE");
        addTo(*definition, Variant(description), "PR_DESCRIPCION");
        addTo(*definition, Variant(type), "PR_TIPO");
        addTo(*definition, defaultValue, "PR_VDEF");
        addTo(*definition, Variant(p_booObligatorio), "PR_OBLIGATORIO");
        addTo(*definition, Variant(p_strCampoBD), "PR_CAMPO_BD");
        addTo(*definition, Variant(separator), "PR_SEPARADOR_BD");
        addTo(*definition, Variant(Collection::create()), "PR_VALORES_POSIBLES");
        addTo(*properties, Variant(definition), property);
    });
}

// The caller's collection is emptied before the object is looked up, so after an unknown object it
// is empty and holds no values of an earlier instance.
bool clsMiniGesObj::booCrearObjeto(const std::string& p_strObjeto, Collection& p_colValores) {
    const char* title = "Crear Objeto";
    const std::string object = runtime::trimUpper(p_strObjeto);
    while (p_colValores.count() > 0) p_colValores.remove(1);

    CollectionPtr properties;
    if (!platform::guarded(title, [&] { properties = collectionOf(*collectionOf(objects(colObjetos), object), "OBJ_PROPIEDADES"); })) {
        message(runtime::systemText("base.noObjectDefinition", {object}), platform::vb::Information);
        return false;
    }
    // Values enter in declaration order, keyed by property name. If one fails the loop stops, and
    // the values added before it stay in the collection although the result is false.
    return platform::guarded(title, [&] {
        for (const Variant& entry : *properties) {
            const Collection* definition = entry.collectionPtr();
            if (!definition) throw Failure(runtime::standardDescription(runtime::err::ObjectRequired), runtime::err::ObjectRequired);
            addTo(p_colValores, itemOf(*definition, "PR_VDEF"), textOf(itemOf(*definition, "PR_NOMBRE")));
        }
    });
}

// Expects names already trimmed and capitalised, as write and read pass them. A missing object, a
// missing property and a different type each get their own message, in that order; for a property
// declared "CUR" and used through lngValor the last one names both "CUR" and "LNG".
bool clsMiniGesObj::booTipoCorrecto(const std::string& objeto, const std::string& propiedad, const std::string& tipo) {
    const char* title = "Tipo Correcto";
    CollectionPtr definition;
    if (!platform::guarded(title, [&] { definition = collectionOf(objects(colObjetos), objeto); })) {
        message(runtime::systemText("base.objectNotDefined", {objeto}), platform::vb::OKOnly);
        return false;
    }
    CollectionPtr property;
    if (!platform::guarded(title, [&] { property = collectionOf(*collectionOf(*definition, "OBJ_PROPIEDADES"), propiedad); })) {
        message(runtime::systemText("base.propertyNotDefined", {propiedad, objeto}), platform::vb::OKOnly);
        return false;
    }
    std::string declared;
    if (!platform::guarded(title, [&] { declared = textOf(itemOf(*property, "PR_TIPO")); })) return false;
    if (declared != tipo) {
        message(runtime::systemText("base.propertyUsedAsOtherType", {propiedad, objeto, declared, tipo}),
                platform::vb::OKOnly);
        return false;
    }
    return true;
}

// Writes only over an existing entry, so the instance must first be filled by booCrearObjeto.
// Nothing is returned: a refused write shows its boxes and leaves the value unset.
void clsMiniGesObj::write(Collection& values, const std::string& object, const std::string& property,
                          const char* type, const char* title, Variant value) {
    const std::string objectName = runtime::trimUpper(object);
    const std::string propertyName = runtime::trimUpper(property);
    if (!booTipoCorrecto(objectName, propertyName, type)) return;
    // The old entry must go before the new one can take its key, and a failed removal is also how
    // a property absent from this instance is noticed. The order changes with it: writing A in A,
    // B, C leaves B, C, A, so positions in an instance are not stable.
    const bool removed = platform::guarded(title, [&] {
        runtime::Error error;
        if (!values.remove(propertyName, &error)) platform::raiseFailure(error);
    });
    if (!removed) {
        message(runtime::systemText("base.noPropertyOfObject", {propertyName, objectName}), platform::vb::OKOnly);
        return;
    }
    platform::guarded(title, [&] { addTo(values, std::move(value), propertyName); });
}

// The declaration is checked before the instance is searched. The output value may be used only
// after true; on false the typed getters keep their initial zero value.
bool clsMiniGesObj::read(const Collection& values, const std::string& object, const std::string& property,
                         const char* type, const char* title, Variant& value) {
    const std::string objectName = runtime::trimUpper(object);
    const std::string propertyName = runtime::trimUpper(property);
    if (!booTipoCorrecto(objectName, propertyName, type)) return false;
    if (!platform::guarded(title, [&] { value = itemOf(values, propertyName); })) {
        message(runtime::systemText("base.noPropertyOfObject", {propertyName, objectName}), platform::vb::OKOnly);
        return false;
    }
    return true;
}

// The overloads with a value write and those without one read. Each setter fixes the type code
// that the property must be declared with and the title of the failure boxes.
void clsMiniGesObj::booValor(Collection& v, const std::string& o, const std::string& p, bool value) {
    write(v, o, p, "BOO", "Property Let booValor", Variant(value));
}
void clsMiniGesObj::strValor(Collection& v, const std::string& o, const std::string& p, const std::string& value) {
    write(v, o, p, "STR", "Property Let strValor", Variant(value));
}
void clsMiniGesObj::curValor(Collection& v, const std::string& o, const std::string& p, Currency value) {
    write(v, o, p, "CUR", "Property Let curValor", Variant(value));
}
void clsMiniGesObj::lngValor(Collection& v, const std::string& o, const std::string& p, std::int32_t value) {
    write(v, o, p, "LNG", "Property Let lngValor", Variant(value));
}

// False is returned both for a stored False and after a failure; only the box tells them apart.
bool clsMiniGesObj::booValor(const Collection& v, const std::string& o, const std::string& p) {
    const char* title = "Property get booValor";
    Variant value;
    bool result = false;
    if (read(v, o, p, "BOO", title, value)) {
        platform::guarded(title, [&] {
            runtime::Error error;
            if (!value.toBoolean(result, &error)) platform::raiseFailure(error);
        });
    }
    return result;
}

std::string clsMiniGesObj::strValor(const Collection& v, const std::string& o, const std::string& p) {
    const char* title = "Property get strValor";
    Variant value;
    std::string result;
    if (read(v, o, p, "STR", title, value)) {
        if (!platform::guarded(title, [&] { result = textOf(value); })) result.clear();
    }
    return result;
}

// The declared type is checked, but the stored value is still converted, because the collection
// belongs to the caller and may hold an entry put there by other means. A value that does not
// convert is shown as a failure.
Currency clsMiniGesObj::curValor(const Collection& v, const std::string& o, const std::string& p) {
    const char* title = "Property get curValor";
    Variant value;
    Currency result;
    if (read(v, o, p, "CUR", title, value)) {
        platform::guarded(title, [&] {
            runtime::Error error;
            if (!value.toCurrency(result, &error)) platform::raiseFailure(error);
        });
    }
    return result;
}

std::int32_t clsMiniGesObj::lngValor(const Collection& v, const std::string& o, const std::string& p) {
    const char* title = "Property get lngValor";
    Variant value;
    std::int32_t result = 0;
    if (read(v, o, p, "LNG", title, value)) {
        platform::guarded(title, [&] {
            runtime::Error error;
            if (!value.toLong(result, &error)) platform::raiseFailure(error);
        });
    }
    return result;
}

// An empty result can mean an unknown object, after a box, or an object added with an empty table.
std::string clsMiniGesObj::strObjetoTabla(const std::string& p_strObjeto) {
    std::string table;
    platform::guarded("Tabla del objeto", [&] { table = textOf(itemOf(*collectionOf(objects(colObjetos), p_strObjeto), "OBJ_TABLA")); });
    return table;
}

// The result is never null, so callers can loop over it directly; an unknown object gives a box
// and an empty list. Adding to or removing from the list leaves the store's definitions alone.
CollectionPtr clsMiniGesObj::colPropiedades(const std::string& p_strObjeto) {
    CollectionPtr names = Collection::create();
    platform::guarded("Obtener colPropiedades", [&] {
        const CollectionPtr properties = collectionOf(*collectionOf(objects(colObjetos), p_strObjeto), "OBJ_PROPIEDADES");
        for (const Variant& entry : *properties) {
            const Collection* definition = entry.collectionPtr();
            if (!definition) throw Failure(runtime::standardDescription(runtime::err::ObjectRequired), runtime::err::ObjectRequired);
            runtime::Error error;
            if (!names->add(itemOf(*definition, "PR_NOMBRE"), &error)) platform::raiseFailure(error);
        }
    });
    return names;
}

// Shared by the getters below, which differ only in the entry they ask for and the title of the
// box. Object, property and entry are looked up in one guarded step, so a miss at any level gives
// one box and an empty text.
std::string clsMiniGesObj::propertyEntry(const std::string& object, const Collection::Index& property,
                                         const char* entry, const char* title) {
    std::string text;
    const bool found = platform::guarded(title, [&] {
        const CollectionPtr properties = collectionOf(*collectionOf(objects(colObjetos), object), "OBJ_PROPIEDADES");
        text = textOf(itemOf(*collectionOf(*properties, property), entry));
    });
    return found ? text : std::string();
}

std::string clsMiniGesObj::strPropiedadDescripcion(const std::string& p_strObjeto, const Collection::Index& p_strPropiedad) {
    return propertyEntry(p_strObjeto, p_strPropiedad, "PR_DESCRIPCION", "Descripción de Propiedad");
}
std::string clsMiniGesObj::strPropiedadCampoBD(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    return propertyEntry(p_strObjeto, p_strPropiedad, "PR_CAMPO_BD", "Campo BD de Propiedad");
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    return propertyEntry(p_strObjeto, p_strPropiedad, "PR_SEPARADOR_BD", "Separador BD de Propiedad");
}
// Returns text despite its prefix: after a failure it is empty, neither "True" nor "False".
// Compare it with "True", as booValidarDatosObligatorios does.
std::string clsMiniGesObj::booPropiedadObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    return propertyEntry(p_strObjeto, p_strPropiedad, "PR_OBLIGATORIO", "Obligatoriedad de la propiedad");
}
std::string clsMiniGesObj::strPropiedadTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    return propertyEntry(p_strObjeto, p_strPropiedad, "PR_TIPO", "Tipo de Propiedad");
}

// Gives the converted default as text, not the text originally passed: an LNG property declared
// with "2,5" answers "2", and one declared with a blank answers "0".
std::string clsMiniGesObj::strPropiedadValorDefecto(const std::string& p_strObjeto,
                                                    const Collection::Index& p_strPropiedad) {
    return propertyEntry(p_strObjeto, p_strPropiedad, "PR_VDEF", "Valor por defecto de Propiedad");
}

// Does not go through read, so there is no comparison with an expected type; the declared type
// itself chooses the form. With an undeclared property the type is empty, no branch applies and
// the result is empty.
std::string clsMiniGesObj::strValorSQL(const Collection& p_colValores, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad) {
    const std::string object = runtime::trimUpper(p_strObjeto);
    const std::string property = runtime::trimUpper(p_strPropiedad);
    const std::string type = strPropiedadTipo(object, property);
    std::string result;
    const bool read = platform::guarded("Property get strValor", [&] {
        const Variant value = itemOf(p_colValores, property);
        if (type == "STR") {
            result = runtime::trim(textOf(value));
        } else if (type == "CUR") {
            Currency amount;
            runtime::Error error;
            if (!value.toCurrency(amount, &error)) platform::raiseFailure(error);
            // The currency's own text form is used here instead of the Variant's, which textOf
            // would give.
            result = amount.toText();
        } else if (type == "LNG") {
            std::int32_t number = 0;
            runtime::Error error;
            if (!value.toLong(number, &error)) platform::raiseFailure(error);
            result = std::to_string(number);
        } else if (type == "BOO") {
            bool flag = false;
            runtime::Error error;
            if (!value.toBoolean(flag, &error)) platform::raiseFailure(error);
            result = flag ? "S" : "";
        }
    });
    return read ? result : std::string();
}

// Null after a failure, so test the result before use. Changes made through it reach the store.
CollectionPtr clsMiniGesObj::colValoresPosibles(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    CollectionPtr values;
    platform::guarded("Tipo de Propiedad", [&] {
        const CollectionPtr properties = collectionOf(*collectionOf(objects(colObjetos), p_strObjeto), "OBJ_PROPIEDADES");
        values = collectionOf(*collectionOf(*properties, p_strPropiedad), "PR_VALORES_POSIBLES");
    });
    return values;
}

// The names must be passed in their stored form, since they are not trimmed or capitalised here.
// The code is both a field of the record and its key in the list.
bool clsMiniGesObj::booAgregarValorPosible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                           const std::string& p_strCodigo, const std::string& p_strDescripcion) {
    Failure failure;
    // catchFailure is used instead of guarded so that the reason arrives in failure and can be put
    // into one message together with the code and description, rather than shown in a box of its
    // own.
    const bool added = platform::catchFailure(
        [&] {
            const CollectionPtr properties =
                collectionOf(*collectionOf(objects(colObjetos), p_strObjeto), "OBJ_PROPIEDADES");
            const CollectionPtr values = collectionOf(*collectionOf(*properties, p_strPropiedad), "PR_VALORES_POSIBLES");
            CollectionPtr record = Collection::create();
            addTo(*record, Variant(p_strCodigo), "CODIGO");
            addTo(*record, Variant(p_strDescripcion), "DESCRIPCION");
            addTo(*values, Variant(record), p_strCodigo);
        },
        failure);
    if (!added)
        message(runtime::systemText("base.agregarValorPosible", {p_strCodigo, p_strDescripcion, failure.description()}),
                platform::vb::Information);
    return added;
}

// Checks every mandatory property instead of stopping at the first missing one, so the caller
// receives the whole list of errors in declaration order.
bool clsMiniGesObj::booValidarDatosObligatorios(const std::string& p_strObjeto, const Collection& p_colValores,
                                                Collection& p_colErrores) {
    const char* title = "Validar Datos Obligatorios";
    p_colErrores.clear();
    bool failed = false;
    const CollectionPtr names = colPropiedades(p_strObjeto);
    for (const Variant& entry : *names) {
        std::string name;
        entry.toString(name);
        // Optional properties are skipped before their value is read, so their absence from the
        // instance is no failure.
        if (booPropiedadObligatorio(p_strObjeto, name) != "True") continue;
        if (!platform::guarded(title, [&] {
                // A mandatory property with no entry at all in the instance throws here: it is
                // shown in a box and makes the result false, but adds no record to the error list.
                // The loop then goes on with the next property.
                const std::string text = runtime::trim(textOf(itemOf(p_colValores, name)));
                const std::string type = strPropiedadTipo(p_strObjeto, name);
                bool missing = false;
                // The text was trimmed above, so a value of blanks only counts as missing. A BOO
                // property matches neither test and is never reported.
                if (type == "STR") missing = text.empty();
                // The text of the value read as a number ("." the only
                // decimal mark): a value that reads as 0 is missing.
                else if (type == "LNG" || type == "CUR") missing = regional::Val(text) == 0;
                if (missing)
                    AgregarError(name, strPropiedadDescripcion(p_strObjeto, name),
                                 runtime::systemText("base.faltaDatoObligatorio"), p_colErrores);
            }))
            failed = true;
    }
    // Both parts are needed, because a value that could not be read sets failed without leaving a
    // record in the list.
    return !failed && p_colErrores.count() == 0;
}

// Records are added without a key, so one field can have several errors. MostrarError takes one of
// these records, not the list.
void clsMiniGesObj::AgregarError(const std::string& p_strCampo, const std::string& p_strDescripcion,
                                 const std::string& p_strError, Collection& p_colErrores) {
    platform::guarded("Agregar Error", [&] {
        CollectionPtr record = Collection::create();
        addTo(*record, Variant(p_strCampo), "CAMPO");
        addTo(*record, Variant(p_strDescripcion), "DESCRIPCION");
        addTo(*record, Variant(p_strError), "ERROR");
        runtime::Error error;
        if (!p_colErrores.add(Variant(record), &error)) platform::raiseFailure(error);
    });
}

void clsMiniGesObj::MostrarError(const std::string& p_strTitulo, const Collection& p_colError) {
    // Uses find instead of itemOf, so a record lacking an entry gives an empty text and no failure
    // box while an error is being shown.
    const auto entry = [&](const char* key) {
        std::string text;
        if (const Variant* value = p_colError.find(std::string_view(key))) value->toString(text);
        return text;
    };
    const std::string description = entry("DESCRIPCION");
    std::string text = runtime::systemText("base.errorLinea", {entry("ERROR")});
    // The field line goes above the error line, and is left out when there is no description, so
    // errors not tied to a field can be shown too.
    if (!description.empty()) text = runtime::systemText("base.campoLinea", {description}) + "\r\n" + text;
    platform::MsgBox(text, platform::vb::Information, p_strTitulo);
}
