// What a listing run asks of the window that started it: a progress text
// shown while the run goes on (which is also where the window's events,
// among them a press of its stop button, get handled) and the stop request.
#pragma once

#include <string>

namespace listings {

class ListingWindow {
public:
    virtual ~ListingWindow() = default;
    virtual void MensajeProgreso(const std::string& p_strMensaje) = 0;
    // True once the user pressed the stop button; the run clears it when the
    // user chooses to go on.
    virtual bool booDetenerPulsado() const = 0;
    virtual void setDetenerPulsado(bool p_booPulsado) = 0;
};

}  // namespace listings
