// The pick lists: the user picks one code of a list of codes and descriptions,
// sorted by code or by description. F_LISTA_EXTENDIDA adds a band above the
// grid with the whole description of the highlighted entry. The caller sets
// the members, shows the form modally and reads the result members.
#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

#include "base/ui/clsManejadorControles.h"
#include "runtime/Collection.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class F_LISTA : public QDialog {
public:
    explicit F_LISTA(QWidget* parent = nullptr);

    // Entries with "CODIGO", "DES_CAS" and "DES_EUS", in the order shown.
    runtime::CollectionPtr Lista = runtime::Collection::create();
    std::string strIdioma = "C";  // exactly "E": Basque
    std::string strTitulo = "Ardenako Kontseilua";
    std::int32_t lngAncho = 0;  // twips; 0 keeps the design size
    std::int32_t lngAlto = 0;
    bool booOrdenable = true;
    std::string strDescripcionOption1;  // blank: the default caption
    std::string strDescripcionOption2;
    // The code the field holds: its row is the one highlighted on opening.
    std::string currentCode;

    bool booAceptar = false;
    std::string strCodigo;
    std::string strDescripcion;

protected:
    // The extended form's own design.
    F_LISTA(bool p_booExtendida, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void load();
    void sortBy(int p_intColumna);
    void accept() override;
    void reject() override;
    // Whichever way the list closes, its remembered controls are saved.
    void done(int p_intResultado) override;
    void showDescription();
    // The grid's row of that code, compared trimmed and without regard to
    // case; the first row when no row has it.
    int rowOfCode(const std::string& p_strCodigo) const;

    bool m_booExtendida;
    bool m_loaded = false;
    std::string m_strClaveDescripcion = "DES_CAS";
    clsManejadorControles m_Manejador;
    QTableWidget* grdLista = nullptr;
    QRadioButton* opt0 = nullptr;
    QRadioButton* opt1 = nullptr;
    QPushButton* cmd0 = nullptr;
    QPushButton* cmd1 = nullptr;
    QGroupBox* fraDescripcion = nullptr;
    QLabel* lblDescripcion = nullptr;
};

class F_LISTA_EXTENDIDA : public F_LISTA {
public:
    explicit F_LISTA_EXTENDIDA(QWidget* parent = nullptr) : F_LISTA(true, parent) {}
};
