// What the print options dialog F_IMPRESORA exchanges with its caller: the
// public variables the caller sets and reads, the fixed set of option keys
// (strValorParametro), the dialog's five check messages, and the options
// remembered in XUQ.INI [OPCIONES IMPRESION]. The Qt dialog shows and edits
// one of these; the filing manager holds it as its frmImpresora.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace filing {

class PrintOptions {
public:
    // Runs the PDF check once, as the dialog's creation does.
    PrintOptions();
    // For tests and callers that know the answer of the check already.
    explicit PrintOptions(bool p_booPdfDisponible);
    // A store of its own set of keys with their values at creation, in order
    // (the letters' dialog holds five); only those keys are read and written.
    PrintOptions(std::vector<std::pair<std::string, std::string>> p_colParametros, bool p_booPdfDisponible);

    std::string strIdioma = "C";
    bool booImpresion = true;
    bool booHabilPrevisualizacion = true;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booHabilImpHojasInternas = false;
    bool booAdministracion = true;
    std::string strFicPDF;
    // Where the return's data file is kept after the filing, told in the
    // dialog; empty tells nothing (a file from disk stays where it is).
    std::string strCopiaDatos;
    // Which return is being filed (its identifier, declarant and period), told
    // in the dialog: several returns of one declarant and period share the
    // file names it shows. Empty tells nothing (a file from disk).
    std::string strDeclaracion;
    bool booAceptarPulsado = false;
    std::vector<std::string> colMensajes;

    bool booPdfDisponible() const { return m_booPdfDisponible; }
    bool booBasque() const { return strIdioma != "C"; }

    // The key's value; a key outside the set shows "No existe la clave: "
    // (titled "Get Parametros") and gives "".
    std::string strValorParametro(const std::string& p_strParametro) const;
    // Replaces the key's value; a key outside the set shows "Intentaba
    // insertar una Clave ... incorrecta" (titled "Let Parametro").
    void strValorParametro(const std::string& p_strParametro, const std::string& p_strValor);

    // Appends the five check messages in the dialog's language (every load
    // does; the checks use the first five).
    void AgregarMensajes();
    // The message of that number (from 1), "" when there is none.
    std::string strTextoMensaje(std::int32_t p_lngNumero) const;

    // LOC, INT, ADM, IMP, OPCPDF and ABRIRPDF from and to XUQ.INI.
    void LeerOpcionesIni();
    void GuardarOpcionesIni() const;

    // The number at the start of a copies box as text ("0" when none).
    static std::string strNumeroCopias(const std::string& p_strTexto);

private:
    std::vector<std::pair<std::string, std::string>>::iterator findKey(const std::string& p_strParametro);
    std::vector<std::pair<std::string, std::string>> m_colParametros;
    bool m_booPdfDisponible = false;
};

}  // namespace filing
