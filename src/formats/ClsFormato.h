// One record format (one record type): its fields and repeating tables in
// record order, laid out one after the other from position 1. It builds a
// record from values, identifies and splits its records, checks them and
// describes itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ClsCampo.h"
#include "formats/clsTabla.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsInformeErrores;
class FormatsSnapshot;
class RecordLayout;

class ClsFormato final : public runtime::Object {
public:
    ClsFormato();
    std::string typeName() const override { return "ClsFormato"; }

    void strNombre(const std::string& valor);
    const std::string& strNombre() const { return m_strNombre; }
    std::string strExtraerCampo(const RecordView& p_strRegistro, const std::string& p_strCampo,
                                const std::string& p_strTabla, std::int16_t p_intFila) const;
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, const std::string& p_strCampo,
                         const std::string& p_strTabla, std::int16_t p_intFila, bool p_booMostrarMensajeError,
                         std::string& p_strMensajeError) const;
    bool booTieneTabla() const;
    bool booExiste_Si_No_Tabla(runtime::Collection& p_Datos) const;
    std::int32_t lnglongitud() const;
    std::int32_t lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const;
    std::int32_t lngContadorCampo(const std::string& p_strCampo) const;
    std::int32_t lngNumFilasTabla(const std::string& p_strTabla) const;
    void ObtenerResumen(runtime::Collection& p_Lista) const;
    bool booGridCampos(runtime::Collection& p_Lista) const;
    bool booLstbox_Maestro_For(runtime::Collection& p_Datos, runtime::Collection& p_colLst) const;
    bool booCargar_Maestro(const RecordView& p_strRegistro, runtime::Collection& p_Maestro,
                           std::string_view p_strTipoMaestro) const;
    bool booObtenerValorCampoTabla(const RecordView& p_strRegistro, runtime::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const RecordView& p_strRegistro, runtime::Collection& p_Datos) const;
    // The record built from the values by the value source "MAC", "MAO",
    // "COL" or "VAC"; "" after a failure of its own.
    std::string strConstruirRegistro(const runtime::Collection& p_Datos, std::string_view p_strMa) const;
    // The same record, or "" when it does not take the format's length.
    std::string buildWholeRecord(const runtime::Collection& p_Datos, std::string_view p_strMa) const;
    // Splits a record into a MAC collection that holds this format's keys in
    // order and only plain values (as the previous split left it), replacing
    // the values in place. False when it does not hold them: then the
    // collection, perhaps partly replaced, is to be emptied and filled as
    // usual, and p_booOk is not set.
    bool refillMasterValues(const RecordView& p_strRegistro, runtime::Collection& p_Maestro, bool& p_booOk) const;
    // The "MAO" split of booCargar_Maestro into an empty collection, made
    // straight from the fields' places when that split can neither fail nor
    // show a box (fields alone, each of a known type, no property twice in
    // an object). False, with the collection untouched, in any other case.
    bool addObjectValues(const RecordView& p_strRegistro, runtime::Collection& p_Maestro) const;
    // addObjectValues into a collection that still holds what it made for
    // the last record, and nothing else: the same objects, under the same
    // keys, in the same order, held by nobody else. They take this record's
    // values in place. False otherwise, or when one of them cannot be
    // refilled: then the collection, perhaps partly refilled, is to be
    // emptied and split as usual.
    bool refillObjectValues(const RecordView& p_strRegistro, runtime::Collection& p_Maestro) const;
    // Where the fields of a record built from a MAC collection lie (see
    // RecordLayout); null when the builder does not lay every field in
    // place with the same text every time (a table, a type outside the
    // table, a default it refuses, a length it cannot take).
    std::shared_ptr<RecordLayout> recordLayout() const;
    // The field outside any table of that name, found without a message;
    // null when there is none.
    const ClsCampo* plainField(const std::string& p_strCampo) const;
    bool booAgregar_LngIni_Campos();
    void AgregarCampoTabla(const std::string& p_strTabla, const runtime::Collection& p_Datos,
                           const std::string& p_strNomFto, const std::string& p_strNomTablaBD,
                           std::int16_t& p_intRestantes);
    bool booBorrarCampo(const std::string& p_strNombre);
    void AgregarCampoVacio(const std::string& p_strCampoPosterior);
    bool booAgregarCampo(const runtime::Collection& p_Datos, const std::string& p_strFormato,
                         const std::string& p_strTabla, const std::string& p_strCampoPosterior = std::string());
    void AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla);
    void ObtenerInforme(runtime::Collection& p_Datos) const;
    void ObtenerDatosFormato(runtime::Collection& p_Datos) const;
    bool booVerificarRegistro(const RecordView& p_strRegistro, runtime::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;
    void EliminarErroresTipo(const std::string& p_strRegistro, runtime::Collection& p_colModificaciones) const;
    bool booIdentificarRegistro(const RecordView& p_strRegistro) const;
    // What booIdentificarRegistro and then booVerificarRegistro (numbers
    // checked) say of a record, told without a failure, a message or a
    // finding: 1 when the record is of this format and clean, 0 when it is
    // not of this format, -1 when it is of it and not clean, or when only
    // those two can tell.
    int cleanMatch(const RecordView& p_strRegistro) const noexcept;
    bool booFicheroFormato(const std::string& p_strSeparador, runtime::Collection& p_Datos) const;
    // The live collection of items (ClsCampo and clsTabla), keyed by name.
    runtime::Collection& colCampos() const { return *m_colCampos; }
    const runtime::CollectionPtr& colCamposPtr() const { return m_colCampos; }

    bool booIdentificarCampo(const std::string& p_strCampo, const std::string& p_strTabla) const;
    void AgregarCabeceraInforme(runtime::Collection& p_Datos) const;
    void AgregarPieInforme(runtime::Collection& p_Datos) const;

private:
    friend class FormatsSnapshot;

    // The field that a name denotes, in the format or in its table (the name
    // must have passed booIdentificarCampo).
    const ClsCampo& namedField(const std::string& p_strCampo, const std::string& p_strTabla) const;

    // The items taken as fields in order, with what the fast paths need of
    // each, while neither the items nor any field change.
    struct Plan {
        runtime::CollectionPtr items;  // the collection it was taken from
        std::uint64_t cambios = 0;     // its changes() then
        std::uint64_t generacion = 0;  // ClsCampo::generation() then
        bool soloCampos = true;        // every item is a ClsCampo
        std::vector<DirectField> campos;
        std::vector<DirectField> comprobados;  // those of campos not always clean
        ClsCampo::CleanPass pase;              // of comprobados
        std::int64_t longitud = 0;     // of all the fields
        std::int64_t finLectura = 0;   // the last position a field read in place takes
        // The fields that define the record type, with their values as compared.
        std::vector<std::pair<const ClsCampo*, std::string>> definen;
        // The "MAO" values by object, in the order that split adds them.
        struct Propiedad {
            std::string_view clave;
            std::size_t hash = 0;
            std::int32_t inicio = 0;
            std::int32_t largo = 0;
        };
        struct Objeto {
            std::string_view nombre;
            std::size_t hash = 0;
            std::vector<Propiedad> propiedades;
        };
        bool objetosDirectos = false;  // addObjectValues can take them
        std::vector<Objeto> objetos;
    };
    std::shared_ptr<const Plan> currentPlan() const;
    // The plan of these items as they are now.
    static std::shared_ptr<Plan> makePlan(const runtime::CollectionPtr& p_colItems);
    // Fills the plan's objects (see addObjectValues).
    static void planObjects(Plan& p_Plan);
    // cleanMatch() by a plan.
    static int cleanMatch(const Plan& p_Plan, const RecordView& p_strRegistro) noexcept;
    // refillMasterValues() by a plan, without its catch: p_lngHechos values
    // replaced when a failure is raised. p_booClavesSabidas: the collection
    // holds what this plan put there, with no item added or taken out since,
    // so each value is written at its place without its key checked.
    static bool refillPlain(const Plan& p_Plan, const RecordView& p_strRegistro, runtime::Collection& p_Maestro,
                            std::int32_t& p_lngHechos, bool p_booClavesSabidas = false);
    // The MAC values of a plan whose fields are all read in place, added to
    // the collection as booCargar_Maestro adds them (a key already there
    // raises its failure).
    static void addPlain(const Plan& p_Plan, const RecordView& p_strRegistro, runtime::Collection& p_Maestro);
    // The plan in use; a copy of the format starts without one, since its
    // plan would point at the other format's fields.
    struct CachePlan {
        CachePlan() = default;
        CachePlan(const CachePlan&) {}
        CachePlan& operator=(const CachePlan&)
        {
            plan.reset();
            return *this;
        }
        std::shared_ptr<const Plan> plan;
    };

    // The objects addObjectValues made for the last record, by the plan
    // they follow; a copy of the format starts without them.
    struct ObjetosPrevios {
        ObjetosPrevios() = default;
        ObjetosPrevios(const ObjetosPrevios&) {}
        ObjetosPrevios& operator=(const ObjetosPrevios&)
        {
            plan.reset();
            objetos.clear();
            claves.clear();
            return *this;
        }
        std::shared_ptr<const Plan> plan;
        std::vector<runtime::CollectionPtr> objetos;
        // Each object's keyChanges() when it last held the plan's keys in
        // order: while it stays so, no item came or went and they still do.
        std::vector<std::uint64_t> claves;
    };
    // The values of one object of the plan into the collection the last
    // record left, when nobody else holds it and it has the plan's keys in
    // order and plain values; false otherwise (it is then only ours to drop).
    // p_lngClaves is the keyChanges() at which its keys were last seen so;
    // p_booEntero: the record is plain ASCII and holds every field whole.
    static bool refillObject(const Plan::Objeto& p_Objeto, const RecordView& p_strRegistro, bool p_booEntero,
                             runtime::Collection& p_Valores, std::uint64_t p_lngClaves);

    std::string m_strNombre;
    runtime::CollectionPtr m_colCampos;
    mutable CachePlan m_cachePlan;
    mutable ObjetosPrevios m_objetosPrevios;
    // The texts BooAsignarValor put lately in fields outside a table, by
    // field name and value as the caller gave them, while the fields are the
    // same (their collection unchanged and no field changed since): the
    // print module writes the same few values into every book record. Only
    // texts of fields whose text depends on the value alone, written without
    // a message, are kept; a copy of the format starts without them.
    struct EscritosConocidos {
        EscritosConocidos() = default;
        EscritosConocidos(const EscritosConocidos&) {}
        EscritosConocidos& operator=(const EscritosConocidos&)
        {
            campos.reset();
            escritos.clear();
            return *this;
        }
        struct Escrito {
            std::string campo;
            std::string valor;
            const ClsCampo* objCampo = nullptr;
            std::string texto;
        };
        static constexpr std::size_t kEscritos = 16;
        // Whether the texts kept were written into these fields as they stand.
        bool vigentes(const runtime::CollectionPtr& p_colCampos) const;
        runtime::CollectionPtr campos;
        std::uint64_t cambios = 0;
        std::uint64_t generacion = 0;
        std::vector<Escrito> escritos;
        std::size_t siguiente = 0;  // the one a new text takes once they are all in use
    };
    mutable EscritosConocidos m_escritos;
    const EscritosConocidos::Escrito* escritoConocido(const std::string& p_strCampo,
                                                      const std::string& p_strValor) const;
    std::int16_t m_intCamposVacios = 0;
};

}  // namespace formats
