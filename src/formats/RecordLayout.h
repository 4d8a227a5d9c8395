// Where each field of a record format lies in the record that the builder
// makes from a MAC collection, taken once, so that a caller that makes the
// same values record after record can write each text straight into its
// place, over a record whose fixed fields (those without a counter) are laid
// already. Anything the builder would do otherwise (show a message, give a
// text outside ASCII or of another length) makes write() refuse: that
// record is then to be built the usual way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ClsCampo.h"
#include "formats/DirectWrite.h"
#include "runtime/Collection.h"

namespace formats {

class clsProcesadorFicheros;
class ClsFormato;

// What a layout or a field's place was taken from: the set of formats and
// the format's items, each as it had changed, and the fields' generation. It
// is current while the processor holds that set and none of them has changed.
struct FormatsStamp {
    runtime::CollectionPtr formatos;
    std::uint64_t cambiosFormatos = 0;
    runtime::CollectionPtr campos;
    std::uint64_t cambiosCampos = 0;
    std::uint64_t generacion = 0;  // ClsCampo::generation()
    bool current(const clsProcesadorFicheros& p_objFormatos) const;
};

class RecordLayout {
public:
    // A field that takes its value from the collection.
    struct Place {
        std::string_view clave;  // the key of its value (the field's own text)
        std::size_t inicio = 0;  // its first byte in the record
        std::size_t largo = 0;   // its bytes
        bool obligatorio = false;
        // How the builder writes it when it is not mandatory; a mandatory
        // field with a value that is not empty is written the same way.
        DirectField campo;
    };

    // The fields that take a value, in record order.
    const std::vector<Place>& places() const { return m_places; }
    // The record with the fixed fields laid and the others blank.
    const std::string& blank() const { return m_blank; }
    // True while the formats and their fields are what they were when the
    // layout was taken.
    bool current(const clsProcesadorFicheros& p_objFormatos) const { return m_taken.current(p_objFormatos); }
    // Writes the text that the builder makes of p_strValor at the field's
    // place in p_pRegistro (which holds blank()); false, with nothing shown,
    // when the builder would make anything else of it. p_strTrabajo is
    // scratch room.
    static bool write(const Place& p_Place, std::string_view p_strValor, char* p_pRegistro, std::string& p_strTrabajo)
    {
        // A mandatory field left empty shows its message (the usual way's).
        if (p_Place.obligatorio && p_strValor.empty()) return false;
        if (p_Place.campo.escritura != DirectField::Escritura::No &&
            direct::writeField(p_Place.campo, p_pRegistro + p_Place.inicio, p_strValor.data(), p_strValor.size()))
            return true;
        return writeAppended(p_Place, p_strValor, p_pRegistro, p_strTrabajo);
    }

private:
    friend class ClsFormato;
    friend class clsProcesadorFicheros;

    static bool writeAppended(const Place& p_Place, std::string_view p_strValor, char* p_pRegistro,
                              std::string& p_strTrabajo);

    std::vector<Place> m_places;
    std::string m_blank;
    FormatsStamp m_taken;
};

// Where a field outside any table lies in the records of a named format,
// taken once so that record after record it is read without finding the
// format and the field by name. When they could not be found (or have
// changed since), read() asks by name, with the messages of that way. The
// processor it was taken from must outlive it.
class FieldPlace {
public:
    FieldPlace() = default;
    // The text strFTO_ExtraerCampo(p_strRegistro, field, "", 0, format) gives.
    std::string read(const std::string& p_strRegistro) const;
    // The same text for a record known to be plain ASCII, as a view into
    // it; false when only read can tell.
    bool readAscii(std::string_view p_strRegistro, std::string_view& p_strValor) const;
    bool found() const { return m_encontrado; }

private:
    friend class clsProcesadorFicheros;

    const clsProcesadorFicheros* m_formatos = nullptr;
    std::string m_strFormato;
    std::string m_strCampo;
    bool m_encontrado = false;
    std::int32_t m_inicio = 0;  // its first position (1-based; 0 for none)
    std::int32_t m_largo = 0;
    std::int64_t m_ultima = 0;  // the last position the record must reach
    FormatsStamp m_taken;       // when found
};

}  // namespace formats
