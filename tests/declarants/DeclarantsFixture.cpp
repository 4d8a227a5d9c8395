// The reference database's managers and a fresh user database for each test.
#include "declarants/DeclarantsFixture.h"

#include "books/ReferenceServices.h"

#include "app/TQ340_MAIN.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "rules/ValidationEngineInstall.h"
#include "rules/clsGestorValidar340.h"

#include <fstream>

namespace declarantstest {

// Builds and takes down the global state the declarant code works on: the managers and the two
// database connections in TQ340_MAIN::globales(), and the installed book services. setUpWorld has
// to run first, because declarant, set and value go through the installed object manager, and
// execute and rows through gobjBDEscritura. Record data is a collection of instances keyed by
// object name; set and value find the instance there and leave the property to the object manager.
void DeclarantsWorld::setUpWorld()
{
    bookstest::ReferenceServices loaded;
    ASSERT_TRUE(bookstest::loadReferenceServices(loaded));
    const std::string& reference = loaded.reference;
    const auto& storage = loaded.storage;
    books::BookServices services = loaded.services;
    workFolder = testsupport::installFolder() / "work";
    std::filesystem::create_directories(workFolder / "Datos");
    // Set before the services are moved into installBookServices below; after that move the local
    // copy no longer holds them.
    services.carpetaTrabajo = workFolder.string();

    auto& g = TQ340_MAIN::globales();
    g.gobjBDLectura = storage;
    books::installBookServices(std::move(services));
    g.gobjGestorValidar = rules::installValidationEngine();
    ASSERT_TRUE(g.gobjGestorValidar);

    g.gobjGestorErrores = clsGestorErrores::forProgramTables(reference);
    // The same year serves the connection below and the EJERCICIO of addReturn, and the record
    // test expects it in the record.
    ASSERT_TRUE(g.gobjGestorErrores->booInicializar(2014));

    userDatabase = workFolder / "TQ340W14.MDB";
    // Without an overwrite option copy_file throws when the target exists, so the work folder must
    // not still hold a database from an earlier test.
    std::filesystem::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", userDatabase);
    g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(g.gobjBDEscritura->booConectar(userDatabase.string(), false, false, 2014));
    // Tests count boxes and read them by index from zero, so the set-up must leave none behind.
    ASSERT_TRUE(testsupport::ui().boxes().empty());
}

void DeclarantsWorld::tearDownWorld()
{
    auto& g = TQ340_MAIN::globales();
    g.gobjBDEscritura.reset();
    g.gobjBDLectura.reset();
    g.gobjGestorErrores.reset();
    g.gobjGestorValidar.reset();
    // Empty services replace the installed ones, so that no later test works with this test's
    // managers.
    books::installBookServices({});
}

runtime::CollectionPtr DeclarantsWorld::declarant(const std::string& nif, const std::string& name,
                                                 const std::string& contactKind, const std::string& contactName,
                                                 const std::string& phone)
{
    auto instance = runtime::Collection::create();
    EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto("DECLARANTE", *instance));
    auto data = runtime::Collection::create();
    // The instance has to be in the collection before the values are set, since set looks it up by
    // this key.
    data->add(runtime::Variant(instance), "DECLARANTE");
    set(*data, "DECLARANTE", "NIF", runtime::Variant(nif));
    set(*data, "DECLARANTE", "NOM", runtime::Variant(name));
    set(*data, "DECLARANTE", "TIPO_CON", runtime::Variant(contactKind));
    set(*data, "DECLARANTE", "NOM_CONTACTO", runtime::Variant(contactName));
    set(*data, "DECLARANTE", "TEL_CONTACTO", runtime::Variant(phone));
    return data;
}

std::string DeclarantsWorld::value(const runtime::Collection& data, const std::string& object,
                                  const std::string& property)
{
    const runtime::Variant* item = data.find(object);
    // A missing object gives a text such as "<no DECLARACION>", so a comparison fails with the
    // object's name instead of following a null pointer.
    if (!item || !item->collectionPtr()) return "<no " + object + ">";
    std::string text;
    books::bookServices().objetos->RecuperarValor(object, property, text, *item->collectionPtr());
    return text;
}

void DeclarantsWorld::set(runtime::Collection& data, const std::string& object, const std::string& property,
                         const runtime::Variant& value)
{
    const runtime::Variant* item = data.find(object);
    // A failed ASSERT leaves only this method; the test that called it goes on.
    ASSERT_TRUE(item && item->collectionPtr()) << object;
    EXPECT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, *item->collectionPtr()))
        << object << "." << property;
}

void DeclarantsWorld::execute(const std::string& sql)
{
    db::Error error;
    EXPECT_TRUE(TQ340_MAIN::globales().gobjBDEscritura->Dtb->execute(sql, error)) << sql << ": " << error.description;
}

std::vector<std::string> DeclarantsWorld::rows(const std::string& sql)
{
    std::vector<std::string> out;
    db::Recordset rs;
    db::Error error;
    EXPECT_TRUE(TQ340_MAIN::globales().gobjBDEscritura->Dtb->openRecordset(sql, rs, error)) << error.description;
    // The expectation above does not stop the method, so a query that failed to open skips the
    // loop and gives an empty list.
    while (rs.isOpen() && !rs.isEOF()) {
        std::string line;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            std::string text;
            rs.text(i, text);
            // The separator goes before each column but the first: NIF and NOMBRE give
            // "22222222J|ONE".
            line += (i ? "|" : "") + text;
        }
        out.push_back(line);
        rs.moveNext(error);
    }
    return out;
}

void DeclarantsWorld::addReturn(const std::string& nif, const std::string& identifier)
{
    // Both values go into the statement as they are, so neither may contain a single quote.
    execute("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO) VALUES ('" + identifier +
            "', '" + nif + "', 2014, '01', 'N')");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // test goes on. It creates no folders, which is why setUpWorld makes Datos.
    std::ofstream(bookFile(identifier)) << "book of " << identifier;
}

std::filesystem::path DeclarantsWorld::bookFile(const std::string& identifier) const
{
    return books::clsGestorLibros().strCalcularNombreArchivo(identifier);
}

}  // namespace declarantstest
