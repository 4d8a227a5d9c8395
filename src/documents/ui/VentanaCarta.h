// The main window of a letter, one design for the three (F_REQUER, F_RECTIF,
// F_RECURSO): a row per section, each opening its modal form, and the list,
// print and exit buttons. It never reads or writes the letter itself; it
// hands the letter and its two person collections to the section forms and
// enables the later sections once the earlier ones were accepted or a
// stored letter was chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "documents/DocumentTypes.h"
#include "runtime/Collection.h"

class QPushButton;

namespace documents {
class clsDocumento;
class clsImpresion;
}

namespace documentsui {

class VentanaCarta : public QDialog {
public:
    explicit VentanaCarta(documents::TipoDocumento p_Tipo, QWidget* parent = nullptr);
    ~VentanaCarta() override;

    // The letter (the caller's), its two person collections, language, model.
    void Inicializar(documents::clsDocumento& p_objCarta, runtime::CollectionPtr p_colContribuyente,
                     runtime::CollectionPtr p_colRepresentante, const std::string& p_strIdioma,
                     const std::string& p_strModelo);

    // Written by the list of stored letters: the chosen letter, 0 for none.
    std::int32_t lngSecuencia = 0;

    // What a user does, for the caller and for tests.
    void cmd_Click(int p_intIndice);
    bool booAlta() const { return m_booAlta; }
    QPushButton* cmd(int p_intIndice) const { return m_cmd.at(static_cast<std::size_t>(p_intIndice)); }
    const documents::DefinicionDocumento& Definicion() const { return m_Definicion; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void MostrarCabecera();
    void MostrarDatosIdentificativos();
    void MostrarIdentificacion();
    void MostrarTexto(bool p_booAlegacion);
    void MostrarSuspension();
    void MostrarLista();
    void ImprimirDocumento();
    void Habilitar(int p_intDesde, int p_intHasta);
    bool booRecurso() const { return m_Definicion.tipo == documents::TipoDocumento::Recurso; }

    const documents::DefinicionDocumento& m_Definicion;
    documents::clsDocumento* m_objCarta = nullptr;
    std::shared_ptr<documents::clsDocumento> m_objPropia;
    runtime::CollectionPtr m_colContribuyente = runtime::Collection::create();
    runtime::CollectionPtr m_colRepresentante = runtime::Collection::create();
    std::string m_strIdioma = "C";
    std::string m_strModelo;
    bool m_booAlta = true;
    bool m_loaded = false;
    std::vector<QPushButton*> m_cmd;
    std::unique_ptr<documents::clsImpresion> m_objImpresion;
};

// The three windows under their own names.
class F_REQUER : public VentanaCarta {
public:
    explicit F_REQUER(QWidget* parent = nullptr) : VentanaCarta(documents::TipoDocumento::Requerimiento, parent) {}
};
class F_RECTIF : public VentanaCarta {
public:
    explicit F_RECTIF(QWidget* parent = nullptr) : VentanaCarta(documents::TipoDocumento::Rectificacion, parent) {}
};
class F_RECURSO : public VentanaCarta {
public:
    explicit F_RECURSO(QWidget* parent = nullptr) : VentanaCarta(documents::TipoDocumento::Recurso, parent) {}
};

}  // namespace documentsui
