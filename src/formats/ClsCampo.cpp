// The field's model: filling from its format-table row, its place in a
// record, its type lookups and its descriptions for reports and grids.
#include "formats/ClsCampo.h"

#include "formats/ModFunction.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

// A column that cannot be read shows a message naming column, format and table, and counts as an
// empty text.
std::string ClsCampo::strLeerPropiedad(const Collection& p_Datos, const std::string& p_strColumna,
                                       const std::string& p_strFormato, const std::string& p_strTablaBD) const
{
    std::string valor;
    const bool ok = platform::quietly([&] { valor = textOf(itemOf(p_Datos, runtime::trimUpper(p_strColumna))); });
    if (!ok) {
        showInformation(runtime::systemText("formats.propertyNotRead", {p_strColumna, p_strFormato, p_strTablaBD}),
              kLibraryTitle);
        valor.clear();
    }
    return valor;
}

bool ClsCampo::booAsignarPropiedades(const Collection& p_Datos, const std::string& p_strFormato,
                                     const std::string& p_strTablaBD)
{
    // A row read from the table holds its texts under the columns' names, so
    // most are found by a key hashed once; anything else goes the long way,
    // which tells what is missing.
    struct Columna {
        std::string_view nombre;
        std::size_t hash;
    };
    const auto columna = [](std::string_view nombre) { return Columna{nombre, Collection::keyHash(nombre)}; };
    // Built on the first call and shared by all fields; the views point at string literals, so
    // they stay valid.
    static const Columna kNombre = columna("NOMBRE"), kTipoDato = columna("TIPO_DATO"), kValDef = columna("VAL_DEF"),
                         kDescripcion = columna("DESCRIPCION"), kObjeto = columna("OBJETO"),
                         kPropiedad = columna("PROPIEDAD"), kTipoVisor = columna("TIPO_VISOR"),
                         kContador = columna("CONTADOR"), kLongitud = columna("LONGITUD"),
                         kDefineReg = columna("DEFINE_REG"), kObligatorio = columna("OBLIGATORIO");
    auto leer = [&](const Columna& c) {
        // The quick way serves only a value that is present and held as text. A missing column or
        // another kind of value goes to strLeerPropiedad, which converts it or shows the message.
        if (const Variant* valor = p_Datos.find(c.nombre, c.hash))
            if (const std::string* texto = valor->stringPtr()) return *texto;
        return strLeerPropiedad(p_Datos, std::string(c.nombre), p_strFormato, p_strTablaBD);
    };
    // Moves generation() on, so that DirectField copies taken earlier are recognised as stale.
    // Their views point into this field's own strings, which are rewritten below.
    markChanged();
    bool ok = true;
    m_strNombreCampo = runtime::trimUpper(leer(kNombre));
    m_strTipoCampo = runtime::trimUpper(leer(kTipoDato));
    m_strCampoCiego = runtime::trimUpper(leer(kValDef));
    m_strCampoDescripcion = leer(kDescripcion);
    m_strObjeto = runtime::trimUpper(leer(kObjeto));
    m_strPropiedad = runtime::trimUpper(leer(kPropiedad));
    m_strTipoVisor = runtime::trimUpper(leer(kTipoVisor));
    const std::string contador = leer(kContador);
    // The counter is zeroed first, so a text that is not a number leaves 0 without counting as a
    // failure. A failed conversion also leaves 0 and makes the result false, yet the remaining
    // properties are still filled.
    ok &= platform::guarded("Asignar Propiedades", [&] {
        m_lngContador = 0;
        if (isNumberText(contador))
            m_lngContador = static_cast<std::int32_t>(roundHalfEven(leadingNumber(contador), INT32_MIN, INT32_MAX));
    });
    const std::string longitud = leer(kLongitud);
    ok &= platform::guarded("Asignar Propiedades", [&] {
        m_intLongCampo = 0;
        if (isNumberText(longitud))
            m_intLongCampo = static_cast<std::int16_t>(roundHalfEven(leadingNumber(longitud), INT16_MIN, INT16_MAX));
    });
    // Only "S", in either case and with blanks around it, sets a flag; an empty or unread column
    // leaves it false.
    m_booDefineTipo = runtime::trimUpper(leer(kDefineReg)) == "S";
    m_booObligatorio = runtime::trimUpper(leer(kObligatorio)) == "S";
    // Needs the type code assigned above. A code outside the table gives null, which leaves the
    // mark lengths at 0 and makes Clase() fall back to text.
    m_tipo = findFieldKind(m_strTipoCampo);
    // The table's marks are a few characters.
    m_lngLargoPrefijo = m_tipo ? static_cast<std::int16_t>(runtime::charCount(m_tipo->prefijo)) : 0;
    m_lngLargoSufijo = m_tipo ? static_cast<std::int16_t>(runtime::charCount(m_tipo->sufijo)) : 0;
    m_booTipoNum = m_strTipoCampo == "NUM";
    // Derived from the counter, so it must follow its conversion: counter 12 gives "K_12". Key and
    // hash have to change together, as lookups use both.
    m_strClaveMAC = "K_" + digitsOf(m_lngContador);
    m_hashClaveMAC = Collection::keyHash(m_strClaveMAC);
    return ok;
}

