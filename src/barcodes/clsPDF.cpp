/*
 * Turns a source file into a set of pictures and can take the control record off a file again.
 * Setting strNF_Origen prepares the work; booGenerar then builds a fixed-length control record,
 * writes it in front of a copy of the source, compresses that copy, sets up the encoder and has
 * booCodificar write one picture per block. Steps report through intError_ and, when debugging is
 * on, through a log. Reiniciar only forgets the results, while Borrar deletes files first.
 * booExtraerRC goes the other way and checks the record by building it again from the extracted
 * content.
 */
#include "barcodes/clsPDF.h"

#include "barcodes/clsXuqCode1D.h"
#include "platform/FailureCause.h"

#include "backup/clsFicTemporal.h"
#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/QLG_STR.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/RandomSource.h"
#include "platform/UserInterface.h"
#include "platform/zip/clsCompresorPkware.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

// The whole record: opening mark (9), data, blanks, closing mark (3). Type A1 has 38 characters of
// data and so 50 blanks, type A0 has 11 and so 77; the closing mark therefore starts at offset 97,
// where booExtraerRC looks for it.
constexpr std::size_t kLongitudRC = 100;
constexpr const char* kMarcaInicio = "XUQKORVEL";
constexpr const char* kMarcaFin = "XUQ";
constexpr std::size_t kPieza = 5000;

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string mayusculas(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values, which bytes
    // above 127 would be in a signed char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string mayusculasSinBlancos(std::string_view text) { return mayusculas(runtime::trim(text)); }

std::uintmax_t longitud(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Turned into a failure that carries the path, for the guarded block of the caller to handle.
    if (error) throw platform::fileFailure(error, path);
    return size;
}

std::string tamano(std::uintmax_t size) { return FCC::strPonerSeparadoresMiles(std::to_string(size)) + " bytes."; }

// The absolute value with at least nine digits.
std::string strCampoNumerico(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // 42 gives "000000042". A number of ten digits is not cut; it makes the data too long, and
    // strConstruirRegistro then refuses the record.
    if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
    return digits;
}

// Counts of a line; line ends never reach here.
void lngVocales(std::string_view linea, std::int64_t& vocales, std::int64_t& digitos, std::int64_t& blancos) {
    vocales = digitos = blancos = 0;
    for (const char c : linea) {
        switch (c) {
        case 'A': case 'E': case 'I': case 'O': case 'U':
        case 'a': case 'e': case 'i': case 'o': case 'u': ++vocales; break;
        case ' ': ++blancos; break;
        // Other bytes, among them accented vowels and line ends, count nowhere.
        default:
            if (c >= '0' && c <= '9') ++digitos;
        }
    }
}

std::string strConstruirRegistro(std::vector<std::string>& campos, std::size_t longitudEsperada) {
    std::string registro;
    platform::guarded("strConstruirRegistro", [&] {
        std::string datos;
        for (const std::string& campo : campos) datos += campo;
        // The fields are used up even when the record is refused below.
        campos.clear();
        if (datos.size() != longitudEsperada) {
            platform::MsgBox(runtime::systemText("barcodes.areaDatos"), platform::vb::Information);
            return;
        }
        const std::size_t usados = std::strlen(kMarcaInicio) + std::strlen(kMarcaFin) + datos.size();
        std::string candidato = kMarcaInicio + datos;
        // The blanks go between the data and the closing mark, so the mark's place does not depend
        // on the type of record.
        if (usados < kLongitudRC) candidato.append(kLongitudRC - usados, ' ');
        candidato += kMarcaFin;
        if (candidato.size() != kLongitudRC) {
            platform::MsgBox(runtime::systemText("barcodes.crearRegistro"), platform::vb::Information);
            return;
        }
        registro = std::move(candidato);
    });
    return registro;
}

// A file id of the Macro sequence: three triplets of 000..899.
std::string nuevoIdFichero() {
    std::string id;
    for (int i = 0; i < 3; ++i) {
        // Three digits and the closing zero.
        char triplet[4];
        std::snprintf(triplet, sizeof triplet, "%03d", platform::randomSource().between(0, 899));
        id += triplet;
    }
    return id;
}

std::string rutaAjustes(const std::string& nombre) {
    return QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioWindows(), nombre);
}

}  // namespace

