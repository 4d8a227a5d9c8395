// The record format's model: adding its items while a format table is
// loaded, computing their positions, lookups by name, and the blank field of
// the editing aids.
#include "formats/ClsFormato.h"
#include "formats/RecordLayout.h"

#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

#include <algorithm>
#include <cstring>

#include "platform/Failure.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

// Leaves the format with an empty item list. Collection::create() runs under guarded, so a failure
// there does not leave the constructor; the second line then supplies a list made directly.
// m_colCampos must not stay null, because booAgregarCampo, lnglongitud, makePlan and others
// dereference it without a test.
ClsFormato::ClsFormato()
{
    platform::guarded("Initialize Formato", [&] { m_colCampos = Collection::create(); });
    if (!m_colCampos) m_colCampos = std::make_shared<Collection>();
}

// The name is kept trimmed and in capitals, and in that form it serves as the key in
// booExiste_Si_No_Tabla.
void ClsFormato::strNombre(const std::string& valor) { m_strNombre = runtime::trimUpper(valor); }

// The field is filled from p_Datos before the list is touched, so refused properties return false
// and leave the format as it was. An empty p_strCampoPosterior appends the field; otherwise it
// goes before the item of that name. Place matters: records are built by walking the items in list
// order.
bool ClsFormato::booAgregarCampo(const Collection& p_Datos, const std::string& p_strFormato,
                                 const std::string& p_strTabla, const std::string& p_strCampoPosterior)
{
    auto campo = std::make_shared<ClsCampo>();
    if (!campo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTabla)) return false;
    return platform::guarded("Agregar Campo", [&] {
        runtime::Error error;
        const bool ok = p_strCampoPosterior.empty()
                            ? m_colCampos->add(Variant(campo), campo->strNombreCampo(), &error)
                            : m_colCampos->addBefore(p_strCampoPosterior, Variant(campo), campo->strNombreCampo(), &error);
        // A refused add becomes a failure here, which guarded turns into the false result.
        platform::check(ok, error);
    });
}

// A table is one item of the same list as the fields, so its place among them decides where its
// part of the record falls. A null table or one without a name is ignored without a message.
void ClsFormato::AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla)
{
    if (!p_Tabla || p_Tabla->strNombre().empty()) return;
    platform::guarded("Agregar Tabla", [&] { addItem(*m_colCampos, Variant(p_Tabla), p_Tabla->strNombre()); });
}

void ClsFormato::AgregarCampoTabla(const std::string& p_strTabla, const Collection& p_Datos,
                                   const std::string& p_strNomFto, const std::string& p_strNomTablaBD,
                                   std::int16_t& p_intRestantes)
{
    platform::guarded("Agregar Tabla_Campo ", [&] {
        // The name must belong to a table. A plain field stored under it makes tableOf give null,
        // which is raised as a type mismatch rather than passed over.
        clsTabla* tabla = tableOf(itemOf(*m_colCampos, p_strTabla));
        if (!tabla) platform::raiseFailure(runtime::err::TypeMismatch);
        tabla->AgregarCampo(p_Datos, p_strNomFto, p_strNomTablaBD);
        const std::int32_t restantes = tabla->intCamposEsperados();
        // The check comes before the narrowing: 32768 fields still expected would raise Overflow
        // instead of turning into -32768. By then the field has already gone to the table, and
        // p_intRestantes keeps the caller's value on this or any earlier failure.
        if (restantes > INT16_MAX || restantes < INT16_MIN) platform::raiseFailure(runtime::err::Overflow);
        p_intRestantes = static_cast<std::int16_t>(restantes);
    });
}

// One position, starting at 1, is handed to the items in list order. The first item that refuses
// ends the pass, so the items after it get no position from this run. booAgregarCampo,
// AgregarCampoVacio and booBorrarCampo do not call this themselves, so run it after the list has
// changed.
bool ClsFormato::booAgregar_LngIni_Campos()
{
    std::int32_t posicion = 1;
    for (const Variant& item : *m_colCampos) {
        if (ClsCampo* campo = fieldOf(item)) {
            if (!campo->booAgregar_LngIni_Campos(false, posicion, 0)) return false;
        } else if (clsTabla* tabla = tableOf(item)) {
            if (!tabla->booAgregar_LngIni_Campos(posicion)) return false;
        }
    }
    return true;
}

std::int32_t ClsFormato::lnglongitud() const
{
    // Added up in 64 bits so that large lengths cannot wrap. A total that does not fit 32 bits is
    // reported as 0: two items of 1,500,000,000 give 3,000,000,000 and so 0. buildWholeRecord
    // applies the same rule to the plan's length.
    std::int64_t total = 0;
    for (const Variant& item : *m_colCampos) {
        if (const ClsCampo* campo = fieldOf(item)) total += campo->lngLongRealCampo();
        else if (const clsTabla* tabla = tableOf(item)) total += tabla->lngLongRealTabla();
    }
    return total > INT32_MAX ? 0 : static_cast<std::int32_t>(total);
}

std::int32_t ClsFormato::lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const
{
    // Stays 0 when the field or table is not found or is of the wrong kind, so a caller cannot
    // tell that from a field of length 0 by the result alone. The table name is tested as it
    // stands, without trimming: a name of blanks is looked up as a table.
    std::int32_t longitud = 0;
    platform::guarded("Longitud Campo", [&] {
        if (p_strTabla.empty()) {
            const ClsCampo* campo = fieldOf(itemOf(*m_colCampos, p_strCampo));
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            longitud = campo->intLongCampo();
        } else {
            const clsTabla* tabla = tableOf(itemOf(*m_colCampos, p_strTabla));
            if (!tabla) platform::raiseFailure(runtime::err::TypeMismatch);
            longitud = tabla->lngLongitudCampo(p_strCampo);
        }
    });
    return longitud;
}