// Places the field at p_lngInicial and moves that cursor past it, so calling this field after
// field lays out a record. From 1, a field of real length 8 leaves 9 for the next one.
bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, std::int32_t& p_lngInicial, std::int32_t p_lngLongitudFila)
{
    markChanged();
    bool ok = true;
    const bool sinFallo = platform::guarded("Longitud Inicial Campo", [&] {
        m_booEnTabla = p_booTrue;
        m_lngInicial = p_lngInicial;
        m_lngLongitudFila = 0;
        if (p_booTrue) {
            m_lngLongitudFila = p_lngLongitudFila;
            // A zero row length is reported and makes the result false, but the cursor still
            // advances so the following fields get their places.
            if (p_lngLongitudFila == 0) {
                showInformation(runtime::systemText("formats.zeroRowLength"),
                      "Establecer posiciones iniciales");
                ok = false;
            }
        }
        // Added in 64 bits so that overflow is seen before narrowing. On overflow the caller's
        // cursor keeps its value and the result is false, though this field has already taken its
        // start.
        const std::int64_t siguiente = static_cast<std::int64_t>(p_lngInicial) + lngLongRealCampo();
        if (siguiente > INT32_MAX) platform::raiseFailure(runtime::err::Overflow);
        p_lngInicial = static_cast<std::int32_t>(siguiente);
    });
    return ok && sinFallo;
}

// The row counts from 1 and matters only inside a table: start 11 and row length 20 put row 3 at
// 11 + 2 * 20 = 51. A result of 0 after a message means there is no position.
std::int32_t ClsCampo::lngPosicionInicial(std::int32_t p_lngFila) const
{
    if (!m_booEnTabla) return m_lngInicial;
    if (p_lngFila <= 0) {
        showInformation(runtime::systemText("formats.rowNumberMissing"), "Posición Inicial");
        return 0;
    }
    const std::int64_t inicio =
        static_cast<std::int64_t>(m_lngInicial) + static_cast<std::int64_t>(p_lngFila - 1) * m_lngLongitudFila;
    if (inicio > INT32_MAX || inicio < INT32_MIN) {
        showInformation(runtime::standardDescription(runtime::err::Overflow), "lngPosicionInicial");
        return 0;
    }
    return static_cast<std::int32_t>(inicio);
}

// Gives the position just after the field, not its last character: start 11 and real length 5 give
// 16. The reports below work out the last character themselves as start + length - 1, here 15.
std::int32_t ClsCampo::lngPosicionFinal(std::int32_t p_lngFila) const
{
    if (m_booEnTabla && p_lngFila <= 0) {
        showInformation(runtime::systemText("formats.rowNumberMissing"), "Posición Inicial");
        return 0;
    }
    std::int64_t inicio = m_lngInicial;
    if (m_booEnTabla) inicio += static_cast<std::int64_t>(p_lngFila - 1) * m_lngLongitudFila;
    const std::int64_t fin = inicio + lngLongRealCampo();
    if (fin > INT32_MAX || fin < INT32_MIN) {
        showInformation(runtime::standardDescription(runtime::err::Overflow), "lngPosicionFinal");
        return 0;
    }
    return static_cast<std::int32_t>(fin);
}

