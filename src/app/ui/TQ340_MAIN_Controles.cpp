// Combo boxes from code tables and the current printer.
#include "app/ui/TQ340_MAIN_Controles.h"

#include <QComboBox>
#include <QPrinterInfo>

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"

namespace TQ340_MAIN {

namespace {

// `current` counts only while `chosen` is true; otherwise the current printer is the first of the
// list. An empty `list` function means the system's printers.
struct Printers {
    ListaImpresoras list;
    std::string current;
    bool chosen = false;
};

Printers& printers()
{
    static Printers state;
    return state;
}

std::vector<std::string> installedPrinters()
{
    // An installed list replaces the system's completely, so Qt is not asked at all.
    if (printers().list) return printers().list();
    std::vector<std::string> names;
    const QString standard = QPrinterInfo::defaultPrinterName();
    // The default goes first because strImpresoraActual takes the front, and the loop skips it to
    // avoid a duplicate. With default B among A, B and C the result is B, A, C.
    if (!standard.isEmpty()) names.push_back(standard.toStdString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name != standard) names.push_back(name.toStdString());
    return names;
}

std::string textOf(const runtime::Collection& row, std::int32_t position)
{
    // A field that is absent or holds no text reads as "", so one bad value does not stop the
    // filling of the combo.
    const runtime::Variant* value = row.find(position);
    return value && value->stringPtr() ? *value->stringPtr() : std::string();
}

}  // namespace

void CargarCombo(runtime::CollectionPtr& p_colFilas, const std::string& p_strCodigoSeleccionado,
                 const std::string& p_strCampoCodigo, const std::string& p_strCampoTexto,
                 const std::string& p_strCampoOrden, const std::string& p_strTabla, QComboBox& p_cbo)
{
    platform::guarded("CargarCombo", [&] {
        p_cbo.clear();
        // Combo and rows are emptied before the database is checked, so a missing database does
        // not leave the former table's entries on show.
        p_colFilas = runtime::Collection::create();
        const auto& userDatabase = globales().gobjBDEscritura;
        if (!userDatabase || !userDatabase->Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        // The order of the selected columns matters: the loop reads position 1 as the code and
        // position 2 as the text.
        const std::string sql = "SELECT " + db::quoteSqlName(p_strCampoCodigo) + "," + db::quoteSqlName(p_strCampoTexto) +
                                " FROM " + db::quoteSqlName(p_strTabla) + " ORDER BY " + db::quoteSqlName(p_strCampoOrden);
        if (!QLG_BAS::booConsultaBaseDatos(userDatabase->Dtb.get(), *p_colFilas, sql)) return;
        p_cbo.addItem(strIdiomaAplicacion() == "E" ? "(Guztiak)" : "(Todos)");
        const std::string selected = runtime::toUpper(runtime::trim(p_strCodigoSeleccionado));
        int position = -1;
        for (const runtime::Variant& item : *p_colFilas) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            p_cbo.addItem(QString::fromStdString(textOf(*row, 2)));
            // The item just added is the last one, so the first row gives position 1, after the
            // "all" item at 0. Overwriting the position makes the last match win.
            if (runtime::toUpper(runtime::trim(textOf(*row, 1))) == selected) position = p_cbo.count() - 1;
        }
        p_cbo.setCurrentIndex(position);
    });
}

bool booEstablecerImpresora(const std::string& p_strImpresora)
{
    return platform::guarded("Establecer Impresora", [&] {
        const std::vector<std::string> installed = installedPrinters();
        if (installed.empty()) return false;
        // Tested after the installed list, so an empty name still gives false when there is no
        // printer.
        if (runtime::trim(p_strImpresora).empty()) return true;
        const std::string wanted = runtime::toUpper(runtime::trim(p_strImpresora));
        // Returns without marking a choice, so naming the default printer does not pin it.
        if (runtime::toUpper(runtime::trim(strImpresoraActual())) == wanted) return true;
        for (const std::string& name : installed)
            if (runtime::toUpper(runtime::trim(name)) == wanted) {
                // Keeps the name as installed, not as asked for: " laser a " stores "Laser A".
                printers().current = name;
                printers().chosen = true;
                break;
            }
        return true;
    });
}

std::string strImpresoraActual()
{
    // Without a choice the list is asked again on each call, so a change of the system's default
    // is followed.
    if (printers().chosen) return printers().current;
    const std::vector<std::string> installed = installedPrinters();
    return installed.empty() ? std::string() : installed.front();
}

void installListaImpresoras(ListaImpresoras p_Lista)
{
    printers().list = std::move(p_Lista);
    // The former choice was made from the former list, so it is dropped.
    printers().chosen = false;
    printers().current.clear();
}

}  // namespace TQ340_MAIN
