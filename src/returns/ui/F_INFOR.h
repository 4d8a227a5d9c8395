// The information screen on the three motives of a model-340 return
// (compulsory, voluntary in reply to a request, voluntary for other reasons),
// shown modally before a new return when the program INI says so. Its check
// box stops it from appearing again: every click writes [Instalacion]
// Mostrar at once, "N" when ticked and "S" when not.
#pragma once

#include <string>

#include <QDialog>

class QCheckBox;
class QPushButton;

class F_INFOR : public QDialog {
    Q_OBJECT
public:
    explicit F_INFOR(QWidget* parent = nullptr);

    std::string strIdioma = "C";

    // True when [Instalacion] Mostrar of the program INI, trimmed and in
    // capitals, reads "S"; a missing key shows nothing.
    static bool booMostrar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void chk_Click();

    bool m_booCargada = false;
    QCheckBox* m_chk = nullptr;
    QPushButton* m_cmd = nullptr;
};
