// The processor's state, the loading of a format table, the management of
// the set of formats, the forwarding lookups and the typed conversions of
// field texts (amounts, whole numbers and flags, in the program's own forms).
#include "formats/clsProcesadorFicheros.h"

#include "base/QLG_BAS.h"
#include "formats/ClsFormato.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Currency;
using runtime::Variant;

clsProcesadorFicheros::clsProcesadorFicheros()
{
    platform::guarded("Initialize Procesador", [&] { m_colFormatos = Collection::create(); });
    if (!m_colFormatos) m_colFormatos = std::make_shared<Collection>();
}

ClsFormato* clsProcesadorFicheros::namedFormat(const std::string& p_strFormato) const
{
    if (const ClsFormato* recordado = m_formatoNombrado.Buscar(m_colFormatos, p_strFormato))
        return const_cast<ClsFormato*>(recordado);
    ClsFormato* formato = dynamic_cast<ClsFormato*>(itemOf(*m_colFormatos, p_strFormato).objectPtr());
    if (!formato) platform::raiseFailure(runtime::err::TypeMismatch);
    m_formatoNombrado.remember(m_colFormatos, p_strFormato, formato);
    return formato;
}

Variant clsProcesadorFicheros::strNombreFormato(std::int16_t p_intFormato) const
{
    const Variant* item = m_colFormatos->find(static_cast<std::int32_t>(p_intFormato));
    if (!item) return Variant();
    const auto* formato = dynamic_cast<const ClsFormato*>(item->objectPtr());
    return formato ? Variant(formato->strNombre()) : Variant();
}

std::int32_t clsProcesadorFicheros::lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                                     const std::string& p_strCampo) const
{
    std::int32_t longitud = 0;
    platform::guarded("Longitud Campo",
                      [&] { longitud = namedFormat(p_strFormato)->lngLongitudCampo(p_strTabla, p_strCampo); });
    return longitud;
}

std::int32_t clsProcesadorFicheros::lngContadorCampo(const std::string& p_strFormato,
                                                     const std::string& p_strCampo) const
{
    std::int32_t contador = 0;
    platform::guarded("Contador Campo", [&] { contador = namedFormat(p_strFormato)->lngContadorCampo(p_strCampo); });
    return contador;
}

std::int32_t clsProcesadorFicheros::lngNumFilasTabla(const std::string& p_strFormato,
                                                     const std::string& p_strTabla) const
{
    if (p_strFormato.empty()) {
        showInformation(runtime::systemText("formats.formatNameEmpty"), "Número Filas Tabla");
        return 0;
    }
    std::int32_t filas = 0;
    platform::guarded("Número Filas Tabla ", [&] { filas = namedFormat(p_strFormato)->lngNumFilasTabla(p_strTabla); });
    return filas;
}

// ---- loading ---------------------------------------------------------------------

