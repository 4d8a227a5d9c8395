// A custom format file held in memory: user-defined import formats kept in
// a settings file of INI form (section General, one section per format and
// one per field). It loads and saves the file, edits single fields, imports
// formats of a loaded processor, and reads, validates and builds records.
#pragma once

#include <cstdint>
#include <string>

#include "formats/clsFPFormato.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsProcesadorFicheros;

class clsFPFichero final : public runtime::Object {
public:
    clsFPFichero();
    std::string typeName() const override { return "clsFPFichero"; }

    const std::string& strDescripcionCAS() const { return m_strDescripcionCAS; }
    void strDescripcionCAS(std::string v) { m_strDescripcionCAS = std::move(v); }
    const std::string& strDescripcionEUS() const { return m_strDescripcionEUS; }
    void strDescripcionEUS(std::string v) { m_strDescripcionEUS = std::move(v); }
    // The formats (clsFPFormato) in file order, keyed by name.
    runtime::Collection& colFormatos() const { return *m_colFormatos; }
    void colFormatos(runtime::CollectionPtr v) { m_colFormatos = v ? std::move(v) : runtime::Collection::create(); }
    const std::string& strFichero() const { return m_strFichero; }
    bool booCargar(const std::string& p_strFichero);
    bool booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo);
    bool booModificarCampo(const std::string& p_strFormato, const std::shared_ptr<clsFPCampo>& p_objCampo);
    bool booGuardar(const std::string& p_strFichero);
    bool booFTO_MAC(const std::string& p_strRegistro, runtime::Collection& p_colValores, std::string& p_strFormato,
                    bool p_booValidar, bool p_booRecuperarValoresNoImportables, runtime::Collection* p_colErrores);
    bool booRecuperarValoresRegistro(const std::string& p_strRegistro, runtime::Collection& p_colValores,
                                     std::string& p_strFormato, bool p_booValidar,
                                     bool p_booRecuperarValoresNoImportables, runtime::Collection* p_colErrores,
                                     bool p_booPorContador);
    // Formats of the processor listed by name or 1-based position (all of
    // them, last first, when no list is given).
    bool booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros, const runtime::Collection* p_colFormatos);
    std::string strGenerarRegistro(const std::string& p_strFormato, const runtime::Collection& p_colValores) const;
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const std::string& p_strFormato, runtime::Collection& p_colDatos) const;

private:
    std::shared_ptr<clsFPFormato> Formato(const std::string& p_strFormato) const;

    std::string m_strDescripcionCAS;
    std::string m_strDescripcionEUS;
    runtime::CollectionPtr m_colFormatos;
    std::string m_strFichero;
};

}  // namespace formats
