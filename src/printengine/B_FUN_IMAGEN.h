// The page-record file: one line per record (a DOC header, a PAG line per
// page, a CAM line per field drawn on it), each a kind, a colon and NAME='VALUE'
// pairs. Files are Windows-1252 with CR LF; positions (SEEK) count bytes of
// that encoding from 1. The writer blanks apostrophes, double quotes and line
// breaks in values, so that every value reads back as it was written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printengine/PropertyCollection.h"

namespace printengine {

class ClsProcesadorImpresion;
class PrinterSurface;
class clsFicFC_XML;

// A page-record file open for output, written through a large buffer.
class PageRecordOutput {
public:
    PageRecordOutput() = default;
    ~PageRecordOutput();
    PageRecordOutput(const PageRecordOutput&) = delete;
    PageRecordOutput& operator=(const PageRecordOutput&) = delete;

    // Creates (or empties) the file; false with the reason when it cannot.
    bool open(const std::string& path, bool append, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    // One line in the program's text, converted to the file's code page, and
    // the line end.
    bool writeLine(std::string_view utf8);
    // Bytes already in the file's code page, and the line end.
    bool writeRawLine(std::string_view bytes);
    // Everything written so far handed to the system.
    bool flush();
    bool close();

private:
    std::FILE* m_file = nullptr;
    std::string m_bytes;
    // Not filled at allocation: a short file touches only what it writes.
    std::unique_ptr<char[]> m_buffer;
};

// A page-record file read line by line, knowing the byte position of the next
// line. A line is returned in the program's text, without its line end.
class PageRecordReader {
public:
    PageRecordReader() = default;
    ~PageRecordReader();
    PageRecordReader(const PageRecordReader&) = delete;
    PageRecordReader& operator=(const PageRecordReader&) = delete;

