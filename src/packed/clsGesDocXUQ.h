// The public entry of packed client documents: a host sets the service
// object (zip work), the database with the container's record format, the
// FTP object, the print processor, the library folder and the settings file,
// then loads packed files into documents, unzips files and folders, and shows
// a packed file in the viewer.
#pragma once

#include "packed/ServicioHost.h"
#include "packed/clsDocXUQ.h"
#include "packed/clsFTP.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Database;
}
namespace printengine {
class ClsProcesadorImpresion;
}

namespace packed {

using Documentos = std::vector<std::shared_ptr<clsDocXUQ>>;

class clsGesDocXUQ {
public:
    std::shared_ptr<ServicioHost> objInterfaz;
    db::Database* objDTB = nullptr;
    std::shared_ptr<clsFTP> objFTP;
    printengine::ClsProcesadorImpresion* objPI = nullptr;
    std::string strBiblioteca;
    std::string strArchivoINI;
    bool booLogActivo = false;

    bool booDescomprimirCarpeta(const std::string& p_strArchivo, const std::string& p_strCarpetaDestino,
                                ListaLog& p_colErrores);
    bool booDescomprimir(const std::string& p_strArchivo, const std::string& p_strDestino, ListaLog& p_colErrores);
    bool booCargar(const std::string& p_strArchivo, std::shared_ptr<Documentos>& p_colDocumentos);
    // Shows the file in the viewer and returns when it has been closed; the
    // viewer is the user interface's to install.
    void PrevisualizarDocumento(const std::string& p_strDocumento, const std::string& p_strDocumentoBlanco);

    using Visor = std::function<void(clsGesDocXUQ&, const std::string&, const std::string&)>;
    static Visor instalarVisor(Visor p_visor);

    // For the container of an online-service file, and tests.
    bool booCargarDeFicheroXML(const std::string& p_strFichero, Documentos& p_colDocumentos,
                               VariablesDocumento* p_colVariables, ListaLog& p_colInforme);
    bool booCargarDeColeccionXUQ(const std::vector<std::string>& p_colRegsRIM, Documentos& p_colDocumentos,
                                 const std::string& p_strBiblioteca, const std::vector<ArchivoWMF>* p_colArchivosWMF,
                                 const std::shared_ptr<VariablesDocumento>& p_colVariables, ListaLog& p_colInforme);
    // The same, taking the records over: the load has no further use for them.
    bool booCargarDeColeccionXUQ(std::vector<std::string>&& p_colRegsRIM, Documentos& p_colDocumentos,
                                 const std::string& p_strBiblioteca, const std::vector<ArchivoWMF>* p_colArchivosWMF,
                                 const std::shared_ptr<VariablesDocumento>& p_colVariables, ListaLog& p_colInforme);
    bool booLocalizarPreimpresos(clsDocXUQ& p_objDocXUQ, const std::shared_ptr<clsFTP>& p_objFTP,
                                 ListaLog& p_colInforme);
    std::string strTipoSeccionPrincipal(const std::string& p_strLinea) const;
    static void DescomponerCampoHTML(const std::string& p_strLinea, std::string& p_strNombre, std::string& p_strValor);

    // A line of the XML variant longer than this is refused.
    static constexpr std::size_t kMaximoLineaXML = 1u << 20;
    static constexpr std::size_t kMaximoDocumentosXML = 100000;

private:
    bool booCargarDeFicheroXUQ(const std::string& p_strFichero, Documentos& p_colDocumentos, ListaLog& p_colInforme);

    std::vector<std::string> m_colSecciones{"R0", "IMPRESOS"};
};

}  // namespace packed
