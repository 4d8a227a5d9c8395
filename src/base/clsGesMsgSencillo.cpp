// Simple messages and screen texts of one window. Every failure is shown with
// the member's name as title; a load stops at the first row it cannot add and
// keeps what it added before.
#include "base/clsGesMsgSencillo.h"

#include "runtime/Text.h"
#include "base/QLG_BAS.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/Failure.h"

namespace {

std::string itemText(const runtime::Collection& record, const runtime::Collection::Index& where)
{
    runtime::Variant value;
    runtime::Error error;
    platform::check(record.item(where, value, &error), error);
    std::string text;
    platform::check(value.toString(text, &error), error);
    return text;
}

void addItem(runtime::Collection& record, runtime::Variant value, const char* key)
{
    runtime::Error error;
    platform::check(record.add(std::move(value), key, &error), error);
}

// Rows of the statement, keyed by CODIGO, or null after the query's own box.
runtime::CollectionPtr queryRows(db::Database* database, const std::string& sql)
{
    auto rows = runtime::Collection::create();
    if (!QLG_BAS::booConsultaBaseDatos(database, *rows, sql, 0, "CODIGO")) return nullptr;
    return rows;
}

}  // namespace

clsGesMsgSencillo::clsGesMsgSencillo()
    : m_simples(runtime::Collection::create()), m_pantalla(runtime::Collection::create())
{
}

const char* clsGesMsgSencillo::textColumn() const { return strIdioma == "E" ? "TXT_EUS" : "TXT_CAS"; }

bool clsGesMsgSencillo::booCargarMensajesSimplesBD(db::Database* p_Dtb, const std::string& p_strSQL)
{
    bool ok = false;
    platform::guarded("booCargarMensajesSimplesBD", [&] {
        const auto rows = queryRows(p_Dtb, p_strSQL);
        if (!rows) return;
        for (const runtime::Variant& item : *rows) {
            const runtime::Collection& row = *item.collectionPtr();
            if (!booAgregarMensajeSimple(itemText(row, 1), itemText(row, 2), itemText(row, 3))) return;
        }
        ok = true;
    });
    return ok;
}

bool clsGesMsgSencillo::booCargarMensajesPantallaBD(db::Database* p_Dtb, const std::string& p_strSQL)
{
    bool ok = false;
    platform::guarded("booCargarMensajesPantallaBD", [&] {
        const auto rows = queryRows(p_Dtb, p_strSQL);
        if (!rows) return;
        for (const runtime::Variant& item : *rows) {
            const runtime::Collection& row = *item.collectionPtr();
            std::int32_t index = 0;
            runtime::Error error;
            platform::check(regional::roundToLong(regional::Val(itemText(row, 3)), index, &error), error);
            if (!booAgregarMensajePantalla(itemText(row, 1), itemText(row, 2), index, itemText(row, 4),
                                           itemText(row, 5)))
                return;
        }
        ok = true;
    });
    return ok;
}

bool clsGesMsgSencillo::booAgregarMensajeSimple(const std::string& p_strCodigo, const std::string& p_strTxtCas,
                                                const std::string& p_strTxtEus)
{
    return platform::guarded("booAgregarMensajeSimple", [&] {
        const std::string code = runtime::toUpper(runtime::trim(p_strCodigo));
        auto record = runtime::Collection::create();
        addItem(*record, code, "CODIGO");
        addItem(*record, p_strTxtCas, "TXT_CAS");
        addItem(*record, p_strTxtEus, "TXT_EUS");
        runtime::Error error;
        platform::check(m_simples->add(record, code, &error), error);
        return true;
    });
}

bool clsGesMsgSencillo::booAgregarMensajePantalla(const std::string& p_strPantalla, const std::string& p_strControl,
                                                  std::int32_t p_lngIndex, const std::string& p_strTxtCas,
                                                  const std::string& p_strTxtEus)
{
    return platform::guarded("booAgregarMensajePantalla", [&] {
        auto record = runtime::Collection::create();
        addItem(*record, runtime::toUpper(runtime::trim(p_strPantalla)), "PANTALLA");
        addItem(*record, p_strControl, "CONTROL_NAME");
        addItem(*record, runtime::Variant::makeLong(p_lngIndex), "CONTROL_INDEX");
        addItem(*record, p_strTxtCas, "TXT_CAS");
        addItem(*record, p_strTxtEus, "TXT_EUS");
        runtime::Error error;
        platform::check(m_pantalla->add(record, &error), error);
        return true;
    });
}

std::string clsGesMsgSencillo::strObtenerMensaje(const std::string& p_strCodigo)
{
    const runtime::Variant* found = m_simples->find(p_strCodigo);
    if (!found || !found->collectionPtr()) {
        platform::MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + strIdioma + "'.",
                         platform::vb::Information);
        return p_strCodigo;
    }
    std::string text;
    platform::quietly([&] { text = itemText(*found->collectionPtr(), textColumn()); });
    return text;
}

void clsGesMsgSencillo::Pantalla_CargarMensajes(CaptionTarget& p_Form, const std::string& p_strPantalla)
{
    const std::string screen = runtime::toUpper(runtime::trim(p_strPantalla));
    for (const runtime::Variant& item : *m_pantalla) {
        const runtime::Collection& record = *item.collectionPtr();
        platform::quietly([&] {
            if (itemText(record, "PANTALLA") != screen) return;
            // The language is read at each record, as the caller may have
            // changed it since the texts were added.
            const std::string text = itemText(record, textColumn());
            const std::string name = itemText(record, "CONTROL_NAME");
            runtime::Variant indexValue;
            record.item("CONTROL_INDEX", indexValue);
            std::int32_t index = 0;
            indexValue.toLong(index);
            if (name.empty() && index == 0) {
                p_Form.setWindowCaption(text);
                return;
            }
            if (!p_Form.setControlCaption(name, index, text))
                platform::MsgBox("No se encuentra el control " + name + "(" + std::to_string(index) +
                                     ") de la pantalla '" + screen + "'.",
                                 platform::vb::Information);
        });
    }
}
