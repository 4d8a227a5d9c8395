// The list control's members by name, for hosts that drive it late-bound:
// a property with no argument is read, with one argument set; the host's
// databases and form are set in C++ only.
#include "lists/ui/ctrlLista.h"
#include "lists/ui/frmListaBuscar.h"

#include "platform/Failure.h"

namespace {

using platform::Arguments;
using runtime::Variant;

// Converts an argument or raises the conversion's own error, which run() hands to the caller.
// number() and flag() follow the same pattern.
std::string text(const Variant& v)
{
    std::string out;
    runtime::Error error;
    platform::check(v.toString(out, &error), error);
    return out;
}

std::int32_t number(const Variant& v)
{
    std::int32_t out = 0;
    runtime::Error error;
    platform::check(v.toLong(out, &error), error);
    return out;
}

bool flag(const Variant& v)
{
    bool out = false;
    runtime::Error error;
    platform::check(v.toBoolean(out, &error), error);
    return out;
}

// Nothing and an empty value both give a null pointer, which lets a host clear a collection
// property. Any other value that isn't a collection raises failure 13.
runtime::CollectionPtr collection(const Variant& v)
{
    runtime::CollectionPtr out;
    if (v.isNothing() || v.isEmpty()) return out;
    if (!v.tryGetCollection(out)) platform::raiseFailure(13);
    return out;
}

// The way back from collection(): a null pointer reaches the host as Nothing.
Variant of(const runtime::CollectionPtr& c) { return c ? Variant(c) : Variant::makeNothing(); }

// Runs a step, turning a failure into the caller's error record.
bool run(runtime::Error* error, const std::function<void()>& step)
{
    platform::Failure failure;
    if (platform::catchFailure(step, failure)) return true;
    // The caller may pass no error record; the false result still tells it that the step failed.
    if (error) {
        error->number = failure.number();
        error->description = failure.description();
    }
    return false;
}

}  // namespace

