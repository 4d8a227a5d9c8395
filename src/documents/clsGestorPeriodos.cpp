// The period manager. The periods of a model and year follow the kinds of
// period the reference database gives them: "A" the whole year (VALOR "0"),
// "T" the quarters (VALOR a number above 0), "M" the months (VALOR not a
// number); the kinds are told apart here, over one read of the period table.
#include "documents/clsGestorPeriodos.h"

#include <vector>

#include "base/QLG_FOR.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "documents/DocumentTypes.h"
#include "documents/VARGLOBAL.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"

namespace documents {

namespace {

// Columns count from 1, in the order of the SELECT list. A column that is not there reads as "".
std::string celdaPeriodos(const runtime::Collection& p_Fila, int p_intColumna)
{
    std::string text;
    if (const runtime::Variant* value = p_Fila.find(p_intColumna)) value->toString(text);
    return text;
}

// The rows of a query whose values are not keyed; none when it fails.
std::vector<const runtime::Collection*> filasPeriodos(const runtime::Collection& p_Datos)
{
    // The pointers lead into p_Datos and own nothing, so the queried collection must outlive the
    // result and stay unchanged while it is used. Rows that are not collections are left out.
    std::vector<const runtime::Collection*> rows;
    for (const runtime::Variant& row : p_Datos)
        if (const runtime::Collection* fields = row.collectionPtr()) rows.push_back(fields);
    return rows;
}

// The number its leading digits make, as the system's Val reads a text.
double numeroInicialPeriodo(const std::string& p_strTexto)
{
    const std::string text = runtime::trim(p_strTexto);
    double value = 0;
    for (char c : text) {
        // Stops at the first character that is not a digit: "3" gives 3, "12 x" gives 12, and "x"
        // or an empty text gives 0. Since "0" gives 0 as well, the whole-year entry is never taken
        // for a quarter.
        if (!runtime::isDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// True only when the trimmed text is all digits. An empty text is not a number, so a period with a
// blank VALOR is listed among the months.
bool esNumeroPeriodo(const std::string& p_strTexto)
{
    const std::string text = runtime::trim(p_strTexto);
    if (text.empty()) return false;
    for (char c : text)
        if (!runtime::isDigit(c)) return false;
    return true;
}

// Turns a failed add into a raised failure, which ends the guarded step around the call instead of
// passing unnoticed.
void agregarPeriodo(runtime::Collection& p_Col, runtime::Variant p_Valor, const std::string& p_strClave)
{
    runtime::Error error;
    platform::check(p_Col.add(std::move(p_Valor), p_strClave, &error), error);
}

}  // namespace

// Uses two databases: LISTA_PERIODOS is read through lectura(), the rest through the caller's
// interface. It expects the three collections still empty, as it adds to them without clearing.
// Period texts are kept only in the language given here, while concepts and the body keep both, so
// a later change of language does not reach the periods.
void clsGestorPeriodos::Inicializar(data::clsInterfazAlmacDAO36& p_objInterfazBaseDatos, const std::string& p_strIdioma)
{
    const bool basque = p_strIdioma == "E";
    struct Periodo {
        std::string valor, orden, texto;
        std::int32_t numeroOrden = 0;
    };
    std::vector<Periodo> periods;
    platform::guarded("Inicializar", [&] {
        runtime::Collection rows;
        // ORDER BY ORDEN fixes the order of the entries within each kind in the period list, as
        // the rows are later walked in this sequence. Only one of two fixed column names goes into
        // the statement.
        if (!lectura().booRecuperarDatosSQL(std::string("SELECT VALOR, ORDEN, ") + (basque ? "TXTEUS" : "TXTCAS") +
                                                " FROM LISTA_PERIODOS ORDER BY ORDEN",
                                            rows))
            return;
        for (const runtime::Collection* row : filasPeriodos(rows))
            periods.push_back({celdaPeriodos(*row, 1), celdaPeriodos(*row, 2), celdaPeriodos(*row, 3),
                               QLG_FOR::lngBAS_VAL(celdaPeriodos(*row, 2))});
    });

    platform::guarded("Inicializar", [&] {
        runtime::Collection models;
        p_objInterfazBaseDatos.booRecuperarDatosSQL("SELECT DISTINCT MODELO FROM DA_MOD_EJ_PER ORDER BY MODELO",
                                                    models);
        for (const runtime::Collection* modelRow : filasPeriodos(models)) {
            const std::string model = celdaPeriodos(*modelRow, 1);
            auto years = runtime::Collection::create();
            runtime::Collection yearRows;
            // The model comes from the same table; quoted all the same.
            p_objInterfazBaseDatos.booRecuperarDatosSQL(
                "SELECT DISTINCT EJERCICIO FROM DA_MOD_EJ_PER WHERE MODELO = " + db::quoteSqlText(model) +
                    " ORDER BY EJERCICIO",
                yearRows);
            for (const runtime::Collection* yearRow : filasPeriodos(yearRows)) {
                const std::string year = celdaPeriodos(*yearRow, 1);
                // The guard is set around each year, so a failure in one year's periods leaves the
                // other years and models to be read.
                platform::guarded("Inicializar", [&] {
                    // The year is added before its periods are read, so it is offered in the year
                    // list even if reading them fails.
                    years->add(runtime::Variant(year));
                    auto entries = runtime::Collection::create();
                    runtime::Collection kinds;
                    p_objInterfazBaseDatos.booRecuperarDatosSQL(
                        "SELECT DISTINCT TIPO_PERIODO FROM DA_MOD_EJ_PER WHERE MODELO = " + db::quoteSqlText(model) +
                            " AND EJERCICIO = " + std::to_string(QLG_FOR::lngBAS_VAL(year)),
                        kinds);
                    for (const runtime::Collection* kindRow : filasPeriodos(kinds)) {
                        const std::string kind = runtime::trimUpper(celdaPeriodos(*kindRow, 1));
                        for (const Periodo& period : periods) {
                            // Kind "A" takes only VALOR "0", "T" takes "3" because it is above 0,
                            // and "M" takes neither, as both are all digits. A year with several
                            // kinds gets the entries of each kind in turn.
                            const bool wanted = (kind == "A" && runtime::trim(period.valor) == "0") ||
                                                (kind == "T" && numeroInicialPeriodo(period.valor) > 0) ||
                                                (kind == "M" && !esNumeroPeriodo(period.valor));
                            if (!wanted) continue;
                            platform::guarded("Inicializar", [&] {
                                auto entry = runtime::Collection::create();
                                // ORDEN stays a text because CargarListaPeriodos compares it with
                                // the given period as text.
                                entry->add(runtime::Variant(period.orden), "ORDEN");
                                // Under the name VALOR the entry holds the text shown to the user,
                                // not the VALOR column, which serves only to tell the kinds apart.
                                entry->add(runtime::Variant(period.texto), "VALOR");
                                agregarPeriodo(*entries, runtime::Variant(entry), period.texto);
                            });
                        }
                    }
                    // Model and year are joined without a separator: model "340" and year "2010"
                    // give "3402010". CargarListaPeriodos builds the same key, so both places must
                    // change together.
                    agregarPeriodo(*colPeriodos, runtime::Variant(entries), model + year);
                });
            }
            // A model is stored after all its years were walked. One without year rows gets an
            // empty list, so looking it up still succeeds.
            platform::guarded("Inicializar", [&] { agregarPeriodo(*colEjercicios, runtime::Variant(years), model); });
        }
    });

    platform::guarded("Inicializar", [&] {
        runtime::Collection rows;
        // INDEX is a reserved word of the Jet SQL dialect and needs the brackets. Its order
        // becomes the order of the concept list, on which the lookup by position depends.
        p_objInterfazBaseDatos.booRecuperarDatosSQL(
            "SELECT [INDEX], CONC_CAS, CONC_EUS, MODELO FROM DA_CONCEPTOS ORDER BY [INDEX]", rows);
        for (const runtime::Collection* row : filasPeriodos(rows)) {
            platform::guarded("Inicializar", [&] {
                const std::int32_t index = QLG_FOR::lngBAS_VAL(celdaPeriodos(*row, 1));
                auto entry = runtime::Collection::create();
                entry->add(runtime::Variant(celdaPeriodos(*row, 2)), "CAS");
                entry->add(runtime::Variant(celdaPeriodos(*row, 3)), "EUS");
                entry->add(runtime::Variant(celdaPeriodos(*row, 4)), "MOD");
                entry->add(runtime::Variant(index), "INDEX");
                // The key carries the INDEX value, which strObtenerModeloporIndice rebuilds from a
                // list position. The two agree only while INDEX runs 1, 2, 3 without gaps.
                agregarPeriodo(*colConceptos, runtime::Variant(entry), "K_" + std::to_string(index));
            });
        }
    });

    platform::guarded("Inicializar", [&] {
        runtime::Collection rows;
        p_objInterfazBaseDatos.booRecuperarDatosSQL("SELECT ORG_CAS, ORG_EUS FROM DA_ORGANO ORDER BY [INDEX]", rows);
        const std::vector<const runtime::Collection*> found = filasPeriodos(rows);
        // The body is taken only when the table has exactly one row. With none or several both
        // names stay as they were, empty on a fresh object.
        if (found.size() != 1) return;
        strOrganoCas = celdaPeriodos(*found.front(), 1);
        strOrganoEus = celdaPeriodos(*found.front(), 2);
    });
}

// Compares the whole text, case included, with both languages of each concept; the first match in
// INDEX order decides. Without a match the result is empty.
std::string clsGestorPeriodos::strDescripcionConcepto(const std::string& p_strConceptoOrigen,
                                                      const std::string& p_strIdioma)
{
    std::string description;
    platform::guarded("Descripción concepto", [&] {
        for (const runtime::Variant& item : *colConceptos) {
            const runtime::Collection* entry = item.collectionPtr();
            if (!entry) continue;
            if (strTextoClave(*entry, "CAS") == p_strConceptoOrigen ||
                strTextoClave(*entry, "EUS") == p_strConceptoOrigen) {
                description = strTextoClave(*entry, p_strIdioma == "E" ? "EUS" : "CAS");
                return;
            }
        }
    });
    return description;
}

std::string clsGestorPeriodos::strDescripcionOrgano(const std::string& p_strIdioma)
{
    // Each language code other than "E" gets the CAS text.
    return p_strIdioma == "E" ? strOrganoEus : strOrganoCas;
}

std::string clsGestorPeriodos::strObtenerModeloporIndice(std::int32_t p_lngIndex)
{
    std::string model;
    platform::guarded("strObtenerModeloporIndice", [&] {
        // List positions count from 0 and the keys from 1: position 0 looks up "K_1". An unknown
        // position raises inside the guard, before the model is filled in.
        const runtime::Variant* item = colConceptos->find("K_" + std::to_string(p_lngIndex + 1));
        if (!item || !item->collectionPtr()) platform::raiseFailure(runtime::err::InvalidCall);
        model = strTextoClave(*item->collectionPtr(), "MOD");
    });
    return model;
}

// Expects an empty concept list. It does not clear it, unlike the two loaders below, and entries
// already there would shift the positions that strObtenerModeloporIndice turns into keys.
void clsGestorPeriodos::CargarListaConceptos(ListasCabecera& p_Form, const std::string& p_strModelo,
                                             const std::string& p_strIdioma)
{
    platform::guarded("Cargar lista conceptos", [&] {
        if (colConceptos->isEmpty()) return;
        int chosen = -1;
        for (const runtime::Variant& item : *colConceptos) {
            const runtime::Collection* entry = item.collectionPtr();
            if (!entry) continue;
            const int at = p_Form.lngAgregar(ListasCabecera::Conceptos,
                                             strTextoClave(*entry, p_strIdioma == "E" ? "EUS" : "CAS"), 0);
            // The loop goes on after a match, so of several concepts with the same model the last
            // one is chosen.
            if (strTextoClave(*entry, "MOD") == p_strModelo) chosen = at;
        }
        // Selected only once the list is complete, because a selection runs the form's handler,
        // which would otherwise meet a half-filled list. Without a match the first concept is
        // taken.
        p_Form.Seleccionar(ListasCabecera::Conceptos, chosen >= 0 ? chosen : 0);
    });
}

void clsGestorPeriodos::CargarListaEjercicios(ListasCabecera& p_Form, const std::string& p_strEjercicio,
                                              const std::string& p_strModelo)
{
    platform::guarded("Cargar lista ejercicios", [&] {
        // Cleared before the model is looked at, so an empty or unknown model leaves an empty list
        // and not the years of the previous model.
        p_Form.Limpiar(ListasCabecera::Ejercicios);
        if (p_strModelo.empty()) return;
        const runtime::Variant* item = colEjercicios->find(p_strModelo);
        if (!item || !item->collectionPtr()) platform::raiseFailure(runtime::err::InvalidCall);
        const std::string current = std::to_string(platform::clock().today().year());
        // Positions, with -1 for not found. For the years 2008, 2009 and 2010 with 2007 given and
        // 2009 the current year, position 1 is chosen; if neither is in the list it is the last,
        // 2010.
        int given = -1, thisYear = -1, last = -1;
        for (const runtime::Variant& year : *item->collectionPtr()) {
            std::string text;
            year.toString(text);
            last = p_Form.lngAgregar(ListasCabecera::Ejercicios, text, 0);
            if (text == p_strEjercicio) given = last;
            if (text == current) thisYear = last;
        }
        // Nothing was added, so there is no entry that could be selected.
        if (last < 0) return;
        if (last == 0) p_Form.Seleccionar(ListasCabecera::Ejercicios, 0);
        else p_Form.Seleccionar(ListasCabecera::Ejercicios, given >= 0 ? given : (thisYear >= 0 ? thisYear : last));
    });
}

void clsGestorPeriodos::CargarListaPeriodos(ListasCabecera& p_Form, const std::string& p_strPeriodo,
                                            const std::string& p_strModelo, const std::string& p_strEjercicio)
{
    platform::guarded("Cargar lista períodos", [&] {
        p_Form.Limpiar(ListasCabecera::Periodos);
        if (p_strModelo.empty() || p_strEjercicio.empty()) return;
        // The year must be the text the year list shows, as it is half of the key.
        const runtime::Variant* item = colPeriodos->find(p_strModelo + p_strEjercicio);
        if (!item || !item->collectionPtr()) platform::raiseFailure(runtime::err::InvalidCall);
        int given = -1, last = -1;
        for (const runtime::Variant& entry : *item->collectionPtr()) {
            const runtime::Collection* period = entry.collectionPtr();
            if (!period) continue;
            const std::string order = strTextoClave(*period, "ORDEN");
            last = p_Form.lngAgregar(ListasCabecera::Periodos, strTextoClave(*period, "VALOR"),
                                     QLG_FOR::lngBAS_VAL(order));
            // Compared as text: a given "01" does not find an ORDEN of "1". MostrarValoresCombo
            // compares the same order as a number.
            if (order == p_strPeriodo) given = last;
        }
        if (last < 0) return;
        // Without a match the first period is selected, where the year list falls back to its last
        // entry.
        p_Form.Seleccionar(ListasCabecera::Periodos, last == 0 ? 0 : (given >= 0 ? given : 0));
    });
}

// Restores a letter's stored values in lists that are already filled. Concept, year and period go
// in that order, each selection running the form's handler; the entry counts are read anew on each
// pass, so a list refilled by a handler is searched in its new state. A value that is not found
// leaves the selection alone.
void clsGestorPeriodos::MostrarValoresCombo(ListasCabecera& p_Form, const std::string& p_strModelo,
                                            const std::string& p_strEjercicio, const std::string& p_strPeriodo,
                                            bool p_booSinEjercicioyPeriodo)
{
    platform::guarded("Mostrar valores combo", [&] {
        for (int i = 0; i < p_Form.lngEntradas(ListasCabecera::Conceptos); ++i) {
            // Each position is translated to its model through the INDEX keys, and the first
            // concept with the letter's model wins.
            if (strObtenerModeloporIndice(i) == p_strModelo) {
                p_Form.Seleccionar(ListasCabecera::Conceptos, i);
                break;
            }
        }
        if (p_booSinEjercicioyPeriodo) return;
        for (int i = 0; i < p_Form.lngEntradas(ListasCabecera::Ejercicios); ++i) {
            if (p_Form.strTexto(ListasCabecera::Ejercicios, i) == p_strEjercicio) {
                p_Form.Seleccionar(ListasCabecera::Ejercicios, i);
                break;
            }
        }
        const std::int32_t period = QLG_FOR::lngBAS_VAL(p_strPeriodo);
        for (int i = 0; i < p_Form.lngEntradas(ListasCabecera::Periodos); ++i) {
            // The test for blank keeps a letter without a period from selecting an entry whose
            // order equals whatever number an empty text converts to.
            if (!runtime::trim(p_strPeriodo).empty() && p_Form.lngDato(ListasCabecera::Periodos, i) == period) {
                p_Form.Seleccionar(ListasCabecera::Periodos, i);
                break;
            }
        }
    });
}

std::string clsGestorPeriodos::strObtenerModelo(const std::string& p_strTexto)
{
    std::string digits;
    platform::guarded("Obtener modelo", [&] {
        // Digits from separate groups are joined as well: "340 v2" gives "3402". A text without
        // digits gives "".
        for (char c : runtime::trim(p_strTexto))
            if (runtime::isDigit(c)) digits += c;
    });
    return digits;
}

}  // namespace documents
