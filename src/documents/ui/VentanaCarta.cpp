// The main windows. Buttons are only ever enabled, never disabled again:
// at load the first section, the list and the exit; the first section
// accepted enables the second, the second the texts and print; a letter
// chosen from the list enables every section at once. Printing prints the
// stored letter, never what the section forms hold.
#include "documents/ui/VentanaCarta.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "base/ui/ControlNames.h"
#include "documents/ImprimirDocumento.h"
#include "documents/PRINCIPAL.h"
#include "documents/clsImpresion.h"
#include "documents/clsDocumento.h"
#include "documents/ui/DocumentForms.h"
#include "documents/ui/F_ALEG_DOCU.h"
#include "documents/ui/F_LISTA.h"
#include "documents/ui/F_PERSONAS.h"
#include "documents/ui/F_SOL_SUSPENSION.h"
#include "documents/ui/FormCabecera.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace documentsui {

namespace {

// Button indexes of the actions, by kind.
struct Botones {
    // ultimaSeccion is the upper end of the range that starts disabled and opens up as the letter
    // advances. It equals the print index, because print comes right after the sections and is
    // locked along with them.
    int imprimir, salir, lista, ultimaSeccion;
};

// The values follow the field order of Botones. The appeal has five sections at 0 to 4, so print,
// exit and list take 5, 6 and 7; the other two kinds have four sections and everything moves down
// by one.
Botones botones(bool p_booRecurso) { return p_booRecurso ? Botones{5, 6, 7, 5} : Botones{4, 5, 6, 4}; }

}  // namespace

VentanaCarta::VentanaCarta(documents::TipoDocumento p_Tipo, QWidget* parent)
    : QDialog(parent), m_Definicion(documents::definicion(p_Tipo)),
      m_objImpresion(std::make_unique<documents::clsImpresion>())
{
    // The window starts with a letter of its own, of the class that matches its kind, so the
    // section forms have one to work on if Inicializar is not called. m_objPropia owns it;
    // m_objCarta is a plain pointer to whichever letter is in use.
    platform::quietly([&] {
        switch (p_Tipo) {
        case documents::TipoDocumento::Rectificacion: m_objPropia = std::make_shared<documents::clsRectificacion>(); break;
        case documents::TipoDocumento::Recurso: m_objPropia = std::make_shared<documents::clsRecurso>(); break;
        case documents::TipoDocumento::Requerimiento: m_objPropia = std::make_shared<documents::clsRequerimiento>(); break;
        }
        m_objCarta = m_objPropia.get();
    });
    build();
}

// Defined here because m_objImpresion is a unique_ptr to a class the header merely
// forward-declares; deleting it needs the full definition, included above.
VentanaCarta::~VentanaCarta() = default;

void VentanaCarta::build()
{
    setObjectName(QString::fromUtf8(m_Definicion.strVentana));
    const char* caption = m_Definicion.tipo == documents::TipoDocumento::Requerimiento ? "Contestación a Requerimiento_"
                          : m_Definicion.tipo == documents::TipoDocumento::Rectificacion
                              ? "Escrito de Rectificación_"
                              : "Recurso de Reposición_";
    setWindowTitle(QString::fromUtf8(caption));
    TamanoFijo(this, 4935, 3135);
    QFrame* frame = Marco(this, "fra", -1, 0, 0, 4935, 2535);
    // Sized for the larger set of buttons and filled by index, since list, print and exit are not
    // created in index order.
    m_cmd.assign(8, nullptr);
    struct Row {
        const char* caption;
        int width;
    };
    // The position of a row becomes its button index. cmd_Click and the ranges given to Habilitar
    // rely on it, so adding or moving a row also means changing botones and the switches.
    const std::vector<Row> rows =
        booRecurso() ? std::vector<Row>{{"Recurrente y Representante_", 2415}, {"Identificación_", 2895},
                                        {"Alegaciones_", 2415}, {"Documentación_", 2415},
                                        {"Solicitud de suspensión_", 2415}}
                     : std::vector<Row>{{"Datos Requerimiento_", 2415}, {"Contribuyente y Representante_", 2415},
                                        {"Alegaciones_", 2415}, {"Documentación_", 2415}};
    // Four rows start lower than five within the same frame: their tops run from 480 to 1560,
    // against 360 to 1800 for the appeal.
    const int first = booRecurso() ? 360 : 480;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = first + static_cast<int>(i) * 360;
        m_cmd[i] = Boton(frame, static_cast<int>(i), "...", 360, top, 295, 295);
        QLabel* label = Etiqueta(frame, "lbl", static_cast<int>(i), rows[i].caption, 840, top + 60, rows[i].width + 600,
                                 255);
        label->setWordWrap(false);
    }
    const Botones b = botones(booRecurso());
    m_cmd[static_cast<std::size_t>(b.lista)] = Boton(this, b.lista, "", 240, 2640, 435, 405);
    PonerDibujoLista(m_cmd[static_cast<std::size_t>(b.lista)]);
    m_cmd[static_cast<std::size_t>(b.imprimir)] = Boton(this, b.imprimir, "", 840, 2640, 435, 405);
    PonerDibujoImpresora(m_cmd[static_cast<std::size_t>(b.imprimir)]);
    m_cmd[static_cast<std::size_t>(b.salir)] = Boton(this, b.salir, "Salir_", 3780, 2640, 1095, 405);
    // The kinds with four sections use indexes 0 to 6, so the eighth slot is still null. It has to
    // go before the loop below, which connects every slot.
    if (!booRecurso()) m_cmd.resize(7);
    for (std::size_t i = 0; i < m_cmd.size(); ++i)
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(static_cast<int>(i)); });
    (new EnterComoTab(this))->Vigilar();
}

