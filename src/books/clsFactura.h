// The invoice record: moves one record of one register book between its
// stored row and its object instances (dates "YYYYMMDD" in the table,
// "DD-MM-YYYY" in memory), writes it as an insert or an update, turns the SQL
// of a general-VAT book into that of its IGIC twin, has it validated and gives
// its state, builds its official-file record, calculates its derived amounts
// and builds its controlled fields. The class keeps no member data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace db {
class Database;
class Recordset;
}  // namespace db
class clsListaErrores;
namespace objects {
class PropiedadObjeto;
class clsgestorObjetos;
}  // namespace objects

namespace books {

class clsGestorCamposControlados;

// Receives the controlled fields of a record one by one, in the order a set
// adds them: the field's place in the table of known fields (see
// clsGestorCamposControlados::lugar), whether it is calculated, its code.
class ControlledFieldSink {
public:
    virtual void add(int place, bool calculated, std::int32_t code) = 0;

protected:
    ~ControlledFieldSink() = default;
};

// The properties of a record whose calculated values a caller reads (a
// listing: its columns). Names compare trimmed and without regard to case.
class UsedProperties {
public:
    UsedProperties();
    UsedProperties(const UsedProperties& other);
    UsedProperties(UsedProperties&& other) noexcept;
    UsedProperties& operator=(const UsedProperties& other);
    UsedProperties& operator=(UsedProperties&& other) noexcept;
    ~UsedProperties() = default;

    void add(std::string_view object, std::string_view property);
    bool has(const objects::PropiedadObjeto& property) const;
    // Never the same for two sets, nor for one set before and after a
    // change, so that answers of `has` may be kept for as long as it stays.
    std::uint64_t stamp() const { return m_stamp; }

private:
    struct Used {
        std::string object;
        std::string property;
        std::size_t hash = 0;
    };
    std::vector<Used> m_used;
    std::uint64_t m_stamp;
};

// Adds the stored properties the calculation reads of a record, whatever
// its caller reads: a reader that puts only some of a row's values puts
// these.
void addCalculationInputs(UsedProperties& p_Leidas);

class clsFactura {
public:
    // Inserts (new record) or updates the row of the record number. An update
    // that changes no row fails.
    bool booMEM_BAS(bool p_booAlta, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                    const runtime::Collection& p_colDatos, db::Database& p_Dtb);
    // "YYYYMMDD" (blanks around allowed) as "DD-MM-YYYY"; "" for anything else.
    std::string strFecha8_BAS_MEM(const std::string& p_strFecha);
    // Reads the record into new instances added to p_colDatos (number 0: a new
    // record numbered p_lngNumNuevo); from the recordset's current row when given.
    bool booBAS_MEM(const std::string& p_strObjetoGenerico, bool p_booIGIC, std::int32_t p_lngNumRegistro,
                    db::Database& p_Dtb, runtime::Collection& p_colDatos, std::int32_t p_lngNumNuevo = 0,
                    db::Recordset* p_rs = nullptr);
    // The properties of the record whose stored values cannot be read are
    // given their empty values (what booBAS_MEM read stays otherwise).
    void VaciarIlegibles(const std::string& p_strObjetoGenerico, bool p_booIGIC, std::int32_t p_lngNumRegistro,
                         db::Database& p_Dtb, runtime::Collection& p_colDatos);
    // "XUQ" before validation, then "GRAVE", "AVISO" or "CORRECTO".
    bool booVALIDAR(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores, std::string& p_strEstado,
                    bool& p_booNifCorrecto);
    // The same without the state, which asks the whole list for its kinds:
    // for a caller that validates record after record into one list.
    bool booVALIDAR(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores, bool& p_booNifCorrecto);
    std::string strCambiarNombreTabla(const std::string& p_strSQL, const std::string& p_strObjetoGenerico,
                                      bool p_booIGIC, const std::string& p_strPrefijo);
    bool booGenerarRegistro(const runtime::Collection& p_colDatos, std::string& p_strRegistro);
    bool booCALCULAR_DatosAdicionales(const runtime::Collection& p_colDatos);
    bool booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado);
    // The same for a caller that reads only the used properties: the fixed
    // values of the others, which no later step reads, are left as they are.
    bool booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties& p_Usadas);
    // A new set, or null after an unexpected failure.
    std::shared_ptr<clsGestorCamposControlados> objCamposControlados(const std::string& p_strObjeto,
                                                                     const runtime::Collection& p_colDatos,
                                                                     bool& p_booSinTipo);
    // How many of the sets objCamposControlados built last each thread keeps to give again.
    static constexpr std::size_t kCamposGuardados = 8;
    // The rules of objCamposControlados applied anew, each field handed to the
    // sink; false after a failure, shown as objCamposControlados shows it.
    bool booCamposControlados(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                              bool& p_booSinTipo, ControlledFieldSink& p_Campos);

private:
    // booCALCULAR with the used properties, or all of them (null).
    bool booCalcular(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties* p_Usadas);
    void TransformarCamposFecha(const std::string& p_strObjeto, const runtime::Collection& p_colInstancia, bool p_booAlmacen);
    bool booRecuperarDatosConexion(const std::string& p_strObjetoGenerico, bool p_booIGIC, db::Database& p_Dtb,
                                   runtime::Collection& p_colDatos, db::Recordset* p_rs);
};

}  // namespace books
