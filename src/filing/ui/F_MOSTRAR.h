// The text viewer: lines read from a text file or handed over one by one,
// shown in a read-only text box (text style) or a list (list style) in a
// fixed-pitch font, with the installed printers above them and a button that
// prints the lines on the current printer.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QToolButton;

class F_MOSTRAR : public QDialog {
    Q_OBJECT
public:
    explicit F_MOSTRAR(QWidget* parent = nullptr);

    std::string strTitulo;
    std::string strFichero;
    std::vector<std::string> colMensajes;

    void EstiloTexto() { m_booLista = false; }
    void EstiloLista() { m_booLista = true; }
    void Clear() { colMensajes.clear(); }
    void AddMensaje(const std::string& p_strMensaje) { colMensajes.push_back(p_strMensaje); }
    void CargarFichero();
    // The import manager's start-up: the window opens maximised and gives
    // the pointer back when its texts are shown.
    void ArranqueImportacion();

    // Prints the lines on the printer given (the current one when null).
    void Imprimir(QPrinter* p_Impresora = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Cargar();

    bool m_booLista = false;
    bool m_booCargado = false;
    bool m_booImportacion = false;
    QFrame* m_fra;
    QComboBox* m_cboImpresoras;
    QToolButton* m_cmd;
    QPlainTextEdit* m_txtMensajes;
    QListWidget* m_lstMensajes;
};
