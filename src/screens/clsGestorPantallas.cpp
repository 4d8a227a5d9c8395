// Loading of the screen tables. The three tables come sorted by screen, so
// each run of rows of one screen becomes one screen object; a table that
// fails stops the load and leaves the tables after it untouched.
#include "screens/clsGestorPantallas.h"

#include "platform/Dispatchable.h"
#include "platform/Failure.h"
#include "screens/RowText.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace {

// Appends without keys, so the order of the names becomes the positions 1, 2, 3 and so on in the
// list.
void fill(runtime::Collection& list, std::initializer_list<const char*> names)
{
    for (const char* name : names) list.add(runtime::Variant(name));
}

using screens::detail::textAt;

// The screen now being filled is the last one added, so looking at the end is enough to continue a
// run of rows. Null for an empty collection or an element of another type.
template <class Screen>
Screen* lastScreen(const runtime::Collection& screens)
{
    if (screens.isEmpty()) return nullptr;
    const runtime::Variant* last = screens.find(screens.count());
    return last ? dynamic_cast<Screen*>(last->objectPtr()) : nullptr;
}

// The pointer doesn't own the screen: the collection does. Null when the key is absent or the
// element is of another type.
template <class Screen>
Screen* screenByKey(const runtime::Collection& screens, const std::string& key)
{
    const runtime::Variant* found = screens.find(key);
    return found ? dynamic_cast<Screen*>(found->objectPtr()) : nullptr;
}

}  // namespace

