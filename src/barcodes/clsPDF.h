// A file of the caller as a set of bitmap files, one Macro PDF417 symbol
// each: a control record goes in front of the file, the result is compressed
// with the PKWARE codec and the compressed bytes are cut into blocks. The
// same class builds the control record and takes it off again, checking the
// file against it. Settings (section "PDF" of XUQ.INI), the log "Xuq.log"
// and the inspection copies live in the settings folder.
#pragma once

#include "platform/barcode/Pdf417Encoder.h"
#include "runtime/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class clsPDF : public runtime::Object {
public:
    clsPDF();
    ~clsPDF() override;
    clsPDF(const clsPDF&) = delete;
    clsPDF& operator=(const clsPDF&) = delete;
    std::string typeName() const override { return "clsPDF"; }

    bool booBorrarBMPsCreados() const { return booBorrarBMPsCreados_; }
    void booBorrarBMPsCreados(bool value) { booBorrarBMPsCreados_ = value; }
    std::int16_t intFormato() const { return intFormato_; }
    void intFormato(std::int16_t value) { intFormato_ = value; }
    std::int16_t intNum_Maximo_Bloques() const { return intNum_Maximo_Bloques_; }
    void intNum_Maximo_Bloques(std::int16_t value) { intNum_Maximo_Bloques_ = value; }
    std::int16_t intNum_Bloques() const { return intNum_Bloques_; }
    std::int16_t intError() const { return intError_; }
    std::int16_t intContador() const { return intContador_; }
    void intContador(std::int16_t value) { intContador_ = value; }
    bool booGenerado() const { return booGenerado_; }
    bool booIniciado() const { return booIniciado_; }
    const std::string& strNF_Origen() const { return strNF_Origen_; }
    void strNF_Origen(const std::string& value);

    // True only when every block image was written. The control record is
    // always made; p_booGenerarRC comes back True.
    bool booGenerar(bool& p_booGenerarRC);
    bool booGenerar();
    // The 100-character record of the file, or "" (after a box).
    std::string strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero);
    void Borrar();
    // The path of block p_intInd (1-based); "" outside 1..intNum_Bloques.
    std::string strNF_Bloque(std::int16_t p_intInd) const;
    // Takes the record off a file into a new temporary file and checks the
    // file against it. Codes: "" matched or no record, "-" missing file or
    // failure, "C" cannot copy, "F" unknown type or length field, "L" length
    // differs, "V" counts differ. On failure the file without record is
    // removed and its name emptied.
    bool booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                      std::string& p_strCodigoError);

private:
    void Reiniciar();
    bool SetupEncoder();
    bool booCodificar();
    void EscribirLog(const std::string& p_strLinea) const;
    bool booAgregarRC(const std::string& p_strOrigen, const std::string& p_strRC, const std::string& p_strDestino);
    bool booTipoRCValido(const std::string& p_strTipo) const;

    bool booBorrarBMPsCreados_ = true;
    std::int16_t intFormato_ = 58;
    std::int16_t intNum_Maximo_Bloques_ = 1;
    std::int16_t intNum_Bloques_ = 0;
    std::int16_t intError_ = 0;
    std::int16_t intContador_ = 0;
    bool booGenerado_ = false;
    bool booIniciado_ = false;
    std::string strNF_Origen_;
    std::string strNF_Comprimido_;
    std::vector<std::string> astrNF_Bloques_;
    std::vector<std::string> colTiposRC_;
    bool booDebug_ = false;
    bool booCopiaRC_ = false;
    platform::Pdf417Encoder encoder_;
};

namespace barcodes {
// Registers the library's classes under the deliverable name "Mexlun".
void registerComponents();
}  // namespace barcodes