std::int32_t ClsFormato::lngContadorCampo(const std::string& p_strCampo) const
{
    // Only the format's own items are searched, not the fields inside its tables, and 0 comes back
    // after a failure. Elsewhere in this class a counter of 0 marks a field that takes no value
    // from the data.
    std::int32_t contador = 0;
    platform::guarded("Contador Campo", [&] {
        const ClsCampo* campo = fieldOf(itemOf(*m_colCampos, p_strCampo));
        if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
        contador = campo->lngContador();
    });
    return contador;
}

std::int32_t ClsFormato::lngNumFilasTabla(const std::string& p_strTabla) const
{
    // A missing name is told to the user directly and not raised as a failure. Zero is therefore
    // the answer for an empty name and for a failed lookup as well as for a table reporting no
    // rows.
    if (p_strTabla.empty()) {
        showInformation(runtime::systemText("formats.tableNameEmpty"), "Número de Filas Tabla");
        return 0;
    }
    std::int32_t filas = 0;
    platform::guarded("Número filas Tabla", [&] {
        const clsTabla* tabla = tableOf(itemOf(*m_colCampos, p_strTabla));
        if (!tabla) platform::raiseFailure(runtime::err::TypeMismatch);
        filas = tabla->lngFilas();
    });
    return filas;
}

// Whatever is not a field counts as a table here; the search ends at the first such item.
bool ClsFormato::booTieneTabla() const
{
    for (const Variant& item : *m_colCampos)
        if (!fieldOf(item)) return true;
    return false;
}

bool ClsFormato::booExiste_Si_No_Tabla(Collection& p_Datos) const
{
    // A format without items adds nothing to p_Datos and answers false.
    if (m_colCampos->count() == 0) return false;
    return platform::guarded("Formato-Tabla", [&] {
        auto entrada = Collection::create();
        addItem(*entrada, Variant(m_strNombre), m_strNombre);
        // The second value is added under the key TAB in both cases, so a reader can fetch it
        // without testing for it: a format X with a table gives the entry X, TAB, and one without
        // gives X and an empty text.
        addItem(*entrada, Variant(booTieneTabla() ? "TAB" : ""), "TAB");
        addItem(p_Datos, Variant(entrada), m_strNombre);
    });
}

bool ClsFormato::booIdentificarCampo(const std::string& p_strCampo, const std::string& p_strTabla) const
{
    bool existe = false;
    // Failures are swallowed because this is a question, not an operation: an unknown table simply
    // leaves existe false, and the one message below covers a missing table, a missing field and
    // an item that is not a field.
    platform::quietly([&] {
        const Collection* donde = m_colCampos.get();
        if (!runtime::trimView(p_strTabla).empty()) {
            const clsTabla* tabla = tableOf(itemOf(*m_colCampos, p_strTabla));
            if (!tabla) return;
            donde = &tabla->colCampos();
        }
        // find gives a null pointer for an unknown name, whereas itemOf, used for the table, is
        // the lookup whose failure quietly absorbs.
        const Variant* item = donde->find(p_strCampo);
        existe = item && fieldOf(*item);
    });
    if (!existe)
        showInformation(runtime::systemText("formats.fieldNotInFormat", {p_strCampo, m_strNombre}), "Identificar Campo");
    return existe;
}

const ClsCampo& ClsFormato::namedField(const std::string& p_strCampo, const std::string& p_strTabla) const
{
    // Follows the same path as booIdentificarCampo but raises when the field cannot be had, so it
    // has to be called inside guarded. The result refers to the field held by the collection and
    // must not be kept beyond a change of the items.
    const Collection* donde = m_colCampos.get();
    if (!runtime::trimView(p_strTabla).empty()) {
        const clsTabla* tabla = tableOf(itemOf(*m_colCampos, p_strTabla));
        if (!tabla) platform::raiseFailure(runtime::err::TypeMismatch);
        donde = &tabla->colCampos();
    }
    const ClsCampo* campo = fieldOf(itemOf(*donde, p_strCampo));
    if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
    return *campo;
}

void ClsFormato::AgregarCampoVacio(const std::string& p_strCampoPosterior)
{
    // The blank field is stored under the fixed key CPO_KKK, which is how booBorrarCampo finds it
    // again when it is given no name.
    auto vacio = std::make_shared<ClsCampo>();
    runtime::Error error;
    if (!m_colCampos->addBefore(p_strCampoPosterior, Variant(vacio), "CPO_KKK", &error))
        showInformation(runtime::systemText("formats.twoEmptyFields"), "Agregar Vacío");
    ++m_intCamposVacios;
}

bool ClsFormato::booBorrarCampo(const std::string& p_strNombre)
{
    std::string nombre = p_strNombre;
    // An empty name stands for the blank field, but only once one has been added. Otherwise the
    // empty name itself goes to remove, and the message reports it if nothing is removed.
    if (nombre.empty() && m_intCamposVacios > 0) nombre = "CPO_KKK";
    if (!m_colCampos->remove(nombre)) {
        showInformation(runtime::systemText("formats.notInFormatCollection", {nombre}), "Error del Campo");
        return false;
    }
    return true;
}

// ---- single fields by name ----------------------------------------------------

std::string ClsFormato::strExtraerCampo(const RecordView& p_strRegistro, const std::string& p_strCampo,
                                        const std::string& p_strTabla, std::int16_t p_intFila) const
{
    std::string texto;
    platform::guarded("Extraer Campo", [&] {
        if (p_strCampo.empty()) {
            showInformation(runtime::systemText("formats.fieldNameEmpty"), "Extraer Campo");
            return;
        }
        // Asked first because it tells the user which field is missing; namedField would only
        // raise a type mismatch for the same case.
        if (!booIdentificarCampo(p_strCampo, p_strTabla)) return;
        const ClsCampo& campo = namedField(p_strCampo, p_strTabla);
        if (runtime::trimView(p_strTabla).empty()) {
            // Records that end too early give an empty text without a message, with one character
            // of tolerance: if lngPosicionFinal(0) is 20, a record of 19 characters is still read
            // and one of 18 is not. The comparison is made in 64 bits so that the subtraction
            // cannot overflow.
            if (p_strRegistro.length() < static_cast<std::int64_t>(campo.lngPosicionFinal(0)) - 1) return;
            texto = campo.strExtraerValor(p_strRegistro, 0);
        } else {
            // The row counts only for a field of a table; a field of the format itself is read
            // with row 0. No length test is made here for table fields.
            texto = campo.strExtraerValor(p_strRegistro, p_intFila);
        }
    });
    return texto;
}

