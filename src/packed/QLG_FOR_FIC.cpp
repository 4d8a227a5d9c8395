#include "packed/QLG_FOR_FIC.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <algorithm>
#include <fstream>

namespace packed::QLG_FOR_FIC {

namespace {

void informar(const std::string& texto) { platform::MsgBox(texto, platform::vb::Information); }

template <class T>
bool tieneNombre(const std::vector<T>& items, std::string_view nombre, std::string T::element_type::*miembro)
{
    return std::any_of(items.begin(), items.end(),
                       [&](const T& item) { return runtime::equalsNoCase((*item).*miembro, nombre); });
}

}  // namespace

bool ValoresRegistro::add(std::string_view nombre, std::string valor)
{
    if (find(nombre)) return false;
    m_items.emplace_back(std::string(nombre), std::move(valor));
    return true;
}

const std::string* ValoresRegistro::find(std::string_view nombre) const
{
    const std::string_view clave = runtime::trimView(nombre);
    for (const auto& [key, value] : m_items)
        if (runtime::equalsNoCase(key, clave)) return &value;
    return nullptr;
}

std::string ValoresRegistro::value(std::string_view nombre) const
{
    const std::string* found = find(nombre);
    return found ? *found : std::string();
}

FormatoPtr colNuevoFormato(const std::string& p_strNombre)
{
    FormatoPtr formato;
    platform::guarded("colNuevoFormato", [&] {
        formato = std::make_shared<Formato>();
        formato->FTO_NOM = runtime::trimUpper(p_strNombre);
    });
    return formato;
}

RegistroPtr colNuevoRegistro(const std::string& p_strNombre)
{
    RegistroPtr registro;
    platform::guarded("colNuevoRegistro", [&] {
        registro = std::make_shared<Registro>();
        registro->REG_NOM = runtime::trimUpper(p_strNombre);
    });
    return registro;
}

CampoPtr colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo, std::int32_t p_lngLongitud,
                       const std::string& p_strValor, bool p_booDefineTipo, const RegistroPtr& p_colRegistro)
{
    auto campo = std::make_shared<Campo>();
    campo->CPO_NOM = runtime::trimUpper(p_strNombre);
    campo->CPO_TIP = runtime::trimUpper(p_strTipo);
    campo->CPO_LON = p_lngLongitud;
    campo->CPO_VAL = runtime::trimUpper(p_strValor);
    campo->CPO_DEFINE_TIPO = p_booDefineTipo;
    if (p_colRegistro && !booAgregarCampo(p_colRegistro, campo)) return nullptr;
    return campo;
}

const std::vector<RegistroPtr>* colRegistrosFormato(const FormatoPtr& p_colFormato)
{
    if (!p_colFormato) {
        informar("No se encontró la colección de registros del formato.");
        return nullptr;
    }
    return &p_colFormato->FTO_REGS;
}

const std::vector<CampoPtr>* colCamposRegistro(const RegistroPtr& p_colRegistro)
{
    if (!p_colRegistro) {
        informar("No se encontró la colección de campos del registro.");
        return nullptr;
    }
    return &p_colRegistro->REG_CPOS;
}

const std::vector<CampoPtr>* colCamposTipoRegistro(const RegistroPtr& p_colRegistro)
{
    if (!p_colRegistro) {
        informar("No se encontró la colección de campos tipo del registro.");
        return nullptr;
    }
    return &p_colRegistro->REG_CPOS_TIPO;
}

RegistroPtr colRegistroFormato(const FormatoPtr& p_colFormato, const std::string& p_strNombre)
{
    const std::string clave = runtime::trimUpper(p_strNombre);
    if (p_colFormato)
        for (const RegistroPtr& registro : p_colFormato->FTO_REGS)
            if (runtime::equalsNoCase(registro->REG_NOM, clave)) return registro;
    informar("Error al recuperar el registro '" + p_strNombre + "' del formato. Error: " +
             (p_colFormato ? "Elemento no encontrado" : "No hay formato"));
    return nullptr;
}

