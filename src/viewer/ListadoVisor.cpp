#include "viewer/ListadoVisor.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FOR.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "formats/FormatsSnapshot.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/MessageBoxCount.h"
#include "platform/TempFile.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "viewer/VisorLineas.h"
#include "viewer/clsVisor.h"

#include <cstdio>
#include <filesystem>
#include <unordered_map>

namespace viewer {

// A format's field descriptions and the line of their names, as the listing
// heads the format's records with them: made once for each format of the
// viewer's formats as they were when the first was made.
struct CabecerasListado {
    // A field as the listing shows it: its display kind and width.
    struct Columna {
        std::string clase;
        std::int32_t ancho = 0;
    };
    struct Cabecera {
        runtime::Collection descripciones;
        std::string texto;
        // Read from the descriptions once; empty when one is not a field's
        // (the record is then laid out from the descriptions, as it says).
        std::vector<Columna> columnas;
    };
    std::shared_ptr<const formats::clsProcesadorFicheros> de;
    std::unique_ptr<const formats::FormatsSnapshot> estado;
    std::unordered_map<std::string, Cabecera> porFormato;
};

namespace {

using runtime::Collection;

const Collection* coleccionItem(const Collection& p_Col, std::int32_t p_intItem)
{
    const runtime::Variant* value = p_Col.find(p_intItem);
    return value ? value->collectionPtr() : nullptr;
}

bool booEsImporte(const std::string& p_strTipoVisor) { return p_strTipoVisor.find("IMPORTE") != std::string::npos; }

bool booOcultoOFiller(const std::vector<std::string>& p_Piezas)
{
    for (const std::string& pieza : p_Piezas) {
        const std::string word = runtime::trimUpper(pieza);
        if (word == "FILLER" || word == "OCULTO") return true;
    }
    return false;
}

// The field's display kind: the first piece that begins with a kind word,
// in capitals, when it is one of the words; "" otherwise.
std::string strClase(const std::vector<std::string>& p_Piezas)
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        TiposVisor(list);
        return list;
    }();
    for (const std::string& pieza : p_Piezas) {
        for (const std::string& word : words) {
            if (pieza.compare(0, word.size(), word) != 0) continue;
            const std::string upper = runtime::trimUpper(pieza);
            for (const std::string& other : words)
                if (upper == other) return other;
            return {};
        }
    }
    return {};
}

// The base routine leaves a cut text trimmed and short; a column must keep
// its width, so the cut is fitted once more.
std::string ajustar(const std::string& p_strTexto, std::int16_t p_intTipo, std::int16_t p_intAlineacion,
                    std::int32_t p_lngAncho)
{
    std::string text = QLG_STR::strJustificar(p_strTexto, p_intTipo, p_intAlineacion, p_lngAncho);
    if (static_cast<std::int32_t>(runtime::charCount(text)) < p_lngAncho)
        text = QLG_STR::strJustificar(text, p_intTipo, p_intAlineacion, p_lngAncho);
    return text;
}

std::string strNumeroPlano(double p_dblValor) { return regional::generalNumber(p_dblValor); }

// The text of a value in a column of that kind and width.
std::string strTextoClase(const std::string& p_strValor, const std::string& clase, std::int32_t p_lngAncho)
{
    if (clase == "IMPORTE") {
        runtime::Currency importe;
        if (!runtime::Currency::fromDouble(regional::Val(p_strValor) / 100.0, importe))
            platform::raiseFailure(runtime::err::Overflow);
        return ajustar(QLG_FOR::strCurrencyVAL_PAN(importe, "E"), QLG_STR::CampoTexto,
                                      QLG_STR::AlineadoDerecha, p_lngAncho);
    }
    if (clase == "CODIGO_IZQ" || clase == "CODIGO_DER")
        return ajustar(strNumeroPlano(regional::Val(p_strValor)), QLG_STR::CampoNumerico,
                                      clase == "CODIGO_IZQ" ? QLG_STR::AlineadoIzquierda : QLG_STR::AlineadoDerecha,
                                      p_lngAncho);
    if (clase == "NUMERO" || clase == "NUMERO_CERO") {
        const double numero = regional::Val(p_strValor);
        const std::string text = numero == 0 ? (clase == "NUMERO" ? std::string() : "0") : strNumeroPlano(numero);
        return ajustar(text, QLG_STR::CampoTexto, QLG_STR::AlineadoDerecha, p_lngAncho);
    }
    if (clase == "FILLER" || clase == "OCULTO") return {};
    return ajustar(p_strValor, QLG_STR::CampoTexto, QLG_STR::AlineadoIzquierda, p_lngAncho);
}

