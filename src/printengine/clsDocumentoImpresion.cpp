// A document row: code and description, and its registered marks split at
// commas (a name given twice is reported and kept once).
#include "printengine/clsDocumentoImpresion.h"

#include "base/QLG_STR.h"
#include "platform/Failure.h"
#include "printengine/DefinitionRows.h"
#include "runtime/Text.h"

namespace printengine {

bool clsDocumentoImpresion::booAsignarPopiedades(const runtime::Collection& p_Datos)
{
    return platform::guarded("booAsignarPopiedades", [&] {
        strCodigo = rowCode(p_Datos, "ID_DOCUMENTO");
        strDescripcion = runtime::trim(rowText(p_Datos, "DESCRIPCION"));
        auto marks = runtime::Collection::create();
        QLG_STR::DescomponerCadena(rowCode(p_Datos, "MARCAS"), ",", *marks, 0, true, true);
        m_colMarcas = marks;
    });
}

bool clsDocumentoImpresion::booMarcaRegistrada(const std::string& p_strMarca) const
{
    const std::string name = runtime::trimUpper(p_strMarca);
    return !name.empty() && m_colMarcas && m_colMarcas->contains(name);
}

}  // namespace printengine