bool ClsFormato::EscritosConocidos::vigentes(const runtime::CollectionPtr& p_colCampos) const
{
    // The kept texts hold for one state of the format: the same collection object, the same change
    // count and the same field generation. The generation belongs to the ClsCampo class and not to
    // one format, so when it moves, the kept texts of other formats go stale too.
    return p_colCampos && campos == p_colCampos && cambios == p_colCampos->changes() &&
           generacion == ClsCampo::generation();
}

const ClsFormato::EscritosConocidos::Escrito* ClsFormato::escritoConocido(const std::string& p_strCampo,
                                                                            const std::string& p_strValor) const
{
    // A stale list is emptied and stamped with the present state in the same step. The stamp is
    // needed even though nothing is found, since BooAsignarValor keeps a new text only while the
    // stamp still matches. Emptying also drops the field pointers, which may no longer lead to a
    // field of the collection.
    EscritosConocidos& conocidos = m_escritos;
    if (!conocidos.vigentes(m_colCampos)) {
        conocidos.escritos.clear();
        conocidos.siguiente = 0;
        conocidos.campos = m_colCampos;
        conocidos.cambios = m_colCampos ? m_colCampos->changes() : 0;
        conocidos.generacion = ClsCampo::generation();
        return nullptr;
    }
    // Field and value must match byte for byte. A name spelled in another case, or a value with
    // one more blank, misses here and takes the full path.
    for (const EscritosConocidos::Escrito& escrito : conocidos.escritos)
        if (escrito.valor == p_strValor && escrito.campo == p_strCampo) return &escrito;
    return nullptr;
}

bool ClsFormato::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                 const std::string& p_strCampo, const std::string& p_strTabla, std::int16_t p_intFila,
                                 bool p_booMostrarMensajeError, std::string& p_strMensajeError) const
{
    // Cleared before the short path, so a remembered value leaves no message from an earlier call
    // in the caller's text.
    p_strMensajeError.clear();
    const bool sinTabla = p_strTabla.empty();
    // A value already written to this field skips the lookup, the checks and the formatting: the
    // finished text is just put in its place. Entries are kept only for assignments that succeeded
    // without a message, so no message is lost on this way. Fields of a table do not take it, as
    // their place depends on the row.
    if (sinTabla)
        if (const EscritosConocidos::Escrito* escrito = escritoConocido(p_strCampo, p_strValor))
            return escrito->objCampo->booColocarTexto(p_strRegistro, escrito->texto, 0);
    bool ok = false;
    const ClsCampo* escrito = nullptr;
    std::string texto;
    platform::guarded("Asignar Valor", [&] {
        if (p_strCampo.empty()) {
            showInformation(runtime::systemText("formats.fieldNameEmpty"), "Asignar Valor");
            return;
        }
        if (!booIdentificarCampo(p_strCampo, p_strTabla)) return;
        const bool enTabla = !runtime::trimView(p_strTabla).empty();
        const ClsCampo& campo = namedField(p_strCampo, p_strTabla);
        // Outside a table the row is forced to 0, whatever the caller passed. The text the field
        // wrote comes back in texto, to be kept for the next equal value.
        ok = campo.BooAsignarValor(p_strRegistro, p_strValor, enTabla ? p_intFila : 0, p_booMostrarMensajeError,
                                   p_strMensajeError, &texto);
        // The pointer is set only when repeating the text would give the same outcome: success, no
        // table, no message, and a field that declares its text fixed.
        if (ok && sinTabla && p_strMensajeError.empty() && campo.booTextoFijo()) escrito = &campo;
    });
    // Kept for the fields as they were found: none changed on the way.
    EscritosConocidos& conocidos = m_escritos;
    if (escrito && conocidos.vigentes(m_colCampos))
        platform::quietly([&] {
            // Keeping the text only saves work, so a failure in doing it is swallowed and leaves
            // ok as the assignment set it.
            EscritosConocidos::Escrito nuevo{p_strCampo, p_strValor, escrito, std::move(texto)};
            if (conocidos.escritos.size() < EscritosConocidos::kEscritos) {
                conocidos.escritos.push_back(std::move(nuevo));
            } else {
                // A full list is overwritten in turn, by order of entry and not of use. With four
                // places, the fifth text would replace place 0, the sixth place 1 and the ninth
                // place 0 again.
                conocidos.escritos[conocidos.siguiente] = std::move(nuevo);
                conocidos.siguiente = (conocidos.siguiente + 1) % EscritosConocidos::kEscritos;
            }
        });
    return ok;
}

// ---- building ------------------------------------------------------------------

std::shared_ptr<const ClsFormato::Plan> ClsFormato::currentPlan() const
{
    // A plan is reused while the collection, its change count and the field generation are those
    // it was made for. It holds plain pointers to the fields, so ask for it again after a change
    // instead of keeping an old one.
    const std::shared_ptr<const Plan>& actual = m_cachePlan.plan;
    if (actual && actual->items == m_colCampos && actual->cambios == m_colCampos->changes() &&
        actual->generacion == ClsCampo::generation())
        return actual;
    // The new plan is complete before it replaces the cached one, so a failure in makePlan leaves
    // the cache as it was. Callers hold their own shared pointer, which keeps their plan alive
    // when the cache moves on.
    std::shared_ptr<const Plan> plan = makePlan(m_colCampos);
    m_cachePlan.plan = plan;
    return plan;
}

