// A small borderless panel with one message line and a progress bar, which
// its owner drives: the message, the bar's maximum, one step at a time.
#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

class QLabel;
class QProgressBar;

class F_MENSAJES : public QWidget {
    Q_OBJECT
public:
    explicit F_MENSAJES(QWidget* parent = nullptr);

    void strMensaje(const std::string& p_strMensaje);
    void lngMaximo(std::int32_t p_lngMaximo);
    void Incrementar();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lbl;
    QProgressBar* pgb;
};
