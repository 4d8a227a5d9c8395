// Base64 of texts and whole files, in one of three alphabets: the system's
// own (in force from creation; processing logs and packed documents are
// written in it and read back with it), the standard one of RFC 4648, or one
// the caller gives. Nothing here shows a box: a failure is one entry of
// colErrores and a false result. Characters outside the alphabet decode as 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class clsB64 {
public:
    // The system's own alphabet: the 64 characters of the standard one in
    // an order of its own. Every file written in the own mode is read with
    // it, in every library and every release: never change it.
    static constexpr std::string_view kAlfabetoPropio =
        "KORVELXUQZTSWYMNBACDFGHIJPkorvelxuqztswymnbacdfghijp9876543210/+";
    static constexpr std::string_view kAlfabetoEstandar =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Characters of one encoded line, as in RFC 2045.
    static constexpr std::size_t kLongitudLinea = 76;

    clsB64();

    // The error list: one text per failure, oldest first.
    std::vector<std::string> colErrores;

    bool booInicializarModoKorvel();
    bool booInicializarModoStandard();
    bool booInicializarModoPersonalizado(const std::string& p_strTabla);

    // Texts are taken as, and given back in, the system's ANSI code page.
    bool booCodificarCadena(const std::string& p_strCadena, std::string& p_strCadenaB64,
                            bool p_booGenerarRetornosCarro);
    bool booDecodificarCadena(const std::string& p_strCadenaB64, std::string& p_strCadena);
    // Bytes as they stand, for callers that hold no text.
    bool booCodificarBytes(std::string_view p_bytes, std::string& p_strCadenaB64, bool p_booGenerarRetornosCarro);
    bool booDecodificarBytes(std::string_view p_strCadenaB64, std::string& p_bytes);

    // The target is replaced only when the whole file was written.
    bool booCodificarFichero(const std::string& p_strFichero, const std::string& p_strFicB64,
                             bool p_booInsertarSaltosLinea);
    bool booDecodificarFichero(const std::string& p_strFicB64, const std::string& p_strFic);

private:
    bool booInicializar(std::string_view p_strTabla);
    // Appends the encoding of the bytes to `out`.
    void codificar(std::string_view bytes, std::string& out, bool saltos) const;
    // Appends the bytes of the characters (CR LF pairs and "=" already gone).
    void decodificar(std::string_view text, std::string& out) const;
    void AgregarError(std::string_view p_strOperacion, const std::string& p_strDescripcion);
    bool booEliminarFichero(const std::string& p_strFichero);

    std::array<char, 64> m_alfabeto{};
    std::array<std::uint8_t, 256> m_decodificacion{};
};
