// What the result grids of the wizard show of a record format: one column per
// field (at most the grid's hundred), hidden when the field is a filler, is
// hidden from imports or has no description, as wide as its length in
// letters "X", numbers on the right; and the cells of an accepted record.
// A grid shows at most kMaximoFilasGrid records and says how many it left out.
#pragma once

#include "runtime/Collection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formats {
class clsProcesadorFicheros;
}

namespace importer {

inline constexpr std::int32_t kColumnasGrid = 100;
inline constexpr std::int32_t kMaximoFilasGrid = 500;

struct ColumnaGrid {
    std::string strDescripcion;
    std::int32_t lngLongitud = 0;  // in characters; 0 hides the column
    bool booNumerica = false;
};

// False when the field description cannot be read (fewer than 13 items).
bool booCampoMostrable(const runtime::Collection& p_colCampo);

std::vector<ColumnaGrid> columnasGrid(const formats::clsProcesadorFicheros& engine, const std::string& tipo);
std::vector<std::string> celdasGrid(const formats::clsProcesadorFicheros& engine, const std::string& registro,
                                    const std::string& formato);

}  // namespace importer
