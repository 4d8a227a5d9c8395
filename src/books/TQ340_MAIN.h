// The start-up module's shared procedures that the invoice books use: the
// language and message texts with their defaults, percentages, signs and
// amount margins, the screen date in stored form, the column patches of a
// database and the building of an official-file record with its custom field
// conversions. The application shell (app/TQ340_MAIN.h) holds the rest of the
// module. Amounts are exact currency; rounding is half away from zero, as in
// every official form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "objects/clsgestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace db {
class Database;
}
namespace formats {
class ValuesInPlace;
}

namespace TQ340_MAIN {

// "C" or "E", as the installed services hold it.
std::string strIdiomaAplicacion();
// The message in the current language; the default when the table gives "".
std::string strMensajeDefecto(const std::string& p_strObjeto, std::int32_t p_lngNumero,
                              const std::string& p_strDefecto);
// amount x rate / 100, exact, rounded to 2 decimals half away from zero; 0
// after a box when the product leaves the currency range.
runtime::Currency curCalcularPorcentaje(runtime::Currency p_curImporte, runtime::Currency p_curPorcentaje);
// "-" below 0, "+" otherwise (0 included).
std::string strSignoImporte(runtime::Currency p_curImporte);
// Both amounts of the same sign, 0 counting as positive.
bool booMismoSigno(runtime::Currency p_curA, runtime::Currency p_curB);
// Same sign (0 counts as positive) and |B| - M <= |A| <= |B| + M.
bool booImporteDentroMargen(runtime::Currency p_curA, runtime::Currency p_curB, runtime::Currency p_curMargen);
// "DD-MM-YYYY" (or any real date text) as "YYYYMMDD"; "" for anything else.
std::string strFecha_PAN_AAAAMMDD(const std::string& p_strFecha);
// The same written into p_strSalida (another text than the date), which keeps its room.
void writeFecha_PAN_AAAAMMDD(const std::string& p_strFecha, std::string& p_strSalida);
// Adds the column (type as declared, "TEXT(1)") when the table lacks it;
// failures are shown titled "NuevoCampoBD".
void NuevoCampoBD(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                  const std::string& p_strTipo);
// Rewrites a column with the given declared type, moving its values through a
// temporary column by name, all in one transaction on the file opened
// exclusively: either every step runs or the file stays as it was. False
// (after a box titled "CambioTipoCampoBD") when it could not be done.
bool CambioTipoCampoBD(const std::string& p_strRuta, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strTipo);
// Adds the value under "K_" + the field number; a field filled before is a
// failure shown titled "booAgregarMAC".
bool booAgregarMAC(runtime::Collection& p_colMAC, const std::string& p_strValor, std::int32_t p_lngCampo);
// The pieces of a property's tag between ":", trimmed.
runtime::CollectionPtr colDividirTag(const std::string& p_strTag);
// The file fields of the entity's properties tagged "MAC:<kind>:<n>[:<m>]"
// (FECHA, PORCENTAJE, IMPORTE_SIGNO, IMPORTE_SIN_SIGNO, SUPLIDOS) added to the
// record's field values; sets p_booTerminaEnX when a SUPLIDOS property marks
// the record, never clears it.
bool booGenerarCamposPersonalizados_MAC(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                        runtime::Collection& p_colMAC, bool& p_booTerminaEnX);
// The reverse, from the field values of one record read from a file into
// the entity's instance; stops at the first value that cannot be assigned.
bool booAsignarCamposPersonalizados_MAC(const std::string& p_strObjeto, runtime::Collection& p_colObjeto,
                                        const runtime::Collection& p_colMAC);
// The same for an import that fills one entity record after record: the
// entity's tags are read and split once, while the dictionary stays as it
// was. Same values, results and boxes as the call above.
class PlanCamposPersonalizados_MAC {
public:
    explicit PlanCamposPersonalizados_MAC(const std::string& p_strObjeto);
    // p_booComoAntes: the record's values and the instance hold the keys of
    // the last call's, in the same places, so the places learnt then are
    // taken without looking at the keys again. p_EnLugar: the record's
    // values where they lie in the record, read instead of p_colMAC's own
    // (which then only stand for their keys) by a call that goes by place.
    bool booAsignar(runtime::Collection& p_colObjeto, const runtime::Collection& p_colMAC, bool p_booComoAntes = false,
                    const formats::ValuesInPlace* p_EnLugar = nullptr) const;
    // Whether a call told p_booComoAntes takes the record's values by place, reading none by its key.
    bool booPorLugar(bool p_booComoAntes) const { return p_booComoAntes && m_booAprendido; }
    // The slots of the instance that a call told p_booComoAntes gives a
    // value whatever they hold, the properties of its conversions, as the
    // last whole call found them; the count of learnings tells when they
    // were learnt anew.
    const std::vector<std::int32_t>& escritos() const { return m_colEscritos; }
    std::uint64_t aprendizajes() const { return m_lngAprendizajes; }

    // One property's conversion as its tag names it. The places of its fields
    // in the record's values are learnt from the first record and checked at
    // each use.
    struct Conversion {
        explicit Conversion(objects::PropiedadObjeto p_Propiedad) : propiedad(std::move(p_Propiedad)) {}
        objects::PropiedadObjeto propiedad;
        std::string tipo;  // the kind, in capitals
        enum class Clase { Fecha, Suplidos, Porcentaje, ImporteSigno, ImporteSinSigno, Otra };
        Clase clase = Clase::Otra;  // the kind, told once
        bool booCampo = false, booSegundoCampo = false;  // the tag has piece 3 / piece 4
        std::string strCampo, strSegundoCampo;         // "K_<n>", "K_<m>"
        std::size_t hashCampo = 0, hashSegundoCampo = 0;
        mutable std::int32_t lugarCampo = 0, lugarSegundoCampo = 0;
        // The property's memory type ('C' CUR, 'S' STR, 0 another or not
        // known), its name's hash and its last place in an instance: a value
        // of that type is written where the instance holds it.
        char memoria = 0;
        std::size_t hashPropiedad = 0;
        mutable std::int32_t lugarObjeto = 0;
    };

private:
    std::string m_strObjeto;
    // False when the tags could not be read without a box: each record then
    // asks for them property by property, as the call above does.
    bool m_booLeido = false;
    std::vector<Conversion> m_colConversiones;
    // The last call found every field and slot where the conversions keep
    // their places, with the instance's keys as the call found them.
    mutable bool m_booAprendido = false;
    mutable std::vector<std::int32_t> m_colEscritos;
    mutable std::uint64_t m_lngAprendizajes = 0;
};
// The record of the format built from the official-file values of the
// objects named in the list, in list order, ending in "X" when its supplied
// amounts mark it. False when any entity or the record engine fails.
bool booGENERAR_REGISTRO(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                         const runtime::Collection& p_colDatos, std::string& p_strRegistro);

}  // namespace TQ340_MAIN
