// The file of an online-filing archive, taken out for the viewer to read:
// through the zip facade's checks, with the archive password of the
// settings, into a folder of the user's own installation folder that is
// removed when the window closes. The password is never written anywhere.
#pragma once

#include "platform/TempFile.h"

#include <string>

namespace viewer {

class ExtraccionVisor {
public:
    ~ExtraccionVisor();

    // Extracts the archive and gives the path of its first file; false when
    // it cannot, with the reason.
    bool booExtraer(const std::string& p_strArchivo, const std::string& p_strClave, std::string& p_strExtraido,
                    std::string& p_strError);
    // Deletes the file extracted last, if any.
    void BorrarFicheroExtraido();
    // Deletes the file and the folder.
    void Terminar();
    const std::string& strExtraido() const { return m_extraido; }

private:
    platform::TempFolder m_carpeta;
    std::string m_extraido;
};

// The viewer's settings file: the host's path as given, a bare name or an
// empty path in the user's settings folder ("VISOR.INI" when empty).
std::string strRutaConfiguracion(const std::string& p_strFichero);
// The online-filing archive password: the viewer's own when the host set
// one, else key "Clave" of section "Visor" of the settings file.
std::string strClaveArchivo(const std::string& p_strClaveVisor, const std::string& p_strFicheroConfiguracion);

}  // namespace viewer
