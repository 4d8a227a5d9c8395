// The window that drives a long operation of a return (objControlador): it
// shows progress texts and carries the user's cancel request. The return
// record asks it after every record; a missing controller shows nothing and
// never cancels.
#pragma once

#include <string>

namespace returns {

class ControladorProceso {
public:
    virtual ~ControladorProceso() = default;
    // Shows the text at once; an empty text ends the progress display.
    virtual void MensajeProceso(const std::string& p_strTexto) = 0;
    // Set by the window's Cancel button; the return record resets it when the
    // user answers No to the cancel question.
    virtual bool booCancelarPulsado() const = 0;
    virtual void booCancelarPulsado(bool p_booPulsado) = 0;
};

}  // namespace returns
