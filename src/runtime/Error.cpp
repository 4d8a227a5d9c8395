// Descriptions of the runtime's error numbers, in the words the user reads.
#include "runtime/Error.h"

namespace runtime {

std::string standardDescription(long number)
{
    switch (number) {
    case err::InvalidCall: return "Argumento o llamada a procedimiento no válida";
    case err::Overflow: return "Desbordamiento";
    case err::SubscriptOutOfRange: return "El subíndice está fuera del intervalo";
    case err::DivisionByZero: return "División por cero";
    case err::TypeMismatch: return "No coinciden los tipos";
    case err::ObjectNotSet: return "Variable de objeto o bloque With no establecida";
    case err::InvalidUseOfNull: return "Uso no válido de Null";
    case err::ObjectRequired: return "Se requiere un objeto";
    case err::KeyAlreadyAssociated:
        return "Esta clave ya está asociada a un elemento de esta colección";
    default: return "Error definido por la aplicación o por el objeto";
    }
}

bool fail(Error* error, long number, const std::string& description)
{
    if (error) {
        error->number = number;
        error->description = description.empty() ? standardDescription(number) : description;
    }
    return false;
}

}  // namespace runtime
