// The support contact window: how to reach the tax help line and the program
// help line, with office hours, telephones, the web form and the mail
// address, and links to the treasury's web pages. Its texts are rows of the
// message table (group "F_ATTCON") in both languages; the contact data are
// settings of the program INI ([Contacto]) with defaults of their own.
#pragma once

#include <string>

#include <QDialog>

class clsGesMsgSencillo;

class F_ATTCON : public QDialog {
    Q_OBJECT
public:
    explicit F_ATTCON(QWidget* parent = nullptr);
    ~F_ATTCON() override;

    // "E" for Basque, anything else Castilian; set before the window shows.
    std::string strIdioma = "C";

    // The contact settings: the program INI's [Contacto] key, or its default.
    static std::string contactSetting(const std::string& key);
    // The path of the program INI.
    static std::string programIni();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void CargarMensajesPantalla();
    void openAddress(int index);
    void openMail();

    clsGesMsgSencillo* m_messages = nullptr;
    bool m_loaded = false;
};
