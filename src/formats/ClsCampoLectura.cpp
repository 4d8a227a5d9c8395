// The field read out of a record: loading its raw text into value
// collections, the field-value list, the listing of a MAO collection, and
// the check of its text against its type with the findings it reports.
#include "formats/ClsCampo.h"
#include "formats/clsInformeErrores.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace formats {

using runtime::Collection;
using runtime::Variant;

// p_strMa picks the shape the value is stored in: MAC is a flat collection keyed by m_strClaveMAC,
// MAO holds an inner collection per object with the value under its property, and MAP is a list of
// three-part entries. A field without a counter (MAC), or without object or property (MAO, MAP),
// adds nothing and that is no failure; the same goes for any other code.
bool ClsCampo::booCargar_Maestro(const RecordView& p_strRegistro, std::int16_t p_intFila, Collection& p_Maestro,
                                 std::string_view p_strMa) const
{
    return platform::guarded("Carga Maestro", [&] {
        if (!m_tipo) (void)strValorDefectoCampo();  // shows the box of a type outside the table
        const std::string_view valor = valueView(p_strRegistro, p_intFila);
        if (p_strMa == "MAC") {
            if (m_lngContador != 0) {
                runtime::Error error;
                // The key goes in with its stored hash, and masterValue searches with the same
                // pair when a record is built, so key and hash have to change together.
                platform::check(p_Maestro.add(Variant(valor), m_strClaveMAC, m_hashClaveMAC, &error), error);
            }
        } else if (p_strMa == "MAO") {
            if (!m_strObjeto.empty() && !m_strPropiedad.empty()) {
                // The first field of an object creates its inner collection and later ones join
                // it, so the loading order becomes the order in which booLstbox_Maestro takes the
                // items out.
                if (!p_Maestro.contains(m_strObjeto)) p_Maestro.add(Variant(Collection::create()), m_strObjeto);
                addItem(collectionOf(itemOf(p_Maestro, m_strObjeto)), Variant(valor), m_strPropiedad);
            }
        } else if (p_strMa == "MAP") {
            if (!m_strObjeto.empty() && !m_strPropiedad.empty()) {
                auto entrada = Collection::create();
                addItem(*entrada, Variant(m_strObjeto), "OBJETO");
                addItem(*entrada, Variant(m_strPropiedad), "PROPIEDAD");
                addItem(*entrada, Variant(valor), "VALOR");
                addItem(p_Maestro, Variant(entrada));
            }
        }
    });
}

// Values go in without a key, so position is their one link to the field, as in
// strValorFichero_Col. An empty mandatory field adds nothing, and later values move up one place
// if the caller goes on after a false.
bool ClsCampo::booLlenarColeccion(const RecordView& p_strRegistro, std::int16_t p_intFila, Collection& p_Datos) const
{
    // The lambda returns nothing, so a refused value needs its own flag: ok covers the empty
    // mandatory field, sinFallo a failure inside the guard.
    bool ok = true;
    const bool sinFallo = platform::guarded("Llenar_COL", [&] {
        const std::string_view valor = valueView(p_strRegistro, p_intFila);
        if (!booCumpleObligatorio(valor)) {
            showInformation(runtime::systemText("formats.mandatoryEmpty", {m_strNombreCampo}), "Carga Maestro");
            ok = false;
            return;
        }
        addItem(p_Datos, Variant(valor));
    });
    return ok && sinFallo;
}

