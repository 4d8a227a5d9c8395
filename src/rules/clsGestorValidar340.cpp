// The frame of the validation engine: initialisation, the dispatcher that
// sends an invoice record through the common rules and its book's, the
// finding every rule reports, and the record helpers the
// rule sets share (mandatory values, amount ceilings, special records, rates).
#include "rules/clsGestorValidar340.h"

#include <utility>

#include "books/B_LISTAS.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"
#include "messages/clsListaErrores.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "rules/RuleParts.h"
#include "runtime/Remembered.h"
#include "runtime/SameBytes.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "validation/CodigoTipo.h"
#include "validation/clsValNIF.h"

namespace rules {

namespace {

constexpr std::int32_t ErrObligatorio = 1;
constexpr std::int32_t ErrTopeImporte = 47;

// Zero counts as positive, as everywhere in the program.
bool sameSign(runtime::Currency a, runtime::Currency b) { return a.isNegative() == b.isNegative(); }

// The additional data's five items in order, their keys in place and their
// values blank: a finding's data are a copy of it given their values, since a
// collection copied whole costs far less than one added to item by item.
const runtime::Collection& additionalItems()
{
    // Built once, on first use, and then shared by all findings. Only clones of it may be filled
    // in: a value written here would turn up in the additional data of later records.
    static const runtime::CollectionPtr items = [] {
        auto made = runtime::Collection::create();
        // The order of the keys is a contract with colDatosAdicionales, which sets the values by
        // position from 1 to 5. Moving or inserting a key here without changing the positions
        // there would file a value under another key, such as the record number under TIPO_LIBRO.
        for (const char* key : {"TIPO_REGISTRO", "TIPO_LIBRO", "NUM_REGISTRO", "OBJETO_GENERICO", "IGIC"})
            made->add(runtime::Variant(), key);
        return made;
    }();
    return *items;
}

}  // namespace

// The revision is asked of a temporary NIF validator. The other constructor takes it as given,
// which lets objValidadorPara hand its own revision on to the engine it makes.
clsGestorValidar340::clsGestorValidar340() : m_intBuildRevision(validation::clsValNIF().intBuildRevision()) {}

clsGestorValidar340::clsGestorValidar340(int p_intBuildRevision) : m_intBuildRevision(p_intBuildRevision) {}

// May be called again to move the engine to another dictionary or other object names: it drops
// what was remembered of the old dictionary and rebuilds the reading plans. A failure inside ends
// in a false result, which installValidationEngine and objValidadorPara turn into an empty
// pointer.
bool clsGestorValidar340::booInicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj,
                                         const std::string& p_strObjDeclarante,
                                         const std::string& p_strObjFactura_Comun,
                                         const std::string& p_strObjFactura_Expedida,
                                         const std::string& p_strObjFactura_Recibida,
                                         const std::string& p_strObjFactura_Bin,
                                         const runtime::Variant& p_strObjFactura_Opintrac)
{
    return platform::guarded("Inicializar Gestor Validaciones", [&] {
        objGO = std::move(p_GesObj);
        // The remembered answers are keyed by the address of the dictionary they came from. They
        // go when the dictionary is replaced, since another one could later stand at the same
        // address.
        m_datosObjetos.clear();
        strOBJ_DECLARANTE = p_strObjDeclarante;
        strOBJ_FACTURA_COMUN = p_strObjFactura_Comun;
        strOBJ_FACTURA_EXPEDIDA = p_strObjFactura_Expedida;
        strOBJ_FACTURA_RECIBIDA = p_strObjFactura_Recibida;
        strOBJ_FACTURA_BIN = p_strObjFactura_Bin;
        std::string opi;
        // This name arrives as a variant, so it may hold something that does not convert to text.
        // That counts as a type mismatch and fails the initialisation.
        if (!p_strObjFactura_Opintrac.toString(opi)) platform::raiseFailure(runtime::err::TypeMismatch);
        strOBJ_FACTURA_OPINTRAC = opi;
        // Comes last because the plans are built from the names that entidad gives, and those are
        // the members set just above.
        hacerPlan();
        return true;
    });
}

// Turns a part of the record into the dictionary object that holds its fields. The header's name
// is fixed, the others are those given to booInicializar. The views point into the members, so
// they hold only until the next initialisation.
std::string_view clsGestorValidar340::entidad(Parte p_Parte) const
{
    switch (p_Parte) {
    case Parte::Comun: return strOBJ_FACTURA_COMUN;
    case Parte::Cabecera: return "DECLARACION";
    case Parte::Declarante: return strOBJ_DECLARANTE;
    case Parte::Expedida: return strOBJ_FACTURA_EXPEDIDA;
    case Parte::Recibida: return strOBJ_FACTURA_RECIBIDA;
    case Parte::Bienes: return strOBJ_FACTURA_BIN;
    case Parte::Intracomunitaria: return strOBJ_FACTURA_OPINTRAC;
    }
    return {};
}

// Finds the place of a property in the table of planned fields, comparing object and property byte
// for byte. NumCampos is the answer for a property the plan does not read, and callers pass it on
// as "no field". If two parts were given the same object name, the first match in the table would
// win.
Campo clsGestorValidar340::campoDelPlan(std::string_view p_strObjeto, std::string_view p_strPropiedad) const
{
    for (std::size_t c = 0; c < NumCampos; ++c)
        if (runtime::sameBytes(entidad(CamposLeidos[c].parte), p_strObjeto) &&
            runtime::sameBytes(CamposLeidos[c].propiedad, p_strPropiedad))
            return static_cast<Campo>(c);
    return NumCampos;
}

