// The about window of the main program: the emblem, and under it the
// program's description and notes side by side, Basque on the left and
// Castilian on the right whatever the language, closed by its one button.
#pragma once

#include <string>

#include <QDialog>

class QLabel;

class F_ESCUDO : public QDialog {
    Q_OBJECT
public:
    explicit F_ESCUDO(QWidget* parent = nullptr);

    // Set after creation, before the window is shown.
    std::string strTituloCas = "Descripción Modelo - XXX";
    std::string strMsgCas1 =
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de .... - "
        "Modelo ....";
    std::string strMsgCas2 =
        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá ésta.";
    std::string strMsgCas3 = "Es necesario actualizar a la última versión disponible del programa para evitar problemas y errores.";
    std::string strTituloEus = "Ereduaren Descripzioa - XXX";
    std::string strMsgEus1 = "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.";
    std::string strMsgEus2 = "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.";
    std::string strMsgEus3 =
        "Beharrezkoa da eskuragarri dagoen programaren azken bertsioarekin eguneratzea, arazoak eta erroreak ekiditeko.";

    // Escape does nothing: the window closes by its button only.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    QLabel* lblTitulo[2];
    QLabel* lblMsg[6];
    bool m_loaded = false;
};
