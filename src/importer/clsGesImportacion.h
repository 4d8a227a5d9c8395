// The generic import component: a caller describes its import in a
// definitions database (entities, messages) and format tables, hands over its
// own import object, and opens the wizard, which reads a data file, has the
// import object judge each record and then hands it the accepted ones to
// store. The component stores nothing itself.
#pragma once

#include "base/clsGesMSG.h"
#include "filing/clsArbolErrores.h"
#include "importer/clsEntidad.h"
#include "importer/clsFtoImportacion.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace db {
class Database;
}

class clsGesImportacion;

namespace importer {

// The open wizard, as the manager sees it while it waits.
class ImportWizard {
public:
    virtual ~ImportWizard() = default;
    virtual std::string strCaption() const = 0;
};

// Runs the wizard for a manager and returns when it has closed. The Qt target
// installs the window; without one (batch runs) nothing is shown.
using WizardRunner = std::function<void(clsGesImportacion&)>;
WizardRunner installWizardRunner(WizardRunner runner);

}  // namespace importer

class clsGesImportacion : public runtime::Object {
public:
    clsGesImportacion();
    std::string typeName() const override { return "clsGesImportacion"; }

    std::string strIdioma = "C";
    std::string strModelo;
    runtime::CollectionPtr colFormatosImportacion = runtime::Collection::create();
    runtime::CollectionPtr colEntidades = runtime::Collection::create();
    std::shared_ptr<clsGesMSG> objGestorMensajes = std::make_shared<clsGesMSG>();
    std::string strNombre = "IMPORTACION";
    // Per user: the settings folder's "Gestor Importaciones.INI".
    std::string StrFicheroINI;
    std::string StrTablaFormato;
    runtime::CollectionPtr colListas = runtime::Collection::create();
    std::shared_ptr<clsArbolErrores> objArbolErrores = std::make_shared<clsArbolErrores>();
    std::string strNotaPaso2;
    bool BooHabilitarOpt0 = true;
    bool BooHabilitarButonLErrores = true;
    // The caller's import object, called by name (see ImportContract.h).
    runtime::Variant objAppImportacion = runtime::Variant::makeNothing();

    bool booAgregarListaCOL(const runtime::CollectionPtr& p_Lista, const std::string& p_strNombre);
    bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD, const std::string& p_strNombre);
    bool booInicializar(const std::string& p_strBDL);
    bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strBDL,
                           const std::string& p_strTablaFormato, const std::string& p_strDescripcion,
                           bool p_booEditable, const std::string& p_strAvisoFormato);
    bool booCargarEntidades(db::Database& p_Dtb);
    // Opens the wizard and returns when it has closed. A manager without
    // entities has nothing to import: it says so and opens nothing.
    void MostrarVentana();
    std::string strParametroIni(const std::string& p_strNombre) const;
    void strParametroIni(const std::string& p_strNombre, const std::string& p_strValor);
    std::int32_t lngNumeroEntidad(const std::string& p_strNombre) const;
    // 6 Yes, 7 No; 0 when no wizard is open.
    std::int32_t PreguntaSiNo(const std::string& p_strMensaje);

    // The entity at a 0-based position, or null.
    EntidadPtr entidad(std::int32_t p_lngPosicion) const;
    FtoImportacionPtr formato(std::int32_t p_lngPosicion) const;
    // The text of a message code; "" when the message object fails.
    std::string strTextoMensaje(const std::string& p_strCodigo) const;

    // Kept by the wizard while it is open.
    void ventana(importer::ImportWizard* p_objVentana) { m_objVentana = p_objVentana; }

private:
    importer::ImportWizard* m_objVentana = nullptr;
};

namespace importer {
// Registers "Rutvel.clsGesImportacion" with the component registry.
void registerImportManager();
}  // namespace importer
