// What the driver asks of the libraries above it: the validator, the filing
// object with its outputs and the transmission file generator. The driver
// creates them through the factories it is given, so tests hand in
// recording stand-ins and the program the real ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LineBlock.h"
#include "runtime/Collection.h"

namespace db {
class Database;
}
namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}
namespace printservices {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
class ProgressSink;
}  // namespace printservices
class clsGestorMarImpWV;

namespace prelmo {

class clsDeclaracion;
class clsLstDescrip;
class clsPresentador;
class iGestorXML;
class iPresentacion;

// The code lists the start-up loads, in their order (the filing object
// hands them on by these names).
enum class Lista : std::size_t {
    IntraComunitario,
    Paises,
    Periodos,
    Siglas,
    Provincias,
    ClavesNumId,
    ClavesLibro,
    ClavesOperExped,
    ClavesOperRecib,
    ClavesOperInver,
    OperIntrac,
    Declarado,
    TipoImpositivoXUQ,
    TipoImpositivoXUQRecib,
    TipoImpositivoIGIC,
    TipoRecargo,
    TipoRecargoIGIC,
    Situacion,
    MediosCobro,
    MediosPago,
};
inline constexpr std::size_t kNumListas = 20;

// The second validation of every record. The filing object owns it; its
// booInicializar hands it the run's managers and itself. Findings go into the
// collection handed to each check; a check answers False when it made a
// finding that fails it.
class iValidaciones {
public:
    virtual ~iValidaciones() = default;

    // The declaration and record in process, and the reference filed with
    // every finding; set by the loaders before each check.
    std::int32_t lngNumeroDeclaracionProceso = 0;
    std::int32_t lngNumeroRegistro = 0;
    std::string strReferencia;

    // Not owned: the filing object's managers and the filing object itself.
    printservices::ClsGestorErrores* clsGestorErrores = nullptr;
    printservices::clsGestorMensajes* clsGestorMensajes = nullptr;
    objects::clsgestorObjetos* clsGestorObjetos = nullptr;
    printservices::clsGestorParametros* clsGestorParametros = nullptr;
    iPresentacion* objPresentacion = nullptr;

    // True when several of this kind, each with its own dictionary and
    // error manager and sharing the rest read-only, may check the book
    // records of one run on threads of their own: each check then touches
    // nothing but what it was handed. Stand-ins that record what they see
    // answer False.
    virtual bool booAdmiteHilos() const { return false; }
    // The checks of one book record follow, until TerminarRegistro: what
    // they read of the run and of the dictionary does not change in
    // between, so a validator may read it once for them all.
    virtual void EmpezarRegistro() {}
    virtual void TerminarRegistro() {}
    // The dictionary's number for p_strObjeto's list of properties (as
    // clsgestorObjetos::etiquetas gives it) when the record in process has
    // read it already; false otherwise.
    virtual bool booSelloDelRegistro(const std::string& /*p_strObjeto*/, std::uint64_t& /*p_lngSello*/) const
    {
        return false;
    }
    // The same number read now when the record in process has not read it
    // yet, so that its later steps find it read; false when the list cannot
    // be read (or the validator keeps no numbers).
    virtual bool booLeerSelloDelRegistro(const std::string& p_strObjeto, std::uint64_t& p_lngSello)
    {
        return booSelloDelRegistro(p_strObjeto, p_lngSello);
    }

