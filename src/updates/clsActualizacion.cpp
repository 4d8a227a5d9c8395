#include "updates/clsActualizacion.h"

#include "base/QLG_FIC.h"
#include "base/RegionalForms.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "updates/MexlunSettings.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace {

std::int32_t descriptorNumber(const std::string& text)
{
    std::int32_t value = 0;
    runtime::Error error;
    if (!regional::roundToLong(regional::Val(text), value, &error)) platform::raiseFailure(error);
    return value;
}

}  // namespace

bool clsActualizacion::booCargarArchivoIAV(const std::string& p_strArchivo)
{
    m_informes.clear();
    if (!QLG_FIC::booExisteFichero(p_strArchivo)) {
        platform::MsgBox(runtime::systemText("updates.descriptorMissing", {p_strArchivo}), platform::vb::Information);
        return false;
    }
    std::string bytes;
    platform::Failure failure;
    const bool read = platform::catchFailure(
        [&] {
            std::ifstream file(p_strArchivo, std::ios::binary);
            if (!file) platform::raiseFailure(53);
            file.seekg(0, std::ios::end);
            const std::streamoff size = file.tellg();
            if (size < 0 || size > kTamanoMaximo) platform::raiseFailure(7);
            file.seekg(0);
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        },
        failure);
    if (!read) {
        strMensajeError = runtime::systemText("updates.executionError", {failure.description()});
        return false;
    }
    return booLeerTexto(bytes);
}

bool clsActualizacion::booLeerTexto(const std::string& p_strBytes)
{
    m_informes.clear();
    strMensajeError.clear();
    platform::Failure failure;
    const bool read = platform::catchFailure(
        [&] {
            const std::string text = platform::toUtf8(platform::CodePage::Ansi, p_strBytes);
            enum class Section { None, Values, Report } section = Section::None;
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                start = end == std::string::npos ? text.size() : end + 1;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                    const std::string name = runtime::trimUpper(line);
                    if (name == "[CURRENT VERSION]") {
                        section = Section::Values;
                    } else if (name.rfind("[INF/", 0) == 0) {
                        const char language = line.size() > 5 ? runtime::toUpper(line.substr(5, 1))[0] : ' ';
                        for (const auto& report : m_informes)
                            if (report.first == language)
                                platform::raiseFailure(runtime::err::KeyAlreadyAssociated);
                        m_informes.emplace_back(language, std::vector<std::string>());
                        section = Section::Report;
                    } else {
                        section = Section::None;
                    }
                    continue;
                }
                if (section == Section::Report) {
                    m_informes.back().second.push_back(line);
                    continue;
                }
                if (section != Section::Values) continue;
                const std::size_t equals = line.find('=');
                if (equals == std::string::npos || equals == 0) continue;
                const std::string key = runtime::trimUpper(line.substr(0, equals));
                const std::string value = line.substr(equals + 1);
                if (key == "CHECK") strCheck = value;
                else if (key == "APPMAJOR") lngAppMajor = descriptorNumber(value);
                else if (key == "APPMINOR") lngAppMinor = descriptorNumber(value);
                else if (key == "APPREVISION") lngAppRevision = descriptorNumber(value);
                else if (key == "FILE") strFile = runtime::trim(value);
                else if (key == "SIZE") lngSize = descriptorNumber(value);
                else if (key == "CONTROL") strControl = value;
                else if (key == "DATE") strDate = value;
            }
        },
        failure);
    if (!read) {
        strMensajeError = runtime::systemText("updates.executionError", {failure.description()});
        return false;
    }
    const std::string check = booCheckConfigurado ? strCheckConfigurado : updates::ajustesMexlun().strCheck;
    if (strCheck != check || check.empty()) {
        strMensajeError = "Check incorrecto : '" + strCheck + " '.";
        return false;
    }
    if (m_informes.size() < 2) {
        strMensajeError = "Número de informes incorrecto: '" + std::to_string(m_informes.size()) + "'.";
        return false;
    }
    if (lngAppMajor == 0 && lngAppMinor == 0) {
        strMensajeError = "Versión incorrecta: " + std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor) +
                          "." + std::to_string(lngAppRevision);
        return false;
    }
    if (strDate.empty()) {
        strMensajeError = "No se pudo recuperar el campo fecha.";
        return false;
    }
    return true;
}

std::vector<std::string> clsActualizacion::colInforme(const std::string& p_strIdioma) const
{
    const std::string wanted = runtime::trimUpper(p_strIdioma);
    if (wanted.size() == 1)
        for (const auto& report : m_informes)
            if (report.first == wanted[0]) return report.second;
    if (p_strIdioma != "C") return colInforme("C");
    if (!m_informes.empty()) return m_informes.front().second;
    return {};
}

std::string clsActualizacion::strDescripcionVersion_Numero() const
{
    std::string text = std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor);
    if (lngAppRevision != 0) text += "." + std::to_string(lngAppRevision);
    return text;
}

std::string clsActualizacion::strDescripcionVersion() const
{
    return "v" + strDescripcionVersion_Numero() + " " + strDate;
}

std::int32_t clsActualizacion::lngNumeroVersion(std::int32_t major, std::int32_t minor, std::int32_t revision)
{
    const std::int64_t number = std::int64_t(major) * 10000 + std::int64_t(minor) * 100 + revision;
    if (number > std::numeric_limits<std::int32_t>::max() || number < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(number);
}

std::int32_t clsActualizacion::lngVersionUnica() const
{
    return lngNumeroVersion(lngAppMajor, lngAppMinor, lngAppRevision);
}
