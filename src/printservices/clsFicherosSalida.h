// Copies the support file the print module assembled to the folder where the
// user hands it in: the folder the parameters name, or one picked in the
// folder picker. It can take a free numbered name, reports device errors
// with Retry and Cancel, and deletes the assembled file once the copy is done
// or given up. The copy is streamed into a new file at the target and renamed
// into place only when complete, so a failed copy leaves no part file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

#include "runtime/Collection.h"

namespace printservices {

class ClsGestorErrores;
class clsGestorMensajes;
class ProgressSink;

class clsFicherosSalida {
public:
    clsGestorMensajes* GestorMensajes = nullptr;
    ProgressSink* GestorProgreso = nullptr;
    ClsGestorErrores* GestorErrores = nullptr;
    std::string strFicheroDisco;
    std::string strFicheroSalida;
    std::string strRutaSoporte;
    std::int16_t intFicheroDisco = 0;
    std::string strIdioma;
    bool BooAceptar = false;
    // Why the copy was not made, as its box said; empty when it was made or
    // the user cancelled the choice of target.
    std::string strFallo;
    // Told the path of the copy before it may replace a file there, so that
    // the caller can keep what stands there: 0, or the system's error number,
    // which fails that try of the copy as the copy's own error would.
    std::function<int(const std::string& p_strDestino)> AntesDeReemplazar;

    // True unless a step failed; also true when the user cancelled the
    // picker, which BooAceptar tells.
    bool booMostrar(const std::string& p_strUnidad, runtime::Collection* p_colErrores, bool p_booBuscarNombre);

    // The message that tells a copy failed with the system's error: "305"
    // no space, "306" a device that does not answer, "307" a path that is
    // not there or may not be written; null for any other error.
    static const char* strCodigoFallo(int p_intError);

    // Tests put a failing write in place of the system's (empty: the system's).
    using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
    static void setWriteForTesting(WriteCall write);

private:
    bool booGenerarFicheros(const std::string& p_strDestino, bool p_booBuscarNombre);
    std::string strTexto(const char* p_strCodigo) const;
};

}  // namespace printservices