// Makes one plan per group, by walking the field table from the first field of the group's first
// part until the group changes. The table must therefore keep the fields of a group together: one
// placed apart from its group would be left out of the plan. The order of the names is also the
// order in which empezarParte looks up instances through enSuPlan.
void clsGestorValidar340::hacerPlan()
{
    for (std::size_t group = 0; group < NumGrupos; ++group) {
        std::vector<objects::RecordPlan::Name> names;
        for (std::size_t c = primerCampo(primeraParte(static_cast<Grupo>(group)));
             c < NumCampos && grupoDe(static_cast<Campo>(c)) == group; ++c)
            names.push_back({entidad(CamposLeidos[c].parte), CamposLeidos[c].propiedad});
        m_planes[group] = std::make_unique<objects::RecordPlan>(names);
    }
    // The new plans have read no record yet, so a start made with the old ones no longer counts.
    m_planEmpezado = false;
}

// Points the engine at a record and forgets which groups were read for the previous one. Only the
// common part is asked for here; another group is started when one of its parts is needed. The
// address of the data is kept, so the collection must outlive the reads that follow.
void clsGestorValidar340::empezar(const runtime::Collection& p_colDatos)
{
    // booValidarFactura started it for the rules of its call.
    if (m_datosDeLaLlamada == &p_colDatos) return;
    // Without a dictionary or built plans the start does not take place. empezarParte then answers
    // null, which the rules here turn into an invalid call failure.
    m_planEmpezado = objGO && m_planes[GrupoComun];
    m_grupoEmpezado.fill(false);
    m_datosDelPlan = &p_colDatos;
    parte(Parte::Comun);
}

// Runs the plan of the part's whole group over the current record and returns the instance holding
// the part's first field. The group is marked as started only after its plan has run, so a failure
// in start leaves it unmarked.
runtime::Collection* clsGestorValidar340::empezarParte(Parte p_Parte)
{
    if (!m_planEmpezado) return nullptr;
    const Grupo group = grupoDe(p_Parte);
    m_planes[group]->start(*objGO, *m_datosDelPlan);
    m_grupoEmpezado[group] = true;
    return m_planes[group]->instance(enSuPlan(primerCampo(p_Parte)));
}

// Gives an independent engine over another dictionary, with the same object names and build
// revision as this one. Its plans and remembered answers are its own. The result is empty when
// there is no dictionary or the initialisation fails.
std::shared_ptr<books::InvoiceValidator> clsGestorValidar340::objValidadorPara(
    std::shared_ptr<objects::clsgestorObjetos> p_Objetos) const
{
    auto motor = std::make_shared<clsGestorValidar340>(m_intBuildRevision);
    // The null test has to come first: the pointer is moved into booInicializar in the second half
    // of the condition.
    if (!p_Objetos || !motor->booInicializar(std::move(p_Objetos), strOBJ_DECLARANTE, strOBJ_FACTURA_COMUN,
                                             strOBJ_FACTURA_EXPEDIDA, strOBJ_FACTURA_RECIBIDA, strOBJ_FACTURA_BIN,
                                             runtime::Variant(strOBJ_FACTURA_OPINTRAC)))
        return nullptr;
    return motor;
}

// Rules pass either real additional data or m_adicionalesDeLaLlamada, which stands for the data of
// the record under validation. The second is recognised by pointer identity, so a rule must hand
// on that very pointer and not a copy of the collection.
void clsGestorValidar340::report(clsListaErrores& p_objListaErrores, std::int32_t p_lngCodigo,
                                 const std::string& p_strObjeto, std::int32_t p_lngNumRegistro,
                                 const std::string& p_strCampo, const std::string& p_strValor,
                                 const runtime::CollectionPtr& p_colDatosAdicionales)
{
    const runtime::CollectionPtr* data = &p_colDatosAdicionales;
    if (p_colDatosAdicionales == m_adicionalesDeLaLlamada) {
        DatosAdicionales& record = m_adicionales;
        // The collection is built at the first finding of the call and shared by the later ones,
        // so a record without findings never builds it. This needs m_adicionales to be filled in,
        // as booValidarFactura does before it runs any rule.
        if (!record.hechos)
            record.hechos = colDatosAdicionales(std::string(record.letra), record.numero, *record.generico, record.igic);
        data = &record.hechos;
    }
    p_objListaErrores.booAgregarError(p_lngCodigo, p_strObjeto, p_lngNumRegistro, p_strCampo, std::string(), 0, 0,
                                      p_strValor, std::string(), std::string(), *data, true, false);
}

// Without a dictionary the result is empty text, the same as for an empty value, so a caller
// cannot tell the two apart.
std::string clsGestorValidar340::text(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      const runtime::Collection& p_colObjeto) const
{
    std::string value;
    if (objGO) objGO->RecuperarValor(p_strObjeto, p_strPropiedad, value, p_colObjeto);
    return value;
}

