// The start-up module's shared procedures that the invoice books use: the
// language and message texts with their defaults, percentages and amount
// margins, the screen date in stored form, the column patches of a database
// and the building of an official-file record. Amounts are exact currency;
// rounding is half away from zero, as in every official form.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace db {
class Database;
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
// Same sign (0 counts as positive) and |B| - M <= |A| <= |B| + M.
bool booImporteDentroMargen(runtime::Currency p_curA, runtime::Currency p_curB, runtime::Currency p_curMargen);
// "DD-MM-YYYY" (or any real date text) as "YYYYMMDD"; "" for anything else.
std::string strFecha_PAN_AAAAMMDD(const std::string& p_strFecha);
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
// The record of the format built from the official-file values of the
// objects named in the list, in list order.
bool booGENERAR_REGISTRO(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                         const runtime::Collection& p_colDatos, std::string& p_strRegistro);

}  // namespace TQ340_MAIN
