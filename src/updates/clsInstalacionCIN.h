// Installation packages: one zip archive that carries a folder tree under
// neutral member names (A00001.DAT...) with an index (A00000.DAT) saying
// where each file goes. Installing replaces the destination folder by that
// tree and marks the package as installed beside it (its date and size), so
// an unchanged package is not installed twice. The index comes with the
// package: a sub-path that climbs out, starts at a root or names a drive is
// refused before anything is touched. The new tree is built beside the
// destination and swapped in by renames, so a failure keeps the old tree.
// Building a package is the makers' tool, only where the development
// folder of the settings holds its marker.
#pragma once

#include "runtime/Object.h"
#include "platform/Dispatchable.h"

#include <string>
#include <vector>

class clsInstalacionCIN : public runtime::Object, public platform::Dispatchable {
public:
    clsInstalacionCIN();

    bool booInstalarPaquete_CIN(const std::string& p_strArchivoCIN, const std::string& p_strRutaMetafiles);
    bool booGenerarPaquete_CIN(const std::string& p_strArchivoCIN, const std::string& p_strRutaMetafiles);
    void GestionarArchivoCIN(const std::string& p_strArchivoCIN, const std::string& p_strRutaMetafiles);

    // The install mark of the package file: YYYYMMDD-HHMMSS-size (12 digits).
    static std::string strSello(const std::string& p_strArchivoCIN);
    // The member name of file n: "A" + at least five digits + ".DAT".
    static std::string strAlias(long p_lngNumero);
    // Whether an index sub-path stays inside the destination.
    static bool booSubRutaSegura(const std::string& p_strSubRuta);

    struct EntradaIndice {
        std::string strAlias, strNombre, strSubRuta;
    };
    // Reads the index text (one line per file, "alias | name | sub-path",
    // blank lines skipped); false, with the first line refused, when a line
    // names something else than a plain member and file name or leaves the
    // destination.
    static bool booLeerIndice(const std::string& p_strTexto, std::vector<EntradaIndice>& p_colEntradas,
                              std::string& p_strLineaRechazada);

    std::string typeName() const override { return "clsInstalacionCIN"; }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    std::string strNombreUnico();
    platform::Dispatcher m_operaciones;
};