    // Every mandatory property of p_strObjeto that is empty in the instance
    // gives one finding.
    virtual bool booValidarDatosObligatorios(const runtime::Collection& p_colObjeto, runtime::Collection& p_colErrores,
                                             const std::string& p_strObjeto) = 0;
    // The amounts of p_strObjeto in the record's MAO values against their
    // ceilings; p_strTipoRegistro is the record-format key.
    virtual bool booValidarTopesImportes(const std::string& p_strObjeto, const runtime::Collection& p_MAO,
                                         const std::string& p_strTipoRegistro, runtime::Collection& p_colErrores) = 0;
    virtual bool booValidarImportesDeclarante(const std::string& p_strObjeto, runtime::Collection& p_MAO,
                                              runtime::Collection& p_colErrores) = 0;
    // Turns the file digits of the amounts in the MAO values into what the
    // copy into memory reads.
    virtual bool booFormatearImportes(const std::string& p_strObjeto, runtime::Collection& p_MAO,
                                      const std::string& p_strTipoRegistro, runtime::Collection& p_colErrores) = 0;
    // p_colDatos: the record's instances keyed by object name.
    virtual bool booValidarDeclarante(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores) = 0;
    // Sets p_booNifDeclaradoCorrecto when it examines the counterpart's
    // identifier; leaves it as it was otherwise.
    virtual bool booValidarRegistroLibro(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                         const std::string& p_strNifDeclarante, bool& p_booNifDeclaradoCorrecto) = 0;
    virtual bool booValidarLibro(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                 const std::string& p_strMarcaSustitutiva) = 0;
    virtual bool booValidarExpedidas(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                     const std::string& p_strReferencia, runtime::Collection& p_colErrores) = 0;
    virtual bool booValidarRecibidas(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                     const std::string& p_strReferencia, runtime::Collection& p_colErrores) = 0;
    virtual bool booValidarInversion(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                     const std::string& p_strReferencia, runtime::Collection& p_colErrores) = 0;
    virtual bool booValidarIntracomunitarias(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                             const std::string& p_strReferencia,
                                             runtime::Collection& p_colErrores) = 0;
    // The motive of the filing: from the parameter file for an XUQ run, else
    // from the period ("T" in it: "V"; numeric: "D"); False for any other
    // period, the motive left as it was.
    virtual bool booMotivoCalculado(bool p_booXUQ, const std::string& p_strPeriodo, std::string& p_strMotivo) = 0;
};

// The filing object of one run. The run loop sets the managers and lists
// before any record is read; the filing object owns the presenter holder,
// the validator and the declarations. What the outputs add (internet file,
// support file, printed forms) is virtual.
class iPresentacion {
public:
    iPresentacion();
    virtual ~iPresentacion();
    iPresentacion(const iPresentacion&) = delete;
    iPresentacion& operator=(const iPresentacion&) = delete;

    // Not owned; set by the run loop.
    formats::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;
    printservices::clsGestorParametros* clsGestorParametros = nullptr;
    objects::clsgestorObjetos* clsGestorObjetos = nullptr;
    printservices::clsGestorMensajes* clsGestorMensajes = nullptr;
    printservices::ClsGestorErrores* clsGestorErrores = nullptr;
    iGestorXML* clsGestorXML = nullptr;
    printservices::ProgressSink* clsGestorProgreso = nullptr;
    std::array<const clsLstDescrip*, kNumListas> Listas{};
    const clsGestorMarImpWV* objMarcasImportacion = nullptr;
    bool booSoporteH = false;
    std::string strSelloElectronico;
    // The reference database the run holds open, for the print engine.
    db::Database* objBaseDatos = nullptr;

    // A code list by name; the list must have been handed in.
    const clsLstDescrip& lista(Lista p_Lista) const { return *Listas[static_cast<std::size_t>(p_Lista)]; }

    // Owned: the presenter holder (its objPresentacion is this object), the
    // validator (null until the run loop hands one in), the declarations
    // (clsDeclaracion objects in the order added) and the further instances
    // ("ETIQUETA").
    std::unique_ptr<clsPresentador> objPresentador;
    std::unique_ptr<iValidaciones> objValidador;
    runtime::Collection colDeclaraciones;
    runtime::Collection colOtros;

    // The declaration numbered p_lngNumero (from 1, in colDeclaraciones), or
    // null.
    clsDeclaracion* objDeclaracion(std::int32_t p_lngNumero) const;

    // REFERENCIA_IMP of the presenter's instance; "" when it cannot be read.
    std::string strReferencia() const;
    std::int32_t lngNumRegDeclaracion() const { return m_lngNumRegDeclaracion; }
    // Adds to the filing's record counter; an overflow leaves it unchanged.
    void lngIncrNumRegDeclaracion(std::int32_t p_lngIncremento);
    // An internet filing holds at most 50000 records.
    bool booValidar_NumRegPresentación(runtime::Collection& p_colErrores);

