// The counterpart search: the user picks a counterpart already entered in
// one of the return's books, and on acceptance its identification data are
// written into the record's common part ("LF_COM"). The caller calls
// CargarParametrosEntrada, shows the window modally and reads booAceptar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

#include "base/ui/clsListView.h"
#include "bookswindow/clsGDI.h"
#include "runtime/Collection.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace db {
class Database;
}

class F_GDI : public QDialog {
public:
    explicit F_GDI(QWidget* parent = nullptr);

    // The book object (with "_IGIC" for an IGIC book), the record's "LF_COM"
    // instance and the open book database; the record's counterpart is the
    // first search.
    void CargarParametrosEntrada(const std::string& p_strObjeto, runtime::CollectionPtr p_colLF_COM,
                                 db::Database* p_Dtb);
    bool booAceptar = false;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct LibroBusqueda {
        std::string OBJETO;
        std::string DESCRIPCION;
        std::string ICONO;
    };
    void build();
    void AgregarLibro(const std::string& p_strObjeto, std::int32_t p_lngMensaje, const std::string& p_strDefecto,
                      const std::string& p_strIcono);
    void Form_Load();
    void CargarFacturas();
    void Aceptar();
    std::string strMensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto) const;

    std::string m_strObjeto;
    runtime::CollectionPtr m_colLF_COM;
    db::Database* m_Dtb = nullptr;
    std::string m_strFiltroIdentificacion;
    std::string m_strFiltroNombre;
    bookswindow::clsGDI m_GDI;
    std::vector<LibroBusqueda> m_libros;
    runtime::Collection m_colResultado;
    clsListView m_ListaLibros;
    clsListView m_ListaDI;
    bool m_booOcupado = false;
    bool m_booPrimeraActivacion = false;
    bool m_booCargado = false;

    QTreeWidget* lstLibros = nullptr;
    QTreeWidget* lstDI = nullptr;
    QLineEdit* txtFiltro0 = nullptr;
    QLineEdit* txtFiltro1 = nullptr;
    QToolButton* imgBorrar0 = nullptr;
    QToolButton* imgBorrar1 = nullptr;
    QToolButton* imgBuscar = nullptr;
    QPushButton* cmd0 = nullptr;
    QPushButton* cmd1 = nullptr;
    QWidget* fraSinDatos = nullptr;
    QWidget* fraDemasiados = nullptr;
};
