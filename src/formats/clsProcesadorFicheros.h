// The record-format processor, the public class of the engine: it holds one
// set of record formats loaded from a format table of a database, builds
// fixed-length records from value collections, identifies records and splits
// them into values, reads and writes single fields, checks and corrects
// records, and describes, lists, prints and writes its formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/RecordLayout.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

namespace db {
class Database;
}

namespace formats {

class ClsFormato;
class RecordView;

class clsProcesadorFicheros final : public runtime::Object {
public:
    clsProcesadorFicheros();
    std::string typeName() const override { return "clsProcesadorFicheros"; }

    const std::string& strSeparador() const { return m_strSeparador; }
    void strSeparador(const std::string& valor) { m_strSeparador = valor; }
    // The name of the format at the 1-based place; Empty when there is none.
    runtime::Variant strNombreFormato(std::int16_t p_intFormato) const;
    std::int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                  const std::string& p_strCampo) const;
    std::int32_t lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) const;
    std::string strCUR_FIC(runtime::Currency p_curValor, std::int16_t p_intDecimal,
                           const std::string& p_strSeparadorDecimales, bool p_booConsigno) const;
    std::string strLNG_FIC(std::int32_t p_lngValor) const;
    std::string strBOO_FIC_SN(bool p_booValor) const;
    std::string strBOO_FIC_X(bool p_booValor) const;
    bool booFormat_Con_Sin_Tabla(runtime::Collection& p_Datos) const;
    bool booGridCampos_Formato(const std::string& p_strFormato, runtime::Collection& p_Lista) const;
    void ResumenFormatos(runtime::Collection& p_Lista) const;
    void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);
    // Replaces the formats held by those of the format table `p_strTablaBD`
    // of the caller's open database (which stays the caller's).
    bool booFormatos_Cargar(db::Database* p_Dtb, const std::string& p_strTablaBD);
    bool booAgregarFormato(const std::string& p_strFormato);
    bool booBorrarFormato(const std::string& p_strFormato);
    bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
    void ColeccionFormato(runtime::Collection& p_Datos) const;
    void TratarFicheroDatos(const std::string& p_strFichero, runtime::Collection& p_Contenedor) const;
    bool booDescomponerRegistroDatos(const std::string& p_strRegistro, runtime::Collection& p_Datos) const;
    bool booFTO_COL(const std::string& p_strRegistro, runtime::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, runtime::Collection& p_Datos,
                                 std::string p_strFormato = std::string()) const;
    bool booLstbox_Maestro_For(const std::string& p_strFor, runtime::Collection& p_Maestro,
                               runtime::Collection& p_colList) const;
    bool booFTO_MAO(const std::string& p_strRegistro, runtime::Collection& p_Datos, std::string& p_strFormato) const;
    bool booFTO_MAC(const std::string& p_strRegistro, runtime::Collection& p_Datos, std::string& p_strFormato) const;
    bool booFTO_MAP(const std::string& p_strRegistro, runtime::Collection& p_Datos) const;
    bool booVerificarRegistro(const std::string& p_strRegistro, runtime::Collection& p_Errores,
                              bool p_booValidarNum = true) const;
    bool booVerificarRegistro_Extendida(const std::string& p_strRegistro, runtime::Collection& p_Errores,
                                        std::string& p_strFormato) const;
    std::string strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                    const std::string& p_strTabla, std::int16_t p_intNumFila,
                                    const std::string& p_strFormato = std::string()) const;
    // Writes one value into its field of the record. A value that the field's
    // type refuses leaves the type's fill in the field and the refusal in
    // p_strMensajeError, with the result still True.
    bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                             const std::string& p_strNombreCampo, const std::string& p_strTabla,
                             std::int16_t p_intNumFila, const std::string& p_strFormato = std::string(),
                             bool p_booMostrarMensajeError = true, std::string* p_strMensajeError = nullptr) const;
    std::int32_t lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) const;
    std::int32_t lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                     const std::string& p_strTabla, std::int16_t p_intNumFila) const;
    bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                             const std::string& p_strTabla, std::int16_t p_intNumFila) const;
    runtime::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                          const std::string& p_strTabla, std::int16_t p_intNumFila,
                                          runtime::Currency p_booImporte) const;
    runtime::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                 const std::string& p_strTabla, std::int16_t p_intNumFila) const;
    bool booFTO_Validar(const std::string& p_strRegistro, runtime::Collection& p_Errores,
                        bool p_booValidarNum = true) const;
    std::string strFormato(const std::string& p_strReg) const;
    std::string strCorregirErroresFormato(const std::string& p_strRegistro, const std::string& p_strFormato,
                                          runtime::Collection& p_colModificaciones) const;
    bool booFTO_Validar_Extendida(const std::string& p_strRegistro, runtime::Collection& p_Errores,
                                  std::string& p_strFormato, bool p_booValidarNum = true) const;
    // The format booVerificarRegistro_Extendida finds, with no name given,
    // for a plain ASCII record in which it finds nothing; null when the
    // record is not such or only that check can tell (it is then to be
    // made). Nothing is shown either way.
    const ClsFormato* cleanRecordFormat(const RecordView& p_strRegistro) const noexcept;
    bool booFTO_VerificarRegistro(const std::string& p_strRegistro, runtime::Collection& p_Errores,
                                  const std::string& p_strFormato) const;
    // Record builders: the record of exactly the format's length, or "".
    std::string strGenerarRegistro(const std::string& p_strRegistro, const runtime::Collection& p_Datos) const;
    std::string strGenerarRegistroValDefecto(const std::string& p_strTipo) const;
    // Where strGenerarRegistro lays each field of the format (see
    // RecordLayout), found without a message; null when the format cannot
    // be laid out so.
    std::shared_ptr<const RecordLayout> recordLayout(const std::string& p_strTipo) const;
    // Where a field outside any table lies in the records of a named format,
    // for reading it record after record as strFTO_ExtraerCampo does.
    FieldPlace fieldPlace(const std::string& p_strFormato, const std::string& p_strCampo) const;
    std::string strMAVAC_FTO(const std::string& p_strTipo) const;
    std::string strMAO_FTO(const std::string& p_strTipo, const runtime::Collection& p_Datos) const;
    std::string strMAC_FTO(const std::string& p_strTipo, const runtime::Collection& p_Datos) const;
    std::string strCOL_FTO(const std::string& p_strTipo, const runtime::Collection& p_Datos) const;
    bool booDescomponerRegistro(const std::string& p_strRegistro, runtime::Collection& p_Datos,
                                const std::string& p_strSeparador, std::int16_t p_intCampos) const;
    bool booFSP_COL(const std::string& p_strRegistro, runtime::Collection& p_Datos, const std::string& p_strSeparador,
                    std::int16_t p_intCampos) const;
    bool booFormato_A_Impresora(const std::string& p_strFormato) const;
    bool booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero) const;
    bool booGenerarImpreso(const runtime::Collection& p_Datos, bool p_booFinalizarImpreso) const;
    bool booCOL_IMP(const runtime::Collection& p_Datos, bool p_booFinalizarImpreso) const;
    bool booGenerarFichero(const std::string& p_strFichero, const runtime::Collection& p_Datos) const;
    bool booCOL_FTX(const std::string& p_strFichero, const runtime::Collection& p_Datos,
                    bool p_booSinSaltoL = false) const;
    void ListaTiposDeCampo(runtime::Collection& p_Col) const;
    runtime::Variant ObtenerDatosFormato(const std::string& p_strFormato, runtime::Collection& p_Datos) const;
    // The live collection of formats (ClsFormato), keyed by name.
    runtime::Collection& colFormatos() const { return *m_colFormatos; }

