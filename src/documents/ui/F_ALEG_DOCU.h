// The free-text form: the allegations or the documentation of a letter. It
// only edits the text it is given; the main window loads and stores it.
// The text comes back as typed, apostrophes and all.
#pragma once

#include <string>

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace documentsui {

class F_ALEG_DOCU : public QDialog {
public:
    static constexpr int kMaximoCaracteres = 65000;

    explicit F_ALEG_DOCU(QWidget* parent = nullptr);

    bool booAlegacion = false;
    bool booDocumentacion = false;
    std::string strIdioma = "C";
    std::string strTexto;
    bool booAceptar = false;

    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Limitar();

    QPlainTextEdit* m_txtMemo = nullptr;
    QPushButton* m_cmd[2] = {};
    bool m_loaded = false;
};

}  // namespace documentsui
