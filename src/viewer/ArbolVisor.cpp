#include "viewer/ArbolVisor.h"

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "viewer/VisorLineas.h"
#include "viewer/clsVisor.h"

#include <algorithm>
#include <charconv>

namespace viewer {

namespace {

// The tree control's own error for a parent key it does not hold.
constexpr int kElementoNoEncontrado = 35601;

}  // namespace

void ArbolVisor::Vaciar()
{
    std::vector<NodoVisor>().swap(nodos);
    std::vector<std::int32_t>().swap(raices);
}

std::int32_t ArbolVisor::Agregar(std::int32_t p_intPadre, std::int64_t p_lngPosicion, std::string p_strTexto)
{
    const auto nodo = static_cast<std::int32_t>(nodos.size());
    std::vector<std::int32_t>& hermanos = p_intPadre < 0 ? raices : nodos[static_cast<std::size_t>(p_intPadre)].hijos;
    NodoVisor nuevo;
    nuevo.lngPosicion = p_lngPosicion;
    nuevo.intPadre = p_intPadre;
    nuevo.intFila = static_cast<std::int32_t>(hermanos.size());
    nuevo.strTexto = std::move(p_strTexto);
    hermanos.push_back(nodo);
    nodos.push_back(std::move(nuevo));
    return nodo;
}

std::int32_t ArbolVisor::intNodo(const std::string& p_strClave) const
{
    if (p_strClave.size() < 3 || p_strClave.compare(0, 2, "K_") != 0) return -1;
    std::int64_t numero = 0;
    const char* first = p_strClave.data() + 2;
    const char* last = p_strClave.data() + p_strClave.size();
    auto [end, ec] = std::from_chars(first, last, numero);
    if (ec != std::errc() || end != last || numero < 1 || numero > static_cast<std::int64_t>(nodos.size())) return -1;
    return static_cast<std::int32_t>(numero - 1);
}

ResultadoCarga CargarArbolVisor(clsVisor& p_Visor, const std::string& p_strFichero, bool p_booInternet,
                                ArbolVisor& p_Arbol, const AvanceCarga& p_Avance)
{
    ResultadoCarga resultado;
    ClsGestorTipos& tipos = *p_Visor.objGesTipos;
    tipos.booFicheroColectivo = false;
    // Keys of an earlier load name nodes that are gone.
    for (const runtime::Variant& item : tipos.colTipos)
        if (auto tipo = item.objectAs<ClsTipo>()) tipo->strUltimoValorIns.clear();
    LectorLineas lector;
    if (!platform::guarded("Cargar Arbol", [&] {
            if (!lector.booAbrir(p_strFichero)) platform::raiseFailure(53);  // file not found
        })) {
        resultado.booCorrecto = false;
        return resultado;
    }
    const std::int64_t total = lector.lngLongitud();
    std::int64_t leidos = 0;
    std::int64_t registros = 0;
    std::string linea;
    std::int64_t posicion = 0;
    std::int64_t longitud = 0;
    while (resultado.booCorrecto) {
        if (p_Avance && p_Avance(std::min(leidos, total), total)) {
            resultado.booCancelado = true;
            break;
        }
        if (!lector.booLeerLinea(linea, posicion, longitud)) break;
        // The line's end counts as two bytes, as on the system's own files.
        leidos = std::min(total, leidos + longitud + 2);
        resultado.booCorrecto = platform::guarded("Cargar Arbol", [&] {
            if (p_booInternet) {
                if (!booLineaSubreg(linea)) return;
                linea = strRegistroXML(linea);
            }
            if (linea.empty()) return;
            linea = platform::toUtf8(platform::CodePage::Ansi, linea);
            const std::string tipo = p_Visor.strObtenerFormato(linea);
            if (tipo.empty()) return;
            if (registros == 0 && p_Visor.booExclusivoColectivas(tipo)) tipos.booFicheroColectivo = true;
            ++registros;
            const std::string campo = p_Visor.strObtenerCampoContenido(tipo);
            const std::string valor = runtime::trim(p_Visor.strObtenerValorCampo(linea, campo));
            std::string texto = p_Visor.strObtenerDescripcion(tipo) + ": " + valor;
            if (registros == 1) {
                resultado.strPrefijo = valor;
                resultado.booHayPrefijo = true;
            }
            const std::string padre = p_Visor.strObtenerTipoPadre(tipo);
            std::int32_t nodoPadre = -1;
            if (padre != "RAIZ") {
                nodoPadre = p_Arbol.intNodo(tipos.strValorUltimaInsercion(padre));
                if (nodoPadre < 0)
                    throw platform::Failure(runtime::systemText("viewer.parentNodeMissing"), kElementoNoEncontrado);
            }
            const std::int32_t nodo = p_Arbol.Agregar(nodoPadre, posicion, std::move(texto));
            tipos.strValorUltimaInsercion(tipo, ArbolVisor::strClave(nodo));
        });
    }
    if (p_Avance && resultado.booCorrecto && !resultado.booCancelado) p_Avance(std::min(leidos, total), total);
    return resultado;
}

}  // namespace viewer
