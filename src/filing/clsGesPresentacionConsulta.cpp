// The selection query of the returns list: the statement from the configured
// columns, one bound marker per filter value (never spliced into the text),
// the rows with their amounts in screen form, the selection screen's wait,
// and the two small services for the filing object.
#include "filing/clsGesPresentacion.h"

#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FOR.h"
#include "filing/RowText.h"
#include "platform/Failure.h"
#include "platform/db/Statement.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <chrono>
#include <thread>

namespace {

std::string columnList(const clsGesPresentacion::Campos& fields)
{
    std::string list;
    for (const auto& field : fields) {
        if (!list.empty()) list += ",";
        list += field->strCampoTabla();
    }
    return list;
}

// The screen form of a stored amount, as the list shows it: two decimals,
// thousands separators.
std::string amountOnScreen(const std::string& stored)
{
    std::string text;
    platform::guarded("Funciones generales de conversión de formatos:strCurrencyBAS_PAN", [&] {
        text = FCC::strCUR_PAN(QLG_FOR::curBAS_VAL(stored, "E"), true, 2, true);
    });
    return text;
}

}  // namespace

std::string clsGesPresentacion::strSQL_SELECT() const
{
    std::string sql;
    platform::guarded("strSQL_SELECT", [&] {
        std::string where;
        for (const auto& field : colCampos) {
            if (runtime::trim(field->strValorSeleccion).empty()) continue;
            where += where.empty() ? " WHERE " : " AND ";
            where += field->strCampoTabla() + "=?";
        }
        sql = "SELECT " + columnList(colCampos) + " FROM " + strConsulta + where;
        if (!colOrden.empty()) sql += " ORDER BY " + columnList(colOrden);
    });
    return sql;
}

std::vector<runtime::Variant> clsGesPresentacion::parametrosSQL() const
{
    std::vector<runtime::Variant> values;
    for (const auto& field : colCampos) {
        if (runtime::trim(field->strValorSeleccion).empty()) continue;
        const std::string value = field->strValorSQL();
        if (field->booTexto()) values.emplace_back(value);
        else values.emplace_back(QLG_FOR::dblBAS_VAL(value, 4));
    }
    return values;
}

bool clsGesPresentacion::booCargarDeclaraciones()
{
    bool ok = true;
    platform::guarded("Cargar Declaraciones", [&] {
        colDeclaraciones = runtime::Collection::create();
        db::Statement statement;
        if (!QLG_BAS::booConsultaBaseDatos(&dtbW, *colDeclaraciones, statement, strSQL_SELECT(), parametrosSQL()))
            ok = false;
        for (const auto& field : colCampos) {
            if (field->strFormateo != "IMPORTE") continue;
            const std::string column = runtime::trimUpper(field->strCampoTabla());
            for (const runtime::Variant& item : *colDeclaraciones) {
                runtime::Collection& row = *item.collectionPtr();
                const std::string stored = filing::rowText(row, column);
                for (std::int32_t position = 1; position <= row.count(); ++position) {
                    const std::string* key = row.keyAt(position);
                    if (!key || !runtime::equalsNoCase(*key, column)) continue;
                    *row.replaceable(position, *key, runtime::Collection::keyHash(*key)) =
                        runtime::Variant(amountOnScreen(stored));
                    break;
                }
            }
        }
    }) || (ok = false);
    return ok;
}

bool clsGesPresentacion::booMostrarPantallaSeleccion()
{
    return platform::guarded("Mostrar Pantalla Seleccion", [&] {
        m_Seleccion.reset();
        m_Seleccion = filing::filingWindows().createSelectionScreen(*this);
        frmSeleccion = nullptr;
        if (!m_Seleccion) return false;
        m_Seleccion->Mostrar();
        while (m_Seleccion->booActivo()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            filing::filingWindows().processEvents();
        }
        m_Seleccion.reset();
        return true;
    });
}

std::string clsGesPresentacion::strListaOrdenacion() const
{
    std::string text;
    for (const auto& field : colOrden) {
        if (!text.empty()) text += ", ";
        text += field->strDescripcion;
    }
    return text;
}

bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                const runtime::Collection& p_colDeclaraciones) const
{
    if (p_colDeclaraciones.count() < 2) return true;
    bool same = true;
    platform::guarded("", [&] {
        std::string first;
        bool isFirst = true;
        for (const runtime::Variant& item : p_colDeclaraciones) {
            const std::string value = runtime::trimUpper(filing::rowText(*item.collectionPtr(), p_strCampo));
            if (isFirst) {
                first = value;
                isFirst = false;
            } else if (value != first) {
                same = false;
                return;
            }
        }
    }) || (same = false);
    return same;
}
