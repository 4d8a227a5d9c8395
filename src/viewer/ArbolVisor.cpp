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
    std::vector<std::vector<std::int32_t>>().swap(m_hijos);
    std::vector<std::string>().swap(m_descripciones);
    std::string().swap(m_valores);
}

std::int32_t ArbolVisor::Agregar(std::int32_t p_intPadre, std::int64_t p_lngPosicion, std::int32_t p_intDescripcion,
                                 std::string_view p_strValor)
{
    const auto nodo = static_cast<std::int32_t>(nodos.size());
    std::vector<std::int32_t>* hermanos = &raices;
    if (p_intPadre >= 0) {
        NodoVisor& padre = nodos[static_cast<std::size_t>(p_intPadre)];
        if (padre.intHijos < 0) {
            padre.intHijos = static_cast<std::int32_t>(m_hijos.size());
            m_hijos.emplace_back();
        }
        hermanos = &m_hijos[static_cast<std::size_t>(padre.intHijos)];
    }
    NodoVisor nuevo;
    nuevo.lngPosicion = p_lngPosicion;
    nuevo.intPadre = p_intPadre;
    nuevo.intFila = static_cast<std::int32_t>(hermanos->size());
    nuevo.intDescripcion = p_intDescripcion;
    nuevo.lngValor = static_cast<std::int64_t>(m_valores.size());
    nuevo.lngLargoValor = static_cast<std::int64_t>(p_strValor.size());
    m_valores.append(p_strValor);
    hermanos->push_back(nodo);
    nodos.push_back(nuevo);
    return nodo;
}

std::int32_t ArbolVisor::intDescripcion(const std::string& p_strDescripcion)
{
    const auto hallada = std::find(m_descripciones.begin(), m_descripciones.end(), p_strDescripcion);
    if (hallada != m_descripciones.end()) return static_cast<std::int32_t>(hallada - m_descripciones.begin());
    m_descripciones.push_back(p_strDescripcion);
    return static_cast<std::int32_t>(m_descripciones.size() - 1);
}

std::string ArbolVisor::strTexto(std::int32_t p_intNodo) const
{
    const NodoVisor& nodo = nodos[static_cast<std::size_t>(p_intNodo)];
    const std::string_view valor = std::string_view(m_valores).substr(static_cast<std::size_t>(nodo.lngValor),
                                                                      static_cast<std::size_t>(nodo.lngLargoValor));
    if (nodo.intDescripcion < 0) return std::string(valor);
    const std::string& descripcion = m_descripciones[static_cast<std::size_t>(nodo.intDescripcion)];
    std::string texto;
    texto.reserve(descripcion.size() + 2 + valor.size());
    texto.append(descripcion).append(": ").append(valor);
    return texto;
}

const std::vector<std::int32_t>& ArbolVisor::hijos(std::int32_t p_intNodo) const
{
    static const std::vector<std::int32_t> ninguno;
    if (p_intNodo < 0) return raices;
    const NodoVisor& nodo = nodos[static_cast<std::size_t>(p_intNodo)];
    return nodo.intHijos < 0 ? ninguno : m_hijos[static_cast<std::size_t>(nodo.intHijos)];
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
    const formats::clsProcesadorFicheros& formatos = *p_Visor.GesFicheros;
    // What the load asks of a record type, asked once per type: the type's
    // rows do not change while a file is read, and the kind of file is
    // settled by the first record, before any type is asked.
    struct Tipo {
        std::string descripcion;
        std::string padre;
        std::string campo;
        formats::FieldPlace lugar;  // where the naming field lies
        bool desconocido = false;   // the format taken for unknown records
        std::int32_t texto = -1;    // the description's place in the tree
        std::int32_t ultimo = -1;   // the node added last for the type
        const Tipo* tipoPadre = nullptr;  // the parent type, once found
    };
    std::unordered_map<std::string, Tipo> vistos;
    auto datosTipo = [&](const std::string& tipo) -> Tipo& {
        auto [it, nuevo] = vistos.try_emplace(tipo);
        if (nuevo) {
            Tipo& datos = it->second;
            datos.descripcion = p_Visor.strObtenerDescripcion(tipo);
            datos.padre = p_Visor.strObtenerTipoPadre(tipo);
            datos.campo = p_Visor.strObtenerCampoContenido(tipo);
            datos.lugar = formatos.fieldPlace(tipo, datos.campo);
            datos.desconocido = tipo == p_Visor.strFormatoDesconocido;
            datos.texto = p_Arbol.intDescripcion(datos.descripcion);
        }
        return it->second;
    };
    // A plain record that the format check passes with nothing to find is
    // shown under the same type as every other clean record of its format:
    // the type is asked the usual way for the first of them only.
    struct Limpio {
        std::string tipo;  // "" when such records are passed over
        Tipo* datos = nullptr;
    };
    std::unordered_map<const formats::ClsFormato*, Limpio> limpios;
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
            const bool ascii = runtime::isAscii(linea);
            if (!ascii) linea = platform::toUtf8(platform::CodePage::Ansi, linea);
            Limpio* limpio = nullptr;
            if (ascii) {
                if (const formats::ClsFormato* formato =
                        formatos.cleanRecordFormat(formats::RecordView::ofAscii(linea))) {
                    auto [it, nuevo] = limpios.try_emplace(formato);
                    if (nuevo) it->second.tipo = p_Visor.strObtenerFormato(linea);
                    limpio = &it->second;
                }
            }
            std::string otro;
            if (!limpio) otro = p_Visor.strObtenerFormato(linea);
            const std::string& tipo = limpio ? limpio->tipo : otro;
            if (tipo.empty()) return;
            if (registros == 0 && p_Visor.booExclusivoColectivas(tipo)) tipos.booFicheroColectivo = true;
            ++registros;
            Tipo* datos = limpio ? limpio->datos : nullptr;
            if (!datos) {
                datos = &datosTipo(tipo);
                if (limpio) limpio->datos = datos;
            }
            // A record taken as the format for unknown records is named as
            // the viewer names it; any other by the field of its own format.
            std::string leido;
            std::string_view valor;
            if (datos->desconocido || !datos->lugar.found()) {
                leido = p_Visor.strObtenerValorCampo(linea, datos->campo);
                valor = leido;
            } else if (!ascii || !datos->lugar.readAscii(linea, valor)) {
                leido = datos->lugar.read(linea);
                valor = leido;
            }
            valor = runtime::trimView(valor);
            if (registros == 1) {
                resultado.strPrefijo = std::string(valor);
                resultado.booHayPrefijo = true;
            }
            std::int32_t nodoPadre = -1;
            if (datos->padre != "RAIZ") {
                if (!datos->tipoPadre) {
                    const auto padre = vistos.find(datos->padre);
                    if (padre != vistos.end()) datos->tipoPadre = &padre->second;
                }
                nodoPadre = datos->tipoPadre ? datos->tipoPadre->ultimo : -1;
                if (nodoPadre < 0)
                    throw platform::Failure(runtime::systemText("viewer.parentNodeMissing"), kElementoNoEncontrado);
            }
            datos->ultimo = p_Arbol.Agregar(nodoPadre, posicion, datos->texto, valor);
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
