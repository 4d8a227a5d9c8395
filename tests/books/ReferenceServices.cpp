/*
 * Opens the reference database and fills a BookServices from it, one manager at a time. The
 * storage is connected first because the dictionary, connections, formats and code lists are read
 * through it, while the messages take the database path. The first step that fails ends the
 * loading with false and leaves the earlier managers in place.
 */
#include "ReferenceServices.h"

#include "support/TestEnvironment.h"
#include "books/B_LISTAS.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"

namespace bookstest {

bool loadReferenceServices(ReferenceServices& loaded)
{
    loaded.reference = (testsupport::programFolder() / "TQ340R14.MDB").string();
    loaded.storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!loaded.storage->booConectar(loaded.reference, false, true, 2014)) return false;

    books::BookServices& services = loaded.services;
    services.objetos = std::make_shared<objects::clsgestorObjetos>();
    if (!services.objetos->booCargarGestorObjetos(loaded.storage->Dtb.get(), "OBJETOS")) return false;
    services.conexiones = std::make_shared<data::clsGestorConexSQL>();
    if (!services.conexiones->booCargarConexiones(runtime::Variant(loaded.storage))) return false;
    services.mensajes = std::make_shared<clsGestorMensajes>();
    if (!services.mensajes->booInicializar(loaded.reference, "CLS", "LISTADOS", 2014)) return false;
    services.formatos = std::make_shared<formats::clsProcesadorFicheros>();
    if (!services.formatos->booFormatos_Cargar(loaded.storage->Dtb.get(), "WV_FORMATO_ENTRADA")) return false;
    services.listas = runtime::Collection::create();
    // The lists go into the collection made just above, and their result decides the whole
    // loading.
    return B_LISTAS::booCargarListas(*loaded.storage, *services.listas);
}

}  // namespace bookstest