bool booAgregarRegistro(const FormatoPtr& p_colFormato, const RegistroPtr& p_colRegistro)
{
    return platform::guarded("booAgregarRegistro", [&] {
        if (!p_colFormato || !p_colRegistro) throw platform::Failure("Falta el formato o el registro.");
        if (tieneNombre(p_colFormato->FTO_REGS, p_colRegistro->REG_NOM, &Registro::REG_NOM))
            throw platform::Failure("Esta clave ya está asociada a un elemento de esta colección", 457);
        p_colFormato->FTO_REGS.push_back(p_colRegistro);
        return true;
    });
}

bool booAgregarCampo(const RegistroPtr& p_colRegistro, const CampoPtr& p_colCampo)
{
    return platform::guarded("booAgregarCampo", [&] {
        if (!p_colRegistro || !p_colCampo) throw platform::Failure("Falta el registro o el campo.");
        if (tieneNombre(p_colRegistro->REG_CPOS, p_colCampo->CPO_NOM, &Campo::CPO_NOM))
            throw platform::Failure("Esta clave ya está asociada a un elemento de esta colección", 457);
        p_colRegistro->REG_CPOS.push_back(p_colCampo);
        if (p_colCampo->CPO_DEFINE_TIPO) p_colRegistro->REG_CPOS_TIPO.push_back(p_colCampo);
        return true;
    });
}

void ObtenerValoresCalculados(const FormatoPtr& p_colFormato)
{
    if (!p_colFormato) return;
    for (const RegistroPtr& registro : p_colFormato->FTO_REGS) {
        std::int32_t posicion = 1;
        std::int32_t longitud = 0;
        for (const CampoPtr& campo : registro->REG_CPOS) {
            platform::guarded("ObtenerValoresCalculados", [&] {
                if (campo->POS_INI) throw platform::Failure("Esta clave ya está asociada a un elemento de esta colección", 457);
                campo->POS_INI = posicion;
                campo->POS_FIN = posicion + std::max<std::int32_t>(campo->CPO_LON, 0) - 1;
                posicion = *campo->POS_FIN + 1;
            });
            longitud += std::max<std::int32_t>(campo->CPO_LON, 0);
        }
        platform::guarded("ObtenerValoresCalculados", [&] {
            if (registro->REG_LONGITUD) throw platform::Failure("Esta clave ya está asociada a un elemento de esta colección", 457);
            registro->REG_LONGITUD = longitud;
        });
    }
}

std::string strValorCampo(const Campo& p_colCampo, std::string_view p_strValor)
{
    const auto L = static_cast<std::size_t>(std::max<std::int32_t>(p_colCampo.CPO_LON, 0));
    std::string resultado;
    if (p_colCampo.CPO_TIP == "NUM") {
        for (const char c : p_strValor)
            if (runtime::isDigit(c)) resultado += c;
        if (L > 0) {
            if (resultado.size() > L) resultado.erase(0, resultado.size() - L);
            resultado.insert(0, L - resultado.size(), '0');
        }
    } else {
        resultado = runtime::trim(p_strValor);
        if (L > 0) {
            if (resultado.size() > L) resultado.resize(L);
            resultado.append(L - resultado.size(), ' ');
        }
    }
    return resultado;
}

std::string strGenerarRegistro(const RegistroPtr& p_colRegistro, const ValoresRegistro& p_colValores)
{
    std::string texto;
    if (!p_colRegistro) return texto;
    for (const CampoPtr& campo : p_colRegistro->REG_CPOS) {
        std::string valor;
        if (campo->CPO_DEFINE_TIPO) {
            valor = campo->CPO_VAL;
        } else if (const std::string* dado = p_colValores.find(campo->CPO_NOM)) {
            valor = *dado;
        } else {
            platform::showFailure(platform::Failure("Elemento no encontrado", 5), "strGenerarRegistro");
            informar("No se pudo recuperar el valor del campo '" + campo->CPO_NOM + "'.");
        }
        texto += strValorCampo(*campo, valor);
    }
    return texto;
}

