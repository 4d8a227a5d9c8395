// The installation configuration of the program INI file (Ostrelo.INI of the
// installation folder): on the first run it asks for a local or a network
// installation, checks the shared folder and copies the network files into
// it; on every run it gives the work folder, and it upgrades the user
// database when the empty template carries a higher layout version. The
// upgrade keeps a backup of the old file, converts a copy and puts the copy
// in place only when the conversion succeeded; the start-up runs it after
// this workstation's slot is claimed, with the other workstations kept out.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <cstdint>
#include <memory>
#include <string>

class ClsConversionBD;
class clsGestorRed;

// Registers with the conversion list every table of the user database, in
// the program's order, with whether its rows travel in an upgrade.
void AgregarTablasBDUsuario(ClsConversionBD& p_objConversion);

class ClsConfInstalacion : public runtime::Object {
public:
    ClsConfInstalacion();
    std::string typeName() const override { return "ClsConfInstalacion"; }

    std::shared_ptr<ClsConversionBD> clsConverBD;
    // File name of the empty template in the program folder.
    std::string strBDVacia;
    // Full path of the program INI file.
    std::string StrFicheroINI;
    // Layout version of the template; 0 until read.
    std::int32_t lngVersionBD = 0;

    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    bool booPrimeraVez() const;
    std::string strTipoInstalacion() const;
    // The installation folder for a local installation, else CarpetaRed
    // (default the installation folder). Never upper-cased.
    std::string strCarpetaTrabajo() const;
    std::string strIdioma() const;

    void AgregarArchivosRed(const std::string& p_strArchivo, const std::string& p_strkey);

    // First-run dialogs and network files, then the version check: a user
    // database newer than the template fails with its message. It does not
    // convert: booActualizacionPendiente then tells the start-up to call
    // booActualizarVersion once the slot is claimed.
    bool booCompletarInstalacion();
    bool booActualizacionPendiente() const { return m_booActualizacionPendiente; }
    // Upgrades the user database of the work folder when its version is lower
    // than the template's. With the network object given, the upgrade runs
    // only while it holds the network database exclusively (no other
    // workstation running) and returns it to shared access afterwards.
    bool booActualizarVersion(clsGestorRed* p_objRed = nullptr);
    // The path of the backup the last upgrade kept ("" when none).
    const std::string& strCopiaSeguridad() const { return m_strCopiaSeguridad; }

    bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);

    // The work-folder path of the user database (from the BD_ESCRITURA
    // entry), "" when that entry is missing.
    std::string strBDEscritura() const;

private:
    bool booInstalarArchivosRed(const std::string& p_strCarpeta);
    bool booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);
    // The names of both databases are known and the version check passed.
    bool booVersionComprobada(bool& p_booActualizar);
    bool booComprobarVersion(const std::string& p_strBD, bool& p_booActualizar);
    bool booConvertir(const std::string& p_strBD);
    bool booAsignarValoresBD(const std::string& p_strBDVacia);

    runtime::Collection colArchivosRed;
    bool m_booPrimerPuesto = true;
    bool m_booActualizacionPendiente = false;
    std::string m_strCopiaSeguridad;
};
