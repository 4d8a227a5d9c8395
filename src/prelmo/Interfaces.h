// What the driver asks of the libraries above it: the validator, the filing
// object with its outputs and the transmission file generator. The driver
// creates them through the factories it is given, so tests hand in
// recording stand-ins and the program the real ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace prelmo {

class iValidaciones {
public:
    virtual ~iValidaciones() = default;
    std::int32_t lngNumeroDeclaracionProceso = 0;
    std::int32_t lngNumeroRegistro = 0;
    std::string strReferencia;
};

class iPresentacion {
public:
    virtual ~iPresentacion() = default;
    virtual bool booInicializar() = 0;
    virtual bool booAsignarValoresPorDefecto() = 0;
    // Validation and outputs of the whole filing once its records are read;
    // findings go into p_colErrores.
    virtual bool booObtenerSalidas(runtime::Collection& p_colErrores) = 0;
    virtual void Terminar() = 0;
};

class iGestorXML {
public:
    virtual ~iGestorXML() = default;
    std::string strXUQNET;
    std::int32_t lngMaxDeclaraciones = 0;
    std::int32_t lngMaxTamaño = 0;
    virtual bool booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla) = 0;
};

struct Factorias {
    std::function<std::unique_ptr<iGestorXML>()> gestorXML;
    std::function<std::unique_ptr<iPresentacion>()> presentacion;
};

// Until the outputs and the generator exist: a generator that loads nothing
// and a filing object that records nothing.
Factorias factoriasProvisionales();

}  // namespace prelmo
