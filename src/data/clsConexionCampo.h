// One mapped column of a connection: its name, whether it is a key, the
// dictionary object and property it holds, and how its value is written in
// SQL ("TXT" quoted text, "NUM" bare number, "FEC" quoted date).
#pragma once

#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace data {

class ObjectDictionary;

class clsConexionCampo : public runtime::Object {
public:
    std::string typeName() const override { return "clsConexionCampo"; }

    const std::string& strTipo() const { return m_strTipo; }
    const std::string& strObjeto() const { return m_strObjeto; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    bool booClave() const { return m_booClave; }
    // The record's value of the field's property as an SQL literal: "NULL"
    // for an empty value, else by the field's type. A value that is not a
    // number is never written bare.
    std::string strValorBAS(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos) const;
    // [NAME]: the name bracketed (a "]" in it doubled).
    std::string strNombreSQL() const;
    const std::string& strNombre() const { return m_strNombre; }
    // Loads the five values of a mapping row (column, key mark, object,
    // property, type), each trimmed and in capitals; false for a type that is
    // not "TXT", "NUM" or "FEC".
    bool booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                              const runtime::Collection& p_Fila);

private:
    std::string m_strNombre;
    bool m_booClave = false;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    std::string m_strTipo;
};

}  // namespace data
