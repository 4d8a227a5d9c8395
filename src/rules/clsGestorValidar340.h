// The engine that checks a return against the model-340 rules: the declarant,
// and each invoice record with the rules common to every book and those of
// its own book. Every rule reports a finding by error code into the caller's
// error list; a record fails exactly when the call added a grave finding to
// the list (or a step failed, which a box has told), whatever rule reported it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/BookServices.h"
#include "books/clsFactura.h"
#include "objects/clsgestorObjetos.h"
#include "objects/RecordPlan.h"
#include "rules/CommonRecord.h"
#include "rules/RecordFields.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "runtime/Remembered.h"

namespace books {
class clsGestorCamposControlados;
}
namespace validation {
class clsValNIF;
}
class clsListaErrores;

namespace rules {

class clsGestorValidar340 final : public books::InvoiceValidator {
public:
    // The tax-identifier checks of the declarant follow the running build: a
    // test identifier passes only when this is not 0 (release builds are 0).
    clsGestorValidar340();
    explicit clsGestorValidar340(int p_intBuildRevision);
    // It keeps views of texts it holds from one record to the next: a copy
    // would see the other's. One engine per thread is made by objValidadorPara.
    clsGestorValidar340(const clsGestorValidar340&) = delete;
    clsGestorValidar340& operator=(const clsGestorValidar340&) = delete;

    // ---- public variables ------------------------------------------------------
    std::shared_ptr<objects::clsgestorObjetos> objGO;
    std::string strOBJ_DECLARANTE;
    std::string strOBJ_FACTURA_COMUN;
    std::string strOBJ_FACTURA_EXPEDIDA;
    std::string strOBJ_FACTURA_RECIBIDA;
    std::string strOBJ_FACTURA_BIN;
    std::string strOBJ_FACTURA_OPINTRAC;

    // ---- operations --------------------------------------------------------------
    bool booInicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const std::string& p_strObjDeclarante,
                        const std::string& p_strObjFactura_Comun, const std::string& p_strObjFactura_Expedida,
                        const std::string& p_strObjFactura_Recibida, const std::string& p_strObjFactura_Bin,
                        const runtime::Variant& p_strObjFactura_Opintrac);
    bool booValidarDeclarante(runtime::Collection& p_Declarante, clsListaErrores& p_objListaErrores,
                              const std::string& p_strIdioma, std::int16_t p_intAppRevision);
    bool booValidarNombre(const std::string& p_strNif, std::string_view p_strNombre,
                          bool p_booDiferenciarExtranjeros, std::int16_t p_intAppRevision);
    bool booValidarFactura(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                           bool& p_booNifOk) override;
    // A new engine of the same build and object names over that dictionary.
    std::shared_ptr<books::InvoiceValidator> objValidadorPara(
        std::shared_ptr<objects::clsgestorObjetos> p_Objetos) const override;
    // The rules every invoice record goes through, whatever its book.
    bool booValidarFactura_00_ParteComun(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                         const runtime::CollectionPtr& p_colDatosAdicionales, bool& p_booNifOk);
    // The rules of each book, run by booValidarFactura after the common ones.
    bool booValidarFactura_01_Expedida(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                       const runtime::CollectionPtr& p_colDatosAdicionales);
    bool booValidarFactura_02_Recibida(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                       const runtime::CollectionPtr& p_colDatosAdicionales);
    bool booValidarFactura_03_BIN(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                  const runtime::CollectionPtr& p_colDatosAdicionales);
    bool booValidarFactura_04_OPI(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                  const runtime::CollectionPtr& p_colDatosAdicionales);
    // Every empty mandatory property of the object, each reported as error 1.
    bool booCamposObligatorios(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                               clsListaErrores& p_objListaErrores, objects::clsgestorObjetos* p_objGestorObjetos,
                               std::int32_t p_lngNumRegistro, const runtime::CollectionPtr& p_colDatosAdicionales);
    // The rate is one of the code list's "K_T" + six-digit keys.
    bool booValidarPorcentajeLista(runtime::Currency p_curPorcentaje, const std::string& p_strListaTipos);
    bool booComprobarImporte(runtime::Currency p_curImporte, runtime::Currency p_curReferencia,
                             runtime::Currency p_curMargen);