bool ClsCampo::booFTO_CamposValoresCOL(const RecordView& p_strRegistro, std::int16_t p_intFila,
                                       Collection& p_Datos) const
{
    bool ok = true;
    const bool sinFallo = platform::guarded("FTO CamposValoresCOL", [&] {
        const std::string_view valor = valueView(p_strRegistro, p_intFila);
        std::string nombre = m_strNombreCampo;
        // The row tells apart the entries of a field read from several rows: field X gives X for
        // row 0 and X2 for row 2.
        if (p_intFila != 0) nombre += digitsOf(p_intFila);
        if (!booCumpleObligatorio(valor)) {
            showInformation(runtime::systemText("formats.mandatoryEmpty", {m_strNombreCampo}), "Carga Maestro Campos Valores");
            ok = false;
            return;
        }
        auto entrada = Collection::create();
        addItem(*entrada, Variant(std::move(nombre)), "CAMPO");
        addItem(*entrada, Variant(valor), "VALOR");
        addItem(p_Datos, Variant(entrada));
    });
    return ok && sinFallo;
}

// Lists one property of a MAO collection and uses it up. p_strObjeto carries the last object
// headed from call to call, so a heading appears only when the object changes, and fields of one
// object have to come together or it is repeated.
bool ClsCampo::booLstbox_Maestro(Collection& p_Datos, Collection& p_colLst, std::string& p_strObjeto) const
{
    if (m_strObjeto.empty() || m_strPropiedad.empty()) return true;
    bool ok = true;
    // Each step has its own guard, so a failure marks the result without keeping the later steps
    // from running.
    auto paso = [&](auto&& accion) {
        if (!platform::guarded("Carga de Listbox", accion)) ok = false;
    };
    paso([&] {
        if (m_strObjeto != p_strObjeto) {
            addItem(p_colLst, Variant(" "));
            addItem(p_colLst, Variant(runtime::systemText("formats.listObject", {m_strObjeto})));
            addItem(p_colLst, Variant(" "));
            p_strObjeto = m_strObjeto;
        }
    });
    if (p_Datos.count() == 0) {
        showInformation(runtime::systemText("formats.collectionIncomplete"), "Carga de Listbox");
        return ok;
    }
    paso([&] {
        const Variant& valor = itemOf(collectionOf(itemOf(p_Datos, m_strObjeto)), m_strPropiedad);
        addItem(p_colLst, Variant(runtime::systemText("formats.listProperty", {m_strPropiedad, textOf(valor)})));
    });
    // Removes the first item by position, not by property, even when the read above failed. It is
    // the item just listed only while fields are listed in the order they were loaded.
    paso([&] {
        runtime::Error error;
        platform::check(collectionOf(itemOf(p_Datos, m_strObjeto)).remove(1, &error), error);
    });
    return ok;
}

// ---- checking the field's text ---------------------------------------------

