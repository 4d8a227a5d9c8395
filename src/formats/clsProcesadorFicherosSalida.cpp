// The processor's text output and descriptions: the listing of a data file
// grouped by its INI/FIR records, line lists written to a file (Windows-1252,
// CR LF) or printed, the format reports, and the editing aids.
#include <fstream>
#include <iterator>

#include "formats/ClsFormato.h"
#include "formats/LinePrinter.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

namespace {

std::unique_ptr<LinePrinter>& impresora()
{
    // The static is created on first use, so a printer can be installed from any start-up code
    // without depending on initialisation order. Returning a reference lets installLinePrinter
    // replace the owner itself.
    static std::unique_ptr<LinePrinter> instalada;
    return instalada;
}

// The listing's state step: " " waiting, "I" after a group's start, "D" inside it.
bool booCambioEstado(const std::string& p_strValor, char& p_chrEstado)
{
    const bool ini = p_strValor == "INI";
    const bool fir = p_strValor == "FIR";
    // True means the state moved, which is what makes TratarFicheroDatos list the line. For the
    // first values INI, A, A, FIR the states run I, D, D, blank: the first A is listed, the second
    // is not, and FIR closes the group.
    switch (p_chrEstado) {
    case ' ':
        if (ini) {
            p_chrEstado = 'I';
            return true;
        }
        return false;
    case 'I':
        if (!ini && !fir) {
            p_chrEstado = 'D';
            return true;
        }
        // A second INI or an FIR straight after a group's start changes nothing, so the group
        // stays open until another kind of record arrives.
        return false;
    default:
        if (ini) {
            p_chrEstado = 'I';
            return true;
        }
        if (fir) {
            p_chrEstado = ' ';
            return true;
        }
        return false;
    }
}

}  // namespace

// The pointer is borrowed and null when no printer is installed. It must not be kept across a call
// to installLinePrinter, whose caller then owns the old printer and may destroy it.
LinePrinter* linePrinter() { return impresora().get(); }

std::unique_ptr<LinePrinter> installLinePrinter(std::unique_ptr<LinePrinter> nueva)
{
    // The old printer is moved out before the new one takes its place and is handed to the caller,
    // who can put it back later. Passing null removes the printer.
    std::unique_ptr<LinePrinter> anterior = std::move(impresora());
    impresora() = std::move(nueva);
    return anterior;
}

void clsProcesadorFicheros::TratarFicheroDatos(const std::string& p_strFichero, Collection& p_Contenedor) const
{
    platform::guarded("Tratamiento Datos", [&] {
        removeAll(p_Contenedor);
        std::ifstream fichero(p_strFichero, std::ios::binary);
        if (!fichero) raiseFailure(runtime::standardDescription(53));
        // The whole file is read as raw bytes, and lines are cut before each one is converted to
        // UTF-8.
        const std::string contenido((std::istreambuf_iterator<char>(fichero)), std::istreambuf_iterator<char>());
        char estado = ' ';
        bool listando = true;
        std::size_t inicio = 0;
        while (inicio < contenido.size() && listando) {
            std::size_t fin = contenido.find_first_of("\r\n", inicio);
            if (fin == std::string::npos) fin = contenido.size();
            const std::string linea = platform::toUtf8(platform::CodePage::Ansi,
                                                       std::string_view(contenido).substr(inicio, fin - inicio));
            inicio = fin;
            // One CR and then one LF are skipped, so CR LF, a lone CR and a lone LF each end a
            // line. In "A\r\nB" the first line ends at index 1 and the next starts at 3.
            if (inicio < contenido.size() && contenido[inicio] == '\r') ++inicio;
            if (inicio < contenido.size() && contenido[inicio] == '\n') ++inicio;
            if (runtime::trimView(linea).empty()) continue;
            // Each line needs its own collection, because the one that is listed goes into the
            // container itself.
            auto valores = Collection::create();
            if (!booDescomponerRegistroDatos(linea, *valores)) {
                // A line that cannot be split ends the listing, but the entries already added stay
                // in the container.
                listando = false;
                break;
            }
            if (valores->count() == 0) continue;
            std::string primero;
            // A first value that cannot be read as text is reported, and only its line is skipped.
            if (!platform::guarded("", [&] { primero = textOf(itemOf(*valores, 1)); }, platform::vb::OKOnly))
                continue;
            bool cambio = false;
            platform::guarded(kLibraryTitle, [&] { cambio = booCambioEstado(primero, estado); }, platform::vb::OKOnly);
            if (!cambio) continue;
            // Each listed line adds four items: a rule, a heading, another rule and the collection
            // of values. Readers of the container must expect text and objects mixed in that
            // order.
            addItem(p_Contenedor, Variant(std::string(100, '-')));
            addItem(p_Contenedor, Variant(runtime::systemText("formats.listFormat", {primero})));
            addItem(p_Contenedor, Variant(std::string(100, '-')));
            addItem(p_Contenedor, Variant(valores));
        }
    });
}

