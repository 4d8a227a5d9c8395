#include "transfer/ConversionRegistro.h"

#include "app/TQ340_MAIN.h"
#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "books/BookServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/FormatsSnapshot.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace transfer {

bool booObtenerTamañoBuffer(const std::string& p_strFichero, std::int32_t p_lngLongitud, const std::string& p_strSonda,
                            std::string& p_strLongitud)
{
    p_strLongitud = std::to_string(p_lngLongitud);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p_strFichero, ec)) return false;
    bool ok = true;
    platform::guarded("booObtenerTamañoBuffer", [&] {
        const auto tamaño = std::filesystem::file_size(p_strFichero);
        const std::size_t cabeza = static_cast<std::size_t>(p_lngLongitud) + p_strSonda.size() + 2;
        if (tamaño <= cabeza) return;
        std::ifstream in(p_strFichero, std::ios::binary);
        std::string bytes(cabeza, '\0');
        if (!in.read(bytes.data(), static_cast<std::streamsize>(cabeza))) {
            ok = false;
            return;
        }
        const std::size_t donde = bytes.find(p_strSonda, static_cast<std::size_t>(p_lngLongitud));
        if (donde != std::string::npos && donde + p_strSonda.size() <= cabeza)
            p_strLongitud = std::to_string(static_cast<std::size_t>(p_lngLongitud) + (donde - p_lngLongitud));
    });
    return ok;
}

CaracteresOficiales::CaracteresOficiales()
{
    for (std::size_t b = 0; b < m_textos.size(); ++b) {
        std::string& texto = m_textos[b];
        texto = platform::toUtf8(platform::CodePage::Ansi, std::string(1, static_cast<char>(b)));
        TQ340_MAIN::booNormalizarCadenaHOST(texto);
        if (texto.size() == 1 && texto.front() != '\0') m_unico[b] = texto.front();
    }
    // The span of the bytes that stand for themselves, and those inside it
    // that do not, when they are few enough to be compared one by one.
    int primero = -1, ultimo = -1;
    for (int b = 0; b < 256; ++b)
        if (m_unico[static_cast<std::size_t>(b)] == static_cast<char>(b) && b != 0) {
            if (primero < 0) primero = b;
            ultimo = b;
        }
    if (primero < 0 || ultimo - primero + 1 > 255) return;
    std::size_t fuera = 0;
    for (int b = primero; b <= ultimo; ++b) {
        if (m_unico[static_cast<std::size_t>(b)] == static_cast<char>(b)) continue;
        if (fuera == m_fuera.size()) return;
        m_fuera[fuera++] = static_cast<unsigned char>(b);
    }
    m_desde = static_cast<unsigned char>(primero);
    m_ancho = static_cast<unsigned char>(ultimo - primero + 1);
    m_numFuera = fuera;
    // Blanks, digits and capitals, what a run nearly always holds, are told
    // with three comparisons when all of them stand for themselves.
    m_comunes = m_unico[' '] == ' ';
    for (int b = '0'; b <= '9'; ++b) m_comunes = m_comunes && m_unico[static_cast<std::size_t>(b)] == b;
    for (int b = 'A'; b <= 'Z'; ++b) m_comunes = m_comunes && m_unico[static_cast<std::size_t>(b)] == b;
}

