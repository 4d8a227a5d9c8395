// The error tree: groups filed flat under their keys, linked to their parent
// by key, and the pruning of empty groups that runs before the window opens.
#include "filing/clsArbolErrores.h"

#include <utility>

#include "filing/FilingWindows.h"
#include "base/clsGesMSG.h"
#include "platform/Failure.h"
#include "platform/ProgressPace.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace {

// The text of an item; items that are no text read as the empty text.
std::string textOf(const runtime::Variant& p_Item)
{
    std::string text;
    p_Item.toString(text);
    return text;
}

GrupoErroresPtr groupIn(const runtime::Collection& p_colErrores, std::string_view p_strClave)
{
    const runtime::Variant* found = p_colErrores.find(runtime::Collection::Index(p_strClave));
    return found ? found->objectAs<clsGrupoErrores>() : nullptr;
}

}  // namespace

// ---- group -----------------------------------------------------------------

std::int16_t clsGrupoErrores::intImagen() const
{
    const std::string kind = runtime::trimUpper(strTipoGrupo);
    if (kind == "ERROR") return 1;
    if (kind == "GRUPO") return 2;
    if (kind == "INFORMATIVO") return 3;
    return 0;
}

void clsGrupoErrores::AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                                   const std::string& p_strValor)
{
    colErrores.push_back({runtime::trim(p_strMensaje), runtime::trim(p_strCampo), runtime::trim(p_strValor)});
}

std::int32_t clsGrupoErrores::lngNumeroErrores(const runtime::Collection& p_colErrores) const
{
    std::int32_t total = 0;
    const bool ok = platform::guarded("lngNumeroErrores", [&] {
        total = static_cast<std::int32_t>(colErrores.size());
        for (const runtime::Variant& key : *colHijos) {
            const std::string childKey = textOf(key);
            const GrupoErroresPtr child = groupIn(p_colErrores, childKey);
            if (!child) throw platform::Failure(runtime::systemText("errortree.childMissing", {childKey}), 5);
            total += child->lngNumeroErrores(p_colErrores);
        }
    });
    return ok ? total : 0;
}

void clsGrupoErrores::EliminarHijo(const std::string& p_strClave)
{
    platform::guarded("Eliminar Hijo", [&] {
        runtime::Error error;
        if (!colHijos->remove(runtime::Collection::Index(runtime::trimUpper(p_strClave)), &error))
            platform::raiseFailure(error);
    });
}

// ---- builder ---------------------------------------------------------------

clsArbolErrores::clsArbolErrores() { Inicializar(); }

void clsArbolErrores::Inicializar()
{
    m_colErrores = runtime::Collection::create();
    m_lngNumErrores = 0;
    m_booDemasiadosErrores = false;
}

GrupoErroresPtr clsArbolErrores::group(const std::string& p_strClave) const
{
    return groupIn(*m_colErrores, p_strClave);
}

void clsArbolErrores::AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                                   const std::string& p_strClavePadre, bool p_booDesplegado,
                                   const std::string& p_strTipoGrupo)
{
    auto grupo = std::make_shared<clsGrupoErrores>();
    grupo->strClave = runtime::trimUpper(p_strClave);
    grupo->strClavePadre = runtime::trimUpper(p_strClavePadre);
    grupo->booDesplegado = p_booDesplegado;
    grupo->strDescripcion = p_strTexto;
    grupo->strTipoGrupo = p_strTipoGrupo;

    if (grupo->strClave.empty()) {
        platform::MsgBox(runtime::systemText("errortree.emptyKey"), platform::vb::OKOnly);
        return;
    }
    if (!m_colErrores->add(runtime::Variant(grupo), grupo->strClave)) {
        platform::MsgBox(runtime::systemText("errortree.duplicateGroup", {grupo->strClave}), platform::vb::OKOnly);
        return;
    }
    if (grupo->strClavePadre.empty()) return;
    const GrupoErroresPtr padre = group(grupo->strClavePadre);
    if (!padre) {
        platform::MsgBox(runtime::systemText("errortree.parentMissing", {grupo->strClavePadre}),
                         platform::vb::Information);
        return;
    }
    padre->colHijos->add(runtime::Variant(grupo->strClave), grupo->strClave);
}

bool clsArbolErrores::booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                                      const std::string& p_strCampo, const std::string& p_strValor)
{
    if (m_lngNumErrores >= m_lngNumeroMaximoErrores) {
        m_booDemasiadosErrores = true;
        return true;
    }
    const GrupoErroresPtr grupo = group(p_strClaveGrupo);
    if (!grupo) {
        platform::MsgBox(runtime::systemText("errortree.groupMissing", {p_strClaveGrupo}), platform::vb::OKOnly);
        return false;
    }
    grupo->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
    ++m_lngNumErrores;
    return true;
}

