#include "barcodes/clsXuqCode1D.h"

#include "barcodes/clsConvAnagr.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/QLG_STR.h"
#include "packed/clsMD5.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/RandomSource.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace {

using QLG_STR::AlineadoDerecha;
using QLG_STR::AlineadoIzquierda;
using QLG_STR::CampoNumerico;
using QLG_STR::CampoTexto;

std::mutex& guard() {
    static std::mutex m;
    return m;
}
std::shared_ptr<clsXuqCode1D::Renderer>& renderer() {
    static std::shared_ptr<clsXuqCode1D::Renderer> r;
    return r;
}

// A new file for the picture: the base name, or with "_2", "_3"... when a
// picture of that name is there already (also in capitals, as names were
// once compared). The name ends in ".bmp", the extension the control writes.
std::string claimPictureName(const std::string& folder, const std::string& base) {
    for (unsigned attempt = 1; attempt <= 1000; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "_" + std::to_string(attempt);
        if (QLG_FIC::booExisteFichero(folder + name + ".BMP")) continue;
        std::string path;
        int systemError = 0;
        if (platform::createNewFile([&](unsigned) { return folder + name + ".bmp"; }, 1, path, systemError))
            return path;
        if (systemError != EEXIST) throw platform::fileFailure(systemError, folder + name + ".bmp");
    }
    throw platform::fileFailure(EEXIST, "");
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The number a text begins with, as decimal text (0 when none).
std::string leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string digits;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    return digits.empty() ? "0" : digits;
}

}  // namespace

namespace barcodes {

std::string strDigitoControl(const std::string& p_strBase12, const std::string& p_strEmisor) {
    // Thirteen digits exceed 32 bits: the sum is kept in 64.
    const std::uint64_t suma = std::stoull(p_strBase12.empty() ? "0" : p_strBase12) +
                               std::stoull(p_strEmisor.empty() ? "0" : p_strEmisor);
    const std::uint64_t resto = suma % 7;
    return resto == 0 ? "7" : std::to_string(resto);
}

bool booImporte(runtime::Currency p_curImporte, std::string& p_strDigitos) {
    p_strDigitos.clear();
    const std::int64_t raw = p_curImporte.raw();
    if (raw <= 0) return true;
    const std::int64_t centesimas = raw / 100;
    const std::string digits = std::to_string(centesimas);
    if (digits.size() > 12) return false;
    if (centesimas > 0) p_strDigitos = digits;
    return true;
}

std::string strDigitosFinales(const std::string& p_strDigest, std::size_t n) {
    std::string result;
    for (std::size_t i = p_strDigest.size(); i-- > 0 && result.size() < n;) {
        if (std::isdigit(static_cast<unsigned char>(p_strDigest[i]))) result.insert(result.begin(), p_strDigest[i]);
    }
    return result;
}

}  // namespace barcodes

std::shared_ptr<clsXuqCode1D::Renderer> clsXuqCode1D::installRenderer(std::shared_ptr<Renderer> r) {
    std::lock_guard lock(guard());
    std::swap(renderer(), r);
    return r;
}


clsXuqCode1D::clsXuqCode1D() {
    platform::quietly([&] { strRutaIni_ = QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioWindows(), "XUQCODE1D.INI"); });
    platform::quietly([&] { CargarFormatos(); });
}

void clsXuqCode1D::AgregarFormato(const std::string& nombre, const std::string& codigo, std::int32_t ancho,
                                  std::int32_t alto, std::int32_t anchoOcx) {
    platform::guarded("AgregarFormato",
                      [&] { colFormatos_[nombre] = Formato{nombre, codigo, ancho, alto, anchoOcx, {}}; });
}