void CaracteresOficiales::Convertir(std::string_view p_strBytes, std::string& p_strRegistro) const
{
    // Nearly every record is capitals, digits and blanks that stand for
    // themselves: sixteen bytes at a time are checked to be such, or else to
    // be within the span of those that do, and copied as they are. Any other
    // run is looked up byte for byte, and from the first byte whose text is
    // not one byte on, text by text.
    using Bytes = unsigned char __attribute__((vector_size(16)));
    const std::size_t n = p_strBytes.size();
    p_strRegistro.resize(n);
    char* const salida = p_strRegistro.data();
    const unsigned char* const entrada = reinterpret_cast<const unsigned char*>(p_strBytes.data());
    Bytes fuera[16];
    for (std::size_t k = 0; k < m_numFuera; ++k) fuera[k] = Bytes{} + m_fuera[k];
    const std::size_t enTrozos = m_ancho ? n / 16 * 16 : 0;
    std::size_t i = 0;
    const auto porBytes = [&](std::size_t hasta) {
        for (; i < hasta; ++i)
            if ((salida[i] = m_unico[entrada[i]]) == '\0') return false;
        return true;
    };
    const auto todos = [](auto marcas) {
        std::uint64_t mitades[2];
        std::memcpy(mitades, &marcas, sizeof mitades);
        return (mitades[0] & mitades[1]) == ~std::uint64_t{0};
    };
    while (i < enTrozos) {
        Bytes trozo;
        std::memcpy(&trozo, entrada + i, sizeof trozo);
        if (m_comunes && todos((trozo == ' ') | ((trozo - '0') < 10) | ((trozo - 'A') < 26))) {
            std::memcpy(salida + i, &trozo, sizeof trozo);
            i += sizeof trozo;
            continue;
        }
        auto otro = (trozo - m_desde) >= m_ancho;
        for (std::size_t k = 0; k < m_numFuera; ++k) otro |= trozo == fuera[k];
        std::uint64_t mitades[2];
        std::memcpy(mitades, &otro, sizeof mitades);
        if ((mitades[0] | mitades[1]) == 0) {
            std::memcpy(salida + i, &trozo, sizeof trozo);
            i += sizeof trozo;
        } else if (!porBytes(i + sizeof trozo)) {
            break;
        }
    }
    if (i >= enTrozos && porBytes(n)) return;
    p_strRegistro.resize(i);
    for (; i < n; ++i) p_strRegistro.append(m_textos[entrada[i]]);
}

bool booRegistroVacio(const std::string& p_strRegistro)
{
    for (const char c : p_strRegistro)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

std::string strNormalizarPeriodo(const std::string& p_strPeriodo, db::Database* p_Dtb)
{
    const std::string periodo = runtime::trimUpper(p_strPeriodo);
    std::string resultado = periodo;
    platform::quietly([&] {
        if (!p_Dtb) return;
        db::Recordset rs;
        db::Error error;
        if (!p_Dtb->openRecordset("SELECT VALOR FROM LISTA_PERIODOS", rs, error, db::RecordsetType::ForwardOnly)) return;
        bool primero = true;
        while (!rs.isEOF()) {
            std::string valor;
            rs.text(0, valor);
            if (primero) resultado = valor;
            primero = false;
            if (valor == periodo) {
                resultado = periodo;
                return;
            }
            if (!rs.moveNext(error)) return;
        }
    });
    return resultado;
}

std::int32_t lngValorLNG(std::string_view p_strTexto)
{
    // The number at the start of the text, as the system's Val reads it.
    const std::string_view texto = runtime::trimView(p_strTexto);
    // Up to nine digits alone, as the file's counters and codes come, are
    // read as they stand: the value is the same whole number.
    if (!texto.empty() && texto.size() <= 9) {
        std::int32_t entero = 0;
        std::size_t j = 0;
        for (; j < texto.size() && texto[j] >= '0' && texto[j] <= '9'; ++j) entero = entero * 10 + (texto[j] - '0');
        if (j == texto.size()) return entero;
    }
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    long double valor = 0;
    bool cifras = false;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
        valor = valor * 10 + (texto[i] - '0');
        cifras = true;
    }
    if (i < texto.size() && texto[i] == '.') {
        long double peso = 0.1L;
        for (++i; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i, peso /= 10) {
            valor += (texto[i] - '0') * peso;
            cifras = true;
        }
    }
    if (!cifras) return 0;
    if (negativo) valor = -valor;
    if (std::fabs(valor) > 2147483647.0L) return 0;
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(valor)));  // halves to even
}

runtime::Currency curValorCUR(std::string_view p_strTexto)
{
    // Digits alone, as nearly every amount is, are read as they stand.
    if (runtime::Currency importe; runtime::Currency::fromHundredthsDigits(runtime::trimView(p_strTexto), importe))
        return importe;
    const std::string texto = runtime::trim(p_strTexto);
    runtime::Currency resultado;
    if (texto.empty() || !runtime::Variant(texto).isNumeric()) return resultado;
    runtime::Currency leido;
    if (!runtime::Currency::fromText(texto, leido)) return resultado;
    // Amounts come in hundredths.
    return runtime::Currency::fromRaw(leido.raw() / 100);
}

