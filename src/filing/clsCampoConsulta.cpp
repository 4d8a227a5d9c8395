// A query column loaded from one row of the field table. Every member is its
// own step: a bad value is reported and the others still load.
#include "filing/clsCampoConsulta.h"

#include "base/QLG_STR.h"
#include "filing/RowText.h"
#include "filing/clsGesPresentacion.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

#include <limits>

// Turns one configuration row into a column and answers what the rest of the filing code asks of
// it. booCargar has to run first: the table column, SQL value, alignment and fitted text are
// worked out on demand from the members it fills. The language test below decides which texts are
// loaded and, later, which table column is named.
bool clsCampoConsulta::castilian() const
{
    if (m_variante == Variante::CopiaSeguridad) return strIdioma == "C";
    return !objGesPresentacion || objGesPresentacion->strIdioma == "C";
}

bool clsCampoConsulta::booCargar(const runtime::Collection& p_Valores)
{
    using filing::rowText;
    bool ok = true;
    const auto step = [&](auto&& body) {
        if (!platform::guarded("Cargar Valores de Campo", body)) ok = false;
    };
    const auto clean = [&](const char* column) { return runtime::trimUpper(rowText(p_Valores, column)); };
    step([&] { strNombre = clean("CAMPO"); });
    step([&] { strTipo = clean("TIPO"); });
    step([&] {
        // The limits passed are those of the member's own type, which the narrowing cast relies
        // on.
        lngLongitud = static_cast<std::int32_t>(filing::wholeNumber(
            rowText(p_Valores, "LONGITUD"), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    });
    step([&] { strAlinecion = clean("ALINEACION"); });
    step([&] { strDescripcion = rowText(p_Valores, castilian() ? "DES_CAS" : "DES_EUS"); });
    // The backup option leaves here, so sort use, initial order, table columns and format keep
    // their previous values.
    if (m_variante == Variante::CopiaSeguridad) {
        strValorSeleccion.clear();
        step([&] { strTitulo = rowText(p_Valores, castilian() ? "TIT_CAS" : "TIT_EUS"); });
        step([&] { booVisible = clean("VISIBLE") == "S"; });
        return ok;
    }
    step([&] { booVisible = clean("VISIBLE") == "S"; });
    step([&] { booOrdenable = clean("ORDENABLE") == "S"; });
    step([&] {
        intOrdenInicial = static_cast<std::int16_t>(filing::wholeNumber(rowText(p_Valores, "ORDEN_INICIAL"), -32768, 32767));
    });
    strValorSeleccion.clear();
    step([&] { strCampoTablaCas = clean("CAMPO_TABLA_CAS"); });
    step([&] { strCampoTablaEus = clean("CAMPO_TABLA_EUS"); });
    // Order matters: the Basque fallback reads the Castilian result. With CAMPO "NIF" and both
    // table columns blank, both become "NIF"; with just CAMPO_TABLA_CAS "NIF_C", the Basque one
    // becomes "NIF_C" too.
    if (strCampoTablaCas.empty()) strCampoTablaCas = strNombre;
    if (strCampoTablaEus.empty()) strCampoTablaEus = strCampoTablaCas;
    step([&] { strTitulo = rowText(p_Valores, castilian() ? "TIT_CAS" : "TIT_EUS"); });
    step([&] { strFormateo = clean("FORMATEO"); });
    // Must follow the ALINEACION and VISIBLE steps, since it overrides the loaded alignment of a
    // hidden column.
    if (!booVisible) strAlinecion = "I";
    return ok;
}

std::string clsCampoConsulta::strCampoTabla() const { return castilian() ? strCampoTablaCas : strCampoTablaEus; }

std::string clsCampoConsulta::strValorSQL() const
{
    // A value of blanks counts as no filter: "  " gives "NULL", " 12 " gives "12".
    const std::string value = runtime::trim(strValorSeleccion);
    return value.empty() ? "NULL" : value;
}

std::int32_t clsCampoConsulta::lngColAlignment() const
{
    if (strAlinecion == "C") return 2;
    if (strAlinecion == "D") return 1;
    return 0;
}

std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor) const
{
    std::string result;
    // If the fitting fails, nothing is shown and the caller gets an empty text.
    platform::quietly([&] {
        const std::int16_t alignment = strAlinecion == "C"   ? QLG_STR::AlineadoCentro
                                       : strAlinecion == "D" ? QLG_STR::AlineadoDerecha
                                                             : QLG_STR::AlineadoIzquierda;
        result = QLG_STR::strJustificarTexto(p_strValor, alignment, lngLongitud);
    });
    return result;
}
