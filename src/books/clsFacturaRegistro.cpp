// The official-file record of an invoice record: the additional data of the
// detail record and the record built from the format of its book.
#include "books/FacturaDatos.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"

namespace books {
namespace {

// Read and written for every record of the official file, named once.
const objects::PropiedadObjeto kDeclaracionEjercicio{"DECLARACION", "EJERCICIO"};
const objects::PropiedadObjeto kDeclaranteNif{"DECLARANTE", "NIF"};
const objects::PropiedadObjeto kRegistroModelo{"DA_REG_FACTURA", "MODELO"};
const objects::PropiedadObjeto kRegistroNifDeclarante{"DA_REG_FACTURA", "NIF_DECLARANTE"};
const objects::PropiedadObjeto kRegistroEjercicio{"DA_REG_FACTURA", "EJERCICIO"};

}  // namespace

// Both values are read before the first is written, so a failed read leaves DA_REG_FACTURA as it
// was.
bool clsFactura::booCALCULAR_DatosAdicionales(const runtime::Collection& p_colDatos)
{
    return platform::guarded("booCALCULAR_DatosAdicionales", [&] {
        const std::int32_t year = detail::whole(p_colDatos, kDeclaracionEjercicio);
        const std::string nif = detail::text(p_colDatos, kDeclaranteNif);
        detail::put(p_colDatos, kRegistroModelo, runtime::Variant("340"));
        detail::put(p_colDatos, kRegistroNifDeclarante, runtime::Variant(nif));
        // The year is stored as a long, while the model and the NIF are stored as text.
        detail::put(p_colDatos, kRegistroEjercicio, runtime::Variant::makeLong(year));
    });
}

// Does not fill DA_REG_FACTURA itself: what booCALCULAR_DatosAdicionales puts there has to be in
// place before this call.
bool clsFactura::booGenerarRegistro(const runtime::Collection& p_colDatos, std::string& p_strRegistro)
{
    // Cleared outside the guard, so a failure before the record is built leaves an empty text and
    // not the previous record.
    p_strRegistro.clear();
    return platform::guarded("booGenerarRegistro", [&] {
        detail::instanceOf(p_colDatos, "DA_REG_FACTURA");
        const runtime::CollectionPtr entry =
            clsGestorLibros().colDatosDefinionLibro(detail::text(p_colDatos, "LF_COM", "COM_TIPO_LIBRO"));
        // A book letter without a definition ends here as a failure, before entry is dereferenced.
        if (!entry) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
        std::string object, format;
        entry->find("OBJETO")->toString(object);
        entry->find("TIPO_REGISTRO")->toString(format);
        runtime::Collection objects;
        // The common part, the object of the record's own book and the additional data, handed
        // over in this order with the format named by the book's definition.
        for (const std::string& name : {std::string("LF_COM"), object, std::string("DA_REG_FACTURA")})
            objects.add(runtime::Variant(name));
        return TQ340_MAIN::booGENERAR_REGISTRO(format, objects, p_colDatos, p_strRegistro);
    });
}

}  // namespace books
