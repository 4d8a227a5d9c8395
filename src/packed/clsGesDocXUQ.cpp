#include "packed/clsGesDocXUQ.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/clsB64.h"
#include "packed/B_DOCXUQ.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"

#include <filesystem>
#include <set>
#include <unordered_map>
#include <fstream>

namespace packed {

namespace img = printengine::B_FUN_IMAGEN;

namespace {

clsGesDocXUQ::Visor& visorInstalado()
{
    static clsGesDocXUQ::Visor visor;
    return visor;
}

std::int64_t tamano(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

// A page's place in the library depends on the document and on the page's
// image name only: each name is worked out once per document, not for each
// of its pages.
class LugaresPagina {
public:
    LugaresPagina(const std::string& biblioteca, const printengine::PropertyCollection* documento)
        : m_biblioteca(biblioteca), m_documento(documento)
    {
    }

    std::string lugar(const printengine::PaginaAlmacenada& pagina)
    {
        if (!m_documento || !pagina.PROPIEDADES) return {};
        const printengine::Propiedad* imagen = pagina.PROPIEDADES->find("PREIMPRESO_WMF");
        const auto [entrada, nueva] = m_vistos.try_emplace(imagen ? imagen->strValor : std::string());
        if (nueva) entrada->second = strRutaBibliotecaPagina(m_biblioteca, *m_documento, pagina);
        return entrada->second;
    }

private:
    const std::string& m_biblioteca;
    const printengine::PropertyCollection* m_documento;
    std::unordered_map<std::string, std::string> m_vistos;
};

}  // namespace

clsGesDocXUQ::Visor clsGesDocXUQ::instalarVisor(Visor p_visor)
{
    Visor anterior = std::move(visorInstalado());
    visorInstalado() = std::move(p_visor);
    return anterior;
}

bool clsGesDocXUQ::booDescomprimir(const std::string& p_strArchivo, const std::string& p_strDestino,
                                   ListaLog& p_colErrores)
{
    bool ok = false;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            ParametrosServicio parametros{{"FIC_ZIP", p_strArchivo}, {"FICHERO", p_strDestino}};
            ok = objInterfaz && objInterfaz->booEjecutarServicio("ZIP", "DESCOMPRIMIR", parametros, p_colErrores);
        }, caught))
        img::AgregarLogError(caught.description(), "booDescomprimir", p_colErrores, true);
    return ok;
}

bool clsGesDocXUQ::booDescomprimirCarpeta(const std::string& p_strArchivo, const std::string& p_strCarpetaDestino,
                                          ListaLog& p_colErrores)
{
    const char* const ctx = "booDescomprimirCarpeta";
    bool fallo = false;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            ParametrosServicio parametros{{"FIC_ZIP", p_strArchivo}, {"CARPETA", p_strCarpetaDestino}};
            if (!objInterfaz ||
                !objInterfaz->booEjecutarServicio("ZIP", "DESCOMPRIMIR_CARPETA", parametros, p_colErrores)) {
                img::AgregarLogError("Error al descomprimir los archivos.", ctx, p_colErrores, false);
                fallo = true;
                return;
            }
            runtime::Collection lista;
            if (!QLG_FIC::booObtenerListaArchivos(p_strCarpetaDestino, "*.*", lista, false, 0, true)) {
                img::AgregarLogError("Error al obtener los archivos de " + p_strCarpetaDestino, ctx, p_colErrores, false);
                fallo = true;
                return;
            }
            for (const runtime::Variant& item : lista) {
                std::string nombre;
                item.toString(nombre);
                const std::string temporal = QLG_BAS::strFicheroTemporal("XUQ");
                const std::string fichero = QLG_FIC::strComponerRuta(p_strCarpetaDestino, nombre);
                clsB64 coder;
                if (!coder.booInicializarModoKorvel()) {
                    img::AgregarLogError("Error al inicializar B64", ctx, p_colErrores, false);
                    fallo = true;
                } else if (temporal.empty() || !coder.booDecodificarFichero(fichero, temporal)) {
                    // No temporary file: the decoder would write beside the working folder.
                    img::AgregarLogError("Error al decodificar B64", ctx, p_colErrores, false);
                    fallo = true;
                } else {
                    QLG_FIC::booBorrarFichero(fichero);
                    if (!QLG_FIC::booCopiarFichero(temporal, fichero)) {
                        img::AgregarLogError("Error al copiar '" + temporal + "' a '" + fichero + "'", ctx,
                                             p_colErrores, false);
                        fallo = true;
                    }
                }
                QLG_FIC::booBorrarFichero(temporal);
                if (fallo) break;
            }
            if (fallo) img::AgregarLogError("Error al decodificar archivos.", ctx, p_colErrores, false);
        }, caught)) {
        img::AgregarLogError(caught.description(), ctx, p_colErrores, true);
        fallo = true;
    }
    return !fallo;
}

