// The installed services of the list control and its failure box.
#include "lists/ListServices.h"

#include "messages/clsGestorMensajes.h"

namespace lists {

ListServices& listServices()
{
    static ListServices services;
    return services;
}

void installListServices(ListServices p_servicios) { listServices() = std::move(p_servicios); }

std::string strTextoLista(std::int32_t p_lngNumero)
{
    const auto& messages = listServices().mensajes;
    if (!messages) return "";
    const bool basque = p_lngNumero > 200;
    std::string text;
    platform::quietly(
        [&] { text = messages->strMensaje(GrupoMensajes, basque ? p_lngNumero - 100 : p_lngNumero, basque ? "E" : "C"); });
    return text;
}

void mostrarError(const platform::Failure& p_fallo, std::string_view p_strDonde)
{
    platform::MsgBox(p_fallo.description() + "\r\nen " + std::string(p_strDonde) + ".\r\n", platform::vb::Information,
                     "Error");
}

}  // namespace lists
