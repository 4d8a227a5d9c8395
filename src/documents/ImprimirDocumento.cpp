// One print run. Every step runs under the operation's title; a failure is
// shown, marks the run, and the steps guarded by the mark are skipped.
#include "documents/ImprimirDocumento.h"

#include <memory>

#include "base/QLG_COL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "documents/clsImpresion.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace documents {

namespace {

using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

constexpr const char* kTitulo = "Imprimir Documento";

// While it lives, the documents go into the PDF file (none: to the queues).
struct IntoPdf {
    explicit IntoPdf(const std::string& p_strFichero)
        : on(!p_strFichero.empty()), ready(!on || printengine::printerSurface().printIntoPdf(p_strFichero))
    {
    }
    ~IntoPdf()
    {
        if (on) platform::quietly([] { printengine::printerSurface().printIntoPdf(""); });
    }
    IntoPdf(const IntoPdf&) = delete;
    IntoPdf& operator=(const IntoPdf&) = delete;
    bool on;
    bool ready;
};

}  // namespace

bool ImprimirDocumento(clsDocumento& p_objCarta, clsImpresion& p_objImpresion, const std::string& p_strIdioma,
                       const std::string& p_strTitulo, const AvisosVentana& p_Avisos)
{
    const DefinicionDocumento& kind = p_objCarta.Definicion();
    const std::string objeto = kind.strObjeto;
    bool error = false;
    bool printed = false;
    bool copyFailed = false;
    bool hourglass = false;
    const auto step = [&](auto&& body) {
        if (!platform::guarded(kTitulo, [&] { body(); return true; })) error = true;
    };
    auto MAC_IMP = Collection::create();
    auto datos = Collection::create();
    std::string place, date, printer, pdf;
    std::int16_t copies = 0;
    std::shared_ptr<printengine::ClsProcesadorImpresion> document;

    step([&] {
        // A letter that cannot be loaded is not printed: its checks could not run.
        if (!p_objCarta.booBAS_MEM(*datos)) {
            error = true;
            return;
        }
        p_objCarta.ObtenerValoresCalculados(*datos, p_strIdioma);
        std::string field;
        if (!p_objCarta.booValidar(instancia(*datos, objeto), p_strIdioma, field, "")) {
            error = true;
            return;
        }
        if (p_Avisos.ProcesarEventos) p_Avisos.ProcesarEventos();
    });
    bool accepted = false;
    if (!error) step([&] { accepted = p_objImpresion.booRecuperarDatosImpresion(p_strIdioma, place, date, printer, pdf, copies); });
    // A PDF file holds one copy, printed through the surface the queues use.
    if (accepted && !pdf.empty() && copies > 1) copies = 1;
    if (accepted) {
        step([&] {
            if (p_Avisos.Reloj) p_Avisos.Reloj(true);
            hourglass = true;
        });
        step([&] {
            const std::string line = runtime::trim(runtime::trim(place) + " " + date);
            objetos().AsignarValor(objeto, kind.propiedad("FIRMA_FEC"), Variant(line), instancia(*datos, objeto));
        });
        // The values print as the Castilian window prints them, whatever the window's language.
        step([&] { objetos().booObtenerMAC_IMP(instancia(*datos, objeto), objeto, *MAC_IMP, false, "C"); });
        if (!error) {
            step([&] {
                VARGLOBAL& g = globales();
                if (!g.gobjProcesadorImpresion) platform::raiseFailure(runtime::err::ObjectNotSet);
                document = g.gobjProcesadorImpresion->objProcesadorImpresion_ModoFichero("", "", true, "", nullptr);
                if (!document) error = true;
            });
        }
        if (copies < 1 && !error) {
            // Both counts 0 can pass the dialog when the administration's hidden count is not 0.
            platform::MsgBox(mensajes().strMensaje("PAN", 23, p_strIdioma), platform::vb::Information, p_strTitulo);
        }
        if (copies >= 1 && !error) {
            step([&] {
                auto annexes = Collection::create();
                const CollectionPtr pages = document->colPaginas();
                for (const Variant& item : *pages) {
                    const auto page = item.objectAs<printengine::clsPaginaImpresion>();
                    if (page && runtime::trimUpper(page->strAnexo) == "N")
                        p_objImpresion.ImprimirPaginaNormal(*document, *page, *MAC_IMP, p_strTitulo, *annexes);
                }
                for (const Variant& item : *pages) {
                    const auto page = item.objectAs<printengine::clsPaginaImpresion>();
                    if (!page || runtime::trimUpper(page->strAnexo) != "S") continue;
                    if (!QLG_COL::booExisteClave(page->strCodigo, *annexes)) continue;
                    Variant first, overflowOfPage, lines;
                    runtime::Error failure;
                    platform::check(page->colListas()->item(1, first, &failure), failure);
                    const auto list = first.objectAs<printengine::clsListaImpresion>();
                    if (!list) platform::raiseFailure(runtime::err::ObjectNotSet);
                    platform::check(annexes->item(page->strCodigo, overflowOfPage, &failure), failure);
                    platform::check(overflowOfPage.collectionPtr()->item(list->strID_Lista, lines, &failure), failure);
                    CollectionPtr detail;
                    lines.tryGetCollection(detail);
                    p_objImpresion.ImprimirPaginaAnexo(*document, *page, *MAC_IMP, detail);
                }
                annexes.reset();
                document->FinalizarDocumento();
                const IntoPdf intoPdf(pdf);
                if (!intoPdf.ready) {
                    copyFailed = true;
                    return;
                }
                // The surface's own device for the file (no printer would be
                // the engine's PDF library instead).
                if (intoPdf.on) printer = printengine::printerSurface().currentPrinter();
                // The document is composed once and its file printed once per copy.
                for (std::int16_t copy = 1; copy <= copies; ++copy) {
                    if (document->booImprimir_DocFichero(document->strFicheroDOC(), printer, true, "", nullptr, ""))
                        printed = true;
                    else
                        copyFailed = true;
                }

            });
        }
    }
    if (copyFailed) {
        error = true;
        platform::MsgBox(runtime::systemTextIn(p_strIdioma, "documents.printFailed", {pdf.empty() ? printer : pdf}),
                         platform::vb::Information, kTitulo);
    }
    if (hourglass && p_Avisos.Reloj) platform::quietly([&] { p_Avisos.Reloj(false); });
    // A file leaves no sheet in a tray: the user is told where it went.
    if (printed && !error && !pdf.empty())
        platform::MsgBox(runtime::systemTextIn(p_strIdioma, "documents.printedPdf", {pdf}), platform::vb::Information,
                         p_strTitulo);
    return printed && !error;
}

}  // namespace documents
