// The hand-over of one official file to filing: the print options through
// the presentation manager, the print module's parameter file, the start of
// the print module and the wait for its end, the judgement of its log, the
// filing recorded in the return's row and the online-service offer. The
// parameter, errors and data files of the last filing are kept in the
// per-user installation folder as XUQPAR.TXT, XUQERR.TXT and XUQDAT.TXT.
//
// A filing counts as done only when the print module ended with status 0 and
// left a readable log without a grave entry. The print module is started and
// waited for by the presentation manager's launcher, the one way to it.
#pragma once

#include <cstdint>
#include <string>

#include "returns/ControladorProceso.h"

namespace returns {

class clsPresentacion340 {
public:
    // After an internet filing: the user chose to open the online service.
    bool booNubaroMostrado = false;
    // The print module; by default VEXDIR/Prelmo of the program folder.
    std::string strModuloImpresion;
    // While the print module runs the windows are served; when this window's
    // cancel flag is set and the user confirms, the print module is ended.
    ControladorProceso* objControlador = nullptr;

    // "C" or "E".
    std::string strIdioma() const;

    struct Solicitud {
        std::string strFicheroDatos;      // the file in the official format
        std::string strIdentificativo;    // the return's; "" from a file on disk
        std::string strTipo;              // "P" paper, "I" internet
        std::int32_t lngEjercicio = 0;
        std::string strPeriodo;
        std::string strNif;
        std::string strNombre;            // the declarant's, told with the return
        bool booDesdeFichero = false;     // not a return of the database
        std::string strFicheroInternet;   // proposed by a caller filing from disk
        std::string strFicheroPDF;        // likewise
        std::string strMotivo;
        bool booMostrarAvisos = true;
        bool booNoGeneradoPrograma = false;
    };
    bool booRealizarPresentacion(Solicitud p_Solicitud);

    // Records a filing in DECLARACIONES: DESTINO, FECHA "YYYY/MM/DD", HORA
    // "HH:MM:SS".
    void ActualizarDatosPresentacion(const std::string& p_strIdentificativo, const std::string& p_strTipo);

    // The proposed internet ("INTERNET") or PDF ("PDF") file name; "" when the
    // inputs are not valid. The NIF is trimmed in place.
    std::string strNombreFicheroSalida(const std::string& p_strQue, std::int32_t p_lngEjercicio,
                                       const std::string& p_strPeriodo, std::int32_t p_lngNumDeclaraciones,
                                       const std::string& p_strModelo, std::string& p_strNif);

    // Where the data file of a return is kept after its filing: Generados,
    // under the proposed internet file's name with ".TXT" ("" for none).
    static std::string strCopiaGenerados(const std::string& p_strFicheroInternet);

    // The log's verdict. Grave: a line whose TIPO_ERROR, trimmed, is "GRV" or "GRAVE".
    enum class Registro { Limpio, Grave, Ilegible };
    static Registro RevisarRegistro(const std::string& p_strFicheroErrores);
    // Whether the log ends a run the user cancelled in the print module's own
    // window (its finding 111).
    static bool booRegistroCancelado(const std::string& p_strFicheroErrores);

    // Sizes at which a grave log is opened outside the program, not shown.
    static constexpr std::uintmax_t kTamañoMaximoVisor = 61016;
};

}  // namespace returns
