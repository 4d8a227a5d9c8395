// The print module's checks of book records (amount ceilings, mandatory
// data, declared party, registration fields, dates and keys) over 1,000,000
// records of the four books, beside the format engine splitting the same
// records, in one run. One record in ten has a finding. The error manager
// admits a bounded number of findings per run, so "failed" (records whose
// checks did not pass) is the counter to compare between runs. Then the whole
// validation of a book record, its book's own rules included, over records
// of the seven books with mixed keys, beside Ostrelo's engine validating the
// same rows. Run by hand:
//   bench_printrules --benchmark_counters_tabular=true
#include "BenchInstallation.h"
#include "OstreloInvoiceRecords.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/QLG_BAS.h"
#include "books/BookServices.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsMain.h"
#include "printrules/clsValidaciones.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace {

constexpr int kRegistros = 1000000;
// Distinct records, used over and over: the memory a record needs stays the same.
constexpr int kMuestra = 1000;

// The validator reaches its managers and lists through a presentation, so the bench needs a
// concrete one. The output methods answer true without doing anything; the benchmarks call the
// checks alone.
class PresentacionBanco final : public prelmo::iPresentacion {
public:
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
    bool booObtenerInternet(runtime::Collection&, bool) override { return true; }
    bool booSeleccionarUnidad(bool&, runtime::Collection&, std::string&) override { return true; }
    bool booObtenerSalidas(const std::string&) override { return true; }
};

using Campos = std::vector<std::pair<std::string, std::string>>;

// A record of the format with every field blank (zeros for numbers) but the given ones.
std::string registro(db::Database& p_Dtb, const std::string& p_strFormato, const Campos& p_Campos)
{
    // ORDEN gives the fields in the order they take in the record; joining them in any other order
    // would put every value at the wrong position.
    auto filas = QLG_BAS::colConsultaDAO(&p_Dtb, "SELECT NOMBRE, TIPO_DATO, LONGITUD FROM WV_FORMATO_ENTRADA WHERE "
                                                 "TIPO_REG = '" + p_strFormato + "' ORDER BY ORDEN");
    std::string r;
    // Without a result from the query the record is an empty string, which Banco::formato could
    // not index.
    if (!filas) return r;
    for (const runtime::Variant& item : *filas) {
        const runtime::Collection& fila = *item.collectionPtr();
        std::string nombre, tipo, longitud;
        fila.find("NOMBRE")->toString(nombre);
        fila.find("TIPO_DATO")->toString(tipo);
        fila.find("LONGITUD")->toString(longitud);
        const bool numero = runtime::trimUpper(tipo) == "NUM";
        // The width comes from the table as text; stoul throws if it is not a number.
        const std::size_t ancho = std::stoul(longitud);
        std::string valor = numero ? std::string(ancho, '0') : std::string(ancho, ' ');
        // A name the format does not have is ignored, and if a name is given twice the last value
        // stands.
        for (const auto& c : p_Campos) {
            if (c.first != nombre) continue;
            // Numbers are filled with zeros on the left and texts with blanks on the right: in a
            // width of 5, "340" gives "00340" or "340" and two blanks. A text too long is cut, but
            // a number too long is kept whole and would shift the fields after it, so callers must
            // keep numbers within their width.
            valor = numero ? std::string(ancho - std::min(ancho, c.second.size()), '0') + c.second
                           : (c.second + std::string(ancho, ' ')).substr(0, ancho);
        }
        r += valor;
    }
    return r;
}

