// Registration of the declarant windows for the main window.
#include "app/ui/DeclarantWindows.h"

#include <QApplication>
#include <QPointer>

#include "app/ui/FormComponent.h"
#include "app/ui/Mdi.h"
#include "declarants/clsDeclarante.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "platform/ComponentRegistry.h"

namespace appui {
namespace {

// Two classes are registered here under string identifiers, so that other code can create them by
// name and drive them through invoke. DeclarantListWindow turns each operation name into a write
// to the form it creates on demand, while DeclarantRecord answers one operation on a record it
// holds by value. Both unwrap collection arguments with collectionOf, which starts from a null
// pointer and returns it for a Nothing variant, so callers test the result before using it.
runtime::CollectionPtr collectionOf(const runtime::Variant& value)
{
    runtime::CollectionPtr collection;
    if (!value.isNothing()) value.tryGetCollection(collection);
    return collection;
}

class DeclarantListWindow : public FormComponent {
public:
    // The handlers call form() when they run, not here, so the window is built by the first
    // property that reaches it or by Formulario.
    DeclarantListWindow()
    {
        m_dispatcher.add("booNUEVO", 1, [this](platform::Arguments& a, runtime::Variant&, runtime::Error* e) {
            return a[0].toBoolean(form()->booNUEVO, e);
        });
        m_dispatcher.add("Datos", 1, [this](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
            // An argument without a collection leaves Datos as it was and still counts as success;
            // colAcotacion below follows the same rule.
            if (auto data = collectionOf(a[0])) form()->Datos = data;
            return true;
        });
        m_dispatcher.add("strIdioma", 1, [this](platform::Arguments& a, runtime::Variant&, runtime::Error* e) {
            return a[0].toString(form()->strIdioma, e);
        });
        m_dispatcher.add("colAcotacion", 1, [this](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
            if (auto filter = collectionOf(a[0])) form()->colAcotacion = filter;
            return true;
        });
    }
    std::string typeName() const override { return "F_DECLARANTE_LISTA"; }

    QWidget* Formulario() override { return form(); }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error) override
    {
        return m_dispatcher.invoke(operation, arguments, result, error);
    }

private:
    F_DECLARANTE_LISTA* form()
    {
        // The pointer turns null when the window is destroyed, so the next call builds a new form,
        // without the properties written to the earlier one.
        if (!m_form) {
            m_form = new F_DECLARANTE_LISTA;
            m_form->ListaDeclaraciones = [](runtime::CollectionPtr p_Declarante) {
                Mdi* mdi = Mdi::principal();
                // Without the returns list in this build the main window says
                // so, and the declarant list stays.
                const bool available = platform::ComponentRegistry::isRegistered("Ostrelo.F_DECLARACION_LISTA");
                if (mdi) mdi->ListaDeclaraciones(std::move(p_Declarante), nullptr);
                // True needs both a main window and a registered list class; with no main window
                // nothing is opened and the result is false.
                return mdi && available;
            };
        }
        return m_form;
    }

    QPointer<F_DECLARANTE_LISTA> m_form;
    platform::Dispatcher m_dispatcher;
};

class DeclarantRecord : public runtime::Object, public platform::Dispatchable {
public:
    std::string typeName() const override { return "clsDeclarante"; }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error) override
    {
        // The table lives only for this call, so the captured this cannot outlast the record.
        platform::Dispatcher operations;
        operations.add("booNUEVO", 1, [this](platform::Arguments& a, runtime::Variant& r, runtime::Error*) {
            runtime::CollectionPtr declarant = collectionOf(a[0]);
            // The null test comes first because the collection is dereferenced next; a Nothing
            // argument gives false as the result, not an error.
            r = runtime::Variant(declarant && m_declarante.booNUEVO(*declarant));
            return true;
        });
        return operations.invoke(operation, arguments, result, error);
    }

private:
    declarants::clsDeclarante m_declarante;
};

}  // namespace

bool registerDeclarantWindows()
{
    // The && stops at the first failure, so the record class is registered only after the window
    // class has been.
    return platform::ComponentRegistry::registerClass<DeclarantListWindow>({"Ostrelo.F_DECLARANTE_LISTA"}) &&
           platform::ComponentRegistry::registerClass<DeclarantRecord>({"Ostrelo.clsDeclarante"});
}

}  // namespace appui
