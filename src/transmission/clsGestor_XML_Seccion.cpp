// The sections that carry element values (RC, R0, RI and the detail part):
// one line per generable definition of the record kind, repeated once per
// row of a detail table, with the value written exactly as held.
#include "transmission/clsGestor_XML.h"

#include "base/FCC.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "transmission/SalidaXML.h"

#include <algorithm>
#include <cstdio>

namespace transmission {

namespace {

// Pads to at least two digits but does not cut: 7 gives "07", 123 stays "123". A caller that needs
// exactly two has to reduce the number first, as strTextoVersion does.
std::string dosCifras(int valor)
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d", valor);
    return texto;
}

// The value of the row under "K_" + counter as text; none when missing.
std::optional<std::string> valorFila(const runtime::Collection* fila, std::int32_t contador)
{
    // A null row holds no values, so the caller treats its elements as missing instead of failing.
    if (!fila) return std::nullopt;
    const runtime::Variant* valor = fila->find(runtime::Collection::Index("K_" + std::to_string(contador)));
    if (!valor) return std::nullopt;
    std::string texto;
    // A Null in the row is a value that is present and yields empty text, which differs from
    // nullopt: the caller then writes an empty element and shows no message. A value that cannot
    // be turned into text counts as missing.
    if (!valor->isNull() && !valor->toString(texto)) return std::nullopt;
    return texto;
}

}  // namespace

// Keeps the last two digits of each part, so that the three parts fill six characters: parts read
// as 3, 12 and 105 give "031205".
std::string clsGestor_XML::strTextoVersion(const std::string& p_strMajor, const std::string& p_strMinor,
                                           const std::string& p_strRevision)
{
    std::string texto;
    for (const std::string* numero : {&p_strMajor, &p_strMinor, &p_strRevision})
        texto += dosCifras(FCC::lngPAN_MEM(*numero) % 100);
    return texto;
}

// Lays the digits over the "0" and "#" places of the pattern and copies its other characters. A
// place without a digit gives "0" for "0" and nothing for "#": 7 gives "007" with "000" and "7"
// with "##0". With "00-0", 1234 has one digit too many, which goes in front of the first place, so
// the result is "123-4".
std::string clsGestor_XML::strFormatearNumero(std::int64_t p_lngNumero, const std::string& p_strPatron)
{
    const bool negativo = p_lngNumero < 0;
    const std::string cifras = std::to_string(negativo ? -p_lngNumero : p_lngNumero);
    std::size_t plazas = 0;
    for (const char c : p_strPatron)
        if (c == '0' || c == '#') ++plazas;
    // Digits fill the places from the right; those beyond the places go
    // with the leftmost one, so no digit is ever lost.
    std::string resultado;
    std::size_t plaza = 0;
    std::size_t sobrantes = cifras.size() > plazas ? cifras.size() - plazas : 0;
    for (const char c : p_strPatron) {
        if (c != '0' && c != '#') {
            resultado.push_back(c);
            continue;
        }
        if (plaza == 0) resultado.append(cifras, 0, sobrantes);
        const std::size_t desdeDerecha = plazas - plaza;  // 1 for the last place
        if (desdeDerecha <= cifras.size())
            resultado.push_back(cifras[cifras.size() - desdeDerecha]);
        else if (c == '0')
            resultado.push_back('0');
        ++plaza;
    }
    // A pattern without places acts as a prefix: "T" and 12 give "T12".
    if (plazas == 0) resultado += cifras;
    // The sign goes before the whole result, literals and padding included: -5 with "00" gives
    // "-05".
    return negativo ? "-" + resultado : resultado;
}

// The plain form uses the name as the tag; the other form writes a CMP element that carries the
// name and the two flags as attributes. A value of blanks alone gives a self-closed element. Any
// other value is written untrimmed and unescaped, which is why booGenerarSeccion looks for "<" in
// it.
std::string clsGestor_XML::FormarLineaXML(const clsCampo_XML& p_campo, const std::string& p_strNombre,
                                          const std::string& p_strValor, bool p_booPlano) const
{
    const bool vacio = runtime::trim(p_strValor).empty();
    if (p_booPlano) return vacio ? "<" + p_strNombre + " />" : "<" + p_strNombre + ">" + p_strValor + "</" + p_strNombre + ">";
    std::string linea = "<CMP ID='" + p_strNombre + "' IMP='" + (p_campo.booImprimible ? "S" : "N") + "' PRC='" +
                        (p_campo.booTratable ? "S" : "N") + "'";
    return vacio ? linea + " />" : linea + ">" + p_strValor + "</CMP>";
}

