// The print module's parameter file: an INI file with the one section
// "Parametros" and its eighteen keys, written in their fixed order by the
// filing hand-over and read back by the print module.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace filing {

class FicheroParametrosImpresion {
public:
    static constexpr const char* kSeccion = "Parametros";
    // The keys in the order they are written.
    static constexpr std::array<const char*, 18> kClaves = {
        "CopiasInteresado", "COPIASADMINISTRACION", "IMPRESORA",      "IDIOMA",     "FICHERODATOS", "FICHEROERRORES",
        "FICHEROINTERNET",  "FormatoDatos",         "XUQ",            "ORIGENGRABACION", "PREVISUALIZAR", "MostrarAvisos",
        "IMPORTACION",      "MOTIVO",               "FicheroPDF",     "AbrirPDF",   "UNIDAD",       "TIPO_ORIGEN"};

    explicit FicheroParametrosImpresion(std::string p_strRuta) : m_strRuta(std::move(p_strRuta)) {}
    const std::string& strRuta() const { return m_strRuta; }

    // One key, as the hand-over writes it (a failed write shows its box and
    // the next key is written).
    void Escribir(const std::string& p_strClave, const std::string& p_strValor) const;
    // Keys written in one go, in the order given: the file is saved once; a
    // key refused shows its box as a failed one-key write does, and the
    // others are written.
    void Escribir(const std::vector<std::pair<std::string, std::string>>& p_Claves) const;
    // TIPO_ORIGEN, copied from the installation's Instal.ini.
    void EscribirMarcaOrigen() const;
    // A key as the print module reads it: the value as written, "" when absent.
    std::string strLeer(const std::string& p_strClave) const;

private:
    std::string m_strRuta;
};

}  // namespace filing