// Call this before the window is first shown, because Form_Load applies the language once, at that
// moment. The letter is kept by address and must outlive its use here; the person collections are
// shared pointers.
void VentanaCarta::Inicializar(documents::clsDocumento& p_objCarta, runtime::CollectionPtr p_colContribuyente,
                               runtime::CollectionPtr p_colRepresentante, const std::string& p_strIdioma,
                               const std::string& p_strModelo)
{
    const char* title = m_Definicion.tipo == documents::TipoDocumento::Requerimiento ? "Pasar Clase" : "Inicializar";
    // Releasing the window's own letter leaves m_objCarta dangling until the next statement points
    // it at the caller's, so nothing may use it in between.
    platform::guarded(title, [&] { m_objPropia.reset(); });
    m_objCarta = &p_objCarta;
    // A null collection becomes a new empty one, since MostrarLista dereferences
    // m_colContribuyente without a test.
    m_colContribuyente = p_colContribuyente ? std::move(p_colContribuyente) : runtime::Collection::create();
    m_colRepresentante = p_colRepresentante ? std::move(p_colRepresentante) : runtime::Collection::create();
    m_strIdioma = p_strIdioma;
    m_strModelo = p_strModelo;
}

void VentanaCarta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown. The flag keeps Form_Load to the first
    // one; running it again would lock sections that are already open.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void VentanaCarta::Form_Load()
{
    platform::guarded("Form_Load", [&] { AplicarPantalla(m_Definicion.strVentana, this, m_strIdioma, false); });
    platform::guarded("Form_Load", [&] {
        // Button 0 is left out so that the first section can be opened, and exit and list lie
        // beyond the range. The appeal locks 1 to 5, the other kinds 1 to 4.
        for (int i = 1; i <= botones(booRecurso()).ultimaSeccion; ++i) cmd(i)->setEnabled(false);
    });
}

void VentanaCarta::Habilitar(int p_intDesde, int p_intHasta)
{
    // Both ends are included. cmd uses at(), so an index outside m_cmd throws instead of reading
    // past the vector.
    for (int i = p_intDesde; i <= p_intHasta; ++i) cmd(i)->setEnabled(true);
}

// Reached from the clicked signals and from direct calls. A disabled button holds back the signal,
// while a direct call runs the action whatever the state of the button.
void VentanaCarta::cmd_Click(int p_intIndice)
{
    platform::guarded("cmd_Click", [&] {
        const Botones b = botones(booRecurso());
        // List, print and exit are resolved through botones before the switches because the
        // numbers overlap between kinds: 4 is the suspension request in the appeal but print in
        // the others, and 5 is print in the appeal but exit in the others.
        if (p_intIndice == b.lista) return MostrarLista();
        if (p_intIndice == b.imprimir) return ImprimirDocumento();
        if (p_intIndice == b.salir) {
            close();
            return;
        }
        if (booRecurso()) {
            switch (p_intIndice) {
            case 0: return MostrarDatosIdentificativos();
            case 1: return MostrarIdentificacion();
            case 2: return MostrarTexto(true);
            case 3: return MostrarTexto(false);
            case 4: return MostrarSuspension();
            default: return;
            }
        }
        switch (p_intIndice) {
        case 0: return MostrarCabecera();
        case 1: return MostrarDatosIdentificativos();
        case 2: return MostrarTexto(true);
        case 3: return MostrarTexto(false);
        default: return;
        }
    });
}

