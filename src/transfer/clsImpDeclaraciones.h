// The transfer of returns between installations. Export lists the returns
// of the user database and writes the marked ones into a transfer container,
// one item per return holding its book database (with the declarant and
// the return in its PROPIEDADES); import lists the returns a container holds
// and takes the marked ones over through the book manager. The window that
// drives it receives its progress texts and hands it its message texts.
#pragma once

#include "runtime/Collection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Database;
}

namespace transfer {

// What the transfer asks of the window that drives it.
class VentanaTransferencia {
public:
    virtual ~VentanaTransferencia() = default;
    virtual void MensajeProgreso(const std::string& p_strMensaje) = 0;
    virtual std::string strMensaje(std::int32_t p_lngCodigo) = 0;
};

class clsImpDeclaraciones {
public:
    bool booCargarDatosImportacion(const std::string& p_strFicheroMultiple, VentanaTransferencia* p_objControl);
    bool booCargarDatosExportacion(VentanaTransferencia* p_objControl, std::int32_t p_lngEjercicio);
    bool booTransferirDeclaraciones(VentanaTransferencia* p_frmControl, std::int32_t& p_lngDecs);
    // The return list: entries keyed "K_" + NIF + "_" + IDENTIFICATIVO, each
    // a collection of NIF, NOMBRE, EJERCICIO, PERIODO, TIPO, IDENTIFICATIVO
    // (texts), IMPORTAR (Boolean) and $KEY$.
    runtime::CollectionPtr colDeclaraciones();
    bool booExportarDeclaraciones(const std::string& p_strFicheroDestino, VentanaTransferencia* p_objControl);
    std::string strCampoTag(const runtime::Collection& p_colDec);
    runtime::CollectionPtr colObtenerTag(const std::string& p_strCampoTag);
    // MAX(NUMERO) of T_VERSION of the open database, or of the file opened
    // read-only when none is given; 0 when empty or on failure.
    std::int32_t lngObtenerVersionBD(const std::string& p_strBD, db::Database* p_Dtb);

    static constexpr const char* kCamposTag[6] = {"NIF", "NOMBRE", "EJERCICIO", "PERIODO", "TIPO", "IDENTIFICATIVO"};

private:
    bool booCargarDeclaracionesOrigen(db::Database& p_Dtb, std::int32_t p_lngEjercicio);
    static std::string strClaveDeclaracion(const runtime::Collection& p_colEntrada);
    std::int32_t lngNumeroSeleccionadas() const;
    std::string strMensajeVentana(std::int32_t n) const;
    void InformarProgreso(const std::string& p_strTexto, std::int32_t n = 0) const;
    void VaciarDeclaraciones() { m_colDeclaraciones.reset(); }

    runtime::CollectionPtr m_colDeclaraciones;
    std::string m_strFicheroMultiple;
    VentanaTransferencia* m_ventana = nullptr;
};

// A value of an entry of the return list as text; "" when missing.
std::string strValorEntrada(const runtime::Collection& p_colEntrada, const std::string& p_strCampo);
bool booEntradaMarcada(const runtime::Collection& p_colEntrada);

}  // namespace transfer
