#include "transfer/UserDatabaseReturns.h"

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/clsDeclarante.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/Text.h"

namespace transfer {

bool UserDatabaseReturns::booLeerDeclarante(const std::string& p_strNif, runtime::Collection& p_colDeclarante)
{
    return declarants::clsDeclarante().booBAS_MEM(p_colDeclarante, p_strNif);
}

bool UserDatabaseReturns::booLeerDeclaracion(const runtime::Collection& p_colDeclarante,
                                             const std::string& p_strIdentificativo,
                                             runtime::Collection& p_colDeclaracion)
{
    runtime::CollectionPtr header;
    if (!returns::clsDeclaracion340().booBAS_MEM(p_colDeclarante.clone(), p_strIdentificativo, header) || !header)
        return false;
    p_colDeclaracion = std::move(*header);
    return true;
}

bool UserDatabaseReturns::booExisteDeclarante(const std::string& p_strNif)
{
    return declarants::clsDeclarante().booExisteNifDecte(p_strNif);
}

std::string UserDatabaseReturns::strNifDeclaracion(const std::string& p_strIdentificativo)
{
    std::string nif;
    // A lookup that fails counts as one that found nothing.
    platform::quietly([&] {
        const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
        if (!storage || !storage->Dtb) return;
        db::Statement statement;
        const auto rows = QLG_BAS::colConsultaDAO(storage->Dtb.get(), statement,
                                                  "SELECT NIF FROM DECLARACIONES WHERE IDENTIFICATIVO = ?",
                                                  {runtime::Variant(runtime::trim(p_strIdentificativo))});
        if (!rows || rows->count() == 0) return;
        const runtime::Variant& row = *rows->begin();
        if (const runtime::Variant* value = row.collectionPtr() ? row.collectionPtr()->find("NIF") : nullptr)
            value->toString(nif);
    });
    return nif;
}

bool UserDatabaseReturns::booGuardarDeclarante(runtime::Collection& p_colDeclarante)
{
    declarants::clsDeclarante declarant;
    if (!declarant.booCALCULAR(p_colDeclarante)) return false;
    runtime::Collection data;
    data.add(runtime::Variant(p_colDeclarante.clone()), returns::kDeclarante);
    return declarant.booGUARDAR(data, true, books::bookServices().idioma);
}

bool UserDatabaseReturns::booGuardarDeclaracion(bool p_booAlta, const runtime::Collection& p_colDeclarante,
                                                const runtime::Collection& p_colDeclaracion)
{
    return returns::clsDeclaracion340().booMEM_BAS(p_booAlta, p_colDeclarante.clone(), p_colDeclaracion.clone());
}

void installUserDatabaseReturns() { books::bookServices().declaraciones = std::make_shared<UserDatabaseReturns>(); }

}  // namespace transfer