// Gathers in one pass what the record methods would otherwise ask of each field at every record:
// the fields in order, those that identify the type, those that need checking, the total length
// and the last position read.
std::shared_ptr<ClsFormato::Plan> ClsFormato::makePlan(const runtime::CollectionPtr& p_colItems)
{
    auto plan = std::make_shared<Plan>();
    plan->items = p_colItems;
    plan->cambios = p_colItems->changes();
    plan->generacion = ClsCampo::generation();
    plan->campos.reserve(static_cast<std::size_t>(p_colItems->count()));
    for (const Variant& item : *p_colItems) {
        if (const ClsCampo* campo = fieldOf(item)) {
            // The expected value is trimmed and put in capitals once here, so identifying a record
            // only has to normalise the record's side.
            if (campo->booDefineTipo()) plan->definen.emplace_back(campo, runtime::trimUpper(campo->strCampoCiego()));
            const DirectField& directo = plan->campos.emplace_back(campo->directField());
            // Fields that cannot fail a check are left out, and booVerificarRegistro walks only
            // this shorter list.
            if (!ClsCampo::alwaysClean(directo)) plan->comprobados.push_back(directo);
            plan->longitud += directo.largo;
            // finLectura is the last position, counted from 1, that a direct read touches: a field
            // starting at 11 with length 5 ends at 11 + 5 - 1 = 15. An ASCII record at least that
            // long holds these fields whole and can be read without a bounds check for each.
            if (directo.lecturaDirecta && directo.inicio > 0 && directo.largo > 0)
                plan->finLectura = std::max<std::int64_t>(plan->finLectura,
                                                          std::int64_t{directo.inicio} + directo.largo - 1);
        } else {
            // From here on the length and the field lists cover the fields but not this item, so
            // they describe a whole record only while soloCampos is true. Code that uses them has
            // to test it first.
            plan->soloCampos = false;
        }
    }
    // Made after the loop, since it needs the complete list of fields to check.
    plan->pase = ClsCampo::cleanPass(plan->comprobados);
    planObjects(*plan);
    return plan;
}

void ClsFormato::planObjects(Plan& p_Plan)
{
    // The flag objetosDirectos is set only at the very end. Each early return leaves it false
    // while objetos may be partly filled, so the list must not be used without testing the flag.
    if (!p_Plan.soloCampos) return;
    // Objects and properties are told apart as the collections the split
    // fills tell their keys apart.
    Collection indice;
    std::vector<runtime::CollectionPtr> propiedades;
    for (const DirectField& directo : p_Plan.campos) {
        if (!directo.lecturaDirecta) return;  // its split shows a box
        const ClsCampo& campo = *directo.campo;
        // Fields lacking an object or a property name have no place in the split by objects and
        // are passed over.
        if (campo.strObjeto().empty() || campo.strPropiedad().empty()) continue;
        const std::string_view objeto = campo.strObjeto();
        const std::size_t hashObjeto = Collection::keyHash(objeto);
        // Positions count from 1 and 0 means not seen yet. indice, propiedades and p_Plan.objetos
        // grow together, so position n is slot n - 1. Fields A.x, B.y, A.z give A position 1 and B
        // position 2; the third finds A at 1, and slot 0 ends with x and z.
        std::int32_t donde = indice.positionOf(objeto, hashObjeto);
        if (donde == 0) {
            if (!indice.add(Variant(), objeto, hashObjeto)) return;
            donde = indice.count();
            p_Plan.objetos.push_back({objeto, hashObjeto, {}});
            propiedades.push_back(Collection::create());
        }
        const std::size_t i = static_cast<std::size_t>(donde) - 1;
        const std::string_view propiedad = campo.strPropiedad();
        // Hashes are computed once here and reused at each split, which then adds its values
        // without hashing the keys again.
        const std::size_t hashPropiedad = Collection::keyHash(propiedad);
        if (!propiedades[i]->add(Variant(), propiedad, hashPropiedad)) return;  // a failure of the split
        p_Plan.objetos[i].propiedades.push_back({propiedad, hashPropiedad, directo.inicio, directo.largo});
    }
    p_Plan.objetosDirectos = true;
}

namespace {
// The largest record sized up front (well beyond any record format).
constexpr std::int64_t kMaxDirecto = 1 << 20;

}  // namespace

