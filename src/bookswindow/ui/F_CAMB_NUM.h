// The renumbering dialog: the user chooses the number with which the records
// of one book start; every number moves by the same amount, order and gaps
// kept. The caller sets Dtb and strTabla, shows it modally and reads
// booAceptar, True only after a renumbering that was checked.
#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class Database;
}

class F_CAMB_NUM : public QDialog {
public:
    explicit F_CAMB_NUM(QWidget* parent = nullptr);

    db::Database* Dtb = nullptr;
    std::string strTabla;
    bool booAceptar = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void Aceptar();
    void Mensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto);

    bool m_loaded = false;
    std::int32_t m_lngNumeroInicial = 0;
    QLineEdit* txtNumero = nullptr;
    QPushButton* cmd0 = nullptr;
    QPushButton* cmd1 = nullptr;
};
