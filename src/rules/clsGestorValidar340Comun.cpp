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

// The book's own values read for every record, named once.
const objects::PropiedadObjeto kOpiTipoOperacion{"LF_OPI", "OPI_TIPO_OPERACION"};
const objects::PropiedadObjeto kRecFechaPago{"LF_REC", "REC_FECHA_PAGO"};
const objects::PropiedadObjeto kRecCuotaDeducible{"LF_REC", "REC_CUOTA_DEDUCIBLE"};
const objects::PropiedadObjeto kExpFechaCobro{"LF_EXP", "EXP_FECHA_COBRO"};

}  // namespace

namespace {

template <std::size_t... I>
std::array<objects::PropiedadObjeto, CommonRecord::NumCampos> named(std::index_sequence<I...>)
{
    return {objects::PropiedadObjeto(CommonRecord::Lecturas[I].objeto, CommonRecord::Lecturas[I].propiedad)...};
}

}  // namespace

const std::array<objects::PropiedadObjeto, CommonRecord::NumCampos> clsGestorValidar340::s_propiedadesComunes =
    named(std::make_index_sequence<CommonRecord::NumCampos>());

bool clsGestorValidar340::booValidarFactura_00_ParteComun(runtime::Collection& p_colDatos,
                                                          clsListaErrores& p_objListaErrores,
                                                          const runtime::CollectionPtr& p_colDatosAdicionales,
                                                          bool& p_booNifOk)
{
    // The list's own count of the grave findings it kept: asking the catalogue
    // for every entry would walk a whole return's list for each record.
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    p_booNifOk = true;
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded(Title, body)) failed = true;
    };

    // Stands for a missing part; only its address is ever looked at.
    static const runtime::Collection empty;
    const runtime::Collection* common = &empty;
    const runtime::Collection* declarant = &empty;
    const runtime::Collection* header = &empty;  // the return's
    CommonRecord& v = m_registro;
    v.reset();
    const std::string& generic = v.generic;
    const runtime::Variant* declarantItem = nullptr;
    const runtime::Variant* headerItem = nullptr;
    step([&] {
        const runtime::Variant* c = itemComun(p_colDatos);
        const runtime::Variant* d = declarantItem = m_claveDeclarante.en(p_colDatos, strOBJ_DECLARANTE);
        const runtime::Variant* h = headerItem = m_claveDeclaracion.en(p_colDatos, kDeclaracion);
        if (c && c->collectionPtr()) common = c->collectionPtr();
        if (d && d->collectionPtr()) declarant = d->collectionPtr();
        if (h && h->collectionPtr()) header = h->collectionPtr();
        const runtime::Variant* g = p_colDatosAdicionales ? kObjetoGenerico.in(*p_colDatosAdicionales) : nullptr;
        const std::string* name = g ? g->stringPtr() : nullptr;
        if (!c || !d || !h || !name) platform::raiseFailure(runtime::err::InvalidCall);
        v.generic = *name;
    });

    // The book's object, which rule after rule asks for, told once.
    v.libro = CommonRecord::libroDe(generic);
    const bool issued = v.libro == CommonRecord::Expedidas, received = v.libro == CommonRecord::Recibidas,
               goods = v.libro == CommonRecord::Bienes, intra = v.libro == CommonRecord::Intracomunitarias;

    // A missing part has been told once; its values keep their defaults
    // without a box for each of them.
    const bool haveCommon = common != &empty;
    std::shared_ptr<books::clsGestorCamposControlados> controlled;
    if (haveCommon) step([&] { controlled = objCamposDelRegistro(generic, p_colDatos); });
    auto calculated = [&](int place) { return controlled && controlled->booCampoCalculado(place); };

    // Each value is read once: the first reader of it keeps it for the later
    // ones, which take it while the instance it came from stands as it was.
    if (haveCommon) {
        v.comun = common;
        v.cambiosComun = common->changes();
    }
    if (header != &empty) {
        v.cabecera = header;
        v.cambiosCabecera = header->changes();
    }
    const auto read = [&](CommonRecord::Campo c, auto& out, const runtime::Collection& instance)
                          __attribute__((always_inline)) {
        if (v.vigente(c, instance)) return;
        if (objGO->RecuperarValor(s_propiedadesComunes[c], out, instance)) v.marcar(c);
    };
    // A text only looked at, seen where the instance holds it.
    const auto see = [&](CommonRecord::Campo c, std::string_view& out, const runtime::Collection& instance)
                         __attribute__((always_inline)) {
        if (verTexto(s_propiedadesComunes[c], out, v.lecturas[c], instance)) v.marcar(c);
    };
    // What booValidarFactura has just read of the same common part.
    if (haveCommon && m_compartirLecturas && m_previas.comun == common && common->changes() == m_previas.cambios) {
        if (m_previas.numero) {
            v.numero = m_previas.valorNumero;
            v.marcar(CommonRecord::Numero);
        }
        if (m_previas.letra) {
            v.tipoLibro = m_previas.valorLetra;
            v.marcar(CommonRecord::TipoLibro);
        }
    }
    // And what working out the controlled fields has just read of it, through this engine's dictionary.
    const books::LecturasComunes& fields = m_lecturasCampos;
    if (haveCommon && m_compartirLecturas && fields.comun == common && fields.diccionario == objGO.get() &&
        common->changes() == fields.cambios) {
        const auto take = [&](bool read, CommonRecord::Campo c, auto& out, const auto& value) {
            if (!read) return;
            out = value;
            v.marcar(c);
        };
        take(fields.clave, CommonRecord::Clave, v.clave, fields.valorClave);
        take(fields.claveId, CommonRecord::ClaveId, v.claveId, fields.valorClaveId);
        take(fields.base, CommonRecord::Base, v.base, fields.valorBase);
        take(fields.tipo, CommonRecord::Tipo, v.tipo, fields.valorTipo);
        take(fields.cuota, CommonRecord::Cuota, v.cuota, fields.valorCuota);
    }
    if (haveCommon) {
        step([&] { read(CommonRecord::Numero, v.numero, *common); });
        // Their findings judge the record through the grave count like any
        // other rule's, so a refused record always has a grave message to show.
        m_llenando = &v;
        struct Done {
            CommonRecord*& filling;
            ~Done() { filling = nullptr; }
        } done{m_llenando};
        booCamposObligatorios(strOBJ_FACTURA_COMUN, *common, p_objListaErrores, nullptr, v.numero,
                              p_colDatosAdicionales);
        booTopesImportes(strOBJ_FACTURA_COMUN, *common, p_objListaErrores, v.numero, p_colDatosAdicionales);
    }
    if (declarant != &empty) step([&] {
        // The declarant's identifier, the same record after record.
        Declarante& kept = m_declarante;
        if (!m_nifDeclarante || m_nifDeclarante->objeto() != strOBJ_DECLARANTE) {
            m_nifDeclarante.emplace(strOBJ_DECLARANTE, "NIF");
            kept = {};
        }
        if (!kept.sigue(*declarantItem, *declarant, objGO)) kept.nifLeido = false;
        if (kept.nifLeido) {
            v.nifDeclarante = kept.nif;
        } else {
            kept.nifLeido = verTexto(*m_nifDeclarante, kept.nif, kept.room, *declarant);
            v.nifDeclarante = kept.nif;
        }
    });
    if (haveCommon) step([&] {
        read(CommonRecord::TipoLibro, v.tipoLibro, *common);
        see(CommonRecord::Nif, v.nif, *common);
        see(CommonRecord::NifRepresentante, v.nifRepresentante, *common);
        see(CommonRecord::Pais, v.pais, *common);
        read(CommonRecord::ClaveId, v.claveId, *common);
        see(CommonRecord::NumId, v.numId, *common);
        see(CommonRecord::Nombre, v.nombre, *common);
        read(CommonRecord::Clave, v.clave, *common);
        read(CommonRecord::FechaExpedicion, v.fechaExpedicion, *common);
        read(CommonRecord::FechaOperacion, v.fechaOperacion, *common);
        read(CommonRecord::Tipo, v.tipo, *common);
        read(CommonRecord::Base, v.base, *common);
        read(CommonRecord::Cuota, v.cuota, *common);
        read(CommonRecord::Total, v.total, *common);
        read(CommonRecord::BaseCoste, v.baseCoste, *common);
        see(CommonRecord::IdFactura, v.idFactura, *common);
        see(CommonRecord::Suplidos, v.suplidos, *common);
        see(CommonRecord::ModificadoPan, v.modificadoPan, *common);
    });
    step([&] {
        // The book's own values, from the book's part when the record is of that book.
        const runtime::Collection* part = nullptr;
        auto read = [&](const objects::PropiedadObjeto& property, auto& out) {
            part = instanceOf(p_colDatos, property);
            if (!part) platform::raiseFailure(runtime::err::InvalidCall);
            return objGO->RecuperarValor(property, out, *part);
        };
        if (intra) read(kOpiTipoOperacion, v.tipoOperacion);
        if (received) read(kRecFechaPago, v.fechaCobroPago);
        if (received) read(kRecCuotaDeducible, v.cuotaDeducible);
        if (issued && read(kExpFechaCobro, v.fechaCobroPago)) {
            // For the issued book's rules, which read the same date of the same part.
            v.parteCobro = part;
            v.cambiosParteCobro = part->changes();
        }
    });
    if (header != &empty) step([&] {
        // The return's year and period, the same record after record.
        Cabecera& kept = m_cabecera;
        if (!kept.sigue(*headerItem, *header, objGO)) kept.ejercicioLeido = kept.periodoLeido = false;
        // A value read before is taken as read; otherwise it is read now and kept when it could be.
        const auto keptOrRead = [&](auto field, auto& value, bool& wasRead, auto& keptValue) {
            if (wasRead) {
                value = keptValue;
                v.marcar(field);
                return;
            }
            read(field, value, *header);
            wasRead = v.leido(field);
            keptValue = value;
        };
        keptOrRead(CommonRecord::Ejercicio, v.ejercicio, kept.ejercicioLeido, kept.ejercicio);
        keptOrRead(CommonRecord::Periodo, v.periodo, kept.periodoLeido, kept.periodo);
    });
    v.aniosAtras = goods ? 10 : 4;
    if (p_colDatosAdicionales) {
        bool transfers = false, cash = false;
        booRegistroEspecial(p_colDatos, *p_colDatosAdicionales, v.especial, transfers, cash);
    }
    // The return's period is the same record after record.
    if (!m_mesInicial.hecho || m_mesInicial.periodo != v.periodo) {
        m_mesInicial.periodo = v.periodo;
        m_mesInicial.mes = lngMesInicial(v.periodo);
        m_mesInicial.hecho = true;
    }
    v.mesInicial = m_mesInicial.mes;
    if (p_colDatosAdicionales)
        if (const runtime::Variant* item = kIgic.in(*p_colDatosAdicionales)) item->tryGetBoolean(v.igic);
    v.suplido = !isOneOf(v.clave, {"Q", "F", "S", "T", "W", "4"}) && std::string_view(v.tipoOperacion) != "A" &&
                isMarkX(v.suplidos);
    if (controlled) {
        v.codigoCalculoTipo = controlled->lngCodigoCalculo(controlledField("LF_COM", "COM_TIPO_IMPOSITIVO"));
        v.cuotaCalculada = controlled->booCampoCalculado(controlledField("LF_COM", "COM_CUOTA_IMPUESTO"));
        v.totalCalculado = controlled->booCampoCalculado(controlledField("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"));
    }

    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_COMUN, v.numero, field, std::string(), p_colDatosAdicionales);
    };

    // ---- identification of the counterpart ----------------------------------
    step([&] {
        const std::int32_t kind = v.claveId;
        NifAnalizado counterpart;  // the counterpart's identifier, when analysed below
        if (kind == 0) finding(1, "COM_CLAVE_ID");
        else if (char digits[12]; !enLista(lists::IdPaisResid, decimal(kind, digits)))
            finding(258, "COM_CLAVE_ID");

        if (kind == 1) {
            bool naturalCounterpart = false;
            if (!calculated(controlledField("LF_COM", "COM_NIF"))) {
                if (v.nif.empty() && !calculated(controlledField("LF_COM", "COM_NOMBRE"))) finding(1, "COM_NIF");
                // The own identifier is normal in self-invoiced, reverse-charge and similar keys.
                const bool exempt = ((issued || received) && isOneOf(v.clave, {"I", "D", "K", "3", "6"})) ||
                                    intra || v.clave.empty();
                if (!v.nif.empty() && sameInCapitals(v.nif, v.nifDeclarante) && !exempt)
                    finding(90, "COM_NIF");
                if (!v.nif.empty()) {
                    validation::clsValNIF validator;
                    validator.strValor(v.nif);
                    counterpart = analisis(validator);  // for the name rule below
                    if (!validator.booFmt_Correcto()) {
                        finding(205, "COM_NIF");
                        p_booNifOk = false;
                    } else {
                        naturalCounterpart = validator.booPF();
                        if (!validator.booVal_Correcto()) {
                            finding(206, "COM_NIF");
                            p_booNifOk = false;
                        }
                    }
                }
            }
            if (!v.nifRepresentante.empty()) {
                if (v.nif.empty()) finding(211, "COM_NIF_REPRESENTANTE");
                if (!naturalCounterpart) finding(94, "COM_NIF_REPRESENTANTE");
                if (sameInCapitals(v.nifRepresentante, v.nif))
                    finding(97, "COM_NIF_REPRESENTANTE");
                validation::clsValNIF validator;
                validator.strValor(v.nifRepresentante);
                if (!validator.booVal_Correcto()) finding(91, "COM_NIF_REPRESENTANTE");
            }
            if (!v.numId.empty()) finding(93, "COM_NUM_ID");
        } else {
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

        if (!calculated(controlledField("LF_COM", "COM_NOMBRE"))) {
            if (v.nombre.empty() && !(issued && isOneOf(v.clave, {"A", "B", "J", "1", "5"})))
                finding(1, "COM_NOMBRE");
            // Stand-in identifiers choose the naming rules of a legal entity or of a natural person.
            static const std::string legalEntity = "A00000000", naturalPerson = "00000900A";
            // The counterpart's own identifier, when it has one; analysed above, it is not analysed again.
            const bool ownIdentifier = kind == 1 && !v.nif.empty();
            bool fits = true;
            if (v.nombre.empty()) {
                // No name to judge.
            } else if (ownIdentifier && counterpart.hecho) fits = booValidarNombre(counterpart, v.nombre, true);
            else if (ownIdentifier) fits = booValidarNombre(std::string(v.nif), v.nombre, true, 0);
            else fits = booValidarNombre(kind != 1 ? legalEntity : naturalPerson, v.nombre, true, 0);
            if (!fits) finding(41, "COM_NOMBRE");
        }

        const bool kindOneOrTwo = kind == 1 || kind == 2;
        if (kind == 2 && v.pais.empty()) finding(1, "COM_PAIS");
        if (!kindOneOrTwo && v.numId.empty() && v.pais.empty()) finding(1, "COM_PAIS");
        const bool spanishForeignId = kind >= 3 && kind <= 5 && !v.numId.empty() && v.pais == "ES";
        if (spanishForeignId) finding(287, "COM_PAIS");
        if (!kindOneOrTwo && !v.numId.empty() && !spanishForeignId && v.pais.empty()) finding(207, "COM_PAIS");
        if (!v.pais.empty() &&
            !enLista(kind == 2 ? lists::PaisesIntrac : lists::Paises, v.pais))
            finding(95, "COM_PAIS");
    });

    // ---- book and key ----------------------------------------------------------
    step([&] {
        if (!enLista(lists::Libros, v.tipoLibro)) finding(102, "COM_TIPO_LIBRO");
        if (v.clave.empty()) return;
        if (intra) finding(212, "COM_CLAVE_OPERACION");
        if (!inOperationsList(generic, v.clave)) {
            finding(213, "COM_CLAVE_OPERACION");
            return;
        }
        if (std::string_view(v.clave) == "E" && !issued) finding(209, "COM_CLAVE_OPERACION");
        if (std::string_view(v.clave) == "G" && v.claveId != 1) finding(265, "COM_CLAVE_OPERACION");
    });

    if (!platform::guarded(Title, [&] { ReglasFechasParteComun(v, p_objListaErrores, p_colDatosAdicionales); }))
        failed = true;
    if (!platform::guarded(Title, [&] { ReglasImportesParteComun(v, p_objListaErrores, p_colDatosAdicionales); }))
        failed = true;

    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) failed = true;
    return !failed;
}

}  // namespace rules