// Gives the record only if its length is exactly that of the format; a failure or any other length
// gives an empty text. With MAC and a format of fields alone, the fields are written from the
// plan; other cases go through strConstruirRegistro and are measured afterwards.
std::string ClsFormato::buildWholeRecord(const Collection& p_Datos, std::string_view p_strMa) const
{
    if (p_strMa == "MAC") {
        const std::shared_ptr<const Plan> plan = currentPlan();
        if (plan->soloCampos) {
            // Every item is a field: the record is built straight from the
            // fields in order, and its length is theirs.
            std::int64_t longitud = plan->longitud;
            if (longitud > INT32_MAX) longitud = 0;
            // The record is sized once and the plain fields are written at
            // their places.
            std::string texto;
            // Formats longer than 1,048,576 characters are not sized up front; their fields are
            // appended one after another instead.
            bool directo = longitud >= 0 && longitud <= kMaxDirecto;
            const bool ok = platform::guarded("Construir Registro", [&] {
                const std::vector<DirectField>& campos = plan->campos;
                std::size_t at = 0;
                std::size_t i = 0;
                if (directo) {
                    texto.resize(static_cast<std::size_t>(longitud));
                    std::string pieza;
                    // Each round writes a run of plain fields in place and then deals with the one
                    // field that stopped the run. i counts fields and at counts bytes; both must
                    // advance together, or later fields would land in the wrong place.
                    while (i < campos.size()) {
                        std::size_t escritos = 0;
                        i += ClsCampo::writeDirectFields(campos.data() + i, campos.size() - i, p_Datos,
                                                         texto.data() + at, texto.size() - at, escritos);
                        at += escritos;
                        if (i == campos.size()) break;
                        // A field that is not plain gives its text the usual
                        // way; ASCII of exactly its room goes in its place.
                        pieza.clear();
                        campos[i].campo->appendFileValueByCounter(pieza, p_Datos);
                        // The room is counted in characters while texto is filled by bytes, and
                        // the two agree for certain only in ASCII.
                        const bool ascii = std::all_of(pieza.begin(), pieza.end(), [](char c) {
                            return static_cast<unsigned char>(c) < 0x80;
                        });
                        if (campos[i].largo < 0 || pieza.size() != static_cast<std::size_t>(campos[i].largo) ||
                            pieza.size() > texto.size() - at || !ascii) {
                            // Any other text: from here on the fields are appended.
                            directo = false;
                            // The unused rest is cut off before appending. With fields of 5, 3 and
                            // 2, a second field giving 4 characters leaves 5, then 9, then 11
                            // after the third; 11 is not 10, so the result is empty. The field is
                            // already in the text, so i moves past it.
                            texto.resize(at);
                            texto += pieza;
                            ++i;
                            break;
                        }
                        if (!pieza.empty()) std::memcpy(texto.data() + at, pieza.data(), pieza.size());
                        at += pieza.size();
                        ++i;
                    }
                } else {
                    texto.reserve(512);
                }
                // Takes up whatever the loop above left: nothing if it reached the end, the
                // remaining fields after a switch to appending, or all of them when the record was
                // not sized up front.
                for (; i < campos.size(); ++i) campos[i].campo->appendFileValueByCounter(texto, p_Datos);
            });
            // A failure midway leaves a partial text, which must not be returned as a record.
            if (!ok) texto.clear();
            // Written wholly in place it is ASCII of exactly that length.
            if (ok && directo) return texto;
            if (static_cast<std::int64_t>(runtime::charCount(texto)) != longitud) return {};
            return texto;
        }
    }
    std::string registro = strConstruirRegistro(p_Datos, p_strMa);
    // Measured in characters and not bytes, because the format's length is a number of characters.
    if (static_cast<std::int64_t>(runtime::charCount(registro)) != lnglongitud()) return {};
    return registro;
}

// Prepares a blank record with the defaults already in it and a list of the places that data
// fills. Null means the format cannot be laid out this way: it has a table, its length is out of
// range, or some field's text is not certain to fit its room exactly.
std::shared_ptr<RecordLayout> ClsFormato::recordLayout() const
{
    const std::shared_ptr<const Plan> plan = currentPlan();
    if (!plan->soloCampos || plan->longitud < 0 || plan->longitud > kMaxDirecto) return nullptr;
    auto layout = std::make_shared<RecordLayout>();
    // The state the layout was taken from goes with it, so a later comparison can tell that the
    // format has changed since.
    layout->m_taken.campos = m_colCampos;
    layout->m_taken.cambiosCampos = plan->cambios;
    layout->m_taken.generacion = plan->generacion;
    std::string& blank = layout->m_blank;
    blank.assign(static_cast<std::size_t>(plan->longitud), ' ');
    // Places follow from the lengths added up in field order, and they count from 0, whereas a
    // field's own inicio counts from 1.
    std::size_t at = 0;
    std::string texto, mensaje;
    for (const DirectField& directo : plan->campos) {
        const ClsCampo& campo = *directo.campo;
        // A type outside the table shows its box at every record.
        if (directo.largo < 0 || !campo.booTipoConocido()) return nullptr;
        const auto largo = static_cast<std::size_t>(directo.largo);
        // With counter 0 the field takes nothing from the data, so its text can be written into
        // the blank once.
        if (directo.contador == 0) {
            // The default, formatted as the builder formats it every time.
            texto.clear();
            campo.appendFileValue(texto, campo.strValorDefectoCampo(), false, mensaje);
            // A default that brings a message, has another length or is not ASCII rules out the
            // layout as a whole, since a fixed blank could not reproduce it.
            if (!mensaje.empty() || texto.size() != largo || !runtime::isAscii(texto)) return nullptr;
            if (largo > 0) std::memcpy(blank.data() + at, texto.data(), largo);
        } else {
            RecordLayout::Place& place = layout->m_places.emplace_back();
            place.clave = directo.clave;
            place.inicio = at;
            place.largo = largo;
            place.obligatorio = campo.booObligatorio();
            // A copy of the plan's entry is changed, because the plan is shared and constant.
            place.campo = directo;
            place.campo.escritura = campo.valueWriting();
        }
        at += largo;
    }
    return layout;
}

const ClsCampo* ClsFormato::plainField(const std::string& p_strCampo) const
{
    // Gives null, without a message, for an unknown name, for a table and for a field that belongs
    // to a table.
    const Variant* item = m_colCampos->find(p_strCampo);
    const ClsCampo* campo = item ? fieldOf(*item) : nullptr;
    return campo && !campo->booEnTabla() ? campo : nullptr;
}

// The return value tells whether this way applied; p_booOk, set only when it did, tells how the
// load went. After false the caller must empty p_Maestro and fill it as usual, because some values
// may already be the new record's.
bool ClsFormato::refillMasterValues(const RecordView& p_strRegistro, Collection& p_Maestro, bool& p_booOk) const
{
    const std::shared_ptr<const Plan> plan = currentPlan();
    std::int32_t hecho = 0;
    try {
        // hecho comes back even when a failure interrupts the call, and it decides which values
        // stay: with 3 done out of 8, items 8 down to 4 are removed from the end, so the first
        // three keep their positions.
        if (!refillPlain(*plan, p_strRegistro, p_Maestro, hecho)) return false;
    } catch (...) {
        // What adding would have left: the values before the failure, no more.
        const platform::Failure caido = platform::failureOf(std::current_exception());
        while (p_Maestro.count() > hecho) p_Maestro.remove(p_Maestro.count());
        platform::showFailure(caido, "Carga Maestro");
        p_booOk = false;
        return true;
    }
    p_booOk = true;
    return true;
}