bool clsGesDocXUQ::booCargar(const std::string& p_strArchivo, std::shared_ptr<Documentos>& p_colDocumentos)
{
    const char* const ctx = "booCargar";
    ListaLog informe = std::vector<std::string>();
    p_colDocumentos = std::make_shared<Documentos>();
    bool fallo = false;
    std::string xu1;
    std::string xu2;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            xu1 = QLG_BAS::strFicheroTemporal("XU1");
            xu2 = QLG_BAS::strFicheroTemporal("XU2");
            img::AgregarLogInformacion("Descompresión " + xu1, ctx, informe);
            if (!booDescomprimir(p_strArchivo, xu1, informe)) {
                fallo = true;
                return;
            }
            img::AgregarLogInformacion("Decodificación B64", ctx, informe);
            clsB64 coder;
            if (!coder.booInicializarModoKorvel()) {
                img::AgregarLogError("Error de inicialización", ctx, informe, false);
                fallo = true;
                return;
            }
            if (!coder.booDecodificarFichero(xu1, xu2)) {
                img::AgregarLogError("Error de decodificación", ctx, informe, false);
                fallo = true;
                return;
            }
            bool cargado = false;
            if (runtime::trimUpper(QLG_FIC::strExtraerExtension(p_strArchivo)) == "XUX") {
                img::AgregarLogInformacion("Carga XUX", ctx, informe);
                cargado = booCargarDeFicheroXML(xu2, *p_colDocumentos, nullptr, informe);
            } else {
                img::AgregarLogInformacion("Carga XUQ", ctx, informe);
                cargado = booCargarDeFicheroXUQ(xu2, *p_colDocumentos, informe);
            }
            if (!cargado) {
                img::AgregarLogError("Error al cargar", ctx, informe, false);
                fallo = true;
            }
        }, caught)) {
        img::AgregarLogError(caught.description(), ctx, informe, true);
        fallo = true;
    }
    QLG_FIC::booBorrarFichero(xu1);
    QLG_FIC::booBorrarFichero(xu2);
    img::GuardarLog(informe, "XUQ-LOAD");
    return !fallo;
}

