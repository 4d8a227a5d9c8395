// The persons form. A postal code gets its zeros in front when the user
// leaves its box, but at the end when OK completes one that never passed
// through the box: a handed-over "480" is stored as "48000", "7" as "07000".
#include "documents/ui/F_PERSONAS.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "documents/clsValidaciones.h"
#include "documents/ui/DocumentForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ui/B_Controles.h"
#include "screens/ui/GestorPantallasQt.h"
#include "validation/General.h"
#include "validation/clsValNIF.h"

namespace documentsui {

namespace {

// Lays out, fills, checks and saves the data of a letter's two persons, the taxpayer and the
// representative, with optional bank boxes. One table of fields drives the building of both
// halves. Inicializar must come before the first showing, because Form_Load uses the letter object
// and the screen name it stored; MEM_PAN then fills the boxes from the persons handed over or from
// the stored letter. OK goes the other way: PAN_MEM gathers the boxes into a new instance, the
// letter object validates it, and booGuardarPersonas saves it before the form closes.
struct Campo {
    const char* clave;
    int contribuyente, representante;  // txt indexes
    int left, width;
    int fila;  // 0, 1 or 2
    int lblContribuyente, lblRepresentante;
    const char* caption;
};

// The order of the entries is the order in which the boxes are made, and so the Tab order; the box
// numbers do not follow it. Escalera, for example, is box 24 or 26 but stands between boxes 7 and
// 8, or 17 and 18. A new entry needs box and label numbers that no other entry or the bank row
// uses.
constexpr Campo kCampos[] = {
    {"NIF", 4, 14, 240, 1575, 0, 0, 19, "NIF_"},
    {"NOM", 5, 15, 1920, 6495, 0, 1, 18, "Apellidos y nombre_"},
    {"VIA", 6, 16, 240, 4095, 1, 2, 17, "Domicilio Fiscal:"},
    {"NUM", 7, 17, 4440, 735, 1, 3, 16, "Nº portal_"},
    {"ESC", 24, 26, 5280, 615, 1, 21, 23, "Escalera_"},
    {"PISO", 8, 18, 6000, 735, 1, 4, 15, "Piso_"},
    {"PTA", 25, 27, 6840, 615, 1, 22, 24, "Puerta_"},
    {"CPO", 9, 19, 7560, 855, 1, 5, 14, "Cod.Postal_"},
    {"MUN", 10, 20, 240, 1575, 2, 6, 13, "Municipio_"},
    {"PRO", 11, 21, 1920, 1575, 2, 7, 12, "Provincia_"},
    {"TEL", 12, 22, 3600, 1575, 2, 8, 11, "Teléfono_"},
    {"EMAIL", 13, 23, 5280, 3135, 2, 9, 10, "e-mail_"},
};

// Raises a failure when the screen has no interface, so callers can use the reference without a
// test; both call it inside a guarded block.
clsInterfazPantalla& interfazPersonas(const std::string& p_strPantalla)
{
    clsInterfazPantalla* screen = documents::pantallas().interfaz(p_strPantalla);
    if (!screen) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *screen;
}

}  // namespace

// Returns the identifier as the validator formats it, not a verdict on it; the check comes with
// OK.
std::string F_PERSONAS::strNifAlSalir(const std::string& p_strTexto)
{
    validation::clsValNIF validator;
    validator.booAutoFormato(true);
    validator.strValor(p_strTexto);
    return validator.strValor();
}

// Blank text and text worth zero, such as "000", empty the box. A shorter code is filled up to
// five characters, so "1001" becomes "01001"; five or more characters stay as typed, apart from
// outer blanks.
std::string F_PERSONAS::strCodigoPostalAlSalir(const std::string& p_strTexto)
{
    const std::string text = runtime::trim(p_strTexto);
    if (documents::dblValorNumerico(text) == 0) return "";
    if (runtime::charCount(text) < 5) return validation::General::strAlinCadenaDer(text, 5, "0");
    return text;
}

// An empty code stays empty. A value below ten is rewritten as a zero and its digit, and whatever
// is then shorter than five gets zeros at the end: "01" has value 1, becomes "01" again and ends
// as "01000", while "48" ends as "48000". A code of five characters worth ten or more is returned
// unchanged.
std::string F_PERSONAS::strCodigoPostalCompletado(const std::string& p_strValor)
{
    if (p_strValor.empty()) return p_strValor;
    std::string code = p_strValor;
    const double value = documents::dblValorNumerico(code);
    if (value < 10) code = "0" + std::to_string(static_cast<long long>(value));
    const std::size_t length = runtime::charCount(code);
    if (length < 5) code.append(5 - length, '0');
    return code;
}

F_PERSONAS::F_PERSONAS(QWidget* parent) : QDialog(parent) { build(); }

F_PERSONAS::~F_PERSONAS()
{
    // The boxes are disconnected before the focus is cleared; otherwise the box losing it could
    // call txt_LostFocus on a form that is being destroyed.
    for (ctlTextBox* box : m_txt)
        if (box) disconnect(box, nullptr, this, nullptr);
    // A box that holds the focus loses it now, while it is whole: the
    // focus leaving it as the window is taken down reaches the box itself.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void F_PERSONAS::build()
{
    setObjectName("F_PERSONAS");
    setWindowTitle(QString::fromUtf8("Recurso de reposición_"));
    TamanoFijo(this, 8655, 5655);
    m_fra1 = Marco(this, "fra", 1, 0, 0, 8655, 2775);
    m_fra2 = Marco(this, "fra", 2, 0, 2790, 8655, 2235);
    auto* line = new QFrame(m_fra2);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    baseui::setTwipsGeometry(line, 0, 0, 8655, 15);
    QLabel* taxpayer = Etiqueta(m_fra1, "lbl", 26, "Recurrente_", 240, 90, 3000, 255);
    QLabel* representative = Etiqueta(m_fra2, "lbl", 25, "Representante_", 240, 120, 3000, 255);
    for (QLabel* heading : {taxpayer, representative}) heading->setFont(baseui::formFont(8.25, true));
    // One line for each person, one value for each of the three rows, measured inside that
    // person's frame. A label stands 270 above its box: the taxpayer's first row has boxes at 660
    // and labels at 390.
    const int rowTops[2][3] = {{660, 1260, 1860}, {720, 1320, 1920}};
    // The boxes are made in the order Tab and Enter walk them: the rows on
    // screen, the taxpayer's (with the bank row) before the representative's.
    for (int who = 0; who < 2; ++who) {
        QFrame* frame = who == 0 ? m_fra1 : m_fra2;
        for (const Campo& c : kCampos) {
            const int top = rowTops[who][c.fila];
            const int index = who == 0 ? c.contribuyente : c.representante;
            m_txt[index] = Caja(frame, index, c.left, top, c.width, 195);
            // A narrow box's label is wider than the box: a centred one by as
            // much at each side, the postal code's (right-aligned) to the left
            // only, so that its text ends with its box at the form's margin.
            const std::string key = c.clave;
            const bool centred = key == "NUM" || key == "ESC" || key == "PISO" || key == "PTA";
            // Worked through: the postal code box starts at 7560 and is 855 wide, so its label
            // starts at 7360 with width 1055, and both end at 8415. The 735 wide NUM box at 4440
            // gets a label from 4340, 935 wide, which overhangs by 100 at each side.
            const int extra = c.width < 1000 ? 200 : 0;
            const int left = key == "CPO" ? c.left - extra : centred ? c.left - extra / 2 : c.left;
            QLabel* label = Etiqueta(frame, "lbl", who == 0 ? c.lblContribuyente : c.lblRepresentante, c.caption,
                                     left, top - 270, c.width + extra, 255);
            label->setWordWrap(false);
            if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            if (key == "CPO") label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (who == 0) {
            // Above its boxes as every label of the form, clear of them.
            m_lblBanco = Etiqueta(m_fra1, "lbl", 20, "Datos bancarios_", 240, 2460 - 270, 3000, 255);
            const int bank[4][2] = {{240, 735}, {1080, 735}, {1920, 375}, {2400, 1815}};
            // The bank boxes take numbers 0 to 3, which the field table leaves free; Form_Load
            // hides them by these numbers.
            for (int i = 0; i < 4; ++i) m_txt[i] = Caja(m_fra1, i, bank[i][0], 2460, bank[i][1], 195);
        }
    }
    m_cmd[0] = Boton(this, 0, "&Aceptar_", 6315, 5160, 1115, 435);
    m_cmd[1] = Boton(this, 1, "&Cancelar_", 7470, 5160, 1115, 435);
    for (int i = 0; i < 2; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    // Only the two identifiers (4 and 14) and the two postal codes (9 and 19) are reformatted on
    // leaving; txt_LostFocus tells the pairs apart by these numbers.
    for (int i : {4, 14, 9, 19})
        connect(m_txt[i], &ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    (new EnterComoTab(this))->Vigilar();
}

// The letter object is kept by address, so it must outlive the form. A null collection does not
// replace the one already held, which matters because MEM_PAN reads both without testing for null.
void F_PERSONAS::Inicializar(documents::clsDocumento& p_objClase, const std::string& p_strObjeto,
                             const std::string& p_strIdioma, bool p_booAlta, const std::string& p_strConPer,
                             const std::string& p_strConRep, const std::string& p_strConMod,
                             const std::string& p_strNombre, const std::string& p_strCabPer,
                             const std::string& p_strCabRep, bool p_booDatosBancarios,
                             runtime::CollectionPtr p_colRecurrente, runtime::CollectionPtr p_colRepresentante)
{
    platform::guarded("Inicializar", [&] {
        m_objClase = &p_objClase;
        m_strObjeto = p_strObjeto;
        m_strIdioma = p_strIdioma;
        m_booAlta = p_booAlta;
        m_strConPer = p_strConPer;
        m_strConRep = p_strConRep;
        m_strConMod = p_strConMod;
        m_strNombre = p_strNombre;
        m_strCabPer = p_strCabPer;
        m_strCabRep = p_strCabRep;
        m_booDatosBancarios = p_booDatosBancarios;
        if (p_colRecurrente) m_colRecurrente = std::move(p_colRecurrente);
        if (p_colRepresentante) m_colRepresentante = std::move(p_colRepresentante);
    });
}

void F_PERSONAS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The form is filled at its first showing only; filling it again would overwrite what the user
    // has typed.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// The screen's settings, its interface and the layout come first, each step in a guard of its own,
// and MEM_PAN fills the boxes last.
void F_PERSONAS::Form_Load()
{
    auto step = [&](auto&& work) { platform::guarded("Form Load", work); };
    step([&] { AplicarPantalla(m_strNombre, this, m_strIdioma, false); });
    step([&] {
        screensui::InicializarInterfaz(documents::pantallas(), this, documents::objetos(), m_strNombre, m_strIdioma);
    });
    step([&] {
        if (!m_booDatosBancarios) {
            // The bank row is the lowest of the upper frame, so without it the frame loses 450 at
            // the bottom: 2775 becomes 2325, still clear of the last row, which ends at 2055.
            // Everything below moves up by the same amount and the form shrinks with it.
            const int shift = baseui::pixels(450);
            m_fra1->setFixedHeight(m_fra1->height() - shift);
            m_fra2->move(m_fra2->x(), m_fra2->y() - shift);
            for (QPushButton* button : m_cmd) button->move(button->x(), button->y() - shift);
            setFixedHeight(height() - shift);
        }
        m_lblBanco->setVisible(m_booDatosBancarios);
        for (int i = 0; i < 4; ++i) m_txt[i]->setVisible(m_booDatosBancarios);
    });
    MEM_PAN();
}

// The person's values are stored under bare keys and shown in fields named with the prefix, so the
// same loop serves the taxpayer and the representative.
void F_PERSONAS::CargarPersona(const runtime::Collection& p_colPersona, const std::string& p_strPrefijo)
{
    platform::guarded("Cargar datos persona", [&] {
        for (const char* key : documents::kClavesPersona)
            MostrarValor(this, p_strPrefijo + key, documents::strTextoClave(p_colPersona, key), m_strNombre,
                         m_strObjeto, true, true);
    });
}

void F_PERSONAS::MEM_PAN()
{
    platform::guarded("MEM->PAN", [&] {
        // A taxpayer fixed by the program that opened the letter is not edited here.
        if (!m_colRecurrente->isEmpty()) m_txt[4]->setEnabledBox(false);
        // A letter not yet stored shows the persons handed to Inicializar, and an empty collection
        // leaves its boxes alone. A stored letter is read from the database instead, and the
        // persons handed over are then not shown.
        if (m_objClase->booPrimeraVez) {
            if (!m_colRecurrente->isEmpty()) CargarPersona(*m_colRecurrente, m_strCabPer);
            if (!m_colRepresentante->isEmpty()) CargarPersona(*m_colRepresentante, m_strCabRep);
            return;
        }
        runtime::Collection stored;
        m_objClase->booBAS_MEM(stored);
        screensui::QtFormControls controls(this);
        interfazPersonas(m_strNombre).booMEM_PAN(controls, stored, documents::objetos());
    });
}

void F_PERSONAS::txt_LostFocus(int p_intIndice)
{
    // Focus can also leave a box before the form is loaded or once it is hidden, and the text must
    // not be rewritten then.
    if (!m_loaded || !isVisible()) return;
    platform::guarded("txt lost focus", [&] {
        ctlTextBox* box = m_txt[p_intIndice];
        if (p_intIndice == 4 || p_intIndice == 14) box->setText(strNifAlSalir(box->Text()));
        else box->setText(strCodigoPostalAlSalir(box->Text()));
    });
}

// Builds the data to validate and save in p_colDatos, under the object's name. It starts from a
// new instance, takes in the boxes, adds the stored year and period, and completes the postal
// codes last. False means that the instance could not be made or the boxes could not be read, and
// the caller then stops.
bool F_PERSONAS::PAN_MEM(runtime::Collection& p_colDatos)
{
    return platform::guarded("PAN->MEM", [&] {
        auto instance = runtime::Collection::create();
        if (!m_objClase->booNuevo(*instance)) return false;
        // The instance is added before the boxes are read, because booPAN_MEM is given the whole
        // collection and not the instance.
        p_colDatos.add(runtime::Variant(instance), m_strObjeto);
        screensui::QtFormControls controls(this);
        if (!interfazPersonas(m_strNombre).booPAN_MEM(controls, p_colDatos, documents::objetos())) return false;
        // The year and the period are on the header, accepted before this
        // form: the stored letter's are checked with the persons.
        if (m_objClase->lngSecuencia > 0) {
            runtime::Collection stored;
            // When the stored letter cannot be read or lacks the object, the new instance keeps
            // the year and period it has.
            if (m_objClase->booBAS_MEM(stored) && stored.find(m_strObjeto)) {
                const runtime::Collection& letter = documents::instancia(stored, m_strObjeto);
                // The property names come from the letter's definition, not from fixed text. The
                // year travels as a number and the period as text, in line with the variables that
                // receive them.
                const std::string year = m_objClase->Definicion().propiedad("EJERCICIO");
                const std::string period = m_objClase->Definicion().propiedad("PERIODO");
                std::int32_t number = 0;
                std::string text;
                documents::objetos().RecuperarValor(m_strObjeto, year, number, letter);
                documents::objetos().RecuperarValor(m_strObjeto, period, text, letter);
                documents::objetos().AsignarValor(m_strObjeto, year, runtime::Variant(number), *instance);
                documents::objetos().AsignarValor(m_strObjeto, period, runtime::Variant(text), *instance);
            }
        }
        // This runs after the boxes are read and before cmd_Click validates, so the check and the
        // saving both see the completed codes. A code that already has five characters through
        // txt_LostFocus gets no zeros added at the end.
        for (const std::string& prefix : {m_strCabPer, m_strCabRep}) {
            platform::guarded("Formatear código postal", [&] {
                std::string code;
                documents::objetos().RecuperarValor(m_strObjeto, prefix + "CPO", code, *instance);
                documents::objetos().AsignarValor(m_strObjeto, prefix + "CPO",
                                                  runtime::Variant(strCodigoPostalCompletado(code)), *instance);
            });
        }
        return true;
    });
}

void F_PERSONAS::cmd_Click(int p_intIndice)
{
    // Any button other than OK closes the form without reading the boxes, and booAceptar is not
    // touched.
    if (p_intIndice != 0) {
        reject();
        return;
    }
    platform::guarded("cmd_Click", [&] {
        runtime::Collection data;
        // Reading, validating and saving follow one another, and a failure in any of them returns
        // with the form still open and the typed text in place.
        if (!PAN_MEM(data)) return;
        std::string field;
        if (!m_objClase->booValidar(documents::instancia(data, m_strObjeto), m_strIdioma, field, m_strNombre)) {
            // The validation may fail without naming a field; the focus moves only when there is
            // one to go to.
            if (!runtime::trim(field).empty())
                screensui::Enfocar(documents::pantallas(), m_strObjeto, field, this, m_strNombre);
            return;
        }
        if (!documents::PRINCIPAL::booGuardarPersonas(*m_objClase, data, m_strIdioma, m_strConPer, m_strConRep,
                                                      m_strConMod, m_strCabPer, m_strCabRep, m_booAlta))
            return;
        // Set only after the saving has succeeded, and before accept, so that it is in place when
        // the dialog ends.
        booAceptar = true;
        accept();
    });
}

}  // namespace documentsui
