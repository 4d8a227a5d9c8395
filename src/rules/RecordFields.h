// The values of an invoice record the validation engine reads, each named
// once as the part of the record it is read from and its property: the
// engine's record plan is made of this table, and the rules name a value by
// its place in it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace rules {

// A part of the record's data, as the engine's object names name it (the
// header is always "DECLARACION").
enum class Parte : unsigned char { Comun, Cabecera, Declarante, Expedida, Recibida, Bienes, Intracomunitaria };

struct CampoLeido {
    Parte parte;
    std::string_view propiedad;
};

// The fields in the table's order.
enum Campo : std::size_t {
    ComNumRegistro, ComTipoLibro, ComNif, ComNifRepresentante, ComPais, ComClaveId, ComNumId, ComNombre,
    ComClaveOperacion, ComFechaExpedicion, ComFechaOperacion, ComTipoImpositivo, ComBaseImponible,
    ComCuotaImpuesto, ComImporteTotalFactura, ComBaseImponibleCoste, ComIdFactura, ComSuplidos, ComModificadoPan,
    DecEjercicio, DecPeriodo,
    DeclNif,
    ExpNumFacturas, ExpNumRegistros, ExpIntervaloInicio, ExpIntervaloFin, ExpIdRectificada, ExpRecargoEqTipo,
    ExpRecargoEqCuota, ExpSituacion, ExpReferencia, ExpImpteMetalico, ExpEjMetalico, ExpFechaCobro,
    ExpImptesCobrados, ExpCodMedio, ExpMedio, ExpImpteTransmisiones,
    RecNumFacturas, RecNumRegistros, RecIntervaloInicio, RecIntervaloFin, RecCuotaDeducible, RecFechaPago,
    RecImptesPagados, RecCodMedio, RecMedio,
    BinProrrataAnual, BinRegulAnual, BinIdEntrega, BinRegulDeduccion, BinFechaInicioUtil, BinIdBien,
    OpiTipoOperacion, OpiClaveDeclarado, OpiCodigoEstado, OpiPlazoOp, OpiDescripcionBien, OpiDirDomicilio,
    OpiDirPoblacion, OpiDirCp,
    NumCampos
};

inline constexpr CampoLeido CamposLeidos[NumCampos] = {
    {Parte::Comun, "COM_NUM_REGISTRO"},
    {Parte::Comun, "COM_TIPO_LIBRO"},
    {Parte::Comun, "COM_NIF"},
    {Parte::Comun, "COM_NIF_REPRESENTANTE"},
    {Parte::Comun, "COM_PAIS"},
    {Parte::Comun, "COM_CLAVE_ID"},
    {Parte::Comun, "COM_NUM_ID"},
    {Parte::Comun, "COM_NOMBRE"},
    {Parte::Comun, "COM_CLAVE_OPERACION"},
    {Parte::Comun, "COM_FECHA_EXPEDICION"},
    {Parte::Comun, "COM_FECHA_OPERACION"},
    {Parte::Comun, "COM_TIPO_IMPOSITIVO"},
    {Parte::Comun, "COM_BASE_IMPONIBLE"},
    {Parte::Comun, "COM_CUOTA_IMPUESTO"},
    {Parte::Comun, "COM_IMPORTE_TOTAL_FACTURA"},
    {Parte::Comun, "COM_BASE_IMPONIBLE_COSTE"},
    {Parte::Comun, "COM_ID_FACTURA"},
    {Parte::Comun, "COM_SUPLIDOS"},
    {Parte::Comun, "COM_MODIFICADO_PAN"},
    {Parte::Cabecera, "EJERCICIO"},
    {Parte::Cabecera, "PERIODO"},
    {Parte::Declarante, "NIF"},
    {Parte::Expedida, "EXP_NUM_FACTURAS"},
    {Parte::Expedida, "EXP_NUM_REGISTROS"},
    {Parte::Expedida, "EXP_INTERVALO_INICIO"},
    {Parte::Expedida, "EXP_INTERVALO_FIN"},
    {Parte::Expedida, "EXP_ID_RECTIFICADA"},
    {Parte::Expedida, "EXP_RECARGO_EQ_TIPO"},
    {Parte::Expedida, "EXP_RECARGO_EQ_CUOTA"},
    {Parte::Expedida, "EXP_SITUACION"},
    {Parte::Expedida, "EXP_REFERENCIA"},
    {Parte::Expedida, "EXP_IMPTE_METALICO"},
    {Parte::Expedida, "EXP_EJ_METALICO"},
    {Parte::Expedida, "EXP_FECHA_COBRO"},
    {Parte::Expedida, "EXP_IMPTES_COBRADOS"},
    {Parte::Expedida, "EXP_COD_MEDIO"},
    {Parte::Expedida, "EXP_MEDIO"},
    {Parte::Expedida, "EXP_IMPTE_TRANSMISIONES"},
    {Parte::Recibida, "REC_NUM_FACTURAS"},
    {Parte::Recibida, "REC_NUM_REGISTROS"},
    {Parte::Recibida, "REC_INTERVALO_INICIO"},
    {Parte::Recibida, "REC_INTERVALO_FIN"},
    {Parte::Recibida, "REC_CUOTA_DEDUCIBLE"},
    {Parte::Recibida, "REC_FECHA_PAGO"},
    {Parte::Recibida, "REC_IMPTES_PAGADOS"},
    {Parte::Recibida, "REC_COD_MEDIO"},
    {Parte::Recibida, "REC_MEDIO"},
    {Parte::Bienes, "BIN_PRORRATA_ANUAL"},
    {Parte::Bienes, "BIN_REGUL_ANUAL"},
    {Parte::Bienes, "BIN_ID_ENTREGA"},
    {Parte::Bienes, "BIN_REGUL_DEDUCCION"},
    {Parte::Bienes, "BIN_FECHA_INICIO_UTIL"},
    {Parte::Bienes, "BIN_ID_BIEN"},
    {Parte::Intracomunitaria, "OPI_TIPO_OPERACION"},
    {Parte::Intracomunitaria, "OPI_CLAVE_DECLARADO"},
    {Parte::Intracomunitaria, "OPI_CODIGO_ESTADO"},
    {Parte::Intracomunitaria, "OPI_PLAZO_OP"},
    {Parte::Intracomunitaria, "OPI_DESCRIPCION_BIEN"},
    {Parte::Intracomunitaria, "OPI_DIR_DOMICILIO"},
    {Parte::Intracomunitaria, "OPI_DIR_POBLACION"},
    {Parte::Intracomunitaria, "OPI_DIR_CP"},
};

