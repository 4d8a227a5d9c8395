// A text file of the filing written line by line through a large buffer, in
// Windows-1252 with CR LF. Every failure (a full disk included) is raised as
// a Failure naming the file, so a step that fails stops where it is.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace transmission {

class SalidaXML {
public:
    SalidaXML() = default;
    ~SalidaXML();
    SalidaXML(const SalidaXML&) = delete;
    SalidaXML& operator=(const SalidaXML&) = delete;

    // Opens for appending, or emptied when `anadir` is false.
    void abrir(const std::string& p_strRuta, bool anadir);
    // Opens a file to write over its first bytes, the rest kept.
    void abrirAlPrincipio(const std::string& p_strRuta);
    // Every byte kept at the end of `destino` instead of a file, until closed.
    void abrirEnMemoria(std::string& p_destino);
    bool abierto() const { return m_file != nullptr || m_memoria != nullptr; }
    // A line of the program's text and its line end.
    void linea(std::string_view utf8);
    // Bytes already in the file's code page, with or without a line end.
    void bytes(std::string_view ansi);
    void finLinea() { bytes("\r\n"); }
    // Every byte of the file from `desde` on at the end of this one.
    void anadirFichero(const std::string& p_strOrigen, std::uint64_t p_desde = 0);
    void cerrar();
    // Every byte written from now on is also handed to the tap, in order, in
    // pieces of about the buffer's size (the last one when the file closes).
    void setTap(std::function<void(std::string_view)> p_tap);

private:
    [[noreturn]] void fallo(int systemError);
    // The source from `desde` on appended by the kernel; false, with nothing
    // copied, when it cannot join these two files.
    bool copiaDelNucleo(std::FILE* p_origen, std::uint64_t p_desde);
    void abrirModo(const std::string& p_strRuta, const char* p_modo);
    // The bytes gathered for a tap, to the file and then to the tap.
    void descargar();
    void escribir(std::string_view ansi);
    void escribirPieza(std::string_view ansi);
    std::FILE* m_file = nullptr;
    std::string* m_memoria = nullptr;
    std::string m_ruta;
    std::unique_ptr<char[]> m_buffer;
    std::function<void(std::string_view)> m_tap;
    // With a tap, the bytes are gathered here: one call of the tap for many
    // lines, not two for each.
    std::string m_pendiente;
};

}  // namespace transmission
