// The screen manager: the interfaces, definitions and formats of every screen,
// read at start-up from the three screen tables of a definitions database
// through its storage object, and the queries forms make on them (binding
// key of an object property, format by name).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/clsGestorVariables.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"

class clsGestorPantallas : public runtime::Object {
public:
    clsGestorPantallas();
    std::string typeName() const override { return "clsGestorPantallas"; }

    // Screen interfaces by screen key, then the query that reads them.
    runtime::CollectionPtr Interfaces = runtime::Collection::create();
    runtime::CollectionPtr Interfaces_Campos = runtime::Collection::create();
    runtime::CollectionPtr Interfaces_CamposOrdenacion = runtime::Collection::create();
    runtime::CollectionPtr Interfaces_Tablas = runtime::Collection::create();
    // Screen definitions by screen key, then their query.
    runtime::CollectionPtr Definiciones = runtime::Collection::create();
    runtime::CollectionPtr Definiciones_Campos = runtime::Collection::create();
    runtime::CollectionPtr Definiciones_CamposOrdenacion = runtime::Collection::create();
    runtime::CollectionPtr Definiciones_Tablas = runtime::Collection::create();
    // Formats by name in capitals, then their query.
    runtime::CollectionPtr Formatos = runtime::Collection::create();
    runtime::CollectionPtr Formatos_Campos = runtime::Collection::create();
    runtime::CollectionPtr Formatos_CamposOrdenacion = runtime::Collection::create();
    runtime::CollectionPtr Formatos_Tablas = runtime::Collection::create();
    // Typed texts are cleaned for the official file on their way to memory;
    // a manager whose texts never reach that file keeps them as typed.
    bool booNormalizarTextos = true;

    // Reads formats, then interfaces, then definitions through the storage
    // object's booRecuperarDatos; a year above 0 is the variable EJERCICIO
    // of the captions. False, with the later tables left alone, as soon as
    // one table fails; a format missing for a control is only a warning.
    bool booCargarGestorPantallas(const runtime::Variant& p_InterfazAlmacenamiento, std::int32_t p_lngEjercicio);

    // OBJETO_PROPIEDAD, both trimmed and in capitals.
    std::string strClaveCampoInterfaz(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    // True for a blank name (no format needed) or a loaded format.
    bool booExisteFormato(const std::string& p_strFormato) const;
    // The loaded format's properties copied into p_Fto, all but the most
    // digits, which belong to the control.
    void CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const;

    // The loaded screens by key (null when there is none).
    clsInterfazPantalla* interfaz(const std::string& p_strPantalla) const;
    clsDefinicionPantalla* definicion(const std::string& p_strPantalla) const;

private:
    bool booCargarFormatos(const runtime::Variant& p_InterfazAlmacenamiento);
    bool booCargarInterfaces(const runtime::Variant& p_InterfazAlmacenamiento);
    bool booCargarDefiniciones(const runtime::Variant& p_InterfazAlmacenamiento);
    // Empties the target, reads the table and hands each row to p_Fila,
    // stopping after the first row that fails.
    bool booCargar(runtime::CollectionPtr& p_Destino, runtime::Collection& p_Campos, runtime::Collection& p_Tablas,
                   runtime::Collection& p_CamposOrdenacion, const runtime::Variant& p_InterfazAlmacenamiento,
                   const char* p_strTitulo, bool (clsGestorPantallas::*p_Fila)(const runtime::CollectionPtr&));
    // Each is handed a row the load reads no more, which it may keep.
    bool booFilaFormato(const runtime::CollectionPtr& p_Fila);
    bool booFilaInterfaz(const runtime::CollectionPtr& p_Fila);
    bool booFilaDefinicion(const runtime::CollectionPtr& p_Fila);
    bool booAgregarElemento(runtime::Collection& p_Col, const runtime::ObjectPtr& p_Elemento, const std::string& p_strKey);

    // No conditions: every row is read.
    runtime::CollectionPtr m_colOpciones = runtime::Collection::create();
    std::unique_ptr<clsGestorVariables> m_Variables;
};
