// One entity of an import, a row of IMPORTACION_ENTIDADES: the record type
// that carries it in the data file, its parent entity, its texts in the
// manager's language and the entities it is associated with.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <memory>
#include <string>

class clsEntidad : public runtime::Object {
public:
    std::string typeName() const override { return "clsEntidad"; }

    std::string strIdioma = "C";
    std::string strNombre;
    std::string strDescricion;
    std::string strDescripcionPlural;
    std::string strPadre;
    std::string strListaMensaje;
    std::string strListaCodigo;
    std::string strListaCampo;
    std::string strTipoRegistro;
    std::string strMensajeRechazo;
    runtime::CollectionPtr colFrases = runtime::Collection::create();
    runtime::CollectionPtr colEntidadesAsociadas = runtime::Collection::create();
    runtime::CollectionPtr colEntidadesDependientes = runtime::Collection::create();

    // A first phrase "-" (or none) means the entity has no step for records
    // that already exist.
    bool booComprobarExistencia() const;
    bool booEsEntidadAsociada(const std::string& p_strEntidad) const;
    bool booEsPrincipal() const { return strNombre == strPadre; }
    // Fills the entity from one row (values by column name). A missing
    // column fails its step and is shown; the later steps still run.
    bool booCargar(const runtime::Collection& p_Dato);
};

using EntidadPtr = std::shared_ptr<clsEntidad>;
