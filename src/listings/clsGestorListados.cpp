// Loading the catalogue of listings and applying Listados.ini.
#include "listings/clsGestorListados.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "listings/ListingNumbers.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "runtime/TextCase.h"

namespace listings {

namespace {

// Fills the catalogue from the reference database, then lays the settings file over it. Loading
// builds each listing from its master row, lets it read its own columns and takes it in under its
// code; only then are the settings read, because the column widths they change come from the
// listings just loaded. Saving writes the same sections and keys that the reading asks for. Each
// listing holds a pointer back to this object, through which it reads the page settings.
constexpr const char* Seccion = "Configuracion";

// The setting as a whole number when it lies within the range.
bool readSetting(const std::string& file, const std::string& section, const std::string& key, std::int32_t current,
                 std::int32_t lowest, std::int32_t highest, std::int32_t& value)
{
    // The current value is handed over as the default text, so a missing key reads back as what is
    // already in force. For example, LineasPagina=300 is above 250, so the 85 held before stays.
    const std::int32_t read =
        leadingWhole(QLG_FINI::strLeerClaveIni(file, section, key, std::to_string(current)));
    if (read < lowest || read > highest) return false;
    value = read;
    return true;
}

}  // namespace

clsGestorListados::clsGestorListados()
    : m_strFichero(QLG_FIC::strComponerRuta(platform::installationFolder(), "Listados.ini"))
{
}

clsGestorListados::~clsGestorListados()
{
    // The listings are destroyed only after this body, as members, so none of them still points at
    // the manager by then.
    for (const auto& listado : m_colListados) listado->objGestorListados = nullptr;
    frmListados = nullptr;
}

clsListadoFacturas* clsGestorListados::listado(const std::string& p_strListado) const
{
    for (const auto& listado : m_colListados)
        if (runtime::equalsNoCase(listado->strListado(), p_strListado)) return listado.get();
    return nullptr;
}

bool clsGestorListados::booCargar(ListingWindow* p_frmListados, db::Database* p_DtbReferencia)
{
    frmListados = p_frmListados;
    // A second load starts afresh: pointers to listings obtained before it are no longer valid.
    m_colListados.clear();
    bool ok = true;
    runtime::Collection rows;
    if (!QLG_BAS::booConsultaBaseDatos(p_DtbReferencia, rows, "SELECT * FROM LISTADOS_MAESTRO ORDER BY ORDEN")) {
        ok = false;
    } else {
        for (const runtime::Variant& item : rows) {
            runtime::CollectionPtr row;
            item.tryGetCollection(row);
            auto listado = std::make_unique<clsListadoFacturas>();
            listado->objGestorListados = this;
            if (!listado->booCargar(row, p_DtbReferencia)) {
                // One listing that fails spoils the result but not the load: the remaining rows
                // are still tried.
                ok = false;
                continue;
            }
            const bool added = platform::guarded("booCargar", [&] {
                // A listing with no code or with one already taken, in any case of letters, is
                // dropped. As the rows come by ORDEN, the first holder of a code wins.
                if (listado->strListado().empty() || this->listado(listado->strListado()))
                    platform::raiseFailure(runtime::err::KeyAlreadyAssociated);
                m_colListados.push_back(std::move(listado));
            });
            if (!added) ok = false;
        }
    }
    // Reached also when the query failed, so the page settings apply even to an empty catalogue.
    LeerConfiguracion();
    return ok;
}

void clsGestorListados::LeerConfiguracion()
{
    readSetting(m_strFichero, Seccion, "LineasPagina", lngNumLineasPagina, 1, 250, lngNumLineasPagina);
    readSetting(m_strFichero, Seccion, "LineasPreview", lngNumMaxDetallesPreview, 1, 100, lngNumMaxDetallesPreview);
    for (const auto& listado : m_colListados) {
        for (std::int32_t i = 1; i <= listado->lngNumCampos(); ++i) {
            const std::string campo = listado->strCampo_Nombre(i);
            // The width from the database stands unless the file gives one within 1 to 165.
            std::int32_t width = listado->lngCampo_Longitud(campo);
            if (readSetting(m_strFichero, listado->strListado(), campo, width, 1, 165, width))
                listado->lngCampo_Longitud(campo, width);
        }
    }
}

void clsGestorListados::GuardarConfiguracion()
{
    auto write = [&](const std::string& section, const std::string& key, std::int32_t value) {
        // Guarded key by key, so that a write that fails does not keep the later ones from being
        // tried.
        platform::guarded("GuardarConfiguracion",
                          [&] { QLG_FINI::EscribirClaveIni(m_strFichero, section, key, std::to_string(value)); });
    };
    write(Seccion, "LineasPagina", lngNumLineasPagina);
    write(Seccion, "LineasPreview", lngNumMaxDetallesPreview);
    for (const auto& listado : m_colListados)
        for (std::int32_t i = 1; i <= listado->lngNumCampos(); ++i) {
            const std::string campo = listado->strCampo_Nombre(i);
            write(listado->strListado(), campo, listado->lngCampo_Longitud(campo));
        }
}

}  // namespace listings
