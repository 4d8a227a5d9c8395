// A plain report printed in the manner of a line printer: one fixed-pitch
// face, lines down the page from the top, values fitted to fixed widths,
// rules of underscores and dashes, a footer at a fixed place. Either rows
// under column titles with a totals line, or one free text word-wrapped.
// The page total of the footer is the number of pages the report prints.
#pragma once

#include "documents/ui/FInformes.h"
#include "runtime/Collection.h"

#include <cstdint>
#include <string>

namespace documentsui {

class clsInformeBase {
public:
    clsInformeBase();

    std::string strTitulo;
    std::string strSubTitulo;
    std::string Literal_Total;
    std::int16_t Pos_Total = 0;
    std::string strLineaPie;
    std::int32_t Orientacion = 1;
    bool ModoTexto = false;
    std::string m_Texto;
    std::string strIdioma;
    std::string strImpresora;

    // The rows are the caller's: the report keeps the collection, not a copy.
    void Datos(runtime::CollectionPtr p_colDatos);
    // Prints the report.
    void Inicializar();
    void AddCol(const std::string& p_strTitulo, std::int16_t p_intAncho, std::int32_t p_Alin, std::int32_t p_Tipo,
                std::int32_t p_Alin_Tit, bool p_booTotal);
    void AddLineaCabecera();
    void AddItemCabecera(const std::string& p_strValor, std::int16_t p_intTama);

    // The printer the report prints on; the current printer unless a test
    // stands in its own.
    void usarSuperficie(SuperficieInforme* p_Superficie) { m_impresora = p_Superficie; }

    // Pages of a column report of n rows, and the next line of a free text.
    static std::int32_t lngPaginasInforme(std::int64_t p_lngFilas, std::int32_t p_lngLineasPagina);
    static std::string strSiguienteLinea(std::string& p_strResto, std::size_t p_lngAncho);

private:
    bool booSeleccionarImpresora();
    bool booLanzarInforme();
    bool booLanzarTexto();
    void ImprimirCabecera();
    void ImprimirFila(const runtime::Collection& p_Fila, bool p_booConRaya);
    void ImprimirPie(std::int32_t p_lngPagina, std::int32_t p_lngTotal);
    // The footer of the full page, a new sheet and its header.
    void SaltoPagina(std::int32_t& p_lngPagina, std::int32_t p_lngTotal, std::int32_t& p_lngUsadas);

    SuperficieInforme* m_impresora;
    runtime::CollectionPtr m_colDatos;
    runtime::Collection m_colColumnas;
    runtime::Collection m_colCabecera;
    std::int32_t m_lngLineasPagina = 65;
};

}  // namespace documentsui
