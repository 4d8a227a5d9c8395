// The text and line procedures of the column report: values fitted to fixed
// widths, values in their printed patterns, column and header descriptions,
// and the rules, empty lines and totals line, printed on the report's
// printer surface.
#pragma once

#include "base/QLG_STR.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace documentsui {

// What the report needs of the printer: the installed printers, the current
// one, its orientation, lines one under the other, lines at a position, new
// sheets and the end of the job.
class SuperficieInforme {
public:
    virtual ~SuperficieInforme() = default;
    virtual std::vector<std::string> Impresoras() = 0;
    virtual void EstablecerImpresora(const std::string& p_strNombre) = 0;
    // False when the printer refuses the orientation (anything but 1 or 2).
    virtual bool booOrientacion(std::int32_t p_lngOrientacion) = 0;
    virtual std::int32_t Orientacion() = 0;
    virtual void Linea(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño) = 0;
    virtual void LineaEn(std::int32_t p_lngX, std::int32_t p_lngY, bool p_booNegrita, const std::string& p_strTexto,
                         std::int32_t p_lngTamaño) = 0;
    virtual void NuevaPagina() = 0;
    virtual void FinDocumento() = 0;
};

// The current printer, through the shared line printer.
SuperficieInforme& superficieImpresora();

namespace FInformes {

// Alignment and type codes.
inline constexpr std::int32_t AlinDerecha = QLG_STR::AlineadoDerecha;
inline constexpr std::int32_t AlinIzquierda = QLG_STR::AlineadoIzquierda;
inline constexpr std::int32_t AlinCentro = QLG_STR::AlineadoCentro;
inline constexpr std::int32_t TipoTexto = QLG_STR::CampoTexto;
inline constexpr std::int32_t TipoFecha = 32;
inline constexpr std::int32_t TipoEntero = QLG_STR::CampoNumerico;
inline constexpr std::int32_t TipoDosDecimales = 34;
inline constexpr std::int32_t TipoUnDecimal = 35;
inline constexpr std::int32_t TipoTresDecimales = 36;
inline constexpr std::int32_t TipoCuatroDecimales = 37;
inline constexpr std::int32_t TipoCincoDecimales = 38;

// Fits a text to a width: trailing blanks dropped, the sign of a whole
// number dropped, a longer text cut (a whole number keeps its rightmost
// characters) and trimmed, then filled by the alignment ("0" for a whole
// number, blanks otherwise).
std::string strJustificar(std::string p_strTexto, std::int32_t p_lngTipo, std::int32_t p_lngAlineacion,
                          std::int32_t p_lngAncho);
// The printed text of a value under its type code; with the show-zero flag
// unset, zero (and for most codes a negative number) prints empty.
std::string strFormatearValor(std::int32_t p_lngTipo, const runtime::Variant& p_Valor, bool p_booMostrarCero);
// The text of a value as the report reads it: numbers and dates in the
// regional forms.
std::string strTextoValor(const runtime::Variant& p_Valor);

void AgregarColumna(const std::string& p_strTitulo, std::int16_t p_intAncho, std::int32_t p_lngAlin,
                    std::int32_t p_lngTipo, std::int32_t p_lngAlinTit, bool p_booTotal, runtime::Collection& p_Destino,
                    bool p_booGrupo = false);
void AgregarLineaCabecera(runtime::Collection& p_Lineas);
void AgregarItemCabecera(const std::string& p_strValor, std::int16_t p_intAncho, runtime::Collection& p_Lineas);

void ImprimirTotales(SuperficieInforme& p_Impresora, runtime::Collection& p_Columnas, std::int16_t& p_intPosTotal,
                     const std::string& p_strLiteral);
void ImprimirSubrayado(SuperficieInforme& p_Impresora);
void ImprimirSeparador(SuperficieInforme& p_Impresora, std::int32_t p_lngVeces);
void ImprimirLineasBlanco(SuperficieInforme& p_Impresora, std::int32_t p_lngVeces);

}  // namespace FInformes

}  // namespace documentsui
