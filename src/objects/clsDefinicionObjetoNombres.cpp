// The operations of a definition reached by name: the screen manager asks a
// definition taken out of the manager's Objetos for strDescripcion, and the
// manager's callers may read its fields the same way.
#include "objects/ObjectsSupport.h"
#include "objects/clsDefinicionObjeto.h"
#include "platform/Failure.h"

namespace objects {

namespace {

// Failure is passed back through error and a false return, which every operation below hands on
// unchanged. The index is not checked here: callers ask only for positions below the argument
// count they register.
bool textArgument(const platform::Arguments& arguments, std::size_t index, std::string& out, runtime::Error* error)
{
    return arguments[index].toString(out, error);
}

// Operations of one text argument (a property code) giving a value.
template <class Reader>
platform::Dispatcher::Operation byProperty(Reader reader)
{
    // The reader is captured by copy because the returned operation runs after byProperty has
    // ended. False means only that the argument could not be read as text; whatever the reader
    // returns becomes the result.
    return [reader](platform::Arguments& arguments, runtime::Variant& result, runtime::Error* error) {
        std::string property;
        if (!textArgument(arguments, 0, property, error)) return false;
        result = reader(property);
        return true;
    };
}

}  // namespace

// Two answers must be kept apart: the returned bool says whether the call itself worked, and
// result carries what the operation answered. The lambdas hold a bare pointer to this definition,
// which is sound because the table is local and is gone before the call returns.
bool clsDefinicionObjeto::invoke(const std::string& operation, platform::Arguments& arguments,
                                 runtime::Variant& result, runtime::Error* error)
{
    // Calls by name are rare (a label's description, a field read), so the
    // table is simply built for each call with this definition bound.
    platform::Dispatcher operations;
    operations.add("strNombre", 0, [this](platform::Arguments&, runtime::Variant& out, runtime::Error*) {
        out = strNombre;
        return true;
    });
    operations.add("Propiedades", 0, [this](platform::Arguments&, runtime::Variant& out, runtime::Error*) {
        // Without rows the caller gets Nothing, not a variant made from a null pointer.
        out = Propiedades ? runtime::Variant(Propiedades) : runtime::Variant::makeNothing();
        return true;
    });
    operations.add("booCrearObjeto", 1, [this](platform::Arguments& arguments, runtime::Variant& out, runtime::Error*) {
        runtime::Collection* target = arguments[0].collectionPtr();
        if (!target) {
            // No collection to fill: one box, and false.
            platform::guarded("Crear Objeto", [] { platform::raiseFailure(runtime::err::ObjectNotSet); });
            // The false goes into out while the operation returns true: the call was carried out,
            // and its answer is that nothing was created.
            out = false;
            return true;
        }
        out = booCrearObjeto(*target);
        return true;
    });
    operations.add("ObtenerListaPropiedades", 1, [this](platform::Arguments& arguments, runtime::Variant&, runtime::Error*) {
        // Unlike booCrearObjeto, an argument that holds no collection is passed over without a
        // box. The list is filled in place, so the result is left untouched.
        if (runtime::Collection* target = arguments[0].collectionPtr()) ObtenerListaPropiedades(*target);
        return true;
    });
    operations.add("strPropiedad", 1, [this](platform::Arguments& arguments, runtime::Variant& out, runtime::Error* e) {
        std::int16_t position = 0;
        // The position is 16 bits wide, so a value that toInteger refuses ends the call here with
        // its error.
        if (!arguments[0].toInteger(position, e)) return false;
        out = strPropiedad(position);
        return true;
    });
    operations.add("strDescripcion", 2, [this](platform::Arguments& arguments, runtime::Variant& out, runtime::Error* e) {
        std::string property;
        std::string language;
        // The second argument is not read once the first has failed, so the error kept is that of
        // the first one at fault.
        if (!textArgument(arguments, 0, property, e) || !textArgument(arguments, 1, language, e)) return false;
        out = strDescripcion(property, language);
        return true;
    });
    // From here on each getter's own return type picks the Variant constructor, so text, numbers
    // and logical values keep their kind.
    operations.add("strTag", 1, byProperty([this](const std::string& p) { return runtime::Variant(strTag(p)); }));
    operations.add("strTipoMemoria", 1,
                   byProperty([this](const std::string& p) { return runtime::Variant(strTipoMemoria(p)); }));
    operations.add("strTipoDato", 1, byProperty([this](const std::string& p) { return runtime::Variant(strTipoDato(p)); }));
    operations.add("lngPartida", 1, byProperty([this](const std::string& p) { return runtime::Variant(lngPartida(p)); }));
    operations.add("lngNumero", 1, byProperty([this](const std::string& p) { return runtime::Variant(lngNumero(p)); }));
    operations.add("lngLongitudSalida", 1,
                   byProperty([this](const std::string& p) { return runtime::Variant(lngLongitudSalida(p)); }));
    operations.add("lngLongitudExterna", 1,
                   byProperty([this](const std::string& p) { return runtime::Variant(lngLongitudExterna(p)); }));
    operations.add("lngContador", 1, byProperty([this](const std::string& p) { return runtime::Variant(lngContador(p)); }));
    operations.add("booSubPartida", 1,
                   byProperty([this](const std::string& p) { return runtime::Variant(booSubPartida(p)); }));
    operations.add("intDecimales", 1,
                   byProperty([this](const std::string& p) { return runtime::Variant(intDecimales(p)); }));
    // A name that is not in the table is left for the dispatcher to answer.
    return operations.invoke(operation, arguments, result, error);
}

}  // namespace objects
