// The object dictionary of a program: loaded once from a dictionary table, it
// answers questions about the entities and their properties, creates, reads,
// writes, copies and lists object instances (keyed collections of typed
// values), and turns instances into the texts of the official file (MAC_FIC),
// of the printed forms (MAC_IMP), of the box table and of the XML variables.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ObjectDictionary.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

namespace db {
class Database;
}

namespace objects {

class clsDefinicionObjeto;

// A property of an entity named once, for callers that read or write it
// record after record: the hashes of its names are worked out here, so the
// manager finds what it knows of the property without hashing them again.
class PropiedadObjeto {
public:
    PropiedadObjeto(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    // A copy names the same property and finds its place anew.
    PropiedadObjeto(const PropiedadObjeto& p_Otra);
    PropiedadObjeto(PropiedadObjeto&& p_Otra) noexcept;
    PropiedadObjeto& operator=(const PropiedadObjeto& p_Otra);
    PropiedadObjeto& operator=(PropiedadObjeto&& p_Otra) noexcept;
    const std::string& objeto() const { return m_objeto; }
    const std::string& propiedad() const { return m_propiedad; }
    // As runtime::Collection::keyHash gives them (also for the record's
    // collection of instances, keyed by entity name).
    std::size_t hashObjeto() const { return m_hashObjeto; }
    std::size_t hashPropiedad() const { return m_hashPropiedad; }

private:
    std::string m_objeto;
    std::string m_propiedad;
    std::size_t m_hashObjeto;
    std::size_t m_hashPropiedad;
    // Where a manager last found what it knows of the property: the stamp of
    // the manager's table (never given twice, changed whenever the table is
    // emptied or rebuilt) above the slot, in one word, so that a property
    // named once may be read by the managers of several threads. A manager
    // made for a worker keeps it in a lane of its own (useOwnLane), so that
    // managers working at once do not take the word from each other record
    // after record; every other manager keeps it in lane 0.
    friend class clsgestorObjetos;
    static constexpr std::size_t kLanes = 8;
    mutable std::array<std::atomic<std::uint64_t>, kLanes> m_lugar{};
    void forgetPlaces()
    {
        for (auto& lugar : m_lugar) lugar.store(0, std::memory_order_relaxed);
    }
};

// A property of an entity with its tag, as strTag gives it.
struct EtiquetaPropiedad {
    std::string propiedad;
    std::string etiqueta;
};

// It is also the dictionary that the SQL generator is handed.
class clsgestorObjetos final : public runtime::Object, public data::ObjectDictionary {
public:
    clsgestorObjetos();
    ~clsgestorObjetos() override;
    std::string typeName() const override { return "clsgestorObjetos"; }

    // The definitions keyed by entity name (callers may read and replace it).
    runtime::CollectionPtr Objetos;

    // For a manager that works on a thread of its own beside others over the
    // same definitions: where it finds the properties named once is kept
    // apart from where they, and the managers that did not ask, find them.
    // Workers made one after the other get lanes of their own up to seven.
    void useOwnLane();

