// The change of a declarant's tax identifier as this system configures it:
// the declarant table with its NIF, the person table, the texts in the
// user's language, the check that the new NIF is no other declarant's, and
// what follows the NIF (the returns' identifiers, their import marks and
// their book files), all changed in the engine's one transaction.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "declarants/clsModNifPublica.h"

namespace declarants {

// The returns of the declarant renamed from the old NIF to the new one: the
// identifiers in DECLARACIONES and MARCAS_IMPORTACION and the book files of
// the data folder. A file that cannot be renamed fails the change.
class RenombradoDeclaraciones : public SeguidorCambioNif {
public:
    bool booAplicar(db::Database& p_Dtb, const std::string& p_strNifAnterior, const std::string& p_strNifNuevo,
                    std::string& p_strMensaje) override;
    void Deshacer() override;

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_renombrados;  // from, to
};

class clsModNifPrivada {
public:
    explicit clsModNifPrivada(std::string p_strIdioma = "C");

    // "NIF" 1 and 2 into the engine, "VAL" 15 and 14 into the dialog's texts.
    bool booCargarMensajes();
    // True when the NIF may become that of an object of the kind.
    bool booValidarNif(const std::string& p_strObjeto, const std::string& p_strNif, std::string& p_strMensaje);
    // The change from the old NIF to the new one on the user database file,
    // through a connection of its own; p_strMensaje says why it failed.
    bool booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo,
                       std::string& p_strMensaje, bool& p_booExistente);

    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strIdioma) { m_strIdioma = p_strIdioma; }

    clsModNifPublica objModNif;
    std::string strBaseDatos;       // the user database file
    std::string strTabla = "DECLARANTES";
    std::string strCampo = "NIF";
    std::string strMSG_NoSeModificoNif;
    std::string strMSG_NifIncorrecto;

private:
    std::string m_strIdioma;
    RenombradoDeclaraciones m_seguidor;
};

}  // namespace declarants
