#include "viewer/ArbolVisor.h"

#include "formats/RecordLayout.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "viewer/VisorLineas.h"
#include "viewer/clsVisor.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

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
    // What the load asks of a record type, asked once per type: the type's
    // rows do not change while a file is read, and the kind of file is
    // settled by the first record, before any type is asked.
    struct Tipo {
        std::string descripcion;
        std::string padre;
        std::string campo;
        formats::FieldPlace lugar;  // where the naming field lies
        std::int32_t ultimo = -1;   // the node added last for the type
    };
    std::unordered_map<std::string, Tipo> vistos;
    auto datosTipo = [&](const std::string& tipo) -> Tipo& {
        auto [it, nuevo] = vistos.try_emplace(tipo);
        if (nuevo) {
            it->second.descripcion = p_Visor.strObtenerDescripcion(tipo);
            it->second.padre = p_Visor.strObtenerTipoPadre(tipo);
            it->second.campo = p_Visor.strObtenerCampoContenido(tipo);
            it->second.lugar = p_Visor.GesFicheros->fieldPlace(tipo, it->second.campo);
        }
        return it->second;
    };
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
            if (!runtime::isAscii(linea)) linea = platform::toUtf8(platform::CodePage::Ansi, linea);
            const std::string tipo = p_Visor.strObtenerFormato(linea);
            if (tipo.empty()) return;
            if (registros == 0 && p_Visor.booExclusivoColectivas(tipo)) tipos.booFicheroColectivo = true;
            ++registros;
            Tipo& datos = datosTipo(tipo);
            // A record taken as the format for unknown records is named as
            // the viewer names it; any other by the field of its own format.
            const std::string valor = runtime::trim(
                tipo == p_Visor.strFormatoDesconocido || !datos.lugar.found()
                    ? p_Visor.strObtenerValorCampo(linea, datos.campo)
                    : datos.lugar.read(linea));
            if (registros == 1) {
                resultado.strPrefijo = valor;
                resultado.booHayPrefijo = true;
            }
            std::int32_t nodoPadre = -1;
            if (datos.padre != "RAIZ") {
                const auto padre = vistos.find(datos.padre);
                nodoPadre = padre == vistos.end() ? -1 : padre->second.ultimo;
                if (nodoPadre < 0)
                    throw platform::Failure(runtime::systemText("viewer.parentNodeMissing"), kElementoNoEncontrado);
            }
            datos.ultimo = p_Arbol.Agregar(nodoPadre, posicion, datos.descripcion + ": " + valor);
        });
    }
    // The types keep the key of the node added last for each, as the window
    // reads them.
    for (const auto& [tipo, datos] : vistos)
        if (datos.ultimo >= 0) tipos.strValorUltimaInsercion(tipo, ArbolVisor::strClave(datos.ultimo));
    if (p_Avance && resultado.booCorrecto && !resultado.booCancelado) p_Avance(std::min(leidos, total), total);
    return resultado;
}

}  // namespace viewer
