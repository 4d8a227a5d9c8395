// The about window, laid out in twips as drawn. The emblem is painted here:
// a shield in the council's colours.
#include "app/ui/F_ESCUDO.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "base/ui/ControlNames.h"

namespace {

using baseui::pixels;

QRect area(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QLabel* label(QWidget* parent, const QString& name, const QRect& place, bool title)
{
    auto* made = new QLabel(parent);
    made->setObjectName(name);
    made->setGeometry(place);
    made->setWordWrap(true);
    made->setAttribute(Qt::WA_TranslucentBackground);
    made->setFont(baseui::formFont(8.25, title));
    made->setAlignment(title ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    return made;
}

QPixmap emblem(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.height() * 0.72;
    const double x = (size.width() - w) / 2.0;
    const double h = size.height() - 8.0;
    QPainterPath shield;
    shield.moveTo(x, 4);
    shield.lineTo(x + w, 4);
    shield.lineTo(x + w, 4 + h * 0.55);
    shield.quadTo(x + w, 4 + h * 0.85, x + w / 2, 4 + h);
    shield.quadTo(x, 4 + h * 0.85, x, 4 + h * 0.55);
    shield.closeSubpath();
    painter.setPen(QPen(QColor(90, 60, 10), 3));
    painter.setBrush(QColor(180, 20, 30));
    painter.drawPath(shield);
    // A green band and an oak of three crowns: the council's arms, plainly drawn.
    painter.setClipPath(shield);
    painter.fillRect(QRectF(x, 4 + h * 0.62, w, h * 0.14), QColor(20, 110, 50));
    painter.setClipping(false);
    painter.setBrush(QColor(240, 200, 60));
    painter.setPen(QPen(QColor(90, 60, 10), 2));
    const double cx = x + w / 2;
    painter.drawRect(QRectF(cx - w * 0.04, 4 + h * 0.35, w * 0.08, h * 0.27));
    for (double dx : {-0.16, 0.0, 0.16})
        painter.drawEllipse(QPointF(cx + dx * w, 4 + h * (dx == 0.0 ? 0.22 : 0.3)), w * 0.12, w * 0.1);
    return picture;
}

}  // namespace

F_ESCUDO::F_ESCUDO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("F_ESCUDO");
    setFixedSize(pixels(9090), pixels(6915));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(colours);

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture2");
    picture->setGeometry(area(2490, 90, 4470, 3570));
    picture->setPixmap(emblem(picture->size()));

    lblTitulo[0] = label(this, baseui::controlObjectName("lblTitulo", 0), area(30, 3705, 4515, 315), true);
    lblTitulo[1] = label(this, baseui::controlObjectName("lblTitulo", 1), area(4590, 3705, 4395, 315), true);
    QFrame* panels[2];
    const QRect panelAreas[2] = {area(30, 4005, 4515, 2205), area(4560, 4005, 4425, 2205)};
    for (int i = 0; i < 2; ++i) {
        panels[i] = new QFrame(this);
        panels[i]->setObjectName(baseui::controlObjectName("Picture1", i));
        panels[i]->setGeometry(panelAreas[i]);
        panels[i]->setFrameShape(QFrame::Panel);
        panels[i]->setFrameShadow(QFrame::Sunken);
    }
    struct Place {
        int panel, left, top, width, height;
    };
    const Place places[6] = {{0, 90, 120, 4305, 1125}, {0, 90, 1200, 4305, 525}, {1, 90, 105, 4245, 1035},
                             {1, 90, 1215, 4245, 435}, {0, 90, 1680, 4305, 525}, {1, 90, 1680, 4305, 525}};
    for (int i = 0; i < 6; ++i)
        lblMsg[i] = label(panels[places[i].panel], baseui::controlObjectName("lblMsg", i),
                          area(places[i].left, places[i].top, places[i].width, places[i].height), false);
    for (int blue : {4, 5}) {
        QPalette text = lblMsg[blue]->palette();
        text.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
        lblMsg[blue]->setPalette(text);
    }

    auto* button = new QPushButton("Onartu/Aceptar", this);
    button->setObjectName("cmd");
    button->setGeometry(area(3540, 6300, 2055, 495));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ESCUDO::Form_Load()
{
    const std::pair<QLabel*, const std::string*> texts[] = {
        {lblTitulo[0], &strTituloEus}, {lblMsg[0], &strMsgEus1}, {lblMsg[1], &strMsgEus2}, {lblMsg[4], &strMsgEus3},
        {lblTitulo[1], &strTituloCas}, {lblMsg[2], &strMsgCas1}, {lblMsg[3], &strMsgCas2}, {lblMsg[5], &strMsgCas3}};
    for (const auto& [target, text] : texts) {
        target->setText(QString::fromStdString(*text));
        baseui::fitLabelText(target);
    }
}

void F_ESCUDO::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            const QRect whole = screen->geometry();
            move(whole.x() + (whole.width() - width()) / 2, whole.y() + (whole.height() - height()) / 2);
        }
    }
    QDialog::showEvent(event);
}

void F_ESCUDO::reject()
{
    // No close box and no Escape: only the button closes the window.
}