std::string strTextoCampo(const std::string& p_strValor, const std::string& p_strTipoVisor, std::int32_t p_lngAncho)
{
    return strTextoClase(p_strValor, strClase(PiezasTipoVisor(p_strTipoVisor)), p_lngAncho);
}

std::int32_t lngLongitudDescripcion(const Collection& p_Descripcion)
{
    return static_cast<std::int32_t>(regional::Val(strItem(p_Descripcion, 5)));
}

// The columns of the descriptions, as strComponerRegistro reads each field's
// for every record; false when one is not a field's description.
bool booColumnas(const Collection& p_Descripciones, std::vector<CabecerasListado::Columna>& p_Columnas)
{
    for (std::int32_t i = 1; i <= p_Descripciones.count(); ++i) {
        const Collection* descripcion = coleccionItem(p_Descripciones, i);
        if (!descripcion) {
            p_Columnas.clear();
            return false;
        }
        const std::string tipoVisor = strItem(*descripcion, 13);
        p_Columnas.push_back({strClase(PiezasTipoVisor(tipoVisor)),
                              lngLongitudCampo(tipoVisor, lngLongitudDescripcion(*descripcion))});
    }
    return true;
}

// strComponerRegistro of a record's values, with its format's columns.
std::string strComponerColumnas(const Collection& p_Valores, const CabecerasListado::Cabecera& p_Cabecera)
{
    if (p_Valores.count() == 0 || p_Cabecera.columnas.empty())
        return strComponerRegistro(p_Valores, p_Cabecera.descripciones);
    std::string line;
    const bool ok = platform::guarded("Componer Registro", [&] {
        for (std::size_t i = 0; i < p_Cabecera.columnas.size(); ++i) {
            const Collection* valor = coleccionItem(p_Valores, static_cast<std::int32_t>(i + 1));
            if (!valor) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
            const CabecerasListado::Columna& columna = p_Cabecera.columnas[i];
            line += strTextoClase(strItem(*valor, 2), columna.clase, columna.ancho);
            line += ' ';
        }
    });
    return ok ? line : std::string();
}

}  // namespace

std::string strItem(const Collection& p_Entrada, std::int32_t p_intItem)
{
    std::string text;
    if (const runtime::Variant* value = p_Entrada.find(p_intItem)) value->toString(text);
    return text;
}

std::vector<std::string> PiezasTipoVisor(const std::string& p_strTipoVisor)
{
    // The base library's split at "," with trimming, padded to ten pieces,
    // done in place: it runs for every field of every listed record.
    std::vector<std::string> lista;
    std::string_view resto = p_strTipoVisor;
    while (!resto.empty()) {
        const std::size_t coma = resto.find(',');
        lista.emplace_back(runtime::trimView(resto.substr(0, coma)));
        if (coma == std::string_view::npos) break;
        resto = runtime::trimView(resto.substr(coma + 1));
    }
    if (lista.size() < 10) lista.resize(10);
    return lista;
}

void TiposVisor(std::vector<std::string>& p_Lista)
{
    for (const char* word : {"IMPORTE", "NUMERO", "CODIGO_DER", "CODIGO_IZQ", "NUMERO_CERO", "FILLER", "OCULTO"})
        p_Lista.emplace_back(word);
}

std::int32_t lngLongitudCampo(const std::string& p_strTipoVisor, std::int32_t p_lngLongitud)
{
    if (booEsImporte(p_strTipoVisor)) return p_lngLongitud + p_lngLongitud / 3 + 1;
    return p_lngLongitud;
}

