// The official-file import window: the user picks a file in the official
// format and imports its invoices, into a new return (opened from the main
// menu) or into the return of the books window that opened it. After a
// successful import the books window opens on the imported return.
#pragma once

#include "app/ui/FormComponent.h"
#include "platform/Dispatchable.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace books {
class clsLibroFacturas;
}

namespace transferui {

class F_IMP340 : public QWidget {
public:
    explicit F_IMP340(QWidget* parent = nullptr);

    std::shared_ptr<books::clsLibroFacturas> objLibro;
    QWidget* frmLibro = nullptr;
    void Descargar();

    // The steps of the buttons, for the window's own use and for tests.
    void cmdElegir_Click();
    void cmdImportar_Click();
    void cmdSalir_Click();

    bool booBdModificada() const { return m_booBdModificada; }
    const runtime::CollectionPtr& colDeclarante() const { return m_colDeclarante; }
    const runtime::CollectionPtr& colDeclaracion() const { return m_colDeclaracion; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void MostrarFacturas();
    std::string strTexto(std::int32_t p_lngNumero, const std::string& p_strDefecto) const;

    bool m_loaded = false;
    bool m_booBdModificada = false;
    runtime::CollectionPtr m_colDeclarante, m_colDeclaracion;
    std::string m_strSustituida;  // the return the last import replaced
    QWidget* m_fra0 = nullptr;
    QLabel* m_lbl[7] = {};
    QLineEdit* m_txt = nullptr;
    QPushButton* m_cmd[2] = {};
    QPushButton* m_cmdSalir = nullptr;
};

// What the main window creates by class identifier; the books window sets
// objLibro and frmLibro on Formulario() before it shows it.
class F_IMP340Component : public appui::FormComponent {
public:
    F_IMP340Component();
    std::string typeName() const override { return "F_IMP340"; }
    QWidget* Formulario() override;
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    F_IMP340* m_form = nullptr;
    platform::Dispatcher m_dispatcher;
};

}  // namespace transferui