bool clsGesDocXUQ::booCargarDeFicheroXUQ(const std::string& p_strFichero, Documentos& p_colDocumentos,
                                         ListaLog& p_colInforme)
{
    bool fallo = false;
    platform::guarded("booCargarDeFicheroXUQ", [&] {
        clsFicIMP lector;
        if (!lector.booCargarFormato(objDTB, p_colInforme, "FORMATO_XUQ")) {
            img::AgregarLogError("Error al cargar el formato.", "booCargarDeFicheroXUQ", p_colInforme, false);
            fallo = true;
            return;
        }
        bool convertido = false;
        if (!lector.booCargar(p_strFichero, this, convertido, p_colInforme)) {
            img::AgregarLogError("Error al cargar " + p_strFichero, "booCargarDeFicheroXUQ", p_colInforme, false);
            fallo = true;
            return;
        }
        if (!booCargarDeColeccionXUQ(std::move(*lector.colRegsRIM), p_colDocumentos, strBiblioteca, lector.colArchivosWMF.get(),
                                     lector.colVariables, p_colInforme)) {
            fallo = true;
            return;
        }
        for (const auto& documento : p_colDocumentos)
            if (!booLocalizarPreimpresos(*documento, lector.objFTP, p_colInforme)) fallo = true;
        if (convertido && !fallo && !p_colDocumentos.empty()) {
            // The converted document replaces the decoded file for the rest of
            // the load.
            const std::string temporal = QLG_BAS::strFicheroTemporal("XUQ");
            if (!p_colDocumentos.front()->booGuardar(temporal, *this) ||
                !QLG_FIC::booCopiarFichero(temporal, p_strFichero))
                fallo = true;
            QLG_FIC::booBorrarFichero(temporal);
        }
    });
    return !fallo;
}

bool clsGesDocXUQ::booCargarDeColeccionXUQ(const std::vector<std::string>& p_colRegsRIM, Documentos& p_colDocumentos,
                                           const std::string& p_strBiblioteca,
                                           const std::vector<ArchivoWMF>* p_colArchivosWMF,
                                           const std::shared_ptr<VariablesDocumento>& p_colVariables,
                                           ListaLog& p_colInforme)
{
    std::vector<std::string> copia = p_colRegsRIM;
    return booCargarDeColeccionXUQ(std::move(copia), p_colDocumentos, p_strBiblioteca, p_colArchivosWMF, p_colVariables,
                                   p_colInforme);
}

bool clsGesDocXUQ::booCargarDeColeccionXUQ(std::vector<std::string>&& p_colRegsRIM, Documentos& p_colDocumentos,
                                           const std::string& p_strBiblioteca,
                                           const std::vector<ArchivoWMF>* p_colArchivosWMF,
                                           const std::shared_ptr<VariablesDocumento>& p_colVariables,
                                           ListaLog& p_colInforme)
{
    const char* const ctx = "booCargarDeColeccionXUQ";
    bool fallo = false;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            auto documento = std::make_shared<clsDocXUQ>();
            documento->colVariablesInternet = p_colVariables ? p_colVariables : std::make_shared<VariablesDocumento>();
            std::vector<clsDocXUQ::RegistroLeido> leidos = clsDocXUQ::colLeerRegistros(p_colRegsRIM);
            for (std::size_t i = 0; i < p_colRegsRIM.size(); ++i)
                if (std::string& linea = p_colRegsRIM[i];
                    !documento->booAgregarRegistroImpresion(std::move(linea), std::move(leidos[i]))) {
                    img::AgregarLogError("Error al cargar el RIM " + linea, ctx, p_colInforme, false);
                    fallo = true;
                }
            if (fallo) return;
            p_colDocumentos.push_back(documento);
            if (!p_colArchivosWMF) return;
            // Pages sharing a form are looked at once.
            std::set<std::string> vistas;
            LugaresPagina lugares(p_strBiblioteca, documento->colPropiedades ? &*documento->colPropiedades : nullptr);
            std::vector<std::string> codigosWMF;
            for (const ArchivoWMF& e : *p_colArchivosWMF) codigosWMF.push_back(runtime::trimUpper(e.COD_WMF));
            for (const printengine::PaginaAlmacenada& pagina : documento->colPaginas) {
                const printengine::Propiedad* cod = pagina.PROPIEDADES ? pagina.PROPIEDADES->find("COD_PAGINA") : nullptr;
                const std::string codigo = cod ? runtime::trimUpper(cod->strValor) : std::string();
                const ArchivoWMF* entrada = nullptr;
                for (std::size_t i = 0; i < codigosWMF.size(); ++i)
                    if (codigosWMF[i] == codigo) entrada = &(*p_colArchivosWMF)[i];
                const std::string ruta = lugares.lugar(pagina);
                if (!vistas.insert(codigo + "\n" + ruta).second) continue;
                if (!entrada) {
                    img::AgregarLogError("El archivo no contiene el preimpreso de la página '" + codigo + "'.", ctx,
                                         p_colInforme, false);
                    continue;
                }
                if (ruta.empty()) {
                    fallo = true;
                } else if (QLG_FIC::booExisteFichero(ruta) && tamano(ruta) == tamano(entrada->ARCHIVO)) {
                    continue;
                } else if (!fallo) {
                    const std::string carpeta = QLG_FIC::strExtraerRuta(ruta, false);
                    if (!QLG_FIC::booExisteCarpeta(carpeta) && !QLG_FIC::booCrearRuta(carpeta)) fallo = true;
                    // Copied beside its place and renamed, so a reader never
                    // sees half an image.
                    std::string motivo;
                    if (!fallo && !QLG_FIC::booReemplazarFichero(entrada->ARCHIVO, ruta, motivo)) fallo = true;
                }
                if (fallo) img::AgregarLogError("No se pudo cargar el archivo '" + ruta + "'.", ctx, p_colInforme, false);
            }
        }, caught)) {
        img::AgregarLogError(caught.description(), ctx, p_colInforme, false);
        fallo = true;
    }
    return !fallo;
}