void clsXuqCode1D::AgregarCampo(const std::string& formato, const std::string& campo, std::int32_t longitud,
                                std::int16_t alineacion, std::int16_t tipo, const std::string& defecto,
                                bool constante) {
    platform::guarded("AgregarCampo", [&] {
        std::string valor = defecto;
        if (!strRutaIni_.empty() && QLG_FIC::booExisteFichero(strRutaIni_))
            valor = runtime::trim(QLG_FINI::strLeerClaveIni(strRutaIni_, formato, campo, defecto));
        colFormatos_.at(formato).CAMPOS.push_back(Campo{campo, longitud, alineacion, tipo, constante, valor});
    });
}

void clsXuqCode1D::CargarFormatos() {
    platform::guarded("CargarFormatos", [&] {
        AgregarFormato("F02", "A", 4100, 600, 6400);
        AgregarCampo("F02", "CABECERA", 5, AlineadoDerecha, CampoNumerico, "90017", true);
        AgregarCampo("F02", "EMISOR", 5, AlineadoDerecha, CampoNumerico, "75024", true);
        AgregarCampo("F02", "COMPLEMENTO", 1, AlineadoDerecha, CampoNumerico, "0", true);
        AgregarCampo("F02", "MODELO", 3, AlineadoDerecha, CampoNumerico, "", false);
        AgregarCampo("F02", "ORIGEN", 1, AlineadoDerecha, CampoNumerico, "3", true);
        AgregarCampo("F02", "JUSTIFICANTE8", 8, AlineadoDerecha, CampoNumerico, "", false);
        AgregarCampo("F02", "DC", 1, AlineadoDerecha, CampoNumerico, "", false);

        AgregarFormato("F01", "B", 4900, 600, 7800);
        AgregarCampo("F01", "CABECERA", 5, AlineadoDerecha, CampoNumerico, "90016", true);
        AgregarCampo("F01", "EMISOR", 5, AlineadoDerecha, CampoNumerico, "75024", true);
        AgregarCampo("F01", "NIF", 9, AlineadoIzquierda, CampoTexto, "0", false);
        AgregarCampo("F01", "ANAGRAMA", 4, AlineadoIzquierda, CampoTexto, "", false);

        AgregarFormato("F03", "C", 7700, 800, 14000);
        AgregarCampo("F03", "IDENTIFICADOR", 2, AlineadoIzquierda, CampoNumerico, "90", true);
        AgregarCampo("F03", "FORMATO", 3, AlineadoIzquierda, CampoNumerico, "539", true);
        AgregarCampo("F03", "EMISOR", 5, AlineadoIzquierda, CampoNumerico, "75024", true);
        AgregarCampo("F03", "JUSTIFICANTE13", 13, AlineadoDerecha, CampoNumerico, "", false);
        AgregarCampo("F03", "IMPORTE", 12, AlineadoDerecha, CampoNumerico, "", false);
        AgregarCampo("F03", "MODELO", 3, AlineadoDerecha, CampoNumerico, "", false);
        AgregarCampo("F03", "EJERCICIO2", 2, AlineadoDerecha, CampoNumerico, "", false);
        AgregarCampo("F03", "NIF", 9, AlineadoIzquierda, CampoTexto, "", false);
        AgregarCampo("F03", "PERIODO", 2, AlineadoDerecha, CampoTexto, "", false);
        AgregarCampo("F03", "ANAGRAMA", 4, AlineadoIzquierda, CampoTexto, "", false);
    });
}

std::string clsXuqCode1D::strValorDefecto(const std::string& p_strFormato, const std::string& p_strCampo) const {
    std::string valor;
    platform::guarded("strValorDefecto", [&] {
        for (const Campo& campo : colFormatos_.at(p_strFormato).CAMPOS) {
            if (campo.NOMBRE == p_strCampo) valor = campo.VALOR_DEFECTO;
        }
    });
    return valor;
}