void AsignarValores(const runtime::Collection& p_colMAC, runtime::Collection& p_colObjeto, const std::string& p_strEntidad)
{
    PlanAsignacion(p_strEntidad).Asignar(p_colMAC, p_colObjeto);
}

PlanAsignacion::PlanAsignacion(const std::string& p_strEntidad) : m_strEntidad(p_strEntidad)
{
    objects::clsgestorObjetos& objetos = *books::bookServices().objetos;
    runtime::Collection propiedades;
    objetos.ObtenerListaPropiedades(p_strEntidad, propiedades);
    for (const runtime::Variant& nombre : propiedades) {
        std::string propiedad;
        nombre.tryGetString(propiedad);
        std::string clave = "K_" + std::to_string(objetos.lngContador(p_strEntidad, propiedad));
        const std::size_t hash = runtime::Collection::keyHash(clave);
        std::string tipo = runtime::trimUpper(objetos.strTipoMemoria(p_strEntidad, propiedad));
        const char letra = tipo == "LNG" ? 'L' : tipo == "CUR" ? 'C' : tipo == "STR" ? 'S' : 0;
        const std::size_t hashPropiedad = runtime::Collection::keyHash(propiedad);
        m_campos.push_back({objects::PropiedadObjeto(p_strEntidad, propiedad), std::move(clave), hash, std::move(tipo),
                            letra, hashPropiedad});
    }
    // Properties without a field of their own share one counter's key: a
    // record lacking it is looked up once for all of them.
    std::map<std::string, int> compartidas;
    for (const Campo& campo : m_campos) ++compartidas[campo.clave];
    for (auto& [clave, lugar] : compartidas) {
        const bool varias = lugar > 1;
        lugar = varias ? static_cast<int>(m_ausentes.size()) : -1;
        if (varias) m_ausentes.push_back(0);
    }
    for (Campo& campo : m_campos) campo.compartida = compartidas[campo.clave];
}

runtime::Variant* PlanAsignacion::slotOf(const Campo& p_Campo, runtime::Collection& p_colObjeto,
                                          bool p_booSlotPorLugar) const
{
    if (!p_Campo.letra) return nullptr;
    if (p_booSlotPorLugar) return p_colObjeto.replaceableAt(p_Campo.lugarObjeto);
    const std::string& nombre = p_Campo.propiedad.propiedad();
    if (runtime::Variant* destino = p_colObjeto.replaceable(p_Campo.lugarObjeto, nombre, p_Campo.hashPropiedad))
        return destino;
    p_Campo.lugarObjeto = p_colObjeto.positionOf(nombre, p_Campo.hashPropiedad);
    return p_colObjeto.replaceable(nombre, p_Campo.hashPropiedad, p_Campo.lugarObjeto);
}

void PlanAsignacion::assignField(const Campo& p_Campo, std::string_view p_strTexto, runtime::Variant* p_Destino,
                                  runtime::Collection& p_colObjeto) const
{
    // The instance's own slot of the property, written in place with the
    // value AsignarValor would put there, when it already holds a value of
    // the property's memory type; anything else is left to it. A number or
    // an amount is put over whatever the slot holds, as AsignarValor puts a
    // value of the property's own kind.
    if (p_Destino) {
        if (p_Campo.letra == 'L') {
            p_Destino->setLong(lngValorLNG(p_strTexto));
            return;
        }
        if (p_Campo.letra == 'C') {
            p_Destino->setCurrency(curValorCUR(p_strTexto));
            return;
        }
        if (std::string* held = p_Destino->stringPtr()) {
            held->assign(runtime::trimView(p_strTexto));
            return;
        }
    }
    runtime::Variant valor;
    if (p_Campo.letra == 'L') valor = runtime::Variant::makeLong(lngValorLNG(p_strTexto));
    else if (p_Campo.letra == 'C') valor = runtime::Variant(curValorCUR(p_strTexto));
    else if (p_Campo.letra == 'S') valor = runtime::Variant(runtime::trim(p_strTexto));
    else {
        platform::MsgBox("Objeto:" + m_strEntidad + " Propiedad: " + p_Campo.propiedad.propiedad() +
                             " Tipo de dato: " + p_Campo.tipo + "  (Tipo de dato no tratado)",
                         platform::vb::OKOnly, "");
        return;
    }
    books::bookServices().objetos->AsignarValor(p_Campo.propiedad, valor, p_colObjeto);
}