bool clsProcesadorFicheros::booFormatos_Cargar(db::Database* p_Dtb, const std::string& p_strTablaBD)
{
    m_colFormatos = Collection::create();
    // The table and the TIPO_REG values come from outside: the table is
    // quoted and the values are bound, so neither can change what the
    // statements do.
    const std::string tabla = db::quoteSqlName(p_strTablaBD);
    const std::string sqlFormatos = "SELECT DISTINCT [TIPO_REG] FROM " + tabla + " ORDER BY [TIPO_REG]";
    runtime::CollectionPtr tipos = QLG_BAS::colConsultaDAO(p_Dtb, sqlFormatos, 0, "", true, false, false);
    if (!tipos) {
        showInformation(runtime::systemText("formats.formatsNotRead", {p_strTablaBD, sqlFormatos}), kLibraryTitle);
        return false;
    }
    // One statement for the fields of every format, prepared once.
    const std::string sqlCampos = "SELECT * FROM " + tabla + "  WHERE [TIPO_REG]=? ORDER BY [ORDEN]";
    db::Statement campos;
    bool fallo = false;
    for (const Variant& filaTipo : *tipos) {
        std::string valor;
        if (!platform::guarded("Carga Formatos", [&] { valor = textOf(itemOf(collectionOf(filaTipo), "TIPO_REG")); })) {
            fallo = true;
            continue;
        }
        if (!booAgregarFormato(valor)) continue;
        ClsFormato* formato = nullptr;
        platform::guarded("Carga Formatos", [&] {
            formato = dynamic_cast<ClsFormato*>(itemOf(*m_colFormatos, m_colFormatos->count()).objectPtr());
        });
        runtime::CollectionPtr filas = QLG_BAS::colConsultaDAO(p_Dtb, campos, sqlCampos, {Variant(valor)});
        if (!filas || !formato) {
            showInformation(runtime::systemText("formats.fieldsNotRead", {valor, sqlCampos}), kLibraryTitle);
            fallo = true;
            continue;
        }
        std::string tablaAbierta;
        std::int16_t restantes = -1;
        for (const Variant& item : *filas) {
            const bool ok = platform::guarded("Carga Formatos", [&] {
                const Collection& fila = collectionOf(item);
                const std::string contador = runtime::trimUpper(textOf(itemOf(fila, "CONTADOR")));
                if (contador == "TAB") {
                    auto nueva = std::make_shared<clsTabla>();
                    nueva->AsignarPropiedades(fila);
                    formato->AgregarTabla(nueva);
                    tablaAbierta = nueva->strNombre();
                    restantes = -1;
                } else if (tablaAbierta.empty()) {
                    formato->booAgregarCampo(fila, valor, p_strTablaBD);
                } else {
                    formato->AgregarCampoTabla(tablaAbierta, fila, valor, p_strTablaBD, restantes);
                    if (restantes == 0) tablaAbierta.clear();
                }
            });
            if (!ok) fallo = true;
        }
        if (!tablaAbierta.empty()) {
            showInformation(runtime::systemText("formats.tableNotLoaded", {tablaAbierta, valor}),
                  kLibraryTitle);
            fallo = true;
        }
    }
    if (!fallo) {
        for (const Variant& item : *m_colFormatos) {
            auto* formato = dynamic_cast<ClsFormato*>(item.objectPtr());
            if (!formato || !formato->booAgregar_LngIni_Campos()) {
                fallo = true;
                break;
            }
        }
    }
    return !fallo;
}

// ---- the set of formats -------------------------------------------------------------

bool clsProcesadorFicheros::booAgregarFormato(const std::string& p_strFormato)
{
    if (p_strFormato.empty()) return false;
    return platform::guarded("Error del Formato", [&] {
        auto formato = std::make_shared<ClsFormato>();
        formato->strNombre(p_strFormato);
        runtime::Error error;
        if (!m_colFormatos->add(Variant(formato), formato->strNombre(), &error)) {
            if (error.number == runtime::err::KeyAlreadyAssociated) {
                showInformation(runtime::systemText("formats.formatCodeTwice"), "Error del Formato");
                return false;
            }
            platform::raiseFailure(error);
        }
        return true;
    });
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& p_strFormato)
{
    if (!m_colFormatos->remove(p_strFormato)) {
        showInformation(runtime::systemText("formats.notInFormats", {p_strFormato}), "Error del Formato");
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo)
{
    std::shared_ptr<ClsFormato> formato;
    if (!platform::guarded("Modificar Formato", [&] {
            formato = itemOf(*m_colFormatos, p_strViejo).objectAs<ClsFormato>();
            if (!formato) platform::raiseFailure(runtime::err::TypeMismatch);
        }))
        return false;
    const std::string clave = runtime::trimUpper(p_strNuevo);
    if (!platform::guarded("Modificar Formato", [&] {
            runtime::Error error;
            platform::check(m_colFormatos->addBefore(p_strViejo, Variant(formato), clave, &error), error);
        })) {
        showInformation(runtime::systemText("formats.formatExists", {p_strNuevo}), "Error del Formato");
        return false;
    }
    // The old entry stands right after the new one.
    const std::string* claveVieja = nullptr;
    for (std::int32_t i = 1; i <= m_colFormatos->count(); ++i) {
        const Variant* item = m_colFormatos->find(i);
        if (item && item->objectPtr() == formato.get() && (claveVieja = m_colFormatos->keyAt(i)) &&
            *claveVieja != clave) {
            m_colFormatos->remove(i);
            break;
        }
    }
    formato->strNombre(p_strNuevo);
    return true;
}

void clsProcesadorFicheros::ColeccionFormato(Collection& p_Datos) const
{
    platform::guarded("Formatos", [&] { removeAll(p_Datos); });
    for (const Variant& item : *m_colFormatos)
        platform::guarded("Formatos", [&] {
            const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr());
            if (!formato) platform::raiseFailure(runtime::err::TypeMismatch);
            addItem(p_Datos, Variant(formato->strNombre()));
        });
}

