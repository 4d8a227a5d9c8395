// The component's managers.
#include "documents/VARGLOBAL.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "screens/clsGestorPantallas.h"

namespace documents {

namespace {

template <class T>
T& existing(const std::shared_ptr<T>& manager)
{
    if (!manager) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *manager;
}

}  // namespace

VARGLOBAL& globales()
{
    static VARGLOBAL instance;
    return instance;
}

data::clsInterfazAlmacDAO36& escritura() { return existing(globales().gobjBDEscritura); }
data::clsInterfazAlmacDAO36& lectura() { return existing(globales().gobjBDLectura); }
clsGestorMensajes& mensajes() { return existing(globales().gobjGestorMensajes); }
clsGestorPantallas& pantallas() { return existing(globales().gobjGestorPantallas); }
objects::clsgestorObjetos& objetos() { return existing(globales().gobjGestorObjetos); }
data::clsGestorConexSQL& conexiones() { return existing(globales().gobjGestorConexSQL); }

std::string strCarpetaComponente() { return platform::folderPath(platform::Folder::Program); }

}  // namespace documents