private:
    friend class FormatsSnapshot;

    std::string buildRecord(const std::string& p_strTipo, const runtime::Collection* p_Datos,
                             std::string_view p_strMa, const char* p_strTitulo) const;
    ClsFormato* objFormato(const RecordView& p_strRegistro) const;
    // The format named (looked up as a key; its failure shown under the title)
    // or, without a name, the record's own format.
    ClsFormato* chooseFormat(const RecordView& p_strRegistro, const std::string& p_strFormato, bool p_booConNombre,
                              const std::string& p_strTitulo) const;
    ClsFormato* namedFormat(const std::string& p_strFormato) const;
    bool ObtenerInformeFormatos(const std::string& p_strFormato, runtime::Collection& p_Datos) const;

    // The format last found for a name as the caller gave it, good while the
    // collection of formats is the same and unchanged (records of one type
    // come one after another).
    struct RememberedFormat {
        const ClsFormato* Buscar(const runtime::CollectionPtr& formatos, std::string_view nombre) const
        {
            return formato && formatos == coleccion && formatos->changes() == cambios && nombre == this->nombre
                       ? formato
                       : nullptr;
        }
        void remember(const runtime::CollectionPtr& formatos, std::string_view nombre, ClsFormato* hallado)
        {
            coleccion = formatos;
            cambios = formatos ? formatos->changes() : 0;
            this->nombre.assign(nombre.data(), nombre.size());
            formato = hallado;
        }
        runtime::CollectionPtr coleccion;
        std::uint64_t cambios = 0;
        std::string nombre;
        ClsFormato* formato = nullptr;
    };

    std::string m_strSeparador = "|";
    runtime::CollectionPtr m_colFormatos;
    mutable RememberedFormat m_formatoConstruido;  // buildRecord's lookup
    mutable RememberedFormat m_formatoNombrado;    // namedFormat's lookup
    // The formats of the collection in order, as cleanRecordFormat tries
    // them, while the collection is the same and unchanged.
    struct FormatList {
        runtime::CollectionPtr coleccion;
        std::uint64_t cambios = 0;
        std::vector<const ClsFormato*> formatos;
    };
    mutable FormatList m_formatosEnOrden;
};

}  // namespace formats
