// One declaration of the data file: its declarant record, its book records
// and its disk file, a temporary file holding every stored record as the
// support file is to have it. Once its last record is read it checks the
// declared count and totals against its books and the share of wrong
// counterpart identifiers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "prelmo/clsDeclarante.h"
#include "prelmo/clsFicSalida.h"
#include "prelmo/clsGrupoLibros.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}

namespace prelmo {

class iPresentacion;

class clsDeclaracion final : public runtime::Object {
public:
    clsDeclaracion();
    ~clsDeclaracion() override;
    std::string typeName() const override { return "clsDeclaracion"; }

    iPresentacion* objPresentacion = nullptr;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsGrupoLibros> objLibro;
    std::int32_t lngNumeroDeclaracion = 0;
    // Nothing gives it a value: the findings of a declaration carry an empty
    // reference.
    std::string strReferencia;
    std::string strFicDisco;
    std::unique_ptr<clsFicSalida> objFicheroDisco;

    const std::string& strFicheroDisco() const { return strFicDisco; }
    // Releases the records and deletes the disk file.
    void Terminar();

    std::string strNIFDeclarante() const;
    std::string strNombreDeclarante() const;
    std::string strMarcaSustitutiva() const;
    std::int32_t lngModelo() const;
    std::int32_t lngEjercicio() const;
    // The number of records the declarant record declares.
    std::int32_t lngRegistrosDeclarados() const;
    // The period's description in the run's language.
    std::string strPeriodo() const;
    std::string strNIFRepresentante() const;

    bool booValidarDeclaracion(runtime::Collection& p_colErrores);
    // Rewrites the support fields of one record ("1": the declarant's, "2"
    // to "5": a book's) and writes it to the disk file.
    bool booGuardarRegistro(const std::string& p_strRegistro, const std::string& p_strTipo);
    // The two halves of that for a book record: the record with its support
    // fields rewritten from the record's instances p_colValores, through the
    // dictionary and processor given (a worker's too), and the record so
    // made written to the disk file (False when p_booCorrecto is).
    static bool booPrepararLibro(objects::clsgestorObjetos& p_Objetos, formats::clsProcesadorFicheros& p_Procesador,
                                 const iPresentacion& p_Presentacion, const runtime::CollectionPtr& p_colValores,
                                 std::string& p_strRegistro, const std::string& p_strTipo);
    bool booEscribirRegistro(const std::string& p_strRegistro, bool p_booCorrecto);
    // The same record already in the file's code page (clsFicSalida::strEnFichero).
    bool booEscribirRegistroEnFichero(const std::string& p_strEnFichero, bool p_booCorrecto);
    bool booValidarPorcentajeNifsErroneos(runtime::Collection& p_colErrores);

private:
    void CrearFicherosTemporales();
    void EliminarFicherosTemporales();
    const runtime::Collection* colDeclarante() const;
    bool booGuardarDeclarante(std::string& p_strRegistro, const std::string& p_strIdioma);
    static bool booGuardarLibro(objects::clsgestorObjetos& p_Objetos, formats::clsProcesadorFicheros& p_Procesador,
                                const iPresentacion& p_Presentacion, const runtime::CollectionPtr& p_colValores,
                                std::string& p_strRegistro, const std::string& p_strTipo,
                                const std::string& p_strIdioma);
    static bool booAsignarValorString_CampoFichero(formats::clsProcesadorFicheros& p_Procesador,
                                                   std::string& p_strRegistro, const std::string& p_strTipoLibro,
                                                   const std::string& p_strCampo, const std::string& p_strValor);
};

}  // namespace prelmo
