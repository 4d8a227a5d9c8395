// A filing object over the reference database's dictionary, messages,
// formats and code lists, with recording stand-ins of the print engine and
// the transmission file generator. Presenter and declarations are built
// directly, so collective filings can be tested although real runs refuse
// presenter records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "prelmo/clsLstDescrip.h"
#include "printoutputs/clsPresentacion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

#include <gtest/gtest.h>

namespace printoutputstest {

using Campos = std::vector<std::pair<std::string, std::string>>;
using Valores = std::map<std::string, std::string>;

struct Pagina {
    std::string ejemplar;  // copy kind of its document
    std::string codigo;
    std::string titulo;
    Valores datos;
};

struct Trabajo {
    std::string ejemplar;
    std::string titulo;
    std::string impresora;
    bool booFinDoc = false;
};

struct Parte {
    Valores datos;
    std::vector<std::string> lineas;
    bool booPresentador = false;
    std::string strFicheroPaginas;
};

// What the stand-ins saw, and what they answer.
struct Grabacion {
    bool booIniciado = false;
    std::string strCarpetaWMF;
    std::vector<std::string> documentos;  // copy kinds, in order of start
    std::vector<Pagina> paginas;
    std::vector<Trabajo> trabajos;
    std::vector<std::string> pdf;  // copy kinds added to the PDF
    int intFinImpresion = 0;
    int intDestruir = 0;
    std::string strPdfGuardado;
    bool booPdfAbierto = false;
    bool booFallarTrabajos = false;
    bool booFallarPdf = false;
    // Generator
    std::vector<Parte> partes;
    Valores cabecera;
    std::int32_t lngPartes = 0;
    std::string strFichero;
    std::string strCodigo;        // answered instead of writing the file
    std::size_t lngTamaño = 100;  // bytes of the file written
};

Valores valores(const runtime::Collection& p_col);

class Progreso : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string& t) override { textos.push_back(t); }
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency c) override
    {
        m_cur = c;
        valores.push_back(c.wholePart());
    }
    runtime::Currency curProgreso() const override { return m_cur; }
    bool booCancelado() const override { return cancelado; }
    std::vector<std::string> textos;
    std::vector<std::int64_t> valores;
    bool cancelado = false;

private:
    runtime::Currency m_cur;
};

class PresentacionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tests' environment: the print engine stands in with a recorder of g.
    printoutputs::EntornoSalidas entorno();
    // A new filing object over that environment, wired to the managers.
    void NuevaPresentacion(const printoutputs::EntornoSalidas& p_Entorno);
    void Parametro(const std::string& p_strNombre, const std::string& p_strValor);
    void Ini(const std::string& p_strClave, const std::string& p_strValor);
    // The parameters read from their file and the tests' values set; without
    // the printer, the file's (none: the default printer, asked when read).
    void ValoresDeLaPrueba(bool p_booConImpresora);

    // The presenter's instance with these values; with a record when asked.
    void Presentador(const Campos& p_Campos, bool p_booRegistro = true);
    // A declaration with these declarant values and these lines in its disk
    // file (without line breaks).
    void Declaracion(const Campos& p_Campos, const std::vector<std::string>& p_Lineas = {});
    // n declarations of distinct declarants in period 1T.
    void Declaraciones(int p_n);
    // A record of the format with these fields.
    std::string registro(const std::string& p_strFormato, const Campos& p_Campos) const;

    std::string valor(const char* p_strObjeto, const runtime::Collection& p_Instancia, const char* p_strCampo);
    std::string etiqueta(const char* p_strCampo);
    std::vector<std::string> codigos() const;
    const runtime::Collection* hallazgo(const std::string& p_strCodigo) const;
    std::vector<std::string> titulos() const;
    std::vector<std::string> paginas(const std::string& p_strEjemplar) const;

    std::unique_ptr<db::Database> m_Dtb;
    formats::clsProcesadorFicheros m_Procesador;
    objects::clsgestorObjetos m_Objetos;
    printservices::clsGestorMensajes m_Mensajes;
    printservices::clsGestorParametros m_Parametros;
    std::unique_ptr<printservices::ClsGestorErrores> m_Errores;
    std::vector<prelmo::clsLstDescrip> m_Listas;
    Progreso m_Progreso;
    Grabacion g;
    std::shared_ptr<prelmo::iGestorXML> m_Generador;
    std::unique_ptr<printoutputs::clsPresentacion> p;
    runtime::Collection errores;
};

}  // namespace printoutputstest
