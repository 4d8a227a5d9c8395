// The rules common to every invoice record: mandatory values and ceilings of
// the common part, the identification of the counterpart (kind, tax
// identifiers, other identification, name, country), and the book and key.
// Keys, codes and countries are compared as stored; identifiers trimmed and in capitals.
#include "rules/clsGestorValidar340.h"

#include <charconv>

#include "rules/CodeLists.h"
#include "rules/CommonRecord.h"
#include "rules/RuleParts.h"

#include "books/B_LISTAS.h"
#include "books/clsGestorCamposControlados.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Remembered.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "validation/ClsValNifIntra.h"
#include "validation/clsValNIF.h"

namespace rules {

namespace {

const char* const Title = "booValidarFactura_ParteComun";

using runtime::isOneOf;

// The key is in the operation keys' list of the book's object. The lists of
// the three books with keys are named once; any other object asks by name.
bool inOperationsList(const std::string& generic, const std::string& key)
{
    static const std::string issued = B_LISTAS::strListaOperacionesLibro("LF_EXP");
    static const std::string received = B_LISTAS::strListaOperacionesLibro("LF_REC");
    static const std::string goods = B_LISTAS::strListaOperacionesLibro("LF_BIN");
    const std::string_view book = generic;
    const std::string* list = book == "LF_EXP" ? &issued
                              : book == "LF_REC" ? &received
                              : book == "LF_BIN" ? &goods
                                                 : nullptr;
    return B_LISTAS::booValidarElementoLista(list ? *list : B_LISTAS::strListaOperacionesLibro(generic), key);
}

const std::string kDeclaracion{"DECLARACION"};

// Equal once trimmed and in capitals. Capitals keep a text's length in bytes,
// so texts of different trimmed lengths differ without being put in capitals.
bool sameInCapitals(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return false;
    // A first or last character that is ASCII in both and differs in capitals
    // makes the texts differ, as most identifiers do, whatever lies between.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (!a.empty()) {
        if (ascii(a.front()) && ascii(b.front()) && upper(a.front()) != upper(b.front())) return false;
        if (ascii(a.back()) && ascii(b.back()) && upper(a.back()) != upper(b.back())) return false;
    }
    // ASCII texts are equal in capitals exactly when they are equal without
    // regard to case: no copies are needed.
    if (runtime::isAscii(a) && runtime::isAscii(b)) return runtime::equalsNoCase(a, b);
    return runtime::toUpper(a) == runtime::toUpper(b);
}

// The number's text as std::to_string writes it, in the caller's room.
std::string_view decimal(std::int32_t number, char (&room)[12])
{
    const char* end = std::to_chars(room, room + sizeof room, number).ptr;
    return {room, static_cast<std::size_t>(end - room)};
}

// "X" once trimmed and in capitals.
bool isMarkX(std::string_view text)
{
    text = trimmed(text);
    return text.size() == 1 && (text[0] == 'X' || text[0] == 'x');
}

}  // namespace

// What the steps of the common rules share for one record: the record's parts
// as found, the book it belongs to, and whether a step failed. A missing part
// stands as `none`, whose address is all that is ever looked at.
struct clsGestorValidar340::ParteComun {
    ParteComun(clsGestorValidar340& engine, runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
               const runtime::CollectionPtr& p_colDatosAdicionales, bool& p_booNifOk,
               const runtime::Collection* missing)
        : e(engine), datos(p_colDatos), lista(p_objListaErrores), adicionales(p_colDatosAdicionales),
          nifOk(p_booNifOk), none(missing), v(engine.m_registro)
    {
    }

    clsGestorValidar340& e;
    runtime::Collection& datos;
    clsListaErrores& lista;
    const runtime::CollectionPtr& adicionales;
    bool& nifOk;
    const runtime::Collection* const none;
    CommonRecord& v;
    bool failed = false;
    const runtime::Collection* common = none;
    const runtime::Collection* declarant = none;
    const runtime::Collection* header = none;  // the return's
    bool issued = false, received = false, goods = false, intra = false;
    std::shared_ptr<books::clsGestorCamposControlados> controlled;

    bool haveCommon() const { return common != none; }
    bool haveDeclarant() const { return declarant != none; }
    bool haveHeader() const { return header != none; }

