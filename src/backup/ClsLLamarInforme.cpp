// The report's opener: the window itself is the Qt target's (VentanasCopia),
// which keeps this class free of Qt and lets the core tests answer for it.
#include "backup/ClsLLamarInforme.h"

#include "backup/VentanasCopia.h"
#include "platform/Failure.h"

ClsLLamarInforme::ClsLLamarInforme() : m_colConsultas(runtime::Collection::create()) {}

bool ClsLLamarInforme::booAgregarConsultas(const std::string& p_strNombreConsultas)
{
    return platform::guarded("Agregar Consultas", [&] {
        runtime::Error error;
        platform::check(m_colConsultas->add(p_strNombreConsultas, p_strNombreConsultas, &error), error);
    });
}

void ClsLLamarInforme::MostrarFormularioInforme()
{
    platform::guarded("Mostrar Formulario Imforme", [&] {
        booAceptar = false;
        backup::ventanasCopia().MostrarInforme(*this);
    });
}
