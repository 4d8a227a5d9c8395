// The print module's validator: before anything is made to hand in, every
// presenter, declarant and book record of the data file is checked again,
// field by field, and each finding goes by code and severity into the run's
// error list. Keys are compared trimmed and in capitals by every rule, so a
// lower-case key that its list accepts cannot slip past an exact comparison.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/clsgestorObjetos.h"
#include "prelmo/Interfaces.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace objects {
class RecordPlan;
}
namespace prelmo {
class clsLstDescrip;
}

namespace printrules {

class clsValidaciones final : public prelmo::iValidaciones {
public:
    clsValidaciones();
    ~clsValidaciones() override;
    clsValidaciones(const clsValidaciones&) = delete;
    clsValidaciones& operator=(const clsValidaciones&) = delete;
    bool booAdmiteHilos() const override { return true; }
    // Within a record the run's language and the dictionary's number for
    // each entity's list are read once.
    void EmpezarRegistro() override;
    void TerminarRegistro() override;
    bool booSelloDelRegistro(const std::string& p_strObjeto, std::uint64_t& p_lngSello) const override;
    bool booLeerSelloDelRegistro(const std::string& p_strObjeto, std::uint64_t& p_lngSello) override;

    // ---- generic checks -------------------------------------------------------
    bool booValidarDatosObligatorios(const runtime::Collection& p_colObjeto, runtime::Collection& p_colErrores,
                                     const std::string& p_strObjeto) override;
    // Makes no finding: True when the code has a Castilian description.
    bool booValidarCodigoLista(const std::string& p_strCodigo, const prelmo::clsLstDescrip& p_lstLista);
    bool booValidarTopesImportes(const std::string& p_strObjeto, const runtime::Collection& p_MAO,
                                 const std::string& p_strTipoRegistro, runtime::Collection& p_colErrores) override;
    static bool booCoincideTagRegistro(const std::string& p_strTag, const std::string& p_strTipoRegistro);

    // ---- presenter and declarant ----------------------------------------------
    bool booValidarPresentador(runtime::Collection& p_colValores, runtime::Collection& p_colErrores);
    bool booValidarDeclarante(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores) override;
    bool booValidarCompararModelosEjercicios(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                             runtime::Collection& p_colErrores);
    bool booValidarPeriodo(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                           runtime::Collection& p_colErrores);
    bool booValidarTelefono(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                            runtime::Collection& p_colErrores);
    bool booValidarCompSust(const runtime::Collection& p_colValores, runtime::Collection& p_colErrores);
    bool booValidarCodigoElectronico(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                     runtime::Collection& p_colErrores);
    bool booMotivoCalculado(bool p_booXUQ, const std::string& p_strPeriodo, std::string& p_strMotivo) override;

    // ---- identities of presenter, declarant and representative ------------------
    bool booValidarNifPresDecte(const std::string& p_strNif, runtime::Collection& p_colErrores,
                                std::int16_t p_intTipoNif, std::int16_t p_intAppRevision);
    bool booValidarCompararNifyNombre(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                      runtime::Collection& p_colErrores, std::int16_t p_intAppRevision);
    bool booValidarNumPalabras(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const std::string& p_strNombre, const std::string& p_strNif,
                               runtime::Collection& p_colErrores);
    static std::int16_t intObtenerNumeroPalabras(const std::string& p_strTexto);
    bool booValidarNifRepresentante(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                    runtime::Collection& p_colErrores);

    // ---- declarant totals and signed amounts -------------------------------------
    bool booValidarImportesDeclarante(const std::string& p_strObjeto, runtime::Collection& p_colDatos,
                                      runtime::Collection& p_colErrores) override;
    bool booFormatearImportes(const std::string& p_strObjeto, runtime::Collection& p_colMAO,
                              const std::string& p_strTipoRegistro, runtime::Collection& p_colErrores) override;

    // ---- registration fields and special records ----------------------------------
    void CalcularCamposRegistroEspecial(const runtime::Collection& p_colDatos, bool& p_booRegistroEspecial,
                                        bool& p_booRegistroEspecial_Metalico,
                                        bool& p_booRegistroEspecial_Transmisiones);
    bool booEsRegistroEspecial(const runtime::Collection& p_colDatos);
    bool booValidarModeloEjercicio(const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                   const std::string& p_strObjeto);
    bool booValidarNombreDeclarado(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const runtime::Collection& p_colValores, runtime::Collection& p_colErrores);
    bool booValidarPais(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                        runtime::Collection& p_colErrores);
    bool booValidarClave(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         const prelmo::clsLstDescrip& p_lstLista, const runtime::Collection& p_colDatos,
                         runtime::Collection& p_colErrores);
    bool booValidarIdentFactura(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                runtime::Collection& p_colErrores);

