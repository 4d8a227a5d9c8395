// The folder chooser of the settings dialog: a list of starting places (the
// drives of the system: the root, the home folder, mounted media) and the
// folder tree below the chosen one. strCarpeta is the starting folder on the
// way in and the chosen one on the way out; booAceptar tells which button
// closed it.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QFileSystemModel;
class QTreeView;

class F_ESC_CARPETA : public QDialog {
    Q_OBJECT
public:
    explicit F_ESC_CARPETA(QWidget* parent = nullptr);

    std::string strIdioma = "C";
    std::string strCarpeta;
    bool booAceptar = false;

    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Drive1_Change();
    std::string strCarpetaAbierta() const;

    QComboBox* m_drive = nullptr;
    QTreeView* m_dir = nullptr;
    QFileSystemModel* m_model = nullptr;
    bool m_loaded = false;
};
