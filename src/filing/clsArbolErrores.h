// The tree of the findings of a check (an import, a filing run): groups of
// errors linked by key, each group holding its own error entries. The
// builder owns every group in one flat collection, in the order of addition,
// so every parent comes before its children; a group holds only its
// children's keys. The tree never reads files or databases: its caller fills
// it, and the error tree window shows and prints it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGesMSG;

// One error of a group: description, field and value, each trimmed.
struct ErrorEntry {
    std::string strDescripcion;
    std::string strCampo;
    std::string strValor;
};

class clsGrupoErrores : public runtime::Object {
public:
    std::string typeName() const override { return "clsGrupoErrores"; }

    std::string strClave;
    std::string strClavePadre;
    std::string strDescripcion;
    bool booDesplegado = false;
    std::string strTipoGrupo;
    // The children's keys, each filed under itself, in the order attached.
    runtime::CollectionPtr colHijos = runtime::Collection::create();
    std::vector<ErrorEntry> colErrores;

    // Picture of the kind: 1 "ERROR", 2 "GRUPO", 3 "INFORMATIVO", else 0.
    std::int16_t intImagen() const;
    // Appends an entry of the three texts, trimmed; no limit applies here.
    void AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo, const std::string& p_strValor);
    // Entries of this group and of every group below it, the children found
    // by key in the builder's groups; 0 after a box when a child is missing.
    std::int32_t lngNumeroErrores(const runtime::Collection& p_colErrores) const;
    void EliminarHijo(const std::string& p_strClave);
};

using GrupoErroresPtr = std::shared_ptr<clsGrupoErrores>;

class clsArbolErrores {
public:
    clsArbolErrores();

    std::int32_t lngNumErrores() const { return m_lngNumErrores; }
    std::int32_t lngNumeroMaximoErrores() const { return m_lngNumeroMaximoErrores; }
    void lngNumeroMaximoErrores(std::int32_t p_lngMaximo) { m_lngNumeroMaximoErrores = p_lngMaximo; }
    // Every group, flat, each filed under its key.
    const runtime::CollectionPtr& colErrores() const { return m_colErrores; }
    void colErrores(runtime::CollectionPtr p_colErrores) { m_colErrores = std::move(p_colErrores); }
    bool booDemasiadosErrores() const { return m_booDemasiadosErrores; }
    void booDemasiadosErrores(bool p_booDemasiados) { m_booDemasiadosErrores = p_booDemasiados; }
    void strModelo(const std::string& p_strModelo) { m_strModelo = p_strModelo; }
    const std::string& modelName() const { return m_strModelo; }

    // Empties the tree; the limit and the model text stay.
    void Inicializar();
    // Keys are stored trimmed and in capitals. A repeated key is refused
    // after a box; a missing parent is said in a box and the group stays
    // without a parent link. An empty key is refused in a box too: the window
    // files its nodes by key and the pruning expects every key to be set.
    void AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave, const std::string& p_strClavePadre,
                      bool p_booDesplegado, const std::string& p_strTipoGrupo);
    // Each entry (a collection of texts) is completed in place to three texts
    // and added; the walk stops at the first group that is not found.
    void AgregarColeccionErrores(const std::string& p_strClaveGrupo, const runtime::Collection& p_colErrores);
    // True when stored or refused for the limit (then booDemasiadosErrores
    // is set); False after a box when the group, looked up by the key as
    // passed, is not there.
    bool booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                         const std::string& p_strCampo, const std::string& p_strValor);
    // Prunes the empty groups when asked and shows the window modally; a
    // tree without groups shows nothing.
    void MostrarVentana(const clsGesMSG& p_objGesMensajes, bool p_booEliminarNodosVacios = true);
    // Removes, pass after pass, every group with neither entries nor
    // children, leaves first, with a progress window.
    void EliminarNodosVacios(const clsGesMSG& p_objGesMensajes);

    // The group under a key, or null.
    GrupoErroresPtr group(const std::string& p_strClave) const;

private:
    std::int32_t m_lngNumErrores = 0;
    std::int32_t m_lngNumeroMaximoErrores = 500;
    runtime::CollectionPtr m_colErrores;
    bool m_booDemasiadosErrores = false;
    std::string m_strModelo;
};

namespace filing {

// What shows the error tree window: the Qt target installs the window; until
// then (batch runs, core tests) nothing is shown.
class ErrorTreeWindow {
public:
    virtual ~ErrorTreeWindow() = default;
    virtual void show(const clsGesMSG& p_objGesMensajes, const runtime::CollectionPtr& p_colErrores,
                      const std::string& p_strModelo);
};

ErrorTreeWindow& errorTreeWindow();
std::unique_ptr<ErrorTreeWindow> installErrorTreeWindow(std::unique_ptr<ErrorTreeWindow> p_Ventana);

}  // namespace filing