// Returns the lines, in spite of its prefix, and writes nothing itself; EscribirSeccion puts them
// into the file. A refused value does not stop the work: its reason goes to rechazo and the lines
// are still returned, so the caller has to look at rechazo before using them.
std::vector<std::string> clsGestor_XML::booGenerarSeccion(const std::string& p_strTipo, const runtime::Collection* p_D,
                                                          const runtime::Collection* p_T, bool p_booPlano,
                                                          const std::optional<std::string>& p_X, std::int32_t p_B,
                                                          std::string& rechazo)
{
    std::vector<std::string> lineas;
    const std::string titulo = "Generar sección";
    const std::vector<clsCampo_XML>* definiciones = colDefiniciones(p_strTipo);
    if (!definiciones) {
        platform::MsgBox(runtime::systemText("transmission.sinDefiniciones", {p_strTipo}), platform::vb::Information,
                         titulo);
        // The list is empty and rechazo is left as it was, so this case cannot be told from
        // rechazo.
        return lineas;
    }
    // One section per table, in order of first appearance; "" is the common one.
    std::vector<std::pair<std::string, std::vector<const clsCampo_XML*>>> secciones;
    // Grouping changes the order of the output: definitions with the tables "", T1, "", T1 give
    // first the two common elements and then the two of T1. A vector is searched instead of a map
    // because a map would sort the tables by name.
    for (const clsCampo_XML& campo : *definiciones) {
        auto it = std::find_if(secciones.begin(), secciones.end(),
                               [&](const auto& seccion) { return seccion.first == campo.strTabla; });
        if (it == secciones.end()) it = secciones.insert(secciones.end(), {campo.strTabla, {}});
        // The groups point into the definition list, which must therefore stay unchanged until the
        // lines are built.
        it->second.push_back(&campo);
    }
    // The clock is read once, so that FCREAC and HCREAC tell the same moment in every line, even
    // when midnight passes meanwhile.
    const runtime::Date ahora = platform::clock().now();
    for (const auto& [tabla, campos] : secciones) {
        std::vector<const runtime::Collection*> filas;
        if (tabla.empty()) {
            // The common section counts as a single row, pushed even when p_D is null, so its
            // elements are written exactly once.
            filas.push_back(p_D);
        } else {
            const runtime::Variant* lista = p_T ? p_T->find(runtime::Collection::Index(tabla)) : nullptr;
            const runtime::Collection* coleccion = lista ? lista->collectionPtr() : nullptr;
            if (!coleccion) {
                platform::MsgBox(runtime::systemText("transmission.sinTabla", {tabla}), platform::vb::Information);
                // A table without data loses just its own elements; the sections after it are
                // still generated.
                continue;
            }
            for (const runtime::Variant& fila : *coleccion) filas.push_back(fila.collectionPtr());
        }
        for (std::size_t i = 1; i <= filas.size(); ++i) {
            const runtime::Collection* fila = filas[i - 1];
            for (const clsCampo_XML* campo : campos) {
                if (!campo->booGenerable) continue;
                std::string nombre = campo->strNombre;
                if (!tabla.empty()) {
                    // p_B is the number of the first row: with p_B = 11 the third row gets 3 + 11
                    // - 1 = 13. The sum is made in 64 bits, so a large p_B cannot overflow it.
                    const std::int64_t numero = static_cast<std::int64_t>(i) + p_B - 1;
                    nombre += campo->strFormatoNombre.empty() ? std::to_string(numero)
                                                              : strFormatearNumero(numero, campo->strFormatoNombre);
                }
                std::string valor;
                // The order of these cases is the rule of precedence. "V" leaves the value empty
                // without a message, any other default wins over the name, and the reserved names
                // are filled here even when the row holds a value for them.
                if (campo->strVDefecto == "V") {
                } else if (!campo->strVDefecto.empty()) {
                    valor = campo->strVDefecto;
                } else if (campo->strNombre == "FCREAC") {
                    valor = ahora.toYYYYMMDD();
                } else if (campo->strNombre == "HCREAC") {
                    valor = dosCifras(ahora.hour()) + dosCifras(ahora.minute()) + dosCifras(ahora.second());
                } else if (campo->strNombre == "HASH" || campo->strNombre == "VERSION") {
                    // Both names take the same p_X, so one call can supply a single value for the
                    // two.
                    if (p_X)
                        valor = *p_X;
                    else
                        platform::MsgBox(runtime::systemText("transmission.sinValorAdicional", {nombre}),
                                         platform::vb::Information, titulo);
                } else if (const std::optional<std::string> deFila = valorFila(fila, campo->lngContador)) {
                    valor = *deFila;
                } else if (!booDesarrollo) {
                    // The element is still written, empty, after the message; with booDesarrollo
                    // set it is written without one.
                    platform::MsgBox(runtime::systemText("transmission.elementoNoTratado", {nombre}),
                                     platform::vb::Information, "Generar Sección");
                }
                // Just the first offending value of the section is kept as the reason, with its
                // numbered name.
                if (rechazo.empty() && valor.find('<') != std::string::npos)
                    rechazo = runtime::systemText("transmission.menorEnElemento", {nombre, valor});
                lineas.push_back(FormarLineaXML(*campo, nombre, valor, p_booPlano));
            }
        }
    }
    return lineas;
}

void clsGestor_XML::EscribirSeccion(const std::string& p_strTipo, SalidaXML& p_fichero,
                                    const std::vector<std::string>& p_lineas)
{
    const std::string tipo = runtime::trimUpper(p_strTipo);
    // Each kind that begins with "RP" shares one tag: "RP1" and "RPX" are both written as RP,
    // while other kinds keep their full name.
    const std::string etiqueta = tipo.rfind("RP", 0) == 0 ? std::string("RP") : tipo;
    // The opening and closing tags are written even when there are no lines between them.
    p_fichero.linea("<" + etiqueta + ">");
    for (const std::string& linea : p_lineas) p_fichero.linea(linea);
    p_fichero.linea("</" + etiqueta + ">");
}

}  // namespace transmission
