// One import format: the record formats of one format table, loaded into a
// record-format processor of its own, with the texts that name it.
#pragma once

#include "formats/clsProcesadorFicheros.h"
#include "runtime/Object.h"

#include <memory>
#include <string>

class clsFtoImportacion : public runtime::Object {
public:
    std::string typeName() const override { return "clsFtoImportacion"; }

    std::string strNombre;
    std::string strFichero;
    std::string strDescripcion;
    bool booEditable = false;
    std::string strNotaAviso;
    std::shared_ptr<formats::clsProcesadorFicheros> objGesFicheros =
        std::make_shared<formats::clsProcesadorFicheros>();
};

using FtoImportacionPtr = std::shared_ptr<clsFtoImportacion>;