clsGestorPantallas::clsGestorPantallas()
{
    // The loader reads these rows by position through the enumerators of clsInterfazPantalla, so
    // the order of the columns here and the enumerators must change together.
    fill(*Interfaces_Campos,
         {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"});
    // PANTALLA has to come first in the sort: the row methods compare a row only with the last
    // screen, so scattered rows of one screen would try to create it again.
    fill(*Interfaces_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
    fill(*Interfaces_Tablas, {"INTERFACES_PAN"});
    // Same order as clsDefinicionPantalla::Posicion: DES_CAS is fourth here and 4 there. A column
    // added in the middle would send the wrong texts through the variables.
    fill(*Definiciones_Campos, {"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"});
    fill(*Definiciones_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
    fill(*Definiciones_Tablas, {"DEFINICIONES_PAN"});
    // The order is free here, because booFilaFormato gives each value its column name as key; the
    // names, though, must be those that clsFormato::booCargar asks for.
    fill(*Formatos_Campos, {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                            "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                            "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES",
                            "PROHIBIDOS"});
    fill(*Formatos_CamposOrdenacion, {"FORMATO"});
    fill(*Formatos_Tablas, {"INTERFACES_PAN_FORMATOS"});
}

bool clsGestorPantallas::booCargarGestorPantallas(const runtime::Variant& p_InterfazAlmacenamiento,
                                                  std::int32_t p_lngEjercicio)
{
    return platform::guarded("Cargar Gestor Pantallas", [&] {
        // A fresh set for each load, so a year from an earlier load doesn't linger. It must exist
        // before the definitions are read, as booFilaDefinicion dereferences it.
        m_Variables = std::make_unique<clsGestorVariables>();
        // With a year of 0 or less no EJERCICIO is defined here; 2024 would define it as the text
        // "2024".
        if (p_lngEjercicio > 0) m_Variables->booAgregarVariable("EJERCICIO", std::to_string(p_lngEjercicio));
        // Formats first: the interfaces loader checks each row's format.
        return booCargarFormatos(p_InterfazAlmacenamiento) && booCargarInterfaces(p_InterfazAlmacenamiento) &&
               booCargarDefiniciones(p_InterfazAlmacenamiento);
    });
}

// This loader and the two after it differ only in target, query lists, message title and row
// method; the work is done in booCargar.
bool clsGestorPantallas::booCargarFormatos(const runtime::Variant& p_InterfazAlmacenamiento)
{
    return booCargar(Formatos, *Formatos_Campos, *Formatos_Tablas, *Formatos_CamposOrdenacion,
                     p_InterfazAlmacenamiento, "Cargar Formatos", &clsGestorPantallas::booFilaFormato);
}

bool clsGestorPantallas::booCargarInterfaces(const runtime::Variant& p_InterfazAlmacenamiento)
{
    return booCargar(Interfaces, *Interfaces_Campos, *Interfaces_Tablas, *Interfaces_CamposOrdenacion,
                     p_InterfazAlmacenamiento, "Cargar Interfaces", &clsGestorPantallas::booFilaInterfaz);
}

bool clsGestorPantallas::booCargarDefiniciones(const runtime::Variant& p_InterfazAlmacenamiento)
{
    return booCargar(Definiciones, *Definiciones_Campos, *Definiciones_Tablas, *Definiciones_CamposOrdenacion,
                     p_InterfazAlmacenamiento, "Cargar Definiciones", &clsGestorPantallas::booFilaDefinicion);
}

// Works in two phases: the storage object first puts the whole table into a local collection, then
// the rows are handed one by one to p_Fila. The target is emptied before the read, so a failed
// read leaves it empty, and a failed row leaves the rows before it loaded.
bool clsGestorPantallas::booCargar(runtime::CollectionPtr& p_Destino, runtime::Collection& p_Campos,
                                   runtime::Collection& p_Tablas, runtime::Collection& p_CamposOrdenacion,
                                   const runtime::Variant& p_InterfazAlmacenamiento, const char* p_strTitulo,
                                   bool (clsGestorPantallas::*p_Fila)(const runtime::CollectionPtr&))
{
    // Emptied in place, so whoever shares this collection sees the new contents; pointers got
    // earlier from interfaz or definicion must not be used after this.
    p_Destino->clear();
    // Handed over as the last argument and filled by the storage object; the loop below reads its
    // rows from here.
    runtime::CollectionPtr filas = runtime::Collection::create();
    bool read = false;
    const bool called = platform::guarded(p_strTitulo, [&] {
        // Copies of the query lists: a storage object may use up what it is
        // handed, and the manager's lists serve every later load.
        platform::Arguments arguments = {
            runtime::Variant(p_Campos.clone()), runtime::Variant(p_Tablas.clone()), runtime::Variant(m_colOpciones),
            runtime::Variant(p_CamposOrdenacion.clone()), runtime::Variant(filas)};
        runtime::Variant result;
        runtime::Error error;
        platform::check(platform::callByName(p_InterfazAlmacenamiento, "booRecuperarDatos", arguments, result, &error),
                        error);
        platform::check(result.toBoolean(read, &error), error);
    });
    // Two separate failures: called is false when the call or the conversion raised, read is false
    // when the storage object itself answered no.
    if (!called || !read) return false;

    bool ok = true;
    // Takes rows from the front until none is left or one fails, so rows already handled don't
    // stay in memory beside the objects built from them.
    while (ok && !filas->isEmpty()) {
        runtime::CollectionPtr fila;
        const runtime::Variant* first = filas->find(1);
        // An entry that isn't a collection becomes an empty row, so the row method gets a valid
        // pointer in either case.
        if (!first || !first->tryGetCollection(fila)) fila = runtime::Collection::create();
        // A row method can fail by returning false or by raising; guarded turns both into false,
        // which ends the loop.
        ok = platform::guarded(p_strTitulo, [&] { return (this->*p_Fila)(fila); });
        // fila keeps its own hold on the row until here. Once removed, the row belongs only to
        // whatever the row method stored it in, which is why that method may keep or change it.
        filas->remove(1);
    }
    return ok;
}

// Turns a row read by position into one keyed by column name, the form clsFormato::booCargar
// reads.
bool clsGestorPantallas::booFilaFormato(const runtime::CollectionPtr& p_Fila)
{
    auto valores = runtime::Collection::create();
    std::int32_t position = 1;
    for (const runtime::Variant& name : *Formatos_Campos) {
        std::string column;
        name.toString(column);
        runtime::Variant value;
        runtime::Error error;
        // position moves in step with the names of Formatos_Campos: the third name,
        // SEPARADORES_MILES, takes the third value of the row.
        platform::check(p_Fila->item(position++, value, &error), error);
        platform::check(valores->add(value, column, &error), error);
    }
    auto format = std::make_shared<clsFormato>();
    // A column that fails is reported inside booCargar; the format is stored with what could be
    // read and the load goes on.
    format->booCargar(*valores);
    runtime::Error error;
    // The key exists only after booCargar has set strFormato, so the add must follow it. A refused
    // add raises and ends the load.
    platform::check(Formatos->add(runtime::Variant(format), format->strFormato, &error), error);
    return true;
}

// Adds one row to the screen it belongs to, opening a new screen when the name differs from the
// last one. Rows for A, A, B give two screens, the first with two controls.
bool clsGestorPantallas::booFilaInterfaz(const runtime::CollectionPtr& p_FilaLeida)
{
    runtime::Collection& p_Fila = *p_FilaLeida;
    bool ok = true;
    const std::string pantalla = textAt(p_Fila, clsInterfazPantalla::PANTALLA);
    clsInterfazPantalla* screen = lastScreen<clsInterfazPantalla>(*Interfaces);
    if (!screen || screen->strPantalla != pantalla) {
        auto created = std::make_shared<clsInterfazPantalla>();
        // The way back to the manager: the screen needs it to look up formats, to build binding
        // keys and to read booNormalizarTextos.
        created->GestorPantallas = this;
        created->strPantalla = pantalla;
        ok = booAgregarElemento(*Interfaces, created, created->strKey());
        screen = created.get();
    }
    const std::string formato = textAt(p_Fila, clsInterfazPantalla::FORMATO);
    // A format that isn't loaded only brings a message and the control stays. At transfer time
    // CopiarFormato then reports a failure, and FormatoDeFila goes on from a default format with
    // the property's length and decimals.
    if (!booExisteFormato(formato))
        platform::MsgBox(runtime::systemText("screens.formatNotDefined",
                                             {textAt(p_Fila, clsInterfazPantalla::CONTROL),
                                              textAt(p_Fila, clsInterfazPantalla::INDICE), pantalla, formato}),
                         platform::vb::Information, "Cargar Interfaces");
    // A screen refused above still holds its rows, so the failure shows
    // where it happened.
    runtime::Error error;
    // The row itself: the load reads it no more.
    platform::check(screen->Controles->add(runtime::Variant(p_FilaLeida),
                                           strClaveCampoInterfaz(textAt(p_Fila, clsInterfazPantalla::OBJETO),
                                                                 textAt(p_Fila, clsInterfazPantalla::PROPIEDAD)),
                                           &error),
                    error);
    return ok;
}

// Groups rows by screen as booFilaInterfaz does, but stores the captions with their variables
// already replaced, so a later change of variables needs a new load.
bool clsGestorPantallas::booFilaDefinicion(const runtime::CollectionPtr& p_FilaLeida)
{
    const runtime::Collection& p_Fila = *p_FilaLeida;
    bool ok = true;
    const std::string pantalla = textAt(p_Fila, clsDefinicionPantalla::PANTALLA);
    clsDefinicionPantalla* screen = lastScreen<clsDefinicionPantalla>(*Definiciones);
    if (!screen || screen->strPantalla != pantalla) {
        auto created = std::make_shared<clsDefinicionPantalla>();
        created->strPantalla = pantalla;
        ok = booAgregarElemento(*Definiciones, created, created->strKey());
        screen = created.get();
    }
    // A row of the six columns alone, without keys, is the modified
    // definition once its texts are: it is changed in place, not copied.
    runtime::CollectionPtr modified = p_FilaLeida;
    // modified and p_Fila are the same collection at this point. That is harmless for the copy
    // below, because a False here means that the row was left as it was.
    if (!clsDefinicionPantalla::booModificarEnSuSitio(*modified, *m_Variables)) {
        modified = runtime::Collection::create();
        // An incomplete copy may have texts at the wrong positions, so it is dropped and the load
        // stops at this row.
        if (!screen->booObtenerDefinicionModificada(p_Fila, *modified, *m_Variables)) return false;
    }
    runtime::Error error;
    // Added without a key: the captions of a screen are reached in table order, not by name.
    platform::check(screen->Controles->add(runtime::Variant(modified), &error), error);
    return ok;
}

// An empty key adds the element without one, so interfaz and definicion can't find it by name
// while lastScreen still finds it by position. A refused add is reported here and comes back as
// false instead of raising.
bool clsGestorPantallas::booAgregarElemento(runtime::Collection& p_Col, const runtime::ObjectPtr& p_Elemento,
                                            const std::string& p_strKey)
{
    return platform::guarded("Agregar elemento", [&] {
        runtime::Error error;
        if (p_strKey.empty()) platform::check(p_Col.add(runtime::Variant(p_Elemento), &error), error);
        else platform::check(p_Col.add(runtime::Variant(p_Elemento), p_strKey, &error), error);
    });
}

// " Cliente" and "nif" give "CLIENTE_NIF". booFilaInterfaz stores controls under this key and
// booObtenerControl looks them up with it, so both must go through this method.
std::string clsGestorPantallas::strClaveCampoInterfaz(const std::string& p_strObjeto,
                                                      const std::string& p_strPropiedad) const
{
    return runtime::trimUpper(p_strObjeto) + "_" + runtime::trimUpper(p_strPropiedad);
}

// Answers from the formats loaded so far, so during a load it is meaningful only after
// booCargarFormatos. A blank name passes because FormatoDeFila then takes length and decimals from
// the object manager.
bool clsGestorPantallas::booExisteFormato(const std::string& p_strFormato) const
{
    const std::string name = runtime::trim(p_strFormato);
    return name.empty() || Formatos->contains(name);
}

// A name that isn't found raises inside the guard, before p_Fto is touched, so the caller keeps
// the format it passed in.
void clsGestorPantallas::CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const
{
    platform::guarded("", [&] {
        const runtime::Variant* found = Formatos->find(p_strFto);
        const clsFormato* from = found ? dynamic_cast<const clsFormato*>(found->objectPtr()) : nullptr;
        if (!from) platform::raiseFailure(runtime::err::InvalidCall);
        // The assignment below overwrites every field, so the control's digit count has to be
        // saved before it and put back after.
        const std::int32_t digits = p_Fto.lngNumeroMaximoDigitos;
        p_Fto = *from;
        p_Fto.lngNumeroMaximoDigitos = digits;
    });
}

// The screen stays owned by Interfaces; the pointer is good only until that collection is emptied
// by the next load.
clsInterfazPantalla* clsGestorPantallas::interfaz(const std::string& p_strPantalla) const
{
    return screenByKey<clsInterfazPantalla>(*Interfaces, p_strPantalla);
}

clsDefinicionPantalla* clsGestorPantallas::definicion(const std::string& p_strPantalla) const
{
    return screenByKey<clsDefinicionPantalla>(*Definiciones, p_strPantalla);
}