    template <typename Body>
    void step(Body&& body)
    {
        if (!platform::guarded(Title, body)) failed = true;
    }
    bool calculated(int place) const { return controlled && controlled->booCampoCalculado(place); }
    // A value of the record, read into the common record; a failed read
    // leaves the record's values to be read again by the book's rules.
    template <typename T>
    void read(Campo c, T& out)
    {
        if (!e.leer(c, out)) v.sinFallos = false;
    }
    // A value of the return's header: served as kept once read without a
    // failure, read now (and kept when it could be) otherwise.
    template <typename T>
    void readKept(Campo c, bool& p_leido, T& p_kept, T& out, const char* p_what)
    {
        if (p_leido) {
            out = runtime::remembered(
                p_kept,
                [&] {
                    T now{};
                    e.leer(c, now);
                    return now;
                },
                p_what);
            return;
        }
        p_leido = e.leer(c, out);
        p_kept = out;
        if (!p_leido) v.sinFallos = false;
    }
    // A text only looked at, seen where the instance holds it, or in its room.
    void see(Campo c, std::string_view& out, int room)
    {
        if (!e.ver(c, out, v.rooms[room])) v.sinFallos = false;
    }
    void finding(std::int32_t code, const char* field)
    {
        e.report(lista, code, e.strOBJ_FACTURA_COMUN, v.numero, field, std::string(), adicionales);
    }

    void findParts();
    void checkMandatoryAndCeilings();
    void readDeclarant();
    void readCommonValues();
    void readBookValues();
    void readHeader();
    void completeRecord();
    void identifierRules(NifAnalizado& counterpart);
    void ownIdentifierRules(NifAnalizado& counterpart);
    void otherIdentificationRules();
    void nameRules(const NifAnalizado& counterpart);
    void countryRules();
    void bookAndKeyRules();
};

// The record's common part, declarant and return, the book's object, and the
// record's controlled fields.
void clsGestorValidar340::ParteComun::findParts()
{
    step([&] {
        runtime::Collection* c = e.parte(Parte::Comun);
        runtime::Collection* d = e.parte(Parte::Declarante);
        runtime::Collection* h = e.parte(Parte::Cabecera);
        if (c) common = c;
        if (d) declarant = d;
        if (h) header = h;
        // A part the data hold as something else than an instance is as good as missing, without a box.
        const auto there = [&](const runtime::Collection* part, const std::string& name) {
            return part || datos.find(name);
        };
        const std::string* name = e.adicionalesLeidos(adicionales).generico;
        if (!there(c, e.strOBJ_FACTURA_COMUN) || !there(d, e.strOBJ_DECLARANTE) || !there(h, kDeclaracion) || !name)
            platform::raiseFailure(runtime::err::InvalidCall);
        v.generic = *name;
    });

    // The book's object, which rule after rule asks for, told once.
    v.libro = CommonRecord::libroDe(v.generic);
    issued = v.libro == CommonRecord::Expedidas;
    received = v.libro == CommonRecord::Recibidas;
    goods = v.libro == CommonRecord::Bienes;
    intra = v.libro == CommonRecord::Intracomunitarias;

    // A missing part has been told once; its values keep their defaults
    // without a box for each of them.
    if (haveCommon()) step([&] { controlled = e.objCamposDelRegistro(v.generic, datos); });
}

// The common part's mandatory values and ceilings. Their findings judge the
// record through the grave count like any other rule's, so a refused record
// always has a grave message to show.
void clsGestorValidar340::ParteComun::checkMandatoryAndCeilings()
{
    step([&] { read(ComNumRegistro, v.numero); });
    // Both ask the dictionary of the same object of objGO, which the first
    // check's findings leave as it was: asked once.
    const DatosObjeto* dichos = nullptr;
    e.camposObligatorios(e.strOBJ_FACTURA_COMUN, *common, lista, nullptr, v.numero, adicionales, true, &dichos);
    e.topesImportes(e.strOBJ_FACTURA_COMUN, *common, lista, v.numero, adicionales, true, dichos);
}

