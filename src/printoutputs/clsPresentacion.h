// The filing object of one print-module run: it checks the filing as a
// whole, then makes the outputs of its route. On paper: the support file,
// assembled in a temporary file, named and copied to its target, and the
// cover sheets and labels on a printer or in one PDF file. Online: the parts
// of the internet filing file, the file itself and its printed sheet.
// Every printed page goes through the print engine behind iProcesadorImpresion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/KeptOutputs.h"
#include "prelmo/Interfaces.h"
#include "printoutputs/iProcesadorImpresion.h"
#include "runtime/Collection.h"

namespace printoutputs {

class clsPresentacion : public prelmo::iPresentacion {
public:
    explicit clsPresentacion(EntornoSalidas p_Entorno);
    ~clsPresentacion() override;

    // Path of the temporary file in which the support file is assembled.
    std::string strFicheroDisco;
    // Instances of the internet route ("INTERNET", "DEC340").
    runtime::Collection colInternet;

    bool booInicializar() override;
    void Terminar() override;
    std::int32_t lngEjercicio() const;

    // ---- support file ----
    void CrearFicherosTemporales();
    bool booObtenerFicheroDisquette();
    bool booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection& p_colErrores,
                              std::string& p_strNFSoporte) override;
    std::string strNombreFicheroSoporte(const std::string& p_strUnidad);

    // ---- checks of the whole filing ----
    bool booValidar(runtime::Collection& p_colErrores);
    bool booValidarEjercicioPeriodoXML(runtime::Collection& p_colErrores) override;

    // ---- paper forms ----
    bool booObtenerSalidas(const std::string& p_strNFSoporte) override;
    std::string strFalloSalidas() const override { return m_strFalloSalidas; }
    void PrepararSalidas() override;
    bool booCerrarSalidas(bool p_booCorrecta, std::string& p_strCausa) override;

    // ---- label defaults ----
    bool booAsignarValoresPorDefecto() override;

    // ---- internet route ----
    bool booObtenerInternet(runtime::Collection& p_colErrores, bool p_booExistePresentador) override;
    bool booGenerarFicheroInternet(runtime::Collection& p_colErrores);
    bool booImprimirHojaInternet(iProcesadorImpresion& p_objProcImp);

    std::int16_t intNumeroSoportes() const { return m_intNumeroSoportes; }

private:
    // The instance under the name in the collection; null when missing.
    static runtime::Collection* instancia(const runtime::Collection& p_col, const char* p_strNombre);
    runtime::Collection* instanciaPresentador() const;
    runtime::Collection* instanciaDeclarante(std::int32_t p_lngNumero) const;
    // Who files, as the labels and the internet sheet tell it: the presenter
    // of a collective filing, the first declarant of an individual one, its
    // operations being the presenter's relations or the declarant's records.
    struct Presentante {
        std::int32_t ejercicio = 0;
        std::int32_t operaciones = 0;
        std::int32_t telefono = 0;
        std::string nif, nombre, periodo, contacto;
    };
    // Raises failure 5 when the instance is missing.
    Presentante leerPresentante(bool p_booColectiva) const;
    bool booHayPresentador() const;
    std::string strParametro(const char* p_strNombre) const;
    std::string strMensaje(const char* p_strCodigo, const std::string& p_strIdioma) const;
    std::string strTextoVersion() const;
    std::string strOrigenEtiqueta() const;
    // Creates and starts the processor on first use.
    bool booProcesador();

    bool booImprimirDocumento(iProcesadorImpresion& p_objProcImp, const runtime::Collection& p_Datos,
                              const std::string& p_strPagina, const std::string& p_strTitulo);
    std::string strDescPeriodoCastEusk(const std::string& p_strClave);
    bool booAgregarNifsDeclarantes();

    bool ImprimirCaratulaPresentador(bool p_booAdministracion, iProcesadorImpresion& p_objProcImp,
                                     bool p_booInternet);
    bool ImprimirCaratulaDeclarante(bool p_booAdministracion, bool p_booColectiva,
                                    iProcesadorImpresion& p_objProcImp, std::int32_t p_lngIncremento,
                                    bool p_booInternet);
    bool ImprimirEtiquetas(bool p_booColectiva, iProcesadorImpresion& p_objProcImp);
    void ActualizarVentanaProgreso(const char* p_strCodigo, std::int32_t p_lngIncremento,
                                   const std::string& p_strCodigo2, const std::string& p_strTexto);
    void ReiniciarProgreso();
    // Copy marks and title, seal and version of DEC340.
    std::string strValoresComunes(runtime::Collection& p_Dec340, bool p_booAdministracion);

    bool booDatosComunesXML();
    bool booCalcularPresentadorXML();
    bool booDatosInternet(std::string& p_strFicheroPaginas);
    // The presenter's record with its origin and support fields set.
    bool booRegistroPresentador(std::string& p_strRegistro, const std::string& p_strOrigen,
                                const std::string& p_strSoporte);
    void BorrarTemporales();
    // Saves the PDF of the outputs, opened when the parameters ask.
    bool booGuardarPdf(iDocPDF& p_objDocPDF);
    // Before an output is written at the path: what stands there is kept
    // until the run ends (booCerrarSalidas); false with the cause.
    bool booConservarAnterior(const std::string& p_strRuta, std::string& p_strCausa);
    // A print job or PDF file of a document that failed: told by its name,
    // and by the form that could not be drawn when the engine knows it.
    void FalloCopia(const iProcesadorImpresion& p_objDoc, const std::string& p_strSalida);

    EntornoSalidas m_Entorno;
    std::shared_ptr<iProcesadorImpresion> m_objProcImp;
    std::int16_t m_intNumeroSoportes = 0;
    std::string m_strFalloSalidas;
    // The internet page file, until the generator has taken it.
    std::string m_strFicheroPaginas;
    // The earlier outputs the run replaces, put back unless the run succeeds.
    platform::KeptOutputs m_Anteriores;
};

// The factory the program hands the driver.
std::function<std::unique_ptr<prelmo::iPresentacion>()> factoriaPresentacion(EntornoSalidas p_Entorno);

}  // namespace printoutputs
