/*
 * Answers the invoice books' requests for declarants and return headers by passing them to
 * clsDeclarante and clsDeclaracion340, and by two direct queries for a NIF. In those two lookups
 * the return value says whether the query worked, while the answer itself goes to the output
 * parameter. Collections taken by const reference are cloned before they are handed on.
 * installUserDatabaseReturns() must run before the books' services are asked for returns.
 */
#include "transfer/UserDatabaseReturns.h"

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/clsDeclarante.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/Text.h"

#include <vector>

namespace transfer {

namespace {

// The NIF column of the rows a query with one bound value gives; false when
// the query failed, after its box: a failure is never an empty answer.
bool booConsultarNif(const char* p_strRutina, const std::string& p_strSQL, const std::string& p_strValor,
                     std::vector<std::string>& p_colNifs)
{
    p_colNifs.clear();
    return platform::guarded(p_strRutina, [&] {
        const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
        // Without a write database there is nothing to query; this is a failure and not an empty
        // list.
        if (!storage || !storage->Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Statement statement;
        const auto rows =
            QLG_BAS::colConsultaDAO(storage->Dtb.get(), statement, p_strSQL, {runtime::Variant(runtime::trim(p_strValor))});
        if (!rows) return false;
        for (const runtime::Variant& row : *rows) {
            // A row without a NIF value still adds an empty text, so the list has one entry per
            // row and its size tells whether rows were found.
            std::string nif;
            if (const runtime::Variant* value = row.collectionPtr() ? row.collectionPtr()->find("NIF") : nullptr)
                value->toString(nif);
            p_colNifs.push_back(nif);
        }
        return true;
    });
}

}  // namespace

bool UserDatabaseReturns::booLeerDeclarante(const std::string& p_strNif, runtime::Collection& p_colDeclarante)
{
    return declarants::clsDeclarante().booBAS_MEM(p_colDeclarante, p_strNif);
}

bool UserDatabaseReturns::booLeerDeclaracion(const runtime::Collection& p_colDeclarante,
                                             const std::string& p_strIdentificativo,
                                             runtime::Collection& p_colDeclaracion)
{
    runtime::CollectionPtr header;
    // A call that succeeds but leaves no header counts as not read; p_colDeclaracion is then left
    // as it was.
    if (!returns::clsDeclaracion340().booBAS_MEM(p_colDeclarante.clone(), p_strIdentificativo, header) || !header)
        return false;
    p_colDeclaracion = std::move(*header);
    return true;
}

bool UserDatabaseReturns::booExisteDeclarante(const std::string& p_strNif, bool& p_booExiste)
{
    p_booExiste = false;
    // A blank NIF is answered without a query: it does not exist, and that is no failure.
    if (runtime::trim(p_strNif).empty()) return true;
    std::vector<std::string> nifs;
    if (!booConsultarNif("booExisteDeclarante", "SELECT NIF FROM DECLARANTES WHERE NIF = ?", p_strNif, nifs))
        return false;
    p_booExiste = !nifs.empty();
    return true;
}

bool UserDatabaseReturns::booNifDeclaracion(const std::string& p_strIdentificativo, std::string& p_strNif)
{
    p_strNif.clear();
    std::vector<std::string> nifs;
    if (!booConsultarNif("booNifDeclaracion", "SELECT NIF FROM DECLARACIONES WHERE IDENTIFICATIVO = ?",
                         p_strIdentificativo, nifs))
        return false;
    // An identifier with no row leaves p_strNif empty and still returns true.
    if (!nifs.empty()) p_strNif = nifs.front();
    return true;
}

bool UserDatabaseReturns::booGuardarDeclarante(runtime::Collection& p_colDeclarante)
{
    declarants::clsDeclarante declarant;
    if (!declarant.booCALCULAR(p_colDeclarante)) return false;
    runtime::Collection data;
    // Cloned after booCALCULAR, so the data saved includes whatever that call changed in the
    // collection.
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
