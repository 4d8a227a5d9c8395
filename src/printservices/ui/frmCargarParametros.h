// The dialog in which the user types the run parameters when the print
// module was started without a parameter file: one labelled entry per
// definition of WV_PARAMETROS (a text box, or a printer list), its value
// offered from the dialog's own file "~FicPar.ini", which Aceptar rewrites.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "runtime/Collection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace printservices {

class frmCargarParametros : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 325;

    explicit frmCargarParametros(QWidget* parent = nullptr);

    const runtime::Collection* colPlantillaForm = nullptr;
    std::string strFicheroINI;
    bool booAceptar = false;
    bool booValdef = false;
    runtime::Collection colValores;

    bool booCrearControles();

    // The design's height and the buttons' tops, in twips.
    int intAltura() const { return m_intAltura; }
    int intArribaAceptar() const { return m_intArribaAceptar; }
    int intArribaCancelar() const { return m_intArribaCancelar; }

private:
    struct Fila {
        QLabel* etiqueta = nullptr;
        QLineEdit* texto = nullptr;
        QComboBox* lista = nullptr;
        QPushButton* boton = nullptr;
        std::string nombre;
    };

    void Aceptar();
    void EscogerFichero(std::size_t p_fila);

    std::vector<Fila> m_filas;
    QPushButton* m_cmdAceptar;
    QPushButton* m_cmdCancelar;
    int m_intAltura = 0;
    int m_intArribaAceptar = 0;
    int m_intArribaCancelar = 0;
};

}  // namespace printservices
