/*
 * Keeps message rows in a keyed collection and takes one language's column out of a row when
 * asked. Adding and looking up build the key with the same function, so a row added as "a ", "1"
 * is found as "A", "1" under "K_A_1".
 */
#include "printservices/clsTablaMensajes.h"

#include "platform/Failure.h"
#include "printservices/FilaTexto.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printservices {

std::string clsTablaMensajes::strClaveMensaje(const std::string& p_strTipo, const std::string& p_strCodigo)
{
    return "K_" + runtime::trimUpper(p_strTipo) + "_" + runtime::trimUpper(p_strCodigo);
}

void clsTablaMensajes::Clear() { m_colMensajes.clear(); }

// Empties the table from the front: positions start at 1, and each removal moves the next row
// there.
void clsTablaMensajes::Inicializar()
{
    while (m_colMensajes.count() > 0) m_colMensajes.remove(1);
}

bool clsTablaMensajes::booAgregarMensaje(const std::string& p_strTipoMensaje, const std::string& p_strCodigoMensaje,
                                         const runtime::CollectionPtr& p_Mensaje)
{
    return platform::guarded("Agregar Mensaje", [&] {
        runtime::Error error;
        // Turns a refusal by the collection into a failure, which guarded reports and gives back
        // as false.
        platform::check(m_colMensajes.add(runtime::Variant(p_Mensaje), strClaveMensaje(p_strTipoMensaje, p_strCodigoMensaje),
                                          &error),
                        error);
    });
}

std::string clsTablaMensajes::strMensaje(const std::string& p_strTipo, const std::string& p_strCodigo,
                                         const std::string& p_strIdioma) const
{
    const runtime::Variant* found = m_colMensajes.find(strClaveMensaje(p_strTipo, p_strCodigo));
    // An entry that is no collection counts as missing too.
    const runtime::Collection* row = found ? found->collectionPtr() : nullptr;
    if (!row) {
        platform::MsgBox(runtime::systemText("printservices.messageMissing",
                                             {runtime::trimUpper(p_strTipo), runtime::trimUpper(p_strCodigo)}),
                         platform::vb::Exclamation, "Mensaje");
        return {};
    }
    if (p_strIdioma == "C") return strFilaTexto(*row, runtime::toUpper(strCampoCas));
    if (p_strIdioma == "E") return strFilaTexto(*row, runtime::toUpper(strCampoEus));
    // The language is compared exactly, so "c" or any other value gives "" without a box.
    return {};
}

}  // namespace printservices