clsPDF::clsPDF() : astrNF_Bloques_(1), colTiposRC_{"A0", "A1"} {}

clsPDF::~clsPDF() {
    // Runs quietly because a failure that left a destructor would end the program. After a
    // successful run the pictures go with the object if booBorrarBMPsCreados_ is set, so they must
    // be used or copied before then.
    if (booGenerado_) platform::quietly([&] { Borrar(); });
}

void clsPDF::strNF_Origen(const std::string& value) {
    platform::guarded("NF_ORIGEN", [&] { strNF_Origen_ = runtime::trim(value); });
    if (strNF_Origen_.empty()) return;
    // Must come before the new temporary name is made: Borrar deletes the file strNF_Comprimido_
    // still names, and once the name is replaced the old file could no longer be found.
    platform::guarded("NF_ORIGEN", [&] { Borrar(); });
    platform::guarded("NF_ORIGEN", [&] { strNF_Comprimido_ = clsFicTemporal().strCrear(); });
    booIniciado_ = true;
}

void clsPDF::Reiniciar() {
    intNum_Bloques_ = 0;
    // One empty name is kept, as after construction. No file is deleted here; Borrar does that
    // before it calls this.
    astrNF_Bloques_.assign(1, std::string());
    intContador_ = 0;
    booGenerado_ = false;
}

bool clsPDF::booGenerar() {
    bool generarRC = true;
    return booGenerar(generarRC);
}

// The argument is only written: it comes back true once the settings have been read, whatever was
// passed in.
bool clsPDF::booGenerar(bool& p_booGenerarRC) {
    // A later run must not report the failure of an earlier one.
    intError_ = 0;
    Reiniciar();
    booCopiaRC_ = false;
    std::string tipo;
    std::string conRC;
    const bool ok = platform::guarded("Generar PDF", [&] {
        const std::string ini = QLG_FIC::strRutaXuqIni();
        // Read before the first log line, since EscribirLog writes nothing until booDebug_ is set.
        booDebug_ = mayusculasSinBlancos(QLG_FINI::strLeerClaveIni(ini, "PDF", "Debug", "N")) == "S";
        booCopiaRC_ = mayusculasSinBlancos(QLG_FINI::strLeerClaveIni(ini, "PDF", "CopiaRC", "N")) == "S";
        // Any setting other than "A0" counts as "A1".
        tipo = mayusculasSinBlancos(QLG_FINI::strLeerClaveIni(ini, "PDF", "TipoRC", "A1")) == "A0" ? "A0" : "A1";
        p_booGenerarRC = true;
        // Without a source set the run ends here, and the result is false because Reiniciar has
        // cleared booGenerado_.
        if (!booIniciado_) return;

        const runtime::Date now = platform::clock().now();
        EscribirLog("Proceso de codificación iniciado a las " + twoDigits(now.hour()) + ":" + twoDigits(now.minute()) +
                    ":" + twoDigits(now.second()) + " del día " + twoDigits(now.day()) + "/" +
                    twoDigits(now.month()) + "/" + std::to_string(now.year()) + ".");
        EscribirLog("");
        EscribirLog("  Generación de registro de control (RC): Sí.");
        EscribirLog("  Tipo de RC: " + tipo);

        // Stays empty when no record could be built, and then nothing is compressed. If the record
        // exists but cannot be put in front, the source itself is compressed without it.
        std::string aComprimir;
        const std::string registro = strRegistroControl(tipo, strNF_Origen_);
        if (registro.empty()) {
            EscribirLog("  Generación del RC: Error");
        } else {
            EscribirLog("  Generación del RC: Ok");
            conRC = QLG_BAS::strFicheroTemporal("PDF");
            if (!conRC.empty() && booAgregarRC(strNF_Origen_, registro, conRC)) {
                const std::uintmax_t original = longitud(strNF_Origen_);
                const std::uintmax_t nuevo = longitud(conRC);
                EscribirLog("  RC agregado correctamente.");
                EscribirLog("    Tamaño del fichero original:   " + tamano(original));
                EscribirLog("    Tamaño del fichero nuevo:      " + tamano(nuevo));
                EscribirLog("    Diferencia:                    " + tamano(nuevo - original));
                aComprimir = conRC;
            } else {
                EscribirLog("  Error: No se pudo agregar el RC al principio del fichero origen.");
                aComprimir = strNF_Origen_;
            }
        }

        platform::clsCompresorPkware compresor;
        if (aComprimir.empty() || !compresor.bPKWCompress(aComprimir, strNF_Comprimido_)) {
            EscribirLog("  Error: No se pudo comprimir correctamente el fichero.");
        } else {
            EscribirLog("  Fichero comprimido correctamente.");
            EscribirLog("    Tamaño del fichero comprimido: " + tamano(longitud(strNF_Comprimido_)));
            if (!SetupEncoder()) {
                EscribirLog("  Funcion SetupEncoder: Error");
            } else {
                EscribirLog("  Funcion SetupEncoder: Ok");
                if (booCodificar()) {
                    EscribirLog("  Funcion Codificación: Ok");
                    booGenerado_ = true;
                } else {
                    EscribirLog("  Funcion Codificación: Error");
                }
            }
            // Deleted whether or not the encoding worked, as the pictures hold the data by now.
            // The path is kept, so a later run writes to it again.
            QLG_FIC::booBorrarFichero(strNF_Comprimido_);
        }
        // Can only go after the compressor has read it.
        if (!conRC.empty()) QLG_FIC::booBorrarFichero(conRC);
        intContador_ = 0;
        EscribirLog("");
    });
    if (!ok) {
        // Replaces any finer code that a step set before the failure.
        intError_ = 200;
        return false;
    }
    return booGenerado_;
}

