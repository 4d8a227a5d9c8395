// What the letters' forms share: controls placed in twips under their system
// names, a screen definition applied in the form's language, Enter as Tab,
// the three header lists over Qt combo boxes, one value written into the
// control bound to a property, and the picture buttons of the main windows.
#pragma once

#include <cstdint>
#include <string>

#include <QObject>

#include "documents/clsGestorPeriodos.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class ctlTextBox;

namespace documentsui {

QLabel* Etiqueta(QWidget* p_Padre, const char* p_strNombre, int p_intIndice, const char* p_strTexto, int p_lngLeft,
                 int p_lngTop, int p_lngWidth, int p_lngHeight);
QPushButton* Boton(QWidget* p_Padre, int p_intIndice, const char* p_strTexto, int p_lngLeft, int p_lngTop,
                   int p_lngWidth, int p_lngHeight);
ctlTextBox* Caja(QWidget* p_Padre, int p_intIndice, int p_lngLeft, int p_lngTop, int p_lngWidth, int p_lngHeight);
QCheckBox* Casilla(QWidget* p_Padre, int p_intIndice, const char* p_strTexto, int p_lngLeft, int p_lngTop,
                   int p_lngWidth, int p_lngHeight);
// A borderless frame with the forms' grey back colour.
QFrame* Marco(QWidget* p_Padre, const char* p_strNombre, int p_intIndice, int p_lngLeft, int p_lngTop,
              int p_lngWidth, int p_lngHeight);
// The window's fixed size in twips, without minimise or maximise buttons.
void TamanoFijo(QWidget* p_Form, int p_lngWidth, int p_lngHeight);

// The captions of the screen definition in the language; centres first on request.
void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma,
                     bool p_booCentrar);

// Enter in any control of the form moves on as Tab does.
class EnterComoTab : public QObject {
public:
    explicit EnterComoTab(QWidget* p_Form);
    // Watches the form's present controls; call once they are built.
    void Vigilar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_Form;
};

// The combo boxes cbo(0) to cbo(2) of a header form; a selection made here
// runs the form's list handler as the user's does.
class QtListasCabecera : public documents::ListasCabecera {
public:
    explicit QtListasCabecera(QComboBox* const (&p_cbo)[3]) : m_cbo(p_cbo) {}
    void Limpiar(int p_intLista) override;
    int lngAgregar(int p_intLista, const std::string& p_strTexto, std::int32_t p_lngDato) override;
    int lngEntradas(int p_intLista) const override;
    std::string strTexto(int p_intLista, int p_intPosicion) const override;
    std::int32_t lngDato(int p_intLista, int p_intPosicion) const override;
    void Seleccionar(int p_intLista, int p_intPosicion) override;

private:
    QComboBox* const (&m_cbo)[3];
};

// Writes the value into the control bound to the property when the control
// is blank or either overwrite flag is set.
void MostrarValor(QWidget* p_Form, const std::string& p_strPropiedad, const std::string& p_strValor,
                  const std::string& p_strPantalla, const std::string& p_strObjeto, bool p_booSobrescribirA,
                  bool p_booSobrescribirB);

// The 16 x 16 pictures of the main windows' list and print buttons.
void PonerDibujoLista(QPushButton* p_Boton);
void PonerDibujoImpresora(QPushButton* p_Boton);

// Installs the sender of the Tab key that Enter stands for (EnviarTecla_Tab).
void InstalarEnvioTabulador();

}  // namespace documentsui