    bool open(const std::string& path, std::string& error);
    // Reads the next line; false at the end of the file. `position` is the
    // line's first byte, counted from 1.
    bool next(std::string& line, std::uint64_t& position);
    // Raw bytes of the next line (no conversion), for copying.
    bool nextRaw(std::string& bytes, std::uint64_t& position);
    // The same bytes seen in the reader's buffer, valid until its next read
    // or seek: for scans that look at most lines and keep none.
    bool nextView(std::string_view& bytes, std::uint64_t& position);
    // Moves to the byte at `position` (from 1); false when outside the file.
    bool seek(std::uint64_t position);

private:
    bool fill();
    std::FILE* m_file = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    std::uint64_t m_bufferStart = 0;  // file offset (from 0) of m_buffer[0]
    std::uint64_t m_size = 0;
};

// A page read back, or being built: its page properties (absent when a page
// was loaded without its PAG line) and its fields in drawing order.
struct PaginaAlmacenada {
    std::optional<PropertyCollection> PROPIEDADES;
    std::vector<PropertyCollection> CAMPOS;
};

using IndicePaginas = std::vector<PropertyCollection>;

namespace B_FUN_IMAGEN {

// The catalogue's own spelling of a name or description, or empty when the
// text is none of them (so records read from a file need not copy it).
std::string_view strTextoCatalogo(std::string_view text);

PropertyCollection colPropiedadesDOC();
PropertyCollection colPropiedadesPAG();
PropertyCollection colPropiedadesCAM();
// A box titled "AgregarPropiedad" when the name is already there.
void AgregarPropiedad(PropertyCollection& p_col, std::string_view p_strNombre, std::string_view p_strDescripcion,
                      std::string p_strValor);

// The record's line without its line end.
std::string strLineaRegistro(std::string_view p_strTipo, const PropertyCollection& p_col);
// Writes one record to the file, or appends it to p_colDestino when given.
bool booGenerarRegistro(PageRecordOutput* p_fichero, std::string_view p_strTipo, const PropertyCollection& p_col,
                        std::vector<std::string>* p_colDestino);
// Kind (trimmed, capitals) and the rest after the first colon; false, both
// empty, when the line has no colon after its first character.
bool booDescomponerRegistroImpresion(std::string_view p_strLinea, std::string& p_strTipo, std::string& p_strResto);
// The same with the rest as a view into the line, for readers that keep it.
bool booDescomponerRegistroImpresion(std::string_view p_strLinea, std::string& p_strTipo,
                                     std::string_view& p_strResto);
// The NAME='VALUE' pairs of the rest of a line.
std::optional<PropertyCollection> colObtenerValoresRegistro(std::string_view p_strResto);
// The same showing nothing: the repeated names skipped are counted in
// p_intRepetidos, for a caller that reads lines on other threads and shows
// each one's boxes (MostrarNombreRepetido) when it takes the line.
std::optional<PropertyCollection> colObtenerValoresRegistro(std::string_view p_strResto, std::size_t& p_intRepetidos);
// The box the reader shows for a repeated name.
void MostrarNombreRepetido();

// ---- stored pages and files ----
PaginaAlmacenada colNuevaPagina();
void AgregarCampo(PaginaAlmacenada& p_Pagina, std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strValor,
                  const std::string& p_strTipo, const std::string& p_strPartidaContador,
                  const std::string& p_strPartidaNumero, std::int32_t p_lngPartidaSecuencia,
                  const std::string& p_strPartidaTipo, const std::string& p_strListaMarca,
                  const std::string& p_strListaID, const std::string& p_strListaTipo,
                  const std::string& p_strListaFtoComun, std::int32_t p_lngPaginaDesglose, const std::string& p_strTag);
std::string strPropiedadObjeto(const PropertyCollection& p_col, std::string_view p_strPropiedad);
void strPropiedadObjeto(PropertyCollection& p_col, std::string_view p_strPropiedad, std::string p_strValor);
std::string strPropiedadPagina(const PaginaAlmacenada& p_Pagina, std::string_view p_strPropiedad);
void strPropiedadPagina(PaginaAlmacenada& p_Pagina, std::string_view p_strPropiedad, std::string p_strValor);

bool booIniciarFicheroDOC(PageRecordOutput& p_fichero, const std::string& p_strRuta, const PropertyCollection& p_colDOC);
bool booAgregarPagina(PageRecordOutput& p_fichero, PaginaAlmacenada& p_Pagina, clsFicFC_XML* p_objXML,
                      ClsProcesadorImpresion* p_objPi);
std::optional<IndicePaginas> colCargarIndicePaginas(const std::string& p_strFichero, PropertyCollection& p_colDOC);
std::optional<PaginaAlmacenada> colCargarPagina_PorIndice(const std::string& p_strFichero,
                                                          const PropertyCollection& p_colEntrada);
std::optional<PaginaAlmacenada> colCargarPagina(PageRecordReader& p_fichero, const std::string& p_strIdentificativo,
                                                const PropertyCollection* p_colCampoAdicional);
bool booAgregarFicImpresion(const std::string& p_strOrigen, const std::string& p_strDestino);
bool booValorNulo(std::string_view p_strValor);
bool booVersionDesarrollo();

// ---- page images and field drawing ----
// The image sub-path of a page: application code / version / image file
// name of its PREIMPRESO_WMF, each trimmed and in capitals.
std::string strSubRutaFicheroImagen(const PropertyCollection& p_colDOC, const PaginaAlmacenada& p_Pagina);
// The page's own image when it exists (unless told to pass over it), else
// the image under the folder of page images; false when neither exists.
bool booObtenerPreimpreso(const PropertyCollection& p_colDOC, const PaginaAlmacenada& p_Pagina,
                          const std::string& p_strCarpetaImagenes, std::string& p_strRuta,
                          bool p_booIgnorarRutaPropia = false);
// A name "XUQBMPRBC_x_WIDTH_HEIGHT..." carries its drawing size in twips.
bool booDimensionesNombreImagen(const std::string& p_strImagen, std::int32_t& p_lngAncho, std::int32_t& p_lngAlto);
// One value on a page image: marks ("MBO") whole in grey Impact 14, other
// text one character every 96 twips in Courier New 8, both 40 twips up.
void EscribirValorEnPicBox(PrinterSurface& p_pic, std::int32_t p_lngX, std::int32_t p_lngY,
                           const std::string& p_strValor, const std::string& p_strTipo);
// Every field of a stored page drawn on the image; with the notice, the
// missing blank form is named at the top-left corner.
void CargarCamposPic(PrinterSurface& p_pic, const PropertyCollection& p_colDOC, const PaginaAlmacenada& p_Pagina,
                     bool p_booAviso);

// ---- the page in the common format ----
// The page's lines handed to the common-format writer (after its records
// were written).
bool booEscribirPaginaXML(PaginaAlmacenada& p_Pagina, clsFicFC_XML& p_objXML, ClsProcesadorImpresion* p_objPi);
bool booGenerarRegistroXML(ClsProcesadorImpresion* p_objPi, std::string_view p_strTipo,
                           std::vector<std::string>& p_colLineas, const PropertyCollection& p_colPagina,
                           const PropertyCollection* p_colCampo, bool p_booCierre, clsFicFC_XML& p_objXML);
bool booConversionValorTipoXML(const std::string& p_strTipoPartida, const std::string& p_strValor,
                               std::string& p_strTipo, std::string& p_strValorConvertido);
bool booPaginaAnexoXML(ClsProcesadorImpresion* p_objPi, const PropertyCollection& p_colPagina);

}  // namespace B_FUN_IMAGEN

}  // namespace printengine
