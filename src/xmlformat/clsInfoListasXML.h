// The rows of the printed lists of one XML print file, gathered while the
// file is written and put, complete and renumbered, where each list first
// appeared (its bookmark line) when the file is closed. TFI lists regroup
// their declarant rows with their administrators; other lists number their
// rows 1, 2, 3... through the whole list, except the lists' total boxes of
// WV_TOTALES_LISTADOS, which keep their sequence.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "printengine/clsFicFC_XML.h"

namespace db {
class Database;
}

namespace xmlformat {

class FilePass;

class clsInfoListasXML : public printengine::clsInfoListasXML {
public:
    using Fila = printengine::BoxLines;
    using Lista = std::vector<Fila>;

    bool booListaRegistrada(const std::string& p_strKey) const override;
    bool booAgregarDatosLista(const std::string& p_strLista, const Fila& p_colDatos, std::int32_t p_lngND_Comun) override;
    // Replaces the bookmark lines of the file by their lists (the result
    // goes to p_strSalida when given, else over the file); nothing is
    // written when no list is registered, and the file is untouched on any
    // failure.
    bool booGenerarDatosListas(const std::string& p_strFicheroRIM_XML, const std::string& p_strBD,
                               const std::string& p_strModelo, const std::string& p_strSalida = {});
    bool booHayListas() const { return !colListasRegistradas.empty(); }

    // The row's sequence written again: n, or n.k when k > 0.
    static void AsignarSecuencia(Fila& p_Fila, std::int32_t p_lngNumero, std::int32_t p_lngSubNumero);
    static std::int32_t lngSecuenciaFila(const Fila& p_Fila);
    static std::int32_t lngCodigoFila(const Fila& p_Fila);
    static std::string strValorElemento(const Fila& p_Fila, const std::string& p_strElemento);
    static void GenerarDatosListaTFI(Lista& p_Lista);

private:
    bool booRecalcularNumerosSecuencia(Lista& p_Lista, db::Database* p_Dtb, const std::string& p_strModelo);
    bool booEscribirLista(FilePass& p_Salida, const Lista& p_Lista, const std::string& p_strFichero);

    std::unordered_map<std::string, Lista> colListasRegistradas;
    std::unordered_map<std::int32_t, bool> m_colTotales;  // one pass's answers
};

}  // namespace xmlformat