bool ClsCampo::booCumpleObligatorio(std::string_view p_strValor) const
{
    // Only a truly empty value fails; one made of blanks passes.
    return !(m_booObligatorio && p_strValor.empty());
}

// ---- type lookups -----------------------------------------------------------

FieldClass ClsCampo::Clase() const
{
    if (m_tipo) return m_tipo->clase;
    showPlain(runtime::systemText("formats.unknownFieldType", {m_strTipoCampo}));
    return FieldClass::TXT;
}

std::string ClsCampo::strTipoFormateo() const { return classCode(Clase()); }
// Prefix and suffix read the type's entry directly, so an unknown type gives "" silently, whereas
// strTipoFormateo goes through Clase() and shows its box.
std::string ClsCampo::strPrefijoTipo() const { return m_tipo ? std::string(m_tipo->prefijo) : std::string(); }
std::string ClsCampo::strSufijoTipo() const { return m_tipo ? std::string(m_tipo->sufijo) : std::string(); }

void ClsCampo::ObtenerListaTipos(Collection& p_Col) const
{
    platform::quietly([&] { removeAll(p_Col); });
    // Each code is added under its own guard, so a failure loses that code and not the rest of the
    // list.
    for (const std::string& codigo : fieldKindCodes()) platform::quietly([&] { addItem(p_Col, Variant(codigo)); });
}

// ---- descriptions ----------------------------------------------------------

void ClsCampo::ObtenerDatosCampo(std::int16_t p_intNumero, std::int16_t p_intFila, Collection& p_Datos) const
{
    // Declared outside the guards because the end position below needs it too; it stays 0 if the
    // start cannot be worked out.
    std::int32_t inicio = 0;
    // The twelve values carry no keys, so their order is what a reader relies on. The declared
    // length is added twice, in fourth and eleventh place.
    platform::quietly([&] { addItem(p_Datos, Variant(p_intNumero)); });
    platform::quietly([&] {
        inicio = lngPosicionInicial(p_intFila);
        addItem(p_Datos, Variant(inicio));
    });
    platform::quietly([&] { addItem(p_Datos, Variant(static_cast<std::int32_t>(inicio + lngLongRealCampo() - 1))); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_intLongCampo)); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_strTipoCampo)); });
    platform::quietly([&] { addItem(p_Datos, Variant(strValorDefectoCampo())); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_strNombreCampo)); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_strCampoDescripcion)); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_booObligatorio)); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_booDefineTipo)); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_intLongCampo)); });
    platform::quietly([&] { addItem(p_Datos, Variant(m_strTipoVisor)); });
}

std::string ClsCampo::strLineaInforme(std::int16_t p_intNumero, std::int16_t p_intFila) const
{
    std::string linea;
    platform::quietly([&] {
        const std::int32_t inicio = lngPosicionInicial(p_intFila);
        // The line is assigned only once it is complete, so a failure in any part gives an empty
        // line and not a partial one.
        linea = strAjustarNumero(p_intNumero, 5) + " " + strAjustarNumero(inicio, 5) + " " +
                strAjustarNumero(inicio + lngLongRealCampo() - 1, 5) + " " + strAjustarNumero(m_intLongCampo, 5) +
                " " + strAjustarNumero(m_lngContador, 5) + " " + strAjustarTexto(5, m_strTipoCampo, true) +
                strAjustarTexto(10, strValorDefectoCampo(), true) + strAjustarTexto(40, m_strNombreCampo, true);
    });
    return linea;
}

void ClsCampo::ObtenerInforme(std::int16_t p_intFila, Collection& p_Datos, std::int16_t p_intNumCampo) const
{
    platform::guarded("Obtener Informe", [&] { addItem(p_Datos, Variant(strLineaInforme(p_intNumCampo, p_intFila))); });
}

