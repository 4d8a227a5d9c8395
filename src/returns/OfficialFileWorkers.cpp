#include "returns/OfficialFileWorkers.h"

#include <algorithm>

#include "base/FCC.h"
#include "objects/WorkerDictionary.h"
#include "platform/Failure.h"
#include "platform/MessageBoxCount.h"
#include "platform/UsableCpus.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Text.h"

namespace returns::detail {

int workersToUse(int p_intPedidos)
{
    if (p_intPedidos >= 0) return p_intPedidos;
    // The loop waits on the workers for most of a record's work, so a few
    // more workers than CPUs keep every CPU busy (on two, four workers
    // beat two, one or none); past four the loop cannot take more in.
    const int cpus = static_cast<int>(platform::usableCpus());
    return cpus > 1 ? std::min(2 * cpus, 4) : 0;
}

std::vector<std::unique_ptr<BookWorker>> makeWorkers(int p_intCuantos, const objects::clsgestorObjetos& p_Objetos,
                                                     const runtime::Collection& p_colDatos, const std::string& p_strObjeto,
                                                     const std::string& p_strFormato, const clsListaErrores& p_Errores)
{
    std::vector<std::unique_ptr<BookWorker>> workers;
    const auto* engine = dynamic_cast<const rules::clsGestorValidar340*>(books::bookServices().validador.get());
    const auto& formats = books::bookServices().formatos;
    if (p_intCuantos <= 0 || !engine || !formats || !p_Errores.objGestorErrores() ||
        engine->objGO.get() != &p_Objetos || books::bookServices().objetos.get() != &p_Objetos)
        return workers;
    std::uint64_t boxes = 0;
    bool ready = false;
    {
        platform::HeldBoxes held(boxes);
        ready = platform::quietly([&] {
            // Filled on first use: filled here, before any worker reads it.
            FCC::strSeparadorDecimal();
            for (int i = 0; i < p_intCuantos; ++i) {
                auto worker = std::make_unique<BookWorker>();
                worker->dictionary = objects::dictionaryForWorker(p_Objetos);
                worker->validator = engine->objValidadorPara(worker->dictionary);
                if (!worker->validator || !worker->instances.make(*worker->dictionary, p_colDatos, p_strObjeto))
                    throw platform::Failure("no worker");
                worker->services = books::bookServices();
                worker->services.objetos = worker->dictionary;
                worker->services.validador = worker->validator;
                if (!worker->builder.prepare(p_strFormato, worker->instances.names, *worker->dictionary, *formats))
                    throw platform::Failure("no record builder");
                worker->findings = std::make_unique<clsListaErrores>(p_Errores.objGestorErrores());
                workers.push_back(std::move(worker));
            }
        });
    }
    if (!ready || boxes > 0) workers.clear();
    return workers;
}

namespace {

// One row worked out as the loop works it out, up to the line, into the
// worker's own instances; false when anything did not go the common way.
bool workRecord(BookWorker& w, const books::BookRecordStore& p_Almacen, const books::BookRecordStore::Row& p_Fila,
                const runtime::Variant& p_varLibro, RecordOutcome& p_Resultado, std::string& p_strLineas)
{
    db::Error error;
    runtime::Collection& record = w.instances.record;
    runtime::Collection& common = *w.instances.common;
    objects::clsgestorObjetos& dictionary = *w.dictionary;
    const RecordProperties& p = w.properties;
    if (!p_Almacen.putRow(p_Fila, record, error, w.places)) return false;
    // The identifier is read once the record is worked out, and made the key
    // the count looks up here, so that the loop only looks it up.
    if (!dictionary.AsignarValor(p.tipoLibro, p_varLibro, common)) return false;
    if (!w.invoice.booCALCULAR(record, false)) return false;
    p_Resultado.nifCorrect = true;
    w.invoice.booVALIDAR(record, *w.findings, p_Resultado.nifCorrect);
    if (!dictionary.RecuperarValor(p.nif, w.nif, common) ||
        !dictionary.RecuperarValor(p.base, p_Resultado.base, common) ||
        !dictionary.RecuperarValor(p.cuota, p_Resultado.cuota, common) ||
        !dictionary.RecuperarValor(p.total, p_Resultado.total, common))
        return false;
    clsControlNifsErroneos::ClaveDe(w.nif, p_Resultado.nif);
    if (w.additionalDone != w.instances.additionalStamp()) {
        w.additionalDone.reset();
        if (!w.invoice.booCALCULAR_DatosAdicionales(record)) return false;
        w.additionalDone = w.instances.additionalStamp();
    }
    const std::size_t at = p_strLineas.size();
    if (!w.builder.appendLaid(record, p_strLineas)) return false;
    const std::string_view line(p_strLineas.data() + at, p_strLineas.size() - at);
    p_Resultado.inLines = w.builder.laysAscii() || runtime::isAscii(line);
    if (p_Resultado.inLines) {
        if (line.size() != kLongitudRegistro) return false;
        p_strLineas.append(kFinLinea, 2);
        return true;
    }
    p_Resultado.text.assign(line);
    p_strLineas.resize(at);
    return runtime::charCount(p_Resultado.text) == kLongitudRegistro;
}

}  // namespace

void workBlock(BookWorker& w, const books::BookRecordStore& p_Almacen, RowBlock& p_Bloque,
               const runtime::Variant& p_varLibro)
{
    platform::HeldBoxes held(w.boxes);
    books::ServicesOnThisThread own(w.services);
    p_Bloque.lines.clear();
    for (std::size_t k = 0; k < p_Bloque.count; ++k) {
        // The rows were written on the reader's thread: while this one is
        // worked out, the next one's cells and texts, and the place of the
        // one after it, are fetched, so that its put does not wait for them.
        if (k + 2 < p_Bloque.count) p_Bloque.rows[k + 2].prefetchHeader();
        if (k + 1 < p_Bloque.count) p_Bloque.rows[k + 1].prefetchContents();
        RecordOutcome& outcome = p_Bloque.outcomes[k];
        outcome.findings.clear();
        outcome.inLines = false;
        const std::size_t laid = p_Bloque.lines.size();
        const std::uint64_t before = w.boxes;
        bool done = false;
        // A row with a value that cannot be read is the loop's to tell.
        if (p_Bloque.rows[k].hasUnreadable()) {
            outcome.usable = false;
            continue;
        }
        w.findings->Vaciar();
        w.findings->recordFindings(&outcome.findings);
        try {
            platform::quietly(
                [&] { done = workRecord(w, p_Almacen, p_Bloque.rows[k], p_varLibro, outcome, p_Bloque.lines); });
        } catch (...) {
            done = false;
        }
        w.findings->recordFindings(nullptr);
        // Its work showed something: the loop does it again, showing it.
        outcome.usable = done && w.boxes == before;
        if (!outcome.usable) {
            p_Bloque.lines.resize(laid);
            outcome.inLines = false;
        }
    }
}

}  // namespace returns::detail