bool clsPDF::SetupEncoder() {
    return platform::quietly([&] {
        // The codes 20 and 30 are also set by booCodificar, for blocks that cannot be made or
        // written and for too many blocks, so the number alone does not tell the step.
        if (!encoder_.setRows(intFormato_)) {
            intError_ = 20;
            return false;
        }
        if (!encoder_.setCheckPercent(10)) {
            intError_ = 30;
            return false;
        }
        return true;
    });
}

bool clsPDF::booCodificar() {
    if (!booIniciado_) return false;
    bool resultado = false;
    const bool ok = platform::quietly([&] {
        if (strNF_Comprimido_.empty()) {
            intError_ = 40;
            return;
        }
        std::ifstream in(strNF_Comprimido_, std::ios::binary);
        const std::string datos{std::istreambuf_iterator<char>(in), {}};
        // The iterators read the buffer directly and leave the stream's flags alone; a file that
        // could not be opened has its fail bit set and is caught here.
        if (!in.good() && !in.eof()) throw platform::Failure("cannot read " + strNF_Comprimido_, 57);
        // Counting pass.
        const auto bloques = encoder_.split(datos);
        if (bloques.empty() && !datos.empty()) {
            intError_ = 20;
            return;
        }
        // Tested before the cast, which would otherwise wrap a large count into a wrong or
        // negative number.
        if (bloques.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
            throw platform::Failure("too many blocks", 6);
        const auto n = static_cast<std::int16_t>(bloques.size());
        if (n > intNum_Maximo_Bloques_) {
            intError_ = 30;
            return;
        }
        // Output pass: every image must be written, not just the last. The
        // names are claimed in order, the pictures drawn together; what
        // stands after the first failure is dropped, so the set is the one
        // a block-by-block pass would have left.
        if (n == 0) return;
        // There is at least one block from here on, which nombres.back() below relies on. All the
        // pictures of one run share this id.
        const std::string id = nuevoIdFichero();
        std::vector<std::string> nombres;
        nombres.reserve(static_cast<std::size_t>(n));
        for (std::int16_t i = 1; i <= n; ++i) {
            nombres.push_back(clsFicTemporal().strCrear());
            // The empty name stays as the last entry and marks the block that failed.
            if (nombres.back().empty()) break;
        }
        // Leaves out that empty entry, so the encoder gets only usable names.
        const std::size_t conNombre = nombres.back().empty() ? nombres.size() - 1 : nombres.size();
        std::string error;
        const std::size_t escritas =
            encoder_.writeBlocks(datos, bloques, id, std::vector<std::string>(nombres.begin(), nombres.begin() + conNombre),
                                 error);
        const bool todas = escritas == static_cast<std::size_t>(n);
        // After a failure the failed block is counted too. With five names and one picture
        // written, two names are kept and files three to five are deleted. If the third name could
        // not be made and two pictures were written, three entries stay, the last one empty. The
        // count never exceeds the names held, so the resize below only shortens.
        const std::size_t guardadas = todas ? escritas : escritas + 1;
        for (std::size_t i = guardadas; i < conNombre; ++i) QLG_FIC::booBorrarFichero(nombres[i]);
        nombres.resize(guardadas);
        intNum_Bloques_ = static_cast<std::int16_t>(guardadas);
        if (!nombres.empty()) astrNF_Bloques_ = std::move(nombres);
        if (!todas) intError_ = 20;
        resultado = todas;
    });
    if (!ok) {
        intError_ = 200;
        return false;
    }
    return resultado;
}

void clsPDF::EscribirLog(const std::string& p_strLinea) const {
    if (!booDebug_) return;
    platform::quietly([&] {
        // Opened in binary so that the line end is written exactly as given, and closed again
        // after each line. A log that cannot be written does not stop the generation.
        std::ofstream log(rutaAjustes("Xuq.log"), std::ios::binary | std::ios::app);
        log << platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strLinea) << "\r\n";
    });
}

