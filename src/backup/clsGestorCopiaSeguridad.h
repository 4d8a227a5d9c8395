// Saves registered files of a work folder into one backup archive and
// restores them. A save writes the archive under a temporary name beside the
// chosen one, with its digest in the header, reads it back against the
// source files and only then renames it, so a failed save leaves no archive
// and an existing one untouched. A restore proves the archive by its digest
// (when it has one), expands every entry into "_TmpCs" first, within the
// sizes the index gives; then every file replaces its own, or none does, and
// "_bak" keeps a copy of each file replaced.
#pragma once

#include "backup/ArchivoCopiaSeguridad.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ClsConversionBD;

class clsGestorCopiaSeguridad : public runtime::Object {
public:
    clsGestorCopiaSeguridad();
    ~clsGestorCopiaSeguridad() override;
    std::string typeName() const override { return "clsGestorCopiaSeguridad"; }

    // The archive's label (at most 40 characters), not a secret: callers take
    // it from their settings.
    std::string strClave;
    std::string strCarpetaTrabajo;
    std::string strCarpetaSeleccionArchivos;
    std::shared_ptr<ClsConversionBD> objConversorBD;
    std::string strModelo;
    std::int16_t intEjercicio = 0;
    std::string strIdioma = "C";
    std::string strBDLectura;
    std::string strFIni;
    runtime::CollectionPtr colConsultas;
    std::string strFicheroBAK;
    std::string strEjercicio;
    std::string strTituloListaElementos;
    std::string strTituloNumElementos;
    // Largest sum of the files one restore may expand (bytes).
    std::uint64_t lngLimiteRestauracion = 4ull << 30;

    // Registers a file of the work folder; a name over 15 characters, a
    // sub-folder over 30, or either with folder parts that leave the work
    // folder, is refused with its message.
    bool booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo);
    // p_strFichero: the archive's path (empty when writing it failed);
    // p_booCancelado: the user cancelled or declined to overwrite.
    bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
    // p_booCancelado: the user cancelled, or the content was refused.
    bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor);

    std::string strNombrePorDefecto() const;
    // The index of the archive last written or read.
    const std::vector<backup::EntradaCopia>& colCabeceras() const { return m_colCabeceras; }
    const std::vector<backup::EntradaCopia>& colFicheros() const { return m_colFicheros; }

private:
    struct Expandido;
    std::string strRutaEntrada(const std::string& p_strCarpeta, const backup::EntradaCopia& p_Entrada) const;
    bool booComprimirFicheros(std::vector<std::string>& p_Partes);
    bool booCrearFichero(const std::string& p_strArchivo, const std::vector<std::string>& p_Partes);
    bool booRecuperarCabeceras(const std::string& p_strArchivo, std::uint64_t& p_lngInicioDatos);
    bool booComprobarCopiaSeguridad(const std::string& p_strArchivo);
    // The archive just read is the one saved: its digest, when it has one,
    // is that of its bytes. False, after telling that the archive is
    // damaged, when it is not.
    bool booComprobarResumen(const std::string& p_strArchivo);
    bool booRecomponerFicheros(const std::string& p_strArchivo, std::uint64_t p_lngInicioDatos, bool p_booComprobar,
                               const std::string& p_strDestino, std::vector<std::string>& p_Expandidos);
    // Every expanded file proven before any replaces the user's: its size was
    // checked as it expanded, a database is checked here. False, after
    // telling which file is damaged, when one fails.
    bool booProbarFicheros(const std::vector<std::string>& p_Expandidos, bool p_booUtilizarConversor);
    bool booAceptarContenido(const std::string& p_strArchivo, const std::string& p_strBaseDatos);
    bool booSustituirFicheros(const std::vector<std::string>& p_Expandidos, bool p_booUtilizarConversor);
    std::string strCopiaBAK(const std::string& p_strFichero, const std::string& p_strNombre);

    std::vector<backup::EntradaCopia> m_colFicheros;
    std::vector<backup::EntradaCopia> m_colCabeceras;
    std::string m_strResumen;
};

namespace backup {
// The temporary folder of a restore inside the work folder.
inline constexpr const char* kCarpetaTemporal = "_TmpCs";
inline constexpr const char* kCarpetaBAK = "_bak";
}  // namespace backup
