// The component's seven managers, alive only from the start of one show
// operation to its shutdown and reached directly by every class and form of
// the letters. A manager asked for while it does not exist is a failure
// (object not set) of the step that asked.
#pragma once

#include <memory>
#include <string>

class clsGestorMensajes;
class clsGestorPantallas;

namespace data {
class clsInterfazAlmacDAO36;
class clsGestorConexSQL;
}  // namespace data
namespace objects {
class clsgestorObjetos;
}
namespace printengine {
class ClsProcesadorImpresion;
}

namespace documents {

struct VARGLOBAL {
    std::shared_ptr<data::clsInterfazAlmacDAO36> gobjBDEscritura;
    std::shared_ptr<data::clsInterfazAlmacDAO36> gobjBDLectura;
    std::shared_ptr<clsGestorMensajes> gobjGestorMensajes;
    std::shared_ptr<clsGestorPantallas> gobjGestorPantallas;
    std::shared_ptr<objects::clsgestorObjetos> gobjGestorObjetos;
    std::shared_ptr<data::clsGestorConexSQL> gobjGestorConexSQL;
    std::shared_ptr<printengine::ClsProcesadorImpresion> gobjProcesadorImpresion;
};

VARGLOBAL& globales();

// The managers themselves; each raises 91 when it does not exist.
data::clsInterfazAlmacDAO36& escritura();
data::clsInterfazAlmacDAO36& lectura();
clsGestorMensajes& mensajes();
clsGestorPantallas& pantallas();
objects::clsgestorObjetos& objetos();
data::clsGestorConexSQL& conexiones();

// The fixed values of the component: its year, application code, folder of
// definitions under the program folder, and the files in it.
inline constexpr std::int32_t kEjercicio = 2013;
inline constexpr const char* kCodigoAplicacion = "DA13";
inline constexpr const char* kBDDefiniciones = "_DA/DAR13.MDB";
inline constexpr const char* kBDEscrituraDefecto = "_DA/DAW13.MDB";
inline constexpr const char* kCarpetaImagenes = "_DA/_WMF";

// The folder the component lies in: the program folder.
std::string strCarpetaComponente();

}  // namespace documents