bool clsGesDocXUQ::booLocalizarPreimpresos(clsDocXUQ& p_objDocXUQ, const std::shared_ptr<clsFTP>& p_objFTP,
                                           ListaLog& p_colInforme)
{
    const char* const ctx = "booLocalizarPreimpresos";
    bool fallo = false;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            const std::shared_ptr<clsFTP> ftp = p_objFTP ? p_objFTP : objFTP;
            if (!ftp) throw platform::Failure("El objeto FTP no está creado.", 91);
            ftp->NuevaTransferencia();
            const std::string codigo = p_objDocXUQ.strCodigoDocumento();
            const std::string version = p_objDocXUQ.strVersionDocumento();
            std::set<std::string> vistas;
            LugaresPagina lugares(strBiblioteca, p_objDocXUQ.colPropiedades ? &*p_objDocXUQ.colPropiedades : nullptr);
            for (const printengine::PaginaAlmacenada& pagina : p_objDocXUQ.colPaginas) {
                if (!p_objDocXUQ.colPropiedades) break;
                const std::string ruta = lugares.lugar(pagina);
                if (ruta.empty() || !vistas.insert(ruta).second) continue;
                const std::string subruta = img::strSubRutaFicheroImagen(*p_objDocXUQ.colPropiedades, pagina);
                if (!QLG_FIC::booExisteFichero(ruta))
                    ftp->AgregarArchivo(QLG_FIC::strExtraerNombreFichero(subruta), QLG_FIC::strExtraerRuta(subruta, true),
                                        QLG_FIC::strExtraerRuta(ruta, true), false);
                if (booNombreSimple(codigo) && booNombreSimple(version))
                    ftp->AgregarArchivo(B_DOCXUQ::strNombreComprimidoBiblioteca(codigo, version),
                                        B_DOCXUQ::strSubCarpetaFTPBiblioteca(codigo),
                                        B_DOCXUQ::strCarpetaCodigo(strBiblioteca, codigo), true);
            }
            if (ftp->lngNumArchivos() > 0) {
                bool realizado = false;
                if (!ftp->booRecuperarArchivos(false, realizado, codigo, p_colInforme) ||
                    !B_DOCXUQ::booGestionarComprimidoBiblioteca(realizado, strBiblioteca, codigo, version, p_colInforme,
                                                                *this))
                    fallo = true;
            }
        }, caught)) {
        img::AgregarLogError(caught.description(), ctx, p_colInforme, false);
        fallo = true;
    }
    return !fallo;
}