// ---- typed conversions ----------------------------------------------------------------

std::string clsProcesadorFicheros::strCUR_FIC(Currency p_curValor, std::int16_t p_intDecimal,
                                              const std::string& p_strSeparadorDecimales, bool /*p_booConsigno*/) const
{
    std::string texto;
    platform::guarded("strCUR_FIC", [&] {
        const bool negativo = p_curValor.isNegative();
        Currency valor = p_curValor;
        if (negativo) {
            runtime::Error error;
            platform::check(Currency::abs(p_curValor, valor, &error), error);
        }
        const int decimales = p_intDecimal < 0 ? 0 : p_intDecimal;
        // The pattern "#0." shows its decimal mark even without decimals.
        texto = valor.toFixed(decimales > 4 ? 4 : decimales);
        if (decimales == 0) texto += ".";
        else if (decimales > 4) texto += std::string(static_cast<std::size_t>(decimales - 4), '0');
        if (!p_strSeparadorDecimales.empty())
            texto[texto.size() - static_cast<std::size_t>(decimales) - 1] = p_strSeparadorDecimales[0];
        if (negativo) texto = "-" + texto;
    });
    return texto;
}

std::string clsProcesadorFicheros::strLNG_FIC(std::int32_t p_lngValor) const { return digitsOf(p_lngValor); }
std::string clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) const { return p_booValor ? "S" : "N"; }
std::string clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) const { return p_booValor ? "X" : " "; }

std::int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                        const std::string& p_strNombre, const std::string& p_strTabla,
                                                        std::int16_t p_intNumFila) const
{
    std::int32_t valor = 0;
    platform::guarded("FTO_ExtraerCampo", [&] {
        std::string texto = runtime::trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        if (texto.empty()) texto = "0";
        runtime::Error error;
        std::int32_t leido = 0;
        platform::check(Variant(texto).toLong(leido, &error), error);
        valor = leido;
    });
    return valor;
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                const std::string& p_strTabla, std::int16_t p_intNumFila) const
{
    bool valor = false;
    platform::guarded("FTO_ExtraerCampo", [&] {
        const std::string texto =
            runtime::trimUpper(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        valor = texto == "X" || texto == "S";
    });
    return valor;
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                    const std::string& p_strTabla, std::int16_t p_intNumFila,
                                                    Currency p_booImporte) const
{
    Currency valor;
    platform::guarded("FTO_ExtraerCampo", [&] {
        std::string texto = runtime::trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        if (texto.empty()) texto = "0";
        runtime::Error error;
        Currency leido;
        platform::check(Currency::fromText(texto, leido, &error), error);
        if (!p_booImporte.isZero() && !leido.isZero()) platform::check(Currency::divide(leido, 100, leido, &error), error);
        valor = leido;
    });
    return valor;
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                           const std::string& p_strNombre,
                                                           const std::string& p_strTabla,
                                                           std::int16_t p_intNumFila) const
{
    Currency valor;
    platform::guarded("FTO_ExtraerCampo", [&] {
        std::string texto = runtime::trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        if (texto.empty()) texto = "+0.000";
        runtime::Error error;
        Currency leido;
        platform::check(Currency::fromText(texto, leido, &error), error);
        valor = leido;
    });
    return valor;
}

}  // namespace formats
