// The start-up check of the decimal symbol of the program's number forms.
#include "base/QLG_ConfigRegional.h"

#include <cstdlib>

#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Currency.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace QLG_ConfigRegional {
namespace {

// Formats a sample amount with the symbol under test and reads the symbol back out of the text, so
// the check judges what the formatter really writes. The overload without arguments passes the
// program's own symbol to the one that ends the process on a refusal.
const std::string kTitulo = "Ardenako Kontseilua";

}  // namespace

bool isAcceptableDecimalSymbol(const std::string& p_strSimboloDecimal)
{
    std::string found;
    platform::Failure failure;
    const bool worked = platform::catchFailure(
        [&] {
            runtime::Currency sample;
            runtime::Currency::fromText("3.25", sample);
            const std::string text = regional::formatFixed(sample, 2, p_strSimboloDecimal);
            const auto chars = runtime::characters(text);
            // Without this test the unsigned subtraction below would wrap round on a short text.
            if (chars.size() < 3) throw platform::Failure(runtime::systemText("base.decimalSymbolNotRead"));
            // Two decimals put the mark third from the end: "3,25" has four characters, and index
            // 4 - 3 = 1 is the comma.
            found = std::string(chars[chars.size() - 3]);
        },
        failure);
    if (!worked) {
        platform::MsgBox(runtime::systemText("base.regionalCheckFailed", {failure.description()}),
                         platform::vb::Critical, kTitulo);
        return false;
    }
    if (found == "," || found == ".") return true;
    platform::MsgBox(runtime::systemText("base.badDecimalSeparator", {found}), platform::vb::Critical, kTitulo);
    return false;
}

void ComprobarConfiguracionRegional(const std::string& p_strSimboloDecimal)
{
    if (!isAcceptableDecimalSymbol(p_strSimboloDecimal)) std::_Exit(1);
}

void ComprobarConfiguracionRegional()
{
    ComprobarConfiguracionRegional(std::string(regional::DecimalSymbol));
}

}  // namespace QLG_ConfigRegional