runtime::CollectionPtr clsGestorValidar340::colDatosAdicionales(const std::string& p_strTipoLibro,
                                                                std::int32_t p_lngNumRegistro,
                                                                const std::string& p_strObjetoGenerico, bool p_booIGIC)
{
    // Each call works on its own clone, so the values of one record cannot reach another.
    // Positions start at 1 and follow additionalItems: for record 7, item 3 becomes the long 7 and
    // is found under NUM_REGISTRO.
    runtime::CollectionPtr data = additionalItems().clone();
    *data->replaceableAt(1) = runtime::Variant("2");
    *data->replaceableAt(2) = runtime::Variant(p_strTipoLibro);
    *data->replaceableAt(3) = runtime::Variant::makeLong(p_lngNumRegistro);
    *data->replaceableAt(4) = runtime::Variant(p_strObjetoGenerico);
    *data->replaceableAt(5) = runtime::Variant(p_booIGIC);
    return data;
}

// Gives the rules the generic object and the IGIC mark without building a collection for the
// record being validated. With no data at all both come back null, and a generic object that is
// not text also comes back null, so callers must test them.
clsGestorValidar340::Adicionales clsGestorValidar340::adicionalesLeidos(
    const runtime::CollectionPtr& p_colDatosAdicionales) const
{
    if (p_colDatosAdicionales == m_adicionalesDeLaLlamada) {
        // The answer carries a pointer to a variant, so the two values have to outlive this
        // function.
        static const runtime::Variant yes(true), no(false);
        return {m_adicionales.generico, m_adicionales.igic ? &yes : &no};
    }
    if (!p_colDatosAdicionales) return {};
    const runtime::Variant* generic = kObjetoGenerico.in(*p_colDatosAdicionales);
    return {generic ? generic->stringPtr() : nullptr, kIgic.in(*p_colDatosAdicionales)};
}

// Reads the record's number and letter, looks up the letter's book, runs the common rules and then
// at most one book's rules. A step that fails makes the result false but does not stop the next
// ones, so one call gathers the findings of both rule sets.
bool clsGestorValidar340::booValidarFactura(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                            bool& p_booNifOk)
{
    // The list's own count of the grave findings it kept: asking the catalogue
    // for every entry would walk a whole return's list for each record.
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    // Starts as true and goes by reference to the common rules, which are the only ones here that
    // receive it.
    p_booNifOk = true;
    bool ok = true;

    // If the reading below fails, the number stays 0 or the letter stays empty, and the rules
    // still run with those values.
    std::int32_t number = 0;
    // Seen where the common part holds it (letterRoom when read the checked way).
    std::string_view letter;
    std::string letterRoom;
    // The plan is started once for the common rules and the book's.
    struct Release {
        // The guard is declared after letterRoom, so it is destroyed before it. That order matters
        // because m_adicionales may hold a view into that text.
        clsGestorValidar340& engine;
        // Runs on every way out, failures included. What it clears points at data of this call
        // only: a data address left behind would make empezar take another record at the same
        // address for one already started, and read the old values.
        ~Release()
        {
            engine.m_objCamposRegistro.reset();
            engine.m_datosDeLaLlamada = nullptr;
            engine.m_adicionales = {};
            engine.m_listasDeLaLlamada = false;
        }
    } release{*this};
    // empezar returns at once when this pointer matches the data, so it must be null before the
    // start and set only after it. From then on, a rule that calls empezar with the same data
    // keeps the plan already running.
    m_datosDeLaLlamada = nullptr;
    m_registro.sinFallos = false;
    empezar(p_colDatos);
    m_datosDeLaLlamada = &p_colDatos;
    // The lists are checked once here, before the flag is raised. While the flag stands,
    // listasAlDia returns what it holds without comparing again, so in the reverse order the rules
    // would work with the lists of an earlier call.
    listasAlDia();
    m_listasDeLaLlamada = true;
    if (!platform::guarded("booValidarFactura", [&] {
            if (!parte(Parte::Comun)) platform::raiseFailure(runtime::err::InvalidCall);
            leer(ComNumRegistro, number);
            ver(ComTipoLibro, letter, letterRoom);
        }))
        ok = false;

    // This refers to an entry inside m_libros, and m_adicionales keeps a pointer to its generic
    // object. datosLibro may clear or regrow that container, so it must not be called again before
    // this call ends.
    const DatosLibro& book = datosLibro(letter);
    const std::string& generic = book.generico;  // m_libros changes only in datosLibro
    // Holds the record's description in place of a collection. The last member is empty until
    // report needs the collection.
    m_adicionales = {letter, number, &generic, book.igic, nullptr};
    const runtime::CollectionPtr& additional = m_adicionalesDeLaLlamada;
    // One set of controlled fields for the common rules and the book's, let go when the call ends.
    if (!platform::guarded("booValidarFactura", [&] {
            // If this fails the member stays empty, and objCamposDelRegistro builds a new set each
            // time a rule asks for one.
            if (parte(Parte::Comun)) m_objCamposRegistro = objCamposDelRegistro(generic, p_colDatos);
        }))
        ok = false;
    if (!booValidarFactura_00_ParteComun(p_colDatos, p_objListaErrores, additional, p_booNifOk)) ok = false;

    // Then the rules of the record's own book; a letter of no book has none.
    using BookRules = bool (clsGestorValidar340::*)(runtime::Collection&, clsListaErrores&,
                                                    const runtime::CollectionPtr&);
    // The book is chosen by its generic object and not by its letter, against the names given at
    // initialisation. A new book needs its row here as well as its rules, or its records would
    // pass through the common rules alone.
    const std::pair<const std::string*, BookRules> books[] = {
        {&strOBJ_FACTURA_EXPEDIDA, &clsGestorValidar340::booValidarFactura_01_Expedida},
        {&strOBJ_FACTURA_RECIBIDA, &clsGestorValidar340::booValidarFactura_02_Recibida},
        {&strOBJ_FACTURA_BIN, &clsGestorValidar340::booValidarFactura_03_BIN},
        {&strOBJ_FACTURA_OPINTRAC, &clsGestorValidar340::booValidarFactura_04_OPI},
    };
    for (const auto& [object, rules] : books) {
        if (generic != *object) continue;
        if (!(this->*rules)(p_colDatos, p_objListaErrores, additional)) ok = false;
        break;
    }

    // One rule for every caller: a record fails exactly when the call added a
    // grave finding, so no record is ever refused without a message to show.
    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) ok = false;
    return ok;
}

