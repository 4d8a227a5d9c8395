// Columns and cells of the result grids.

#include "importer/ResultGrid.h"

#include "formats/clsProcesadorFicheros.h"
#include "importer/ImportContract.h"
#include "runtime/Text.h"

namespace importer {

namespace {

// Turns the field descriptions of a record format into grid columns and cuts an accepted record
// into cells. Both columnasGrid and celdasGrid get the fields from campos() in the engine's order,
// so column c and cell c belong to the same field. A field is itself a collection read by 1-based
// position, and an absent item reads as empty text.
std::string item(const runtime::Collection& campo, std::int32_t i)
{
    const runtime::Variant* v = campo.find(i);
    return v ? asText(*v) : std::string();
}

std::vector<runtime::CollectionPtr> campos(const formats::clsProcesadorFicheros& engine, const std::string& tipo)
{
    runtime::Collection datos;
    engine.ObtenerDatosFormato(tipo, datos);
    std::vector<runtime::CollectionPtr> out;
    for (const runtime::Variant& v : datos) {
        runtime::CollectionPtr c;
        if (v.tryGetCollection(c) && c) out.push_back(c);
    }
    return out;
}

}  // namespace

bool booCampoMostrable(const runtime::Collection& p_colCampo)
{
    if (p_colCampo.count() < 13) return false;
    const std::string visor = item(p_colCampo, 13);
    return visor != "IMPORTACION_OCULTO" && visor != "FILLER";
}

std::vector<ColumnaGrid> columnasGrid(const formats::clsProcesadorFicheros& engine, const std::string& tipo)
{
    std::vector<ColumnaGrid> out(kColumnasGrid);
    const auto lista = campos(engine, tipo);
    // A field that is not shown is skipped without closing the gap: its column keeps width 0, and
    // the later ones stay level with their cells.
    for (std::size_t c = 0; c < out.size() && c < lista.size(); ++c) {
        const runtime::Collection& campo = *lista[c];
        if (!booCampoMostrable(campo)) continue;
        ColumnaGrid& col = out[c];
        col.strDescripcion = item(campo, 9);
        std::int32_t longitud = 0;
        runtime::Variant(item(campo, 5)).toLong(longitud);
        // Width 0 means hidden, so a described field of length 0 still gets 1, while a field of
        // length 8 without description gets 0.
        col.lngLongitud = col.strDescripcion.empty() ? 0 : std::max<std::int32_t>(longitud, 1);
        col.booNumerica = runtime::trimUpper(item(campo, 6)) == "NUM";
    }
    return out;
}

std::vector<std::string> celdasGrid(const formats::clsProcesadorFicheros& engine, const std::string& registro,
                                    const std::string& formato)
{
    std::vector<std::string> out;
    for (const auto& campo : campos(engine, formato))
        out.push_back(engine.strFTO_ExtraerCampo(registro, item(*campo, 8), "", 0, formato));
    return out;
}

}  // namespace importer