void ClsCampo::PropiedadesGrid(Collection& p_Lista) const
{
    platform::guarded("Propiedades Grid", [&] {
        const std::string tab = "\t";
        // Eleven columns separated by tabs, in a fixed order. A counter of 0 shows as "-" and a
        // flag that is off as a blank, so those cells are not empty.
        std::string fila = (m_lngContador == 0 ? std::string("-") : digitsOf(m_lngContador)) + tab + m_strNombreCampo +
                           tab + m_strTipoCampo + tab + digitsOf(m_intLongCampo) + tab + m_strCampoCiego + tab +
                           (m_booDefineTipo ? "S" : " ") + tab + m_strCampoDescripcion + tab +
                           (m_booObligatorio ? "S" : " ") + tab + m_strObjeto + tab + m_strPropiedad + tab +
                           m_strTipoVisor;
        addItem(p_Lista, Variant(std::move(fila)));
    });
}

std::string ClsCampo::strResumenPropiedades() const
{
    std::string linea;
    platform::guarded("Resumen Propiedades", [&] {
        // The widths asked for add up to 99 with the single blank after the type. The counter is
        // written twice, first and again after the length.
        linea = strAjustarTexto(3, digitsOf(m_lngContador), true) + strAjustarTexto(18, m_strNombreCampo, true) +
                strAjustarTexto(1, m_strTipoCampo, true) + " " + strAjustarTexto(2, digitsOf(m_intLongCampo), true) +
                strAjustarTexto(3, digitsOf(m_lngContador), true) + strAjustarTexto(6, m_strCampoCiego, true) +
                strAjustarTexto(32, m_strCampoDescripcion, true) + strAjustarTexto(15, m_strObjeto, true) +
                strAjustarTexto(18, m_strPropiedad, true);
    });
    return linea;
}

// Splits the viewer type at its commas, in upper case and trimmed, and skips empty pieces:
// "filler, ,oculto" gives "FILLER" and "OCULTO". Each piece is also its own key, which is what
// booTieneAtributo looks up.
void ClsCampo::ObtenerAtributosTipoVisor(Collection& p_colAtributos) const
{
    const std::string visor = runtime::trimUpper(m_strTipoVisor);
    std::size_t inicio = 0;
    while (inicio <= visor.size()) {
        std::size_t coma = visor.find(',', inicio);
        // The last piece has no comma after it, so it ends at the text's end; the start then moves
        // past the size and the loop stops.
        if (coma == std::string::npos) coma = visor.size();
        const std::string pieza = runtime::trim(std::string_view(visor).substr(inicio, coma - inicio));
        if (!pieza.empty()) {
            platform::Failure fallo;
            // A piece that cannot be added is reported with the field's name and the whole viewer
            // type, and the remaining pieces are still read.
            if (!platform::catchFailure([&] { addItem(p_colAtributos, Variant(pieza), pieza); }, fallo))
                showInformation(fallo.description() + "\r\n" + m_strNombreCampo + "(" + m_strTipoVisor + "|" + pieza + ")",
                      "Obtener Atributos Tipo Visor");
        }
        inicio = coma + 1;
    }
}

bool ClsCampo::booTieneAtributo(const Collection& p_colAtributos, const std::string& p_strAtributo)
{
    return p_colAtributos.contains(p_strAtributo);
}

bool ClsCampo::booImportable() const
{
    // Starts false, so a failure while the attributes are gathered or tested leaves the field not
    // importable.
    bool importable = false;
    platform::guarded("booImportable", [&] {
        Collection atributos;
        ObtenerAtributosTipoVisor(atributos);
        importable = !booTieneAtributo(atributos, "FILLER") && !booTieneAtributo(atributos, "OCULTO") &&
                     !booTieneAtributo(atributos, "IMPORTACION_OCULTO");
    });
    return importable;
}

// Adds one entry holding the two texts under the keys CAMPO and MENSAJE. Nothing is guarded here,
// so a failure reaches the caller, unlike in the describing methods above.
void ClsCampo::AgregarCampoMensaje(Collection& p_col, const std::string& p_strCampo,
                                   const std::string& p_strMensaje) const
{
    auto entrada = Collection::create();
    addItem(*entrada, Variant(p_strCampo), "CAMPO");
    addItem(*entrada, Variant(p_strMensaje), "MENSAJE");
    addItem(p_col, Variant(entrada));
}

}  // namespace formats
