// Error list: the message dialogue. The first serious error is shown alone;
// otherwise each warning code is asked about once, in registration order,
// until the user answers No. Messages are never shown here.
#include "messages/ErrorListSupport.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

// The outputs are reset first, so a list with nothing to show returns "continue, no focus". A
// serious error sets p_booHayErrorGrave and ends the dialogue; a warning answered No clears only
// p_booContinuar. After a run of Yes answers p_strObjeto still names the last warning asked about,
// so p_booContinuar has to be read first. p_booSimboloError picks only the icon of the serious
// message.
void clsListaErrores::GestionMensaje(const std::string& p_strIdioma, const std::string& p_strTitulo,
                                     bool& p_booHayErrorGrave, bool& p_booContinuar, bool& p_booEnfocar,
                                     std::string& p_strObjeto, std::string& p_strPropiedad, bool p_booSimboloError)
{
    const std::string title = "GestionMensaje";
    const std::string question = runtime::systemTextIn(p_strIdioma, "messages.continueQuestion");
    p_booHayErrorGrave = false;
    p_booContinuar = true;
    p_booEnfocar = false;
    p_strObjeto.clear();
    p_strPropiedad.clear();

    // A failure while a question is on screen counts as No.
    const auto ask = [&](const clsRegError& entry) {
        int answer = platform::vb::No;
        platform::guarded(title, [&] {
            const std::string text = entry.strMsgBox(m_objGestorErrores.get(), p_strIdioma, p_strPropiedad);
            answer = platform::MsgBox(text + "\r\n\r\n" + question, platform::vb::YesNo + platform::vb::Question,
                                      p_strTitulo);
        });
        return answer == platform::vb::Yes;
    };
    const auto stop = [&] {
        p_booContinuar = false;
        p_booEnfocar = !p_strPropiedad.empty();
    };

    bool serious = false;
    platform::guarded(title, [&] { serious = booHayErroresGraves(); });
    if (serious) {
        // Both flags are set before the entry is looked up, so the caller is stopped even when no
        // entry can be found to show.
        p_booHayErrorGrave = true;
        p_booContinuar = false;
        std::shared_ptr<clsRegError> first;
        platform::guarded(title, [&] { first = objPrimerError(); });
        if (!first) return;
        p_strObjeto = first->strObjeto;
        std::string text;
        // strMsgBox also writes the field name into p_strPropiedad, which is why the focus flag is
        // worked out after this call.
        platform::guarded(title, [&] { text = first->strMsgBox(m_objGestorErrores.get(), p_strIdioma, p_strPropiedad); });
        p_booEnfocar = !p_strPropiedad.empty();
        platform::guarded(title, [&] {
            platform::MsgBox(text,
                             platform::vb::OKOnly + (p_booSimboloError ? platform::vb::Critical : platform::vb::Exclamation),
                             p_strTitulo);
        });
        return;
    }

    bool warnings = false;
    platform::guarded(title, [&] { warnings = booHayAvisos(); });
    if (!warnings) return;
    std::shared_ptr<clsRegError> first;
    platform::guarded(title, [&] { first = objPrimerAviso(); });
    if (!first) return;
    p_strObjeto = first->strObjeto;
    if (!ask(*first)) {
        stop();
        return;
    }
    if (m_lngAvisos <= 1 || !m_colErrores) return;
    // The first warning was chosen by catalogue order, while the rest follow the collection. Codes
    // 5 and 7 registered in that order, with 7 first in the catalogue, are asked as 7, then 5.
    platform::guarded(title, [&] {
        const clsGestorErrores& manager = gestor();
        const std::string& warningKind = manager.strCodigoAVISO();
        for (const runtime::Variant& item : *m_colErrores) {
            const clsRegError* entry = messages::entryOf(item);
            if (!entry || entry->lngCodigo == first->lngCodigo) continue;
            if (!isOfKind(manager, *entry, warningKind)) continue;
            // Set before asking, so that a No leaves the object of the refused warning with the
            // caller.
            p_strObjeto = entry->strObjeto;
            if (!ask(*entry)) {
                stop();
                return;
            }
        }
    });
}
