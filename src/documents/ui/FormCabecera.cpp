// The header forms. Choosing a concept cascades: the years of its model are
// listed and one chosen, that year's periods are listed and one chosen; the
// year and period already chosen stay when the new lists hold them.
#include "documents/ui/FormCabecera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "base/QLG_FOR.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ui/B_Controles.h"
#include "screens/ui/GestorPantallasQt.h"

namespace documentsui {

namespace {

// Runs the header dialog of the three letters, with m_Definicion supplying the screen, object and
// property names that differ. The constructor builds the controls, Inicializar hands over the
// caller's letter, and the first showEvent loads the stored data and the lists. The chosen
// concept, model, year and period live in members that cbo_Click keeps in step with the combos;
// PAN_MEM writes those members into the letter's data and MEM_PAN restores all but the model from
// it. m_booCargando silences cbo_Click while code, not the user, fills the combos.
clsInterfazPantalla& interfazCabecera(const std::string& p_strPantalla)
{
    clsInterfazPantalla* screen = documents::pantallas().interfaz(p_strPantalla);
    if (!screen) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *screen;
}

// Makes the letter a form holds until Inicializar supplies another. Requerimiento leaves the
// switch and shares the final return, so a value outside the enumeration also yields a
// clsRequerimiento and no path ends without a result.
std::shared_ptr<documents::clsDocumento> cartaPropia(documents::TipoDocumento p_Tipo)
{
    switch (p_Tipo) {
    case documents::TipoDocumento::Rectificacion: return std::make_shared<documents::clsRectificacion>();
    case documents::TipoDocumento::Recurso: return std::make_shared<documents::clsRecurso>();
    case documents::TipoDocumento::Requerimiento: break;
    }
    return std::make_shared<documents::clsRequerimiento>();
}

QComboBox* listaCabecera(QWidget* p_Padre, int p_intIndice, int p_lngLeft, int p_lngTop, int p_lngWidth)
{
    auto* box = new QComboBox(p_Padre);
    box->setObjectName(baseui::controlObjectName("cbo", p_intIndice));
    // With typing ruled out, currentText() is either an entry of the list or empty, which
    // cbo_Click relies on when it compares texts.
    box->setEditable(false);
    baseui::setTwipsGeometry(box, p_lngLeft, p_lngTop, p_lngWidth, 315);
    return box;
}

}  // namespace

FormCabecera::FormCabecera(documents::TipoDocumento p_Tipo, QWidget* parent)
    : QDialog(parent), m_Definicion(documents::definicion(p_Tipo))
{
    platform::quietly([&] {
        // The form starts with a letter of its own so that m_objCarta has something to point to
        // before Inicializar. m_objPropia owns that letter, while m_objCarta is a plain pointer to
        // it.
        m_objPropia = cartaPropia(p_Tipo);
        m_objCarta = m_objPropia.get();
    });
    build();
}

FormCabecera::~FormCabecera()
{
    // The boxes are disconnected before the focus is cleared. In the other order the LostFocus
    // signal would run txt_LostFocus, and with it a full read and rewrite of the controls, on a
    // form being destroyed.
    for (ctlTextBox* box : findChildren<ctlTextBox*>()) disconnect(box, nullptr, this, nullptr);
    // A box that holds the focus loses it now, while it is whole: the
    // focus leaving it as the window is taken down reaches the box itself.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

// Each case must fill m_fra, all three m_cbo, both m_cmd and the year and period labels, because
// the connections after the switch and Form_Load use them whatever the letter. The combos keep one
// meaning throughout: 0 is the concept, 1 the year and 2 the period, as cbo_Click expects.
void FormCabecera::build()
{
    setObjectName(QString::fromUtf8(m_Definicion.strPantallaCabecera));
    switch (m_Definicion.tipo) {
    case documents::TipoDocumento::Requerimiento: {
        setWindowTitle(QString::fromUtf8("Datos Requerimiento_"));
        TamanoFijo(this, 6810, 2910);
        m_fra = Marco(this, "fra", 0, 0, 0, 6825, 2295);
        // A label over a box ends where the box, one line high, begins:
        // its letters below the line stay whole.
        Etiqueta(m_fra, "lblCab", 0, "Organo_", 240, 180, 1455, 255);
        // The number's label takes room from the body's box for its Basque text.
        Caja(m_fra, 0, 240, 480, 4095, 195);
        Etiqueta(m_fra, "lblCab", 2, "NºRequerimiento_", 4440, 180, 2175, 255);
        Caja(m_fra, 2, 4440, 480, 2175, 195);
        Etiqueta(m_fra, "lblCab", 1, "Concepto Impositivo_", 240, 840, 1575, 255);
        m_cbo[0] = listaCabecera(m_fra, 0, 240, 1080, 6375);
        m_lblEjercicio = Etiqueta(m_fra, "lblCab", 3, "Ejercicio_", 240, 1560, 855, 255);
        m_cbo[1] = listaCabecera(m_fra, 1, 240, 1800, 1335);
        m_lblPeriodo = Etiqueta(m_fra, "lblCab", 4, "Período_", 1800, 1560, 1455, 255);
        m_cbo[2] = listaCabecera(m_fra, 2, 1800, 1800, 3735);
        m_cmd[0] = Boton(this, 0, "Aceptar_", 4470, 2400, 1115, 435);
        m_cmd[1] = Boton(this, 1, "Cancelar_", 5610, 2400, 1115, 435);
        break;
    }
    case documents::TipoDocumento::Rectificacion: {
        setWindowTitle(QString::fromUtf8("Datos Rectificación_"));
        TamanoFijo(this, 6840, 2910);
        m_fra = Marco(this, "fra", 0, 0, 0, 6855, 2295);
        Etiqueta(m_fra, "lblCab", 0, "Organo_", 240, 180, 1455, 255);
        Caja(m_fra, 0, 240, 480, 5055, 195);
        Etiqueta(m_fra, "lblCab", 1, "Concepto Impositivo_", 240, 840, 1575, 255);
        m_cbo[0] = listaCabecera(m_fra, 0, 240, 1080, 6375);
        m_lblEjercicio = Etiqueta(m_fra, "lblCab", 2, "Ejercicio_", 240, 1560, 855, 255);
        m_cbo[1] = listaCabecera(m_fra, 1, 240, 1800, 1335);
        m_lblPeriodo = Etiqueta(m_fra, "lblCab", 3, "Período_", 1680, 1560, 1455, 255);
        m_cbo[2] = listaCabecera(m_fra, 2, 1680, 1800, 3735);
        m_cmd[0] = Boton(this, 0, "Aceptar_", 4500, 2400, 1115, 435);
        m_cmd[1] = Boton(this, 1, "Cancelar_", 5640, 2400, 1115, 435);
        break;
    }
    case documents::TipoDocumento::Recurso: {
        setWindowTitle(QString::fromUtf8("Identificación del acto recurrido_"));
        TamanoFijo(this, 7350, 5055);
        m_fra = Marco(this, "fra", 0, 0, 0, 7335, 4335);
        Etiqueta(m_fra, "lbl", 0, "", 120, 240, 6975, 615);
        Etiqueta(m_fra, "lbl", 1, "Descripción:_", 360, 960, 1095, 255);
        // Three columns side by side, each as wide as its longest Basque text.
        const int boxes[7][3] = {{360, 1320, 3720}, {360, 1680, 3720}, {360, 2040, 3720}, {4140, 1320, 1620},
                                 {4140, 1680, 1620}, {4140, 2040, 1620}, {5820, 1320, 1455}};
        const char* captions[7] = {"Liquidación a ingresar o devolver_", "Providencia de apremio_", "Embargos_",
                                   "Valoración_", "Compensación_", "Sanción_", "Otros_"};
        // Only the Recurso form creates these boxes; for the other letters m_chk is not filled
        // here, so code that reads it must first know which letter it has.
        for (int i = 0; i < 7; ++i) {
            m_chk[i] = Casilla(m_fra, i, captions[i], boxes[i][0], boxes[i][1], boxes[i][2], 255);
            connect(m_chk[i], &QCheckBox::toggled, this, [this, i] { chk_Click(i); });
        }
        Etiqueta(m_fra, "lbl", 2, "Organo ante el que se presenta el acto:_", 360, 2460, 3615, 255);
        Caja(m_fra, 0, 360, 2760, 4335, 195);
        // Two lines above its box for the Basque text, the last on the line of its neighbour's.
        Etiqueta(m_fra, "lbl", 3, "Nº de liquidación/expediente:_", 4800, 2265, 2415, 450)
            ->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        Caja(m_fra, 1, 4800, 2760, 2175, 195);
        Etiqueta(m_fra, "lbl", 4, "Concepto impositivo:_", 360, 3000, 1695, 255);
        m_cbo[0] = listaCabecera(m_fra, 0, 360, 3240, 6615);
        m_lblEjercicio = Etiqueta(m_fra, "lbl", 5, "Ejercicio_", 360, 3600, 1455, 255);
        m_cbo[1] = listaCabecera(m_fra, 1, 360, 3840, 1455);
        m_lblPeriodo = Etiqueta(m_fra, "lbl", 7, "Período_", 1920, 3600, 1455, 255);
        m_cbo[2] = listaCabecera(m_fra, 2, 1920, 3840, 2775);
        Etiqueta(m_fra, "lbl", 6, "Importe:_", 4800, 3660, 975, 255);
        Caja(m_fra, 4, 4800, 3960, 2175, 195);
        m_cmd[0] = Boton(this, 0, "Aceptar_", 4965, 4560, 1115, 435);
        m_cmd[1] = Boton(this, 1, "Cancelar_", 6120, 4560, 1115, 435);
        break;
    }
    }
    // Connected when the combos are still empty, so nothing fires during construction. From here
    // on a change made by code raises the same signal as one made by the user, which is why
    // m_booCargando is needed.
    for (int i = 0; i < 3; ++i)
        connect(m_cbo[i], &QComboBox::currentIndexChanged, this, [this, i] { cbo_Click(i); });
    for (ctlTextBox* box : m_fra->findChildren<ctlTextBox*>())
        connect(box, &ctlTextBox::LostFocus, this, [this] { txt_LostFocus(); });
    for (int i = 0; i < 2; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    (new EnterComoTab(this))->Vigilar();
}

// Call it before the form is first shown: Form_Load takes the letter, language and model from
// here. The model is a starting value, replaced when the stored letter has one that is not blank.
void FormCabecera::Inicializar(documents::clsDocumento& p_objCarta, const std::string& p_strIdioma,
                               const std::string& p_strModelo, bool p_booAlta)
{
    platform::guarded(m_Definicion.tipo == documents::TipoDocumento::Rectificacion ? "Inicializar" : "Pasar Clase",
                      [&] { m_objPropia.reset(); });
    // The form's own letter is gone by now, so the pointer must move to the caller's. That object
    // is not owned and must outlive the form's use of it.
    m_objCarta = &p_objCarta;
    m_strIdioma = p_strIdioma;
    m_booAlta = p_booAlta;
    m_strModelo = p_strModelo;
}

void FormCabecera::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    // Set before loading, so a later show event, such as the one after minimizing, does not load
    // again over the user's edits. txt_LostFocus also tests this flag.
    m_loaded = true;
    Form_Load();
}

// The answer follows m_strModelo, which changes with the concept, so it can differ from one call
// to the next while the form is open.
bool FormCabecera::booModeloConOrganoEscrito() const
{
    return runtime::isOneOf(m_strModelo, {"200", "208", "220"});
}

// Every step is guarded separately, and a return inside one leaves that step alone: when
// booBAS_MEM gives false, the stored data is skipped but the concept list is still loaded. The
// order matters, since the screen name serves all later steps and the stored model decides how the
// body's box and the lists are treated.
void FormCabecera::Form_Load()
{
    m_booCargando = true;
    auto step = [&](auto&& work) { platform::guarded("Form load", work); };
    const std::string objeto = m_Definicion.strObjeto;
    step([&] { m_strPantalla = m_Definicion.strPantallaCabecera; });
    step([&] { AplicarPantalla(m_strPantalla, this, m_strIdioma, false); });
    step([&] {
        screensui::InicializarInterfaz(documents::pantallas(), this, documents::objetos(), m_strPantalla, m_strIdioma);
    });
    step([&] {
        runtime::Collection stored;
        if (!m_objCarta->booBAS_MEM(stored)) return;
        std::string model;
        documents::objetos().RecuperarValor(objeto, m_Definicion.propiedad("MODELO"), model,
                                            documents::instancia(stored, objeto));
        // A blank stored model, as a new letter may have, leaves the one given to Inicializar in
        // force.
        if (!runtime::trim(model).empty()) m_strModelo = model;
        MEM_PAN(stored);
    });
    step([&] {
        const std::string body = m_objCarta->objPeriodo->strDescripcionOrgano(m_strIdioma);
        // For these models on the identification form, the body's box is left as MEM_PAN filled
        // it. chk_Click fills or releases it according to the first check box.
        if (booIdentificacion() && booModeloConOrganoEscrito()) return;
        MostrarValor(this, m_Definicion.propiedad("ORGANO"), body, m_strPantalla, objeto, false, false);
        // The box is disabled in every case but one: an identification whose body has no
        // description stays open, so that the user can type it. The other two letters disable it
        // even when the text is blank.
        if (!booIdentificacion() || !runtime::trim(body).empty())
            screensui::DesHabilitar(documents::pantallas(), objeto, m_Definicion.propiedad("ORGANO"), this,
                                    m_strPantalla, false);
    });
    // Lifted before the lists are loaded, so that a selection made while filling them can reach
    // cbo_Click.
    m_booCargando = false;
    step([&] { m_objCarta->objPeriodo->CargarListaConceptos(m_Listas, m_strModelo, m_strIdioma); });
    // Called directly because filling the list need not raise a signal. If the concept shown
    // differs from m_strConcepto, this takes over its text and model; if it is the same, the call
    // returns at once and the model stays.
    step([&] { cbo_Click(0); });
    step([&] {
        if (m_objCarta->booSinEjercicioyPeriodo) {
            for (QWidget* hidden : {static_cast<QWidget*>(m_cbo[1]), static_cast<QWidget*>(m_cbo[2]),
                                    static_cast<QWidget*>(m_lblEjercicio), static_cast<QWidget*>(m_lblPeriodo)})
                hidden->hide();
            // Only the two shorter forms shrink. On the identification form the amount's box
            // shares the row of the year and period, so the row stays in use. In twips, the frame
            // goes from 2295 to 1600, still below the concept's combo, which ends at 1080 + 315 =
            // 1395. The buttons rise from 2400 to 1700 and the window drops from 2910 to 2600.
            if (!booIdentificacion()) {
                // The buttons move up into the freed row.
                m_fra->setFixedHeight(baseui::pixels(1600));
                for (QPushButton* button : m_cmd) button->move(button->x(), baseui::pixels(1700));
                setFixedHeight(baseui::pixels(2600));
            }
            return;
        }
        // Needed even after cbo_Click(0), which returns before loading any list when the concept
        // has not changed, the usual case for a stored letter. Years come first because the
        // periods are requested for m_strEjercicio.
        m_objCarta->objPeriodo->CargarListaEjercicios(m_Listas, m_strEjercicio, m_strModelo);
        m_objCarta->objPeriodo->CargarListaPeriodos(m_Listas, m_strPeriodo, m_strModelo, m_strEjercicio);
    });
}

void FormCabecera::cbo_Click(int p_intIndice)
{
    if (m_booCargando) return;
    platform::guarded(booIdentificacion() ? "cbo_change" : "cbo_click", [&] {
        QComboBox* box = m_cbo[p_intIndice];
        const std::string text = box->currentText().toStdString();
        documents::clsGestorPeriodos& periods = *m_objCarta->objPeriodo;
        switch (p_intIndice) {
        case 0:
            // Choosing the same concept again stops here, so the year and period lists are not
            // rebuilt for nothing.
            if (text == m_strConcepto) return;
            m_strConcepto = text;
            // The model is found by position, so the combo must keep the order in which
            // CargarListaConceptos filled it; sorting the box would pair concepts with the wrong
            // models.
            m_strModelo = periods.strObtenerModeloporIndice(box->currentIndex());
            if (m_objCarta->booSinEjercicioyPeriodo) return;
            periods.CargarListaEjercicios(m_Listas, m_strEjercicio, m_strModelo);
            periods.CargarListaPeriodos(m_Listas, m_strPeriodo, m_strModelo, m_strEjercicio);
            return;
        case 1:
            if (text == m_strEjercicio) return;
            m_strEjercicio = text;
            periods.CargarListaPeriodos(m_Listas, m_strPeriodo, m_strModelo, m_strEjercicio);
            return;
        default:
            // The period is kept as the number in the entry's data, not as its visible text: data
            // 5 becomes "5". Emptying the list raises the signal with index -1, which is passed
            // over so that the earlier period survives for the new list.
            if (box->currentIndex() >= 0) m_strPeriodo = std::to_string(box->currentData().toInt());
            return;
        }
    });
}

// Only the first check box has an effect, and only for the models whose body is typed.
// m_booCargando is not consulted, so if loading a stored appeal ticks that box, the body is filled
// in and its box disabled just as after a click. booIdentificacion() is tested before m_chk[0] is
// touched.
void FormCabecera::chk_Click(int p_intIndice)
{
    if (p_intIndice != 0 || !booIdentificacion()) return;
    platform::guarded("chk_click", [&] {
        if (!booModeloConOrganoEscrito()) return;
        const std::string objeto = m_Definicion.strObjeto;
        if (m_chk[0]->isChecked()) {
            const std::string body = m_objCarta->objPeriodo->strDescripcionOrgano(m_strIdioma);
            MostrarValor(this, "RECU_ORGANO", body, m_strPantalla, objeto, true, true);
            // With no description to show, the box stays as it is and the user can still write in
            // it.
            if (!runtime::trim(body).empty())
                screensui::DesHabilitar(documents::pantallas(), objeto, "RECU_ORGANO", this, m_strPantalla, false);
        } else {
            screensui::Habilitar(documents::pantallas(), objeto, "RECU_ORGANO", this, m_strPantalla);
        }
    });
}

// Builds a fresh instance from the controls and the members. Nothing is stored here: cmd_Click
// validates and stores the result, while txt_LostFocus only shows it again.
bool FormCabecera::PAN_MEM(runtime::Collection& p_colDatos)
{
    return platform::guarded("PAN->MEM", [&] {
        const std::string objeto = m_Definicion.strObjeto;
        auto instance = runtime::Collection::create();
        if (!m_objCarta->booNuevo(*instance)) return false;
        // An earlier instance under the same key is removed first, so the collection ends up with
        // just the new one.
        if (p_colDatos.contains(objeto)) p_colDatos.remove(objeto);
        p_colDatos.add(runtime::Variant(instance), objeto);
        screensui::QtFormControls controls(this);
        if (!interfazCabecera(m_strPantalla).booPAN_MEM(controls, p_colDatos, documents::objetos())) return false;
        objects::clsgestorObjetos& dictionary = documents::objetos();
        // These come from the members rather than the combos, and after booPAN_MEM, so they have
        // the last word over anything the screen wrote to the same properties. The year goes in as
        // a number, "2004" as 2004, and the period's description is derived again from its code so
        // that the two agree.
        dictionary.AsignarValor(objeto, m_Definicion.propiedad("CONC_IMP"), runtime::Variant(m_strConcepto), *instance);
        dictionary.AsignarValor(objeto, m_Definicion.propiedad("MODELO"), runtime::Variant(m_strModelo), *instance);
        dictionary.AsignarValor(objeto, m_Definicion.propiedad("EJERCICIO"),
                                runtime::Variant(QLG_FOR::lngBAS_VAL(m_strEjercicio)), *instance);
        dictionary.AsignarValor(objeto, m_Definicion.propiedad("PERIODO"), runtime::Variant(m_strPeriodo), *instance);
        dictionary.AsignarValor(objeto, m_Definicion.propiedad("PER_DES"),
                                runtime::Variant(documents::PRINCIPAL::strDescripcionPeriodo(m_strPeriodo, m_strIdioma)),
                                *instance);
        return true;
    });
}

void FormCabecera::MEM_PAN(runtime::Collection& p_colDatos)
{
    const char* title = m_Definicion.tipo == documents::TipoDocumento::Requerimiento   ? "(Cabecera requerimiento)MEM->PAN"
                        : m_Definicion.tipo == documents::TipoDocumento::Rectificacion ? "(Cabecera rectificación)MEM->PAN"
                                                                                       : "(Identificación)MEM->PAN";
    platform::guarded(title, [&] {
        const std::string objeto = m_Definicion.strObjeto;
        screensui::QtFormControls controls(this);
        interfazCabecera(m_strPantalla).booMEM_PAN(controls, p_colDatos, documents::objetos());
        runtime::Collection& instance = documents::instancia(p_colDatos, objeto);
        // The year is stored as a number but compared as text in cbo_Click, so 2004 becomes
        // "2004". If the instance supplies none, the starting 0 gives "0".
        std::int32_t year = 0;
        documents::objetos().RecuperarValor(objeto, m_Definicion.propiedad("CONC_IMP"), m_strConcepto, instance);
        documents::objetos().RecuperarValor(objeto, m_Definicion.propiedad("EJERCICIO"), year, instance);
        documents::objetos().RecuperarValor(objeto, m_Definicion.propiedad("PERIODO"), m_strPeriodo, instance);
        m_strEjercicio = std::to_string(year);
        // The flag is saved and put back rather than cleared, because Form_Load calls this with it
        // already set and needs it to stay so until its own loading ends. Without it, each combo
        // filled here would start the cascade in cbo_Click and could replace the values just read.
        const bool loading = m_booCargando;
        m_booCargando = true;
        m_objCarta->objPeriodo->MostrarValoresCombo(m_Listas, m_strModelo, m_strEjercicio, m_strPeriodo,
                                                   m_objCarta->booSinEjercicioyPeriodo);
        m_booCargando = loading;
    });
}

// Sends the whole form through PAN_MEM and MEM_PAN, so what was typed reappears as the screen
// definition presents it. If the reading fails, the text stays as typed. Before Form_Load
// m_strPantalla is not yet set and no screen could be found, hence the test of m_loaded.
void FormCabecera::txt_LostFocus()
{
    if (!m_loaded || !isVisible()) return;
    runtime::Collection data;
    if (PAN_MEM(data)) MEM_PAN(data);
}

void FormCabecera::cmd_Click(int p_intIndice)
{
    if (p_intIndice != 0) {
        reject();
        return;
    }
    platform::guarded("cmd_click", [&] {
        runtime::Collection data;
        // Each early return leaves the dialog open with its contents, so the user can correct them
        // and try again.
        if (!PAN_MEM(data)) return;
        std::string field;
        if (!m_objCarta->booValidar(documents::instancia(data, m_Definicion.strObjeto), m_strIdioma, field,
                                    m_strPantalla)) {
            // booValidar reports the offending property through field; when it is blank, no
            // control can be given the focus.
            if (!runtime::trim(field).empty())
                screensui::Enfocar(documents::pantallas(), m_Definicion.strObjeto, field, this, m_strPantalla);
            return;
        }
        if (!m_objCarta->booMEM_BAS(data, m_strIdioma, m_Definicion.strConexionCabecera, m_booAlta, false)) return;
        // Reached only after the letter has been stored, so booAceptar and the accepted result
        // always go together with saved data.
        booAceptar = true;
        accept();
    });
}

}  // namespace documentsui