namespace {
// A field's value in a record, as slice() gives it; p_booEntero: the record
// is plain ASCII and holds the field whole, so the value is its own bytes.
std::string_view valorEnSuSitio(const RecordView& p_strRegistro, bool p_booEntero, std::int32_t p_lngInicio,
                                std::int32_t p_lngLargo)
{
    // A start or length that is not positive gives an empty value. Otherwise positions count from
    // 1: start 4 with length 3 takes the bytes at offsets 3, 4 and 5. With p_booEntero no bounds
    // are tested here, so the caller must have compared the record's length with finLectura first.
    if (p_lngInicio <= 0 || p_lngLargo <= 0) return {};
    return p_booEntero ? std::string_view(p_strRegistro.text().data() + p_lngInicio - 1,
                                          static_cast<std::size_t>(p_lngLargo))
                       : p_strRegistro.slice(p_lngInicio, p_lngLargo);
}
}  // namespace

bool ClsFormato::refillPlain(const Plan& p_Plan, const RecordView& p_strRegistro, Collection& p_Maestro,
                             std::int32_t& p_lngHechos, bool p_booClavesSabidas)
{
    // Each value is replaced in the order the fields add theirs, while the
    // item in its place holds the field's key (byte for byte) and a value
    // whose end has no effects of its own (not an object). Any other case
    // gives up, and emptying and filling as usual gives the same result.
    // A plain ASCII record that holds every field whole: each value is the
    // field's own bytes.
    const bool entero = p_strRegistro.isAscii() && p_strRegistro.length() >= p_Plan.finLectura;
    // Working on the caller's variable keeps the count up to date if a failure leaves the loop.
    std::int32_t& hecho = p_lngHechos;
    hecho = 0;
    for (const DirectField& campo : p_Plan.campos) {
        // A type outside the table and a field of a table show boxes: the usual path.
        if (!campo.lecturaDirecta) return false;
        // Such a field adds no value, so it must not use up a position: counters 1, 0, 2 fill
        // positions 1 and 2.
        if (campo.contador == 0) continue;
        const std::string_view valor = valorEnSuSitio(p_strRegistro, entero, campo.inicio, campo.largo);
        // With p_booClavesSabidas the caller vouches that the keys stand in field order, and items
        // are taken by position alone. Without it each key is compared.
        Variant* actual = p_booClavesSabidas ? p_Maestro.replaceableAt(hecho + 1)
                                             : p_Maestro.replaceable(hecho + 1, campo.clave, campo.hash);
        if (!actual || actual->isObject()) return false;
        overwriteValue(*actual, valor);
        ++hecho;
    }
    // Items left over beyond the fields' values would not be there after a fresh load, so they too
    // make the answer false.
    return hecho == p_Maestro.count();
}

bool ClsFormato::addObjectValues(const RecordView& p_strRegistro, Collection& p_Maestro) const
{
    const std::shared_ptr<const Plan> plan = currentPlan();
    // Only an empty p_Maestro is filled. False here means nothing was changed; later failures are
    // raised, not caught, so the caller has to guard the call.
    if (!plan->objetosDirectos || p_Maestro.count() != 0) return false;
    // The print module splits record after record of the same format and
    // drops each split before the next: the objects it dropped take the new
    // values in place, sparing their keys and index.
    ObjetosPrevios& previos = m_objetosPrevios;
    // Kept collections follow the order of one plan's objects. Under another plan their slots
    // would mean other objects, so they are dropped.
    if (previos.plan != plan) {
        previos.objetos.clear();
        previos.claves.clear();
        previos.plan = plan;
    }
    previos.objetos.resize(plan->objetos.size());
    previos.claves.resize(plan->objetos.size());
    // Every object's field is one read in place: a record that holds them
    // all whole is read where its bytes lie.
    const bool entero = p_strRegistro.isAscii() && p_strRegistro.length() >= plan->finLectura;
    for (std::size_t i = 0; i < plan->objetos.size(); ++i) {
        const Plan::Objeto& objeto = plan->objetos[i];
        runtime::CollectionPtr& valores = previos.objetos[i];
        // A use count of 1 means only this list still holds the collection. If an earlier split
        // were still in use, writing into it would change values under its holder, so a new
        // collection is made. A refill that gave up halfway is replaced in the same way.
        if (!valores || valores.use_count() != 1 ||
            !refillObject(objeto, p_strRegistro, entero, *valores, previos.claves[i])) {
            valores = Collection::create();
            valores->reserve(objeto.propiedades.size());
            for (const Plan::Propiedad& propiedad : objeto.propiedades) {
                // As ClsCampo::valueView reads a field outside a table.
                const std::string_view valor = propiedad.inicio > 0
                                                   ? p_strRegistro.slice(propiedad.inicio, propiedad.largo)
                                                   : std::string_view();
                runtime::Error error;
                platform::check(valores->add(Variant(valor), propiedad.clave, propiedad.hash, &error), error);
            }
        }
        // Noted once the keys are known to be in the plan's order. If the count is unchanged next
        // time, refillObject can skip comparing them.
        previos.claves[i] = valores->keyChanges();
        runtime::Error error;
        // p_Maestro shares this collection with the kept list, which is why refillObjectValues
        // expects exactly two holders.
        platform::check(p_Maestro.add(Variant(valores), objeto.nombre, objeto.hash, &error), error);
    }
    return true;
}

