// The repeating table: its rows and fields, positions, and the per-row
// walks of building, splitting, checking and describing.
#include "formats/clsTabla.h"

#include <typeinfo>

#include "formats/ModFunction.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

// Both classes are final: comparing the exact type is enough, and cheaper
// than a general cast on the record loops.
ClsCampo* fieldOf(const Variant& item)
{
    // The null test must come before typeid: applying typeid to a dereferenced null pointer of a
    // polymorphic class throws std::bad_typeid. The pointer returned owns nothing and must not
    // outlive the object held by the item.
    runtime::Object* objeto = item.objectPtr();
    return objeto && typeid(*objeto) == typeid(ClsCampo) ? static_cast<ClsCampo*>(objeto) : nullptr;
}

clsTabla* tableOf(const Variant& item)
{
    runtime::Object* objeto = item.objectPtr();
    return objeto && typeid(*objeto) == typeid(clsTabla) ? static_cast<clsTabla*>(objeto) : nullptr;
}

// The collection is created here because colCampos() and the counting methods dereference
// m_colCampos without testing it for null.
clsTabla::clsTabla() : m_colCampos(Collection::create()) {}

// AsignarPropiedades also stores the name through this setter, so strValorFichero looks the table
// up under the trimUpper form and not under the text as received.
void clsTabla::strNombre(const std::string& valor) { m_strNombre = runtime::trimUpper(valor); }

// Adds up the real lengths of the fields, which gives the distance from one row to the next.
// Fields of 10, 5 and 8 give 23. Items that are not a ClsCampo add nothing, and an empty table
// gives 0.
std::int32_t clsTabla::lngLongitudFila() const
{
    // The sum is kept in 64 bits so that it can pass INT32_MAX and be noticed; such a row length
    // is reported as 0 instead of wrapping.
    std::int64_t total = 0;
    for (const Variant& item : *m_colCampos)
        if (const ClsCampo* campo = fieldOf(item)) total += campo->lngLongRealCampo();
    if (total > INT32_MAX) return 0;
    return static_cast<std::int32_t>(total);
}

// Row length times number of rows: 23 positions in 4 rows give 92. One factor is widened before
// multiplying, so the product of two 32-bit values cannot overflow, and a result outside the
// 32-bit range becomes 0.
std::int32_t clsTabla::lngLongRealTabla() const
{
    const std::int64_t total = static_cast<std::int64_t>(lngLongitudFila()) * m_lngFilas;
    if (total > INT32_MAX || total < INT32_MIN) return 0;
    return static_cast<std::int32_t>(total);
}

std::int32_t clsTabla::lngLongitudCampo(const std::string& p_strCampo) const
{
    // This start value is also the answer when the lookup fails or the item is not a field, so a
    // caller cannot tell that case from a field whose length is 0.
    std::int32_t longitud = 0;
    platform::guarded("Longitud Campo", [&] {
        const ClsCampo* campo = fieldOf(itemOf(*m_colCampos, p_strCampo));
        if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
        longitud = campo->intLongCampo();
    });
    return longitud;
}

std::string clsTabla::strExtraerCampo(const RecordView& p_strRegistro, const std::string& p_strCampo) const
{
    std::string texto;
    platform::guarded("Extraer Campo", [&] {
        const ClsCampo* campo = fieldOf(itemOf(*m_colCampos, p_strCampo));
        if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
        // Each pass overwrites the text, so the value returned is that of the last row; with no
        // rows it stays empty. Row numbers start at 1.
        for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila)
            texto = campo->strExtraerValor(p_strRegistro, static_cast<std::int16_t>(fila));
    });
    return texto;
}

// Reads the table's own format row. It has to run before AgregarCampo, which refuses fields while
// the expected count is 0. The three properties are guarded one by one, so a failure in one still
// lets the others be read.
void clsTabla::AsignarPropiedades(const Collection& p_Datos)
{
    platform::guarded("Asignar Propiedades", [&] {
        const std::string filas = textOf(itemOf(p_Datos, "TIPO_DATO"));
        // Text that is no number leaves 0 rows, and the row loops of the other methods then do
        // nothing. The reset comes after the lookup, so a failing lookup keeps the earlier count.
        m_lngFilas = 0;
        if (isNumberText(filas))
            m_lngFilas = static_cast<std::int32_t>(roundHalfEven(leadingNumber(filas), INT32_MIN, INT32_MAX));
    });
    platform::guarded("Asignar Propiedades", [&] { strNombre(textOf(itemOf(p_Datos, "NOMBRE"))); });
    platform::guarded("Asignar Propiedades", [&] {
        const std::string campos = textOf(itemOf(p_Datos, "LONGITUD"));
        m_intCamposEsperados = static_cast<std::int32_t>(roundHalfEven(leadingNumber(campos), INT32_MIN, INT32_MAX));
    });
}