void PlanAsignacion::Asignar(const runtime::Collection& p_colMAC, runtime::Collection& p_colObjeto,
                             bool p_booComoAntes, const formats::ValuesInPlace* p_EnLugar) const
{
    // The places learnt by the last call stand for this one: a field not at
    // its place then is missing now, and its slot is where it was.
    const bool porLugar = booPorLugar(p_booComoAntes);
    const formats::ValuesInPlace* const enLugar = porLugar ? p_EnLugar : nullptr;
    // A key the dictionary adds to the instance on the way: its later slots are found by key.
    const std::uint64_t clavesObjeto = p_colObjeto.keyChanges();
    m_aprendido = false;
    std::fill(m_ausentes.begin(), m_ausentes.end(), 0);
    if (enLugar) {
        // Each value where it lies in the record and each slot at its place,
        // as nearly every record of an import takes them. The writes that
        // cannot throw (a number, an amount of digits alone, a text into the
        // room its slot holds) are made here; any other is made as below.
        for (const Campo& campo : m_campos) {
            if (campo.compartida >= 0 && m_ausentes[static_cast<std::size_t>(campo.compartida)]) continue;
            const std::optional<std::string_view> texto = enLugar->valueAt(campo.lugarValores);
            if (!texto) {
                if (campo.compartida >= 0) m_ausentes[static_cast<std::size_t>(campo.compartida)] = 1;
                continue;
            }
            runtime::Variant* const destino = !campo.letra ? nullptr
                                              : p_colObjeto.keyChanges() == clavesObjeto
                                                  ? p_colObjeto.replaceableAt(campo.lugarObjeto)
                                                  : slotOf(campo, p_colObjeto, false);
            if (destino) {
                if (campo.letra == 'L') {
                    destino->setLong(lngValorLNG(*texto));
                    continue;
                }
                const std::string_view recortado = runtime::trimView(*texto);
                runtime::Currency importe;
                if (campo.letra == 'C' && runtime::Currency::fromHundredthsDigits(recortado, importe)) {
                    destino->setCurrency(importe);
                    continue;
                }
                // Emptied and appended to, into the room it holds, with none
                // of assign's care for a text out of its own.
                if (std::string* held = destino->stringPtr();
                    held && campo.letra == 'S' && recortado.size() <= held->capacity()) {
                    held->clear();
                    held->append(recortado.data(), recortado.size());
                    continue;
                }
            }
            platform::guarded("AsignarValores", [&] { assignField(campo, *texto, destino, p_colObjeto); });
        }
    } else {
        for (const Campo& campo : m_campos) {
            if (campo.compartida >= 0 && m_ausentes[static_cast<std::size_t>(campo.compartida)]) continue;
            platform::guarded("AsignarValores", [&] {
                const runtime::Variant* item = porLugar
                                                   ? p_colMAC.valueAt(campo.lugarValores)
                                                   : p_colMAC.findAt(campo.lugarValores, campo.clave, campo.hashClave);
                if (!item && !porLugar) {
                    campo.lugarValores = p_colMAC.positionOf(campo.clave, campo.hashClave);
                    if (campo.lugarValores != 0) item = p_colMAC.find(campo.clave, campo.hashClave, campo.lugarValores);
                }
                if (!item) {
                    if (campo.compartida >= 0) m_ausentes[static_cast<std::size_t>(campo.compartida)] = 1;
                    return;
                }
                const std::string_view texto =
                    item->stringPtr() ? std::string_view(*item->stringPtr()) : std::string_view();
                assignField(campo, texto,
                             slotOf(campo, p_colObjeto, porLugar && p_colObjeto.keyChanges() == clavesObjeto),
                             p_colObjeto);
            });
        }
    }
    m_aprendido = true;
    // Places found again for a key added on the way are learnt anew.
    if (porLugar && p_colObjeto.keyChanges() == clavesObjeto) return;
    // What a call by place writes: the fields it finds, with a memory type
    // and a slot, as the loop above goes over them.
    ++m_aprendizajes;
    m_escritos.clear();
    std::fill(m_ausentes.begin(), m_ausentes.end(), 0);
    for (const Campo& campo : m_campos) {
        const bool compartida = campo.compartida >= 0;
        if (compartida && m_ausentes[static_cast<std::size_t>(campo.compartida)]) continue;
        if (!p_colMAC.valueAt(campo.lugarValores)) {
            if (compartida) m_ausentes[static_cast<std::size_t>(campo.compartida)] = 1;
            continue;
        }
        if (campo.letra && campo.lugarObjeto > 0) m_escritos.push_back({campo.lugarObjeto, campo.letra});
    }
}

