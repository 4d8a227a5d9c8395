// The declarant entry form: NIF, name, the representative's NIF and the
// contact person (the declarant itself, or another person with a name and a
// telephone). The opener sets strIdioma and, to edit a stored declarant,
// Datos; it shows the form modeless and waits until Descargado, then reads
// booAceptar and DatosGrabados. The form moves values between its boxes and
// the DECLARANTE instance through the screen manager ("F_DECLARANTE") and
// reads and writes the declarant only through clsDeclarante; it takes no
// lock. The NIF of a stored declarant cannot be edited here.
#pragma once

#include <string>

#include <QWidget>

#include "declarants/clsDeclarante.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class ctlTextBox;

class F_DECLARANTE : public QWidget {
    Q_OBJECT
public:
    explicit F_DECLARANTE(QWidget* parent = nullptr);
    ~F_DECLARANTE() override;

    std::string strIdioma = "C";
    runtime::CollectionPtr Datos = runtime::Collection::create();
    runtime::CollectionPtr DatosGrabados;
    bool booActivo = false;
    bool booAceptar = false;

    // What a user does, for the opener and for tests.
    void cmd_Click(int p_intIndice);
    void Opt_Click(int p_intIndice);

signals:
    // The form was closed: booActivo is false, the results can be read.
    void Descargado();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void Form_Load();
    bool booPAN_MEM(runtime::Collection& p_Datos);
    bool booMEM_PAN(runtime::Collection& p_Datos);
    void Refrescar();
    void txt_LostFocus(int p_intIndice);
    void Aceptar();
    void Descargar();

    bool booAlta = false;
    bool booModificado = false;
    bool booCargando = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    declarants::clsDeclarante objDeclarante;

    QFrame* m_fra1 = nullptr;
    ctlTextBox* m_txt[5] = {};
    QRadioButton* m_opt[3] = {};
    QPushButton* m_cmd[2] = {};
};
