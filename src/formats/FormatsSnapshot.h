// A copy of a processor's record formats taken at once and never changed
// after, which tells of a plain record what strFormato, the record check and
// booFTO_MAC say of it when they find nothing and show nothing. It owns
// copies of the fields, so several threads may ask it at once while the
// processor's own formats are used (or edited) elsewhere; current() tells
// whether the processor still holds the formats it was taken from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ClsFormato.h"
#include "runtime/Collection.h"

namespace formats {

class RecordView;
class clsProcesadorFicheros;
class ValuesInPlace;

class FormatsSnapshot {
public:
    // Where a value of a split lies in the record (0-based, a length of 0
    // for an empty value).
    struct Lugar {
        std::uint32_t desde = 0, largo = 0;
    };

    explicit FormatsSnapshot(const clsProcesadorFicheros& p_objFormatos);
    FormatsSnapshot(const FormatsSnapshot&) = delete;
    FormatsSnapshot& operator=(const FormatsSnapshot&) = delete;

    // The processor holds the same formats, unchanged, with the same fields
    // (on its own thread only).
    bool current(const clsProcesadorFicheros& p_objFormatos) const noexcept;

    // The format (0-based among those of the copy) for a plain ASCII record
    // that strFormato gives and in which booVerificarRegistro_Extendida,
    // named so, finds nothing; -1 when the record is not such or only those
    // calls can tell.
    int cleanFormat(const RecordView& p_strRegistro) const noexcept;
    // How many formats the copy holds.
    int formats() const noexcept { return static_cast<int>(m_formatos.size()); }
    // Its name, as strFormato gives it.
    const std::string& formatName(int p_intFormato) const
    {
        return m_formatos[static_cast<std::size_t>(p_intFormato)].nombre;
    }
    // Fills p_Datos with what booFTO_MAC, given that format's name, leaves in
    // it for that record, reusing what it holds; false, with p_Datos to be
    // thrown away, when only booFTO_MAC can tell. p_Datos must hold only
    // plain values (no objects), so that nothing it lets go runs code.
    // p_booClavesSabidas: p_Datos holds what a split of the same format put
    // there, with no item added or taken out since (its keyChanges() as then).
    bool split(int p_intFormato, const RecordView& p_strRegistro, runtime::Collection& p_Datos,
               bool p_booClavesSabidas = false) const noexcept;
    // The values that split, told p_booClavesSabidas, would give p_Datos
    // for that record, read where they lie in it, when all it would do is
    // copy them from there; none when it has more to tell. p_Datos is left
    // as it is: its keys stand for the values, its own values are stale.
    std::optional<ValuesInPlace> valuesInPlace(int p_intFormato, const RecordView& p_strRegistro,
                                               const runtime::Collection& p_Datos) const noexcept;

private:
    struct Format {
        // The processor's own, only compared by current().
        const ClsFormato* vivo = nullptr;
        runtime::CollectionPtr itemsVivos;
        std::uint64_t cambiosItems = 0;
        std::string nombre;
        // Of the copies of its fields; null for a format with tables.
        std::shared_ptr<const ClsFormato::Plan> plan;
        bool porNombre = false;   // found by its name as the named calls find it
        bool divisible = false;   // every field read in place, the keys distinct
        // Of a divisible format, where each value the split makes lies in
        // a plain ASCII record that holds every field whole, in the order
        // of the values.
        std::vector<Lugar> lugares;
    };
    // Of a plain ASCII record that holds every field whole, the values of a
    // split of the same format before, with its keys as then, given the
    // record's in place; false when some value is not a text or a number
    // (the usual refill tells then).
    static bool refillKnown(const Format& p_Formato, const RecordView& p_strRegistro, runtime::Collection& p_Datos);
    // Whether refillKnown would take that record's values from their places
    // (its values' own kinds aside).
    static bool knownPlaces(const Format& p_Formato, const RecordView& p_strRegistro,
                            const runtime::Collection& p_Datos) noexcept;

    runtime::CollectionPtr m_colFormatos;
    std::uint64_t m_cambios = 0;
    std::uint64_t m_generacion = 0;
    std::vector<Format> m_formatos;
};

// The values of a split of one record, read where they lie in it: the
// value at a position of the split's collection (1-based) is the record's
// text at its place. Made by FormatsSnapshot::valuesInPlace; it holds a
// view of the record, which must outlive it.
class ValuesInPlace {
public:
    ValuesInPlace(std::string_view p_strRegistro, std::span<const FormatsSnapshot::Lugar> p_Lugares)
        : m_registro(p_strRegistro), m_lugares(p_Lugares)
    {
    }
    // The value at that position; none for 0 or past the last, as the
    // collection's valueAt finds none there.
    std::optional<std::string_view> valueAt(std::int32_t p_lngPosicion) const
    {
        if (p_lngPosicion < 1 || static_cast<std::size_t>(p_lngPosicion) > m_lugares.size()) return std::nullopt;
        const FormatsSnapshot::Lugar& lugar = m_lugares[static_cast<std::size_t>(p_lngPosicion) - 1];
        return m_registro.substr(lugar.desde, lugar.largo);
    }

private:
    std::string_view m_registro;
    std::span<const FormatsSnapshot::Lugar> m_lugares;
};

}  // namespace formats
