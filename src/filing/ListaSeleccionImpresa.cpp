#include "filing/ListaSeleccionImpresa.h"

#include "filing/RowText.h"
#include "filing/clsGesPresentacion.h"
#include "runtime/Text.h"

namespace filing {

namespace {

const std::string kMargen(5, ' ');

}  // namespace

std::string strCabeceraLista(const clsGesPresentacion& p_Gestor)
{
    std::string header = kMargen;
    for (const auto& field : p_Gestor.colCampos)
        if (field->booVisible) header += " " + field->strValorFormateado(field->strTitulo);
    return header + kMargen;
}

std::vector<std::string> lineasListaImpresa(const clsGesPresentacion& p_Gestor)
{
    const std::string header = strCabeceraLista(p_Gestor);
    std::string rule;
    for (std::size_t n = runtime::charCount(header); n > 0; --n) rule += '-';
    const clsGesMSG& messages = *p_Gestor.objGestorMensajes;
    std::vector<std::string> lines{rule, kMargen + messages.strMensaje("M_IMPRESO_TITULO"), rule, header, rule, ""};
    for (const runtime::Variant& item : *p_Gestor.colDeclaraciones) {
        const runtime::Collection& row = *item.collectionPtr();
        std::string line = kMargen;
        for (const auto& field : p_Gestor.colCampos)
            if (field->booVisible) line += " " + field->strValorFormateado(rowText(row, field->strCampoTabla()));
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), {"", rule,
                               kMargen + messages.strMensaje("M_IMPRESO_NUMERO") + ": " +
                                   std::to_string(p_Gestor.colDeclaraciones->count()),
                               rule});
    return lines;
}

}  // namespace filing