// The first field of each part, to ask the plan for the part's instance.
inline constexpr auto PrimerosCampos = [] {
    std::array<Campo, 7> first{};
    first.fill(NumCampos);
    for (std::size_t c = NumCampos; c-- > 0;) first[static_cast<std::size_t>(CamposLeidos[c].parte)] = static_cast<Campo>(c);
    return first;
}();
constexpr Campo primerCampo(Parte p_Parte) { return PrimerosCampos[static_cast<std::size_t>(p_Parte)]; }

// The plans the fields are read through: one for the parts every record has
// (its common part, the return's header, the declarant), and one for each
// book's own part, which a record holds only of its book.
enum Grupo : std::size_t { GrupoComun, GrupoExpedida, GrupoRecibida, GrupoBienes, GrupoIntracomunitaria, NumGrupos };
constexpr Grupo grupoDe(Parte p_Parte)
{
    return p_Parte <= Parte::Declarante ? GrupoComun : static_cast<Grupo>(static_cast<std::size_t>(p_Parte) - 2);
}
constexpr Grupo grupoDe(Campo p_Campo) { return grupoDe(CamposLeidos[p_Campo].parte); }
// The part whose fields come first in a plan.
constexpr Parte primeraParte(Grupo p_Grupo)
{
    return p_Grupo == GrupoComun ? Parte::Comun : static_cast<Parte>(static_cast<std::size_t>(p_Grupo) + 2);
}
// A plan's fields follow one another in the table, from its first part's first one on.
constexpr bool gruposSeguidos()
{
    for (std::size_t c = 0; c < NumCampos; ++c) {
        const Grupo group = grupoDe(static_cast<Campo>(c));
        const bool first = c == 0 || grupoDe(static_cast<Campo>(c - 1)) != group;
        if (first && (primerCampo(primeraParte(group)) != c || (c > 0 && grupoDe(static_cast<Campo>(c - 1)) > group)))
            return false;
    }
    return true;
}
static_assert(gruposSeguidos());
// The field's place in its plan.
constexpr std::size_t enSuPlan(Campo p_Campo) { return p_Campo - primerCampo(primeraParte(grupoDe(p_Campo))); }

}  // namespace rules
