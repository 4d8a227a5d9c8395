// Helpers of the letters' forms.
#include "documents/ui/DocumentForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "base/B_Utilidades_Comun.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "documents/VARGLOBAL.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/GestorPantallasQt.h"
#include "screens/ui/Pantallas.h"

namespace documentsui {

// Like the other builders here, it takes positions and sizes in twips and leaves the widget owned
// by its parent, which deletes it. Callers keep the pointer just to use it.
QLabel* Etiqueta(QWidget* p_Padre, const char* p_strNombre, int p_intIndice, const char* p_strTexto, int p_lngLeft,
                 int p_lngTop, int p_lngWidth, int p_lngHeight)
{
    auto* label = new QLabel(QString::fromUtf8(p_strTexto), p_Padre);
    label->setObjectName(baseui::controlObjectName(p_strNombre, p_intIndice));
    label->setFont(baseui::formFont(8.25));
    label->setWordWrap(true);
    baseui::setTwipsGeometry(label, p_lngLeft, p_lngTop, p_lngWidth, p_lngHeight);
    return label;
}

QPushButton* Boton(QWidget* p_Padre, int p_intIndice, const char* p_strTexto, int p_lngLeft, int p_lngTop,
                   int p_lngWidth, int p_lngHeight)
{
    auto* button = new QPushButton(QString::fromUtf8(p_strTexto), p_Padre);
    button->setObjectName(baseui::controlObjectName("cmd", p_intIndice));
    button->setFont(baseui::formFont(8.25));
    // In a QDialog a push button is an automatic default unless told otherwise, and Enter in a
    // field could then press it.
    button->setAutoDefault(false);
    baseui::setTwipsGeometry(button, p_lngLeft, p_lngTop, p_lngWidth, p_lngHeight);
    return button;
}

ctlTextBox* Caja(QWidget* p_Padre, int p_intIndice, int p_lngLeft, int p_lngTop, int p_lngWidth, int p_lngHeight)
{
    auto* box = new ctlTextBox(p_Padre);
    box->setObjectName(baseui::controlObjectName("txt", p_intIndice));
    // The design's 195 twips hold no text at the forms' font: the box takes
    // the height of one line.
    baseui::setTwipsGeometry(box, p_lngLeft, p_lngTop - 45, p_lngWidth, std::max(p_lngHeight, 285));
    return box;
}

namespace {

// A check box whose text wraps within its height (QCheckBox keeps it on one
// line); a click on the box or on its text toggles it.
class CasillaVariasLineas : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Shared by the painting and the click test, so both lay the text out with the same wrapping.
    static constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

    // The option without its text, which is drawn apart.
    QStyleOptionButton opcion() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        // Left in, the text would also be drawn by the style, on one line under the wrapped one.
        option.text.clear();
        return option;
    }
    // The area the style leaves for the contents beside the indicator; the text is wrapped to its
    // width.
    QRect rectTexto(const QStyleOptionButton& option) const
    {
        return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    }
    // The style draws the indicator first, then the text goes into the contents area. The enabled
    // state is passed on so that a disabled box shows its text greyed.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        const QStyleOptionButton option = opcion();
        painter.drawControl(QStyle::CE_CheckBox, option);
        style()->drawItemText(&painter, rectTexto(option), kFlags, option.palette, isEnabled(), text(),
                              QPalette::WindowText);
    }
    // The clickable area is the rectangle around the indicator and the wrapped text, cut to the
    // contents area. A click in the empty space to the right of a short text does not toggle the
    // box.
    bool hitButton(const QPoint& pos) const override
    {
        const QStyleOptionButton option = opcion();
        const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        const QRect room = rectTexto(option);
        return box.united(fontMetrics().boundingRect(room, kFlags, text()).intersected(room)).contains(pos);
    }
};

}  // namespace

// Returned as a plain QCheckBox, so forms do not depend on the wrapping class.
QCheckBox* Casilla(QWidget* p_Padre, int p_intIndice, const char* p_strTexto, int p_lngLeft, int p_lngTop,
                   int p_lngWidth, int p_lngHeight)
{
    auto* box = new CasillaVariasLineas(QString::fromUtf8(p_strTexto), p_Padre);
    box->setObjectName(baseui::controlObjectName("chk", p_intIndice));
    box->setFont(baseui::formFont(8.25));
    baseui::setTwipsGeometry(box, p_lngLeft, p_lngTop, p_lngWidth, p_lngHeight);
    return box;
}

QFrame* Marco(QWidget* p_Padre, const char* p_strNombre, int p_intIndice, int p_lngLeft, int p_lngTop,
              int p_lngWidth, int p_lngHeight)
{
    auto* frame = new QFrame(p_Padre);
    frame->setObjectName(baseui::controlObjectName(p_strNombre, p_intIndice));
    baseui::setBackColour(frame, QColor(0xE0, 0xE0, 0xE0));
    baseui::setTwipsGeometry(frame, p_lngLeft, p_lngTop, p_lngWidth, p_lngHeight);
    return frame;
}

// To be called before the form is shown, because setWindowFlags hides a visible widget.
void TamanoFijo(QWidget* p_Form, int p_lngWidth, int p_lngHeight)
{
    // CustomizeWindowHint drops the default decorations, so just the title and the close button
    // listed here are asked for.
    p_Form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    p_Form->setFont(baseui::formFont(8.25));
    p_Form->setFixedSize(baseui::pixels(p_lngWidth), baseui::pixels(p_lngHeight));
}

// A screen without a definition leaves the form as it was built.
void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma,
                     bool p_booCentrar)
{
    if (const clsDefinicionPantalla* definition = documents::pantallas().definicion(p_strPantalla))
        screensui::booInicializarPantalla(*definition, p_Form, p_strIdioma, p_booCentrar);
}

