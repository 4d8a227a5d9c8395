// What the three letters share and what tells them apart: the person keys,
// a validation finding, and one description per kind of letter with every
// name (object, prefixes, table, connections, windows, titles) that differs
// between them, so each procedure is written once for the three.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace documents {

enum class TipoDocumento { Requerimiento, Rectificacion, Recurso };

// The keys of a person, in the order the completion adds them.
inline constexpr std::array<const char*, 12> kClavesPersona = {"NIF", "NOM", "VIA", "NUM", "PISO", "CPO",
                                                               "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"};

// The seven boxes of the appealed act, in their order.
inline constexpr std::array<const char*, 7> kActosRecurridos = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE",
                                                                "RECU_EMBARGOS",    "RECU_VALORACION",
                                                                "RECU_COMPENSA",    "RECU_SANCION",
                                                                "RECU_OTROS"};

struct DefinicionDocumento {
    TipoDocumento tipo;
    const char* strClase;       // clsRequerimiento ...
    const char* strObjeto;      // CONTESTACION ...
    const char* strPrefijo;     // CONT_ ...
    const char* strPrefijoContribuyente;
    const char* strPrefijoRepresentante;
    const char* strTabla;       // DA_REQUERIMIENTO ...
    const char* strDocumento;   // print document: REQ, REC, REP
    const char* strVentana;     // F_REQUER ...
    const char* strPantallaCabecera;
    const char* strPantallaPersonas;
    const char* strConexionCabecera;
    const char* strConexionCarta;
    const char* strConexionAlegacion;
    const char* strConexionDocumentacion;
    const char* strConexionContribuyente;
    const char* strConexionRepresentante;
    const char* strPropiedadAlegacion;
    const char* strPropiedadDocumentacion;
    std::int32_t lngMensajeTitulo;  // CLS number of its validation boxes
    const char* strTituloMostrar;
    const char* strTituloNuevo;
    const char* strTituloMEM_BAS;
    const char* strTituloBAS_MEM;
    const char* strTituloTratar;
    const char* strTituloValidar;
    // booBAS_MEM's connections, in order; the last two are the persons.
    std::vector<const char*> colConexiones;

    std::string propiedad(const char* p_strSufijo) const { return std::string(strPrefijo) + p_strSufijo; }
};

const DefinicionDocumento& definicion(TipoDocumento p_Tipo);
// The kind whose data object is that name (compared in capitals); null when none.
const DefinicionDocumento* definicionPorObjeto(const std::string& p_strObjeto);

// A validation finding: COD, OBJ, CMP1, CMP2, TIP, in this order of keys.
runtime::CollectionPtr NuevoErrorDocumento(std::int32_t p_lngCodigo, const std::string& p_strObjeto,
                                           const std::string& p_strTipo, const std::string& p_strCampo1 = "",
                                           const std::string& p_strCampo2 = "");

// The text under the key (trimmed as stored); "" when the key is missing.
std::string strTextoClave(const runtime::Collection& p_Col, const std::string& p_strClave);

}  // namespace documents
