// The error manager: the catalogue of every code a check can report (texts in
// Castilian and Basque, severity, display order) and the descriptions and
// orders of the objects and fields findings point at. It reads three tables of
// the reference database once (over a connection already open when it is
// given one, otherwise opening and closing the file itself), and then serves
// lookups from memory; it also hands out the error lists bound to itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/clsGestorVariables.h"
#include "messages/clsDefCampo.h"
#include "messages/clsDefError.h"
#include "messages/clsDefObjeto.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace db {
class Database;
}

class clsListaErrores;
class clsRegError;

class clsGestorErrores : public runtime::Object, public std::enable_shared_from_this<clsGestorErrores> {
public:
    clsGestorErrores();
    ~clsGestorErrores() override;
    std::string typeName() const override { return "clsGestorErrores"; }

    // A manager over the program's own tables of the reference database at
    // `p_strBDL` (the error catalogue, the objects' master and their fields),
    // not yet initialised.
    static std::shared_ptr<clsGestorErrores> forProgramTables(const std::string& p_strBDL);

    // Table names and the path of the database to read.
    const std::string& strTablaErrores() const { return m_strTablaErrores; }
    void strTablaErrores(const std::string& value) { m_strTablaErrores = value; }
    const std::string& strTablaMaestroObjetos() const { return m_strTablaMaestroObjetos; }
    void strTablaMaestroObjetos(const std::string& value) { m_strTablaMaestroObjetos = value; }
    const std::string& strTablaObjetos() const { return m_strTablaObjetos; }
    void strTablaObjetos(const std::string& value) { m_strTablaObjetos = value; }
    const std::string& strBDL() const { return m_strBDL; }
    void strBDL(const std::string& value) { m_strBDL = value; }

    // clsDefError keyed by the code in decimal, clsDefObjeto by name, both in
    // the order of ORDEN.
    const runtime::CollectionPtr& colErrores() const { return m_colErrores; }
    void colErrores(runtime::CollectionPtr value) { m_colErrores = std::move(value); }
    const runtime::CollectionPtr& colObjetos() const { return m_colObjetos; }
    void colObjetos(runtime::CollectionPtr value) { m_colObjetos = std::move(value); }

    // Lookups; null after their box when the catalogue lacks the item. The
    // names come back normalised in the caller's variables.
    std::shared_ptr<clsDefError> objDefError(std::int32_t p_lngCodigoError) const;
    std::shared_ptr<clsDefObjeto> objDefObjeto(std::string& p_strNombreObjeto) const;
    std::shared_ptr<clsDefObjeto> objDefObjeto(const std::string& p_strNombreObjeto) const;
    std::shared_ptr<clsDefCampo> objDefCampo(std::string& p_strNombreObjeto, std::string& p_strNombreCampo) const;
    std::shared_ptr<clsDefCampo> objDefCampo(const std::string& p_strNombreObjeto,
                                             const std::string& p_strNombreCampo) const;

    // Reads the catalogue; true when every table was read without fault.
    // Given an open connection to the reference database, it reads over it
    // (inside one read transaction, ended before returning) and leaves it
    // open; without one it opens strBDL for the reading.
    bool booInicializar(std::int32_t p_lngEjercicio, db::Database* p_dtbLectura = nullptr);
    // A new, empty error list bound to this manager (null after "Crear Lista
    // Errores"). The manager must be held by a shared_ptr, as every component is.
    std::shared_ptr<clsListaErrores> objCrearListaErrores();

    // "$AVISO" or "$GENERAL", in any case and with blanks around.
    bool booCampoGenerico(const std::string& p_strCampo) const;
    const std::string& strCodigoGRAVE() const;
    const std::string& strCodigoAVISO() const;
    const std::string& strCodigoMENSAJE() const;
    const std::string& strCampoGenerico_Aviso() const;
    const std::string& strCampoGenerico_Error() const;

    // For the library's own classes: the entry's code has exactly that
    // severity code (case and blanks count).
    bool booRegistroEsDelTipo(const clsRegError& p_objRegistro, const std::string& p_strTipo) const;
    bool booRegistroEsGrave(const clsRegError& p_objRegistro) const;
    bool booRegistroEsAviso(const clsRegError& p_objRegistro) const;
    bool booRegistroEsMensaje(const clsRegError& p_objRegistro) const;

private:
    // The rows of the field table, grouped by object name in capitals; read
    // once, on the first object that needs them.
    using FieldRows = std::map<std::string, std::vector<runtime::CollectionPtr>>;

    bool booAbrirBDL(db::Database& p_dtb);
    bool booLeerCatalogo(db::Database& p_dtb);
    bool booCargarErrores(db::Database& p_dtb);
    bool booCargarObjetos(db::Database& p_dtb);
    bool booLeerCampos(db::Database& p_dtb, FieldRows& p_filas);
    runtime::CollectionPtr colCargarCampos(db::Database& p_dtb, const std::string& p_strObjeto,
                                           std::unique_ptr<FieldRows>& p_filas);
    void CerrarBD(db::Database& p_dtb);

    std::string m_strTablaErrores;
    std::string m_strTablaMaestroObjetos;
    std::string m_strTablaObjetos;
    std::string m_strBDL;
    runtime::CollectionPtr m_colErrores = runtime::Collection::create();
    runtime::CollectionPtr m_colObjetos = runtime::Collection::create();
    std::unique_ptr<clsGestorVariables> m_variables = std::make_unique<clsGestorVariables>();
};