    // Hands the managers and this object to the validator.
    virtual bool booInicializar();
    // Fills the label instance "ETIQUETA" of colOtros with its defaults.
    virtual bool booAsignarValoresPorDefecto();
    virtual bool booValidarEjercicioPeriodoXML(runtime::Collection& p_colErrores) = 0;
    virtual bool booObtenerInternet(runtime::Collection& p_colErrores, bool p_booPresentador) = 0;
    // p_booCancelado stays True until the copy has been made.
    virtual bool booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection& p_colErrores,
                                      std::string& p_strRutaSoporte) = 0;
    virtual bool booObtenerSalidas(const std::string& p_strRutaSoporte) = 0;
    // What failed in the last output that answered False (a print job, the
    // PDF file), for the run's finding; empty when nothing says more.
    virtual std::string strFalloSalidas() const { return {}; }
    // Told as the reading of the records begins: what the outputs will need
    // and can make ready meanwhile, on threads of their own.
    virtual void PrepararSalidas() {}
    // At the end of the run, once its outcome is known: a run that made all
    // its outputs lets the earlier ones go; any other puts back every earlier
    // output it replaced (and takes away what it wrote where none stood).
    // False, with the cause, when one could not be put back.
    virtual bool booCerrarSalidas(bool /*p_booCorrecta*/, std::string& /*p_strCausa*/) { return true; }
    // Ends every declaration (their disk files are deleted) and releases the
    // presenter holder and the further instances; failures are ignored.
    virtual void Terminar();

private:
    std::int32_t m_lngNumRegDeclaracion = 0;
};

// The transmission file generator: the internet route adds one part per
// presenter or declaration and asks once for the file. A generator that
// does not write files takes the parts and refuses the file.
class iGestorXML {
public:
    virtual ~iGestorXML() = default;
    std::string strXUQNET;
    std::int32_t lngMaxDeclaraciones = 0;
    std::int32_t lngMaxTamaño = 0;
    virtual bool booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla) = 0;
    // The page file belongs to the generator from here on.
    virtual void AddDeclaracion(runtime::CollectionPtr /*p_Datos*/, runtime::CollectionPtr /*p_colDatosTablas*/,
                                platform::LineBlock /*p_colPDF*/, bool /*p_booPresentador*/,
                                const std::string& /*p_strFicheroCoordenadas*/, std::int32_t /*p_lngComienzo*/)
    {
    }
    // The page data kept for the presenter or the n-th declaration; null,
    // after a box, when there is none.
    virtual runtime::CollectionPtr colObtenerMAC_RP(bool /*p_booPresentador*/, std::int32_t /*p_lngDeclarante*/)
    {
        return nullptr;
    }
    virtual bool booGenerarFichero(const std::string& /*p_strFichero*/, runtime::CollectionPtr /*p_colDatos*/,
                                   bool /*p_booGenerarUnRegPorPag*/, std::int32_t /*p_lngNumDeclaraciones*/,
                                   const std::string& /*p_strMajor*/, const std::string& /*p_strMinor*/,
                                   const std::string& /*p_strRevision*/, bool /*p_booComprimir*/,
                                   const std::string& /*p_strCodigoInicioPagina*/)
    {
        return false;
    }
    // "E1", "E2" or "E3" after a refused generation, else empty.
    virtual std::string strCodigoError() const { return {}; }
};

struct Factorias {
    std::function<std::shared_ptr<iGestorXML>()> gestorXML;
    std::function<std::unique_ptr<iPresentacion>()> presentacion;
    std::function<std::unique_ptr<iValidaciones>()> validaciones;
};

// What a seam holds until the program puts the real validator, filing
// object and generator behind it: each call is told to the user as a piece
// not installed and refused.
Factorias factoriasSinInstalar();

}  // namespace prelmo
