// One open book database of a return: opened exclusively (a second opener,
// in this or another process, is refused), patched with the columns that
// older files lack, and closed when the object ends. Its table operations run
// statements, delete a record and close the gap in one transaction, give the
// highest and lowest record numbers, two flags of a stored record and the
// summary of the whole return. A quick check of the file may run beside it,
// and ends when the book closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/QuickCheck.h"
#include "runtime/Collection.h"

namespace books {

// The window told of long operations (the system calls it late-bound).
class ProgressReceiver {
public:
    virtual ~ProgressReceiver() = default;
    virtual void MensajeProceso(const std::string& p_strTexto) = 0;
};

class clsLibroFacturas {
public:
    clsLibroFacturas() = default;
    ~clsLibroFacturas();
    clsLibroFacturas(const clsLibroFacturas&) = delete;
    clsLibroFacturas& operator=(const clsLibroFacturas&) = delete;

    runtime::CollectionPtr colDatosDeclarante;
    runtime::CollectionPtr colDatosDeclaracion;
    std::shared_ptr<ProgressReceiver> objControlador;

    bool booConectado() const { return m_booConectado; }
    // The open database, or null when closed.
    db::Database* Dtb() { return m_booConectado ? &m_Dtb : nullptr; }
    const runtime::CollectionPtr& colDiseñoBD() const { return m_colDiseño; }
    std::string strNombreBD() const;
    std::string strNifDeclarante() const;
    std::string strRazonSocialDeclarante() const;

    bool booAbrir(const std::string& p_strArchivo);
    std::int32_t lngVersion();
    void Cerrar();
    // Has the engine's quick check read the open file beside the book's own
    // use of it, and calls `p_alDañado` when it finds damage: on the check's
    // thread, and never once the book is closed. What it found is a hint, to
    // be confirmed with booDañado on the book's own thread.
    void ComprobarEnSegundoPlano(std::function<void()> p_alDañado);
    // The engine's quick check on the book's own connection: true when it
    // finds damage, with the first fault it names.
    bool booDañado(std::string& p_strFallo);

    // ---- table operations ------------------------------------------------
    bool booModificacion(const std::string& p_strSQL);
    // Deletes the record and moves every later record down by one number, in
    // one transaction: a failure at any step leaves the table as it was.
    bool booBorrar(const std::string& p_strTabla, const runtime::Collection& p_colDatosRegistro);
    std::int32_t lngCalcularMaximo(const std::string& p_strTabla);
    std::int32_t lngCalcularMinimo(const std::string& p_strTabla);
    runtime::CollectionPtr colResumenDeclaracion();
    // The flag of the record of that number; "" when there is none.
    std::string strModificadoPan(const std::string& p_strTabla, std::int32_t p_lngNumRegistro);
    std::string strFacturaSuplida(const std::string& p_strTabla, std::int32_t p_lngNumRegistro);

private:
    void ModificacionesDiseño();
    void MensajeProceso(const std::string& p_strTexto);
    runtime::CollectionPtr colConsultaBD(const std::string& p_strSQL);
    std::int32_t lngPrimerNumero(const std::string& p_strSQL);
    std::string strPrimerTexto(const std::string& p_strSQL);

    db::Database m_Dtb;
    bool m_booConectado = false;
    runtime::CollectionPtr m_colDiseño;
    db::BackgroundQuickCheck m_comprobacion;
};

}  // namespace books