// A book record of the four books in turn; one in ten with a wrong check character.
std::string registroLibro(db::Database& p_Dtb, int p_lngFila)
{
    static const char* const letras = "TRWAGMYFPDXBNJZSQVHLCKE";
    static const char* const formatos[] = {"2", "3", "4", "5"};
    static const char* const libros = "ERIU";
    const int libro = p_lngFila % 4;
    // The remainder keeps the number between 10000000 and 89999999, eight digits, so the letter
    // falls at nif[8]. Row 1 gives 10007919, whose remainder by 23 is 21: letter K. The product
    // stays within an int up to row 271,181; the sample stops at 999.
    const int dni = 10000000 + p_lngFila * 7919 % 80000000;
    std::string nif = std::to_string(dni) + letras[dni % 23];
    // Takes A, or B when the right letter is already A, so the result differs in every case: row 9
    // has 10071271P and becomes 10071271A.
    if (p_lngFila % 10 == 9) nif[8] = nif[8] == 'A' ? 'B' : 'A';
    const bool intra = libros[libro] == 'U';
    // The amounts agree with each other, so they add no finding: 10000 at a rate of 2100, which is
    // 21.00 %, gives 2100, and the total is 12100.
    Campos campos = {
        {"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"},
        {"NOMBRE", "GARCIA LOPEZ ANA"}, {"CLAVE_LIBRO", std::string(1, libros[libro])},
        {"FECHA_EXPED", "20140115"}, {"FECHA_OPER", "20140115"}, {"TIPO_IMPOS", "2100"},
        {"BASE_IMPONIBLE", "10000"}, {"CUOTA_IMPUESTO", "2100"}, {"IMP_FACTURA", "12100"},
        {"ID_FACTURA", "F-" + std::to_string(p_lngFila)}, {"NUM_REGISTRO", std::to_string(p_lngFila + 1)},
    };
    // Book U identifies the party by country and fiscal number and does not use nif. The altered
    // letter therefore shows in row 9, of book R, and not in row 19, of book U.
    if (intra) {
        campos.push_back({"CLAVE_PAIS_RESID", "2"});
        campos.push_back({"COD_PAIS", "FR"});
        campos.push_back({"NUM_ID_FISCAL", "FR12345678901"});
        campos.push_back({"INT_TIPO_OPER", "A"});
    } else {
        campos.push_back({"CLAVE_PAIS_RESID", "1"});
        campos.push_back({"NIF_DECDO", nif});
        campos.push_back({"CLAVE_OPER", libro == 2 ? "C" : "A"});
    }
    return registro(p_Dtb, formatos[libro], campos);
}

// Everything the print module's validator needs, wired together once: database, managers, lists, a
// presentation with one declaration, and the sample of records. The order in the constructor
// matters, as each step uses what the earlier ones loaded.
struct Banco {
    Banco()
    {
        benchsupport::Installation& instalacion = benchsupport::Installation::get("printrules");
        db::Error error;
        dtb.open(instalacion.programFile("TQ340R14.MDB"), {.readOnly = true}, error);
        procesador.booFormatos_Cargar(&dtb, "WV_FORMATO_ENTRADA");
        objetos.booCargarGestorObjetos(&dtb, "WV_OBJETOS");
        mensajes.booCargarMensajes(&dtb, "WV_MENSAJES");
        parametros.booCargarConfiguracion(&dtb, "WV_PARAMETROS");
        bool aceptado = false;
        parametros.booCargar_FicParametros(instalacion.folder() + "/XUQPAR.INI", aceptado, false);
        // Sized before the loop takes the address of each element. Growing the vector later would
        // move the lists and leave presentacion.Listas pointing at freed memory.
        listas.resize(prelmo::kNumListas);
        for (std::size_t i = 0; i < prelmo::kNumListas; ++i) {
            listas[i].booCargar_Descripciones(&dtb, prelmo::kListasCodigos[i].strTabla,
                                              prelmo::kListasCodigos[i].strCampoClave);
            presentacion.Listas[i] = &listas[i];
        }
        presentacion.clsProcesadorFicheros = &procesador;
        presentacion.clsGestorParametros = &parametros;
        presentacion.clsGestorObjetos = &objetos;
        presentacion.clsGestorMensajes = &mensajes;
        presentacion.clsGestorErrores = &errores;
        auto nuevo = std::make_unique<printrules::clsValidaciones>();
        // The address is kept before the move, because ownership passes to the presentation;
        // validador is a view that lives as long as presentacion.objValidador is not replaced.
        validador = nuevo.get();
        presentacion.objValidador = std::move(nuevo);
        // Comes after the managers and the validator are in place, so that they are there for
        // whatever the initialisation uses.
        presentacion.booInicializar();
        presentacion.colDeclaraciones.add(runtime::Variant(std::make_shared<prelmo::clsDeclaracion>()));
        // Declarations are addressed from 1, so this is the one just added.
        prelmo::clsDeclaracion& declaracion = *presentacion.objDeclaracion(1);
        declaracion.objPresentacion = &presentacion;
        declaracion.lngNumeroDeclaracion = 1;
        // The declarant shares the year 2014 and the NIF B48123459 with the sample records;
        // changing one side alone would make the comparisons between them fail and alter the
        // counts.
        const std::string declarante =
            registro(dtb, "1", {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                                {"NIF_DECLARANTE", "B48123459"}, {"NOM_DECLARANTE", "EMPRESA SL"}, {"PERIODO", "0A"}});
        runtime::Collection mao;
        std::string formato = "1";
        // The path of a record into memory: split into fields, an instance created for the object,
        // then the fields copied into it. Preparar does the same for the book records.
        procesador.booFTO_MAO(declarante, mao, formato);
        prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(objetos, "DECLARANTE", declaracion.objDeclarante->colValores);
        prelmo::FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, declaracion.objDeclarante->colValores, "DECLARANTE");
        // The same number as lngNumeroDeclaracion above, so the validator works on the declaration
        // prepared here.
        validador->lngNumeroDeclaracionProceso = 1;
        for (int i = 0; i < kMuestra; ++i) muestra.push_back(registroLibro(dtb, i));
    }
    // The body runs before the members are destroyed, so the presentation closes while the
    // managers and lists it points at still exist.
    ~Banco() { presentacion.Terminar(); }

    static const char* formato(const std::string& p_strRegistro)
    {
        switch (p_strRegistro[98]) {
        case 'R': return "3";
        case 'I': return "4";
        case 'U': return "5";
        default: return "2";
        }
    }
    static const char* libro(const char* p_strFormato)
    {
        static const std::array<const char*, 4> libros = {"LIBRO_EXP", "LIBRO_REC", "LIBRO_INV", "LIBRO_INT"};
        // Formats "2" to "5" become indexes 0 to 3; any other first character would fall outside
        // the array.
        return libros[static_cast<std::size_t>(p_strFormato[0] - '2')];
    }

    // The members are destroyed in reverse order, so presentacion goes before the lists, managers
    // and database whose addresses it holds.
    db::Database dtb;
    formats::clsProcesadorFicheros procesador;
    objects::clsgestorObjetos objetos;
    printservices::clsGestorMensajes mensajes;
    printservices::clsGestorParametros parametros;
    printservices::ClsGestorErrores errores;
    std::vector<prelmo::clsLstDescrip> listas;
    PresentacionBanco presentacion;
    printrules::clsValidaciones* validador = nullptr;
    std::vector<std::string> muestra;
};

