/*
 * Writes small database files from SQLite scripts and hands out an error manager already loaded
 * from one of them. loadedManager feeds the catalogue script to makeDatabase, points a new manager
 * at the resulting path and loads it, so each call works on a separate file. Failures on the way
 * are recorded with EXPECT, which fails the running test but still lets the helper return its
 * value.
 */
#include "MessagesFixture.h"

#include <gtest/gtest.h>

#include "messages/clsGestorErrores.h"
#include "platform/db/Database.h"

namespace messagestest {

std::string makeDatabase(const std::string& name, const std::string& script)
{
    // Each database of a test in a folder of its own, under the name asked for.
    static int serial = 0;
    // The counter is raised before use and kept between calls: the first database goes to db1, the
    // next to db2, even when both ask for TQ340R14.MDB.
    const std::filesystem::path folder = testsupport::tempRoot() / ("db" + std::to_string(++serial));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.create(path, error)) << error.description;
    EXPECT_TRUE(database.executeNative(script, error)) << error.description << " " << error.detail;
    database.close();
    return path;
}

std::string catalogueScript()
{
    // Rows are not written in ORDEN order (FACTURA 20 before declarante 10, NOMBRE 2 before NIF
    // 1), so a loader that ignored ORDEN would be noticed. Codes 1 and 6 share order 10.
    return R"sql(
CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT COLLATE NOCASE, TXT_EUS TEXT COLLATE NOCASE,
                            TIPO TEXT COLLATE NOCASE, ORDEN INTEGER);
INSERT INTO LISTA_ERRORES VALUES
  (1, 'Dato obligatorio', 'Derrigorrezko datua', 'GRAVE', 10),
  (2, 'NIF incorrecto', 'IFZ okerra', 'GRAVE', 20),
  (3, 'Nombre dudoso en {$EJERCICIO$}', 'Izen zalantzazkoa {$EJERCICIO-1$}', 'AVISO', 30),
  (4, 'Fecha dudosa', 'Data zalantzazkoa', 'AVISO', 40),
  (5, 'Nota', 'Oharra', 'MENSAJE', 50),
  (6, 'Otro dato obligatorio', 'Beste datu bat', 'GRAVE', 10);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT COLLATE NOCASE, DES_CAS TEXT COLLATE NOCASE,
                              DES_EUS TEXT COLLATE NOCASE, ORDEN INTEGER);
INSERT INTO MAESTRO_OBJETOS VALUES
  ('FACTURA', 'Factura de {$EJERCICIO$}', 'Faktura {$EJERCICIO$}', 20),
  ('declarante', 'Declarante', 'Aitortzailea', 10),
  ('VACIO', 'Sin campos', 'Eremurik gabe', 30);
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE,
                      DES_CAS TEXT COLLATE NOCASE, DES_EUS TEXT COLLATE NOCASE, TIPO TEXT);
INSERT INTO OBJETOS VALUES
  ('DECLARANTE', 2, 'NOMBRE', 'Nombre', 'Izena', 'STR'),
  ('DECLARANTE', 1, 'NIF', 'NIF', 'IFZ', 'STR'),
  ('FACTURA', 1, 'IMPORTE', 'Importe {$EJERCICIO$}', 'Zenbatekoa', 'CUR'),
  ('FACTURA', 2, 'FECHA', 'Fecha', 'Data', 'STR');
)sql";
}

std::shared_ptr<clsGestorErrores> loadedManager()
{
    auto manager = std::make_shared<clsGestorErrores>();
    // Lower case and a trailing blank are part of the fixture: a test reads the name back as
    // LISTA_ERRORES.
    manager->strTablaErrores("lista_errores ");
    manager->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    manager->strTablaObjetos("OBJETOS");
    manager->strBDL(makeDatabase("TQ340R14.MDB", catalogueScript()));
    EXPECT_TRUE(manager->booInicializar(2014));
    return manager;
}

void answerOk(int n)
{
    for (int i = 0; i < n; ++i) testsupport::ui().answerMessage(platform::vb::OK);
}

}  // namespace messagestest
