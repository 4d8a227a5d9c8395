// The print module's main object: it owns the managers of one run, starts
// them from the reference database, checks the data file, runs the loop over
// it and leaves copies of the run's files in its work folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prelmo/Interfaces.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsReferencia.h"

namespace db {
class Database;
}
namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}
namespace platform {
class Clock;
class FolderLock;
class TempFile;
}
namespace printservices {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
class ProgressSink;
}  // namespace printservices
class clsGestorMarImpWV;

namespace prelmo {

// The code lists the start-up loads, in their order: table and key column.
struct ListaCodigos {
    const char* strTabla;
    const char* strCampoClave;
};
extern const std::array<ListaCodigos, kNumListas> kListasCodigos;

// What the start-up reads from the reference database that no run changes:
// the object dictionary, the record formats, the messages, the code lists,
// the parameter definitions and the log's format. Read once, it may serve
// many runs one after another (each keeps its own parameters, copied from
// the definitions, error manager, XML manager and filing object): the fuzz
// harness runs thousands of inputs in one process this way.
struct ReferenciaCargada {
    std::shared_ptr<objects::clsgestorObjetos> objObjetos;
    std::shared_ptr<formats::clsProcesadorFicheros> objProcesador;
    std::shared_ptr<printservices::clsGestorMensajes> objMensajes;
    // WV_PARAMETROS as loaded; each run takes a copy of its rows.
    std::shared_ptr<const printservices::clsGestorParametros> objConfiguracion;
    std::shared_ptr<const formats::clsProcesadorFicheros> objFormatoLog;
    std::array<clsLstDescrip, kNumListas> Listas;
    // lngPosicionCampo("2", "CLAVE_LIBRO") over these formats.
    std::int32_t lngColumnaClaveLibro = 0;

    // Loaded as the start-up loads them (with the same boxes); null when a
    // load failed.
    static std::shared_ptr<const ReferenciaCargada> cargar(db::Database* p_Dtb);
};

class clsMain {
public:
    // p_strCarpeta is the work folder of the run's copies; p_strLineaComandos
    // the parameter file ("" opens the parameter dialog).
    clsMain(Factorias p_Factorias, db::Database* p_Dtb, std::string p_strCarpeta, std::string p_strLineaComandos);
    // The same run over a reference already loaded (p_Referencia not null):
    // the start-up reads the rest of what it needs from p_Dtb.
    clsMain(Factorias p_Factorias, db::Database* p_Dtb, std::shared_ptr<const ReferenciaCargada> p_Referencia,
            std::string p_strCarpeta, std::string p_strLineaComandos);
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    // The whole run; true when it ended without error. Within it an
    // information box repeated is shown once.
    bool booRealizarDeclaraciones(printservices::ProgressSink& p_Progreso);

    // The run's import marks (none when null) and the clock of its first
    // finding (the system's when null); not owned.
    const clsGestorMarImpWV* objMarcasImportacion = nullptr;
    const platform::Clock* objReloj = nullptr;

    // The threads that work the book records out ahead of the reading (0:
    // the reading works each out itself), the records each takes at a time,
    // the bytes of the data file they read at a time, and the data file's
    // size below which none are set up. Results, findings and their order
    // are the same either way.
    int intHilosLibros = hilosLibrosPorDefecto();
    std::size_t lngRegistrosPorBloque = 64;
    std::size_t lngBytesPorLectura = 1u << 20;
    std::int64_t lngBytesMinimosHilos = 2000 * 502;
    static int hilosLibrosPorDefecto();
    // How many book records the last run took from those threads.
    std::int64_t lngRegistrosAdelantados() const { return m_lngRegistrosAdelantados; }
    // Of those, the records the loop worked out again itself.
    std::int64_t lngRegistrosRehechos() const { return m_lngRegistrosRehechos; }

    // The last column of the field named p_strCampo in the record format
    // p_strFormato; 0 when the format has no such field.
    static std::int32_t lngPosicionCampo(const std::string& p_strFormato, const std::string& p_strCampo,
                                         const formats::clsProcesadorFicheros& p_Procesador);