std::string clsGesDocXUQ::strTipoSeccionPrincipal(const std::string& p_strLinea) const
{
    const std::string linea = runtime::trimUpper(p_strLinea);
    for (const std::string& seccion : m_colSecciones)
        if (linea.rfind("<" + seccion, 0) == 0) return seccion;
    return {};
}

void clsGesDocXUQ::DescomponerCampoHTML(const std::string& p_strLinea, std::string& p_strNombre, std::string& p_strValor)
{
    p_strNombre.clear();
    p_strValor.clear();
    const std::size_t cierre = p_strLinea.find('>');
    if (cierre == std::string::npos) return;
    p_strNombre = cierre > 1 ? p_strLinea.substr(1, cierre - 1) : std::string();
    const std::string resto = p_strLinea.substr(cierre + 1);
    const std::size_t ultimo = resto.rfind('<');
    // The system keeps a value only when the "<" stands at its third
    // character or later.
    if (ultimo == std::string::npos || ultimo < 2) return;
    p_strValor = resto.substr(0, ultimo);
}

bool clsGesDocXUQ::booCargarDeFicheroXML(const std::string& p_strFichero, Documentos& p_colDocumentos,
                                         VariablesDocumento* p_colVariables, ListaLog& p_colInforme)
{
    if (!QLG_FIC::booExisteFichero(p_strFichero)) {
        platform::MsgBox("No se encuentra el archivo '" + p_strFichero + "'.", platform::vb::Information);
        return false;
    }
    bool fallo = false;
    platform::guarded("booCargarDeFicheroXML", [&] {
        std::ifstream fichero(p_strFichero, std::ios::binary);
        std::string seccion;
        std::string bytes;
        char c = 0;
        bool fin = false;
        while (!fin && !fallo) {
            bytes.clear();
            bool largo = false;
            while (true) {
                if (!fichero.get(c)) {
                    fin = true;
                    break;
                }
                if (c == '\n') break;
                if (bytes.size() >= kMaximoLineaXML) largo = true;
                else bytes += c;
            }
            if (fin && bytes.empty()) break;
            if (largo) {
                platform::MsgBox("Línea demasiado larga en '" + p_strFichero + "'.", platform::vb::Information);
                fallo = true;
                break;
            }
            if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
            const std::string linea = platform::toUtf8(platform::CodePage::Ansi, bytes);
            const std::string nueva = strTipoSeccionPrincipal(linea);
            if (!nueva.empty()) {
                seccion = nueva;
                continue;
            }
            const std::string arriba = runtime::trimUpper(linea);
            if (seccion == "R0") {
                if (p_colVariables) {
                    std::string nombre;
                    std::string valor;
                    DescomponerCampoHTML(runtime::trim(linea), nombre, valor);
                    p_colVariables->add(nombre, valor);
                }
            } else if (seccion == "IMPRESOS") {
                if (arriba.rfind("<REG", 0) == 0) {
                    if (p_colDocumentos.size() >= kMaximoDocumentosXML) {
                        fallo = true;
                        break;
                    }
                    p_colDocumentos.push_back(std::make_shared<clsDocXUQ>());
                } else if (arriba.rfind("<SUBREG", 0) == 0 && !p_colDocumentos.empty()) {
                    std::string nombre;
                    std::string valor;
                    DescomponerCampoHTML(linea, nombre, valor);
                    p_colDocumentos.back()->booAgregarRegistroImpresion(valor);
                }
            }
        }
    });
    if (!fallo)
        for (const auto& documento : p_colDocumentos)
            if (!booLocalizarPreimpresos(*documento, objFTP, p_colInforme)) fallo = true;
    return !fallo;
}

void clsGesDocXUQ::PrevisualizarDocumento(const std::string& p_strDocumento, const std::string& p_strDocumentoBlanco)
{
    platform::guarded("PrevisualizarDocumento", [&] {
        img::AsignarLogActivo(booLogActivo);
        if (visorInstalado()) visorInstalado()(*this, p_strDocumento, p_strDocumentoBlanco);
    });
}

}  // namespace packed