    // ---- the declared party of a book record ---------------------------------------
    bool booValidarRegistroLibro(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                 const std::string& p_strNifDeclarante, bool& p_booNifDeclaradoCorrecto) override;
    bool booValidarNifDeclarado(const std::string& p_strNif, runtime::Collection& p_colErrores,
                                std::int16_t p_intTipoNif, bool& p_booNifCorrecto,
                                const runtime::Collection& p_colDatos);
    bool booValidarNifIntracomunitario(const runtime::Collection& p_Valores, runtime::Collection& p_Errores);

    // ---- dates --------------------------------------------------------------------
    bool booValidarFechaExped(const std::string& p_strObjeto, bool& p_booFechaExpedFueraPeriodo,
                              const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booFechaDentroPeriodo(const std::string& p_strFecha, const std::string& p_strPeriodo);
    bool booFechaDentroPeriodo(const std::string& p_strFecha, const std::string& p_strPeriodo,
                               std::int32_t& p_lngMesInicial);
    static bool booValidarFecha(const std::string& p_strFecha);
    static bool booFecha_Intervalo(const std::string& p_strFecha, const std::string& p_strInferior,
                                   const std::string& p_strSuperior);
    static std::string strFechaFinPeriodo(const std::string& p_strPeriodo);
    static bool booEsBisiesto(std::int16_t p_intAnio);
    // "DD/MM/YYYY" of a YYYYMMDD text; "" when it names no day and month.
    static std::string strFechaCalendario(const std::string& p_strFecha);

    // ---- operation date, register number and operation key --------------------------
    bool booValidarFechaOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                  bool p_booFechaExpedFueraPeriodo, const runtime::Collection& p_colDatos,
                                  runtime::Collection& p_colErrores);
    bool booValidarNumRegistro(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                               runtime::Collection& p_colErrores);
    bool booValidarOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);

    // ---- one book record ------------------------------------------------------------
    bool booValidarLibro(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                         const std::string& p_strMarcaSustitutiva) override;
    bool booValidarExpedidas(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                             const std::string& p_strReferencia, runtime::Collection& p_colErrores) override;
    bool booValidarRecibidas(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                             const std::string& p_strReferencia, runtime::Collection& p_colErrores) override;
    bool booValidarInversion(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                             const std::string& p_strReferencia, runtime::Collection& p_colErrores) override;
    bool booValidarIntracomunitarias(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                     const std::string& p_strReferencia, runtime::Collection& p_colErrores) override;