// The form is also the Qt parent, so the filter lives as long as the form it watches.
EnterComoTab::EnterComoTab(QWidget* p_Form) : QObject(p_Form), m_Form(p_Form) {}

// Covers the children that exist at the time of the call, nested ones included, so it belongs
// after the form's controls are built. A repeated call does no harm, as Qt keeps a filter once per
// object.
void EnterComoTab::Vigilar()
{
    for (QWidget* child : m_Form->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool EnterComoTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int code = 13;
            // A failure has to be held here, since exceptions must not travel through Qt's event
            // handling.
            platform::quietly([&] { B_Utilidades_Comun::EnviarTecla_Tab(code); });
            // Stops the Enter here; otherwise the control or its dialog would act on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Sends the Tab straight to the focused widget and answers false when none has the focus.
// EnterComoTab lets this key through, as it reacts just to Return and Enter.
void InstalarEnvioTabulador()
{
    B_Utilidades_Comun::installTabSender([] {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) return false;
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused, &tab);
        return true;
    });
}

void QtListasCabecera::Limpiar(int p_intLista)
{
    // An emptied list has chosen nothing: the form is not told.
    const QSignalBlocker quiet(m_cbo[p_intLista]);
    m_cbo[p_intLista]->clear();
}

int QtListasCabecera::lngAgregar(int p_intLista, const std::string& p_strTexto, std::int32_t p_lngDato)
{
    // Adding to an empty box would select the entry without the form asking.
    const QSignalBlocker quiet(m_cbo[p_intLista]);
    m_cbo[p_intLista]->addItem(QString::fromStdString(p_strTexto), QVariant(p_lngDato));
    // Qt selects an entry by itself just when the box was empty, so the choice is undone for the
    // first one alone. A choice made before later entries are added stays.
    if (m_cbo[p_intLista]->count() == 1) m_cbo[p_intLista]->setCurrentIndex(-1);
    return m_cbo[p_intLista]->count() - 1;
}

int QtListasCabecera::lngEntradas(int p_intLista) const { return m_cbo[p_intLista]->count(); }

std::string QtListasCabecera::strTexto(int p_intLista, int p_intPosicion) const
{
    return m_cbo[p_intLista]->itemText(p_intPosicion).toStdString();
}

// An entry without data, or a position outside the list, gives 0.
std::int32_t QtListasCabecera::lngDato(int p_intLista, int p_intPosicion) const
{
    return m_cbo[p_intLista]->itemData(p_intPosicion).toInt();
}

// Signals are not blocked here, unlike in Limpiar and lngAgregar, because the form has to react to
// the choice. setCurrentIndex is silent when the index does not change, hence the signal emitted
// by hand.
void QtListasCabecera::Seleccionar(int p_intLista, int p_intPosicion)
{
    QComboBox* box = m_cbo[p_intLista];
    if (box->currentIndex() == p_intPosicion) {
        // Selecting the entry already chosen still tells the form, as a click does.
        emit box->currentIndexChanged(p_intPosicion);
        return;
    }
    box->setCurrentIndex(p_intPosicion);
}

// Writes when the box is blank or when either flag allows overwriting, so text already typed is
// otherwise kept. A property with no control on the screen is passed over.
void MostrarValor(QWidget* p_Form, const std::string& p_strPropiedad, const std::string& p_strValor,
                  const std::string& p_strPantalla, const std::string& p_strObjeto, bool p_booSobrescribirA,
                  bool p_booSobrescribirB)
{
    platform::guarded("Mostrar Valor", [&] {
        QObject* control = nullptr;
        if (!screensui::booObtenerReferenciaControl(documents::pantallas(), p_Form, p_strPantalla, p_strObjeto,
                                                    p_strPropiedad, control))
            return;
        auto* box = qobject_cast<ctlTextBox*>(control);
        // The property may be shown in another kind of control, which has no text to set this way;
        // that is raised as a type mismatch.
        if (!box) platform::raiseFailure(runtime::err::TypeMismatch);
        if (runtime::trim(box->Text()).empty() || p_booSobrescribirA || p_booSobrescribirB) box->setText(p_strValor);
    });
}

namespace {

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Pixmaps need
// the application object, so this cannot run before it exists.
QIcon drawn(void (*draw)(QPainter&))
{
    QPixmap picture(16, 16);
    // A new pixmap's contents are undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(picture);
}

}  // namespace

void PonerDibujoLista(QPushButton* p_Boton)
{
    p_Boton->setIcon(drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(0x40, 0x40, 0x40));
        p.drawRect(QRectF(3, 3, 3, 5));
        p.drawRect(QRectF(10, 3, 3, 5));
        p.setBrush(QColor(0x80, 0xC0, 0xFF));
        // Drawn after the rectangles to cover their lower ends: the rectangles reach down to 8 and
        // the ellipses start at 7.
        p.drawEllipse(QRectF(1, 7, 6, 7));
        p.drawEllipse(QRectF(9, 7, 6, 7));
        p.drawLine(QPointF(7, 9), QPointF(9, 9));
    }));
    p_Boton->setIconSize(QSize(16, 16));
}

void PonerDibujoImpresora(QPushButton* p_Boton)
{
    p_Boton->setIcon(drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1, 8, 5));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRectF(1, 6, 14, 6));
        p.setBrush(Qt::white);
        // Painted last, over the grey body: the body spans 6 to 12 and this sheet 10 to 15, so it
        // appears to come out of it.
        p.drawRect(QRectF(4, 10, 8, 5));
    }));
    p_Boton->setIconSize(QSize(16, 16));
}

}  // namespace documentsui