// Fills the table that invoke() looks in, so it has to run before the first call by name. The
// handlers capture this control, and the table is one of its members.
void ctrlLista::buildDispatcher()
{
    auto& d = m_dispatcher;
    // Properties: get with no argument, let or set with one.
    const auto property = [&d](const char* name, std::function<Variant()> get, std::function<void(const Variant&)> let) {
        // The -1 leaves the number of arguments to the handler, since the same name serves for
        // reading and writing. The two functions are captured by copy because the handler outlives
        // this call.
        d.add(name, -1, [get, let](Arguments& a, Variant& r, runtime::Error* e) {
            return run(e, [&] {
                // No argument reads and one argument sets. More than one, or an attempt to set a
                // property without a setter, raises failure 450.
                if (a.empty())
                    r = get();
                else if (a.size() == 1 && let)
                    let(a[0]);
                else
                    platform::raiseFailure(450);
            });
        });
    };
    property("FicheroINI", [this] { return Variant(FicheroINI()); }, [this](const Variant& v) { FicheroINI(text(v)); });
    property("Idioma", [this] { return Variant(Idioma()); }, [this](const Variant& v) { Idioma(text(v)); });
    property("FilasPagina", [this] { return Variant(FilasPagina()); }, [this](const Variant& v) { FilasPagina(number(v)); });
    property("strSQLSelect", [this] { return Variant(strSQLSelect()); }, [this](const Variant& v) { strSQLSelect(text(v)); });
    property("strNumRegistros", [this] { return Variant(strNumRegistros()); },
             [this](const Variant& v) { strNumRegistros(text(v)); });
    // Read only: with no setter given, an argument raises failure 450.
    property("lngNumRegistros", [this] { return Variant(lngNumRegistros()); }, nullptr);
    property("strTituloImpresion", [this] { return Variant(strTituloImpresion); },
             [this](const Variant& v) { strTituloImpresion = text(v); });
    property("strSubTituloImpresion", [this] { return Variant(strSubTituloImpresion); },
             [this](const Variant& v) { strSubTituloImpresion = text(v); });
    property("strTituloModelo", [this] { return Variant(strTituloModelo); },
             [this](const Variant& v) { strTituloModelo = text(v); });
    // Hosts use the name with ñ, while the C++ member is written without it.
    property("intTamañoFuenteImpresion", [this] { return Variant(intTamanoFuenteImpresion); },
             [this](const Variant& v) { intTamanoFuenteImpresion = static_cast<std::int16_t>(number(v)); });
    property("TipoImpresion", [this] { return Variant(TipoImpresion); }, [this](const Variant& v) { TipoImpresion = number(v); });
    property("booCancelarImpresion", [this] { return Variant(booCancelarImpresion); },
             [this](const Variant& v) { booCancelarImpresion = flag(v); });
    // Collection properties accept Nothing and return it while no collection is set.
    property("colTotalesImpresion", [this] { return of(colTotalesImpresion); },
             [this](const Variant& v) { colTotalesImpresion = collection(v); });
    property("colElementoSeleccionado", [this] { return of(colElementoSeleccionado()); },
             [this](const Variant& v) { colElementoSeleccionado(collection(v)); });
    property("colElementoSiguiente", [this] { return of(colElementoSiguiente()); },
             [this](const Variant& v) { colElementoSiguiente(collection(v)); });
    property("colElementoAnterior", [this] { return of(colElementoAnterior()); },
             [this](const Variant& v) { colElementoAnterior(collection(v)); });
    property("colClaves", [this] { return of(colClaves()); }, [this](const Variant& v) { colClaves(collection(v)); });
    property("Orden", [this] { return of(Orden()); }, [this](const Variant& v) { Orden(collection(v)); });
    property("VisibleBuscar", [this] { return Variant(VisibleBuscar()); }, [this](const Variant& v) { VisibleBuscar(flag(v)); });
    property("VisibleOrdenar", [this] { return Variant(VisibleOrdenar()); },
             [this](const Variant& v) { VisibleOrdenar(flag(v)); });
    property("VisibleImprimir", [this] { return Variant(VisibleImprimir()); },
             [this](const Variant& v) { VisibleImprimir(flag(v)); });
    property("VisibleNReg", [this] { return Variant(VisibleNReg()); }, [this](const Variant& v) { VisibleNReg(flag(v)); });
    property("WidthLista", [this] { return Variant(WidthLista()); }, [this](const Variant& v) { WidthLista(number(v)); });
    property("HeightLista", [this] { return Variant(HeightLista()); }, [this](const Variant& v) { HeightLista(number(v)); });

    // The condition: its text, and the values of its "?" in a collection.
    d.add("strSQLWhere", -1, [this](Arguments& a, Variant& r, runtime::Error* e) {
        return run(e, [&] {
            // Reading gives the text of the condition only, not its values.
            if (a.empty()) {
                r = Variant(strSQLWhere());
                return;
            }
            // The values keep the order of the collection. Without a second argument, or with
            // Nothing, the list stays empty and replaces the values of an earlier condition.
            std::vector<Variant> values;
            if (a.size() > 1)
                if (const auto c = collection(a[1]))
                    for (const Variant& v : *c) values.push_back(v);
            strSQLWhere(text(a[0]), std::move(values));
        });
    });
    d.add("ConfigurarLista", -1, [this](Arguments& a, Variant&, runtime::Error* e) {
        return run(e, [&] {
            // One or two arguments are accepted, and the optional one is filled in below, which is
            // why the count is checked here.
            if (a.empty() || a.size() > 2) platform::raiseFailure(450);
            ConfigurarLista(text(a[0]), a.size() > 1 ? text(a[1]) : "DefGListas");
        });
    });
    d.add("CargarDatos", -1, [this](Arguments& a, Variant&, runtime::Error* e) {
        return run(e, [&] {
            if (a.empty() || a.size() > 2) platform::raiseFailure(450);
            // The second argument counts as false when it is left out, so the current page is kept
            // where possible.
            CargarDatos(flag(a[0]), a.size() > 1 && flag(a[1]));
        });
    });
    d.add("Clear", 0, [this](Arguments&, Variant&, runtime::Error*) {
        Clear();
        return true;
    });
    d.add("Terminar", 0, [this](Arguments&, Variant&, runtime::Error*) {
        Terminar();
        return true;
    });
    d.add("AddControlDependiente", 2, [this](Arguments& a, Variant&, runtime::Error* e) {
        // The dispatcher is told to expect exactly two arguments, so both can be read without a
        // check of their own.
        return run(e, [&] { AddControlDependiente(text(a[0]), static_cast<std::int16_t>(number(a[1]))); });
    });
    d.add("booEstablecerOrden", 3, [this](Arguments& a, Variant& r, runtime::Error* e) {
        // The collection may be Nothing and is then passed on as a null pointer; the method's
        // answer becomes the result of the call.
        return run(e, [&] { r = Variant(booEstablecerOrden(text(a[0]), collection(a[1]), text(a[2]))); });
    });
    d.add("InicializarColeccionSeleccion", 1, [this](Arguments& a, Variant&, runtime::Error* e) {
        return run(e, [&] {
            const auto c = collection(a[0]);
            // The method writes into the caller's collection through a reference, so Nothing can't
            // be accepted here and raises failure 91.
            if (!c) platform::raiseFailure(91);
            InicializarColeccionSeleccion(*c);
        });
    });
    // Works only on the collection it is given, so the handler captures no control. Nothing raises
    // failure 91, as above.
    d.add("ModificarCampoElementoSel", 3, [](Arguments& a, Variant&, runtime::Error* e) {
        return run(e, [&] {
            const auto c = collection(a[0]);
            if (!c) platform::raiseFailure(91);
            ModificarCampoElementoSel(*c, text(a[1]), text(a[2]));
        });
    });
    d.add("Posicionar", 1, [this](Arguments& a, Variant&, runtime::Error* e) {
        // Nothing is allowed here: Posicionar() then goes by the selected row or one of its
        // neighbours.
        return run(e, [&] { Posicionar(collection(a[0])); });
    });
    d.add("SeleccionarFilaLista", 2, [this](Arguments& a, Variant&, runtime::Error* e) {
        // The call takes two arguments but only the second, the row's position, is used.
        return run(e, [&] { SeleccionarFilaLista(number(a[1])); });
    });
    d.add("INI_strLeerString", 4, [](Arguments& a, Variant& r, runtime::Error* e) {
        // The INI functions need no control either; their four texts are passed on in the order
        // received.
        return run(e, [&] { r = Variant(INI_strLeerString(text(a[0]), text(a[1]), text(a[2]), text(a[3]))); });
    });
    d.add("INI_intEscribirString", 4, [](Arguments& a, Variant& r, runtime::Error* e) {
        return run(e, [&] { r = Variant(INI_intEscribirString(text(a[0]), text(a[1]), text(a[2]), text(a[3]))); });
    });
}

// The one entry for calls by name. The result tells whether the call succeeded; on failure the
// handlers built with run() put the number and description into the error record, if there is one.
bool ctrlLista::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                       runtime::Error* error)
{
    return m_dispatcher.invoke(operation, arguments, result, error);
}