    // ---- rates, amounts and numbering of a book record --------------------------
    bool booValidarTipoImpositivo(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                  runtime::Collection& p_colErrores);
    bool booValidarTipoRecargoEquivalencia(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                           const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    // "T" and the rate in thousandths of a percent; "" when the tenfold does not fit.
    static std::string strComponerCodigoTipo(std::int32_t p_lngTipo);
    bool booCasiIgual(runtime::Currency p_curValor, runtime::Currency p_curCalculado,
                      runtime::Currency p_curMargenError);
    static std::string strSignoImporte(runtime::Currency p_curImporte);
    // p_curTipo is the rate as an amount (21 for 21 %).
    bool booTipoImpositivo(runtime::Currency p_curCuota, runtime::Currency p_curBase, runtime::Currency p_curTipo,
                           runtime::Currency p_curMargen);
    bool booValidarImporteFacturaEspecial(runtime::Currency p_curTotal, runtime::Currency p_curBase,
                                          runtime::Currency p_curCuota, std::string_view p_strSignoTotal,
                                          std::string_view p_strSignoBase, std::string_view p_strSignoCuota,
                                          runtime::Collection& p_colErrores);
    bool booValidarImportesLibro(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                 runtime::Collection& p_colErrores);
    bool booValidarNumFactRegInt(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const std::string& p_strClaves, const runtime::Collection& p_colDatos,
                                 runtime::Collection& p_colErrores);
    bool booValidarIdAcumulacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarCuotaRecargoEquivalencia(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                            const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booTipoRecargo(runtime::Currency p_curCuota, runtime::Currency p_curBase, runtime::Currency p_curTipo);

    // ---- the fields of each book ---------------------------------------------------
    bool booValidarSituacionInmueble(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarReferenciaCatastral(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarImporteTransmisiones(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarEjImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    void GuardarErroresCamposIncompatibles(std::int32_t p_lngCodigo, const runtime::Collection* p_colCampos,
                                           runtime::Collection& p_colErrores, const std::string& p_strIdioma);
    bool booValidarCuotaDeducible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                  const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarProrrata(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                            const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarRegularizacionAnual(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarRegularizacionDeduccion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                           const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarFechaInicioUtil(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    // A missing value is a warning when p_booAviso, else a grave finding.
    bool booValidarObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                               bool p_booAviso);
    bool booValidarClavesIntracom(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                  const runtime::Collection& p_colDatos, const prelmo::clsLstDescrip& p_lstLista,
                                  runtime::Collection& p_colErrores);
    bool booPlazoOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                           const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarCamposCriterioCaja(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                      runtime::Collection& p_colErrores);

    // The revision of this build, with which a declarant's identifier is judged.
    static std::int16_t intRevisionAplicacion();

private:
    // ---- the frame every check uses --------------------------------------------
    // The run's language, as the parameters give it now. A rule keeps the
    // reference while it checks: it is the record's language within a record
    // (read once), and outside one the language read last.
    const std::string& strIdioma() const;
    // Each property of the object with its tag, in dictionary order.
    void RecorrerPropiedades(const std::string& p_strObjeto,
                             const std::function<void(const std::string&, const std::string&)>& p_Hacer);
    // One finding, numbered p_lngNumero, with the run's reference.
    void ColeccionarError(const std::string& p_strCodigo, std::int32_t p_lngNumero, const std::string& p_strIdioma,
                          runtime::Collection& p_colErrores, const std::string& p_strTipo,
                          const std::string& p_strTextoAdicional);
    // The same numbered with the record in process.
    void Hallazgo(runtime::Collection& p_colErrores, const std::string& p_strIdioma, const std::string& p_strCodigo,
                  const std::string& p_strTipo, const std::string& p_strTextoAdicional = std::string());

    // A stored date (a YYYYMMDD number, 0 for none) as the date rules read
    // it: a number of eight digits by its parts, any other through its texts
    // as before. The texts are made only when a finding, or a rule that reads
    // texts, asks for them; each is made once.
    class FechaGuardada {
    public:
        explicit FechaGuardada(std::int32_t p_lngFecha);
        // Read by its parts, without its texts.
        bool cifras() const { return m_cifras; }
        std::int32_t anio() const { return m_anio; }
        std::int32_t mes() const { return m_mes; }
        std::int32_t dia() const { return m_dia; }
        // Its digits (strTextoEntero).
        const std::string& texto();
        // Its "DD/MM/YYYY" (strFechaCalendario of its digits), "" when it names
        // no day and month.
        const std::string& calendario();
        bool hayCalendario();
        // As booValidarFecha judges its digits.
        bool valida();

    private:
        std::int32_t m_numero;
        std::int32_t m_anio = 0, m_mes = 0, m_dia = 0;
        bool m_cifras;
        bool m_hayTexto = false, m_hayCalendario = false;
        std::string m_texto, m_calendario;
    };
    bool booFechaDentroPeriodo(FechaGuardada& p_Fecha, const std::string& p_strPeriodo, std::int32_t& p_lngMesInicial);
    // Whether the month of that year lies in the period's months (the first
    // of them in p_lngMesInicial), the year being the exercise's.
    static bool booMesDentroPeriodo(std::int32_t p_lngAnio, std::int32_t p_lngMes, const std::string& p_strPeriodo,
                                    std::int32_t& p_lngMesInicial);

    // A property the rules name, found by name once and kept for the next
    // records: the record reads then hash no name.
    struct Nombrada;
    struct InstanciaLeida;
    Nombrada& nombradaPorNombre(std::string_view p_strObjeto, std::string_view p_strPropiedad);
    // A property's name as a rule gives it. A string literal is known by its
    // address too (fixed, and its text with it, for the program's life), by
    // which its Nombrada is found again without comparing the property's
    // name; any other text is found by name. Only a constant array is taken
    // as a literal: a buffer of the moment does not compile.
    class NombreDado {
    public:
        template <std::size_t N>
        consteval NombreDado(const char (&p_Literal)[N]) : m_datos(p_Literal), m_largo(N - 1), m_literal(true)
        {
        }
        constexpr NombreDado(std::string_view p_Texto)
            : m_datos(p_Texto.data()), m_largo(static_cast<std::uint32_t>(p_Texto.size()))
        {
        }
        NombreDado(const std::string& p_Texto) : NombreDado(std::string_view(p_Texto)) {}
        std::string_view texto() const { return {m_datos, m_largo}; }
        bool literal() const { return m_literal; }

    private:
        // Two words, passed in registers: a name is far shorter than 4 GB.
        const char* m_datos;
        std::uint32_t m_largo;
        bool m_literal = false;
    };
    Nombrada& nombrada(std::string_view p_strObjeto, NombreDado p_Propiedad);
    // A literal not found in its place p_Lugar: found by name and put there.
    Nombrada& nombradaLiteralNueva(std::string_view p_strObjeto, std::string_view p_strLiteral, std::size_t p_Lugar);
    // A property a rule is handed by name, not as a literal: each place of
    // the rules that reads one every record keeps the Nombradas it found in
    // a few slots of its own (a place is read with a property or a few, one
    // for each caller and book), told apart by their two names, so that a
    // record takes it from there without the lookup by name.
    enum class Retencion : std::uint8_t {
        Instancia,       // the instance of an entity, in the ceilings and amounts of a split record
        CriterioCaja,    // the cash-criterion fields of the book
        Situacion,       // the leased property's situation
        Referencia,      // its land-register reference
        Metalico,        // the cash amount
        EjMetalico,      // the year of the cash amount
        Numeracion,      // the count, breakdown or first invoice of a numbering check
        UltimaFactura,   // the last invoice of its interval
        Acumulacion,     // the rectified invoice
        TipoRecargo,     // the surcharge rate
        CuotaRecargo,    // the surcharge quota
        Operacion,       // the operation date and key
        Nombre,          // the declared name
        Clave,           // a key checked against its list
        Recibidas,       // the deductions and regularisations of the received book
        Intracomunitarias,  // the keys and term of the intra-community book
        Obligatorio,     // a field a book requires
        Cuantas
    };
    Nombrada& retenida(Retencion p_Retencion, std::string_view p_strObjeto, std::string_view p_strPropiedad);
    // The plan of the Nombradas, started on the record's data, when the
    // Nombrada's value is read through it from p_colDatos; null when it is
    // read by name (outside a record, a Nombrada the plan does not have yet,
    // other data than the record's first, an instance missing).
    objects::RecordPlan* planDelRegistro(const runtime::Collection& p_colDatos, const Nombrada& p_Nombrada);
    objects::RecordPlan* planEmpezado(const runtime::Collection& p_colDatos, const Nombrada& p_Nombrada);
    void rehacerPlan();
    struct Memoria;
    std::unique_ptr<Memoria> m_memoria;
    mutable std::int32_t m_lugarIdioma = 0;  // where the parameters held the language last time
    mutable std::string m_idiomaFuera;       // the language read last outside a record
    // What the record in process has read already (see EmpezarRegistro).
    struct LeidoEnRegistro;
    std::unique_ptr<LeidoEnRegistro> m_registro;
    // The record in process, numbered from 1 as each starts; 0 outside one.
    std::uint64_t m_registroEnCurso = 0;
    std::uint64_t m_registrosEmpezados = 0;
    // The dictionary's number for the list of the entity's properties (as
    // clsGestorObjetos->etiquetas gives it), read once a record; false when
    // the list cannot be read. p_Lista is the list when it was read here,
    // null when the record had read the number before.
    bool booSelloEtiquetas(const std::string& p_strObjeto, std::uint64_t& p_lngSello,
                           const std::vector<objects::EtiquetaPropiedad>*& p_Lista);
    // The amounts with a ceiling of a record format and the mandatory
    // properties of an entity, as the dictionary has them now; null when
    // the walk must ask the dictionary property by property.
    struct TopesObjeto;
    struct ObligatoriasObjeto;
    TopesObjeto* topesConocidos(const std::string& p_strObjeto, const std::string& p_strTipoRegistro);
    // True when every amount of the record is text within its ceiling, so
    // that the walk has nothing to say of it; else the walk says it.
    bool booTopesHolgados(TopesObjeto& p_Topes, const runtime::Collection& p_colValores);
    const ObligatoriasObjeto* obligatoriasConocidas(const std::string& p_strObjeto);
    // The amounts booFormatearImportes turns, by how it turns them: an
    // unsigned amount kept as text, an amount with its sign field, a text
    // amount of the declarant's record with its sign field.
    enum class ClaseImporte : std::uint8_t { Ninguna, SinSigno, ConSigno, TextoConSigno };
    static ClaseImporte claseImporte(const std::string& p_strTipoDato, const std::string& p_strTag);
    // The amount and its sign field named once, where the entity's amounts
    // are read from the dictionary: a record reads them without a name lookup.
    struct ImporteFormateable {
        ImporteFormateable(const std::string& p_strObjeto, const std::string& p_strPropiedad, ClaseImporte p_Clase,
                           bool p_booSigno);
        std::string propiedad;
        ClaseImporte clase = ClaseImporte::Ninguna;
        bool signo = false;  // the entity has SIGNO_ and the property's name
        // The dictionary keeps the amount as currency: a split record's digits
        // are then read as the currency they give (see booFormatearImporte).
        bool moneda = false;
        mutable std::int32_t lugar = 0;  // where the last split held it
        // The dictionary keeps the sign field as text: a text the instance
        // holds there is then what its read gives (see booFormatearImporte).
        bool signoTexto = false;
        mutable std::int32_t lugarSigno = 0;  // where the last split held the sign
        objects::PropiedadObjeto importe;
        objects::PropiedadObjeto propiedadSigno;
        // Whether the sign's description answers from its row, in the
        // language it was asked in: the rows stand as long as the entity's
        // amounts read from them, and this with them.
        mutable std::string idiomaDescripcionSigno;
        mutable bool descripcionSignoSabida = false;
        mutable bool descripcionSignoEnFila = false;
    };
    struct ImportesObjeto;
    // The entity's amounts as the dictionary has them now; null when the
    // walk must ask the data type property by property.
    const std::vector<ImporteFormateable>* importesConocidos(const std::string& p_strObjeto);
    // The amount's hundredths read straight from a split record's digits;
    // false when the read as currency must give them.
    static bool booCentesimasLeidas(const ImporteFormateable& p_Importe, const runtime::Collection& p_colValores,
                                    runtime::Currency& p_curImporte);
    // Turns one amount of the instance; false when it is left as it was.
    bool booFormatearImporte(const ImporteFormateable& p_Importe, std::string& p_strIdioma,
                             runtime::Collection& p_colValores, runtime::Collection& p_colErrores, bool& p_booOk);
    // The instance of the Nombrada's entity in the record's data; a missing
    // one is a failure of the check. Kept for the record in process (see
    // InstanciaLeida); buscarInstancia finds it.
    const runtime::Collection& instancia(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    const runtime::Collection& instanciaRecordada(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    static const runtime::Collection& buscarInstancia(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    // The texts a rule read for looking at them that the record's instance
    // does not hold as they read (rare once the first records are through):
    // each stays where it was put while the rule keeps this.
    class Copias {
    public:
        std::string& nueva() { return m_Textos.emplace_back(); }

    private:
        std::list<std::string> m_Textos;  // no room taken until a text is put
    };
    // The reads below through a Nombrada in hand.
    std::string strTexto(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    std::string_view verTexto(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada, Copias& p_Copias);
    std::int32_t lngEntero(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    runtime::Currency curImporte(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    bool booEnBlanco(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada);
    std::string strTipoDato(Nombrada& p_Nombrada);

    // An instance of the record; a missing one is a failure of the check.
    static const runtime::Collection& instancia(const runtime::Collection& p_colDatos, std::string_view p_strObjeto);
    static runtime::Collection& instanciaEscribible(runtime::Collection& p_colDatos, std::string_view p_strObjeto);
    std::string strTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                         NombreDado p_Propiedad);
    // strTexto's text for a rule that only looks at it: a view of the text
    // where the record's instance holds it, else of its copy in p_Copias. It
    // lasts while the instance is not written and p_Copias stands: a rule
    // keeps it no longer than its own check of the record.
    std::string_view verTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                              NombreDado p_Propiedad, Copias& p_Copias);
    // What the rules make of strTexto's text most often: the text trimmed and
    // in capitals (the few keys a rule compares so; the others are compared as
    // read), the text trimmed, whether it is blank. The text is read where the
    // instance holds it, without a copy, when strTexto would take it from there.
    std::string strClaveMayusculas(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                              NombreDado p_Propiedad);
    std::string strRecortado(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                             NombreDado p_Propiedad);
    bool booEnBlanco(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                     NombreDado p_Propiedad);
    template <class Usar>
    auto conTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto, NombreDado p_Propiedad,
                  Usar&& p_Usar);
    template <class Usar>
    auto conTexto(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada, Usar&& p_Usar);
    std::int32_t lngEntero(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                           NombreDado p_Propiedad);
    runtime::Currency curImporte(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                 NombreDado p_Propiedad);
    std::string strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const std::string& p_strIdioma);
    // A value of an instance in hand, as the dictionary's typed read gives it.
    bool booLeer(std::string_view p_strObjeto, NombreDado p_Propiedad, std::string& p_Valor,
                 const runtime::Collection& p_colInstancia);
    bool booLeer(std::string_view p_strObjeto, NombreDado p_Propiedad, std::int32_t& p_Valor,
                 const runtime::Collection& p_colInstancia);
    bool booLeer(std::string_view p_strObjeto, NombreDado p_Propiedad, runtime::Currency& p_Valor,
                 const runtime::Collection& p_colInstancia);
    // The dictionary's data type of the property, as strTipoDato gives it.
    std::string strTipoDato(std::string_view p_strObjeto, NombreDado p_Propiedad);
    const prelmo::clsLstDescrip& lista(prelmo::Lista p_Lista) const;
    // The DECLARANTE instance of the declaration in process.
    const runtime::Collection& colDeclaranteProceso() const;
    // The presenter's instance once a presenter record was loaded; null before.
    const runtime::Collection* colPresentadorCargado() const;
    // The XUQ flag of the parameter file, read afresh.
    bool booXUQ() const;

    // ---- steps of the checks ------------------------------------------------------
    // What CalcularCamposRegistroEspecial tells of a record, read once by a
    // check whose steps would each read it again.
    struct Especial {
        bool registro = false;
        bool metalico = false;
        bool transmisiones = false;
    };
    // CalcularCamposRegistroEspecial; null when its reads failed (with its
    // box), and then every step reads it again as on its own, box and all.
    const Especial* especialLeido(const runtime::Collection& p_colDatos, Especial& p_Especial);
    // The steps with the flags already read; null reads them.
    bool booValidarFechaExped(const std::string& p_strObjeto, bool& p_booFechaExpedFueraPeriodo,
                              const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                              const Especial* p_Especial);
    bool booValidarFechaOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                  bool p_booFechaExpedFueraPeriodo, const runtime::Collection& p_colDatos,
                                  runtime::Collection& p_colErrores, const Especial* p_Especial);
    bool booValidarImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                   const Especial* p_Especial);
    bool booValidarImporteTransmisiones(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                        const Especial* p_Especial);
    bool booValidarEjImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                     const Especial* p_Especial);
    bool booValidarImportesDecimal(const std::string& p_strObjeto, const std::string& p_strImporte,
                                   const std::string& p_strSigno, const std::string& p_strIdioma,
                                   const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booValidarSigno(const std::string& p_strObjeto, const std::string& p_strPropiedadSigno,
                         std::string& p_strSigno, runtime::Collection& p_colErrores);
    // The same with the sign field named once; the run's language is read
    // into p_strIdioma when it is empty, for the next sign of the record.
    // p_Importe, the amount the sign goes with, keeps what its row says of
    // the sign's description.
    bool booValidarSigno(const objects::PropiedadObjeto& p_Signo, std::string& p_strIdioma, std::string& p_strSigno,
                         runtime::Collection& p_colErrores, const ImporteFormateable* p_Importe = nullptr);
    bool booDescripcionEnFila(const objects::PropiedadObjeto& p_Signo, const std::string& p_strIdioma,
                              const ImporteFormateable* p_Importe) const;
    bool booCumpleCondicionesFicticio(const std::string& p_strNif, std::int16_t p_intTipoNif,
                                      const runtime::Collection& p_colDatos);
    bool booValidarPaisIntracomunitario(const std::string& p_strCodigo);
    // The checks of a cash-criterion record whose collection or payment date is given.
    void ValidarFechasCriterioCaja(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                   const std::string& p_strLibro, const std::string& p_strFechaExped,
                                   const std::string& p_strFechaCobroPago, const std::string& p_strPeriodo,
                                   const std::string& p_strIdioma, runtime::Collection& p_colErrores, bool& p_booOk);
    // The collection or payment date of the record's book, 0 for other books.
    std::int32_t lngFechaCobroPago(const runtime::Collection& p_colDatos, const std::string& p_strLibro);
};

// The validator the driver's factory hands out.
std::unique_ptr<prelmo::iValidaciones> crearValidaciones();

}  // namespace printrules