    // ---- helpers the rule sets share -------------------------------------------
    // At most one error 47: the first amount above the ceiling of its field.
    bool booTopesImportes(const std::string& p_strObjeto, const runtime::Collection& p_colObjeto,
                          clsListaErrores& p_objListaErrores, std::int32_t p_lngNumRegistro,
                          const runtime::CollectionPtr& p_colDatosAdicionales);
    // The special records of the issued book: cash received, or property transfers.
    void booRegistroEspecial(const runtime::Collection& p_colDatos, const runtime::Collection& p_colDatosAdicionales,
                             bool& p_booEspecial, bool& p_booTransmisiones, bool& p_booMetalico);
    // Each item of the collection is itself a collection with "OBJETO" and "CAMPO".
    void AgregarErroresCamposErroneos(const runtime::Collection& p_colCampos,
                                      const runtime::CollectionPtr& p_colDatosAdicionales,
                                      clsListaErrores& p_objListaErrores, std::int32_t p_lngCodigo,
                                      std::int32_t p_lngNumRegistro);
    static std::string strSignoImporte(runtime::Currency p_curImporte);

    // ---- period and date helpers (dates are day-month-year texts) -------------
    static bool booFechaValida(const std::string& p_strFecha);
    // A real day of the years 100 to 3000; p_datFecha is left alone otherwise.
    static bool booCrearFecha(std::int16_t p_intDia, std::int16_t p_intMes, std::int16_t p_intAnio,
                              runtime::Date& p_datFecha);
    // Both ends included.
    static bool booFecha_Intervalo(const std::string& p_strFecha, const std::string& p_strDesde,
                                   const std::string& p_strHasta);
    // From the 1st of the month p_lngAnios years back to the 1st of the month, both included.
    static bool booFecha_X_añosAnterior(const std::string& p_strFecha, std::int32_t p_lngMes, std::int32_t p_lngAnio,
                                        std::int32_t p_lngAnios);
    static bool booFechaPertenecePeriodo(const std::string& p_strFecha, std::int32_t p_lngEjercicio,
                                         const std::string& p_strPeriodo);
    // The same for a date booFechaValida has just accepted, which is not read twice.
    static bool booFechaValidaPertenecePeriodo(const std::string& p_strFecha, std::int32_t p_lngEjercicio,
                                               const std::string& p_strPeriodo);
    static std::int32_t lngMesInicial(const std::string& p_strPeriodo);
    // A date text's day, month and year when it has the plain form nearly
    // every record has ("DD/MM/YYYY", or with "-" or "."), read once for the
    // helpers above; `simple` false for any other text, which they read themselves.
    struct FechaLeida {
        bool simple = false;
        int dia = 0, mes = 0, anio = 0;
    };
    static FechaLeida leerFecha(std::string_view p_strFecha);
    static bool booFechaValida(const std::string& p_strFecha, const FechaLeida& p_Leida);
    static bool booFechaValidaPertenecePeriodo(const std::string& p_strFecha, const FechaLeida& p_Leida,
                                               std::int32_t p_lngEjercicio, const std::string& p_strPeriodo);
    // The last day of the period in this program's year, 2014.
    static std::string strFechaFinPeriodo(const std::string& p_strPeriodo);
    static bool booAñoBisiesto(std::int16_t p_intAnio);

