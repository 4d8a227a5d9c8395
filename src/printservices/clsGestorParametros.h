// The parameters of one print-module run: their definitions are rows of the
// reference table WV_PARAMETROS (name, INI section and key, default, type,
// mandatory flag, dialog control, order), their values are read from the
// parameter file Ostrelo wrote, or from the parameter dialog's file when the
// program was started without one. Everything later asks for values by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace printservices {

class clsGestorParametros {
public:
    // Values are read into a buffer of this size, as the system's profile
    // read does: at most 254 characters come back.
    static constexpr std::size_t kBufferIni = 255;

    std::string strFicheroParametros;

    const std::string& strFicheroINI() const { return m_strFicheroINI; }
    void strFicheroINI(const std::string& p_strValor) { m_strFicheroINI = p_strValor; }

    // Replace the default of the definition named p_strNomClave, in place.
    void FicheroDatosDefecto(const std::string& p_strValor, const std::string& p_strNomClave);
    void FicheroLOGDefecto(const std::string& p_strValor, const std::string& p_strNomClave);

    std::int32_t lngParametro(const std::string& p_strNombre) const;
    std::string strParametro(const std::string& p_strNombre) const;
    void strParametro(const std::string& p_strNombre, const std::string& p_strValor);
    bool BooXuq() const;
    bool BooAbrirPDF() const;
    std::string strParametroCont(std::int16_t p_intContador) const;

    bool booCargarConfiguracion(db::Database* p_Dtb, const std::string& p_strTabla);
    // The definitions another manager loaded. The rows are shared between
    // the two until either changes a default: that one then takes copies of
    // its own, so the change stays with it.
    void CopiarConfiguracion(const clsGestorParametros& p_Cargado);
    bool booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado, bool p_booValDef);
    bool booValidarParametros(std::string& p_strError) const;

    const runtime::Collection& colParametros() const { return m_colParametros; }
    // The values as read: a default printer not asked for yet (see
    // m_colImpresorasPendientes) is still the empty text here.
    const runtime::Collection& colValoresParametros() const { return m_colValoresParametros; }

private:
    bool booLeerIndicador(const std::string& p_strClave, bool p_booAvisar) const;
    // Rows shared by CopiarConfiguracion replaced by copies of their own.
    void SepararFilas();

    // A parameter whose default is the default printer and whose file gives
    // it no value: the system's printers are asked the first time its value
    // is read by name or order, or checked, on the thread that reads it (the
    // module's own). Asking them loads the system's print support, which a
    // run that prints nowhere but into a PDF never needs.
    bool booQuitarImpresoraPendiente(const std::string& p_strNombre) const;
    void AsignarImpresoraPendiente(const std::string& p_strNombre) const;

    runtime::Collection m_colParametros;
    mutable runtime::Collection m_colValoresParametros;
    mutable std::vector<std::string> m_colImpresorasPendientes;
    std::string m_strFicheroINI;
    mutable bool m_booFilasCompartidas = false;
};

}  // namespace printservices