// Writes a new record's values into the split that p_Maestro already holds. The first loop only
// checks and the second writes, so a split that does not match is left untouched. A false from the
// second loop can leave some values replaced.
bool ClsFormato::refillObjectValues(const RecordView& p_strRegistro, Collection& p_Maestro) const
{
    const std::shared_ptr<const Plan> plan = currentPlan();
    ObjetosPrevios& previos = m_objetosPrevios;
    if (!plan->objetosDirectos || previos.plan != plan || previos.objetos.size() != plan->objetos.size() ||
        p_Maestro.count() != static_cast<std::int32_t>(plan->objetos.size()))
        return false;
    for (std::size_t i = 0; i < plan->objetos.size(); ++i) {
        const Plan::Objeto& objeto = plan->objetos[i];
        const runtime::Variant* item = p_Maestro.findAt(static_cast<std::int32_t>(i) + 1, objeto.nombre, objeto.hash);
        // Held by the last split and by the plan's list only.
        const runtime::CollectionPtr& valores = previos.objetos[i];
        // The item must be the very collection kept from the last split, not one with equal
        // contents. A third holder would see its values change, so that case is refused.
        if (!item || !valores || item->collectionPtr() != valores.get() || valores.use_count() != 2) return false;
    }
    const bool entero = p_strRegistro.isAscii() && p_strRegistro.length() >= plan->finLectura;
    for (std::size_t i = 0; i < plan->objetos.size(); ++i) {
        runtime::Collection& valores = *previos.objetos[i];
        if (!refillObject(plan->objetos[i], p_strRegistro, entero, valores, previos.claves[i])) return false;
        previos.claves[i] = valores.keyChanges();
    }
    return true;
}

bool ClsFormato::refillObject(const Plan::Objeto& p_Objeto, const RecordView& p_strRegistro, bool p_booEntero,
                              Collection& p_Valores, std::uint64_t p_lngClaves)
{
    // Refuses before writing if a property is missing or extra. A later refusal may come after
    // some values were overwritten, so after false the collection must not be taken as a valid
    // split of either record.
    if (p_Valores.count() != static_cast<std::int32_t>(p_Objeto.propiedades.size())) return false;
    // Keys that no item's coming or going has moved since they were seen
    // in the plan's order are not compared again.
    const bool sabidas = p_Valores.keyChanges() == p_lngClaves;
    std::int32_t posicion = 0;
    for (const Plan::Propiedad& propiedad : p_Objeto.propiedades) {
        ++posicion;
        Variant* actual = sabidas ? p_Valores.replaceableAt(posicion)
                                  : p_Valores.replaceable(posicion, propiedad.clave, propiedad.hash);
        // A value whose end has effects of its own is left to the usual path.
        if (!actual || actual->isObject()) return false;
        overwriteValue(*actual, valorEnSuSitio(p_strRegistro, p_booEntero, propiedad.inicio, propiedad.largo));
    }
    return true;
}

// Adds the values in field order, skipping fields with counter 0, which is the order refillPlain
// relies on when it replaces them. It is not guarded: a refused key is raised to the caller, with
// the values before it already added.
void ClsFormato::addPlain(const Plan& p_Plan, const RecordView& p_strRegistro, Collection& p_Maestro)
{
    for (const DirectField& campo : p_Plan.campos) {
        if (campo.contador == 0) continue;
        const std::string_view valor =
            campo.inicio > 0 ? p_strRegistro.slice(campo.inicio, campo.largo) : std::string_view();
        runtime::Error error;
        platform::check(p_Maestro.add(Variant(valor), campo.clave, campo.hash, &error), error);
    }
}

// p_strMa chooses how each field finds its value in p_Datos; a text other than MAC, MAO or COL
// makes the fields give their defaults.
std::string ClsFormato::strConstruirRegistro(const Collection& p_Datos, std::string_view p_strMa) const
{
    std::string texto;
    const bool ok = platform::guarded("Construir Registro", [&] {
        texto.reserve(512);
        std::int16_t posicion = 0;
        for (const Variant& item : *m_colCampos) {
            // Tables are counted too, so in the order field, table, field the last one asks for
            // value 3.
            ++posicion;
            if (const ClsCampo* campo = fieldOf(item)) {
                if (p_strMa == "MAC") campo->appendFileValueByCounter(texto, p_Datos);
                else if (p_strMa == "MAO") texto += campo->strValorFichero_PorObjetoyPropiedad(p_Datos);
                else if (p_strMa == "COL") texto += campo->strValorFichero_Col(p_Datos, posicion);
                else texto += campo->strValorFichero_ValDefect();
            } else if (const clsTabla* tabla = tableOf(item)) {
                texto += tabla->strValorFichero(p_Datos, p_strMa);
            } else {
                // An item that is neither field nor table would leave a gap in the record, so the
                // whole build fails.
                platform::raiseFailure(runtime::err::TypeMismatch);
            }
        }
    });
    if (!ok) texto.clear();
    return texto;
}

// ---- identifying and loading ---------------------------------------------------

bool ClsFormato::booIdentificarRegistro(const RecordView& p_strRegistro) const
{
    // Stays false unless every type-defining field holds its expected value, compared without
    // outer blanks or case. A format with no such field therefore accepts any record. Both ways
    // below apply the same rule; the plan's only spares normalising the expected value each time.
    bool pertenece = false;
    platform::guarded("Identificar Registro", [&] {
        const std::shared_ptr<const Plan> plan = currentPlan();
        if (plan->soloCampos) {
            for (const auto& [campo, valorTipo] : plan->definen)
                if (!runtime::equalsTrimUpper(campo->valueView(p_strRegistro, 0), valorTipo)) return;
            pertenece = true;
            return;
        }
        for (const Variant& item : *m_colCampos) {
            const ClsCampo* campo = fieldOf(item);
            // Tables take no part in identification and are passed over.
            if (!campo || !campo->booDefineTipo()) continue;
            const std::string_view valor = runtime::trimView(campo->valueView(p_strRegistro, 0));
            if (runtime::trimUpper(valor) != runtime::trimUpper(campo->strCampoCiego())) return;
        }
        pertenece = true;
    });
    return pertenece;
}

// Gives 1 for a record of this format with nothing to report, 0 for one of another format, and -1
// when this way cannot decide. A failure also counts as undecided, so nothing is shown and the
// usual methods can settle it.
int ClsFormato::cleanMatch(const RecordView& p_strRegistro) const noexcept
{
    try {
        return cleanMatch(*currentPlan(), p_strRegistro);
    } catch (...) {
        return -1;
    }
}

