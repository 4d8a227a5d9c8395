// The books window's seams, and the books window as a component that the
// main window creates by class identifier and hands the open book database.
#include "bookswindow/ui/BooksWindowSeams.h"

#include <QPointer>

#include "app/ui/FormComponent.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "platform/ComponentRegistry.h"

namespace bookswindowui {

BooksWindowServices& booksWindowServices()
{
    static BooksWindowServices services;
    return services;
}

void installBooksWindowServices(BooksWindowServices services) { booksWindowServices() = std::move(services); }

namespace {

class BooksWindowComponent : public appui::BooksWindowComponent {
public:
    std::string typeName() const override { return "F_FACTURAS"; }
    QWidget* Formulario() override
    {
        if (!m_window) {
            m_window = new F_FACTURAS();
            m_window->objLF = m_objLF;
        }
        return m_window;
    }
    void objLF(std::shared_ptr<books::clsLibroFacturas> p_objLibro) override
    {
        m_objLF = std::move(p_objLibro);
        if (m_window) m_window->objLF = m_objLF;
    }
    bool invoke(const std::string&, platform::Arguments&, runtime::Variant&, runtime::Error* error) override
    {
        return runtime::fail(error, 438);
    }

private:
    QPointer<F_FACTURAS> m_window;
    std::shared_ptr<books::clsLibroFacturas> m_objLF;
};

}  // namespace

bool registerBooksWindowComponents()
{
    return platform::ComponentRegistry::registerClass<BooksWindowComponent>({"Ostrelo.F_FACTURAS"});
}

}  // namespace bookswindowui