namespace {

bool digitos(std::string_view t)
{
    // Eight bytes at a time: each is a digit when its high half is 3 and
    // adding 6 to it keeps it so (no carry leaves a byte whose high half is 3).
    std::size_t i = 0;
    // The high-half test comes first, so every byte is 0x30 to 0x3F when 6 is added and no sum
    // carries into its neighbour. '9' (0x39) gives 0x3F and passes; ':' (0x3A) gives 0x40 and
    // fails.
    for (std::uint64_t w; i + 8 <= t.size(); i += 8) {
        std::memcpy(&w, t.data() + i, 8);
        constexpr std::uint64_t kAltos = 0xF0F0F0F0F0F0F0F0ULL, kTres = 0x3030303030303030ULL;
        if ((w & kAltos) != kTres || ((w + 0x0606060606060606ULL) & kAltos) != kTres) return false;
    }
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    // An empty text ends here too and counts as digits.
    return true;
}

bool esNumeroConSigno(std::string_view t)
{
    // Both a sign and at least one digit are required: "+5" passes, "5" and "+" do not.
    return t.size() >= 2 && (t[0] == '+' || t[0] == '-') && digitos(t.substr(1));
}

bool esNumeroN(std::string_view t)
{
    if (t.size() < 2) return false;
    const char c = t[0];
    // The first place may hold N, a sign, a blank or a digit, and the rest must be digits: "N5", "
    // 5" and "55" pass.
    const bool primero = c == 'N' || c == '+' || c == '-' || c == ' ' || (c >= '0' && c <= '9');
    return primero && digitos(t.substr(1));
}

bool esDecimal(std::string_view t, std::int64_t d, bool conSigno)
{
    // Place of the point, counted from 1: "+12.345" has 7 characters, so with d = 3 the point must
    // be the fourth. The sign test comes before this one in the loop.
    const std::int64_t p = static_cast<std::int64_t>(t.size()) - d;
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(t.size()); ++i) {
        const char c = t[static_cast<std::size_t>(i - 1)];
        if (conSigno && i == 1) {
            if (c != '+' && c != '-') return false;
        } else if (i == p) {
            if (c != '.') return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}


// The marks found around a value and its contents, by characters.
struct Partes {
    // These are views, so they last no longer than the text of the record they were cut from.
    std::string_view prefijo;
    std::string_view sufijo;
    std::string_view parte;
};

// The lengths of the marks are in characters.
inline Partes partesDe(const RecordView& vista, std::string_view prefijo, std::int64_t largoPrefijo,
                       std::string_view sufijo, std::int64_t largoSufijo, std::int64_t longitud)
{
    Partes p;
    // A type without a mark leaves the found mark empty as well, so comparing the two finds them
    // equal.
    if (!prefijo.empty()) p.prefijo = vista.upTo(largoPrefijo);
    // In a value of 10 characters a suffix of 2 starts at 9. A value shorter than the suffix is
    // taken from its first character, since places start at 1.
    if (!sufijo.empty()) p.sufijo = vista.from(vista.length() - largoSufijo + 1 > 0 ? vista.length() - largoSufijo + 1 : 1);
    p.parte = vista.slice(largoPrefijo + 1, longitud);
    return p;
}

// The classes whose contents are tested.
constexpr bool claseComprobada(FieldClass clase)
{
    // alwaysClean and cleanPass rest on this list as well. A class added here needs its case in
    // contenidoCorrecto and in contentsFailure, or its contents pass untested or fail without a
    // text.
    return clase == FieldClass::NUM || clase == FieldClass::NUM_SIGNO || clase == FieldClass::NUMN ||
           clase == FieldClass::DEC3 || clase == FieldClass::DEC3_MAS;
}

// The contents pass the test of their class (whole numbers only when asked).
inline bool contenidoCorrecto(FieldClass clase, std::string_view parte, bool comprobarNumero)
{
    if (!claseComprobada(clase)) return true;
    switch (clase) {
    case FieldClass::NUM: return !comprobarNumero || digitos(parte);
    case FieldClass::NUM_SIGNO: return esNumeroConSigno(parte);
    case FieldClass::NUMN: return esNumeroN(parte);
    case FieldClass::DEC3: return esDecimal(parte, 3, true);
    case FieldClass::DEC3_MAS: return esDecimal(parte, 3, false);
    default: return true;
    }
}

// The finding and the report's note (in both languages) of a field whose
// contents fail the test of their formatting class.
void contentsFailure(FieldClass clase, const std::string& name, const std::string& pos, std::string& finding,
                     std::string& castilian, std::string& basque)
{
    const auto note = [&](std::string c, std::string e) {
        castilian = std::move(c);
        basque = std::move(e);
    };
    // Called only after contenidoCorrecto has refused the contents, so the class is a tested one.
    // Both three-decimal classes share a finding but have notes of their own.
    switch (clase) {
    case FieldClass::NUM:
        finding = runtime::systemText("formats.alphaInNumeric", {name, pos});
        note(runtime::systemTextIn("C", "formats.noteBadNumeric"),
             runtime::systemTextIn("E", "formats.noteBadNumeric"));
        break;
    case FieldClass::NUM_SIGNO:
    case FieldClass::NUMN:
        finding = runtime::systemText("formats.badSignedNumeric", {name, pos});
        note(runtime::systemTextIn("C", "formats.noteBadSignedNumeric"),
             runtime::systemTextIn("E", "formats.noteBadSignedNumeric"));
        break;
    case FieldClass::DEC3:
        finding = runtime::systemText("formats.badThreeDecimals", {name, pos});
        note(runtime::systemTextIn("C", "formats.noteBadThreeDecimals"),
             runtime::systemTextIn("E", "formats.noteBadThreeDecimals"));
        break;
    case FieldClass::DEC3_MAS:
        finding = runtime::systemText("formats.badThreeDecimals", {name, pos});
        note(runtime::systemTextIn("C", "formats.noteBadUnsignedThreeDecimals"),
             runtime::systemTextIn("E", "formats.noteBadUnsignedThreeDecimals"));
        break;
    default: break;
    }
}

}  // namespace

// Checks go on after a finding, so one field can report an empty mandatory value, both marks and
// its contents in a single call. p_objInforme may be null; the findings are collected all the
// same. sinHallazgos repeats these tests without texts and has to be changed along with them.
bool ClsCampo::booVerificarRegistro(const RecordView& p_strRegistro, std::int32_t p_lngFila, Collection& p_Errores,
                                    clsInformeErrores* p_objInforme, bool p_booValidarNum) const
{
    bool ok = true;
    const bool sinFallo = platform::guarded("Verificar Registro_Campo", [&] {
        // Views into the record: texts are made only for a finding.
        const std::string_view v = valueView(p_strRegistro, p_lngFila);
        const std::int32_t inicio = lngPosicionInicial(p_lngFila);
        const auto pos = [&] { return digitsOf(inicio); };
        auto hallazgo = [&](const std::string& texto) {
            addItem(p_Errores, Variant(texto));
            ok = false;
        };
        if (!booCumpleObligatorio(v)) {
            hallazgo(runtime::systemText("formats.mandatoryEmptyFinding", {m_strNombreCampo}));
            if (p_objInforme)
                p_objInforme->AgregarNota(*this, p_lngFila, std::string(v), 1,
                                          runtime::systemTextIn("C", "formats.noteMandatory"),
                                          runtime::systemTextIn("E", "formats.noteMandatory"));
        }
        const std::string_view prefijo = m_tipo ? m_tipo->prefijo : std::string_view();
        const std::string_view sufijo = m_tipo ? m_tipo->sufijo : std::string_view();
        // Places in this view count from the start of the value, not of the record. A piece of an
        // ASCII record is ASCII too, so that knowledge is passed on.
        const RecordView vista = p_strRegistro.isAscii() ? RecordView::ofAscii(v) : RecordView(v);
        const Partes halladas = partesDe(vista, prefijo, m_lngLargoPrefijo, sufijo, m_lngLargoSufijo, m_intLongCampo);
        const std::string_view prefijoHallado = halladas.prefijo;
        const std::string_view sufijoHallado = halladas.sufijo;
        const std::string_view parte = halladas.parte;
        if (prefijoHallado != prefijo) {
            hallazgo(runtime::systemText("formats.badPrefixFinding", {m_strNombreCampo, pos()}));
            if (p_objInforme)
                p_objInforme->AgregarNota(*this, p_lngFila, std::string(parte), 3,
                                          runtime::systemTextIn("C", "formats.noteBadPrefix"),
                                          runtime::systemTextIn("E", "formats.noteBadPrefix"));
        }
        if (sufijoHallado != sufijo) {
            hallazgo(runtime::systemText("formats.badSuffixFinding", {m_strNombreCampo, pos()}));
            if (p_objInforme)
                p_objInforme->AgregarNota(*this, p_lngFila, std::string(parte), 3,
                                          runtime::systemTextIn("C", "formats.noteBadSuffix"),
                                          runtime::systemTextIn("E", "formats.noteBadSuffix"));
        }
        // Asked once: a type outside the table shows its box here.
        const FieldClass clase = Clase();
        // The last argument matters to NUM alone: its digits go untested only when m_booTipoNum is
        // set and the caller did not ask for validation.
        const bool correcto =
            contenidoCorrecto(clase, parte, clase != FieldClass::NUM || !m_booTipoNum || p_booValidarNum);
        if (!correcto) {
            std::string texto, descripcion, descripcionEus;
            contentsFailure(clase, m_strNombreCampo, pos(), texto, descripcion, descripcionEus);
            hallazgo(texto);
            if (p_objInforme)
                p_objInforme->AgregarNota(*this, p_lngFila, std::string(parte), 2, descripcion, descripcionEus);
        }
    });
    return ok && sinFallo;
}

namespace {

// A field read in place (a known type outside a table) of a plain ASCII record.
inline bool sinHallazgos(const DirectField& d, const RecordView& registro, bool validarNum)
{
    // A field without a place reads as empty, as it does in rowValueView.
    const std::string_view v = d.inicio > 0 ? registro.slice(d.inicio, d.largo) : std::string_view();
    if (d.obligatorio && v.empty()) return false;
    // ofAscii takes the caller's word, so cleanFields and cleanRecord test the whole record before
    // coming here.
    const Partes halladas = partesDe(RecordView::ofAscii(v), d.prefijo, d.largoPrefijo, d.sufijo, d.largoSufijo, d.longitud);
    return halladas.prefijo == d.prefijo && halladas.sufijo == d.sufijo &&
           contenidoCorrecto(d.clase, halladas.parte, !d.tipoNum || validarNum);
}

}  // namespace

// Tells from the field alone that no record can give it a finding: it is optional, has no marks to
// compare and its class is not tested.
bool ClsCampo::alwaysClean(const DirectField& p_Campo) noexcept
{
    return p_Campo.lecturaDirecta && !p_Campo.obligatorio && p_Campo.prefijo.empty() && p_Campo.sufijo.empty() &&
           !claseComprobada(p_Campo.clase);
}

bool ClsCampo::booSinHallazgos(const RecordView& p_strRegistro, bool p_booValidarNum) const noexcept
{
    const DirectField d = directField();
    // A false only means "not proved": the record may hold other than ASCII or the field may not
    // be read in place. booVerificarRegistro then decides and words the findings.
    return cleanFields(&d, 1, p_strRegistro, p_booValidarNum) == 1;
}

// Returns how many leading fields were proved to have no finding. The field at that index, if
// there is one, needs the usual check, and the caller can resume after it.
std::size_t ClsCampo::cleanFields(const DirectField* p_Campos, std::size_t p_lngCampos,
                                  const RecordView& p_strRegistro, bool p_booValidarNum) noexcept
{
    if (!p_strRegistro.isAscii()) return 0;
    std::size_t i = 0;
    while (i < p_lngCampos && p_Campos[i].lecturaDirecta && sinHallazgos(p_Campos[i], p_strRegistro, p_booValidarNum))
        ++i;
    return i;
}

// Turns the fields into a plan that cleanRecord can run over many records: the least length, the
// eight-byte windows that must hold digits, and the fields left to sinHallazgos. The plan is
// marked usable only where it is complete.
ClsCampo::CleanPass ClsCampo::cleanPass(const std::vector<DirectField>& p_Campos)
{
    CleanPass pase;
    std::vector<bool> digito;  // by byte offset
    std::vector<DirectField> numeros;
    for (const DirectField& d : p_Campos) {
        // Only fields read in place can be told without the usual check.
        if (!d.lecturaDirecta) return pase;
        const bool sinMarcas = d.prefijo.empty() && d.sufijo.empty() && d.largoPrefijo == 0 && d.largoSufijo == 0;
        const bool enPalabras = sinMarcas && d.inicio > 0 && d.largo > 0 &&
                                (d.clase == FieldClass::NUM || !claseComprobada(d.clase));
        if (!enPalabras) {
            pase.otros.push_back(d);
            continue;
        }
        // A whole field is not empty, so a mandatory one is met; a NUM one
        // is its first `longitud` characters, all digits.
        const std::int64_t fin = std::int64_t{d.inicio} - 1 + d.largo;
        // The end of the furthest field becomes the least length: start 5 with length 3 ends at
        // byte 7. cleanRecord turns down shorter records, which is what makes the fields whole.
        pase.bytes = std::max(pase.bytes, fin);
        if (d.clase != FieldClass::NUM) continue;
        numeros.push_back(d);
        const std::int64_t cifras = std::min<std::int64_t>(d.longitud, d.largo);
        if (cifras <= 0) continue;
        const auto desde = static_cast<std::size_t>(d.inicio - 1);
        if (digito.size() < desde + static_cast<std::size_t>(cifras)) digito.resize(desde + static_cast<std::size_t>(cifras));
        for (std::size_t i = 0; i < static_cast<std::size_t>(cifras); ++i) digito[desde + i] = true;
    }
    // Window offsets are kept in 32 bits, so a longer layout leaves the plan unusable.
    if (pase.bytes > INT32_MAX) return pase;
    // Windows of eight bytes, each from the next digit not yet covered; the
    // last moved back to end at the last digit, so none reads past it.
    const std::size_t fin = digito.size();
    if (fin < 8) {
        // Too few bytes for a word: the numbers are checked one by one.
        pase.otros.insert(pase.otros.end(), numeros.begin(), numeros.end());
        pase.usable = true;
        return pase;
    }
    // With digits at offsets 2 to 5 and 20 to 23, fin is 24: the first window starts at 2, and the
    // second would start at 20 but is moved back to 16.
    for (std::size_t i = 0; i < fin;) {
        if (!digito[i]) {
            ++i;
            continue;
        }
        const std::size_t desde = std::min(i, fin - 8);
        unsigned char marca[8] = {};
        // The mask is laid out in memory order, as the record's bytes are when cleanRecord loads
        // them, so byte order plays no part.
        for (std::size_t j = 0; j < 8; ++j) marca[j] = digito[desde + j] ? 0xFF : 0x00;
        CleanPass::Palabra palabra;
        palabra.desde = static_cast<std::uint32_t>(desde);
        std::memcpy(&palabra.digitos, marca, 8);
        pase.palabras.push_back(palabra);
        // Even a window moved back ends beyond i, so the loop advances and skips no digit.
        i = desde + 8;
    }
    pase.usable = true;
    return pase;
}

bool ClsCampo::cleanRecord(const CleanPass& p_Pase, const RecordView& p_strRegistro) noexcept
{
    // A false means "not proved". In ASCII, characters are bytes, so this length test also keeps
    // every window inside the record.
    if (!p_Pase.usable || !p_strRegistro.isAscii() || p_strRegistro.length() < p_Pase.bytes) return false;
    const char* const bytes = p_strRegistro.text().data();
    constexpr std::uint64_t kAltos = 0xF0F0F0F0F0F0F0F0ULL, kTres = 0x3030303030303030ULL;
    for (const CleanPass::Palabra& palabra : p_Pase.palabras) {
        std::uint64_t w;
        std::memcpy(&w, bytes + palabra.desde, 8);
        const std::uint64_t m = palabra.digitos;
        if ((w & kAltos & m) != (kTres & m)) return false;
        // Bytes not asked for read as '0': every byte then has a high half
        // of 3 and adding 6 carries into none of its neighbours.
        const std::uint64_t x = (w & m) | (kTres & ~m);
        if (((x + 0x0606060606060606ULL) & kAltos) != kTres) return false;
    }
    // Numbers are validated here regardless, just as the windows do, so a false can come from a
    // number that booVerificarRegistro would let pass without validation.
    for (const DirectField& d : p_Pase.otros)
        if (!sinHallazgos(d, p_strRegistro, true)) return false;
    return true;
}

}  // namespace formats
