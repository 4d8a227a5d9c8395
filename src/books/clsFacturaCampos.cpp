// Which properties of an invoice record are calculated rather than typed, by
// book, operation key, identification key, tax identifier and amounts.
#include "books/FacturaCalculo.h"
#include "books/FacturaDatos.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"
#include "runtime/Text.h"

#include <array>

namespace books {

using runtime::isOneOf;

namespace {
// Being consteval, each look-up happens during compilation, so the rules below carry plain table
// places and search for no name at run time.
consteval int at(std::string_view object, std::string_view field) { return clsGestorCamposControlados::lugar(object, field); }

}  // namespace

// Passes no book to the other overload, which then works it out from the record's own
// COM_TIPO_LIBRO.
void detail::leerEntradas(const std::string& p_strObjeto, const runtime::Collection& p_colDatos, EntradasControl& e)
{
    // Read as by the names: a missing dictionary or part raises at the first
    // read of it, as the look-up by name does.
    const std::shared_ptr<objects::clsgestorObjetos>& dictionary = bookServices().objetos;
    calculo::ValoresRegistro values(calculo::planesDelHilo(dictionary, calculo::Lectura::CamposControlados),
                                    dictionary.get(), p_colDatos);
    // Only for LF_REC does the overload called below read a field of the received book's own
    // object, the manual mark, so only then is that part started.
    if (p_strObjeto == "LF_REC") values.startPart(calculo::parteDelLibro(calculo::Libro::Recibidas));
    calculo::leerEntradas(p_strObjeto, values, nullptr, e);
}

// Overwrites each input that aplicarReglas reads, so e may hold an earlier record's values on
// entry. A p_strLibro that is not null gives the book directly and saves the look-up by letter.
void calculo::leerEntradas(const std::string& p_strObjeto, ValoresRegistro& p_Valores, const std::string* p_strLibro,
                           detail::EntradasControl& e)
{
    e.P = p_strObjeto;
    std::string text;
    // The key copied from where it stands when the read would take it from there.
    e.K.clear();
    const std::string& key = p_Valores.textAsStored(ComClaveOperacion, e.K);
    // textAsStored may fill e.K and return it, or return text that stands elsewhere; the addresses
    // tell which, and only the second case needs a copy.
    if (&key != &e.K) e.K = key;
    e.I = p_Valores.whole(ComClaveId);
    e.nifVacio = p_Valores.textAsStored(ComNif, text).empty();
    // Amounts are reduced to zero or not zero, as the rules ask nothing more. Records with bases
    // of 100 and 250 therefore give the same inputs and can share one built set.
    e.baseCero = p_Valores.amount(ComBaseImponible).isZero();
    e.tipoCero = p_Valores.amount(ComTipoImpositivo).isZero();
    e.cuotaCero = p_Valores.amount(ComCuotaImpuesto).isZero();
    if (p_strLibro) {
        e.G = *p_strLibro;
    } else {
        text.clear();
        const std::string& letter = p_Valores.textAsStored(ComTipoLibro, text);
        bool igic = false;
        e.G.clear();
        // The look-up's result is not tested. G was emptied first, so if nothing is written to it
        // the rules see a book that is neither LF_EXP nor LF_REC.
        clsGestorLibros().booObtenerDatosTipoLibro(letter, e.G, igic);
    }
    // Emptied for other objects, so that no mark of an earlier received record remains in e.
    if (std::string_view(e.P) == "LF_REC") e.M = p_Valores.text(RecCuotaDeducibleManual);
    else e.M.clear();
}

// The rules, each field handed to the sink in the order a set adds them.
void detail::aplicarReglas(const EntradasControl& e, bool& p_booSinTipo, ControlledFieldSink& p_Campos)
{
    // P is the object the caller asks about and G the book of the record; the rules test them
    // separately. P decides which book's own fields are added at the end, G mostly how the key is
    // understood.
    const std::string& K = e.K;
    const std::int32_t I = e.I;
    const std::string& G = e.G;
    const std::string& P = e.P;
    const std::string& M = e.M;
    const bool issuedOrReceived = G == "LF_EXP" || G == "LF_REC";
    const auto add = [&](int place, bool calculated, std::int32_t code = 0) { p_Campos.add(place, calculated, code); };

    // With I 1 and no NIF, key B gives a calculated name when G is LF_EXP, but a typed one when it
    // is LF_REC.
    add(at("LF_COM", "COM_NOMBRE"),
        I == 1 && e.nifVacio && ((isOneOf(K, {"B", "J", "5"}) && G != "LF_REC") || (isOneOf(K, {"A", "1"}) && G == "LF_EXP")));
    add(at("LF_COM", "COM_PAIS"), I == 1);

    if (isOneOf(K, {"S", "T", "W"})) {
        add(at("LF_COM", "COM_BASE_IMPONIBLE"), true);
        add(at("LF_COM", "COM_CUOTA_IMPUESTO"), true);
        // Code 0 is none of those taxRate acts on (1, 2 and 4), so unless noTax is set it puts
        // back the rate it read.
        add(at("LF_COM", "COM_TIPO_IMPOSITIVO"), true, 0);
        add(at("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), false);
        if (G == "LF_EXP") add(at("LF_EXP", "EXP_RECARGO_EQ_CUOTA"), true);
    } else {
        // A quota on a base without a rate: base 100, quota 21 and rate 0 set the flag. It is only
        // ever raised here, so a true passed in by the caller stays true.
        if (e.tipoCero && !e.cuotaCero && !e.baseCero && !(isOneOf(K, {"B", "J", "5"}) && issuedOrReceived))
            p_booSinTipo = true;
        // The general case: all three calculated, with a code that leaves the rate as read. The
        // branches below change only what differs from it.
        bool rate = true, quota = true, total = true;
        std::int32_t code = 3;
        // Tested before the keys, so the flag outweighs them. Key Q in LF_REC normally has a
        // calculated quota, but with the flag set the quota is typed.
        if (p_booSinTipo) {
            quota = false;
            if (isOneOf(K, {"Q", "F", "4"})) {
                code = 1, total = false;
            } else if (isOneOf(K, {"B", "J", "5"}) && issuedOrReceived) {
                code = 5, total = false;
            } else {
                rate = false, code = 4;
            }
        } else if (K == "Q") {
            // Code 1 makes taxRate put a zero rate.
            code = 1, quota = P == "LF_REC", total = false;
        } else if (isOneOf(K, {"B", "J", "5"}) && issuedOrReceived) {
            // With a zero base both quota and total are left to be typed; with any other base both
            // are calculated.
            code = 5, quota = total = !e.baseCero;
        } else if (K == "B") {
            // Reached only when G is neither LF_EXP nor LF_REC, as the branch above takes key B
            // for those.
            code = 3;
        } else if (isOneOf(K, {"J", "5"})) {
            // Code 2 has taxRate work the rate out of quota and base, so the quota must be typed:
            // base 200 and quota 42 give 42 x 100 / 200 = 21.
            code = 2, quota = false;
        } else if (isOneOf(K, {"D", "K", "3", "6"}) && issuedOrReceived && e.baseCero) {
            // A percentage of a zero base would wipe out the quota, so here it is typed.
            quota = false;
        }
        add(at("LF_COM", "COM_TIPO_IMPOSITIVO"), rate, code);
        add(at("LF_COM", "COM_CUOTA_IMPUESTO"), quota);
        add(at("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), total);
        add(at("LF_COM", "COM_BASE_IMPONIBLE"), false);
        // The same keys and zero base for which issuedInvoices keeps the surcharge quota it reads
        // instead of working it out from the rate.
        add(at("LF_EXP", "EXP_RECARGO_EQ_CUOTA"), !(isOneOf(K, {"D", "K", "3", "6"}) && e.baseCero));
    }

    add(at("LF_COM", "COM_FECHA_EXPEDICION"), K == "E");
    add(at("LF_COM", "COM_BASE_IMPONIBLE_COSTE"), K != "G");
    // COM_NIF and COM_NUM_ID exclude one another: with I 1 the first is typed and the second
    // calculated, with any other value the reverse.
    add(at("LF_COM", "COM_NIF"), I != 1);
    add(at("LF_COM", "COM_NIF_REPRESENTANTE"), I != 1);
    add(at("LF_COM", "COM_NUM_ID"), I == 1);

    // True also for an empty key, so the collection or payment fields are typed only for the keys
    // listed.
    const bool collection = !isOneOf(K, {"Z", "1", "2", "3", "4", "5", "6", "7", "8"});
    if (P == "LF_EXP")
        for (const int field : {at("LF_EXP", "EXP_FECHA_COBRO"), at("LF_EXP", "EXP_IMPTES_COBRADOS"), at("LF_EXP", "EXP_COD_MEDIO"), at("LF_EXP", "EXP_MEDIO")})
            add(field, collection);
    if (P == "LF_REC")
        for (const int field : {at("LF_REC", "REC_FECHA_PAGO"), at("LF_REC", "REC_IMPTES_PAGADOS"), at("LF_REC", "REC_COD_MEDIO"), at("LF_REC", "REC_MEDIO")})
            add(field, collection);

    if (P == "LF_EXP") {
        // When these are calculated, issuedFixedValues sets the number of invoices to 1 and
        // empties both ends of the interval.
        for (const int field : {at("LF_EXP", "EXP_NUM_FACTURAS"), at("LF_EXP", "EXP_INTERVALO_INICIO"), at("LF_EXP", "EXP_INTERVALO_FIN")})
            add(field, !isOneOf(K, {"A", "B", "1"}));
        add(at("LF_EXP", "EXP_NUM_REGISTROS"), !isOneOf(K, {"C", "2"}));
        add(at("LF_EXP", "EXP_RECARGO_EQ_TIPO"), isOneOf(K, {"B", "J", "5"}));
        add(at("LF_EXP", "EXP_ID_RECTIFICADA"), !isOneOf(K, {"D", "3"}));
        add(at("LF_EXP", "EXP_SITUACION"), !isOneOf(K, {"R", "8"}));
        add(at("LF_EXP", "EXP_REFERENCIA"), !isOneOf(K, {"R", "8"}));
        add(at("LF_EXP", "EXP_IMPTE_TRANSMISIONES"), !K.empty());
    }
    if (P == "LF_REC") {
        for (const int field : {at("LF_REC", "REC_NUM_FACTURAS"), at("LF_REC", "REC_INTERVALO_INICIO"), at("LF_REC", "REC_INTERVALO_FIN")})
            add(field, !isOneOf(K, {"A", "B", "1"}));
        add(at("LF_REC", "REC_NUM_REGISTROS"), !isOneOf(K, {"C", "2"}));
        // The S that receivedInvoices writes for a quota outside the margin comes back here
        // through M and turns the field into a typed one.
        add(at("LF_REC", "REC_CUOTA_DEDUCIBLE"), !isOneOf(M, {"X", "S"}));
    }
}

// Returns null when the record cannot be read or a rule fails. A caller that keeps the pointer
// takes that set out of reuse until it lets go.
std::shared_ptr<clsGestorCamposControlados> clsFactura::objCamposControlados(const std::string& p_strObjeto,
                                                                             const runtime::Collection& p_colDatos,
                                                                             bool& p_booSinTipo)
{
    // A set is asked for every record read. Each of the last sets this thread
    // built is given again as it stands when the record's values it depends
    // on are those it was built from, nobody holds it and nobody changed it
    // since: records of a few kinds follow one another, also when the books
    // are mixed. Otherwise one of them that nobody holds is built anew in
    // place (in turn), or a new one takes the place of one still held.
    struct Construido {
        // Shared with the callers: a use count of 1 means that only this slot still holds the set.
        std::shared_ptr<clsGestorCamposControlados> set;
        detail::UltimoControl ultimo;
        std::uint64_t cambios = 0;  // the set's, as built
    };
    static thread_local std::array<Construido, kCamposGuardados> built;
    static thread_local std::size_t turn = 0;
    static const char* const title = "objCamposControlados";
    detail::EntradasControl inputs;
    if (!platform::guarded(title, [&] { detail::leerEntradas(p_strObjeto, p_colDatos, inputs); }))
        return nullptr;
    for (Construido& kept : built)
        if (kept.set && kept.set.use_count() == 1 && kept.ultimo.igual(inputs, p_booSinTipo) &&
            kept.cambios == kept.set->changes()) {
            // The flag is also a result of the rules. As they are not run on a match, the value
            // they left then is given again.
            p_booSinTipo = kept.ultimo.sinTipoDespues;
            return kept.set;
        }
    Construido& slot = built[turn];
    turn = (turn + 1) % built.size();
    std::shared_ptr<clsGestorCamposControlados> set;
    if (slot.set && slot.set.use_count() == 1) {
        set = slot.set;
        set->Vaciar();
    } else {
        set = std::make_shared<clsGestorCamposControlados>();
        slot.set = set;
    }
    // Set before the refill, so that if the rules fail half way the old inputs no longer vouch for
    // a partly filled set.
    slot.ultimo.valido = false;
    // Lets the rules, which know only a sink, write into a set; no field they add is marked
    // special.
    struct IntoSet final : ControlledFieldSink {
        clsGestorCamposControlados& set;
        explicit IntoSet(clsGestorCamposControlados& s) : set(s) {}
        void add(int place, bool calculated, std::int32_t code) override
        {
            set.AgregarCampoControlado(place, calculated, code, false);
        }
    } into(*set);
    // The rules change the flag in place, and a later match needs the value that went in as well
    // as the one that came out.
    const bool before = p_booSinTipo;
    if (!platform::guarded(title, [&] { detail::aplicarReglas(inputs, p_booSinTipo, into); })) return nullptr;
    slot.ultimo.recordar(std::move(inputs), before, p_booSinTipo);
    // Taken after the last field was added, so any later change by a holder makes the count differ
    // and prevents reuse.
    slot.cambios = set->changes();
    return set;
}

// The same rules without building or keeping a set: each field goes straight to the caller's sink.
// If a rule fails half way, the fields already handed over stay there.
bool clsFactura::booCamposControlados(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                      bool& p_booSinTipo, ControlledFieldSink& p_Campos)
{
    return platform::guarded("objCamposControlados", [&] {
        detail::EntradasControl inputs;
        detail::leerEntradas(p_strObjeto, p_colDatos, inputs);
        detail::aplicarReglas(inputs, p_booSinTipo, p_Campos);
    });
}

}  // namespace books
