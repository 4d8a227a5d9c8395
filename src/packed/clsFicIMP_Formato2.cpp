// Containers of the online service's XML: the print library that the
// container's variables name is fetched (its definition files and archive),
// then the XML is converted into print records.
#include "packed/B_DOCXUQ.h"
#include "packed/LibrarySettings.h"
#include "packed/clsFTP.h"
#include "packed/clsFicIMP.h"
#include "packed/clsGesDocXUQ.h"

#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "xmlformat/clsConversorFormatos.h"

#include <fstream>

namespace packed {

namespace log = printengine::B_FUN_IMAGEN;

bool clsFicIMP::booCargarFichero_Formato2(const std::string& p_strFichero, Lector& p_fichero,
                                          clsGesDocXUQ* p_objGesDoc, ListaLog& p_colInforme)
{
    const char* const ctx = "booCargarFichero_Formato2";
    bool fallo = false;
    std::string xml;
    std::string rim;
    platform::Failure caught;
    const bool sinExcepcion = platform::catchFailure([&] {
        std::optional<QLG_FOR_FIC::ValoresRegistro> cf2;
        if (!booCargarRegistro(p_fichero, "CF2", cf2, p_colInforme)) {
            fallo = true;
            return;
        }
        const auto lonXml = lngNumeroInicial(cf2->value("LON_XML"));
        const auto numVars = lngNumeroInicial(cf2->value("NUM_VARS"));
        if (!lonXml || !numVars || *numVars > kMaximoVariables) {
            log::AgregarLogError("La cabecera del fichero anuncia más de lo admitido.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        log::AgregarLogInformacion("Contenido del fichero:", ctx, p_colInforme);
        log::AgregarLogInformacion("- Longitud XML     = " + std::to_string(*lonXml), ctx, p_colInforme);
        log::AgregarLogInformacion("- Número Variables = " + std::to_string(*numVars), ctx, p_colInforme);
        if (!booCargarVariables(p_fichero, *numVars, p_colInforme)) {
            fallo = true;
            return;
        }
        const std::int64_t posicion = p_fichero.posicion();
        log::AgregarLogInformacion("Posición campos XML: " + std::to_string(posicion), ctx, p_colInforme);
        p_fichero.cerrar();
        if (!QLG_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, *lonXml, xml, true)) {
            log::AgregarLogError("Error al extraer los campos XML.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        const std::string url = strValorVariable("URL");
        if (!url.empty() && booServidorPermitido(url)) {
            log::AgregarLogInformacion("El fichero trae datos FTP.", ctx, p_colInforme);
            objFTP = std::make_shared<clsFTP>();
            objFTP->strURL = url;
            objFTP->strUsuario = strValorVariable("USUARIO");
            objFTP->strPassword = strValorVariable("PASSWORD");
            if (p_objGesDoc && p_objGesDoc->objFTP) objFTP->lngSegundosEspera = p_objGesDoc->objFTP->lngSegundosEspera;
        } else {
            // A server off the allow-list is never contacted with the
            // container's own name and password.
            if (!url.empty())
                log::AgregarLogInformacion("El servidor FTP del fichero no está admitido: " + url, ctx, p_colInforme);
            log::AgregarLogInformacion("Se utilizan los datos FTP del programa.", ctx, p_colInforme);
            objFTP = p_objGesDoc ? p_objGesDoc->objFTP : nullptr;
        }
        if (!booGenerarArchivoRIM(xml, objFTP, strValorVariable("CODIGO"), strValorVariable("VERSION"),
                                  strValorVariable("MODELO"), strValorVariable("IDIOMA"),
                                  colVariables && colVariables->find("ONLINE") ? strValorVariable("ONLINE") : "S",
                                  p_objGesDoc ? p_objGesDoc->strBiblioteca : std::string(), rim, *colRegsRIM,
                                  p_objGesDoc, p_colInforme)) {
            log::AgregarLogError("Error al generar registros RIM", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        log::AgregarLogInformacion("Se han generado " + std::to_string(colRegsRIM->size()) + " registros RIM.", ctx,
                                   p_colInforme);
    }, caught);
    if (!sinExcepcion) log::AgregarLogError(caught.description(), ctx, p_colInforme, true);
    QLG_FIC::booBorrarFichero(rim);
    QLG_FIC::booBorrarFichero(xml);
    const bool ok = sinExcepcion && !fallo;
    if (ok) log::AgregarLogInformacion("Carga correcta.", ctx, p_colInforme);
    return ok;
}

bool clsFicIMP::booGenerarArchivoRIM(const std::string& p_strFic_FXRP, const std::shared_ptr<clsFTP>& p_objFTP,
                                     const std::string& p_strCodigo, const std::string& p_strVersion,
                                     const std::string& p_strModelo, const std::string& p_strIdioma,
                                     const std::string& p_strOnline, const std::string& p_strBiblioteca,
                                     std::string& p_strArchivoRIM, std::vector<std::string>& p_colRegsRIM,
                                     clsGesDocXUQ* p_objGesDoc, ListaLog& p_colInforme)
{
    const char* const ctx = "booGenerarArchivoRIM";
    bool resultado = false;
    platform::Failure caught;
    const bool sinExcepcion = platform::catchFailure([&] {
        const bool online = runtime::trimUpper(p_strOnline) == "S";
        const std::string subcarpeta = QLG_FIC::strComponerRuta(p_strCodigo, p_strVersion);
        const std::string carpetaVersion = QLG_FIC::strComponerRuta(p_strBiblioteca, subcarpeta);
        const std::string docs = QLG_FIC::strComponerRuta(carpetaVersion, "DOCS.TXT");
        const std::string pags = QLG_FIC::strComponerRuta(carpetaVersion, "PAGS.TXT");
        const std::string cpos = QLG_FIC::strComponerRuta(carpetaVersion, "CPOS.TXT");
        const std::string fxml = QLG_FIC::strComponerRuta(carpetaVersion, "FXML.TXT");
        bool fallo = false;
        if (!p_objFTP) {
            log::AgregarLogError("El objeto FTP no está creado.", ctx, p_colInforme, false);
            fallo = true;
        } else if (!booNombreSimple(runtime::trim(p_strCodigo)) || !booNombreSimple(runtime::trim(p_strVersion))) {
            log::AgregarLogError("Código o versión de biblioteca no válidos.", ctx, p_colInforme, false);
            fallo = true;
        } else {
            p_objFTP->NuevaTransferencia();
            for (const char* nombre : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
                p_objFTP->AgregarArchivo(nombre, subcarpeta, carpetaVersion, false);
            p_objFTP->AgregarArchivo(B_DOCXUQ::strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion),
                                     B_DOCXUQ::strSubCarpetaFTPBiblioteca(p_strCodigo),
                                     B_DOCXUQ::strCarpetaCodigo(p_strBiblioteca, p_strCodigo), true);
            bool realizado = false;
            if (!p_objFTP->booRecuperarArchivos(false, realizado, p_strCodigo, p_colInforme) || !p_objGesDoc ||
                !B_DOCXUQ::booGestionarComprimidoBiblioteca(realizado, p_strBiblioteca, p_strCodigo, p_strVersion,
                                                            p_colInforme, *p_objGesDoc))
                fallo = true;
        }
        if (fallo) {
            log::AgregarLogError("No se pudo recuperar los archivos de definición.", ctx, p_colInforme, false);
            return;
        }
        xmlformat::clsConversorFormatos conversor;
        bool faltaDato = false;
        resultado = conversor.booXRP_to_RIM(p_strFic_FXRP, docs, pags, cpos, fxml, p_strArchivoRIM, p_strCodigo,
                                            p_strVersion, p_strModelo, p_strIdioma, online, &p_colRegsRIM,
                                            p_colInforme, faltaDato);
    }, caught);
    if (!sinExcepcion) log::AgregarLogError(caught.description(), ctx, p_colInforme, true);
    return sinExcepcion && resultado;
}

}  // namespace packed