// Remembers what the catalogue says of each letter, unknown letters included. The reference
// returned is good only until the next call that has to add a letter.
const clsGestorValidar340::DatosLibro& clsGestorValidar340::datosLibro(std::string_view p_strTipoLibro)
{
    const auto ask = [&] {
        DatosLibro book;
        book.letra = p_strTipoLibro;
        books::clsGestorLibros catalogue;
        catalogue.booObtenerDatosTipoLibro(book.letra, book.generico, book.igic);
        return book;
    };
    for (const DatosLibro& known : m_libros)
        if (known.letra == p_strTipoLibro) return runtime::remembered(known, ask, "the catalogue's book");
    // Any text may come as a letter: only a handful of them are kept.
    if (m_libros.size() >= 16) m_libros.clear();
    // The entry is complete before it is added, so a failure while asking leaves no half-filled
    // book behind.
    m_libros.push_back(ask());
    return m_libros.back();
}

// During booValidarFactura the set made for the call is returned and the arguments are not looked
// at. Outside it, or if that set could not be made, each call builds a new one from the arguments.
std::shared_ptr<books::clsGestorCamposControlados> clsGestorValidar340::objCamposDelRegistro(
    const std::string& p_strObjetoGenerico, const runtime::Collection& p_colDatos)
{
    if (m_objCamposRegistro) return m_objCamposRegistro;
    books::clsFactura factura;
    bool withoutType = false;
    return factura.objCamposControlados(p_strObjetoGenerico, p_colDatos, withoutType);
}

// Entry for callers that hold data of their own: it does not claim that the data are those of the
// running plan.
bool clsGestorValidar340::booCamposObligatorios(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                                clsListaErrores& p_objListaErrores,
                                                objects::clsgestorObjetos* p_objGestorObjetos,
                                                std::int32_t p_lngNumRegistro,
                                                const runtime::CollectionPtr& p_colDatosAdicionales)
{
    return camposObligatorios(p_strObjeto, p_colDatos, p_objListaErrores, p_objGestorObjetos, p_lngNumRegistro,
                              p_colDatosAdicionales, false);
}