void clsArbolErrores::AgregarColeccionErrores(const std::string& p_strClaveGrupo,
                                              const runtime::Collection& p_colErrores)
{
    platform::guarded("AgregarColeccionErrores", [&] {
        for (const runtime::Variant& item : p_colErrores) {
            runtime::Collection* entry = item.collectionPtr();
            if (!entry) throw platform::Failure(runtime::systemText("errortree.entryNotCollection"), 13);
            while (entry->count() < 3) entry->add(runtime::Variant(std::string()));
            auto text = [&](std::int32_t position) { return textOf(*entry->find(position)); };
            if (!booAgregarError(p_strClaveGrupo, text(1), text(2), text(3))) return;
        }
    });
}

void clsArbolErrores::EliminarNodosVacios(const clsGesMSG& p_objGesMensajes)
{
    filing::FilingWindows& windows = filing::filingWindows();
    std::unique_ptr<filing::ProgressWindow> progress = windows.createProgressWindow();
    progress->setCancelar(p_objGesMensajes.strMensaje("M_CANCELAR"));
    progress->setTitulo(p_objGesMensajes.strMensaje("M_GENERANDO_INFORME"));
    progress->setIncremento(1);
    progress->setTotal(100000);
    progress->Mostrar();
    const std::string wait = p_objGesMensajes.strMensaje("M_ESPERE");
    // A bar that only says the work goes on: moved a few times a second.
    platform::ProgressPace pace;
    auto step = [&] {
        if (!pace.due()) return;
        progress->Avanzar(wait);
        windows.processEvents();
    };

    bool failed = false;
    while (!failed) {
        std::vector<std::pair<std::string, std::string>> empties;
        for (const runtime::Variant& item : *m_colErrores) {
            const GrupoErroresPtr grupo = item.objectAs<clsGrupoErrores>();
            if (grupo && grupo->colHijos->isEmpty() && grupo->colErrores.empty())
                empties.emplace_back(grupo->strClave, grupo->strClavePadre);
            step();
        }
        if (empties.empty()) break;
        for (const auto& empty : empties) {
            const std::string& key = empty.first;
            const std::string& parentKey = empty.second;
            if (!parentKey.empty()) {
                failed |= !platform::guarded("Eliminar Nodos Vacios", [&] {
                    const GrupoErroresPtr padre = group(parentKey);
                    if (!padre) throw platform::Failure(runtime::systemText("errortree.parentMissing", {parentKey}), 5);
                    // A group left without a parent link is not among its
                    // parent's children.
                    if (padre->colHijos->contains(key)) padre->EliminarHijo(key);
                });
            }
            step();
        }
        for (const auto& pair : empties) {
            failed |= !platform::guarded("Eliminar Nodos Vacios", [&] {
                runtime::Error error;
                if (!m_colErrores->remove(runtime::Collection::Index(pair.first), &error)) platform::raiseFailure(error);
            });
            step();
        }
    }
    progress->Descargar();
}

void clsArbolErrores::MostrarVentana(const clsGesMSG& p_objGesMensajes, bool p_booEliminarNodosVacios)
{
    if (m_colErrores->isEmpty()) return;
    if (p_booEliminarNodosVacios) {
        filing::filingWindows().setBusy(true);
        EliminarNodosVacios(p_objGesMensajes);
        filing::filingWindows().setBusy(false);
    }
    platform::quietly([&] { filing::errorTreeWindow().show(p_objGesMensajes, m_colErrores, m_strModelo); });
}

// ---- window seam -----------------------------------------------------------

namespace filing {

void ErrorTreeWindow::show(const clsGesMSG&, const runtime::CollectionPtr&, const std::string&) {}

namespace {

std::unique_ptr<ErrorTreeWindow>& installedErrorTreeWindow()
{
    static std::unique_ptr<ErrorTreeWindow> window = std::make_unique<ErrorTreeWindow>();
    return window;
}

}  // namespace

ErrorTreeWindow& errorTreeWindow() { return *installedErrorTreeWindow(); }

std::unique_ptr<ErrorTreeWindow> installErrorTreeWindow(std::unique_ptr<ErrorTreeWindow> p_Ventana)
{
    if (!p_Ventana) p_Ventana = std::make_unique<ErrorTreeWindow>();
    return std::exchange(installedErrorTreeWindow(), std::move(p_Ventana));
}

}  // namespace filing