bool clsProcesadorFicheros::booCOL_FTX(const std::string& p_strFichero, const Collection& p_Datos,
                                       bool p_booSinSaltoL) const
{
    bool ok = true;
    // The guard runs before its result is combined, so a false set for one item inside it is kept
    // even when the guard itself reports success.
    ok &= platform::guarded("COL_FXT", [&] {
        // The limit is tested before the file is opened, because opening empties an existing file.
        if (p_Datos.count() > 32767) platform::raiseFailure(runtime::err::Overflow);
        std::ofstream fichero(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!fichero) raiseFailure(runtime::standardDescription(75));
        std::string anterior;
        std::int32_t numero = 0;
        for (const Variant& item : p_Datos) {
            ++numero;
            // An item that cannot be read as text repeats the line before it, or gives an empty
            // line if it is the first. Items "A", unreadable, "B" are written as A, A, B, with a
            // false result.
            std::string texto = anterior;
            if (!platform::guarded("COL_FXT", [&] { texto = textOf(item); })) ok = false;
            fichero << platform::fromUtf8Lossy(platform::CodePage::Ansi, texto);
            // With p_booSinSaltoL the line end is left out after the last item only: three items
            // then give two line ends instead of three.
            if (!(p_booSinSaltoL && numero == p_Datos.count())) fichero << "\r\n";
            anterior = texto;
        }
        // Closing here flushes the remaining text, so a write error shows in the stream's state
        // and can be reported; the destructor would drop it.
        fichero.close();
        if (!fichero) raiseFailure(runtime::standardDescription(61));
    });
    return ok;
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& p_strFichero, const Collection& p_Datos) const
{
    bool ok = false;
    platform::quietly([&] { ok = booCOL_FTX(p_strFichero, p_Datos, false); });
    return ok;
}

bool clsProcesadorFicheros::booCOL_IMP(const Collection& p_Datos, bool p_booFinalizarImpreso) const
{
    bool ok = true;
    ok &= platform::guarded("COL_IMP", [&] {
        LinePrinter* destino = linePrinter();
        // A missing printer is raised as a failure before any line is sent, and the guard then
        // makes the result false.
        if (!destino) raiseFailure(runtime::systemText("formats.noPrinter"));
        if (p_Datos.count() > 32767) platform::raiseFailure(runtime::err::Overflow);
        std::string anterior;
        for (const Variant& item : p_Datos) {
            // Unreadable items repeat the previous line, as in booCOL_FTX.
            std::string texto = anterior;
            if (!platform::guarded("COL_IMP", [&] { texto = textOf(item); })) ok = false;
            destino->setFont("Courier New", 8);
            destino->printLine(texto);
            anterior = texto;
        }
        // Without the final step the document stays open, so a caller can print several lists into
        // it and finish with the last.
        if (p_booFinalizarImpreso) destino->FinalizarDocumento();
    });
    return ok;
}

bool clsProcesadorFicheros::booGenerarImpreso(const Collection& p_Datos, bool p_booFinalizarImpreso) const
{
    bool ok = false;
    platform::quietly([&] { ok = booCOL_IMP(p_Datos, p_booFinalizarImpreso); });
    return ok;
}