// The declarant's identifier, the same record after record.
void clsGestorValidar340::ParteComun::readDeclarant()
{
    Declarante& kept = e.m_declarante;
    if (!kept.sigue(*declarant, [&] { return e.parteRetenida(Parte::Declarante); }, e.objGO)) kept.nifLeido = false;
    if (kept.nifLeido) {
        v.nifDeclarante = runtime::remembered(
            kept.nif,
            [&] {
                std::string room;
                std::string_view now;
                e.ver(DeclNif, now, room);
                return std::string(now);
            },
            "the declarant's identifier");
    } else {
        kept.nifLeido = e.ver(DeclNif, kept.nif, kept.room);
        v.nifDeclarante = kept.nif;
    }
}

void clsGestorValidar340::ParteComun::readCommonValues()
{
    read(ComTipoLibro, v.tipoLibro);
    see(ComNif, v.nif, 0);
    see(ComNifRepresentante, v.nifRepresentante, 1);
    see(ComPais, v.pais, 2);
    read(ComClaveId, v.claveId);
    see(ComNumId, v.numId, 3);
    see(ComNombre, v.nombre, 4);
    read(ComClaveOperacion, v.clave);
    read(ComFechaExpedicion, v.fechaExpedicion);
    read(ComFechaOperacion, v.fechaOperacion);
    read(ComTipoImpositivo, v.tipo);
    read(ComBaseImponible, v.base);
    read(ComCuotaImpuesto, v.cuota);
    read(ComImporteTotalFactura, v.total);
    read(ComBaseImponibleCoste, v.baseCoste);
    see(ComIdFactura, v.idFactura, 5);
    see(ComSuplidos, v.suplidos, 6);
    see(ComModificadoPan, v.modificadoPan, 7);
}

// The book's own values, from the book's part when the record is of that book.
void clsGestorValidar340::ParteComun::readBookValues()
{
    const auto readOwn = [&](Campo c, auto& out) {
        if (!e.parte(CamposLeidos[c].parte)) platform::raiseFailure(runtime::err::InvalidCall);
        read(c, out);
    };
    if (intra) readOwn(OpiTipoOperacion, v.tipoOperacion);
    if (received) readOwn(RecFechaPago, v.fechaCobroPago);
    if (received) readOwn(RecCuotaDeducible, v.cuotaDeducible);
    if (issued) readOwn(ExpFechaCobro, v.fechaCobroPago);
}

// The return's year and period, the same record after record.
void clsGestorValidar340::ParteComun::readHeader()
{
    Cabecera& kept = e.m_cabecera;
    if (!kept.sigue(*header, [&] { return e.parteRetenida(Parte::Cabecera); }, e.objGO))
        kept.ejercicioLeido = kept.periodoLeido = false;
    readKept(DecEjercicio, kept.ejercicioLeido, kept.ejercicio, v.ejercicio, "the return's year");
    readKept(DecPeriodo, kept.periodoLeido, kept.periodo, v.periodo, "the return's period");
}

// What the rules work out of the values read: the special regime, the
// period's first month, IGIC, the disbursement and the calculated fields.
void clsGestorValidar340::ParteComun::completeRecord()
{
    v.aniosAtras = goods ? 10 : 4;
    const Adicionales additional = e.adicionalesLeidos(adicionales);
    if (adicionales && !e.registroEspecial(datos, additional.generico, v.especial, v.transmisiones, v.metalico,
                                           v.importeMetalico))
        v.sinFallos = false;
    // The return's period is the same record after record.
    MesInicial& first = e.m_mesInicial;
    if (!first.hecho || first.periodo != v.periodo) {
        first.periodo = v.periodo;
        first.mes = lngMesInicial(v.periodo);
        first.hecho = true;
    }
    v.mesInicial = runtime::remembered(first.mes, [&] { return lngMesInicial(v.periodo); }, "the period's first month");
    if (additional.igic) additional.igic->tryGetBoolean(v.igic);
    v.suplido = !isOneOf(v.clave, {"Q", "F", "S", "T", "W", "4"}) && std::string_view(v.tipoOperacion) != "A" &&
                isMarkX(v.suplidos);
    if (controlled) {
        v.codigoCalculoTipo = controlled->lngCodigoCalculo(controlledField("LF_COM", "COM_TIPO_IMPOSITIVO"));
        v.cuotaCalculada = controlled->booCampoCalculado(controlledField("LF_COM", "COM_CUOTA_IMPUESTO"));
        v.totalCalculado = controlled->booCampoCalculado(controlledField("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"));
    }
}