// Takes one field row of the format and builds a ClsCampo from it. The expected count works as a
// countdown: with 3 expected, three calls are accepted and a fourth shows the message and changes
// nothing.
void clsTabla::AgregarCampo(const Collection& p_Datos, const std::string& p_strFormato, const std::string& p_strTablaBD)
{
    if (m_intCamposEsperados <= 0) {
        showInformation(runtime::systemText("formats.tableComplete", {m_strNombre}), "Gestor Ficheros");
        return;
    }
    auto campo = std::make_shared<ClsCampo>();
    // The properties are assigned first because the field's name, used here as its key in the
    // collection, is read from the field itself.
    if (campo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD)) {
        platform::guarded("Agregar Campo", [&] { addItem(*m_colCampos, Variant(campo), campo->strNombreCampo()); });
    }
    // The row is counted even when the field was refused or could not be added, so the countdown
    // follows the rows read and not the fields stored.
    --m_intCamposEsperados;
}

// Gives the fields their starting positions and moves p_lngInicial to the first position after the
// table. The fields are called once, not once per row; they receive the row length along with the
// position. When a field refuses or a failure is raised, p_lngInicial keeps its value.
bool clsTabla::booAgregar_LngIni_Campos(std::int32_t& p_lngInicial)
{
    bool ok = true;
    const bool sinFallo = platform::guarded("Longitud Inicial Campo", [&] {
        if (m_colCampos->count() == 0) platform::raiseFailure(runtime::err::InvalidCall);
        const std::int32_t longitudFila = lngLongitudFila();
        std::int32_t posicion = p_lngInicial;
        std::int32_t inicioPrimero = 0;
        bool primero = true;
        for (const Variant& item : *m_colCampos) {
            ClsCampo* campo = fieldOf(item);
            if (!campo) continue;
            // Remembered before the field is called, because the call is handed posicion and the
            // table's end is worked out from this start.
            if (primero) inicioPrimero = posicion;
            primero = false;
            if (!campo->booAgregar_LngIni_Campos(true, posicion, longitudFila)) {
                ok = false;
                // Leaves the lambda only; ok carries the refusal out, and the update of
                // p_lngInicial below is skipped.
                return;
            }
        }
        // With a start of 101 and 3 rows of 23, the next free position is 101 + 69 = 170. The
        // arithmetic is in 64 bits so that the range test sees the true value.
        const std::int64_t siguiente = static_cast<std::int64_t>(inicioPrimero) +
                                       static_cast<std::int64_t>(m_lngFilas) * longitudFila;
        if (siguiente > INT32_MAX || siguiente < INT32_MIN) platform::raiseFailure(runtime::err::Overflow);
        p_lngInicial = static_cast<std::int32_t>(siguiente);
    });
    // A table without fields takes no room; its box has been shown.
    if (!sinFallo && m_colCampos->count() == 0) return true;
    return ok && sinFallo;
}

// Adds one collection per row to p_Datos, without a key, filled by the fields of that row. Each
// row has its own guard, so a failing row does not stop the next ones, and a field that returns
// false does not stop its neighbours.
bool clsTabla::booObtenerValorCampo(const RecordView& p_strRegistro, Collection& p_Datos) const
{
    bool ok = true;
    for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila) {
        // The lambda may set ok to false itself; the right side of &= is evaluated first, so that
        // value is kept.
        ok &= platform::guarded("Valor Campo", [&] {
            auto filaCol = Collection::create();
            for (const Variant& item : *m_colCampos)
                if (const ClsCampo* campo = fieldOf(item))
                    if (!campo->booLlenarColeccion(p_strRegistro, static_cast<std::int16_t>(fila), *filaCol)) ok = false;
            // A row in which no field stored anything is left out, so positions in p_Datos need
            // not match row numbers.
            if (filaCol->count() > 0) addItem(p_Datos, Variant(filaCol));
        });
    }
    return ok;
}

// Here the fields write straight into p_Datos, with no collection per row. One guard covers the
// whole walk, so a raised failure ends the remaining rows too, while a field returning false only
// marks the result.
bool clsTabla::booFTO_CamposValoresCOL(const RecordView& p_strRegistro, Collection& p_Datos) const
{
    bool ok = true;
    ok &= platform::guarded("FTO CampoValoresCOL", [&] {
        for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila)
            for (const Variant& item : *m_colCampos)
                if (const ClsCampo* campo = fieldOf(item))
                    if (!campo->booFTO_CamposValoresCOL(p_strRegistro, static_cast<std::int16_t>(fila), p_Datos))
                        ok = false;
    });
    return ok;
}

bool clsTabla::booCargar_Maestro(const RecordView& p_strRegistro, Collection& p_Maestro,
                                 std::string_view p_strMaestro) const
{
    bool ok = true;
    for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila) {
        ok &= platform::guarded("Carga Maestro", [&] {
            auto filaCol = Collection::create();
            for (const Variant& item : *m_colCampos) {
                const ClsCampo* campo = fieldOf(item);
                if (!campo) continue;
                if (!campo->booCargar_Maestro(p_strRegistro, static_cast<std::int16_t>(fila), *filaCol, p_strMaestro)) {
                    ok = false;
                    // The first refusing field ends its row, but what the earlier fields stored is
                    // still added below, and the next row is tried.
                    break;
                }
            }
            if (filaCol->count() > 0) addItem(p_Maestro, Variant(filaCol));
        });
    }
    return ok;
}

