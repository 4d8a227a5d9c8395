// An import entity read from its row of IMPORTACION_ENTIDADES.

#include "importer/clsEntidad.h"

#include "base/QLG_STR.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace {

// Loads an entity from a database row, reading columns by name, and answers questions about it
// from the loaded texts. columna() raises when the column cannot be read, and gives empty text for
// a null value. booCargar() catches that per column, so one bad column does not stop the others.
// strIdioma must be set before loading, since it chooses the text columns.
std::string columna(const runtime::Collection& fila, const std::string& nombre)
{
    runtime::Variant valor;
    runtime::Error error;
    if (!fila.item(nombre, valor, &error)) platform::raiseFailure(error);
    std::string texto;
    if (!valor.isNull()) valor.toString(texto);
    return texto;
}

}  // namespace

bool clsEntidad::booComprobarExistencia() const
{
    const runtime::Variant* primera = colFrases->find(1);
    if (!primera) return false;
    std::string texto;
    primera->toString(texto);
    return texto != "-";
}

bool clsEntidad::booEsEntidadAsociada(const std::string& p_strEntidad) const
{
    return colEntidadesAsociadas->contains(p_strEntidad);
}

bool clsEntidad::booCargar(const runtime::Collection& p_Dato)
{
    // Only "E" selects the _EUS columns; another value reads _CAS, so "C" takes the description
    // from DES_CAS.
    const std::string sufijo = strIdioma == "E" ? "_EUS" : "_CAS";
    bool ok = true;
    // The step stands before "&& ok" so that it runs even after an earlier one failed; the other
    // way round it would be skipped.
    const auto paso = [&](auto&& cuerpo) { ok = platform::guarded("Cargar Entidad", cuerpo) && ok; };
    paso([&] { strNombre = runtime::trimUpper(columna(p_Dato, "ENTIDAD")); });
    paso([&] { strDescricion = columna(p_Dato, "DES" + sufijo); });
    paso([&] { strDescripcionPlural = columna(p_Dato, "DES_PLURAL" + sufijo); });
    paso([&] { strPadre = runtime::trimUpper(columna(p_Dato, "PADRE")); });
    paso([&] { strListaMensaje = columna(p_Dato, "LISTA_MSG" + sufijo); });
    paso([&] { strListaCodigo = runtime::trimUpper(columna(p_Dato, "LISTA_CODIGO")); });
    paso([&] { strListaCampo = runtime::trimUpper(columna(p_Dato, "LISTA_CAMPO")); });
    paso([&] { strTipoRegistro = runtime::trimUpper(columna(p_Dato, "TIPO_REGISTRO")); });
    paso([&] { strMensajeRechazo = columna(p_Dato, "RECHAZO" + sufijo); });
    // Phrases are appended in order, which makes FRASE1 the item 1 that booComprobarExistencia()
    // tests. Loading the same entity twice would append them again.
    for (int i = 1; i <= 4; ++i)
        paso([&] { colFrases->add(columna(p_Dato, "FRASE" + std::to_string(i) + sufijo)); });
    // The associations are optional: a missing column means none.
    paso([&] {
        if (!p_Dato.contains("ENTIDAD_ASOCIADA")) return;
        const std::string lista = columna(p_Dato, "ENTIDAD_ASOCIADA");
        if (!runtime::trim(lista).empty()) QLG_STR::DescomponerCadena(lista, ",", *colEntidadesAsociadas, 0, true, true);
    });
    return ok;
}
