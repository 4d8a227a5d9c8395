// The suspension-request form of an appeal.
#include "documents/ui/F_SOL_SUSPENSION.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "documents/ui/DocumentForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ui/B_Controles.h"
#include "screens/ui/GestorPantallasQt.h"

namespace documentsui {

namespace {

// Shows the guarantees offered with an appeal's suspension request and stores them when Aceptar is
// clicked. Inicializar has to run before the dialog is first shown, because showEvent then calls
// Form_Load, which works through m_objRecurso. MEM_PAN carries data to the controls and PAN_MEM
// brings it back, both through the screen registered under kPantalla. cmd_Click reads, validates
// and stores in that order; a request that fails any of these steps leaves the dialog open.
constexpr const char* kPantalla = "F_SOL_SUSPENSION";

// Turns a null screen pointer into an ObjectNotSet failure, so MEM_PAN and PAN_MEM can use the
// reference without testing it.
clsInterfazPantalla& interfazSolicitud()
{
    clsInterfazPantalla* screen = documents::pantallas().interfaz(kPantalla);
    if (!screen) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *screen;
}

}  // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION(QWidget* parent) : QDialog(parent)
{
    setObjectName(kPantalla);
    setWindowTitle(QString::fromUtf8("Solicitud de suspensión_"));
    TamanoFijo(this, 8655, 4815);
    QFrame* frame = Marco(this, "fra", 0, 0, 0, 8655, 4215);
    Etiqueta(frame, "lbl", 0, "", 240, 240, 8295, 615);
    Casilla(frame, 0, "Depósito en dinero efectivo o valores públicos en la Tesorería Foral._", 480, 840, 7605, 255);
    Casilla(frame, 1, "Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de Garantía Recíproca._",
            480, 1410, 7605, 480);
    Casilla(frame, 3, "Seguro de caución._", 480, 2040, 7605, 255);
    Etiqueta(frame, "lbl", 1, "", 720, 2640, 6915, 495);
    Etiqueta(frame, "lbl", 3, "", 240, 3600, 8055, 495);
    m_cmd[0] = Boton(this, 0, "Aceptar_", 6210, 4320, 1115, 435);
    m_cmd[1] = Boton(this, 1, "Cancelar_", 7350, 4320, 1115, 435);
    // The index is captured by value because a click comes long after the loop has ended.
    for (int i = 0; i < 2; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    (new EnterComoTab(this))->Vigilar();
}

void F_SOL_SUSPENSION::Inicializar(documents::clsDocumento& p_objRecurso, const std::string& p_strIdioma,
                                   bool p_booAlta)
{
    platform::guarded("Inicializar", [&] {
        // Only the address is kept, so the caller's object must stay alive for as long as the
        // dialog works with it.
        m_objRecurso = &p_objRecurso;
        m_strIdioma = p_strIdioma;
        m_booAlta = p_booAlta;
    });
}

void F_SOL_SUSPENSION::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden or minimized window returns. Loading a second time
    // would overwrite ticks not yet stored.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_SOL_SUSPENSION::Form_Load()
{
    platform::guarded("Form load", [&] {
        AplicarPantalla(kPantalla, this, m_strIdioma, false);
        screensui::InicializarInterfaz(documents::pantallas(), this, documents::objetos(), kPantalla, m_strIdioma);
        runtime::Collection stored;
        // The result is not tested: MEM_PAN runs with whatever the collection then holds.
        m_objRecurso->booBAS_MEM(stored);
        MEM_PAN(stored);
    });
}

void F_SOL_SUSPENSION::MEM_PAN(runtime::Collection& p_colDatos)
{
    platform::guarded("(Solicitud)MEM->PAN", [&] {
        screensui::QtFormControls controls(this);
        interfazSolicitud().booMEM_PAN(controls, p_colDatos, documents::objetos());
    });
}

bool F_SOL_SUSPENSION::PAN_MEM(runtime::Collection& p_colDatos)
{
    return platform::guarded("(Solicitud)PAN->MEM", [&] {
        auto instance = runtime::Collection::create();
        if (!m_objRecurso->booNuevo(*instance)) return false;
        // The new instance goes in under "RECURSO" before the controls are read; cmd_Click later
        // fetches it for validation by the same key.
        p_colDatos.add(runtime::Variant(instance), "RECURSO");
        screensui::QtFormControls controls(this);
        return interfazSolicitud().booPAN_MEM(controls, p_colDatos, documents::objetos());
    });
}

void F_SOL_SUSPENSION::cmd_Click(int p_intIndice)
{
    if (p_intIndice != 0) {
        reject();
        return;
    }
    platform::guarded("cmd_click", [&] {
        runtime::Collection data;
        if (!PAN_MEM(data)) return;
        std::string field;
        if (!m_objRecurso->booValidar(documents::instancia(data, "RECURSO"), m_strIdioma, field, kPantalla)) {
            // A blank field name means there is no control to point at, so the focus stays where
            // it is.
            if (!runtime::trim(field).empty())
                screensui::Enfocar(documents::pantallas(), "RECURSO", field, this, kPantalla);
            return;
        }
        if (!m_objRecurso->booMEM_BAS(data, m_strIdioma, "RECURSO_SOLICITUD", m_booAlta, false)) return;
        // Set only once booMEM_BAS has succeeded, so a caller can tell a stored request from a
        // cancelled one.
        booAceptar = true;
        accept();
    });
}

}  // namespace documentsui