std::string strFormateoValor(const Collection& p_Descripciones, std::int32_t p_intCampo)
{
    std::string text;
    platform::guarded("Formateo Valor", [&] {
        const Collection* descripcion = coleccionItem(p_Descripciones, p_intCampo);
        if (!descripcion) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        const std::string tipoVisor = strItem(*descripcion, 13);
        if (booOcultoOFiller(PiezasTipoVisor(tipoVisor))) return;
        text = ajustar(runtime::trim(strItem(*descripcion, 9)), QLG_STR::CampoTexto,
                                      booEsImporte(tipoVisor) ? QLG_STR::AlineadoDerecha : QLG_STR::AlineadoIzquierda,
                                      lngLongitudCampo(tipoVisor, lngLongitudDescripcion(*descripcion)));
    });
    return text;
}

std::string strComponerRegistro(const Collection& p_Valores, const Collection& p_Descripciones)
{
    std::string line;
    const bool ok = platform::guarded("Componer Registro", [&] {
        const bool cabecera = p_Valores.count() == 0;
        for (std::int32_t i = 1; i <= p_Descripciones.count(); ++i) {
            if (cabecera) {
                line += strFormateoValor(p_Descripciones, i);
            } else {
                const Collection* descripcion = coleccionItem(p_Descripciones, i);
                const Collection* valor = coleccionItem(p_Valores, i);
                if (!descripcion || !valor) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
                const std::string tipoVisor = strItem(*descripcion, 13);
                line += strTextoCampo(strItem(*valor, 2), tipoVisor,
                                      lngLongitudCampo(tipoVisor, lngLongitudDescripcion(*descripcion)));
            }
            line += ' ';
        }
    });
    return ok ? line : std::string();
}

std::int32_t intNivelFormato(const std::string& p_strFormato, const std::string& p_strFormatoDesconocido)
{
    if (p_strFormato == p_strFormatoDesconocido) return 2;
    const double nivel = regional::Val(p_strFormato);
    if (nivel < 0 || nivel > 100) return 0;
    return static_cast<std::int32_t>(nivel);
}

std::string strCarpetaListado(const clsVisor& p_Visor)
{
    std::string base = runtime::trim(p_Visor.strRutaFicImp).empty() ? platform::installationFolder() : p_Visor.strRutaFicImp;
    return QLG_FIC::strComponerRuta(base, p_Visor.strIdioma == "C" ? "VISOR" : "BISOREA");
}

std::string strNombreListado(const std::string& p_strPrefijo, const runtime::Date& p_Momento)
{
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", p_Momento.year(), p_Momento.month(), p_Momento.day(),
                  p_Momento.hour(), p_Momento.minute(), p_Momento.second());
    return runtime::trim(p_strPrefijo) + "_" + stamp + ".txt";
}

