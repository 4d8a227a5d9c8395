// The previous year's take-over dialog: asks whether the persons and
// declarants of last year's user database are to be taken over, and takes
// them over on Yes. The start-up shows it modeless and waits while booActivo.
#pragma once

#include <QDialog>

#include <string>

class QLabel;

namespace transferui {

class F_RD340 : public QDialog {
public:
    explicit F_RD340(QWidget* parent = nullptr);

    std::string strIdioma = "C";
    std::string strBaseDatosAnterior;
    std::string strBaseDestino;
    bool booActivo = true;
    // False after a take-over that failed (the user was told).
    bool booCorrecto = true;

    void cmdSi_Click();
    void cmdNo_Click();

    // Shows the dialog as the start-up does and waits for it to close; false
    // when the take-over failed.
    static bool booMostrar(const std::string& p_strIdioma, const std::string& p_strAnterior,
                           const std::string& p_strDestino);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_loaded = false;
    QLabel* m_lblDat = nullptr;
};

}  // namespace transferui