std::string clsXuqCode1D::strGenerarRegistro(const std::string& p_strFormato,
                                             const std::map<std::string, std::string>& p_colValores) const {
    std::string registro;
    platform::guarded("strGenerarRegistro", [&] {
        const Formato& formato = colFormatos_.at(p_strFormato);
        std::string texto;
        std::int32_t total = 0;
        for (const Campo& campo : formato.CAMPOS) {
            total += campo.LONGITUD;
            std::string valor = campo.VALOR_DEFECTO;
            if (!campo.VALOR_CONSTANTE) {
                const auto found = p_colValores.find(campo.NOMBRE);
                if (found == p_colValores.end()) {
                    platform::MsgBox(runtime::systemText("barcodes.sinValorCampo", {campo.NOMBRE}),
                                     platform::vb::Information);
                    valor.clear();
                } else {
                    valor = found->second;
                }
            }
            texto += QLG_STR::strJustificar(valor, campo.TIPO, campo.ALINEACION, campo.LONGITUD);
        }
        // Widths are in characters: a name code with Ñ is one character longer in UTF-8.
        if (static_cast<std::int32_t>(runtime::charCount(texto)) != total) {
            platform::MsgBox(runtime::systemText("barcodes.longitudRegistro", {texto}), platform::vb::Information);
            return;
        }
        registro = texto;
    });
    return registro;
}

bool clsXuqCode1D::booDibujar(const std::string& titulo, const std::string& base,
                              const std::string& p_strRegistro, std::int32_t anchoOcx, std::string& p_strArchivo) {
    std::string path;
    if (!platform::guarded(titulo, [&] { path = claimPictureName(QLG_FIC::strDirectorioTemporal(), base); }))
        return false;
    std::shared_ptr<Renderer> r;
    {
        std::lock_guard lock(guard());
        r = renderer();
    }
    bool ok = platform::guarded(titulo, [&] {
        if (!r) throw platform::Failure(runtime::systemText("barcodes.sinDibujo"));
    });
    ok = ok && r->booObtenerCodigoBarras(p_strRegistro, path, anchoOcx);
    if (!ok) {
        QLG_FIC::booBorrarFichero(path);
        return false;
    }
    p_strArchivo = path;
    return true;
}

bool clsXuqCode1D::booObtenerBMP_EAN128(const std::string& p_strRegistro, std::string& p_strArchivo,
                                        std::int32_t p_lngAnchoImpresion, std::int32_t p_lngAltoImpresion,
                                        std::int32_t p_lngAnchoOCX) {
    const runtime::Date now = platform::clock().now();
    const std::string base = "XUQBMPRBC_D_" + std::to_string(p_lngAnchoImpresion) + "_" +
                             std::to_string(p_lngAltoImpresion) + "_" + std::to_string(now.year()) +
                             twoDigits(now.month()) + twoDigits(now.day()) + twoDigits(now.hour()) +
                             twoDigits(now.minute()) + twoDigits(now.second());
    return booDibujar("booObtenerBMP_EAN128", base, p_strRegistro, p_lngAnchoOCX, p_strArchivo);
}

bool clsXuqCode1D::booObtenerBMP(const std::string& p_strFormato, const std::string& p_strJustificante8,
                                 const std::string& p_strRegistro, std::string& p_strArchivo) {
    std::string base;
    std::int32_t ancho = 0;
    if (!platform::guarded("booObtenerBMP", [&] {
            const Formato& f = colFormatos_.at(p_strFormato);
            base = "XUQBMPRBC_" + f.CODIGO_BMP + "_" + std::to_string(f.ANCHO_BMP) + "_" +
                   std::to_string(f.ALTO_BMP) + "_" + p_strJustificante8;
            ancho = f.ANCHO_OCX;
        }))
        return false;
    return booDibujar("booObtenerBMP", base, p_strRegistro, ancho, p_strArchivo);
}