    // The text of the additional data items, as the findings carry them.
    static runtime::CollectionPtr colDatosAdicionales(const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro,
                                                      const std::string& p_strObjetoGenerico, bool p_booIGIC);

private:
    // The steps of booValidarFactura_00_ParteComun and what they share for one record.
    struct ParteComun;
    // booRegistroEspecial of a record of that book object (null: none), with
    // the cash amount it read; false when a step or a read failed.
    bool registroEspecial(const runtime::Collection& p_colDatos, const std::string* p_strObjetoGenerico,
                          bool& p_booEspecial, bool& p_booTransmisiones, bool& p_booMetalico,
                          runtime::Currency& p_curMetalico);
    // The common record of this booValidarFactura call, for the book's rules,
    // when its values were all read without a failure; null otherwise (and
    // for a rule set called alone).
    const CommonRecord* registroDeLaLlamada(const runtime::Collection& p_colDatos) const
    {
        return m_datosDeLaLlamada == &p_colDatos && m_registro.sinFallos ? &m_registro : nullptr;
    }
    struct CobroPago;
    struct Expedida;
    void leerExpedida(Expedida& p_Datos, const CommonRecord* p_Compartido);
    // The collection data of an issued record and the payment data of a
    // received one: one block of rules over either book's fields.
    void ReglasCobroPago(const CobroPago& p_Datos, clsListaErrores& p_objListaErrores, std::int32_t p_lngNumRegistro,
                         const std::string& p_strObjeto, const runtime::CollectionPtr& p_colDatosAdicionales);
    void ReglasImportesParteComun(const CommonRecord& r, clsListaErrores& p_objListaErrores,
                                  const runtime::CollectionPtr& p_colDatosAdicionales);
    void ReglasFechasParteComun(const CommonRecord& r, clsListaErrores& p_objListaErrores,
                                const runtime::CollectionPtr& p_colDatosAdicionales);
    bool booValidarDatosDeclarante(const runtime::Collection& p_colDeclarante, clsListaErrores& p_objListaErrores,
                                   std::int16_t p_intAppRevision);
    bool booNifCorrecto(const std::string& p_strNif, bool& p_booPF, std::int16_t p_intAppRevision) const;
    std::string strFormatearNombre(const std::string& p_strNif, const std::string& p_strNombre,
                                   std::int16_t* p_intNumPalabras, std::int16_t p_intAppRevision) const;
    // One finding in the engine's form: no second field, shown, and the
    // record's additional data attached (those of booValidarFactura's record
    // made now, at its first finding, when given as m_adicionalesDeLaLlamada).
    void report(clsListaErrores& p_objListaErrores, std::int32_t p_lngCodigo, const std::string& p_strObjeto,
                std::int32_t p_lngNumRegistro, const std::string& p_strCampo, const std::string& p_strValor,
                const runtime::CollectionPtr& p_colDatosAdicionales);
    std::string text(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     const runtime::Collection& p_colObjeto) const;

    // The record's controlled fields, built once for the common rules and the
    // book's; their own set when a rule set is called alone.
    std::shared_ptr<books::clsGestorCamposControlados> objCamposDelRegistro(const std::string& p_strObjetoGenerico,
                                                                             const runtime::Collection& p_colDatos);