// Loaded on the first call. The benchmarks call it before their timed loop, so the loading is not
// measured.
Banco& banco()
{
    static Banco b;
    return b;
}

// What every validator benchmark reports: the failed records beside the
// findings (the error manager's cap hides findings, not failures).
void informar(benchmark::State& state, std::int64_t fallidos, std::int64_t hallazgos)
{
    state.SetItemsProcessed(state.iterations() * kRegistros);
    state.counters["failed"] = static_cast<double>(fallidos);
    state.counters["findings"] = static_cast<double>(hallazgos);
    state.counters["boxes"] = static_cast<double>(benchsupport::Installation::get("printrules").boxes());
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

// The baseline of the record checks: the format engine splitting each record
// into its fields (booFTO_MAO with the record's format), nothing else: no
// copy into the dictionary's instances, no amount formatting.
void BM_SplitBookRecords(benchmark::State& state)
{
    Banco& b = banco();
    for (auto _ : state) {
        // One collection serves for all the records of an iteration, so the split is measured with
        // its container reused.
        runtime::Collection mao;
        for (int n = 0; n < kRegistros; ++n) {
            const std::string& registro = b.muestra[static_cast<std::size_t>(n % kMuestra)];
            // A new string per record, passed as a variable of its own to the split.
            std::string formato = Banco::formato(registro);
            benchmark::DoNotOptimize(b.procesador.booFTO_MAO(registro, mao, formato));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

// A record split and copied into memory as the driver does it, its amounts formatted.
struct Preparado {
    // The fields as they come from the split, with amounts unformatted; the ceiling checks read
    // these.
    runtime::Collection mao;
    // The instances of LIBRO_COM and of the record's book, filled from the formatted fields; the
    // remaining checks read these.
    runtime::Collection instancias;
    // Both pointers refer to string literals, so a Preparado can be kept without owning them.
    const char* formato;
    const char* libro;
};

// Fills p once, outside the timed loops. p must be new, since its collections are added to and not
// emptied first.
void Preparar(Banco& b, const std::string& p_strRegistro, const char* p_strFormato, Preparado& p)
{
    runtime::Collection descartados;
    p.formato = p_strFormato;
    p.libro = Banco::libro(p_strFormato);
    std::string formato = p.formato;
    b.procesador.booFTO_MAO(p_strRegistro, p.mao, formato);
    runtime::Collection formateado;
    // Split a second time because booFormatearImportes works on the collection it is given: p.mao
    // has to keep the unformatted amounts for the ceiling checks.
    b.procesador.booFTO_MAO(p_strRegistro, formateado, formato);
    // The common part and the book's part are formatted separately, each under its own object
    // name. Findings raised here go to descartados and are dropped, so the counters hold just
    // those of the timed checks.
    b.validador->booFormatearImportes("LIBRO_COM", formateado, p.formato, descartados);
    b.validador->booFormatearImportes(p.libro, formateado, p.formato, descartados);
    // Both instances are needed: the checks look up LIBRO_COM in p.instancias and dereference the
    // result without a test.
    for (const char* objeto : {"LIBRO_COM", p.libro}) {
        prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(b.objetos, objeto, p.instancias);
        prelmo::FuncionesEspecialesObjetos::booMAO_MEM(b.objetos, formateado, p.instancias, objeto);
    }
}

std::vector<Preparado> preparadosMuestra(Banco& b)
{
    // Created at full size, so each element is filled in place and none is moved afterwards.
    std::vector<Preparado> preparados(kMuestra);
    for (int i = 0; i < kMuestra; ++i) {
        const std::string& registro = b.muestra[static_cast<std::size_t>(i)];
        Preparar(b, registro, Banco::formato(registro), preparados[static_cast<std::size_t>(i)]);
    }
    return preparados;
}

// The checks alone, on records split and copied into memory beforehand; the
// common part's whole step list, rates and amounts included.
void BM_CheckBookRecords(benchmark::State& state)
{
    Banco& b = banco();
    std::vector<Preparado> preparados = preparadosMuestra(b);
    std::int64_t hallazgos = 0, fallidos = 0;
    for (auto _ : state) {
        // Set back at each iteration, so the counters describe one pass over the 1,000,000 records
        // however many iterations run.
        hallazgos = fallidos = 0;
        for (int n = 0; n < kRegistros; ++n) {
            Preparado& p = preparados[static_cast<std::size_t>(n % kMuestra)];
            // A new collection per record, so its count at the end is that record's own findings.
            runtime::Collection errores;
            printrules::clsValidaciones& v = *b.validador;
            // Record 1 is the declarant, so the first book record, n = 0, is number 2.
            v.lngNumeroRegistro = n + 2;
            bool ok = v.booValidarTopesImportes("LIBRO_COM", p.mao, p.formato, errores);
            // The call stands to the left of && so that it runs even when an earlier check failed.
            // Written as ok && call, the first failure would skip the rest, and a wrong record
            // would look cheaper and show fewer findings.
            ok = v.booValidarTopesImportes(p.libro, p.mao, p.formato, errores) && ok;
            const runtime::Collection& comun = *p.instancias.find("LIBRO_COM")->collectionPtr();
            ok = v.booValidarDatosObligatorios(comun, errores, "LIBRO_COM") && ok;
            // Starts as true for each record, so a wrong NIF in one does not carry over to the
            // next.
            bool nifCorrecto = true;
            ok = v.booValidarRegistroLibro(p.instancias, errores, "B48123459", nifCorrecto) && ok;
            ok = v.booValidarLibro(p.instancias, errores, "") && ok;
            // A record counts once here however many of its checks failed, while hallazgos takes
            // every finding.
            if (!ok) ++fallidos;
            hallazgos += errores.count();
        }
    }
    informar(state, fallidos, hallazgos);
}

// The per-record checks of the common fields alone, against the split
// (BM_SplitBookRecords): ceilings and mandatory data, the declared party and
// its identity, model and year, name, country, residence and book keys, the
// operation key, the issue and operation dates, the invoice identifier and
// the register number, in the order of the book-record check, a special
// record skipping its invoice steps. The rates, the amounts and the rules of
// each book are not among them.
void BM_CheckCommonFields(benchmark::State& state)
{
    Banco& b = banco();
    std::vector<Preparado> preparados = preparadosMuestra(b);
    std::int64_t hallazgos = 0, fallidos = 0;
    const std::string objeto = "LIBRO_COM";
    for (auto _ : state) {
        hallazgos = fallidos = 0;
        for (int n = 0; n < kRegistros; ++n) {
            Preparado& p = preparados[static_cast<std::size_t>(n % kMuestra)];
            runtime::Collection errores;
            printrules::clsValidaciones& v = *b.validador;
            // The same prepared instances return every 1,000 records and are handed over by
            // reference, so the checks work on them again and again without a new split.
            runtime::Collection& datos = p.instancias;
            v.lngNumeroRegistro = n + 2;
            bool ok = v.booValidarTopesImportes(objeto, p.mao, p.formato, errores);
            ok = v.booValidarTopesImportes(p.libro, p.mao, p.formato, errores) && ok;
            const runtime::Collection& comun = *datos.find(objeto)->collectionPtr();
            ok = v.booValidarDatosObligatorios(comun, errores, objeto) && ok;
            bool nifCorrecto = true;
            ok = v.booValidarRegistroLibro(datos, errores, "B48123459", nifCorrecto) && ok;
            bool especial = false, metalico = false, transmisiones = false;
            // Has to come before the checks below that depend on especial; the other two flags are
            // required by the call and not read here.
            v.CalcularCamposRegistroEspecial(datos, especial, metalico, transmisiones);
            ok = v.booValidarModeloEjercicio(datos, errores, objeto) && ok;
            ok = v.booValidarNombreDeclarado(objeto, "NOM_DECLARADO", datos, errores) && ok;
            ok = v.booValidarPais(objeto, datos, errores) && ok;
            // The keys are compared with a list loaded in Banco and reached through the
            // presentation, so this check needs presentacion.Listas filled.
            ok = v.booValidarClave(objeto, "CLAVE_PAIS_RESID", b.presentacion.lista(prelmo::Lista::ClavesNumId),
                                   datos, errores) && ok;
            ok = v.booValidarClave(objeto, "CLAVE_LIBRO", b.presentacion.lista(prelmo::Lista::ClavesLibro),
                                   datos, errores) && ok;
            if (!especial) ok = v.booValidarOperacion(objeto, "CLAVE_OPER", datos, errores) && ok;
            // The same variable goes through the issue date check and then the operation date
            // check; keep them in this order.
            bool fueraPeriodo = false;
            ok = v.booValidarFechaExped(objeto, fueraPeriodo, datos, errores) && ok;
            // A special record skips these two and the operation key above, but still has its
            // issue date and register number checked.
            if (!especial) {
                ok = v.booValidarFechaOperacion(objeto, "FECHA_OPER", fueraPeriodo, datos, errores) && ok;
                ok = v.booValidarIdentFactura(objeto, datos, errores) && ok;
            }
            ok = v.booValidarNumRegistro(objeto, datos, errores) && ok;
            if (!ok) ++fallidos;
            hallazgos += errores.count();
        }
    }
    informar(state, fallidos, hallazgos);
}

// ---- the same rows through both engines -----------------------------------------

// Operation keys of the rows, in turn; the intra-community book carries none.
constexpr std::array<const char*, 5> kClaves = {"", "C", "", "D", "A"};

// The row's date "DD/MM/2014" as the data file's YYYYMMDD.
std::string strAAAAMMDD(const std::string& p_strFecha)
{
    // "15/01/2014" gives "2014", "01" and "15", joined as "20140115". The text must have ten
    // characters in that layout, as the positions are fixed.
    return p_strFecha.substr(6, 4) + p_strFecha.substr(3, 2) + p_strFecha.substr(0, 2);
}

// Amounts in ten-thousandths become hundredths: 1000000, which is 100.0000, gives "10000". The
// division drops what is below a hundredth.
std::string centesimas(std::int64_t p_lngDiezMilesimas) { return std::to_string(p_lngDiezMilesimas / 100); }

// Row n of the mix as a record of the data file and as Ostrelo's invoice record.
struct Fila {
    // The same row in two shapes: registro for the print module, factura for the other engine. The
    // unique_ptr makes the type movable but not copyable.
    std::string registro;
    const char* formato;
    const char* libro;
    std::unique_ptr<benchsupport::BookRecord> factura;
};

// Builds each row from one set of values, so that both engines judge the same data. A change to a
// field on one side needs its counterpart on the other, or the two results stop being comparable.
std::vector<Fila> filasMixtas(db::Database& p_Dtb)
{
    benchsupport::setup();
    std::vector<Fila> filas;
    // One counter per book, raised before use, so the register numbers of each book run 1, 2, 3 on
    // their own.
    std::array<std::int32_t, 7> siguiente{};
    benchsupport::RowValues v;
    for (int n = 0; n < kMuestra; ++n) {
        // The position in Mix gives the book of the row, and Mix repeats from its start when the
        // rows outnumber it.
        const auto b = static_cast<std::size_t>(benchsupport::Mix[static_cast<std::size_t>(n) % benchsupport::Mix.size()]);
        const benchsupport::Book& book = benchsupport::Books[b];
        v.make(n, ++siguiente[b], book);
        const std::string letra = book.letter;
        const bool intra = letra == "U";
        // Keys every list of the book holds; the investment books take no summaries.
        const bool inversion = letra == "I" || letra == "J";
        const char* clave = intra || inversion ? "" : kClaves[static_cast<std::size_t>(n) % kClaves.size()];
        Fila f;
        f.factura = std::make_unique<benchsupport::BookRecord>(book);
        f.factura->fill(v);
        books::bookServices().objetos->AsignarValor("LF_COM", "COM_CLAVE_OPERACION", runtime::Variant(clave),
                                                    *f.factura->common);
        // Key D in LF_EXP comes with the identifier of the invoice it refers to. The data file's
        // record gets the same "F-0" below in EXP_ID_FACTURA_RECT, so both engines see it.
        if (std::string(clave) == "D" && std::string(book.object) == "LF_EXP")
            books::bookServices().objetos->AsignarValor("LF_EXP", "EXP_ID_RECTIFICADA", runtime::Variant("F-0"),
                                                        *f.factura->data->find(book.object)->collectionPtr());
        // The fields common to the books, taken from the same v that filled the invoice. Dates and
        // amounts are converted because the data file writes them as YYYYMMDD and in hundredths.
        Campos campos = {
            {"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"},
            {"NIF_DECDO", v.nif}, {"NOMBRE", "PEREZ LOPEZ JUAN"}, {"CLAVE_PAIS_RESID", "1"}, {"CLAVE_LIBRO", letra},
            {"CLAVE_OPER", clave}, {"FECHA_EXPED", strAAAAMMDD(v.date)}, {"FECHA_OPER", strAAAAMMDD(v.date)},
            {"TIPO_IMPOS", std::to_string(book.rate * 100)}, {"BASE_IMPONIBLE", centesimas(v.base)},
            {"CUOTA_IMPUESTO", centesimas(v.quota)}, {"IMP_FACTURA", centesimas(v.total)}, {"ID_FACTURA", v.id},
            {"NUM_REGISTRO", std::to_string(v.number)},
        };
        if (letra == "E" || letra == "F") {
            f.formato = "2";
            campos.insert(campos.end(), {{"EXP_NUM_FACTURAS", "1"}, {"EXP_DESGLOSE", "1"}});
            if (std::string(clave) == "D") campos.push_back({"EXP_ID_FACTURA_RECT", "F-0"});
        } else if (letra == "R" || letra == "S") {
            f.formato = "3";
            campos.insert(campos.end(), {{"REC_NUM_FACTURAS", "000000000000000001"}, {"REC_DESGLOSE", "1"}});
        } else if (letra == "I" || letra == "J") {
            f.formato = "4";
            campos.insert(campos.end(), {{"INV_PRORRATA", "100"}, {"INV_ID_ENTREGA", "E1"},
                                         {"INV_FECHA_INI", strAAAAMMDD(v.date)}, {"INV_ID_BIEN", "MAQUINA 1"}});
        } else {
            f.formato = "5";
            campos.insert(campos.end(), {{"INT_TIPO_OPER", "A"}, {"INT_CLAVE_DECLARADO", "D"}, {"INT_COD_ESTADO", "FR"},
                                         {"INT_PLAZO_OPER", "30"}, {"INT_DESC_BIENES", "MUESTRAS"},
                                         {"INT_DOMIC_OPER", "RUE DE LA PAIX 1"}, {"INT_POBLACION_OPER", "PARIS"},
                                         {"INT_CP_OPER", "75002"}});
        }
        f.libro = Banco::libro(f.formato);
        f.registro = registro(p_Dtb, f.formato, campos);
        // Moved, since a Fila cannot be copied.
        filas.push_back(std::move(f));
    }
    return filas;
}

// Built once and used by both mixed benchmarks, so they run over identical rows. The first call
// also loads Banco, whose database gives the record layouts.
std::vector<Fila>& filas()
{
    static std::vector<Fila> f = filasMixtas(banco().dtb);
    return f;
}

// Everything the print module checks of a book record once it is split and in memory.
void BM_PrelmoBookRecordsMixedKeys(benchmark::State& state)
{
    Banco& b = banco();
    std::vector<Preparado> preparados(kMuestra);
    for (int i = 0; i < kMuestra; ++i) {
        const Fila& f = filas()[static_cast<std::size_t>(i)];
        // Takes the format stored in the row instead of asking Banco::formato, which would give
        // "2" for books S and J.
        Preparar(b, f.registro, f.formato, preparados[static_cast<std::size_t>(i)]);
    }
    std::int64_t hallazgos = 0, fallidos = 0;
    for (auto _ : state) {
        hallazgos = fallidos = 0;
        for (int n = 0; n < kRegistros; ++n) {
            Preparado& p = preparados[static_cast<std::size_t>(n % kMuestra)];
            runtime::Collection errores;
            printrules::clsValidaciones& v = *b.validador;
            v.lngNumeroRegistro = n + 2;
            bool ok = v.booValidarTopesImportes("LIBRO_COM", p.mao, p.formato, errores);
            ok = v.booValidarTopesImportes(p.libro, p.mao, p.formato, errores) && ok;
            const runtime::Collection& comun = *p.instancias.find("LIBRO_COM")->collectionPtr();
            ok = v.booValidarDatosObligatorios(comun, errores, "LIBRO_COM") && ok;
            bool nifCorrecto = true;
            ok = v.booValidarRegistroLibro(p.instancias, errores, "B48123459", nifCorrecto) && ok;
            ok = v.booValidarLibro(p.instancias, errores, "") && ok;
            // The format decides which book's rules follow the common checks, and matches p.libro
            // because Preparar derives one from the other.
            switch (p.formato[0]) {
            case '2': ok = v.booValidarExpedidas(p.libro, p.instancias, "REF", errores) && ok; break;
            case '3': ok = v.booValidarRecibidas(p.libro, p.instancias, "REF", errores) && ok; break;
            case '4': ok = v.booValidarInversion(p.libro, p.instancias, "REF", errores) && ok; break;
            default: ok = v.booValidarIntracomunitarias(p.libro, p.instancias, "REF", errores) && ok; break;
            }
            if (!ok) ++fallidos;
            hallazgos += errores.count();
        }
    }
    informar(state, fallidos, hallazgos);
}

// Ostrelo's engine on the same rows: the baseline.
void BM_OstreloSameRecords(benchmark::State& state)
{
    // Fetched before the engine: building the rows runs benchsupport::setup() and fills the
    // invoices, and both stay outside the timed loop.
    std::vector<Fila>& muestra = filas();
    auto& engine = *books::bookServices().validador;
    std::int64_t fallidos = 0, hallazgos = 0;
    for (auto _ : state) {
        fallidos = hallazgos = 0;
        auto lista = benchsupport::setup().errors->objCrearListaErrores();
        for (int n = 0; n < kRegistros; ++n) {
            // A list per thousand records, as a caller that shows them keeps it short.
            if (lista->lngNumElementosRegistrados() >= 1000) {
                // The count is added before the list is replaced, or its findings would be lost.
                // The limit is tested before each record, so a list can pass 1000 by what its last
                // record adds.
                hallazgos += lista->lngNumElementosRegistrados();
                lista = benchsupport::setup().errors->objCrearListaErrores();
            }
            bool nifOk = true;
            if (!engine.booValidarFactura(*muestra[static_cast<std::size_t>(n % kMuestra)].factura->data, *lista, nifOk))
                ++fallidos;
        }
        // Adds the findings of the last list, which did not reach the limit inside the loop or
        // reached it on the final record.
        hallazgos += lista->lngNumElementosRegistrados();
    }
    // Reports the same counters as informar except boxes, which is read from the print module's
    // installation.
    state.SetItemsProcessed(state.iterations() * kRegistros);
    state.counters["failed"] = static_cast<double>(fallidos);
    state.counters["findings"] = static_cast<double>(hallazgos);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

}  // namespace

// One iteration already covers 1,000,000 records, so a single one is enough. They run in the order
// registered here, and the first one pays for loading Banco and building the rows, before its
// timed loop.
BENCHMARK(BM_OstreloSameRecords)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrelmoBookRecordsMixedKeys)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SplitBookRecords)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckBookRecords)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckCommonFields)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