int ClsFormato::cleanMatch(const Plan& p_Plan, const RecordView& p_strRegistro) noexcept
{
    try {
        // Only a format of fields alone is identified without a failure of
        // its own.
        if (!p_Plan.soloCampos) return -1;
        for (const auto& [campo, valorTipo] : p_Plan.definen)
            if (!runtime::equalsTrimUpper(campo->valueView(p_strRegistro, 0), valorTipo)) return 0;
        // A record that belongs but is not clean gives -1, not 0: it still has to go through
        // booVerificarRegistro to find out what is wrong.
        return ClsCampo::cleanRecord(p_Plan.pase, p_strRegistro) ? 1 : -1;
    } catch (...) {
        return -1;
    }
}

bool ClsFormato::booCargar_Maestro(const RecordView& p_strRegistro, Collection& p_Maestro,
                                   std::string_view p_strTipoMaestro) const
{
    bool ok = true;
    const bool sinFallo = platform::guarded("Cargar Maestro", [&] {
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) {
                ok = campo->booCargar_Maestro(p_strRegistro, 0, p_Maestro, p_strTipoMaestro);
            } else if (const clsTabla* tabla = tableOf(item)) {
                // Tables load only for MAO; for other kinds they are skipped and ok keeps its
                // value.
                if (p_strTipoMaestro == "MAO") ok = tabla->booCargar_Maestro(p_strRegistro, p_Maestro, p_strTipoMaestro);
            }
            // Stops at the first item that refuses, and what was already added to p_Maestro stays
            // there. The return leaves only the lambda, so ok has to carry the refusal out.
            if (!ok) return;
        }
    });
    return ok && sinFallo;
}

bool ClsFormato::booObtenerValorCampoTabla(const RecordView& p_strRegistro, Collection& p_Datos) const
{
    bool ok = true;
    // The lambda changes ok as well. Since C++17 the right side of a compound assignment is
    // evaluated first, so a false set inside is kept: false combined with guarded's true stays
    // false. A single refusal does not stop the loop, but a raised failure does.
    ok &= platform::guarded("Llenar_Campo_Tabla ", [&] {
        removeAll(p_Datos);
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) ok &= campo->booLlenarColeccion(p_strRegistro, 0, p_Datos);
            else if (const clsTabla* tabla = tableOf(item)) ok &= tabla->booObtenerValorCampo(p_strRegistro, p_Datos);
        }
    });
    return ok;
}

bool ClsFormato::booFTO_CamposValoresCOL(const RecordView& p_strRegistro, Collection& p_Datos) const
{
    bool ok = true;
    // Runs as booObtenerValorCampoTabla does, except that p_Datos is not emptied first: the items
    // work on whatever it already holds.
    ok &= platform::guarded("FTO_Campos ValoresCOL ", [&] {
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) ok &= campo->booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos);
            else if (const clsTabla* tabla = tableOf(item)) ok &= tabla->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
        }
    });
    return ok;
}

bool ClsFormato::booLstbox_Maestro_For(Collection& p_Datos, Collection& p_colLst) const
{
    bool ok = true;
    ok &= platform::guarded("Listbox Maestro", [&] {
        removeAll(p_colLst);
        // The heading goes in right after emptying, so that it stands before the lines of the
        // items.
        AgregarCabeceraInforme(p_colLst);
        // Declared outside the loop so that one text serves the whole pass and goes to each field
        // and table in turn.
        std::string objeto;
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) ok &= campo->booLstbox_Maestro(p_Datos, p_colLst, objeto);
            else if (const clsTabla* tabla = tableOf(item)) ok &= tabla->booLstbox_Maestro(p_Datos, p_colLst, objeto);
        }
    });
    return ok;
}

// ---- checking ------------------------------------------------------------------

bool ClsFormato::booVerificarRegistro(const RecordView& p_strRegistro, Collection& p_Errores,
                                      clsInformeErrores* p_objInforme, bool p_booValidarNum) const
{
    bool ok = true;
    const std::shared_ptr<const Plan> plan = currentPlan();
    if (plan->soloCampos) {
        // A field with nothing to find is passed over; the others are checked
        // the usual way, in field order.
        if (p_booValidarNum && ClsCampo::cleanRecord(plan->pase, p_strRegistro)) return true;
        // Only the fields that can have something to report are walked. The quick answer above is
        // skipped without p_booValidarNum, as cleanRecord is not told about that choice while
        // cleanFields is.
        const std::vector<DirectField>& campos = plan->comprobados;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            // Jumps over the run of clean fields; the loop's own step then passes the field just
            // checked. With six fields and trouble at index 2, the first jump is 2, that field is
            // checked, i becomes 3, and a jump of 3 reaches the end.
            i += ClsCampo::cleanFields(campos.data() + i, campos.size() - i, p_strRegistro, p_booValidarNum);
            if (i == campos.size()) break;
            // Each field has a guard of its own, so a failure in one makes the result false but
            // the remaining fields are still checked.
            ok &= platform::guarded("Verificar Registro", [&] {
                return campos[i].campo->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme,
                                                             p_booValidarNum);
            });
        }
        return ok;
    }
    // With tables present the items are checked one by one in list order, again each under its own
    // guard. An item of neither kind counts as correct here.
    for (const Variant& item : *m_colCampos)
        ok &= platform::guarded("Verificar Registro", [&] {
            if (const ClsCampo* campo = fieldOf(item))
                return campo->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme, p_booValidarNum);
            if (const clsTabla* tabla = tableOf(item))
                return tabla->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme);
            return true;
        });
    return ok;
}

void ClsFormato::EliminarErroresTipo(const std::string& /*p_strRegistro*/, Collection& /*p_colModificaciones*/) const {}

}  // namespace formats
