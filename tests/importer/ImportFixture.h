// The test fixtures of the import manager, not shipped: a definitions
// database with the entities A (people), B (their accounts, children of A)
// and C (also on record type "2", associated with A and B), a format table
// of two record types, the manager's messages in both languages, and a
// caller's import object that accepts, rejects, corrects, sets skip-next and
// fails on demand and notes every call.
#pragma once

#include "importer/ImportContract.h"
#include "importer/clsGesImportacion.h"
#include "runtime/Text.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace importtest {

// Record type "1": TIPO(1) CODIGO(5) NOMBRE(20). Type "2": TIPO(1) CODIGO(5)
// IMPORTE(8, numeric) RELLENO(12, a filler). Both 26 characters.
std::string persona(const std::string& codigo, const std::string& nombre);
std::string cuenta(const std::string& codigo, const std::string& importe);

// The definitions database (entities, messages, formats) in the test's tree.
// `entidades`: which of "A", "B", "C" it holds; `frase1A` A's FRASE1_CAS.
std::string crearDefiniciones(const std::string& carpeta, const std::vector<std::string>& entidades = {"A", "B", "C"},
                              const std::string& frase1A = "Algunas personas del fichero ya existen");
// A data file of the lines, each ended by CR LF, as bytes.
std::string crearFichero(const std::string& ruta, const std::vector<std::string>& lineas);

// The CODIGO of each entity's values in a collection of values by entity.
std::vector<std::string> codigosDe(const runtime::Variant& valoresPorEntidad);

// One call that reached the caller's object.
struct Llamada {
    std::string miembro;
    std::string entidad;
    std::string clave;
    std::string clavePadre;
    std::vector<std::string> entidades;  // of the values by entity, in order
    std::vector<std::string> codigos;    // CODIGO of each of them
    std::string entidadSiguiente;
    std::vector<std::string> entidadesSiguientes;
    bool sustituir = false;
    std::string tipo;  // TIPO of the record's own values, for booImportar
    const runtime::Object* gestor = nullptr;  // what booValidar was handed as the manager
    bool correccionesVacias = false;          // booValidar's corrections: a collection with nothing in it
};

class Caller : public runtime::Object, public platform::Dispatchable {
public:
    Caller();
    std::string typeName() const override { return "Caller"; }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error) override;

    // Decisions by the record's CODIGO (field "K_2" of its own values).
    std::set<std::string> rechazar;
    std::set<std::string> conErrores;
    std::set<std::string> existentes;
    std::set<std::string> rechazarTodoTras;  // booRechazarTodo becomes True after it
    // booValidar writes this NOMBRE into the values of the record of this CODIGO.
    std::string corregirCodigo;
    std::string corregirNombre;
    // booImportar: skip-next at these CODIGOs; fails at these calls (1-based);
    // messages per call.
    std::set<std::string> saltarTras;
    std::set<int> fallarEnLlamada;
    int mensajesPorLlamada = 0;
    bool sinCargarFormato = false;
    // booIdentificarRegistrosEspeciales: a record beginning with "X" is
    // special, of format "1", and becomes that record with "1" in front.
    bool especialesX = false;
    // Run inside booValidar, as a window event would be during the reading.
    std::function<void()> alValidar;
    // booValidar empties the manager's argument it was handed.
    bool vaciarGestor = false;
    // Run last in booIdentificarRegistrosEspeciales with its arguments.
    std::function<void(platform::Arguments&)> trasIdentificar;
    // The record each booIdentificarRegistrosEspeciales was handed.
    std::vector<std::string> identificados;
    // Run last in booValidar with its arguments, to keep, replace or empty them.
    std::function<void(platform::Arguments&)> trasValidar;
    bool sinVisibleCancelar = true;

    std::vector<Llamada> llamadas;
    int importaciones = 0;

private:
    platform::Dispatcher m_operaciones;
    bool m_booRechazarTodo = false;
};

// A manager initialised from the definitions with the one format "FTO",
// and the caller object set.
std::shared_ptr<clsGesImportacion> crearGestor(const std::string& definiciones, std::shared_ptr<Caller> caller,
                                               const std::string& idioma = "C");

}  // namespace importtest