std::string strExtraerCampoRegistro(std::string_view p_strRegistro, const Campo& p_colCampo)
{
    if (!p_colCampo.POS_INI || !p_colCampo.POS_FIN) return {};
    const std::int64_t inicio = *p_colCampo.POS_INI;
    std::int64_t fin = p_colCampo.CPO_LON == 0 ? static_cast<std::int64_t>(p_strRegistro.size()) : *p_colCampo.POS_FIN;
    if (static_cast<std::int64_t>(p_strRegistro.size()) < inicio || inicio < 1) return {};
    fin = std::min<std::int64_t>(fin, static_cast<std::int64_t>(p_strRegistro.size()));
    if (fin < inicio) return {};
    return runtime::trim(p_strRegistro.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fin - inicio + 1)));
}

bool booIdentificarRegistro(const FormatoPtr& p_colFormato, std::string_view p_strRegistro,
                            std::string& p_strNombreRegistro)
{
    if (!p_colFormato) return false;
    for (const RegistroPtr& registro : p_colFormato->FTO_REGS) {
        const bool coincide = std::all_of(registro->REG_CPOS_TIPO.begin(), registro->REG_CPOS_TIPO.end(),
                                          [&](const CampoPtr& campo) {
                                              return campo->CPO_VAL == strExtraerCampoRegistro(p_strRegistro, *campo);
                                          });
        if (coincide) {
            p_strNombreRegistro = registro->REG_NOM;
            return true;
        }
    }
    return false;
}

std::optional<ValoresRegistro> colValoresRegistro(std::string_view p_strRegistro, const RegistroPtr& p_colRegistro)
{
    std::optional<ValoresRegistro> valores;
    platform::guarded("colValoresRegistro", [&] {
        if (!p_colRegistro) throw platform::Failure("No hay registro.");
        ValoresRegistro leidos;
        for (const CampoPtr& campo : p_colRegistro->REG_CPOS)
            if (!leidos.add(campo->CPO_NOM, strExtraerCampoRegistro(p_strRegistro, *campo)))
                throw platform::Failure("Esta clave ya está asociada a un elemento de esta colección", 457);
        valores = std::move(leidos);
    });
    return valores;
}

bool booExtraerCadenadeFichero(const std::string& p_strOrigen, std::int64_t p_lngInicio, std::int64_t p_lngBytes,
                               std::string& p_strSalida, bool p_booAFichero)
{
    return platform::guarded("booExtraerCadenadeFichero", [&] {
        if (!p_booAFichero) p_strSalida.clear();
        if (p_booAFichero && p_strSalida.empty()) p_strSalida = QLG_BAS::strFicheroTemporal("XUQ");
        if (p_lngInicio < 1 || p_lngBytes < 0) throw platform::Failure("Posición o longitud no válida", 63);
        if (!p_booAFichero && p_lngBytes > kMaximoEnTexto) throw platform::Failure("Memoria insuficiente", 7);
        std::ifstream origen(p_strOrigen, std::ios::binary);
        if (!origen) throw platform::Failure("No se encontró el archivo", 53);
        std::ofstream destino;
        if (p_booAFichero) {
            QLG_FIC::booBorrarFichero(p_strSalida);
            destino.open(p_strSalida, std::ios::binary | std::ios::trunc);
            if (!destino) throw platform::Failure("Permiso denegado", 70);
        }
        origen.seekg(p_lngInicio - 1);
        if (!origen) throw platform::Failure("Número de registro incorrecto", 63);
        std::string pieza;
        for (std::int64_t queda = p_lngBytes; queda > 0;) {
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(queda, kPieza));
            pieza.resize(n);
            origen.read(pieza.data(), static_cast<std::streamsize>(n));
            // Reading past the end is an error, as the system's Get is.
            if (static_cast<std::size_t>(origen.gcount()) != n) throw platform::Failure("Se ha sobrepasado el final del archivo", 62);
            if (p_booAFichero) {
                destino.write(pieza.data(), static_cast<std::streamsize>(n));
                if (!destino) throw platform::Failure("Error de E/S", 57);
            } else {
                p_strSalida += pieza;
            }
            queda -= static_cast<std::int64_t>(n);
        }
        if (p_booAFichero) {
            destino.close();
            if (!destino) throw platform::Failure("Error de E/S", 57);
        }
        return true;
    });
}

}  // namespace packed::QLG_FOR_FIC
