// A host window of the list control for the tests and the look under a
// display: a list over the fixture's people, set up by member name as a host
// form does, with two buttons that follow the list's rows.
#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "lists/ui/ctrlLista.h"
#include "platform/db/Database.h"

class QPushButton;

namespace liststest {

// The message and screen managers over the program folder's reference
// database, installed for the list control.
void installListServices();

class ListaHost : public QWidget {
public:
    // `ini` is the program INI of the list; the language "C" or "E".
    ListaHost(std::shared_ptr<db::Database> database, const std::string& ini, const std::string& language = "C",
              std::int32_t rowsPerPage = 25);
    ctrlLista* lista() const { return m_lista; }
    QPushButton* modificar() const { return m_modificar; }
    // Calls a member of the list by name; fails the test when it fails.
    runtime::Variant call(const std::string& member, platform::Arguments arguments = {});

private:
    ctrlLista* m_lista = nullptr;
    QPushButton* m_modificar = nullptr;
};

}  // namespace liststest
