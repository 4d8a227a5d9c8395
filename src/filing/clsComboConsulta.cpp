// A filter list: its configuration row, its values read from the user
// database (only configured column names go into that statement), the
// entries of its drop-down list and the filter value of the entry picked.
#include "filing/clsComboConsulta.h"

#include "base/QLG_BAS.h"
#include "filing/RowText.h"
#include "filing/clsCampoConsulta.h"
#include "filing/clsGesPresentacion.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <limits>

// Links a drop-down list to two columns of its owner and carries a choice back into the filter.
// The owner's columns must be loaded before booCargar, which looks them up by name; CargarValores
// then fills colValores from the user database, and CargarComboBox turns those entries into texts
// and marks the current one. lngValorSeleccionado goes the other way and writes the code column's
// strValorSeleccion. List positions and colValores share one order, so a position is valid just
// for the values it was built from.
bool clsComboConsulta::booCargar(const runtime::Collection& p_Valores)
{
    using filing::rowText;
    bool ok = true;
    const auto step = [&](auto&& body) {
        if (!platform::guarded("Cargar Valores de Combo", body)) ok = false;
    };
    const bool castilian = !objGesPresentacion || objGesPresentacion->strIdioma == "C";
    // Gives a pointer borrowed from the owner's column list, so the columns must outlive this
    // object. An unknown name throws inside the calling step, which leaves that pointer unset and
    // makes booCargar return False.
    const auto fieldNamed = [&](const char* column) {
        const std::string name = rowText(p_Valores, column);
        clsCampoConsulta* field = objGesPresentacion ? objGesPresentacion->campo(runtime::trim(name)) : nullptr;
        if (!field) throw platform::Failure(runtime::systemText("filing.unknownColumn", {name}), 5);
        return field;
    };
    step([&] { strNombre = runtime::trimUpper(rowText(p_Valores, "NOMBRE")); });
    step([&] { strDescripcion = rowText(p_Valores, castilian ? "DES_CAS" : "DES_EUS"); });
    step([&] { objCampoCodigo = fieldNamed("CAMPO_CODIGO"); });
    step([&] { objCampoDescripcion = fieldNamed("CAMPO_DESCRIPCION"); });
    step([&] { booOpcionTodos = runtime::trimUpper(rowText(p_Valores, "OPCION_TODOS")) == "S"; });
    step([&] {
        lngAnchura = static_cast<std::int32_t>(filing::wholeNumber(rowText(p_Valores, "ANCHURA"),
                                                                   std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    });
    return ok;
}

void clsComboConsulta::CargarValores()
{
    platform::guarded("Cargar", [&] {
        if (!objCampoCodigo || !objCampoDescripcion || !objGesPresentacion) platform::raiseFailure(91);
        const std::string code = objCampoCodigo->strCampoTabla();
        const std::string description = objCampoDescripcion->strCampoTabla();
        // A list that shows its codes names the column once: a row cannot
        // hold two values under one name.
        const std::string columns = runtime::equalsNoCase(code, description) ? code : code + "," + description;
        // For code NIF and description NOMBRE this reads SELECT DISTINCT NIF,NOMBRE ... ORDER BY
        // NIF. DISTINCT works on the pair, so a code with two descriptions gives two entries.
        const std::string sql =
            "SELECT DISTINCT " + columns + " FROM " + objGesPresentacion->strConsulta + " ORDER BY " + code;
        // A new collection on each refill, so values from an earlier load do not pile up.
        colValores = runtime::Collection::create();
        QLG_BAS::booConsultaBaseDatos(&objGesPresentacion->dtbW, *colValores, sql);
        // The "all" entry goes to the head of the list; an empty list has no first entry to insert
        // before, hence the plain add.
        if (booOpcionTodos) {
            if (colValores->isEmpty()) colValores->add(runtime::Variant(runtime::Collection::create()));
            else colValores->addBefore(1, runtime::Variant(runtime::Collection::create()));
        }
    });
}

clsComboConsulta::EntradasLista clsComboConsulta::CargarComboBox() const
{
    EntradasLista list;
    platform::guarded("Cargar Combo Box", [&] {
        if (!objCampoCodigo || !objCampoDescripcion || !objGesPresentacion) platform::raiseFailure(91);
        list.strTooltip = objCampoDescripcion->strDescripcion;
        // Both sides of the comparison are trimmed and upper-cased, so a stored " ab" still finds
        // the code "AB".
        const std::string wanted = runtime::trimUpper(objCampoCodigo->strValorSeleccion);
        for (const runtime::Variant& item : *colValores) {
            const runtime::Collection& entry = *item.collectionPtr();
            bool select = false;
            if (entry.isEmpty()) {
                list.textos.push_back(objGesPresentacion->objGestorMensajes->strMensaje("(TODOS)"));
                // Without a filter value the "all" entry is the current one.
                select = wanted.empty();
            } else {
                list.textos.push_back(filing::rowText(entry, objCampoDescripcion->strCampoTabla()));
                select = true;
                platform::guarded("Cargar Combo Box", [&] {
                    select = runtime::trimUpper(filing::rowText(entry, objCampoCodigo->strCampoTabla())) == wanted;
                });
            }
            // The text was just appended, so its position is the size less one: the third entry
            // gives 2. If several entries match, the last one wins.
            if (select) list.lngSeleccionado = static_cast<std::int32_t>(list.textos.size()) - 1;
        }
    });
    return list;
}

void clsComboConsulta::lngValorSeleccionado(std::int32_t p_lngPosicion)
{
    std::string value;
    platform::guarded("Property let Valor Seleccionado", [&] {
        // Leaving early keeps the value empty, so -1 clears the filter, as picking the "all" entry
        // does.
        if (p_lngPosicion < 0) return;
        runtime::Variant item;
        runtime::Error error;
        // List positions start at 0 and the collection at 1: position 0 reads item 1. A position
        // past the end fails here and is reported.
        platform::check(colValores->item(p_lngPosicion + 1, item, &error), error);
        const runtime::Collection& entry = *item.collectionPtr();
        if (!entry.isEmpty()) value = filing::rowText(entry, objCampoCodigo->strCampoTabla());
    });
    // Outside the guard on purpose of order: it runs after success, early return and failure
    // alike, and the last two store an empty filter.
    if (objCampoCodigo) objCampoCodigo->strValorSeleccion = value;
}