    // ---- the record's values -------------------------------------------------------
    // Every value of a record the rules read (the common part, the book's
    // part, the return's header, the declarant: RecordFields.h) is read
    // through the plans of its group. The plan of the parts every record has
    // is started once a booValidarFactura call, or once a call of a rule set
    // called alone, on the record's data; a book's plan is started on the
    // same data when the rules first ask for that book's part, since a record
    // holds only its own book's and looking for the others' costs every record.
    std::array<std::unique_ptr<objects::RecordPlan>, NumGrupos> m_planes;
    bool m_planEmpezado = false;  // the plans read the record being validated
    std::array<bool, NumGrupos> m_grupoEmpezado{};
    const runtime::Collection* m_datosDelPlan = nullptr;  // the record's data they read
    // The data booValidarFactura started the plan on, for the length of its call.
    const runtime::Collection* m_datosDeLaLlamada = nullptr;
    void hacerPlan();
    // The object a part of the record is an instance of, as this engine names it.
    std::string_view entidad(Parte p_Parte) const;
    // The plan's field of that object's property; NumCampos when the plan reads it not.
    Campo campoDelPlan(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
    void empezar(const runtime::Collection& p_colDatos);
    // The plan of the field's group. A book's plan reads the record once the
    // rules asked for that book's part (parte()), as each of them does before
    // reading its fields: a debug build stops a read before that.
    objects::RecordPlan& plan(Campo p_Campo)
    {
        const Grupo group = grupoDe(p_Campo);
#ifndef NDEBUG
        if (m_planEmpezado && !m_grupoEmpezado[group]) runtime::staleRemembered("a book's plan not yet started");
#endif
        return *m_planes[group];
    }
    // The record's instance of the part; null when its data hold none.
    runtime::Collection* parte(Parte p_Parte)
    {
        const Grupo group = grupoDe(p_Parte);
        if (!m_grupoEmpezado[group]) [[unlikely]]
            return empezarParte(p_Parte);
        return m_planes[group]->instance(enSuPlan(primerCampo(p_Parte)));
    }
    // parte() of a part whose plan is not started yet: started now, when the plans read a record.
    runtime::Collection* empezarParte(Parte p_Parte);
    // The same held, for a caller that keeps it beyond the record; null when it is gone.
    runtime::CollectionPtr parteRetenida(Parte p_Parte)
    {
        return plan(primerCampo(p_Parte)).heldInstance(enSuPlan(primerCampo(p_Parte)));
    }
    // The field read as the dictionary reads it, from its part, which must be there.
    template <class T>
    bool leer(Campo p_Campo, T& out)
    {
        return plan(p_Campo).read(enSuPlan(p_Campo), out);
    }
    // A text only looked at, seen where the part holds it, or read into `room`.
    bool ver(Campo p_Campo, std::string_view& out, std::string& room)
    {
        return plan(p_Campo).see(enSuPlan(p_Campo), out, room);
    }

    // ---- what the engine keeps ---------------------------------------------------------
    // One rule for everything below: a value worked out of something other
    // than one value of the record is kept, and served through
    // runtime::remembered with its working out (checked again in a debug
    // build). Kept once a return, and let go as said:
    // - the return's year and period and the declarant's identifier, read
    //   without a failure: while the header's or the declarant's instance,
    //   its changes(), the dictionary and its definitions stand as they were;
    // - what the dictionary says of an object's properties (DatosObjeto):
    //   while the dictionary's definitions and the object's rows stand;
    // - the catalogue's answer for a book letter (DatosLibro): its letters are fixed;
    // - the code lists' answers (ListaTipos, RespuestaLista): while the lists
    //   and the list asked stand as they were;
    // - the first month of a period text (MesInicial), and the analysis of the
    //   last identifier (NifAnalizado): worked out of the text alone.
    // Kept once a record: in the print module's rules
    // (printrules::clsValidaciones), the record's instance of each entity
    // they read, while the record's data have the same changes().
    // Kept once a call: the common record, whose values the book's rules of a
    // whole validation take when every one was read without a failure
    // (CommonRecord::sinFallos); and which code lists stand, looked at when
    // the call starts. Nothing else is kept from one value read to
    // the next: any other value the rules read twice is read twice through
    // the plan.

    // What the dictionary says of an object's properties, asked once: every
    // record would otherwise list them anew for each check.
    struct DatosObjeto {
        const objects::clsgestorObjetos* gestor = nullptr;
        std::string objeto;
        // A mandatory property and its memory type as booVacio judges it: 'C', 'L', 'B' or 'S',
        // 0 for any other (left to booVacio and its message).
        struct Obligatoria {
            objects::PropiedadObjeto propiedad;
            char tipo;
            Campo campo;  // where the plan reads it, or NumCampos
        };
        std::vector<Obligatoria> obligatorias;  // in dictionary order
        struct Tope {
            objects::PropiedadObjeto propiedad;
            runtime::Currency tope;
            Campo campo;  // where the plan reads it, or NumCampos
        };
        std::vector<Tope> topes;  // the amounts and their ceilings
        // The part of the record whose plan reads every field above that it
        // reads at all; none when the plan reads none or they are of several parts.
        bool deUnaParte = false;
        Parte parte = Parte::Comun;
        // The definitions and the object's rows as they stood when asked.
        const runtime::Collection* definiciones = nullptr;
        std::uint64_t cambiosDefiniciones = 0;
        const runtime::Collection* filas = nullptr;
        std::uint64_t cambiosFilas = 0;
        bool operator==(const DatosObjeto& p_Otros) const;
    };
    // What the dictionary says now, asked without a box.
    DatosObjeto preguntarDatosObjeto(objects::clsgestorObjetos& p_objGestor, const std::string& p_strObjeto) const;
    const DatosObjeto& datosObjeto(objects::clsgestorObjetos& p_objGestor, const std::string& p_strObjeto);
    // booCamposObligatorios and booTopesImportes; `p_booDelPlan` when the
    // object is the record's part the plan was started on, whose properties
    // the plan reads are then read through it (the same values, results and
    // boxes as by name). The first gives what the dictionary said of the
    // object (`p_Dichos`, when asked), for the second to take when it checks
    // the same object of objGO just after (`p_Dichos`; null: asked anew).
    bool camposObligatorios(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                            clsListaErrores& p_objListaErrores, objects::clsgestorObjetos* p_objGestorObjetos,
                            std::int32_t p_lngNumRegistro, const runtime::CollectionPtr& p_colDatosAdicionales,
                            bool p_booDelPlan, const DatosObjeto** p_Dichos = nullptr);
    bool topesImportes(const std::string& p_strObjeto, const runtime::Collection& p_colObjeto,
                       clsListaErrores& p_objListaErrores, std::int32_t p_lngNumRegistro,
                       const runtime::CollectionPtr& p_colDatosAdicionales, bool p_booDelPlan,
                       const DatosObjeto* p_Dichos = nullptr);
    // Whether the object's fields that the plan reads are read through it:
    // the object is the record's part the plans read, through this engine's dictionary.
    bool porElPlan(const DatosObjeto& p_Datos, const objects::clsgestorObjetos& p_objGestor,
                   const runtime::Collection& p_colObjeto, bool p_booDelPlan)
    {
        return p_booDelPlan && p_Datos.deUnaParte && &p_objGestor == objGO.get() && parte(p_Datos.parte) == &p_colObjeto;
    }
    // The property read from the object as RecuperarValor reads it, through
    // the plan at `p_Campo` (NumCampos: by name).
    template <class T>
    void leerPropiedad(objects::clsgestorObjetos& p_objGestor, const objects::PropiedadObjeto& p_Propiedad,
                       Campo p_Campo, const runtime::Collection& p_colObjeto, T& out)
    {
        if (p_Campo != NumCampos) leer(p_Campo, out);
        else p_objGestor.RecuperarValor(p_Propiedad, out, p_colObjeto);
    }

    // What the name rules need of the last identifier analysed without an
    // application revision, so that the counterpart's, which the common rules
    // have just analysed, is not analysed again. Without one, the build's
    // revision changes nothing: test identifiers need both.
    struct NifAnalizado {
        bool hecho = false;
        std::string texto;
        bool formato = false;
        bool fisica = false;
        bool extranjeroConNie = false;
    };
    NifAnalizado m_nifAnalizado;
    // The rate lists asked for, by name as asked, found once while the code
    // lists stay as they are (held, so that no other takes their place unseen).
    struct ListaTipos {
        std::string nombre;
        const runtime::Collection* tipos = nullptr;  // null: no such list
        // The rates asked of the list, in thousandths, with the answers, while
        // the list's changes are these.
        std::uint64_t cambiosTipos = 0;
        std::vector<std::pair<std::int64_t, bool>> respuestas;
    };
    runtime::CollectionPtr m_listas;
    // The lists held above and their changes when last looked at.
    struct ListasVistas {
        const runtime::Collection* listas = nullptr;
        std::uint64_t cambios = 0;
        static ListasVistas de(const runtime::CollectionPtr& p_Listas)
        {
            return {p_Listas.get(), p_Listas ? p_Listas->changes() : 0};
        }
        bool operator==(const ListasVistas&) const = default;
    };
    ListasVistas m_listasVistas;
    std::vector<ListaTipos> m_listasTipos;
    // The code lists as they stand: when they are other lists, or changed,
    // the answers kept of them are let go. booValidarFactura looks at them
    // once, at its start, and its rules take them as they were then
    // (m_listasDeLaLlamada): no rule changes them.
    const runtime::CollectionPtr& listasAlDia();
    bool m_listasDeLaLlamada = false;
    // B_LISTAS::booValidarElementoLista of a code in one of the lists named in
    // CodeLists.h, which the rules ask about the same few codes record after
    // record: the answer kept while the lists and that list stand as they were.
    bool enLista(const std::string& p_strLista, std::string_view p_strCodigo);
    struct RespuestaLista {
        const std::string* lista;  // one of CodeLists.h's names
        std::string codigo;
        const runtime::Collection* coleccion;  // null: no such list
        std::uint64_t cambios;
        bool esta;
    };
    std::vector<RespuestaLista> m_respuestasListas;
    void recordarNif(const std::string& p_strNif, const validation::clsValNIF& p_Validador);
    static NifAnalizado analisis(const validation::clsValNIF& p_Validador);
    // The name rule for an identifier analysed just now, and its core.
    bool booValidarNombre(const NifAnalizado& p_Nif, std::string_view p_strNombre, bool p_booDiferenciarExtranjeros);
    static bool nombreSegun(const NifAnalizado& p_Nif, std::string_view p_strNombre, bool p_booDiferenciarExtranjeros);

    int m_intBuildRevision;
    std::string m_texto;  // a text value read to be judged, its room kept
    // Rooms of the texts a book's rules read from the record, kept from one
    // record to the next so that reading into them allocates nothing: each
    // rule set takes them emptied.
    std::array<std::string, 8> m_textos;
    std::array<std::string, 8>& textosVacios()
    {
        for (std::string& t : m_textos) t.clear();
        return m_textos;
    }
    std::vector<DatosObjeto> m_datosObjetos;
    // The additional data of the record booValidarFactura validates are made
    // only when a finding needs them, at its first one: a clean record makes
    // none. Its rules are given this stand-in instead, empty, which report()
    // replaces by the record's own, and whose book object and IGIC the rules
    // take from the call (adicionalesLeidos).
    const runtime::CollectionPtr m_adicionalesDeLaLlamada = runtime::Collection::create();
    struct DatosAdicionales {
        std::string_view letra;  // seen in the record, or in booValidarFactura's room, for its call
        std::int32_t numero = 0;
        const std::string* generico = nullptr;
        bool igic = false;
        runtime::CollectionPtr hechos;  // made at the record's first finding
    };
    DatosAdicionales m_adicionales;
    // The additional data items the rules read: the book's object (a text)
    // and IGIC; each null when the data hold none.
    struct Adicionales {
        const std::string* generico = nullptr;
        const runtime::Variant* igic = nullptr;
    };
    Adicionales adicionalesLeidos(const runtime::CollectionPtr& p_colDatosAdicionales) const;
    // The common part's values of the record under validation (their rooms
    // kept from one record to the next: its values are read anew each call).
    CommonRecord m_registro;
    // The catalogue's answer for each book letter met: its letters are fixed,
    // and asking it for every record costs more than the rules of some books.
    struct DatosLibro {
        std::string letra;
        std::string generico;
        bool igic = false;
        bool operator==(const DatosLibro&) const = default;
    };
    std::vector<DatosLibro> m_libros;
    const DatosLibro& datosLibro(std::string_view p_strTipoLibro);
    // Set by booValidarFactura for the length of one call only.
    std::shared_ptr<books::clsGestorCamposControlados> m_objCamposRegistro;
    // A part every record of a return shares (its header, its declarant),
    // held so that no other takes its place unseen: what was read of it
    // without a failure stands while it, the dictionary and the dictionary's
    // definitions stand as they were then.
    struct ParteDeLaDeclaracion {
        runtime::CollectionPtr instancia;
        std::uint64_t cambios = 0;
        std::shared_ptr<objects::clsgestorObjetos> gestor;
        runtime::CollectionPtr definiciones;
        std::uint64_t cambiosDefiniciones = 0;
        // The record's part (`hold` gives it held) is this same part, as it
        // stood; false after taking it anew. The part held here cannot be
        // freed, so an instance at its address is this one: it is taken held
        // only when it is another.
        template <class Hold>
        bool sigue(const runtime::Collection& part, Hold&& hold,
                   const std::shared_ptr<objects::clsgestorObjetos>& p_gestor)
        {
            const runtime::Collection* defs = p_gestor ? p_gestor->Objetos.get() : nullptr;
            if (instancia.get() == &part && part.changes() == cambios && gestor == p_gestor &&
                definiciones.get() == defs && (!defs || defs->changes() == cambiosDefiniciones))
                return true;
            instancia = hold();
            cambios = part.changes();
            gestor = p_gestor;
            definiciones = p_gestor ? p_gestor->Objetos : nullptr;
            cambiosDefiniciones = defs ? defs->changes() : 0;
            return false;
        }
    };
    struct Cabecera : ParteDeLaDeclaracion {
        bool ejercicioLeido = false, periodoLeido = false;
        std::int32_t ejercicio = 0;
        std::string periodo;
    };
    Cabecera m_cabecera;
    struct Declarante : ParteDeLaDeclaracion {
        bool nifLeido = false;
        std::string_view nif;  // of the instance held, or of the room below
        std::string room;
    };
    Declarante m_declarante;
    // lngMesInicial of the last period text read.
    struct MesInicial {
        bool hecho = false;
        std::string periodo;
        std::int32_t mes = 0;
    };
    MesInicial m_mesInicial;
};

}  // namespace rules
