// The one way every part of the print module records a finding, the
// creation and filling of object instances from a split record, and the
// conversions of exact decimal amounts between memory, file and printed
// forms. The conversions never depend on the regional settings: amounts are
// rounded half away from zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "prelmo/Decimal.h"
#include "runtime/Collection.h"

namespace objects {
class clsgestorObjetos;
}
namespace printservices {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
}  // namespace printservices

namespace prelmo {

class iPresentacion;

namespace FuncionesEspecialesObjetos {

// A warning ("AVI" exactly) is dropped when the run parameter MOSTRAR_AVISOS
// is "N"; otherwise the message text of code, severity and language, with a
// blank and the extra text when it is not blank, joins p_colErrores through
// the filing object's error manager.
void ColeccionarError(iPresentacion& p_objPresentacion, const std::string& p_strCodigo, std::int32_t p_lngNumero,
                      const std::string& p_strReferencia, const std::string& p_strIdioma,
                      runtime::Collection& p_colErrores, const std::string& p_strTipo,
                      const std::string& p_strTextoExtra);
// The same through the managers given (the filing object's are those above).
void ColeccionarError(const printservices::clsGestorParametros* p_Parametros,
                      const printservices::clsGestorMensajes* p_Mensajes, printservices::ClsGestorErrores* p_Errores,
                      const std::string& p_strCodigo, std::int32_t p_lngNumero, const std::string& p_strReferencia,
                      const std::string& p_strIdioma, runtime::Collection& p_colErrores, const std::string& p_strTipo,
                      const std::string& p_strTextoExtra);

// A new empty instance of the object, added to p_colObjetos under its name
// (trimmed, in capitals).
bool booAgregarObjeto(objects::clsgestorObjetos& p_Objetos, const std::string& p_strObjeto,
                      runtime::Collection& p_colObjetos);
// The instance of p_strObjeto among a record's (or a split record's);
// null when it has none. Every record asks for the common part's several
// times: its name is hashed once, and each is looked for first where a
// record keeps it (the common part first, its book after it).
runtime::Collection* instanciaRegistro(const runtime::Collection& p_colValores, std::string_view p_strObjeto);
// Copies the object's values of a split record into its instance of
// p_colObjetos, each converted to the property's memory type. p_lngSello,
// when given, is the dictionary's number for the object's list as the
// record in process read it: the list is then not read again.
bool booMAO_MEM(objects::clsgestorObjetos& p_Objetos, const runtime::Collection& p_MAO,
                runtime::Collection& p_colObjetos, const std::string& p_strObjeto,
                const std::uint64_t* p_lngSello = nullptr);
bool booExisteValorMAO(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                       const runtime::Collection& p_MAO);

// An amount field of the official file with its point before the cents.
std::string strConvertirValorFIC(const std::string& p_strTipoDato, const std::string& p_strValor);

Decimal varRedondear(const Decimal& p_varImporte, std::int32_t p_lngDecimales);
Decimal varFormarVariantDecimal(const std::string& p_strSigno, const std::string& p_strEntero,
                                const std::string& p_strDecimales);
std::string strMEM_PAN_Decimal(const Decimal& p_varImporte, bool p_booMiles, std::int32_t p_lngDecimales,
                               bool p_booMostrarCero);
std::string strMEM_PAN_Importe(const Decimal& p_varImporte);
std::string strMEM_BAS_Decimal(const Decimal& p_varImporte, std::int32_t p_lngDecimales);
std::string strMEM_FIC_Decimal(const Decimal& p_varImporte, std::int32_t p_lngDecimales);
Decimal varPAN_MEM_Decimal(const std::string& p_strTexto, std::int32_t p_lngDecimales);
Decimal varFIC_MEM_Decimal(const std::string& p_strTexto);

}  // namespace FuncionesEspecialesObjetos
}  // namespace prelmo
