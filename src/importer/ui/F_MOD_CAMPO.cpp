// The field-position dialog.

#include "importer/ui/F_MOD_CAMPO.h"

#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "importer/clsGesImportacion.h"
#include "platform/Failure.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cctype>

namespace {

// Builds a fixed-size dialog that shows a record and one of its fields and takes two numbers, the
// initial position and the length. The constructor places the controls with provisional texts and
// message tags, and the first showEvent loads the real texts through the import manager.
// objGestorImportacion must therefore be set before the dialog is first shown; hideEvent lets it
// go. While the user types, eventFilter watches both text fields and reduces each to a plain
// number when it loses the focus.
QLabel* etiqueta(QWidget* padre, const char* nombre, int indice, const char* texto, const char* tag, int left,
                 int top, int width, int height, bool negrita = false, bool subrayado = false)
{
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(baseui::controlObjectName(nombre, indice));
    if (tag) baseui::setTag(l, tag);
    baseui::setTwipsGeometry(l, left, top, width, height);
    QFont f = l->font();
    f.setBold(negrita);
    f.setUnderline(subrayado);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Controls are named by base name and index, and the indexes do not follow the order on screen:
// label 4 stands between 2 and 3. Sizes are given in twips and converted.
F_MOD_CAMPO::F_MOD_CAMPO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("F_MOD_CAMPO");
    setFixedSize(baseui::pixels(6900), baseui::pixels(4500));
    auto* fra = new QFrame(this);
    fra->setObjectName("Fra");
    fra->setFrameShape(QFrame::StyledPanel);
    baseui::setTwipsGeometry(fra, 120, 60, 6660, 3720);
    etiqueta(fra, "lbl", 0, "$Registro", "M_REGISTRO", 120, 120, 1500, 255);
    etiqueta(fra, "lblDato", 0, "Descripción del registro", nullptr, 1680, 120, 4860, 255, true);
    etiqueta(fra, "lbl", 1, "$Campo", "M_CAMPO", 120, 450, 1500, 255);
    etiqueta(fra, "lblDato", 1, "Descripción del campo", nullptr, 1680, 450, 4860, 255, true);
    etiqueta(fra, "lblDato", 2, "Obligatoriedad", nullptr, 1680, 780, 4860, 255, true, true);
    auto* linea = new QFrame(fra);
    linea->setObjectName("Line1(0)");
    linea->setFrameShape(QFrame::HLine);
    baseui::setTwipsGeometry(linea, 120, 1100, 6420, 30);
    etiqueta(fra, "lbl", 2, "$Posición inicial", "M_POSICION_INICIAL", 120, 1260, 2400, 255);
    // Positions count from 1, which leaves 0 free to mean that the field is not imported. An
    // emptied position becomes 0 when the focus leaves it.
    etiqueta(fra, "lbl", 4,
             "$(La primera posicón derá la 1. Si no desea importar este campo consigne 0 en la posición inicial).",
             "M_AVISO_POSICION", 120, 1620, 6420, 540);
    etiqueta(fra, "lbl", 3, "$Longitud", "M_LONGITUD", 120, 2340, 2400, 255);
    etiqueta(fra, "lbl", 5, "$Longitud máxima", "M_LONGITUD_MAXIMA", 3600, 2340, 1800, 255);
    etiqueta(fra, "lblDato", 3, "Cantidad", nullptr, 5460, 2340, 1080, 255, true, true);
    auto* linea2 = new QFrame(fra);
    linea2->setObjectName("Line1(1)");
    linea2->setFrameShape(QFrame::HLine);
    baseui::setTwipsGeometry(linea2, 120, 2760, 6420, 30);
    etiqueta(fra, "lbl", 6, "$La longitud de este campo no es modificable", "M_AVISO_LONGITUD", 120, 2940, 6420, 540,
             false, true);
    for (int i = 0; i < 2; ++i) {
        m_txt[i] = new QLineEdit(fra);
        m_txt[i]->setObjectName(baseui::controlObjectName("txt", i));
        m_txt[i]->setAlignment(Qt::AlignCenter);
        // Field 0 sits beside the initial position and field 1 beside the length, each 60 twips
        // above its label's top.
        baseui::setTwipsGeometry(m_txt[i], 2580, i == 0 ? 1200 : 2280, 900, 345);
        // Without the filter, neither the selection on entry nor the clean-up on exit would take
        // place.
        m_txt[i]->installEventFilter(this);
    }
    const char* tags[] = {"M_ACEPTAR", "M_CANCELAR"};
    const char* textos[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), this);
        b->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTag(b, tags[i]);
        baseui::setTwipsGeometry(b, 3840 + i * 1500, 3900, 1380, 420);
    }
}

// Keeps the digits at the start of the text, after any spaces, and drops leading zeros: "  0012ab"
// gives "12", while "", "abc", "-5" and "000" all give "0". It works on text alone, so a long run
// of digits cannot overflow.
std::string F_MOD_CAMPO::strNumeroInicial(const std::string& p_strTexto)
{
    std::size_t i = 0;
    while (i < p_strTexto.size() && p_strTexto[i] == ' ') ++i;
    // Stops at the first character that is not a digit. The cast matters because isdigit is
    // undefined for negative values, which accented bytes can be where char is signed.
    std::size_t fin = i;
    while (fin < p_strTexto.size() && std::isdigit(static_cast<unsigned char>(p_strTexto[fin]))) ++fin;
    std::string digitos = p_strTexto.substr(i, fin - i);
    const std::size_t primero = digitos.find_first_not_of('0');
    // Nothing but zeros, or no digits at all, leaves no first significant digit; the answer is
    // then "0" and not an empty text.
    return primero == std::string::npos ? "0" : digitos.substr(primero);
}

void F_MOD_CAMPO::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        // Set before loading, so the texts are attempted once only: a failure is not repeated at
        // the next showing.
        m_booCargado = true;
        platform::guarded("Form Load", [&] {
            // Raised inside the guarded block, so a missing manager becomes a reported kind of
            // failure before the pointer is dereferenced.
            if (!objGestorImportacion) platform::raiseFailure(runtime::err::ObjectNotSet);
            baseui::CargarMensajes(this, *objGestorImportacion->objGestorMensajes, "",
                                   baseui::ModoEtiquetas::EtiquetaEntera);
        });
    }
    QDialog::showEvent(event);
}

bool F_MOD_CAMPO::eventFilter(QObject* watched, QEvent* event)
{
    for (QLineEdit* txt : m_txt) {
        if (watched != txt) continue;
        // Delayed until the focus event and the click behind it are over, since the click would
        // otherwise clear the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, txt, [txt] { txt->selectAll(); });
        // The text is rewritten on leaving and not on each key, so the user can pass through an
        // empty or partial number while typing.
        if (event->type() == QEvent::FocusOut)
            txt->setText(QString::fromStdString(strNumeroInicial(txt->text().toStdString())));
    }
    return QDialog::eventFilter(watched, event);
}

void F_MOD_CAMPO::hideEvent(QHideEvent* event)
{
    // The dialog drops its hold on the manager whenever it is hidden. Showing it again does not
    // need the manager for the texts, which m_booCargado marks as loaded.
    objGestorImportacion.reset();
    QDialog::hideEvent(event);
}
