// Simple messages (a code with its Castilian and Basque texts) and screen
// texts (a screen, a control and its caption in both languages) that a window
// keeps for itself, and the captions put on that window's controls in the
// current language. "E" selects the Basque texts, any other code Castilian.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace db {
class Database;
}

// What Pantalla_CargarMensajes needs of a window: its caption and the
// captions of its controls found by name (without regard to case) and index
// in their control array (-1: not an array). The Qt forms implement it.
class CaptionTarget {
public:
    virtual ~CaptionTarget() = default;
    virtual void setWindowCaption(const std::string& text) = 0;
    // False when the window has no such control; a control that has no
    // caption raises a failure.
    virtual bool setControlCaption(const std::string& name, std::int32_t index, const std::string& text) = 0;
};

class clsGesMsgSencillo {
public:
    clsGesMsgSencillo();

    std::string strIdioma = "C";

    // Rows of the statement (a column CODIGO with unique values is required)
    // become simple messages from their first three columns, or screen texts
    // from their first five; the first row that cannot be added stops the load.
    bool booCargarMensajesSimplesBD(db::Database* p_Dtb, const std::string& p_strSQL);
    bool booCargarMensajesPantallaBD(db::Database* p_Dtb, const std::string& p_strSQL);

    bool booAgregarMensajeSimple(const std::string& p_strCodigo, const std::string& p_strTxtCas,
                                 const std::string& p_strTxtEus);
    bool booAgregarMensajePantalla(const std::string& p_strPantalla, const std::string& p_strControl,
                                   std::int32_t p_lngIndex, const std::string& p_strTxtCas,
                                   const std::string& p_strTxtEus);

    // The message in the current language; the code itself (after a box)
    // when there is none.
    std::string strObtenerMensaje(const std::string& p_strCodigo);

    // Puts the texts of the screen on the window, in the order they were added.
    void Pantalla_CargarMensajes(CaptionTarget& p_Form, const std::string& p_strPantalla);

    const runtime::Collection& mensajesSimples() const { return *m_simples; }
    const runtime::Collection& mensajesPantalla() const { return *m_pantalla; }

private:
    const char* textColumn() const;

    runtime::CollectionPtr m_simples;
    runtime::CollectionPtr m_pantalla;
};