bool booListarFichero(clsVisor& p_Visor, const std::string& p_strFichero, bool p_booInternet, SalidaListado& p_Salida)
{
    LectorLineas lector;
    if (!platform::guarded("Click Boton", [&] {
            if (!lector.booAbrir(p_strFichero)) platform::raiseFailure(53);  // file not found
        }))
        return false;
    // The headings kept from the files listed before hold while the formats
    // are as they were then.
    std::shared_ptr<CabecerasListado>& cabeceras = p_Visor.cabecerasListado;
    if (cabeceras && (cabeceras->de != p_Visor.GesFicheros || !cabeceras->estado->current(*p_Visor.GesFicheros)))
        cabeceras.reset();
    if (!cabeceras && p_Visor.GesFicheros) {
        platform::quietly([&] {
            auto nuevas = std::make_shared<CabecerasListado>();
            nuevas->de = p_Visor.GesFicheros;
            nuevas->estado = std::make_unique<const formats::FormatsSnapshot>(*p_Visor.GesFicheros);
            cabeceras = std::move(nuevas);
        });
    }
    std::string anterior;
    std::string sangria;
    // The heading of `anterior`: the formats do not change while a file is
    // listed, so it is looked for again only when the format changes. One
    // whose making showed a box is made again each time, as the box is.
    const CabecerasListado::Cabecera* cabecera = nullptr;
    CabecerasListado::Cabecera suelta;
    bool ok = true;
    std::string bytes;
    std::int64_t posicion = 0;
    std::int64_t leidos = 0;
    while (ok && lector.booLeerLinea(bytes, posicion, leidos)) {
        ok = platform::guarded("Click Boton", [&] {
            if (p_booInternet) {
                if (!booLineaSubreg(bytes)) return;
                bytes = strRegistroXML(bytes);
            }
            if (bytes.empty()) return;
            const std::string linea = platform::toUtf8(platform::CodePage::Ansi, bytes);
            const std::string formato = p_Visor.strObtenerFormato(linea);
            if (formato.empty()) return;
            if (formato != anterior) {
                const auto guardada = cabeceras ? cabeceras->porFormato.find(formato)
                                                : std::unordered_map<std::string, CabecerasListado::Cabecera>::iterator();
                if (cabeceras && guardada != cabeceras->porFormato.end()) {
                    cabecera = &guardada->second;
                } else {
                    CabecerasListado::Cabecera nueva;
                    const std::uint64_t cajas = platform::messageBoxesShown();
                    p_Visor.GesFicheros->ObtenerDatosFormato(formato, nueva.descripciones);
                    nueva.texto = strComponerRegistro(Collection(), nueva.descripciones);
                    booColumnas(nueva.descripciones, nueva.columnas);
                    if (cabeceras && platform::messageBoxesShown() == cajas) {
                        cabecera = &cabeceras->porFormato.emplace(formato, std::move(nueva)).first->second;
                    } else {
                        suelta = std::move(nueva);
                        cabecera = &suelta;
                    }
                }
                anterior = formato;
                sangria.assign(static_cast<std::size_t>(2 * intNivelFormato(formato, p_Visor.strFormatoDesconocido)), ' ');
                p_Salida.Linea(true, "", 7);
                p_Salida.Linea(true, sangria + cabecera->texto, p_Visor.lngTamaño);
                p_Salida.Linea(true, sangria + std::string(runtime::charCount(runtime::trim(cabecera->texto)), '-'),
                               p_Visor.lngTamaño);
            }
            Collection valores;
            if (!p_Visor.GesFicheros->booFTO_CamposValoresCOL(linea, valores, formato)) {
                ok = false;
                return;
            }
            p_Salida.Linea(false, sangria + strComponerColumnas(valores, *cabecera), p_Visor.lngTamaño);
        }) && ok;
    }
    return ok;
}

ListadoFichero::~ListadoFichero() { Descartar(); }

bool ListadoFichero::booAbrir(const std::string& p_strCarpeta, const std::string& p_strNombre)
{
    Descartar();
    if (!QLG_FIC::booExisteCarpeta(p_strCarpeta) && !QLG_FIC::booCrearCarpeta(p_strCarpeta)) return false;
    platform::TempFile temporal;
    if (!temporal.create("~lst", ".tmp", p_strCarpeta)) return false;
    m_file = std::fopen(temporal.path().c_str(), "wb");
    if (!m_file) return false;
    m_temporal = temporal.release();
    m_ruta = QLG_FIC::strComponerRuta(p_strCarpeta, p_strNombre);
    m_fallo = false;
    return true;
}

void ListadoFichero::Linea(bool, const std::string& p_strTexto, std::int32_t)
{
    if (!m_file) return;
    const std::string bytes = platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strTexto) + "\r\n";
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_fallo = true;
}

bool ListadoFichero::booTerminar()
{
    if (!m_file) return false;
    const bool escrito = std::fflush(m_file) == 0 && !m_fallo;
    const bool cerrado = std::fclose(m_file) == 0;
    m_file = nullptr;
    std::error_code error;
    if (escrito && cerrado) std::filesystem::rename(m_temporal, m_ruta, error);
    if (!escrito || !cerrado || error) {
        Descartar();
        return false;
    }
    m_temporal.clear();
    return true;
}

void ListadoFichero::Descartar()
{
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    if (!m_temporal.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_temporal, ignored);
    }
    m_temporal.clear();
}

}  // namespace viewer
