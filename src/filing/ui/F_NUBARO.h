// The question whether to open the online filing service's login page now,
// with a box that switches the question off for later filings.
#pragma once

#include <QDialog>

#include <string>

#include "filing/ConexionNubaro.h"

class QCheckBox;
class QLabel;
class QPushButton;

class F_NUBARO : public QDialog {
    Q_OBJECT
public:
    explicit F_NUBARO(filing::NubaroQuestion p_Pregunta, QWidget* parent = nullptr);

    // True when the user pressed Yes (the page was handed to the desktop);
    // False for No, the close box, or a question switched off, in which case
    // nothing is shown. Returns once the window has gone.
    static bool booConectarNubaro(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                  const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                  const std::string& p_strFicheroConfiguracion);

    bool booSiPulsado() const { return m_booSiPulsado; }
    QCheckBox* chk() const { return m_chk; }
    QPushButton* cmd(int p_intIndice) const { return p_intIndice == 0 ? m_cmdSi : m_cmdNo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Pulsar(bool p_booSi);

    filing::NubaroQuestion m_pregunta;
    bool m_booSiPulsado = false;
    QLabel* m_lblPregunta;
    QLabel* m_lblAviso;
    QLabel* m_lblCheck;
    QCheckBox* m_chk;
    QPushButton* m_cmdSi;
    QPushButton* m_cmdNo;
};