void clsPDF::Borrar() {
    if (booIniciado_) platform::quietly([&] { QLG_FIC::booBorrarFichero(strNF_Comprimido_); });
    if (booBorrarBMPsCreados_) {
        for (std::int16_t i = 1; i <= intNum_Bloques_; ++i) {
            // Each file is deleted in its own quiet block, so one that cannot be deleted does not
            // keep the rest from being tried. Reiniciar must come last, because strNF_Bloque
            // answers only up to intNum_Bloques_.
            platform::quietly([&] {
                QLG_FIC::booBorrarFichero(strNF_Bloque(i));
                astrNF_Bloques_[static_cast<std::size_t>(i - 1)].clear();
            });
        }
    }
    Reiniciar();
}

std::string clsPDF::strNF_Bloque(std::int16_t p_intInd) const {
    // Blocks count from 1. Any number outside the current set gives an empty text, also before the
    // first run.
    if (p_intInd < 1 || p_intInd > intNum_Bloques_ || static_cast<std::size_t>(p_intInd) > astrNF_Bloques_.size())
        return {};
    return astrNF_Bloques_[static_cast<std::size_t>(p_intInd - 1)];
}

std::string clsPDF::strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero) {
    if (!QLG_FIC::booExisteFichero(p_strFichero)) {
        platform::MsgBox(runtime::systemText("barcodes.noArchivo", {p_strFichero}), platform::vb::Information,
                         "strRegistroControl");
        return {};
    }
    std::string registro;
    bool leido = platform::guarded("strRegistroControl", [&] {
        // Type A0 holds the type and the size; A1 adds the counts of vowels, digits and blanks. A
        // file with "HOLA 12" and a two-byte line end gives "A1", "000000009", "000000002",
        // "000000002" and "000000001".
        std::vector<std::string> campos{p_strTipo, strCampoNumerico(static_cast<std::int64_t>(longitud(p_strFichero)))};
        // An unknown type expects length 0, which its data can never have, so no record comes out.
        std::size_t esperada = p_strTipo == "A0" ? 11 : p_strTipo == "A1" ? 38 : 0;
        if (p_strTipo == "A1") {
            std::ifstream in(p_strFichero, std::ios::binary);
            if (!in) throw platform::Failure("cannot open " + p_strFichero, 53);
            std::int64_t vocales = 0, digitos = 0, blancos = 0;
            std::vector<char> pieza(1 << 16);
            while (in) {
                in.read(pieza.data(), static_cast<std::streamsize>(pieza.size()));
                std::int64_t v, d, b;
                // The last read is usually short and sets the end and fail bits, but gcount still
                // tells how many bytes arrived, and they are counted before the loop ends.
                lngVocales(std::string_view(pieza.data(), static_cast<std::size_t>(in.gcount())), v, d, b);
                vocales += v;
                digitos += d;
                blancos += b;
            }
            // Only the bad bit is tested, since the fail bit is also set at a normal end of file.
            if (in.bad()) throw platform::Failure("cannot read " + p_strFichero, 57);
            constexpr std::int64_t limite = std::numeric_limits<std::int32_t>::max();
            if (vocales > limite || digitos > limite || blancos > limite) throw platform::Failure("Overflow", 6);
            campos.push_back(strCampoNumerico(vocales));
            campos.push_back(strCampoNumerico(digitos));
            campos.push_back(strCampoNumerico(blancos));
        }
        registro = strConstruirRegistro(campos, esperada);
        if (registro.size() != kLongitudRC) {
            registro.clear();
            platform::MsgBox(runtime::systemText("barcodes.noRegistro"), platform::vb::Information);
        }
    });
    // A failure part way must not leave a text that callers would take for a record, as they test
    // only for empty.
    if (!leido) registro.clear();
    return registro;
}

