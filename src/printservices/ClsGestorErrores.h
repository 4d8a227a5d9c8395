// The print module's error log: it counts the findings of a run by severity
// against limits, gathers admitted findings as entries of the caller's list
// and writes entries as records "ERROR" of WV_FORMATO_LOG to the log file
// Ostrelo reads after the run. A long description continues in further
// records with code "000" and severity "-----", so it is counted once.
// The file is never changed where it stands: each write goes to a new file
// in the same folder, which is then renamed over it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace db {
class Database;
}
namespace formats {
class clsProcesadorFicheros;
}

namespace printservices {

class ClsGestorErrores {
public:
    std::int32_t lngNumMaximoAvisos = 2500;
    std::int32_t lngNumMaximoErrores = 1000;
    std::int32_t lngNumMaximoMensajes = 0;
    std::string strCodigoErroresEjecucion;
    std::string strFicheroErrores;

    ClsGestorErrores();
    ~ClsGestorErrores();
    ClsGestorErrores(const ClsGestorErrores&) = delete;
    ClsGestorErrores& operator=(const ClsGestorErrores&) = delete;

    bool booInicializar(db::Database* p_Dtb, const std::string& p_strTablaFtoFicErrores);
    // The same start with the log's format already loaded by formatoLog
    // (null fails): many logs may share one, which none of them changes.
    bool booInicializar(std::shared_ptr<const formats::clsProcesadorFicheros> p_Formato);
    // The log's format as booInicializar loads it (with the same boxes);
    // null when the load failed.
    static std::shared_ptr<const formats::clsProcesadorFicheros> formatoLog(db::Database* p_Dtb,
                                                                            const std::string& p_strTablaFtoFicErrores);
    bool booGrabarListaErrores(const runtime::Collection& p_Errores);
    bool booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef);
    bool booGrabarError(const runtime::Collection& p_Errores);
    bool booActualizarColeccionErrores(std::int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                       const std::string& p_strTipo, const std::string& p_strDescripcion,
                                       const std::string& p_strReferencia, runtime::Collection* p_colErrores);
    // An entry another manager made with booActualizarColeccionErrores (one
    // with no limits, on a thread working ahead), admitted here by its type
    // as that call would admit it here, and added.
    bool booAdmitirEntrada(const runtime::Variant& p_Entrada, runtime::Collection& p_colErrores);
    bool booActualizarFicheroErrores(std::int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                     const std::string& p_strTipo, const std::string& p_strDescripcion,
                                     const std::string& p_strReferencia);

    std::int32_t lngErroresGraves() const { return m_lngGraves; }
    std::int32_t lngAvisos() const { return m_lngAvisos; }
    std::int32_t lngMensajes() const { return m_lngMensajes; }
    bool booDemasiadosAvisos() const { return lngNumMaximoAvisos > 0 && m_lngAvisos > lngNumMaximoAvisos; }
    bool booDemasiadosErroresGraves() const { return lngNumMaximoErrores > 0 && m_lngGraves > lngNumMaximoErrores; }
    bool booDemasiadosMensajes() const { return lngNumMaximoMensajes > 0 && m_lngMensajes > lngNumMaximoMensajes; }

    bool booCerrarFicErrores();
    bool booAbrirFicErrores();

    // The pieces a description is written in, each at most the width of the
    // description field (the first piece of a cut keeps its space in front).
    void DescomponerDescripcion(const std::string& p_strDescripcion, std::vector<std::string>& p_colPiezas) const;

private:
    class clsManejadorFichero;

    bool booAdmitir(const std::string& p_strTipo);
    static runtime::CollectionPtr colEntrada(std::int32_t p_lngNumero, const std::string& p_strCodigo,
                                             const std::string& p_strTipo, const std::string& p_strDescripcion,
                                             const std::string& p_strReferencia);
    // The records of one entry, each with its CR LF, appended to p_strLineas.
    bool booEscribirError(const runtime::Collection& p_Entrada, std::string& p_strLineas) const;
    // Appends the lines to strFicheroErrores by a new file renamed over it.
    bool booAnadirAlFichero(const std::string& p_strLineas, const char* p_strTitulo);

    std::int32_t m_lngGraves = 0;
    std::int32_t m_lngAvisos = 0;
    std::int32_t m_lngMensajes = 0;
    std::shared_ptr<const formats::clsProcesadorFicheros> m_objProcesador;
    std::unique_ptr<clsManejadorFichero> m_objFichero;
    // The log as this object last wrote it, so an append does not read it back.
    std::string m_strContenido, m_strRutaContenido;
    std::int64_t m_lngMarcaContenido = -1;
};

}  // namespace printservices