bool clsXuqCode1D::booGenerarEtiquetas(const std::string& p_strModelo, const std::string& p_strNif, bool p_booPF,
                                       const std::string& p_strNombre, std::int32_t p_lngEjDevengo,
                                       const std::string& p_strPeriodo, runtime::Currency p_curResultado,
                                       std::string& p_strIdentificativo_REG, std::string& p_strIdentificativo_BMP,
                                       std::string& p_strJustificante_REG, std::string& p_strJustificante_BMP,
                                       std::string& p_strDatosContables_REG, std::string& p_strDatosContables_BMP) {
    p_strIdentificativo_REG.clear();
    p_strIdentificativo_BMP.clear();
    p_strJustificante_REG.clear();
    p_strJustificante_BMP.clear();
    p_strDatosContables_REG.clear();
    p_strDatosContables_BMP.clear();
    std::string bmp[3];
    std::string reg[3];
    std::string receipt13;
    std::string receipt8;
    const bool ok = platform::guarded("booGenerarEtiquetas", [&] {
        const runtime::Date now = platform::clock().now();
        const std::string hora = twoDigits(now.hour()) + twoDigits(now.minute()) + twoDigits(now.second());
        const std::string fecha = std::to_string(now.year()) + twoDigits(now.month()) + twoDigits(now.day());
        const std::string modelo =
            QLG_STR::strJustificar(leadingNumber(p_strModelo), CampoNumerico, AlineadoDerecha, 3);
        std::string anagrama;
        if (p_booPF) clsConvAnagr().booGenerarAnagrama(p_strNombre, anagrama);
        anagrama = QLG_STR::strJustificar(anagrama, CampoTexto, AlineadoIzquierda, 4);

        char azar[16];
        std::snprintf(azar, sizeof azar, "%08d", platform::randomSource().between(0, 99999999));
        platform::guarded("strGenerarClaveMD5", [&] {
            const std::string digest =
                runtime::trimUpper(clsMD5().DigestStrToHexStr(p_strNif + fecha + hora + azar));
            receipt8 = barcodes::strDigitosFinales(digest, 8);
        });
        const std::string base12 = modelo + strValorDefecto("F02", "ORIGEN") + receipt8;
        const std::string dc = barcodes::strDigitoControl(base12, strValorDefecto("F02", "EMISOR"));
        receipt13 = base12 + dc;
        const std::string anio = std::to_string(p_lngEjDevengo);
        const std::string ejercicio2 = anio.size() >= 2 ? anio.substr(anio.size() - 2) : anio;
        std::string importe;
        if (!barcodes::booImporte(p_curResultado, importe)) {
            platform::MsgBox(runtime::systemText("barcodes.importeLargo"), platform::vb::Information);
            return false;
        }
        const std::map<std::string, std::string> valores{
            {"MODELO", modelo},   {"PERIODO", p_strPeriodo},  {"NIF", p_strNif},
            {"ANAGRAMA", anagrama}, {"EJERCICIO2", ejercicio2}, {"IMPORTE", importe},
            {"JUSTIFICANTE8", receipt8}, {"JUSTIFICANTE13", receipt13}, {"DC", dc}};
        const char* formatos[3] = {"F01", "F02", "F03"};
        bool todo = true;
        for (int i = 0; i < 3; ++i) {
            reg[i] = strGenerarRegistro(formatos[i], valores);
            if (reg[i].empty()) todo = false;
        }
        for (int i = 0; i < 3; ++i) {
            if (reg[i].empty() || !booObtenerBMP(formatos[i], receipt8, reg[i], bmp[i])) todo = false;
        }
        return todo;
    });
    if (!ok) {
        for (const std::string& path : bmp) {
            if (!path.empty()) QLG_FIC::booBorrarFichero(path);
        }
        return false;
    }
    p_strIdentificativo_REG = reg[0];
    p_strIdentificativo_BMP = bmp[0];
    p_strJustificante_REG = receipt13;
    p_strJustificante_BMP = bmp[1];
    p_strDatosContables_REG = reg[2];
    p_strDatosContables_BMP = bmp[2];
    return true;
}
