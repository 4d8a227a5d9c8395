// The listing of a viewed file: one line per recognised record in columns
// laid out from the fields of its format (width, alignment and text by the
// field's viewer type), a header block at each change of format, indented
// by the format's level. The lines go to a sink: the printer in the window,
// or a text file written under a temporary name and renamed when complete.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Date.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace viewer {

class clsVisor;

// Item n (from 1) of a field's description or value entry, as text.
std::string strItem(const runtime::Collection& p_Entrada, std::int32_t p_intItem);
// The pieces of a field's viewer type, split at its commas and trimmed.
std::vector<std::string> PiezasTipoVisor(const std::string& p_strTipoVisor);

// The display kind words, in the order fields are matched against them.
void TiposVisor(std::vector<std::string>& p_Lista);
// Display width of a field: an amount takes room for its separators.
std::int32_t lngLongitudCampo(const std::string& p_strTipoVisor, std::int32_t p_lngLongitud);
// Header text of field p_intCampo (from 1) of the descriptions.
std::string strFormateoValor(const runtime::Collection& p_Descripciones, std::int32_t p_intCampo);
// One listing line: the fields' texts, each followed by a blank; with no
// values, the header line.
std::string strComponerRegistro(const runtime::Collection& p_Valores, const runtime::Collection& p_Descripciones);
// Indentation level of a format: its leading number, 2 for the format of
// unrecognised records.
std::int32_t intNivelFormato(const std::string& p_strFormato, const std::string& p_strFormatoDesconocido);

// Folder and file of the text listing: strRutaFicImp (the installation
// folder when blank) + "VISOR" or "BISOREA" by language, and
// prefix_yyyymmddhhnnss.txt.
std::string strCarpetaListado(const clsVisor& p_Visor);
std::string strNombreListado(const std::string& p_strPrefijo, const runtime::Date& p_Momento);

class SalidaListado {
public:
    virtual ~SalidaListado() = default;
    virtual void Linea(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño) = 0;
};

// Writes the listing of the file to the sink; false when a failure stopped
// it (the lines written so far stay).
bool booListarFichero(clsVisor& p_Visor, const std::string& p_strFichero, bool p_booInternet, SalidaListado& p_Salida);

// The text-file target: the folder made when missing, the lines in the ANSI
// code page with CR LF into a temporary file renamed to its name by
// booTerminar, which a failed listing never reaches.
class ListadoFichero : public SalidaListado {
public:
    ~ListadoFichero() override;
    bool booAbrir(const std::string& p_strCarpeta, const std::string& p_strNombre);
    void Linea(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño) override;
    // Closes the file and gives it its name; false when writing failed.
    bool booTerminar();
    const std::string& strRuta() const { return m_ruta; }

private:
    void Descartar();

    std::string m_ruta;
    std::string m_temporal;
    std::FILE* m_file = nullptr;
    bool m_fallo = false;
};

}  // namespace viewer