CamposImportacion::CamposImportacion(const std::string& p_strEntidad) : m_strEntidad(p_strEntidad)
{
    static const std::string comun = "LF_COM";
    std::vector<objects::RecordPlan::Name> nombres;
    const auto campo = [&](std::string_view entidad, std::string_view propiedad) {
        nombres.push_back({entidad, propiedad});
        return nombres.size() - 1;
    };
    m_claveId = campo(comun, "COM_CLAVE_ID");
    m_paisOficial = campo(comun, "COM_PAIS_OFICIAL");
    m_numeroOficial = campo(comun, "COM_NUM_ID_OFICIAL");
    m_pais = campo(comun, "COM_PAIS");
    m_numeroId = campo(comun, "COM_NUM_ID");
    m_nif = campo(comun, "COM_NIF");
    m_tipoLibro = campo(comun, "COM_TIPO_LIBRO");
    m_numeroRegistro = campo(comun, "COM_NUM_REGISTRO");
    m_recibida = p_strEntidad == "LF_REC";
    if (m_recibida) {
        m_facturasFichero = campo(m_strEntidad, "REC_NUM_FACTURAS_FICHERO");
        m_facturas = campo(m_strEntidad, "REC_NUM_FACTURAS");
    }
    // The date properties as the dictionary lists them now, kept here until
    // the plan has taken its own copies of the names.
    objects::clsgestorObjetos& objetos = *books::bookServices().objetos;
    std::vector<std::pair<const std::string*, std::string>> fechas;
    for (const std::string* entidad : std::initializer_list<const std::string*>{&comun, &m_strEntidad}) {
        runtime::Collection propiedades;
        objetos.ObtenerListaPropiedades(*entidad, propiedades);
        for (const runtime::Variant& propiedad : propiedades)
            if (const std::string* texto = propiedad.stringPtr();
                texto && objetos.strTipoDato(*entidad, *texto) == "FECHA")
                fechas.emplace_back(entidad, *texto);
    }
    for (const auto& [entidad, propiedad] : fechas) m_fechas.push_back(campo(*entidad, propiedad));
    m_plan = std::make_unique<objects::RecordPlan>(nombres);
}

void CamposImportacion::Empezar(objects::clsgestorObjetos& p_Diccionario, const runtime::Collection& p_colDatos)
{
    m_plan->start(p_Diccionario, p_colDatos);
}

void CamposImportacion::CalcularEspeciales(const std::string& p_strEntidad)
{
    objects::RecordPlan& plan = *m_plan;
    const auto leer = [&](objects::RecordPlan::Field campo, std::string& valor) {
        valor.clear();
        plan.read(campo, valor);
    };
    const auto poner = [&](objects::RecordPlan::Field campo, std::string_view valor) {
        platform::guarded("CalcularCamposEspecialesImportacion", [&] { plan.writeText(campo, valor); });
    };
    if (p_strEntidad == "LF_COM") {
        std::int32_t clave = 0;
        plan.read(m_claveId, clave);
        leer(m_paisOficial, m_paisLeido);
        leer(m_numeroOficial, m_numero);
        const std::string_view numero = m_numero;
        if (clave == 2) {
            poner(m_pais, numero.size() >= 2 ? numero.substr(0, 2) : std::string_view());
            poner(m_numeroId, numero.size() > 2 ? numero.substr(2) : std::string_view());
        } else {
            poner(m_pais, m_paisLeido);
            poner(m_numeroId, numero);
        }
        if (clave == 1) {
            leer(m_nif, m_texto);
            if (m_texto == "999999999") poner(m_nif, {});
        }
    } else if (m_recibida && p_strEntidad == m_strEntidad) {
        leer(m_facturasFichero, m_texto);
        const std::string texto = runtime::trim(m_texto);
        std::int32_t numero = 0;
        if (!texto.empty() && runtime::Variant(texto).isNumeric()) numero = lngValorLNG(texto);
        platform::guarded("CalcularCamposEspecialesImportacion",
                          [&] { plan.write(m_facturas, runtime::Variant::makeLong(numero)); });
    }
}