    // ---- instances ----------------------------------------------------------
    void ListaValores(const std::string& p_strObjeto, const runtime::Collection& p_Valores, runtime::Collection& p_Lista,
                      const std::string& p_strIdioma);
    // The receiver's kind states the type it expects; it must match the memory
    // type exactly ("LNG" a Long, "CUR" a Currency, "BOO" a Boolean, "STR" a text).
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, runtime::Variant& p_valor,
                        const runtime::Collection& p_Objeto);
    // The typed reads take the names as views, so that a caller's literal
    // costs no text of its own.
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, std::int32_t& p_valor,
                        const runtime::Collection& p_Objeto);
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, runtime::Currency& p_valor,
                        const runtime::Collection& p_Objeto);
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, bool& p_valor,
                        const runtime::Collection& p_Objeto);
    bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, std::string& p_valor,
                        const runtime::Collection& p_Objeto);
    bool AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, const runtime::Variant& p_valor,
                      runtime::Collection& p_Objeto) override;
    // The same through a property named once; same results and boxes.
    bool RecuperarValor(const PropiedadObjeto& p_Propiedad, std::int32_t& p_valor, const runtime::Collection& p_Objeto);
    bool RecuperarValor(const PropiedadObjeto& p_Propiedad, runtime::Currency& p_valor,
                        const runtime::Collection& p_Objeto);
    bool RecuperarValor(const PropiedadObjeto& p_Propiedad, bool& p_valor, const runtime::Collection& p_Objeto);
    bool RecuperarValor(const PropiedadObjeto& p_Propiedad, std::string& p_valor, const runtime::Collection& p_Objeto);
    // The text that read would give, where the instance holds it, when the
    // read would take its common way (nothing shown, nothing converted);
    // null otherwise, and then the read itself tells it.
    const std::string* textoGuardado(const PropiedadObjeto& p_Propiedad, const runtime::Collection& p_Objeto) const;
    bool AsignarValor(const PropiedadObjeto& p_Propiedad, const runtime::Variant& p_valor, runtime::Collection& p_Objeto);
    bool booCrearObjeto(const std::string& p_strObjeto, runtime::Collection& p_Objeto);
    // As clsDefinicionObjeto::booReponerObjeto; false also for an entity not in the dictionary.
    bool booReponerObjeto(std::string_view p_strObjeto, runtime::Collection& p_Objeto);
    // The same for a caller that read p_strObjeto's list of properties with
    // number p_lngSello (etiquetas) in this same work, with nothing changing
    // the dictionary since: the entity's definition and rows are those the
    // list was read from, and are not looked up or walked again.
    bool booReponerObjeto(std::string_view p_strObjeto, std::uint64_t p_lngSello, runtime::Collection& p_Objeto);
    bool booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad, const runtime::Collection& p_Objeto);
    bool booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     const runtime::Collection& p_Objeto, std::string& p_strKey);
    runtime::Variant varValorDefecto(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booErrorDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const runtime::Collection& p_Objeto);
    bool booAdmiteNegativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);

    // ---- property queries -----------------------------------------------------
    std::int32_t lngContadorAlternativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoMemoria(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
    std::string strTipoExterno(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strModalidad(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTag(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booSubPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::int32_t lngContador(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::int32_t lngPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::int16_t intDecimales(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoDato(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::int32_t lngNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
    std::int32_t lngLongitudExterna(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::int32_t lngLongitudSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const std::string& p_strIdioma);

    std::int16_t VersionMajor() const;
    std::int16_t VersionMinor() const;
    std::int16_t VersionRevision() const;
    std::string VersionPath() const;

    // ---- loading --------------------------------------------------------------
    // Drops what was loaded and reads every entity of the table; definitions
    // built before a failure stay.
    bool booCargarGestorObjetos(db::Database* p_Dtb, const std::string& p_strTabla);
    void ObtenerListaPropiedades(const std::string& p_strObjeto, runtime::Collection& p_Lista);
    void MostrarValoresObjeto(const std::string& p_strRuta, const runtime::Collection& p_Valores,
                              const std::string& p_strObjeto);

    // ---- box numbers ----------------------------------------------------------
    bool booObtenerObjetoyPropiedadPorPartida(std::int32_t p_lngPartida, std::string& p_strObjeto,
                                              std::string& p_strPropiedad);
    bool booExisteNumeroPartida(std::int32_t p_lngPartida);

    // ---- value collections ----------------------------------------------------
    bool booObtenerMAC_IMP(const runtime::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           runtime::Collection& p_MAC_IMP, bool p_booUtilizarContadorAlternativo = false,
                           const std::string& p_strIdioma = "C");
    // The counter flag may be any value that converts to a Boolean.
    bool booObtenerMAC_FIC(const runtime::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           runtime::Collection& p_MAC_FIC,
                           const runtime::Variant& p_booUtilizarContadorAlternativo = runtime::Variant(false));

    // ---- copies and records -----------------------------------------------------
    bool booCopiarObjeto(const std::string& p_strObjeto, const runtime::Collection& p_ObjOrigen,
                         runtime::Collection& p_objDestino);
    bool booAgregarObjeto_Col(const std::string& p_strObjeto, const runtime::Collection& p_colObjetosOrigen,
                              runtime::Collection& p_colObjetosDestino);
    bool booAgregarObjetos(runtime::Collection& p_colDestino);

    // ---- entities by position -------------------------------------------------
    std::int32_t lngNumObjetos() const;
    std::string strNombreObjeto(std::int32_t p_lngNum) const;

    // ---- XML variables and box table -------------------------------------------
    // The properties with an XML variable ("CAMPO", "VAR_XML"), or null.
    runtime::CollectionPtr colObtenerCamposVariableXML(const std::string& p_strObjeto);
    bool booAsignarVariablesXML(const std::string& p_strObjeto, std::int32_t p_lngDeclaracion,
                                runtime::Collection& p_colObjeto);
    bool booObtenerTablaPartidas(const runtime::Collection& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                                 runtime::Collection& p_TablaPartidas, bool p_booTexto = false);
    bool booAgregarItemTablaPartidas(std::int16_t p_lngPartida, const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad, const runtime::Collection& p_colValoresObjeto,
                                     runtime::Collection& p_colPartidas);

    // The entity's properties in the order ObtenerListaPropiedades lists
    // them, each with its tag; read once and kept while the definitions, the
    // entity's rows and their columns stay as they were. Null (no box) when
    // the entity is missing or a property or its tag cannot be read without
    // a message: the caller then asks strTag property by property.
    const std::vector<EtiquetaPropiedad>* etiquetas(std::string_view p_strObjeto) const;
    // The same with a number naming the list as it was read: no other list,
    // nor this one read again after a change, ever has the same number.
    const std::vector<EtiquetaPropiedad>* etiquetas(std::string_view p_strObjeto, std::uint64_t& p_lngSello) const;
    // booVacio through a property named once; same results and boxes.
    bool booVacio(const PropiedadObjeto& p_Propiedad, const runtime::Collection& p_Objeto);
    // strTipoDato and strDescripcion through a property named once, read
    // from its row while it stays as it was; same results and boxes.
    std::string strTipoDato(const PropiedadObjeto& p_Propiedad);
    std::string strDescripcion(const PropiedadObjeto& p_Propiedad, const std::string& p_strIdioma);
    // Whether that strDescripcion answers from the property's row, so that
    // asking for it shows nothing and cannot fail.
    bool hasRowDescription(const PropiedadObjeto& p_Propiedad, const std::string& p_strIdioma) const;
    // The same for strTipoDato: true with its answer when the property's row
    // gives it, so that asking shows nothing; false when it must be asked.
    bool booTipoDatoDeFila(const PropiedadObjeto& p_Propiedad, std::string& p_strTipoDato) const;

    // The definition of an entity, or null (no box).
    clsDefinicionObjeto* definicion(std::string_view p_strObjeto) const;

    // Where the typed reads find a property: the definition and its rows,
    // the property's row, its memory type (trimmed, in capitals, and its
    // code: 'L', 'C', 'B', 'S', or 0 for another) and the place an instance
    // made from the definition holds it at (0 when its row is not among the
    // rows in order). False, without a box, when the entity, the property or
    // its memory type cannot be read so: the checked reads then tell it.
    struct PropertyPlace {
        const clsDefinicionObjeto* definition = nullptr;
        const runtime::Collection* rows = nullptr;
        const runtime::Collection* row = nullptr;
        std::string memoryType;
        char type = 0;
        std::int32_t position = 0;
    };
    bool placeOf(std::string_view p_strObjeto, std::string_view p_strPropiedad, std::size_t p_hashPropiedad,
                 PropertyPlace& p_Place) const;

private:
    // Raises when the entity is not in Objetos.
    clsDefinicionObjeto& requireDefinition(std::string_view p_strObjeto) const;
    // A property query: one box (look-up and question in one step) or two
    // (the question is still put to the missing definition).
    template <class Result, class Ask>
    Result query(const std::string& title, bool twoBoxes, const std::string& p_strObjeto, Ask ask);

    bool booCrearDefinicionObjeto(const std::string& p_strObjeto, const runtime::Collection& p_colFilas);
    bool booAgregarIndice(std::int32_t p_lngPartida, const std::string& p_strObjeto, const std::string& p_strPropiedad);

    runtime::CollectionPtr colIndicePartidas;

    // What the typed reads and writes need of a property, found by name once
    // and kept while the dictionary stays as it was: the memory type, the
    // place of the row (where an instance made from the definition holds the
    // value) and the hash of the name as instance keys are hashed. Anything
    // out of the ordinary is not kept and goes the checked way, with its boxes.
    // What every read asks comes first, in one cache line of its own: a
    // record reads a few score properties, whose entries are seldom all at hand.
    struct alignas(64) PropiedadConocida {
        std::size_t hashObjeto = 0;
        std::size_t hashPropiedad = 0;
        const clsDefinicionObjeto* definicion = nullptr;
        const runtime::Collection* filas = nullptr;  // the definition's rows when it was kept
        std::uint64_t cambiosFilas = 0;
        const runtime::Collection* fila = nullptr;  // the property's row
        std::uint64_t cambiosFila = 0;
        std::int32_t posicion = 0;
        char tipo = 0;  // 'L', 'C', 'B', 'S', or 0 for another memory type
        bool usada = false;
        std::string objeto;
        std::string propiedad;
        std::string tipoMemoria;  // as strTipoMemoria gives it
    };
    const PropiedadConocida* conocida(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
    const PropiedadConocida* conocida(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      std::size_t p_hashObjeto, std::size_t p_hashPropiedad) const;
    // The same, first from the slot the property remembers.
    const PropiedadConocida* conocida(const PropiedadObjeto& p_Propiedad) const;
    // That slot alone, while it is still good; null otherwise.
    const PropiedadConocida* conocidaAlDia(const PropiedadObjeto& p_Propiedad) const;
    // The slot is not good: found by the names, and the slot remembered.
    const PropiedadConocida* buscarRecordando(const PropiedadObjeto& p_Propiedad) const;
    // The bits of the slot in PropiedadObjeto's word, below the stamp.
    static constexpr int kBitsLugar = 24;
    bool asignar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const PropiedadConocida* p_Conocida,
                 const runtime::Variant& p_valor, runtime::Collection& p_Objeto);
    bool booLlenarConocida(PropiedadConocida& p_Conocida) const;
    template <class T>
    bool leerTipado(std::string_view p_strObjeto, std::string_view p_strPropiedad, const PropiedadConocida* p_Conocida,
                    T& p_valor, const runtime::Collection& p_Objeto);
    // The checked way of leerTipado, with its messages.
    template <class T>
    bool leerComprobado(std::string_view p_strObjeto, std::string_view p_strPropiedad, T& p_valor,
                        const runtime::Collection& p_Objeto);
    // The tags of an entity as etiquetas() read them, with what they were
    // read from: the collections are held, so no later one can take their
    // place unseen.
    struct EtiquetasConocidas {
        std::string objeto;
        runtime::CollectionPtr objetos;
        std::uint64_t cambiosObjetos = 0;
        clsDefinicionObjeto* definicion = nullptr;
        runtime::CollectionPtr filas;
        std::uint64_t cambiosFilas = 0;
        // The row each item of filas held then, in order (null for none):
        // held there while filas stands, as its changes() tell; and the sum
        // of those rows' changes() then.
        std::vector<const runtime::Collection*> filasVistas;
        std::uint64_t cambiosFila = 0;
        bool legibles = false;                   // every tag read without a message
        std::uint64_t sello = 0;                 // given anew by every reading
        std::vector<EtiquetaPropiedad> lista;
    };
    bool booVigentes(const EtiquetasConocidas& p_Etiquetas) const;
    void LeerEtiquetas(EtiquetasConocidas& p_Etiquetas) const;
    mutable std::vector<EtiquetasConocidas> m_etiquetas;
    // Open addressing over the pairs of names; emptied when Objetos changes.
    mutable std::vector<PropiedadConocida> m_conocidas;
    mutable std::size_t m_numConocidas = 0;
    mutable const runtime::Collection* m_objetosConocidos = nullptr;
    mutable std::uint64_t m_cambiosObjetosConocidos = 0;
    mutable std::uint64_t m_selloConocidas = 0;  // the table's stamp; 0 before it is made
    std::size_t m_lane = 0;                       // its lane in PropiedadObjeto::m_lugar
};

}  // namespace objects
