/*
 * Finds the column's value and converts it to text; a null gives empty text, like a missing
 * column.
 */
#include "printservices/FilaTexto.h"

#include "runtime/Collection.h"

namespace printservices {

std::string strFilaTexto(const runtime::Collection& p_Fila, const std::string& p_strColumna)
{
    const runtime::Variant* value = p_Fila.find(p_strColumna);
    std::string text;
    if (value && !value->isNull()) value->toString(text);
    return text;
}

}  // namespace printservices