bool clsPDF::booAgregarRC(const std::string& p_strOrigen, const std::string& p_strRC,
                          const std::string& p_strDestino) {
    // Only logged; the copy goes on, and the comparison of sizes at the end refuses the result.
    if (p_strRC.size() != kLongitudRC) EscribirLog("Error: La longitud del registro RC no es correcto.");
    const bool ok = platform::guarded("booAgregarRC", [&] {
        const std::uintmax_t n = longitud(p_strOrigen);
        QLG_FIC::booBorrarFichero(p_strDestino);
        {
            // The inner block closes both streams before the size of the new file is measured;
            // bytes still in the buffer would be missing from it.
            std::ifstream in(p_strOrigen, std::ios::binary);
            std::ofstream out(p_strDestino, std::ios::binary | std::ios::trunc);
            if (!in || !out) throw platform::Failure("cannot open " + p_strOrigen, 75);
            out << platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strRC);
            std::vector<char> pieza(kPieza);
            for (std::uintmax_t copiado = 0; copiado < n;) {
                // A source of 12000 bytes is copied as 5000, 5000 and 2000. The size is fixed
                // beforehand, so a file that becomes shorter meanwhile is a failure and not a
                // short copy.
                const auto parte = static_cast<std::streamsize>(std::min<std::uintmax_t>(kPieza, n - copiado));
                in.read(pieza.data(), parte);
                if (in.gcount() != parte) throw platform::Failure("cannot read " + p_strOrigen, 57);
                out.write(pieza.data(), parte);
                copiado += static_cast<std::uintmax_t>(parte);
            }
            // Closed by hand so that an error in writing out the last buffer shows in the test
            // that follows; the destructor would hide it.
            out.close();
            if (!out) throw platform::Failure("cannot write " + p_strDestino, 57);
        }
        if (n + kLongitudRC != longitud(p_strDestino)) {
            EscribirLog("  Error: La longitud del fichero PDF codificado no es la esperada.");
            return false;
        }
        return true;
    });
    // Keeps both files for inspection, even when the record could not be added. Errors here are
    // ignored and do not change the result.
    if (booCopiaRC_) {
        platform::quietly([&] {
            std::error_code ignored;
            std::filesystem::copy_file(p_strOrigen, rutaAjustes("XUQPDF_SIN_RC.TXT"),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
            std::filesystem::copy_file(p_strDestino, rutaAjustes("XUQPDF_CON_RC.TXT"),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        });
    }
    return ok;
}

bool clsPDF::booTipoRCValido(const std::string& p_strTipo) const {
    // Only the argument is put in capitals, so the entries of colTiposRC_ must be in capitals
    // already.
    return std::any_of(colTiposRC_.begin(), colTiposRC_.end(),
                       [&](const std::string& tipo) { return tipo == mayusculas(p_strTipo); });
}

bool clsPDF::booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                          std::string& p_strCodigoError) {
    p_strCodigoError.clear();
    p_strFicheroSinRC.clear();
    if (!QLG_FIC::booExisteFichero(p_strFicheroConRC)) {
        platform::MsgBox(runtime::systemText("barcodes.noFicheroRC", {p_strFicheroConRC}), platform::vb::Information);
        p_strCodigoError = "-";
        return false;
    }
    // The code for failures without one of their own, such as no temporary name or a read error.
    // The others are C for the extraction, F for a bad type or size field, L for a different
    // length and V for a record that does not match the content.
    std::string codigo = "-";
    const bool ok = platform::guarded("booExtraerRC", [&] {
        p_strFicheroSinRC = QLG_BAS::strFicheroTemporal("LPDF");
        if (p_strFicheroSinRC.empty()) return false;
        const std::uintmax_t n = longitud(p_strFicheroConRC);
        // A file shorter than a record cannot hold one, so nothing is cut off it.
        const std::int32_t cabecera = n >= kLongitudRC ? static_cast<std::int32_t>(kLongitudRC) : 0;
        std::string texto;
        if (!QLG_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, cabecera, texto)) {
            codigo = "C";
            return false;
        }
        if (n == 0) return true;
        const std::string cab = platform::fromUtf8Lossy(platform::CodePage::Ansi, texto);
        // Both marks must be in place. Without them the file counts as having no record, which is
        // not an error.
        if (cab.size() == kLongitudRC && cab.compare(0, 9, kMarcaInicio) == 0 && cab.compare(97, 3, kMarcaFin) == 0) {
            const std::string tipo = cab.substr(9, 2);
            const std::string campo = cab.substr(11, 9);
            // The digits are checked before std::stoull, which would throw on a text without a
            // leading number.
            if (!booTipoRCValido(tipo) || !QLG_STR::booTodoDigitos(campo)) {
                codigo = "F";
                return false;
            }
            if (longitud(p_strFicheroSinRC) != std::stoull(campo)) {
                codigo = "L";
                return false;
            }
            // The record is built again from the extracted content and compared whole, so for type
            // A1 a change in the counts is found even when the length is the same.
            if (strRegistroControl(tipo, p_strFicheroSinRC) != cab) {
                codigo = "V";
                return false;
            }
            return true;
        }
        // The first extraction already took 100 characters off, so the file is extracted again
        // with nothing removed and the caller gets it complete.
        if (!QLG_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, 0, texto)) {
            codigo = "C";
            return false;
        }
        return true;
    });
    if (!ok) {
        // Nothing half-made is handed back.
        if (!p_strFicheroSinRC.empty()) QLG_FIC::booBorrarFichero(p_strFicheroSinRC);
        p_strFicheroSinRC.clear();
        p_strCodigoError = codigo;
        return false;
    }
    return true;
}

namespace barcodes {
// The registry finds the classes by the names given as text, so these must stay the same if a
// class is renamed.
void registerComponents() {
    platform::ComponentRegistry::registerClassUnder<clsPDF>({"Mexlun"}, "clsPDF");
    platform::ComponentRegistry::registerClassUnder<clsXuqCode1D>({"Mexlun"}, "clsXuqCode1D");
}
}  // namespace barcodes