// The kind of identification, then the identifier it asks for; the
// counterpart's own identifier, when analysed, is left for the name rule.
void clsGestorValidar340::ParteComun::identifierRules(NifAnalizado& counterpart)
{
    const std::int32_t kind = v.claveId;
    if (kind == 0) finding(1, "COM_CLAVE_ID");
    else if (char digits[12]; !e.enLista(lists::IdPaisResid, decimal(kind, digits)))
        finding(258, "COM_CLAVE_ID");
    if (kind == 1) ownIdentifierRules(counterpart);
    else otherIdentificationRules();
}

// Identified by a Spanish tax identifier: the counterpart's and its representative's.
void clsGestorValidar340::ParteComun::ownIdentifierRules(NifAnalizado& counterpart)
{
    bool naturalCounterpart = false;
    if (!calculated(controlledField("LF_COM", "COM_NIF"))) {
        if (v.nif.empty() && !calculated(controlledField("LF_COM", "COM_NOMBRE"))) finding(1, "COM_NIF");
        // The own identifier is normal in self-invoiced, reverse-charge and similar keys.
        const bool exempt =
            ((issued || received) && isOneOf(v.clave, {"I", "D", "K", "3", "6"})) || intra || v.clave.empty();
        if (!v.nif.empty() && sameInCapitals(v.nif, v.nifDeclarante) && !exempt) finding(90, "COM_NIF");
        if (!v.nif.empty()) {
            validation::clsValNIF validator;
            validator.strValor(v.nif);
            counterpart = analisis(validator);  // for the name rule
            if (!validator.booFmt_Correcto()) {
                finding(205, "COM_NIF");
                nifOk = false;
            } else {
                naturalCounterpart = validator.booPF();
                if (!validator.booVal_Correcto()) {
                    finding(206, "COM_NIF");
                    nifOk = false;
                }
            }
        }
    }
    if (!v.nifRepresentante.empty()) {
        if (v.nif.empty()) finding(211, "COM_NIF_REPRESENTANTE");
        if (!naturalCounterpart) finding(94, "COM_NIF_REPRESENTANTE");
        if (sameInCapitals(v.nifRepresentante, v.nif)) finding(97, "COM_NIF_REPRESENTANTE");
        validation::clsValNIF validator;
        validator.strValor(v.nifRepresentante);
        if (!validator.booVal_Correcto()) finding(91, "COM_NIF_REPRESENTANTE");
    }
    if (!v.numId.empty()) finding(93, "COM_NUM_ID");
}

// Identified otherwise: no Spanish identifiers, and an identification number
// (an intra-Community VAT number checked as such).
void clsGestorValidar340::ParteComun::otherIdentificationRules()
{
    const std::int32_t kind = v.claveId;
    if (!v.nif.empty()) finding(92, "COM_NIF");
    if (!v.nifRepresentante.empty()) finding(92, "COM_NIF_REPRESENTANTE");
    if (kind >= 2 && kind <= 5 && v.numId.empty()) finding(1, "COM_NUM_ID");
    if (kind > 5 && v.pais.empty() && v.numId.empty()) finding(1, "COM_NUM_ID");
    if (kind == 2 && !v.numId.empty()) {
        validation::ClsValNifIntra vat;
        vat.strCodPais(v.pais);
        vat.strNifIntraComunitario(v.numId);
        if (!vat.booValidarNifIntracomunitario()) finding(96, "COM_NUM_ID");
    }
}

