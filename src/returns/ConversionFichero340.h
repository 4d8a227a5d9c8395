// The check of an official file chosen on disk before it is filed: a file
// whose records are not one per line with CR LF is converted into a copy
// beside it ("~XUQ_" + its name) with one 500-character record per line in
// the official character set. The window that files from disk drives it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace returns {

class ConversionFichero340 {
public:
    // Progress of the conversion ("" at the end).
    std::function<void(const std::string&)> progreso;

    // True when the file can be filed: p_strConvertido is then "" (the file
    // serves as it is) or the path of the converted copy. Reads and writes
    // one record at a time.
    bool booComprobarFormatFichero(const std::string& p_strRuta, std::string& p_strConvertido);

    // The file's name without folder and extension, every "_" removed.
    static std::string strNombreBase(const std::string& p_strRuta);
    // The longest base name an internet filing accepts.
    static constexpr std::size_t kLongitudMaximaInternet = 16;
};

}  // namespace returns