    printservices::clsGestorParametros& objParametros() { return *m_objParametros; }
    formats::clsProcesadorFicheros& objProcesador() { return *m_objProcesador; }
    objects::clsgestorObjetos& objObjetos() { return *m_objObjetos; }
    printservices::ClsGestorErrores& objErrores() { return *m_objErrores; }
    printservices::clsGestorMensajes& objMensajes() { return *m_objMensajes; }
    iGestorXML& objGestorXML() { return *m_objGestorXML; }
    const clsLstDescrip& objLista(std::size_t p_lngIndice) const { return m_Listas.at(p_lngIndice); }
    bool booSoporteH() const { return m_booSoporteH; }

private:
    bool booRealizar(printservices::ProgressSink& p_Progreso);
    bool booInicializarAplicacion();
    bool booComprobarFicheroDatos();
    // The work folder's lock, waited for in the progress window; false, told
    // in a box and in the log, when the wait was cancelled or the lock
    // cannot be had. Taken, what killed runs left goes back first.
    bool booTomarCarpeta();
    void ReponerSalidasInterrumpidas();
    // The folder the lock stands for: the one that holds the work folder.
    std::string strCarpetaCerrojo() const;
    static std::string strTituloModulo();
    // A start-up that failed once the parameters were read tells it in the
    // log as a grave failure (the log's manager started first when it was not).
    void RegistrarFalloInicio(bool p_booLogListo, const std::string& p_strTexto);
    bool booLeerFicheroDatos(printservices::ProgressSink& p_Progreso);
    // The steps of that reading and the state they share (clsMainLectura.cpp).
    class Lectura;
    std::string strFicheroTrabajo(const char* p_strNombre) const;
    // The copy of a run's file in the work folder; a copy that could not be
    // made is kept in m_colCopiasFallidas, told as the copier tells it.
    void CopiarATrabajo(const std::string& p_strOrigen, const char* p_strNombre);
    // The data file's copy in place (made meanwhile, or now); once per run.
    void TerminarCopiaDatos();
    // The failed copies not yet told, taken.
    std::vector<std::string> colCopiasFallidas();
    // Tells in the log, after it was written, the copies that failed since.
    void AnotarCopiasFallidas(const char* p_strTipo);

    Factorias m_Factorias;
    std::int64_t m_lngRegistrosAdelantados = 0;
    std::int64_t m_lngRegistrosRehechos = 0;
    db::Database* m_Dtb;
    std::string m_strCarpeta;
    std::string m_strLineaComandos;
    std::unique_ptr<printservices::clsGestorParametros> m_objParametros;
    std::shared_ptr<const ReferenciaCargada> m_Referencia;
    std::shared_ptr<formats::clsProcesadorFicheros> m_objProcesador;
    std::shared_ptr<objects::clsgestorObjetos> m_objObjetos;
    std::unique_ptr<printservices::ClsGestorErrores> m_objErrores;
    std::shared_ptr<iGestorXML> m_objGestorXML;
    std::shared_ptr<printservices::clsGestorMensajes> m_objMensajes;
    std::array<clsLstDescrip, kNumListas> m_Listas;
    std::unique_ptr<clsReferencia> m_objReferencia;
    bool m_booSoporteH = false;
    std::vector<std::string> m_colCopiasFallidas;
    std::function<void()> m_fnCopiaDatos;
    printservices::ProgressSink* m_Progreso = nullptr;
    // The run's copies, made beside the last run's and put in their place
    // all together at the end (booPonerCopias), or none when one failed.
    struct CopiaPreparada {
        std::unique_ptr<platform::TempFile> objNueva;
        std::string strDestino;
    };
    std::vector<CopiaPreparada> m_colCopiasPreparadas;
    bool m_booCopiaFallida = false;
    bool booPonerCopias();
    std::unique_ptr<platform::FolderLock> m_Cerrojo;
};

}  // namespace prelmo
