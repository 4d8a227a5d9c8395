// A label that reports clicks, for the forms' links and clickable pictures
// (the system's labels and images have a click event; Qt's labels do not).
#pragma once

#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
