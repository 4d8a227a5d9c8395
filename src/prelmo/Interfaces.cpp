#include "prelmo/Interfaces.h"

namespace prelmo {

namespace {

class clsGestorXMLProvisional final : public iGestorXML {
public:
    bool booCargarFormato(db::Database*, const std::string&) override { return true; }
};

class clsPresentacionProvisional final : public iPresentacion {
public:
    bool booInicializar() override { return true; }
    bool booAsignarValoresPorDefecto() override { return true; }
    bool booObtenerSalidas(runtime::Collection&) override { return true; }
    void Terminar() override {}
};

}  // namespace

Factorias factoriasProvisionales()
{
    Factorias factorias;
    factorias.gestorXML = [] { return std::make_unique<clsGestorXMLProvisional>(); };
    factorias.presentacion = [] { return std::make_unique<clsPresentacionProvisional>(); };
    return factorias;
}

}  // namespace prelmo
