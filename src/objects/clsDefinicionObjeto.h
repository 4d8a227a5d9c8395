// The definition of one entity of the data dictionary: its property rows in
// dictionary order, each a collection of column texts keyed by column name,
// and every question about a property (types, lengths, counters, box number,
// decimals, flags, descriptions, default). It also creates empty instances
// and writes an instance's values in screen, file, print and box-table form.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

namespace objects {

class clsDefinicionObjeto final : public runtime::Object, public platform::Dispatchable {
public:
    clsDefinicionObjeto();
    std::string typeName() const override { return "clsDefinicionObjeto"; }

    std::string strNombre;
    // The property rows in dictionary order, keyed by CAMPO as stored.
    runtime::CollectionPtr Propiedades;

    // ---- creation and loading ---------------------------------------------
    // Empties the caller's collection and fills it with one default value per
    // property of a known memory type; false when a property failed.
    bool booCrearObjeto(runtime::Collection& p_Objeto);
    // An instance this definition made given its default values again where
    // they stand, so that it is what booCrearObjeto would make, without a
    // box: a loader that takes one instance per record keeps its tables.
    // False when that cannot be done so (other keys, a definition that takes
    // the long way, a copy that failed): the caller then makes a new one.
    bool booReponerObjeto(runtime::Collection& p_Objeto);
    // The same for a caller that found the rows as they stand under the
    // manager's list number p_lngSello (clsgestorObjetos::etiquetas) in this
    // same work: while that number stands, so do the rows, and a template
    // already found current under it is not walked again.
    bool booReponerObjeto(runtime::Collection& p_Objeto, std::uint64_t p_lngSello);
    bool booCargarPropiedad(const runtime::CollectionPtr& p_Propiedad);

    // ---- column readers (the property code matched without regard to case)
    std::int32_t lngNumero(std::string_view p_strPropiedad);
    std::int32_t lngLongitudExterna(std::string_view p_strPropiedad);
    std::int32_t lngLongitudSalida(std::string_view p_strPropiedad);
    std::int32_t lngContador(std::string_view p_strPropiedad);
    std::int32_t lngContadorAlternativo(std::string_view p_strPropiedad);
    std::string strTipoMemoria(std::string_view p_strPropiedad);
    // The property's memory type is the one given ("LNG", "CUR", "BOO",
    // "STR"); false, without a box, for a property the object does not have.
    bool booTipoMemoriaEs(std::string_view p_strPropiedad, std::string_view p_strTipo) const;
    // The columns that strTipoDato, lngNumero and booObligatorio read, as
    // they give them, each with whether it reads without a message (none
    // does for a property the entity lacks). No box.
    struct ColumnasCalladas {
        std::string tipoDato;
        std::int32_t numero = 0;
        bool obligatorio = false;
        bool tipoDatoLegible = false;
        bool numeroLegible = false;
        bool obligatorioLegible = false;
    };
    ColumnasCalladas columnasCalladas(std::string_view p_strPropiedad) const;
    std::string strTipoDato(std::string_view p_strPropiedad);
    std::string strTipoExterno(std::string_view p_strPropiedad);
    std::string strTipoSalida(std::string_view p_strPropiedad);
    std::string strModalidad(std::string_view p_strPropiedad);
    std::string strTag(std::string_view p_strPropiedad);
    // CAMPO of the row at a position from 1, trimmed and in capitals.
    std::string strPropiedad(std::int16_t p_intNdx);
    bool booObligatorio(std::string_view p_strPropiedad);
    bool booAdmiteNegativo(std::string_view p_strPropiedad);
    std::string strDescripcion(std::string_view p_strPropiedad, std::string_view p_strIdioma);
    runtime::Variant varValorDefecto(std::string_view p_strPropiedad);
    void ObtenerListaPropiedades(runtime::Collection& p_Lista);
    std::int32_t lngPartida(std::string_view p_strPropiedad);
    bool booSubPartida(std::string_view p_strPropiedad);
    std::int16_t intDecimales(std::string_view p_strPropiedad);

    // ---- value forms (clsDefinicionObjetoFormas.cpp) -------------------------
    std::string strValorPAN(std::string_view p_strPropiedad, const runtime::Collection& p_ValoresObjeto,
                            std::string_view p_strIdioma);
    bool booObtenerMAC_IMP(const runtime::Collection& p_Objeto, runtime::Collection& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo, std::string_view p_strIdioma);
    std::string strValorFIC(std::string_view p_strPropiedad, const runtime::Collection& p_ValoresObjeto);
    bool booObtenerMAC_FIC(const runtime::Collection& p_ValoresObjeto, runtime::Collection& p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo);

    // ---- box table (clsDefinicionObjetoPartidas.cpp) -----------------------
    std::string strValorTablaPartidas(std::string_view p_strPropiedad, const runtime::Collection& p_ValoresObjeto,
                                      bool p_booValorRenta);
    bool booObtenerTablaPartidas(const runtime::Collection& p_ValoresObjeto, runtime::Collection& p_TablaPartidas,
                                 bool p_booTexto);
    bool booAgregarItemTablaPartidas(std::int32_t p_lngPartida, const std::string& p_strValor,
                                     runtime::Collection& p_colTablaPartidas);

    // Number of property rows.
    std::int32_t propertyCount() const;

