// The rows of the wizard's results panel, in twips: the free height of the
// panel shared among the entities, each row at least as high as designed,
// and the Otros row always 30 twips under the last one. A manager without
// entities never reaches the panel (the wizard is not opened).
#pragma once

#include <cstdint>

namespace importer {

struct DisposicionPanel {
    std::int32_t lngAltoFila = 1455;  // shaRectangulo(k)
    std::int32_t lngAltoGrid = 1215;  // GrdEntidad(k)
    std::int32_t lngEntidades = 0;
    std::int32_t lngTopFila(std::int32_t k) const { return kTopFila + k * (lngAltoFila + 30); }
    std::int32_t lngTopGrid(std::int32_t k) const { return kTopGrid + k * (lngAltoFila + 30); }
    std::int32_t lngTopOtros() const { return lngTopFila(lngEntidades); }
    std::int32_t lngTopEtiquetaOtros() const { return lngTopOtros() + 50; }

    static constexpr std::int32_t kTopFila = 630;
    static constexpr std::int32_t kTopGrid = 840;
    static constexpr std::int32_t kAltoOtros = 315;
    static constexpr std::int32_t kAltoPanel = 5655;
};

inline DisposicionPanel disponerPanel(std::int32_t entidades)
{
    DisposicionPanel d;
    d.lngEntidades = entidades;
    if (entidades < 1) return d;
    const std::int32_t libre =
        DisposicionPanel::kAltoPanel - DisposicionPanel::kTopFila - (DisposicionPanel::kAltoOtros + 30) - 60;
    std::int32_t crece = libre / entidades - 30 - d.lngAltoFila;
    if (libre > 0 && crece >= 1) {
        d.lngAltoFila += crece;
        d.lngAltoGrid += crece;
    }
    return d;
}

}  // namespace importer