void clsGestorValidar340::ParteComun::nameRules(const NifAnalizado& counterpart)
{
    if (calculated(controlledField("LF_COM", "COM_NOMBRE"))) return;
    const std::int32_t kind = v.claveId;
    if (v.nombre.empty() && !(issued && isOneOf(v.clave, {"A", "B", "J", "1", "5"}))) finding(1, "COM_NOMBRE");
    // Stand-in identifiers choose the naming rules of a legal entity or of a natural person.
    static const std::string legalEntity = "A00000000", naturalPerson = "00000900A";
    // The counterpart's own identifier, when it has one; analysed before, it is not analysed again.
    const bool ownIdentifier = kind == 1 && !v.nif.empty();
    bool fits = true;
    if (v.nombre.empty()) {
        // No name to judge.
    } else if (ownIdentifier && counterpart.hecho) fits = e.booValidarNombre(counterpart, v.nombre, true);
    else if (ownIdentifier) fits = e.booValidarNombre(std::string(v.nif), v.nombre, true, 0);
    else fits = e.booValidarNombre(kind != 1 ? legalEntity : naturalPerson, v.nombre, true, 0);
    if (!fits) finding(41, "COM_NOMBRE");
}

void clsGestorValidar340::ParteComun::countryRules()
{
    const std::int32_t kind = v.claveId;
    const bool kindOneOrTwo = kind == 1 || kind == 2;
    if (kind == 2 && v.pais.empty()) finding(1, "COM_PAIS");
    if (!kindOneOrTwo && v.numId.empty() && v.pais.empty()) finding(1, "COM_PAIS");
    const bool spanishForeignId = kind >= 3 && kind <= 5 && !v.numId.empty() && v.pais == "ES";
    if (spanishForeignId) finding(287, "COM_PAIS");
    if (!kindOneOrTwo && !v.numId.empty() && !spanishForeignId && v.pais.empty()) finding(207, "COM_PAIS");
    if (!v.pais.empty() && !e.enLista(kind == 2 ? lists::PaisesIntrac : lists::Paises, v.pais))
        finding(95, "COM_PAIS");
}

void clsGestorValidar340::ParteComun::bookAndKeyRules()
{
    if (!e.enLista(lists::Libros, v.tipoLibro)) finding(102, "COM_TIPO_LIBRO");
    if (v.clave.empty()) return;
    if (intra) finding(212, "COM_CLAVE_OPERACION");
    if (!inOperationsList(v.generic, v.clave)) {
        finding(213, "COM_CLAVE_OPERACION");
        return;
    }
    if (std::string_view(v.clave) == "E" && !issued) finding(209, "COM_CLAVE_OPERACION");
    if (std::string_view(v.clave) == "G" && v.claveId != 1) finding(265, "COM_CLAVE_OPERACION");
}

bool clsGestorValidar340::booValidarFactura_00_ParteComun(runtime::Collection& p_colDatos,
                                                          clsListaErrores& p_objListaErrores,
                                                          const runtime::CollectionPtr& p_colDatosAdicionales,
                                                          bool& p_booNifOk)
{
    // The list's own count of the grave findings it kept: asking the catalogue
    // for every entry would walk a whole return's list for each record.
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    p_booNifOk = true;
    static const runtime::Collection empty;
    m_registro.reset();
    empezar(p_colDatos);
    ParteComun s(*this, p_colDatos, p_objListaErrores, p_colDatosAdicionales, p_booNifOk, &empty);

    s.findParts();
    // Until a read fails, or a part is missing.
    m_registro.sinFallos = s.haveCommon() && s.haveHeader();
    if (s.haveCommon()) s.checkMandatoryAndCeilings();
    if (s.haveDeclarant()) s.step([&] { s.readDeclarant(); });
    if (s.haveCommon()) s.step([&] { s.readCommonValues(); });
    s.step([&] { s.readBookValues(); });
    if (s.haveHeader()) s.step([&] { s.readHeader(); });
    s.completeRecord();
    if (s.failed) m_registro.sinFallos = false;

    s.step([&] {
        NifAnalizado counterpart;  // the counterpart's identifier, when analysed
        s.identifierRules(counterpart);
        s.nameRules(counterpart);
        s.countryRules();
    });
    s.step([&] { s.bookAndKeyRules(); });
    s.step([&] { ReglasFechasParteComun(m_registro, p_objListaErrores, p_colDatosAdicionales); });
    s.step([&] { ReglasImportesParteComun(m_registro, p_objListaErrores, p_colDatosAdicionales); });

    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) s.failed = true;
    return !s.failed;
}

}  // namespace rules