// Reports every empty mandatory property of the object, not just the first, and returns false if
// there was one or if the check itself failed. Through p_Dichos it hands back what the dictionary
// says of the object, so that topesImportes can be given it and need not look it up again.
bool clsGestorValidar340::camposObligatorios(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                             clsListaErrores& p_objListaErrores,
                                             objects::clsgestorObjetos* p_objGestorObjetos,
                                             std::int32_t p_lngNumRegistro,
                                             const runtime::CollectionPtr& p_colDatosAdicionales, bool p_booDelPlan,
                                             const DatosObjeto** p_Dichos)
{
    bool ok = true;
    if (!platform::guarded("Campos obligatorios", [&] {
            // A dictionary given by the caller goes before the engine's own. With neither there is
            // nothing to ask, and the check fails instead of passing the record.
            objects::clsgestorObjetos* manager = p_objGestorObjetos ? p_objGestorObjetos : objGO.get();
            if (!manager) platform::raiseFailure(runtime::err::ObjectNotSet);
            // The mandatory ones, as booErrorDatoObligatorio tells them, reported when empty.
            // The four memory types are judged here as booVacio judges them,
            // through the property named once; any other is left to booVacio.
            const DatosObjeto& datos = datosObjeto(*manager, p_strObjeto);
            if (p_Dichos) *p_Dichos = &datos;
            const bool viaPlan = porElPlan(datos, *manager, p_colDatos, p_booDelPlan);
            for (const DatosObjeto::Obligatoria& mandatory : datos.obligatorias) {
                const objects::PropiedadObjeto& property = mandatory.propiedad;
                // A field number is used only when the values can come from the plan. NumCampos
                // makes the read go by the property itself.
                const Campo field = viaPlan ? mandatory.campo : NumCampos;
                bool empty = false;
                switch (mandatory.tipo) {
                case 'C': {
                    runtime::Currency amount;
                    leerPropiedad(*manager, property, field, p_colDatos, amount);
                    empty = amount.isZero();
                    break;
                }
                case 'L': {
                    std::int32_t number = 0;
                    leerPropiedad(*manager, property, field, p_colDatos, number);
                    empty = number == 0;
                    break;
                }
                // A yes/no value is never empty, since false is an answer too. A mandatory one
                // therefore gives no finding here.
                case 'B': break;
                case 'S':
                    // The buffer is shared by all text fields and has to be emptied first, or a
                    // read that wrote nothing would leave the text of the field before it and hide
                    // an empty one.
                    m_texto.clear();
                    leerPropiedad(*manager, property, field, p_colDatos, m_texto);
                    // Text made only of blanks counts as empty.
                    empty = trimmed(m_texto).empty();
                    break;
                // Reached with kind 0, which preguntarDatosObjeto gives to any memory type other
                // than CUR, LNG, BOO and STR.
                default: empty = manager->booVacio(p_strObjeto, property.propiedad(), p_colDatos); break;
                }
                if (empty) {
                    report(p_objListaErrores, ErrObligatorio, p_strObjeto, p_lngNumRegistro, property.propiedad(),
                           std::string(), p_colDatosAdicionales);
                    ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

bool clsGestorValidar340::booTopesImportes(const std::string& p_strObjeto, const runtime::Collection& p_colObjeto,
                                           clsListaErrores& p_objListaErrores, std::int32_t p_lngNumRegistro,
                                           const runtime::CollectionPtr& p_colDatosAdicionales)
{
    return topesImportes(p_strObjeto, p_colObjeto, p_objListaErrores, p_lngNumRegistro, p_colDatosAdicionales, false);
}

// Checks the object's amounts against the ceilings derived from their lengths, and stops at the
// first one that exceeds its own. p_Dichos, when given, must describe this same object in the
// engine's own dictionary, since the name is not compared again.
bool clsGestorValidar340::topesImportes(const std::string& p_strObjeto, const runtime::Collection& p_colObjeto,
                                        clsListaErrores& p_objListaErrores, std::int32_t p_lngNumRegistro,
                                        const runtime::CollectionPtr& p_colDatosAdicionales, bool p_booDelPlan,
                                        const DatosObjeto* p_Dichos)
{
    bool ok = true;
    if (!platform::guarded("Topes Importes", [&] {
            if (!objGO) platform::raiseFailure(runtime::err::ObjectNotSet);
            const DatosObjeto& datos = p_Dichos ? *p_Dichos : datosObjeto(*objGO, p_strObjeto);
            const bool viaPlan = porElPlan(datos, *objGO, p_colObjeto, p_booDelPlan);
            for (const DatosObjeto::Tope& amount : datos.topes) {
                const objects::PropiedadObjeto& property = amount.propiedad;
                const runtime::Currency& ceiling = amount.tope;
                runtime::Currency value;
                leerPropiedad(*objGO, property, viaPlan ? amount.campo : NumCampos, p_colObjeto, value);
                // The sign is dropped, so negative amounts have the same ceiling, and the finding
                // shows the amount without its sign. With a ceiling of 999.99, both 999.99 and
                // -999.99 pass, while -1000.00 is reported as 1000.
                const runtime::Currency magnitude = absolute(value);
                if (magnitude > ceiling) {
                    std::string shown;
                    runtime::Variant(magnitude).toString(shown);
                    report(p_objListaErrores, ErrTopeImporte, p_strObjeto, p_lngNumRegistro, property.propiedad(),
                           shown, p_colDatosAdicionales);
                    ok = false;
                    // Leaves only the guarded block, so there is one ceiling finding per object at
                    // most, unlike the mandatory fields, which are all reported.
                    return;
                }
            }
        }))
        ok = false;
    return ok;
}

// Compares whole answers, the dictionary's change counts included. A member added to DatosObjeto
// has to be added here too, or two answers that differ only in it would pass for equal.
bool clsGestorValidar340::DatosObjeto::operator==(const DatosObjeto& p_Otros) const
{
    const auto same = [](const objects::PropiedadObjeto& a, const objects::PropiedadObjeto& b) {
        return a.objeto() == b.objeto() && a.propiedad() == b.propiedad();
    };
    // The sizes are compared before the loops below, which use one index for both sides.
    if (gestor != p_Otros.gestor || objeto != p_Otros.objeto || obligatorias.size() != p_Otros.obligatorias.size() ||
        topes.size() != p_Otros.topes.size() || definiciones != p_Otros.definiciones ||
        cambiosDefiniciones != p_Otros.cambiosDefiniciones || filas != p_Otros.filas ||
        cambiosFilas != p_Otros.cambiosFilas || deUnaParte != p_Otros.deUnaParte || parte != p_Otros.parte)
        return false;
    for (std::size_t i = 0; i < obligatorias.size(); ++i)
        if (!same(obligatorias[i].propiedad, p_Otros.obligatorias[i].propiedad) ||
            obligatorias[i].tipo != p_Otros.obligatorias[i].tipo || obligatorias[i].campo != p_Otros.obligatorias[i].campo)
            return false;
    for (std::size_t i = 0; i < topes.size(); ++i)
        if (!same(topes[i].propiedad, p_Otros.topes[i].propiedad) || topes[i].tope != p_Otros.topes[i].tope ||
            topes[i].campo != p_Otros.topes[i].campo)
            return false;
    return true;
}

// Asks the dictionary once for all that the two checks need of an object: its mandatory properties
// with their kinds, its amounts with their ceilings, and where each one stands in the plan. It
// keeps nothing itself; datosObjeto does.
clsGestorValidar340::DatosObjeto clsGestorValidar340::preguntarDatosObjeto(objects::clsgestorObjetos& p_objGestor,
                                                                           const std::string& p_strObjeto) const
{
    DatosObjeto datos;
    datos.gestor = &p_objGestor;
    datos.objeto = p_strObjeto;
    objects::clsDefinicionObjeto* definition = p_objGestor.definicion(p_strObjeto);
    // The collections and their change counts are the stamp by which datosObjeto later tells
    // whether this answer still holds. They are noted before the properties are asked for, so a
    // change during the questions makes the answer look outdated, not current.
    datos.definiciones = p_objGestor.Objetos.get();
    datos.cambiosDefiniciones = datos.definiciones ? datos.definiciones->changes() : 0;
    datos.filas = definition ? definition->Propiedades.get() : nullptr;
    datos.cambiosFilas = datos.filas ? datos.filas->changes() : 0;
    runtime::Collection properties;
    p_objGestor.ObtenerListaPropiedades(p_strObjeto, properties);
    for (const runtime::Variant& item : properties) {
        const std::string* property = item.stringPtr();
        if (!property) continue;
        // An object without a definition has no mandatory properties. A property may be both
        // mandatory and an amount, and then it goes into both lists.
        if (definition && definition->booObligatorio(*property)) {
            const std::string memory = p_objGestor.strTipoMemoria(p_strObjeto, *property);
            const char kind = memory == "CUR" ? 'C' : memory == "LNG" ? 'L' : memory == "BOO" ? 'B'
                              : memory == "STR" ? 'S' : 0;
            datos.obligatorias.push_back(
                {objects::PropiedadObjeto(p_strObjeto, *property), kind, campoDelPlan(p_strObjeto, *property)});
        }
        if (p_objGestor.strTipoDato(p_strObjeto, *property) != "IMPORTE") continue;
        // N nines over 100: a length of 13 gives 99999999999.99. From 17
        // nines on, the ceiling lies beyond any amount the program holds.
        const std::int32_t length = p_objGestor.lngNumero(p_strObjeto, *property);
        // The limit also keeps the product below in range. Sixteen nines times 100 is just under
        // 10^18 and fits in 64 bits, whereas seventeen nines times 100 is nearly 10^19 and would
        // overflow.
        if (length >= 17) continue;
        // Currency keeps four decimals, so the nines are scaled by 100 to leave two of them as
        // cents. For length 5, 99999 times 100 is the raw value 9999900, that is 999.99.
        std::int64_t nines = 0;
        for (std::int32_t i = 0; i < length; ++i) nines = nines * 10 + 9;
        datos.topes.push_back({objects::PropiedadObjeto(p_strObjeto, *property),
                               runtime::Currency::fromRaw(nines * (runtime::Currency::Scale / 100)),
                               campoDelPlan(p_strObjeto, *property)});
    }
    // The part of the fields the plan reads: one, or none.
    std::size_t inPlan = 0, ofThePart = 0;
    // Counts the fields the plan reads and how many of them share the part of the first one. With
    // fields of the common part, the issued part and the common part again, the counts are 3 and
    // 2, so the object is not of a single part. Properties outside the plan do not count.
    const auto look = [&](Campo field) {
        if (field == NumCampos) return;
        if (inPlan++ == 0) datos.parte = CamposLeidos[field].parte;
        if (CamposLeidos[field].parte == datos.parte) ++ofThePart;
    };
    for (const DatosObjeto::Obligatoria& mandatory : datos.obligatorias) look(mandatory.campo);
    for (const DatosObjeto::Tope& amount : datos.topes) look(amount.campo);
    datos.deUnaParte = inPlan > 0 && ofThePart == inPlan;
    // A part found on the way means nothing when the fields are mixed, so it goes back to a fixed
    // value. This also keeps operator== from comparing a chance value.
    if (!datos.deUnaParte) datos.parte = Parte::Comun;
    return datos;
}

// Returns what is remembered of an object while the dictionary is unchanged, and asks again
// otherwise. Entries belong to one dictionary and one object name. The reference, and any pointer
// taken from it, must not be kept once another object may be added or an outdated one removed.
const clsGestorValidar340::DatosObjeto& clsGestorValidar340::datosObjeto(objects::clsgestorObjetos& p_objGestor,
                                                                      const std::string& p_strObjeto)
{
    const runtime::Collection* definitions = p_objGestor.Objetos.get();
    for (auto known = m_datosObjetos.begin(); known != m_datosObjetos.end(); ++known) {
        if (known->gestor != &p_objGestor || known->objeto != p_strObjeto) continue;
        // The order of the tests matters: the pointer to the property rows is followed only after
        // the definitions are seen to be the same and unchanged, because rows of a replaced
        // definition may be gone.
        const bool stands = known->definiciones == definitions &&
                            (!definitions || definitions->changes() == known->cambiosDefiniciones) &&
                            (!known->filas || known->filas->changes() == known->cambiosFilas);
        if (stands)
            return runtime::remembered(
                *known,
                [&] {
                    // An object the dictionary lacks is told by a box: left as it was asked.
                    if (!p_objGestor.definicion(p_strObjeto)) return *known;
                    return preguntarDatosObjeto(p_objGestor, p_strObjeto);
                },
                "what the dictionary says of an object");
        // The outdated entry goes before the new one is added, so an object has no more than one
        // entry per dictionary.
        m_datosObjetos.erase(known);
        break;
    }
    m_datosObjetos.push_back(preguntarDatosObjeto(p_objGestor, p_strObjeto));
    return m_datosObjetos.back();
}

// The same test for callers that hold the additional data as a collection. The cash amount and
// whether the reading succeeded are not passed on: after a failed reading the flags just keep what
// was set until then.
void clsGestorValidar340::booRegistroEspecial(const runtime::Collection& p_colDatos,
                                              const runtime::Collection& p_colDatosAdicionales, bool& p_booEspecial,
                                              bool& p_booTransmisiones, bool& p_booMetalico)
{
    runtime::Currency cash;
    const runtime::Variant* generic = kObjetoGenerico.in(p_colDatosAdicionales);
    registroEspecial(p_colDatos, generic ? generic->stringPtr() : nullptr, p_booEspecial, p_booTransmisiones,
                     p_booMetalico, cash);
}

// Tells whether an issued invoice has a positive amount of transfers, of cash, or both. The result
// says only whether the amounts could be read, not whether the record is special: another book's
// record gives true with all flags false and leaves p_curMetalico as it came.
bool clsGestorValidar340::registroEspecial(const runtime::Collection& p_colDatos,
                                           const std::string* p_strObjetoGenerico, bool& p_booEspecial,
                                           bool& p_booTransmisiones, bool& p_booMetalico,
                                           runtime::Currency& p_curMetalico)
{
    p_booEspecial = false;
    p_booTransmisiones = false;
    p_booMetalico = false;
    bool read = true;
    const bool done = platform::guarded("booRegistroEspecial", [&] {
        if (!p_strObjetoGenerico || std::string_view(*p_strObjetoGenerico) != "LF_EXP") return;
        empezar(p_colDatos);
        if (!parte(Parte::Expedida)) platform::raiseFailure(runtime::err::InvalidCall);
        runtime::Currency transfers;
        read = leer(ExpImpteTransmisiones, transfers);
        // The read stands before the && so that it takes place even when the first one failed; the
        // other way round, the cash amount would be skipped.
        read = leer(ExpImpteMetalico, p_curMetalico) && read;
        // Zero and negative amounts do not make the record special.
        if (p_curMetalico > runtime::Currency()) p_booEspecial = p_booMetalico = true;
        if (transfers > runtime::Currency()) p_booEspecial = p_booTransmisiones = true;
    });
    return done && read;
}

// Adds one finding with the same code for each field in the list. Every item is expected to be a
// collection with OBJETO and CAMPO: items of another kind are skipped, and a missing key leaves
// that name empty in the finding.
void clsGestorValidar340::AgregarErroresCamposErroneos(const runtime::Collection& p_colCampos,
                                                       const runtime::CollectionPtr& p_colDatosAdicionales,
                                                       clsListaErrores& p_objListaErrores, std::int32_t p_lngCodigo,
                                                       std::int32_t p_lngNumRegistro)
{
    platform::guarded("AgregarErroresCamposErroneos", [&] {
        for (const runtime::Variant& item : p_colCampos) {
            const runtime::Collection* field = item.collectionPtr();
            if (!field) continue;
            std::string object;
            std::string property;
            if (const runtime::Variant* v = field->find("OBJETO")) v->toString(object);
            if (const runtime::Variant* v = field->find("CAMPO")) v->toString(property);
            report(p_objListaErrores, p_lngCodigo, object, p_lngNumRegistro, property, std::string(),
                   p_colDatosAdicionales);
        }
    });
}

// Returns the code lists in force and keeps the answers derived from them in step. Outside a
// validation the lists are compared at every call; inside one, the comparison made at its start
// serves for all its rules.
const runtime::CollectionPtr& clsGestorValidar340::listasAlDia()
{
    if (m_listasDeLaLlamada) {
        runtime::remembered(
            m_listasVistas, [] { return ListasVistas::de(books::bookServices().listas); }, "the code lists of a call");
        return m_listas;
    }
    const runtime::CollectionPtr& lists = books::bookServices().listas;
    // m_listas holds the lists it names, so no other can take their address.
    if (const ListasVistas now = ListasVistas::de(lists); !(now == m_listasVistas)) {
        m_listas = lists;
        m_listasVistas = now;
        // Both stores hold pointers to lists inside the replaced collection, so they have to be
        // emptied together with the change.
        m_listasTipos.clear();
        m_respuestasListas.clear();
    }
    return m_listas;
}

// Tells whether a code is in a list, remembering recent answers. The list's name is recognised by
// the address of its string, not by its text. Callers must therefore pass a string that stays in
// place and keeps its text, not a temporary one.
bool clsGestorValidar340::enLista(const std::string& p_strLista, std::string_view p_strCodigo)
{
    const runtime::CollectionPtr& lists = listasAlDia();
    // With no lists there is nothing whose changes could be followed, so the answer is asked for
    // each time and not kept.
    if (!lists) return B_LISTAS::booValidarElementoLista(p_strLista, std::string(p_strCodigo));
    const auto ask = [&] { return B_LISTAS::booValidarElementoLista(p_strLista, std::string(p_strCodigo)); };
    for (const RespuestaLista& known : m_respuestasListas)
        if (known.lista == &p_strLista && runtime::sameBytes(known.codigo, p_strCodigo) &&
            (!known.coleccion || known.coleccion->changes() == known.cambios))
            return runtime::remembered(known.esta, ask, "a code list's answer");
    const bool found = ask();
    // The list as B_LISTAS finds it: its name trimmed, without regard to case.
    const std::string_view name = runtime::trimView(p_strLista);
    const runtime::Variant* item = lists->find(name, runtime::Collection::keyHash(name));
    const runtime::Collection* list = item ? item->collectionPtr() : nullptr;
    // Any text may come as a code: only a handful of answers are kept.
    if (m_respuestasListas.size() >= 16) m_respuestasListas.clear();
    // The list's change count is stored with the answer, so editing the list makes the answer stop
    // matching. For a name without a list the pointer is null, and the answer stands until
    // listasAlDia empties the store.
    m_respuestasListas.push_back({&p_strLista, std::string(p_strCodigo), list, list ? list->changes() : 0, found});
    return found;
}

// Tells whether a rate is one of those in a named list, whose keys are made from the rate in
// thousandths. A list that does not exist is told to the user in a box and counts as not
// containing the rate.
bool clsGestorValidar340::booValidarPorcentajeLista(runtime::Currency p_curPorcentaje,
                                                    const std::string& p_strListaTipos)
{
    // The greatest integer not above the rate times 1000: four decimals of
    // currency make that the raw value over 10, rounded down.
    std::int64_t thousandths = p_curPorcentaje.raw() / 10;
    // Division drops the fraction towards zero, which for a negative value is upwards. A raw value
    // of -15 gives -1 and is corrected to -2, while -20 gives exactly -2 and stays. A positive
    // 52345, that is 5.2345, gives 5234 with no correction.
    if (p_curPorcentaje.raw() < 0 && p_curPorcentaje.raw() % 10 != 0) --thousandths;

    const runtime::CollectionPtr& lists = listasAlDia();
    const runtime::Collection* rates = nullptr;
    // Stays null the first time a name is seen, even though an entry is added for it below. That
    // first answer is therefore not kept; answers are stored from the second call on.
    ListaTipos* known = nullptr;
    for (ListaTipos& kept : m_listasTipos)
        if (kept.nombre == p_strListaTipos) known = &kept;
    const auto findRates = [&]() -> const runtime::Collection* {
        const runtime::Variant* list = lists ? lists->find(p_strListaTipos) : nullptr;
        return list ? list->collectionPtr() : nullptr;
    };
    if (known) {
        rates = runtime::remembered(known->tipos, findRates, "a rate list");
    } else {
        rates = findRates();
        // Any text may come as a name: only a handful of them are kept.
        if (m_listasTipos.size() < 16) m_listasTipos.push_back({p_strListaTipos, rates, 0, {}});
    }
    if (!rates) {
        platform::MsgBox(runtime::systemText("rules.missingRateList", {p_strListaTipos}), platform::vb::Information);
        return false;
    }
    // Records run at a handful of rates: the answers of a list stand while
    // the list is unchanged.
    if (known) {
        // An entry starts with count 0 and no answers. Whenever the count differs from the list's
        // own, the answers are dropped before any is used, and the new count is noted.
        if (known->cambiosTipos != rates->changes()) {
            known->respuestas.clear();
            known->cambiosTipos = rates->changes();
        }
    }
    const auto ask = [&] {
        // The list's key is "K_" before the rate code.
        char key[2 + validation::kLongitudCodigoTipo] = {'K', '_'};
        validation::lngComponerCodigoTipo(thousandths, key + 2);
        return rates->contains(key);
    };
    if (known)
        for (const auto& [rate, listed] : known->respuestas)
            if (rate == thousandths) return runtime::remembered(listed, ask, "a rate list's answer");
    const bool found = ask();
    // Up to eight rates are kept per list. Further ones are still answered properly, but looked up
    // each time.
    if (known && known->respuestas.size() < 8) known->respuestas.emplace_back(thousandths, found);
    return found;
}

// Tells whether two amounts agree within a margin, the margin itself included: 100.00 against
// 99.99 passes with a margin of 0.01.
bool clsGestorValidar340::booComprobarImporte(runtime::Currency p_curImporte, runtime::Currency p_curReferencia,
                                              runtime::Currency p_curMargen)
{
    // The signs are compared before the distance, so amounts on either side of zero never agree,
    // however near. With a margin of 0.01, 0.00 against -0.01 fails because zero counts as
    // positive.
    if (!sameSign(p_curImporte, p_curReferencia)) return false;
    const runtime::Currency a = absolute(p_curImporte);
    const runtime::Currency b = absolute(p_curReferencia);
    runtime::Currency difference;
    // A difference that cannot be computed counts as no agreement.
    if (!runtime::Currency::subtract(a, b, difference)) return false;
    return absolute(difference) <= p_curMargen;
}

// Zero gives "+", in line with sameSign.
std::string clsGestorValidar340::strSignoImporte(runtime::Currency p_curImporte)
{
    return p_curImporte.isNegative() ? "-" : "+";
}

}  // namespace rules
