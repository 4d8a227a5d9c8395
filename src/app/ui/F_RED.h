// The installation-type dialog of the first run: a local installation or a
// network installation. It has no close box; "Continuar" settles the choice.
#pragma once

#include <QDialog>

class QRadioButton;

class F_RED : public QDialog {
    Q_OBJECT
public:
    explicit F_RED(QWidget* parent = nullptr);

    bool booRed = false;

private:
    void Cmd_Click();

    QRadioButton* m_optRed[2];
};