bool clsTabla::booLstbox_Maestro(Collection& p_Datos, Collection& p_colLst, std::string& p_strObjeto) const
{
    bool ok = true;
    ok &= platform::guarded("Listbox_Maestro", [&] {
        for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila)
            for (const Variant& item : *m_colCampos) {
                const ClsCampo* campo = fieldOf(item);
                if (campo && !campo->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                    ok = false;
                    // Ends the current pass over the fields; the outer loop goes on with the next
                    // one.
                    break;
                }
            }
    });
    return ok;
}

// Builds the table's stretch of text from named values: p_Datos holds the rows under the table's
// name, and each row is a collection the fields look into. The text is joined row by row, in field
// order.
std::string clsTabla::strValorFichero(const Collection& p_Datos, std::string_view /*p_strMa*/) const
{
    std::string texto;
    const Variant* filas = nullptr;
    // The lookup has its own guard so that a missing table gets its own message and an empty
    // result, apart from failures while the text is built.
    if (!platform::guarded("Fichero Datos", [&] { filas = &itemOf(p_Datos, m_strNombre); })) {
        showInformation(runtime::systemText("formats.tableNotInObject", {m_strNombre}), "Valor Fichero");
        return texto;
    }
    platform::guarded("Fichero Datos", [&] {
        const Collection& colFilas = collectionOf(*filas);
        const Collection vacia;
        for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila) {
            const Collection* filaCol = &vacia;
            // Missing rows are written from the empty collection, so the text still covers every
            // declared row: with 3 rows declared and 2 given, the third comes from vacia. Given
            // rows beyond the declared number are not read.
            if (fila <= colFilas.count()) filaCol = &collectionOf(itemOf(colFilas, fila));
            for (const Variant& item : *m_colCampos)
                if (const ClsCampo* campo = fieldOf(item)) texto += campo->strValorFichero_PorNombre(*filaCol);
        }
    });
    return texto;
}

// Checks every field of every row, since &= does not short-circuit and each field has its own
// guard. Errors thus gather over the whole table. The row parameter is not used; the walk supplies
// its own numbers.
bool clsTabla::booVerificarRegistro(const RecordView& p_strRegistro, std::int32_t /*p_lngFila*/,
                                    Collection& p_Errores, clsInformeErrores* p_objInforme) const
{
    bool ok = true;
    for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila)
        for (const Variant& item : *m_colCampos)
            ok &= platform::guarded("Verificar Registro", [&] {
                const ClsCampo* campo = fieldOf(item);
                return !campo || campo->booVerificarRegistro(p_strRegistro, fila, p_Errores, p_objInforme, true);
            });
    return ok;
}

// The field number is raised before each call and runs on across rows, so the caller can continue
// from it. Starting at 4, two rows of three fields are numbered 5 to 10.
void clsTabla::ObtenerInforme(Collection& p_Datos, std::int16_t& p_intNumCampo) const
{
    platform::guarded("Obtener Informe", [&] {
        for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila)
            for (const Variant& item : *m_colCampos)
                if (const ClsCampo* campo = fieldOf(item)) {
                    ++p_intNumCampo;
                    campo->ObtenerInforme(static_cast<std::int16_t>(fila), p_Datos, p_intNumCampo);
                }
    });
}

// Numbers the fields as ObtenerInforme does, but gives each one its own collection, with
// p_strRegistro as first item. That collection joins p_Datos only after the field has filled it,
// so a failure there leaves no partial entry.
void clsTabla::ObtenerDatosTabla(Collection& p_Datos, std::int16_t& p_intNumCampo, const std::string& p_strRegistro) const
{
    platform::guarded("Obtener Informe", [&] {
        for (std::int32_t fila = 1; fila <= m_lngFilas; ++fila)
            for (const Variant& item : *m_colCampos)
                if (const ClsCampo* campo = fieldOf(item)) {
                    ++p_intNumCampo;
                    auto descripcion = Collection::create();
                    addItem(*descripcion, Variant(p_strRegistro));
                    campo->ObtenerDatosCampo(p_intNumCampo, static_cast<std::int16_t>(fila), *descripcion);
                    addItem(p_Datos, Variant(descripcion));
                }
    });
}

// One line for the table in a listing: start, the mark TAB, name, rows and number of fields. The
// line is assigned in one go, so a failure on the way leaves it empty.
std::string clsTabla::strLineaTabla(const std::string& p_strInicio, const std::string& p_strSeparador) const
{
    std::string linea;
    platform::quietly([&] {
        linea = " " + strAjustarTexto(5, p_strInicio, false) + p_strSeparador + " " + strAjustarTexto(4, "TAB", false) +
                p_strSeparador + " " + strAjustarTexto(32, m_strNombre, false) + p_strSeparador + " " +
                strAjustarNumero(m_lngFilas, 3) + " " + p_strSeparador + " " + strAjustarNumero(intCampos(), 2);
    });
    return linea;
}

}  // namespace formats
