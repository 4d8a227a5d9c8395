// The record format described to its callers: the 13-value field
// descriptions, the report with its header and trailer, the summary and the
// grid rows of the editing aids.
#include "formats/ClsFormato.h"
#include "platform/Failure.h"

#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

// Appends three lines to whatever p_Datos already holds: the format's name between two rules of
// 100 dashes. ObtenerInforme and ObtenerResumen both start with it.
void ClsFormato::AgregarCabeceraInforme(Collection& p_Datos) const
{
    platform::quietly([&] {
        addItem(p_Datos, Variant(std::string(100, '-')));
        addItem(p_Datos, Variant(runtime::systemText("formats.listFormat", {m_strNombre})));
        addItem(p_Datos, Variant(std::string(100, '-')));
    });
}

// Closes a report with an empty line and a line giving the format's name and its total length,
// taken from lnglongitud().
void ClsFormato::AgregarPieInforme(Collection& p_Datos) const
{
    platform::quietly([&] {
        addItem(p_Datos, Variant(""));
        addItem(p_Datos,
                Variant(runtime::systemText("formats.listFormatLength", {m_strNombre, digitsOf(lnglongitud())})));
    });
}

// The counter is raised here only for fields that stand directly in the format; a table is handed
// it as it stands. With two fields ahead of the first table, that table receives 2. An item that
// is neither field nor table is passed over.
void ClsFormato::ObtenerInforme(Collection& p_Datos) const
{
    platform::guarded("Obtener Informe", [&] {
        AgregarCabeceraInforme(p_Datos);
        std::int16_t numero = 0;
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) {
                ++numero;
                campo->ObtenerInforme(0, p_Datos, numero);
            } else if (const clsTabla* tabla = tableOf(item)) {
                tabla->ObtenerInforme(p_Datos, numero);
            }
        }
        AgregarPieInforme(p_Datos);
    });
}

// A field becomes one nested collection inside p_Datos, while a table gets p_Datos itself and the
// format's name, and adds its own rows.
void ClsFormato::ObtenerDatosFormato(Collection& p_Datos) const
{
    platform::guarded("Obtener Informe", [&] {
        std::int16_t numero = 0;
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) {
                ++numero;
                auto descripcion = Collection::create();
                // The format's name goes in before ObtenerDatosCampo appends, so it is the first
                // value of the row.
                addItem(*descripcion, Variant(m_strNombre));
                campo->ObtenerDatosCampo(numero, 0, *descripcion);
                addItem(p_Datos, Variant(descripcion));
            } else if (const clsTabla* tabla = tableOf(item)) {
                tabla->ObtenerDatosTabla(p_Datos, numero, m_strNombre);
            }
        }
    });
}

// Same header as the full report but no footer, then one line an item, indented four spaces. A
// table gives only its own line; its fields are not listed.
void ClsFormato::ObtenerResumen(Collection& p_Lista) const
{
    platform::quietly([&] {
        AgregarCabeceraInforme(p_Lista);
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item))
                addItem(p_Lista, Variant("    " + campo->strResumenPropiedades()));
            else if (const clsTabla* tabla = tableOf(item))
                addItem(p_Lista, Variant("    " + tabla->strLineaTabla(" ", " ")));
        }
    });
}

// An item that is not a field shows a box and makes the result false, but the loop goes on, so the
// fields after it are still loaded.
bool ClsFormato::booGridCampos(Collection& p_Lista) const
{
    bool ok = true;
    // The right side of &= is evaluated before ok is read, so a false set inside the lambda is
    // kept even when guarded returns true.
    ok &= platform::guarded("Grid Campos", [&] {
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) {
                campo->PropiedadesGrid(p_Lista);
            } else {
                showInformation(runtime::systemText("formats.tableInFieldGrid"), "Carga de Campos");
                ok = false;
            }
        }
    });
    return ok;
}

bool ClsFormato::booFicheroFormato(const std::string& p_strSeparador, Collection& p_Datos) const
{
    // Each field gives its grid values joined by the separator; a table its
    // table line and then the lines of its fields.
    return platform::guarded("Fichero Formato", [&] {
        addItem(p_Datos, Variant(" "));
        // PropiedadesGrid appends one tab-separated row; a fresh collection for each field keeps
        // that row at position 1. With ";" as separator, "a<tab>b" comes out as "a;b".
        auto lineaCampo = [&](const ClsCampo& campo) {
            Collection fila;
            campo.PropiedadesGrid(fila);
            std::string linea = textOf(itemOf(fila, 1));
            std::string unida;
            for (char c : linea) {
                if (c == '\t') unida += p_strSeparador;
                else unida += c;
            }
            addItem(p_Datos, Variant(std::move(unida)));
        };
        for (const Variant& item : *m_colCampos) {
            if (const ClsCampo* campo = fieldOf(item)) {
                lineaCampo(*campo);
            } else if (const clsTabla* tabla = tableOf(item)) {
                addItem(p_Datos, Variant(tabla->strLineaTabla(tabla->strNombre(), p_strSeparador)));
                // Inside a table, items that are not fields are skipped, unlike at the format's
                // own level.
                for (const Variant& sub : tabla->colCampos())
                    if (const ClsCampo* campoTabla = fieldOf(sub)) lineaCampo(*campoTabla);
            } else {
                // Stops the listing at the first unknown item; lines added before it stay in
                // p_Datos.
                platform::raiseFailure(runtime::err::TypeMismatch);
            }
        }
    });
}

}  // namespace formats