bool CamposImportacion::booAsignarTipoLibro(const std::string& p_strLetra)
{
    return m_plan->writeText(m_tipoLibro, p_strLetra);
}

bool CamposImportacion::booAsignarNumeroRegistro(std::int32_t p_lngNumero)
{
    return m_plan->write(m_numeroRegistro, runtime::Variant::makeLong(p_lngNumero));
}

void CamposImportacion::NormalizarFechas()
{
    objects::RecordPlan& plan = *m_plan;
    for (const objects::RecordPlan::Field fecha : m_fechas) {
        if (!plan.instance(fecha)) continue;
        std::string_view texto;
        plan.see(fecha, texto, m_texto);
        if (!texto.empty() && runtime::charCount(texto) != 10)
            plan.write(fecha, runtime::Variant(FCC::strNormalizarFecha(std::string(texto))));
    }
}

bool booDeclaracionesCoincidentes(const std::string& p_strNif, std::int32_t p_lngEjercicio,
                                  const std::string& p_strPeriodo, const std::string& p_strTipo,
                                  std::vector<std::string>* p_colIdentificativos)
{
    if (!p_colIdentificativos) return false;
    p_colIdentificativos->clear();
    return platform::guarded("booDeclaracionesCoincidentes", [&] {
        const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
        if (!storage || !storage->Dtb) return false;
        db::Statement consulta;
        db::Error error;
        if (!storage->Dtb->prepare("SELECT IDENTIFICATIVO FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND "
                                   "PERIODO = ? AND TIPO = ?",
                                   consulta, error))
            throw platform::Failure(error.description);
        // A blank value or a year of 0 is compared as NULL and so matches nothing.
        const auto texto = [&](int posicion, const std::string& valor) {
            const std::string limpio = runtime::trim(valor);
            return limpio.empty() ? consulta.bindNull(posicion, error) : consulta.bindText(posicion, limpio, error);
        };
        if (!texto(1, p_strNif) ||
            !(p_lngEjercicio == 0 ? consulta.bindNull(2, error) : consulta.bindInt64(2, p_lngEjercicio, error)) ||
            !texto(3, p_strPeriodo) || !texto(4, p_strTipo))
            throw platform::Failure(error.description);
        db::Recordset rs;
        if (!storage->Dtb->openRecordset(consulta, rs, error, db::RecordsetType::ForwardOnly))
            throw platform::Failure(error.description);
        while (!rs.isEOF()) {
            std::string identificativo;
            rs.text(0, identificativo);
            p_colIdentificativos->push_back(identificativo);
            if (!rs.moveNext(error)) throw platform::Failure(error.description);
        }
        return !p_colIdentificativos->empty();
    });
}

std::int32_t& ContadoresLibro::contador(const std::string& p_strEntidad)
{
    if (!m_ultimo || m_ultima != p_strEntidad) {
        m_ultimo = &m_porEntidad[p_strEntidad];
        m_ultima = p_strEntidad;
    }
    return *m_ultimo;
}

std::int32_t lngSiguienteNumeroRegistro(ContadoresLibro& p_colContadores, const std::string& p_strEntidad)
{
    return p_colContadores.contador(p_strEntidad) + 1;
}

void IncrementarNumeroRegistro(ContadoresLibro& p_colContadores, const std::string& p_strEntidad)
{
    std::int32_t& contador = p_colContadores.contador(p_strEntidad);
    contador = contador + 1;
}

}  // namespace transfer