void VentanaCarta::MostrarCabecera()
{
    platform::guarded("Mostrar cabecera", [&] {
        FormCabecera form(m_Definicion.tipo, this);
        form.Inicializar(*m_objCarta, m_strIdioma, m_strModelo, m_booAlta);
        form.exec();
        if (!form.booAceptar) return;
        // Accepting the header ends the new-letter state, and the forms opened later are told so
        // through this flag. A cancelled form has returned above, leaving both the flag and the
        // buttons as they were.
        m_booAlta = false;
        Habilitar(1, 1);
    });
}

void VentanaCarta::MostrarDatosIdentificativos()
{
    platform::guarded("Mostrar datos identificativos", [&] {
        F_PERSONAS form(this);
        form.Inicializar(*m_objCarta, m_Definicion.strObjeto, m_strIdioma, m_booAlta,
                         m_Definicion.strConexionContribuyente, m_Definicion.strConexionRepresentante,
                         m_Definicion.strConexionCarta, m_Definicion.strPantallaPersonas,
                         m_Definicion.strPrefijoContribuyente, m_Definicion.strPrefijoRepresentante, booRecurso(),
                         m_colContribuyente, m_colRepresentante);
        form.exec();
        if (!form.booAceptar) return;
        // The persons are the first section of the appeal, so accepting them clears the flag and
        // opens the identification. In the other kinds they come second, after MostrarCabecera,
        // and open both texts and print, 2 to 4.
        if (booRecurso()) {
            m_booAlta = false;
            Habilitar(1, 1);
        } else {
            Habilitar(2, 4);
        }
    });
}

void VentanaCarta::MostrarIdentificacion()
{
    platform::guarded("Mostrar identificacion", [&] {
        FormCabecera form(m_Definicion.tipo, this);
        form.Inicializar(*m_objCarta, m_strIdioma, m_strModelo, m_booAlta);
        form.exec();
        if (!form.booAceptar) return;
        m_booAlta = false;
        // Opens both texts, the suspension request and print in one step, as the appeal has no
        // further order among them.
        Habilitar(2, 5);
    });
}

void VentanaCarta::MostrarTexto(bool p_booAlegacion)
{
    platform::guarded("Mostrar texto", [&] {
        const std::string property =
            p_booAlegacion ? m_Definicion.strPropiedadAlegacion : m_Definicion.strPropiedadDocumentacion;
        const std::string connection =
            p_booAlegacion ? m_Definicion.strConexionAlegacion : m_Definicion.strConexionDocumentacion;
        std::string text;
        // The text is loaded into a local and edited inside the form. GuardarTexto runs only after
        // OK, with the same object and property names used for loading, so a cancelled edit is not
        // stored.
        documents::PRINCIPAL::RecuperarTexto(text, m_Definicion.strObjeto, property, *m_objCarta, m_booAlta);
        F_ALEG_DOCU form(this);
        form.booAlegacion = p_booAlegacion;
        form.booDocumentacion = !p_booAlegacion;
        form.strIdioma = m_strIdioma;
        form.strTexto = text;
        form.exec();
        if (!form.booAceptar) return;
        documents::PRINCIPAL::GuardarTexto(form.strTexto, connection, m_Definicion.strObjeto, property, *m_objCarta,
                                           m_strIdioma, m_booAlta);
    });
}

void VentanaCarta::MostrarSuspension()
{
    platform::guarded("Mostrar suspensión", [&] {
        F_SOL_SUSPENSION form(this);
        form.Inicializar(*m_objCarta, m_strIdioma, m_booAlta);
        form.exec();
        // Nothing to enable here: whatever opened this button, the identification or the list,
        // opened everything up to print.
        if (form.booAceptar) m_booAlta = false;
    });
}

void VentanaCarta::MostrarLista()
{
    // The window passes itself so that the list can leave its choice in lngSecuencia, which is
    // read straight afterwards. This method has no guard of its own and relies on the one in
    // cmd_Click.
    RecuperarDatos(*m_colContribuyente, *this, *m_objCarta, m_booAlta, m_strIdioma);
    if (lngSecuencia > 0) Habilitar(1, botones(booRecurso()).ultimaSeccion);
}

void VentanaCarta::ImprimirDocumento()
{
    documents::AvisosVentana avisos;
    // Qt keeps override cursors on a stack, so each call with true needs a matching call with
    // false, or the wait cursor stays over the whole application.
    avisos.Reloj = [](bool p_booEspera) {
        if (p_booEspera) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    // Lets the windows repaint while the print runs; pending user input is delivered at the same
    // time.
    avisos.ProcesarEventos = [] { QApplication::processEvents(); };
    documents::ImprimirDocumento(*m_objCarta, *m_objImpresion, m_strIdioma, windowTitle().toStdString(), avisos);
}

}  // namespace documentsui
