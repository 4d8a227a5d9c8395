// Registration of the returns windows and the returns list's navigation.
#include "app/ui/ReturnsComponents.h"

#include <QApplication>
#include <QPointer>

#include "app/ui/FormComponent.h"
#include "app/ui/Mdi.h"
#include "platform/ComponentRegistry.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "returns/ui/F_PRES340.h"
#include "returns/ui/NavegacionDeclaraciones.h"

namespace appui {

namespace {

// The returns list by class identifier: its properties by name, then the
// window, which the caller owns from then on.
class ReturnsListComponent : public FormComponent {
public:
    ReturnsListComponent()
    {
        // Nothing skips the conversion and leaves a null pointer, so assigning Nothing to either
        // collection property clears it on the window.
        const auto collection = [](const runtime::Variant& value) {
            runtime::CollectionPtr c;
            if (!value.isNothing()) value.tryGetCollection(c);
            return c;
        };
        // Every handler goes through form(), so the first property set already creates the window.
        // The properties therefore land on the same object that Formulario later hands over.
        m_dispatcher.add("colDeclarante", 1, [this, collection](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
            form()->colDeclarante = collection(a[0]);
            return true;
        });
        m_dispatcher.add("colDeclaracion", 1, [this, collection](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
            form()->colDeclaracion = collection(a[0]);
            return true;
        });
        // Unlike the two collections, this conversion can report failure: the handler returns the
        // result of toString and passes on the caller's error object.
        m_dispatcher.add("strIdioma", 1, [this](platform::Arguments& a, runtime::Variant&, runtime::Error* e) {
            return a[0].toString(form()->strIdioma, e);
        });
    }
    ~ReturnsListComponent() override
    {
        // A component used only to set properties still owns its window and must delete it. The
        // pointer is null when the window was already destroyed elsewhere, which rules out a
        // second delete.
        if (m_form && !m_handedOver) delete m_form;
    }
    std::string typeName() const override { return "F_DECLARACION_LISTA"; }

    QWidget* Formulario() override
    {
        m_handedOver = true;
        return form();
    }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error) override
    {
        return m_dispatcher.invoke(operation, arguments, result, error);
    }

private:
    F_DECLARACION_LISTA* form()
    {
        // QPointer turns null when the window is destroyed, so a later call builds a new one
        // instead of returning a dangling pointer. That new window starts without the properties
        // set before.
        if (!m_form) m_form = new F_DECLARACION_LISTA;
        return m_form;
    }

    QPointer<F_DECLARACION_LISTA> m_form;
    bool m_handedOver = false;
    platform::Dispatcher m_dispatcher;
};

// The filing from an official file on disk, opened from the Tools menu: a
// window without properties, owned by the caller once handed over.
class FilingFromFileComponent : public FormComponent {
public:
    ~FilingFromFileComponent() override
    {
        if (m_form && !m_handedOver) delete m_form;
    }
    std::string typeName() const override { return "F_PRES340"; }
    QWidget* Formulario() override
    {
        if (!m_form) m_form = new F_PRES340;
        m_handedOver = true;
        return m_form;
    }
    bool invoke(const std::string&, platform::Arguments&, runtime::Variant&, runtime::Error* error) override
    {
        // Every operation name is refused, since this window is reached through Formulario alone.
        return runtime::fail(error, 438);
    }

private:
    QPointer<F_PRES340> m_form;
    bool m_handedOver = false;
};

}  // namespace

bool registerReturnsComponents()
{
    // The callbacks look up the main window when they run, not here, because main registers the
    // components before that window exists. Without a main window the first two do nothing and the
    // third answers false.
    returnsui::installNavegacion(
        {[](std::shared_ptr<books::clsLibroFacturas> book) {
             if (Mdi* frame = Mdi::principal()) frame->LibroFacturas(std::move(book), nullptr);
         },
         [](runtime::CollectionPtr declarant) {
             if (Mdi* frame = Mdi::principal()) frame->ListaDeclarantes(std::move(declarant), nullptr, false, false);
         },
         [](const std::string& identifier) {
             Mdi* frame = Mdi::principal();
             return frame && frame->booTraerLibroFacturas(identifier);
         }});
    // The second class is registered only if the first succeeded.
    return platform::ComponentRegistry::registerClass<ReturnsListComponent>({"Ostrelo.F_DECLARACION_LISTA"}) &&
           platform::ComponentRegistry::registerClass<FilingFromFileComponent>({"Ostrelo.F_PRES340"});
}

}  // namespace appui
