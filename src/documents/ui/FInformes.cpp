/*
 * Turns values into the fixed-width text lines of a column report and prints them through a
 * SuperficieInforme. Column descriptions are keyed collections built by AgregarColumna;
 * ImprimirTotales reads them back, passes each total through strFormatearValor and strJustificar,
 * and joins the pieces into one line. Header lines are built the same way, a line first and then
 * its items, because an item goes into the last line added. Text and rule procedures keep no state
 * of their own, so whatever carries over between calls lives in the caller's collections and in
 * the total position.
 */
#include "documents/ui/FInformes.h"

#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "base/ui/PrinterList.h"
#include "base/ui/QLG_IMP.h"
#include "platform/Failure.h"
#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace documentsui {

namespace {

using runtime::Collection;
using runtime::Variant;

// Holds no data: each call goes on to the shared line printer or the printer list, so the current
// printer and its orientation are common to everything that prints through them.
class SuperficieQLG final : public SuperficieInforme {
public:
    std::vector<std::string> Impresoras() override
    {
        std::vector<std::string> names;
        for (const QString& name : baseui::installedPrinters()) names.push_back(name.toStdString());
        return names;
    }
    void EstablecerImpresora(const std::string& p_strNombre) override
    {
        baseui::setCurrentPrinter(QString::fromStdString(p_strNombre));
    }
    // The code is checked before it is handed on, so a refused orientation leaves the printer as
    // it was.
    bool booOrientacion(std::int32_t p_lngOrientacion) override
    {
        if (p_lngOrientacion != 1 && p_lngOrientacion != 2) return false;
        QLG_IMP::Orientacion(p_lngOrientacion);
        return true;
    }
    std::int32_t Orientacion() override { return QLG_IMP::Orientacion(); }
    void Linea(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño) override
    {
        QLG_IMP::ImprimirCadena(p_booNegrita, p_strTexto, p_lngTamaño);
    }
    void LineaEn(std::int32_t p_lngX, std::int32_t p_lngY, bool p_booNegrita, const std::string& p_strTexto,
                 std::int32_t p_lngTamaño) override
    {
        QLG_IMP::ImprimirCadenaEn(p_lngX, p_lngY, p_booNegrita, p_strTexto, p_lngTamaño);
    }
    void NuevaPagina() override { QLG_IMP::NuevaPagina(); }
    void FinDocumento() override { QLG_IMP::FinDocumento(); }
};

std::string rtrim(std::string p_strTexto)
{
    while (!p_strTexto.empty() && p_strTexto.back() == ' ') p_strTexto.pop_back();
    return p_strTexto;
}

// A number read from a value: numbers as they are, texts in the regional form.
bool booNumero(const Variant& p_Valor, double& p_dblNumero)
{
    // A blank text counts as no number rather than as zero, so strFormatearValor prints nothing
    // for it even with the show-zero flag set.
    if (p_Valor.isNumber()) return p_Valor.toDouble(p_dblNumero);
    std::string text;
    if (!p_Valor.toString(text) || runtime::trim(text).empty()) return false;
    return regional::readNumber(text, p_dblNumero);
}

// "###,###,###,##0.00..." of a number: thousands points, a decimal comma,
// the decimals rounded half away from zero.
std::string strPatron(double p_dblNumero, int p_intDecimales)
{
    // Works on the scaled whole number and puts the comma back by position: 1234.5 with two
    // decimals becomes "123450", is split into "1234" and "50", and ends as "1.234,50".
    const double escala = std::pow(10.0, p_intDecimales);
    const double redondeado = std::round(std::fabs(p_dblNumero) * escala);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", redondeado);
    std::string all = digits;
    // Pads so that at least one digit stays before the comma: 0.05 with two decimals gives "5",
    // then "005", then "0,05".
    if (static_cast<int>(all.size()) <= p_intDecimales) all.insert(0, static_cast<std::size_t>(p_intDecimales) + 1 - all.size(), '0');
    const std::string entero = all.substr(0, all.size() - static_cast<std::size_t>(p_intDecimales));
    std::string text = QLG_FOR::strIncorporarSeparadoresDeMiles(entero, std::string(regional::ThousandsSymbol));
    if (p_intDecimales > 0) text += std::string(regional::DecimalSymbol) + all.substr(entero.size());
    // The sign is left out when rounding gives zero, so -0.001 with two decimals prints "0,00".
    return (p_dblNumero < 0 && redondeado != 0 ? "-" : "") + text;
}

// The leading whole number of a text, blanks passed over.
double dblNumeroInicial(const std::string& p_strTexto)
{
    // Stops at the first character that is neither blank nor digit: "12/03/2024" gives 12, while a
    // text that opens with a letter or a sign gives 0.
    double number = 0;
    for (char c : p_strTexto) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

const Variant* valorColumna(const Collection& p_Col, const char* p_strClave) { return p_Col.find(p_strClave); }

// A missing key reads as 0, so a column description without a width or type does not stop the
// line.
std::int32_t enteroColumna(const Collection& p_Col, const char* p_strClave)
{
    std::int32_t number = 0;
    if (const Variant* v = valorColumna(p_Col, p_strClave)) v->toLong(number);
    return number;
}

}  // namespace

SuperficieInforme& superficieImpresora()
{
    // Built on first use and shared by all callers; the reference stays good until the program
    // ends.
    static SuperficieQLG printer;
    return printer;
}

namespace FInformes {

std::string strJustificar(std::string p_strTexto, std::int32_t p_lngTipo, std::int32_t p_lngAlineacion,
                          std::int32_t p_lngAncho)
{
    std::string text = rtrim(std::move(p_strTexto));
    const bool numero = p_lngTipo == TipoEntero;
    // Only a leading sign goes: "-42" is fitted as "42". Texts of other types keep theirs.
    if (numero && !text.empty() && (text[0] == '+' || text[0] == '-')) text = runtime::trim(" " + text.substr(1));
    // Set before the guarded part, so a failure in there still leaves the caller a usable text.
    std::string result = text;
    platform::guarded("Imprimir Informe: strJustificar", [&] {
        // The trimmed text becomes the result before the failure is raised, because nothing after
        // the raise runs.
        if (p_lngAncho < 0) {
            result = runtime::trim(text);
            platform::raiseFailure(runtime::err::InvalidCall);
        }
        const std::size_t ancho = static_cast<std::size_t>(p_lngAncho);
        // At width 3 the whole number "12345" keeps "345" and the text "ABCDE" keeps "ABC".
        if (runtime::charCount(text) > ancho)
            text = runtime::trim(numero ? runtime::rightChars(text, ancho) : runtime::leftChars(text, ancho));
        // Measured again after the cut, since trimming can leave the text shorter than the width.
        // The minimum keeps the unsigned subtraction from wrapping round.
        const std::size_t falta = ancho - std::min(ancho, runtime::charCount(text));
        std::size_t antes = 0;
        std::size_t despues = 0;
        // An odd blank goes behind a centred text: 5 missing characters give 2 before and 3 after.
        // An alignment code other than these three adds no filling.
        if (p_lngAlineacion == AlinDerecha) antes = falta;
        else if (p_lngAlineacion == AlinIzquierda) despues = falta;
        else if (p_lngAlineacion == AlinCentro) {
            antes = falta / 2;
            despues = falta - antes;
        }
        const char relleno = numero ? '0' : ' ';
        result = std::string(antes, relleno) + text + std::string(despues, relleno);
    });
    return result;
}

// A null value gives an empty text.
std::string strTextoValor(const Variant& p_Valor)
{
    if (p_Valor.isNumber()) {
        double number = 0;
        p_Valor.toDouble(number);
        return regional::generalNumber(number);
    }
    std::string text;
    if (!p_Valor.isNull()) p_Valor.toString(text);
    return text;
}

// The result is assigned as the last act of each branch, so a value that cannot be read prints as
// empty text.
std::string strFormatearValor(std::int32_t p_lngTipo, const Variant& p_Valor, bool p_booMostrarCero)
{
    std::string result;
    platform::quietly([&] {
        if (p_lngTipo == TipoFecha) {
            // A date text must open with a number above zero, so "00/00/0000" prints empty instead
            // of going to the date conversion.
            if (dblNumeroInicial(strTextoValor(p_Valor)) <= 0) return;
            runtime::Date date;
            if (p_Valor.isDate()) p_Valor.tryGetDate(date);
            else if (!Variant(strTextoValor(p_Valor)).toDate(date)) return;
            result = date.toDMY('/');
            return;
        }
        // Codes without a pattern print the plain text. The table lookup below counts on this
        // test, as its index is the code less 34.
        if (p_lngTipo < TipoEntero || p_lngTipo > TipoCincoDecimales) {
            result = strTextoValor(p_Valor);
            return;
        }
        double number = 0;
        if (!booNumero(p_Valor, number)) return;
        if (p_lngTipo == TipoEntero) {
            // Halves go to the even neighbour, as the runtime rounds to a whole.
            std::fesetround(FE_TONEAREST);
            const double whole = std::nearbyint(number);
            // Judged after rounding: 0.4 counts as zero. Negative whole numbers print empty
            // whatever the flag says.
            if (whole <= 0 && !(p_booMostrarCero && whole == 0)) return;
            result = strPatron(whole, 0);
            return;
        }
        static const int decimales[] = {2, 1, 3, 4, 5};  // codes 34 to 38
        const int d = decimales[p_lngTipo - TipoDosDecimales];
        // With the flag unset, two decimals hide only an exact zero, so -3.5 prints "-3,50"; the
        // other decimal codes hide negatives as well.
        if (!p_booMostrarCero && (p_lngTipo == TipoDosDecimales ? number == 0 : number <= 0)) return;
        result = strPatron(number, d);
    });
    return result;
}

void AgregarColumna(const std::string& p_strTitulo, std::int16_t p_intAncho, std::int32_t p_lngAlin,
                    std::int32_t p_lngTipo, std::int32_t p_lngAlinTit, bool p_booTotal, Collection& p_Destino,
                    bool p_booGrupo)
{
    platform::guarded("", [&] {
        auto columna = Collection::create();
        columna->add(p_strTitulo, "TITULO");
        columna->add(p_intAncho, "ANCHO");
        columna->add(p_lngAlin, "ALIN");
        columna->add(p_lngTipo, "TIPO");
        // A title alignment of 0 means the same as the column's values.
        columna->add(p_lngAlinTit == 0 ? p_lngAlin : p_lngAlinTit, "ALINTIT");
        columna->add(p_booTotal, "TOTCOL");
        columna->add(Variant::makeInteger(0), "TOT");
        if (!p_booGrupo) {
            p_Destino.add(columna);
            return;
        }
        // A grouped column goes into the COLS collection of the last entry, so its group has to be
        // added first; otherwise the failure is raised and nothing is added.
        const Variant* ultimo = p_Destino.find(p_Destino.count());
        Collection* grupo = ultimo ? ultimo->collectionPtr() : nullptr;
        const Variant* cols = grupo ? grupo->find("COLS") : nullptr;
        if (!cols || !cols->collectionPtr()) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        cols->collectionPtr()->add(columna);
    }, platform::vb::OKOnly);
}

void AgregarLineaCabecera(Collection& p_Lineas)
{
    platform::quietly([&] { p_Lineas.add(Collection::create()); });
}

void AgregarItemCabecera(const std::string& p_strValor, std::int16_t p_intAncho, Collection& p_Lineas)
{
    platform::quietly([&] {
        // Without a line to take it, the item is dropped silently.
        const Variant* ultima = p_Lineas.find(p_Lineas.count());
        Collection* linea = ultima ? ultima->collectionPtr() : nullptr;
        if (!linea) return;
        auto item = Collection::create();
        item->add(p_strValor, "VAL");
        item->add(p_intAncho, "TAM");
        linea->add(item);
    });
}

// A p_intPosTotal of 0 asks for the literal to go into the first column without a total. The
// position found is written back, so the next call with the same variable reuses it.
void ImprimirTotales(SuperficieInforme& p_Impresora, Collection& p_Columnas, std::int16_t& p_intPosTotal,
                     const std::string& p_strLiteral)
{
    platform::quietly([&] {
        ImprimirSubrayado(p_Impresora);
        ImprimirLineasBlanco(p_Impresora, 1);
        std::string line;
        for (std::int32_t i = 1; i <= p_Columnas.count(); ++i) {
            const Collection* columna = p_Columnas.find(i)->collectionPtr();
            if (!columna) continue;
            const Variant* total = valorColumna(*columna, "TOT");
            std::string formatted = strFormatearValor(enteroColumna(*columna, "TIPO"), total ? *total : Variant(), false);
            bool totcol = false;
            if (const Variant* flag = valorColumna(*columna, "TOTCOL")) flag->toBoolean(totcol);
            // Zero is already blanked for the pattern codes; the "0" test catches the codes whose
            // value comes through as plain text.
            if (!totcol || formatted == "0") {
                if (!totcol && p_intPosTotal == 0) p_intPosTotal = static_cast<std::int16_t>(i);
                formatted.clear();
            }
            const std::int32_t ancho = enteroColumna(*columna, "ANCHO");
            // Fitted as text even for numbers, so totals are filled with blanks instead of zeros
            // and keep their sign.
            line += i == p_intPosTotal ? strJustificar(p_strLiteral, TipoTexto, AlinCentro, ancho)
                                       : strJustificar(formatted, TipoTexto, enteroColumna(*columna, "ALIN"), ancho);
            line += ' ';
        }
        p_Impresora.Linea(true, line, 9);
        ImprimirLineasBlanco(p_Impresora, 1);
    });
}

void ImprimirSubrayado(SuperficieInforme& p_Impresora)
{
    platform::quietly([&] {
        const std::int32_t orientacion = p_Impresora.Orientacion();
        if (orientacion == 1) p_Impresora.Linea(true, std::string(118, '_'), 9);
        else if (orientacion == 2) p_Impresora.Linea(true, std::string(150, '_'), 9);
    });
}

// A count of zero or less prints nothing, and so does an orientation other than 1 or 2.
void ImprimirSeparador(SuperficieInforme& p_Impresora, std::int32_t p_lngVeces)
{
    platform::quietly([&] {
        const std::int32_t orientacion = p_Impresora.Orientacion();
        if (orientacion != 1 && orientacion != 2) return;
        for (std::int32_t i = 0; i < p_lngVeces; ++i)
            p_Impresora.Linea(true, std::string(orientacion == 1 ? 118 : 150, '-'), 9);
    });
}

// Has no guard of its own, so a failure of the surface reaches the caller; ImprimirTotales takes
// it in its own guard.
void ImprimirLineasBlanco(SuperficieInforme& p_Impresora, std::int32_t p_lngVeces)
{
    for (std::int32_t i = 0; i < p_lngVeces; ++i) p_Impresora.Linea(true, "", 9);
}

}  // namespace FInformes

}  // namespace documentsui