bool clsProcesadorFicheros::ObtenerInformeFormatos(const std::string& p_strFormato, Collection& p_Datos) const
{
    return platform::guarded("Obtener informe", [&] {
        removeAll(p_Datos);
        // An empty name selects all the formats. A name that matches none gives an empty list and
        // still returns true, since nothing failed.
        const std::string nombre = runtime::trimUpper(p_strFormato);
        for (const Variant& item : *m_colFormatos) {
            const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr());
            if (formato && (nombre.empty() || nombre == runtime::trimUpper(formato->strNombre())))
                formato->ObtenerInforme(p_Datos);
        }
    });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& p_strFormato) const
{
    bool ok = true;
    ok &= platform::guarded("Impresión de Formatos", [&] {
        if (p_strFormato.empty()) {
            for (const Variant& item : *m_colFormatos)
                if (const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr()))
                    ok &= booFormato_A_Impresora(formato->strNombre());
            return;
        }
        Collection lineas;
        ok &= ObtenerInformeFormatos(p_strFormato, lineas);
        ok &= booGenerarImpreso(lineas, true);
    });
    return ok;
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero) const
{
    bool ok = true;
    ok &= platform::guarded("Fichero de Formatos", [&] {
        Collection lineas;
        // An empty name is passed on as it is, so all the reports go into one file, unlike the
        // separate documents of booFormato_A_Impresora.
        ok &= ObtenerInformeFormatos(p_strFormato, lineas);
        ok &= booGenerarFichero(p_strFichero, lineas);
    });
    return ok;
}

// ---- descriptions and editing aids --------------------------------------------------------

Variant clsProcesadorFicheros::ObtenerDatosFormato(const std::string& p_strFormato, Collection& p_Datos) const
{
    // The description is delivered through p_Datos; the returned Variant is empty whatever
    // happens.
    platform::guarded("Obtener Datos Formato", [&] { namedFormat(p_strFormato)->ObtenerDatosFormato(p_Datos); });
    return Variant();
}

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& p_strFormato, Collection& p_Lista) const
{
    bool ok = false;
    platform::guarded("Grid Campos", [&] { ok = namedFormat(p_strFormato)->booGridCampos(p_Lista); });
    return ok;
}

void clsProcesadorFicheros::ResumenFormatos(Collection& p_Lista) const
{
    platform::quietly([&] {
        // The list is emptied once, before the loop, because every format receives the same list
        // and booGridCampos_Formato does not clear it.
        removeAll(p_Lista);
        for (const Variant& item : *m_colFormatos)
            if (const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr()))
                booGridCampos_Formato(formato->strNombre(), p_Lista);
    });
}

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(Collection& p_Datos) const
{
    bool ok = true;
    ok &= platform::guarded("Formatos", [&] {
        removeAll(p_Datos);
        for (const Variant& item : *m_colFormatos) {
            const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr());
            // One unsuitable item makes the result false, but the loop goes on so that the
            // remaining formats are still entered.
            if (!formato || !formato->booExiste_Si_No_Tabla(p_Datos)) ok = false;
        }
    });
    return ok;
}

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo)
{
    ClsFormato* formato = nullptr;
    // The search has its own guard, so an unknown format gives a second message with its name and
    // stops here. The insertion below can then rely on the pointer being set.
    if (!platform::guarded("Insertar Campo Vacio", [&] { formato = namedFormat(p_strFormato); })) {
        showPlain(runtime::systemText("formats.noFormat", {p_strFormato}));
        return;
    }
    // The system's own title, without its accent.
    platform::guarded("Insertar Campo Vacio", [&] { formato->AgregarCampoVacio(p_strCampo); });
}

void clsProcesadorFicheros::ListaTiposDeCampo(Collection& p_Col) const
{
    platform::quietly([&] {
        // The list of types is asked of a field object, so a temporary one is made for the call
        // and discarded.
        ClsCampo desechable;
        desechable.ObtenerListaTipos(p_Col);
    });
}

}  // namespace formats
