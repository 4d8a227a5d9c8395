// The container inside a packed document: fixed-length header records (their
// layout read from the reference table FORMATO_XUQ), then the page images and
// the print records (format 1) or the online service's XML (format 2), closed
// by the keyed file mark. A container whose mark does not match is refused in
// both formats. Counts and lengths read from a header are bounded before
// anything is extracted, so a damaged header cannot ask for more than the
// file holds.
#pragma once

#include "packed/QLG_FOR_FIC.h"
#include "packed/VariablesDocumento.h"
#include "printengine/B_FUN_IMAGEN_Log.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace packed {

class clsFTP;
class clsGesDocXUQ;

using ListaLog = printengine::B_FUN_IMAGEN::ListaLog;

// One image of a container: the "CAW" record's values and the temporary file
// that received the image's bytes.
struct ArchivoWMF {
    QLG_FOR_FIC::ValoresRegistro valores;
    std::string COD_WMF;
    std::int64_t LON_WMF = 0;
    std::string ARCHIVO;
};

// An image to write: its page code and its file.
struct PreimpresoWMF {
    std::string CODIGO;
    std::string FICHERO;
};

class clsFicIMP {
public:
    clsFicIMP() = default;
    ~clsFicIMP();  // deletes every image file a load extracted
    clsFicIMP(const clsFicIMP&) = delete;
    clsFicIMP& operator=(const clsFicIMP&) = delete;

    std::shared_ptr<std::vector<std::string>> colRegsRIM;
    std::shared_ptr<std::vector<ArchivoWMF>> colArchivosWMF;
    std::shared_ptr<VariablesDocumento> colVariables;
    std::shared_ptr<clsFTP> objFTP;

    bool booCargarFormato(db::Database* p_Dtb, ListaLog& p_colInforme, const std::string& p_strTabla);
    // The loaded format, to hand to another reader of the same table: a load
    // only reads it.
    const QLG_FOR_FIC::FormatoPtr& colFormato() const { return m_colFormato; }
    void colFormato(QLG_FOR_FIC::FormatoPtr p_colFormato) { m_colFormato = std::move(p_colFormato); }
    bool booGenerarFichero(const std::string& p_strRIM, std::int32_t p_lngNumRIM,
                           const std::vector<PreimpresoWMF>& p_colWMF, const VariablesDocumento* p_colVariablesInternet,
                           std::string& p_strFichero, ListaLog& p_colInforme);
    bool booCargar(const std::string& p_strFichero, clsGesDocXUQ* p_objGesDoc, bool& p_booGuardar,
                   ListaLog& p_colInforme);

    bool booGenerarArchivoRIM(const std::string& p_strFic_FXRP, const std::shared_ptr<clsFTP>& p_objFTP,
                              const std::string& p_strCodigo, const std::string& p_strVersion,
                              const std::string& p_strModelo, const std::string& p_strIdioma,
                              const std::string& p_strOnline, const std::string& p_strBiblioteca,
                              std::string& p_strArchivoRIM, std::vector<std::string>& p_colRegsRIM,
                              clsGesDocXUQ* p_objGesDoc, ListaLog& p_colInforme);

    std::string strValorVariable(const std::string& p_strNombre) const;

    // Bounds of what a header may announce.
    static constexpr std::int64_t kMaximoImagenes = 10000;
    static constexpr std::int64_t kMaximoVariables = 1000;
    static constexpr std::int64_t kMaximoRegistrosRIM = 10'000'000;
    static constexpr std::size_t kMaximoLineaCabecera = 4096;

private:
    class Lector;

    bool booCargarRegistro(Lector& p_fichero, const std::string& p_strRegistro,
                           std::optional<QLG_FOR_FIC::ValoresRegistro>& p_colValores, ListaLog& p_colInforme);
    bool booCargarFichero_Formato1(const std::string& p_strFichero, Lector& p_fichero, ListaLog& p_colInforme);
    bool booCargarFichero_Formato2(const std::string& p_strFichero, Lector& p_fichero, clsGesDocXUQ* p_objGesDoc,
                                   ListaLog& p_colInforme);
    bool booCargarVariables(Lector& p_fichero, std::int64_t p_lngNumVariables, ListaLog& p_colInforme);
    bool booCargarVariable(const std::string& p_strLinea, ListaLog& p_colInforme, bool p_booIgnorarErrores);
    void LiberarResultados();

    QLG_FOR_FIC::FormatoPtr m_colFormato;
};

// The leading whole number of a text ("12abc" 12, "" 0); negative or too
// large counts as not a number.
std::optional<std::int64_t> lngNumeroInicial(const std::string& p_strTexto);

}  // namespace packed