    // By operation name: the operations and fields other deliverables reach
    // that way (strDescripcion, booCrearObjeto, strPropiedad, the column
    // readers, Propiedades and strNombre).
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    // The row of a property, or null when the entity lacks it (no box).
    const runtime::Collection* findRow(std::string_view p_strPropiedad) const;
    // The row found, raising the missing-property failure when there is none.
    const runtime::Collection& need(const runtime::Collection* p_Fila, std::string_view p_strPropiedad) const;
    // The code of the property at a position, as strPropiedad gives it, and
    // the row that a look-up by that code finds (null when none does).
    const runtime::Collection* propertyAt(std::int16_t p_intNdx, std::string& p_strCodigo);
    // The column text of a row as stored.
    static const std::string& columnOf(const runtime::Collection& p_Fila, std::string_view p_strColumna);

    // The readers on a row already found (null: the entity lacks the
    // property), so that an operation looks each property's row up once and
    // hands it down. Same boxes and results as the readers above.
    std::int32_t lngNumero(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    std::int32_t lngContador(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    std::int32_t lngContadorAlternativo(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    std::string strTipoMemoria(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    std::string strTipoDato(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    std::int32_t lngPartida(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    std::int16_t intDecimales(const runtime::Collection* p_Fila, std::string_view p_strPropiedad);
    // p_strTipo, when given, receives the memory type read on the way (left
    // untouched when that reading failed or was never reached).
    runtime::Variant varValorDefecto(const runtime::Collection* p_Fila, std::string_view p_strPropiedad,
                                     std::string* p_strTipo = nullptr);
    std::string strValorPAN(const runtime::Collection* p_Fila, std::string_view p_strPropiedad,
                            const runtime::Collection& p_ValoresObjeto, std::string_view p_strIdioma);
    std::string strValorFIC(const runtime::Collection* p_Fila, std::string_view p_strPropiedad,
                            const runtime::Collection& p_ValoresObjeto);
    std::string strValorTablaPartidas(const runtime::Collection* p_Fila, std::string_view p_strPropiedad,
                                      const runtime::Collection& p_ValoresObjeto, bool p_booValorRenta);
    // The walk of both MAC collections (clsDefinicionObjetoFormas.cpp).
    template <class TextOf>
    bool gatherTexts(runtime::Collection& p_Destino, bool p_booAlternativo, const std::string& p_strTitulo,
                     TextOf textOf);

    // The rows as a reading of them found them: a plan read from them is
    // good while they stay as they were. The rows are held, so no later
    // collection can take their place unseen.
    struct FilasLeidas {
        runtime::CollectionPtr filas;
        std::uint64_t cambiosFilas = 0;
        std::vector<std::uint64_t> cambiosFila;  // of each item of filas, in order
        void recordar(const runtime::CollectionPtr& p_Filas);
        bool booVigentes(const runtime::CollectionPtr& p_Filas) const;
    };

    // What that walk reads of every row before it reaches the instance: the
    // code, the row and both counters with their keys. Read once and kept
    // while the rows and their columns stay as they were (the rows are held,
    // so no later collection can take their place unseen); a walk whose rows
    // cannot all be read without a message goes the long way, with its boxes.
    struct PasoMAC {
        std::string codigo;
        const runtime::Collection* fila = nullptr;
        std::int32_t contador = 0;
        std::int32_t alternativo = 0;
        std::string clave;             // "K_" + contador
        std::string claveAlternativa;  // "K_" + alternativo
    };
    struct PlanMAC {
        FilasLeidas leidas;
        bool limpio = false;                     // every code, row and counter read quietly
        bool limpioAlternativo = false;          // the same for the alternative counters
        std::vector<PasoMAC> pasos;
    };
    const PlanMAC& planMAC();
    void LeerPlanMAC();
    PlanMAC m_planMAC;

    // A new instance as booCrearObjeto makes it from the rows: each key with
    // its hash and its default in the memory type. Read once and kept while
    // the rows stay as they were; only rows that give their defaults without
    // a message and without the regional settings (no amount with a default)
    // make a clean one, and anything else goes the long way, with its boxes.
    struct ValorPlantilla {
        std::string clave;
        std::size_t hash = 0;
        runtime::Variant valor;
        // The default's kind: 'S' a text, 'C' an amount, 'L' a number, 'B' a
        // flag (0 any other), so an instance is given it without asking.
        char tipo = 0;
    };
    struct PlantillaInstancia {
        FilasLeidas leidas;
        bool limpia = false;
        std::vector<ValorPlantilla> valores;
        // A new instance as the template makes it, to be copied whole:
        // made by the first instance asked for, dropped with the template.
        runtime::CollectionPtr nueva;
        // A number no other reading of a template has had, given anew
        // whenever the rows are read: the instances found to hold this
        // reading's keys are remembered under it (see booReponerObjeto), and
        // so are the list numbers its rows were found current under; both
        // read it without the lock.
        std::atomic<std::uint64_t> lectura{0};
    };
    // p_lngSello as for booReponerObjeto; 0 walks the rows.
    const PlantillaInstancia& plantilla(std::uint64_t p_lngSello = 0);
    void LeerPlantilla();
    // The kept new instance, and keeping one: both under the lock below.
    runtime::CollectionPtr nuevaGuardada();
    void GuardarNueva(const runtime::Collection& p_Objeto);
    PlantillaInstancia m_plantilla;

    // The print module's record workers share the run's definitions (see
    // dictionaryForWorker) and ask them at once: what the walk and the
    // template remember of the rows is read again or given a kept new
    // instance under this lock; a thread that found the template's rows
    // current under a list number takes it again without it. What it hands
    // out is only read, since the rows change only while no worker runs.
    std::mutex m_guardaLecturas;
};

}  // namespace objects
