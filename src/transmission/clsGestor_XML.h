// The generator of the internet filing file the user uploads: the print
// module loads the element definitions, adds one entry per declaration (its
// values, its official-file lines and the page-record file of its sheet) and
// asks once for the file. The envelope carries the keyed mark of the data
// part; the final file is written under a temporary name in its folder and
// takes its name only when everything succeeded, so a refused filing leaves
// any older file of that name as it was. The text is tagged but not XML:
// nothing is escaped, so a value holding "<" is refused before writing.
#pragma once

#include "platform/LineBlock.h"
#include "platform/TempFile.h"
#include "platform/zip/BlockDeflate.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "transmission/clsCampo_XML.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class clsXuqMD5;

namespace db {
class Database;
}

namespace transmission {

class SalidaXML;

// The official-file lines of one declaration, in file order.
using LineasDatos = platform::LineBlock;

class clsGestor_XML : public runtime::Object {
public:
    clsGestor_XML();
    ~clsGestor_XML() override;
    clsGestor_XML(const clsGestor_XML&) = delete;
    clsGestor_XML& operator=(const clsGestor_XML&) = delete;
    std::string typeName() const override { return "clsGestor_XML"; }

    // The uncompressed copy of the final file: by default XUQNET.TXT in
    // VEXDIR of the installation folder, beside the print module's files.
    std::string strXUQNET;
    // Most declarations of one file and most bytes of the final file.
    std::int32_t lngMaxDeclaraciones = 100;
    std::int32_t lngMaxTamaño = 10000;
    // An element without a value is written empty, without a box.
    bool booDesarrollo = false;
    // Record kind of each declaration's detail part; tagged "RP".
    std::string strNomRegistroP = "RP";
    // "E1", "E2" or "E3" after a refused generation; cleared when one starts.
    std::string strCodigoError;

    bool booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla);
    // The value collection kept for the presenter, or for the n-th (from 1)
    // declaration; null, after a box, when there is none.
    runtime::CollectionPtr colObtenerMAC_RP(bool p_booPresentador, std::int32_t p_lngDeclarante);
    // The page-record file belongs to the generator from here on.
    void AddDeclaracion(runtime::CollectionPtr p_Datos, runtime::CollectionPtr p_colDatosTablas, LineasDatos p_colPDF,
                        bool p_booPresentador, const std::string& p_strFicheroCoordenadas,
                        std::int32_t p_lngComienzo = 1);
    // Once per generator: a second call is refused.
    bool booGenerarFichero(const std::string& p_strFichero, runtime::CollectionPtr p_colDatos,
                           bool p_booGenerarUnRegPorPag, std::int32_t p_lngNumDeclaraciones,
                           const std::string& p_strMajor, const std::string& p_strMinor,
                           const std::string& p_strRevision, bool p_booComprimir = true,
                           const std::string& p_strCodigoInicioPagina = {});
    // The envelope around a finished data part, marked, copied to strXUQNET
    // and written (zipped) as the final file within lngMaxTamaño bytes. A
    // marker that took the data part's bytes as they were written gives the
    // mark without reading the part again.
    bool booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, bool p_booComprimir = true,
                        clsXuqMD5* p_marcadorDatos = nullptr);

    // The definitions of a record kind as loaded; null when there are none.
    const std::vector<clsCampo_XML>* colDefiniciones(const std::string& p_strTipo) const;
    // The version text of R0: each number modulo 100 in two digits.
    static std::string strTextoVersion(const std::string& p_strMajor, const std::string& p_strMinor,
                                       const std::string& p_strRevision);
    // A row number written by a number pattern of "0" and "#" places.
    static std::string strFormatearNumero(std::int64_t p_lngNumero, const std::string& p_strPatron);

private:
    // Deflate's usual level: the archive of a large filing is written several
    // times faster than at the highest one, and a sixth larger.
    static constexpr std::uint32_t kNivelZip = 6;

    // An envelope whose data part went into it as it was written, after a
    // head as long as the envelope's head will be once the mark is known,
    // with the part's bytes deflated beside it for the archive.
    struct SobreAdelantado {
        platform::TempFolder carpeta;
        std::string ruta;  // named as the archive's one member
        std::uint64_t cabeza = 0;
        std::optional<platform::BlockDeflateStream> comprimidos;
    };
    bool booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, bool p_booComprimir,
                        clsXuqMD5* p_marcadorDatos, SobreAdelantado* p_sobre);
    // "<ENVIO>" and the control section, as the envelope's head.
    std::string strCabezaSobre(const std::vector<std::string>& p_rc);
    // The envelope's folder, name and provisional head (its control section
    // with a mark of the digest's length); false, without a box, when the
    // head cannot be foreseen or the folder made.
    bool booPrepararSobre(const std::string& p_strFicNet, SobreAdelantado& p_sobre, std::string& p_cabeza);

    struct Declaracion {
        runtime::CollectionPtr datos;
        LineasDatos lineas;
        bool presentador = false;
        std::string ficheroImpresos;
    };

    // The element lines of a record kind; the first value holding "<" is
    // kept in `rechazo` as a ready message.
    std::vector<std::string> booGenerarSeccion(const std::string& p_strTipo, const runtime::Collection* p_D,
                                               const runtime::Collection* p_T, bool p_booPlano,
                                               const std::optional<std::string>& p_X, std::int32_t p_B,
                                               std::string& rechazo);
    std::string FormarLineaXML(const clsCampo_XML& p_campo, const std::string& p_strNombre,
                               const std::string& p_strValor, bool p_booPlano) const;
    // Opening tag, the lines and the closing tag of the section.
    void EscribirSeccion(const std::string& p_strTipo, SalidaXML& p_fichero, const std::vector<std::string>& p_lineas);
    bool booAgregarInfoImpresos(SalidaXML& p_fichero, const std::string& p_strFichero, std::int32_t p_m,
                                bool p_booUnRegPorPag, const std::string& p_strCodigoInicio);
    // Whether a page-record file or a declaration's lines hold "<" (shown).
    bool booImpresosAdmisibles(const std::string& p_strFichero);
    void BorrarFicherosImpresos();
    void AvisarRechazo(const std::string& p_strMensaje);

    std::map<std::string, std::vector<clsCampo_XML>> colFormatos;
    platform::TempFile m_ficheroDeclaraciones;
    std::vector<Declaracion> m_declaraciones;
    bool m_booGenerado = false;
    // The message of the first value refused while adding declarations.
    std::string m_strRechazo;
};

}  // namespace transmission
