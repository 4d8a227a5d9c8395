// The wizard's results panel and grids, the reading of step 1 and the
// storing of step 3 as the window shows them.

#include "importer/ui/F_IMPORTAR.h"

#include "base/QLG_FOR.h"
#include "base/ui/ControlNames.h"
#include "base/ui/F_AVANCE.h"
#include "importer/ImportContract.h"
#include "importer/PanelLayout.h"
#include "importer/ResultGrid.h"
#include "platform/Dispatchable.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QApplication>

#include <filesystem>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QLineEdit>

namespace {

// Fills the results panel of step 1 from the reader's callbacks and runs the storing of step 3
// behind a progress window. CargarDatosImportar builds one Fila per entity in the manager's order,
// and the grids, the hidden-row counts and the result's counters are matched to it by that
// position. booProcesarFichero leaves the accepted records in m_colRegistros and the outcome in
// m_resultado; RealizarImportacion uses both, so reading has to come first. Both run in the
// window's own thread, and their observers process pending events so that the windows keep
// responding. registerComponents ties this to the manager with a runner that waits for the wizard
// to close.
QString qtexto(const std::string& s) { return QString::fromStdString(s); }

// The window as the caller's AntesDeImportar receives it.
class VentanaImportacion : public runtime::Object, public platform::Dispatchable {
public:
    // Each operation is registered with the number of arguments its lambda indexes, so the two
    // must be changed together: lngMsgBox declares 3 and reads a[0] to a[2].
    explicit VentanaImportacion(F_IMPORTAR& ventana) : m_ventana(ventana)
    {
        using platform::Arguments;
        m_operaciones.add("booVisibleCancelar", 0, [this](Arguments&, runtime::Variant& r, runtime::Error*) {
            r = m_ventana.booVisibleCancelar();
            return true;
        });
        m_operaciones.add("lngMsgBox", 3, [this](Arguments& a, runtime::Variant& r, runtime::Error*) {
            std::int32_t estilo = 0;
            a[1].toLong(estilo);
            r = m_ventana.lngMsgBox(importer::asText(a[0]), estilo, importer::asText(a[2]));
            return true;
        });
        m_operaciones.add("MensajeSiNo", 1, [this](Arguments& a, runtime::Variant& r, runtime::Error*) {
            r = m_ventana.MensajeSiNo(importer::asText(a[0]));
            return true;
        });
        // This one needs no window, so it captures nothing. An argument that holds no collection
        // answers False, because the null test comes before the dereference.
        m_operaciones.add("booCampoMostrable", 1, [](Arguments& a, runtime::Variant& r, runtime::Error*) {
            const runtime::Collection* campo = a[0].collectionPtr();
            r = campo != nullptr && importer::booCampoMostrable(*campo);
            return true;
        });
    }
    std::string typeName() const override { return "F_IMPORTAR"; }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error) override
    {
        return m_operaciones.invoke(operation, arguments, result, error);
    }

private:
    // Held by reference: the wrapper can be used only while the wizard exists, even though it is
    // handed out through a shared pointer.
    F_IMPORTAR& m_ventana;
    platform::Dispatcher m_operaciones;
};

}  // namespace

// Works on events of the watched controls without consuming them: after its own action, each event
// still goes on to QDialog.
bool F_IMPORTAR::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting at once would be undone by the mouse press that gave the focus, so the selection
    // waits for the event loop. With m_txt as context, the timer is dropped if the field is
    // destroyed first.
    if (watched == m_txt && event->type() == QEvent::FocusIn) QTimer::singleShot(0, m_txt, [this] { m_txt->selectAll(); });
    if (event->type() == QEvent::MouseButtonRelease) {
        // Phrases 2 and 3 act as the captions of radio buttons 0 and 1: releasing the mouse on an
        // enabled one checks its button.
        for (int i = 0; i < 2; ++i)
            if (watched == m_lblFrase[i + 2] && m_lblFrase[i + 2]->isEnabled()) m_opt[i]->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the panel from nothing for the manager's current entities. It must run before a
// reading, since AgregarFilaGrid and MostrarContadores index what it creates.
void F_IMPORTAR::CargarDatosImportar()
{
    platform::guarded("Cargar Datos Importar", [&] {
        // Fila holds plain pointers and the widgets belong to m_Fra[1], so clearing the vector
        // alone would leave the old rows on the panel.
        for (Fila& f : m_filas) {
            delete f.lblEntidad;
            for (QLabel* c : f.contador) delete c;
            delete f.grid;
            delete f.rectangulo;
        }
        m_filas.clear();
        const std::int32_t n = objGesImportacion.colEntidades->count();
        const importer::DisposicionPanel d = importer::disponerPanel(n);
        // One count of hidden rows per entity, kept the same length as m_filas because both are
        // indexed with the same number.
        m_filasOcultas.assign(static_cast<std::size_t>(n), 0);
        for (std::int32_t k = 0; k < n; ++k) {
            const EntidadPtr entidad = objGesImportacion.entidad(k);
            Fila f;
            f.strDescripcion = entidad->strDescripcionPlural;
            f.rectangulo = new QFrame(m_Fra[1]);
            f.rectangulo->setObjectName(baseui::controlObjectName("shaRectangulo", k));
            baseui::setTwipsGeometry(f.rectangulo, 60, d.lngTopFila(k), 10150, d.lngAltoFila);
            f.rectangulo->hide();
            f.rectangulo->setProperty("twipsHeight", d.lngAltoFila);
            f.lblEntidad = etiqueta(m_Fra[1], "lblEntidad", k, nullptr, 120, d.lngTopFila(k) + 0, 2400, 210, true);
            f.lblEntidad->setStyleSheet(QStringLiteral("color: #800000;"));
            f.lblEntidad->setText(qtexto(f.strDescripcion));
            const char* nombres[] = {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"};
            for (int c = 0; c < 4; ++c) {
                // The counters stand 1900 twips apart, at 2600, 4500, 6400 and 8300, in the order
                // that MostrarContadores fills them.
                f.contador[c] = etiqueta(m_Fra[1], nombres[c], k, nullptr, 2600 + c * 1900, d.lngTopFila(k), 1800, 210, true);
                f.contador[c]->setAlignment(Qt::AlignCenter);
                f.contador[c]->setText(QStringLiteral("0"));
            }
            f.grid = new QTableWidget(m_Fra[1]);
            f.grid->setObjectName(baseui::controlObjectName("GrdEntidad", k));
            baseui::setTwipsGeometry(f.grid, 120, d.lngTopGrid(k) - 0, 10030, d.lngAltoGrid);
            f.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            f.grid->verticalHeader()->hide();
            f.grid->verticalHeader()->setDefaultSectionSize(18);
            // Qt leaves a child hidden when it is added to a parent already on screen, so each one
            // is shown explicitly. The rectangle is left out and stays hidden.
            for (QWidget* w : std::initializer_list<QWidget*>{f.lblEntidad, f.contador[0], f.contador[1], f.contador[2],
                                                               f.contador[3], f.grid})
                w->show();
            m_filas.push_back(f);
            ConfigurarGrid(f.grid, *entidad);
        }
        baseui::setTwipsGeometry(m_lblOtros, 120, d.lngTopEtiquetaOtros(), 2400, 210);
        // 2600 + 3 * 1900 = 8300, the left edge of the rejected column, so this figure lines up
        // under those of the entities.
        baseui::setTwipsGeometry(m_lblRechazadosOtros, 2600 + 3 * 1900, d.lngTopEtiquetaOtros(), 1800, 210);
        m_lblRechazadosOtros->setText(QStringLiteral("0"));
    });
}

// Resets the labels only. Grid rows and m_filasOcultas start afresh in CargarDatosImportar.
void F_IMPORTAR::InicializarContadores()
{
    for (Fila& f : m_filas)
        for (QLabel* c : f.contador) c->setText(QStringLiteral("0"));
    m_lblRechazadosOtros->setText(QStringLiteral("0"));
}

// Sets headings, widths and alignment from the format selected in the combo. The number of columns
// is fixed, and those the record type does not use are hidden.
void F_IMPORTAR::ConfigurarGrid(QTableWidget* grid, const clsEntidad& entidad)
{
    grid->setRowCount(0);
    grid->setColumnCount(importer::kColumnasGrid);
    // Starts with default columns, so that the loop below still has an entry for each index when
    // no format is found.
    std::vector<importer::ColumnaGrid> columnas(importer::kColumnasGrid);
    platform::guarded("Configurar Grid", [&] {
        const FtoImportacionPtr formato = objGesImportacion.formato(m_cboFormato->currentIndex());
        if (formato) columnas = importer::columnasGrid(*formato->objGesFicheros, entidad.strTipoRegistro);
    });
    const int ancho = QFontMetrics(font()).horizontalAdvance(QLatin1Char('X'));
    for (int c = 0; c < importer::kColumnasGrid; ++c) {
        const importer::ColumnaGrid& col = columnas[static_cast<std::size_t>(c)];
        auto* cabecera = new QTableWidgetItem(qtexto(col.strDescripcion));
        grid->setHorizontalHeaderItem(c, cabecera);
        // A length of 0 marks an unused column. Its header item is set all the same, and the
        // column is only hidden.
        if (col.lngLongitud == 0) {
            grid->setColumnHidden(c, true);
            continue;
        }
        grid->setColumnHidden(c, false);
        // Sized for the field's length in X characters plus 8 pixels of margin: with an X of 7
        // pixels, a length of 10 gives 78. The minimum keeps very short fields from shrinking to
        // nothing.
        grid->setColumnWidth(c, std::max(baseui::pixels(500), col.lngLongitud * ancho + 8));
        // AgregarFilaGrid reads this alignment back from the header, so numeric cells follow their
        // heading to the right.
        cabecera->setTextAlignment((col.booNumerica ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

// Called through the reading observer for each accepted record; it only affects what is shown, not
// m_colRegistros.
void F_IMPORTAR::AgregarFilaGrid(std::int32_t entidad, const std::string& registro, const std::string& formato)
{
    // An index with no row on the panel is ignored.
    if (entidad < 0 || entidad >= static_cast<std::int32_t>(m_filas.size())) return;
    QTableWidget* grid = m_filas[static_cast<std::size_t>(entidad)].grid;
    // Only the grid is capped; the log and the counters hold every record.
    if (grid->rowCount() >= importer::kMaximoFilasGrid) {
        // MostrarContadores adds this count to the entity's caption, so the user knows that the
        // grid is not complete.
        ++m_filasOcultas[static_cast<std::size_t>(entidad)];
        return;
    }
    platform::guarded("Configurar Grid", [&] {
        const FtoImportacionPtr fto = objGesImportacion.formato(m_cboFormato->currentIndex());
        if (!fto) return;
        const std::vector<std::string> celdas = importer::celdasGrid(*fto->objGesFicheros, registro, formato);
        const int fila = grid->rowCount();
        grid->insertRow(fila);
        // Stops at the shorter of the two, so extra cells are dropped and missing ones leave the
        // rest of the row empty.
        for (int c = 0; c < static_cast<int>(celdas.size()) && c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(qtexto(celdas[static_cast<std::size_t>(c)]));
            const QTableWidgetItem* cabecera = grid->horizontalHeaderItem(c);
            if (cabecera) item->setTextAlignment(Qt::Alignment(cabecera->textAlignment()));
            grid->setItem(fila, c, item);
        }
    });
}

void F_IMPORTAR::MostrarContadores()
{
    // Bounded by both lists: if the result holds fewer counters than there are rows, the remaining
    // rows keep their text.
    for (std::size_t k = 0; k < m_filas.size() && k < m_resultado.colContadores.size(); ++k) {
        const importer::Contadores& c = m_resultado.colContadores[k];
        // The order must match the labels created in CargarDatosImportar: processed, correct,
        // erroneous, rejected.
        const std::int32_t valores[] = {c.lngProcesados, c.lngCorrectos, c.lngErroneos, c.lngRechazados};
        for (int i = 0; i < 4; ++i) m_filas[k].contador[i]->setText(QString::number(valores[i]));
        std::string texto = m_filas[k].strDescripcion;
        if (m_filasOcultas[k] > 0)
            texto += "  (" + runtime::systemTextIn(objGesImportacion.strIdioma, "importer.gridCapped",
                                                   {std::to_string(importer::kMaximoFilasGrid),
                                                    std::to_string(m_filasOcultas[k])}) + ")";
        m_filas[k].lblEntidad->setText(qtexto(texto));
        // The caption may be wider than its 2400 twips once the note on hidden rows is added, so
        // the tooltip repeats it in full.
        m_filas[k].lblEntidad->setToolTip(qtexto(texto));
    }
    m_lblRechazadosOtros->setText(QString::number(m_resultado.lngRechazados));
}

// Reads the file while the window stays alive: the reader calls the local observer, which moves
// the progress window, fills the grids and passes on a cancellation. The buttons are set from the
// result at the end.
void F_IMPORTAR::booProcesarFichero()
{
    InicializarContadores();
    // The observer processes events during the reading, so an enabled button could start another
    // action halfway through.
    for (QPushButton* b : m_cmd) b->setEnabled(false);
    m_lblProgreso->show();
    // Override cursors form a stack, so this needs the matching restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    baseui::F_AVANCE avance(this);
    avance.strTitulo(strCaption());
    avance.lngMinimo = 1;
    std::error_code error;
    const auto tamano = std::filesystem::file_size(m_lblFichero->text().toStdString(), error);
    // The progress range is a 32-bit number: a file of 3,000,000,000 bytes is capped at
    // 2,147,483,647. If the size cannot be read, the error code avoids an exception and the
    // maximum is 1.
    avance.lngMaximo = error ? 1 : static_cast<std::int32_t>(std::min<std::uintmax_t>(tamano, INT32_MAX));
    avance.booHabilitarCancelar = true;
    avance.strCancelar(strTextoMensaje("M_CANCELAR"));
    avance.show();

    class Lectura : public importer::ReadingObserver {
    public:
        Lectura(F_IMPORTAR& v, baseui::F_AVANCE& a) : m_v(v), m_a(a) {}
        bool booCancelar() override { return m_a.booCancelarPulsado; }
        void Avance(std::int64_t leidos, std::int64_t tamano) override
        {
            // The reader reports the total read so far, but the window takes increments: after
            // 4000, a report of 6500 adds 2500. m_ultimo keeps the previous total.
            m_a.Incrementar(static_cast<std::int32_t>(leidos - m_ultimo),
                            importerui::miles(leidos) + " / " + importerui::miles(tamano) + " Bytes.");
            m_ultimo = leidos;
            m_v.m_lblProgreso->setText(qtexto(importerui::porcentaje(leidos, tamano)));
        }
        void Aceptado(std::int32_t entidad, const std::string& registro, const std::string& formato) override
        {
            m_v.AgregarFilaGrid(entidad, registro, formato);
        }
        // Lets a click on the cancel button be delivered, which booCancelar then reports to the
        // reader.
        void Contado() override { QApplication::processEvents(); }

    private:
        F_IMPORTAR& m_v;
        baseui::F_AVANCE& m_a;
        std::int64_t m_ultimo = 0;
    } lectura(*this, avance);

    importer::ImportReader lector(objGesImportacion, m_cboFormato->currentIndex(),
                                  runtime::trimUpper(m_cboJuego->currentText().toStdString()) == "ASCII",
                                  m_strFicheroLog);
    m_resultado = lector.booProcesarFichero(m_lblFichero->text().toStdString(), m_colRegistros, lectura);
    avance.Descargar(false);
    MostrarContadores();

    // Everything is enabled first and then narrowed down by the result; in the other order, this
    // loop would undo the conditions below.
    for (QPushButton* b : m_cmd) b->setEnabled(true);
    m_cmd[0]->setEnabled(false);
    m_cmd[3]->setEnabled(m_resultado.lngRechazados > 0);
    m_cmd[4]->setEnabled(m_resultado.booErrores);
    m_cmd[1]->setEnabled(m_resultado.booHayRegistros);
    m_lblProgreso->hide();
    MostrarLecturaCancelada();
    QApplication::restoreOverrideCursor();
}

// Calls the caller's AntesDeImportar, stores the records with progress and messages, and then puts
// the final summary in the heading.
void F_IMPORTAR::RealizarImportacion()
{
    m_lstErrores->clear();
    platform::quietly([&] {
        // The caller's object receives the window through the wrapper, so it can ask the user
        // something before any record is stored.
        platform::Arguments argumentos{runtime::Variant(runtime::ObjectPtr(std::make_shared<VentanaImportacion>(*this)))};
        importer::CallerObject(objGesImportacion.objAppImportacion).call("AntesDeImportar", argumentos);
    });
    m_lbl[9]->setText(qtexto(strTextoMensaje("M_IMPORTANDO")));
    baseui::F_AVANCE avance(this);
    avance.booVisibleCancelar = booVisibleCancelar();
    // Never below 1, so that an empty collection does not put the maximum under the minimum.
    avance.lngMaximo = std::max<std::int32_t>(1, m_colRegistros.count());
    avance.lngMinimo = 1;
    avance.lngIncremento = 1;
    avance.booAutoReverse = true;
    avance.strCancelar(strTextoMensaje("M_CANCELAR"));
    avance.strTitulo(strTextoMensaje("M_IMPORTANDO"));
    avance.show();

    class Almacenamiento : public importer::StoringObserver {
    public:
        Almacenamiento(F_IMPORTAR& v, baseui::F_AVANCE& a) : m_v(v), m_a(a) {}
        void Avance(std::int32_t i, std::int32_t n) override
        {
            m_a.Avanzar(std::to_string(i) + "/" + std::to_string(n));
            QApplication::processEvents();
        }
        void Mensaje(const std::string& texto) override
        {
            m_v.m_lstErrores->addItem(qtexto(texto));
            // Makes the newest message the current row, so the list follows the messages as they
            // arrive.
            m_v.m_lstErrores->setCurrentRow(m_v.m_lstErrores->count() - 1);
        }

    private:
        F_IMPORTAR& m_v;
        baseui::F_AVANCE& m_a;
    } almacenamiento(*this, avance);

    // The choice of step 2 counts only if the reading found existing data; otherwise the state of
    // the radio button is ignored.
    const bool sustituir = m_resultado.booExistentes && m_opt[1]->isChecked();
    const importer::ResultadoAlmacenamiento r =
        importer::RealizarImportacion(objGesImportacion, m_colRegistros, sustituir, almacenamiento);
    avance.Descargar(true);
    m_lbl[9]->setText(qtexto(importer::strCabeceraFinal(objGesImportacion, r)));
    m_cmd[0]->setEnabled(false);
    m_cmd[1]->setEnabled(false);
}

namespace importerui {

// The sign is set apart so that only digits are grouped: -1234567 gives "-1.234.567".
std::string miles(std::int64_t valor)
{
    const std::string digitos = std::to_string(valor < 0 ? -valor : valor);
    return (valor < 0 ? "-" : "") + QLG_FOR::strIncorporarSeparadoresDeMiles(digitos, ".");
}

std::string porcentaje(std::int64_t leidos, std::int64_t tamano)
{
    // The ratio taken to four decimal places, shown as a percentage.
    const std::int64_t diezMilesimas = tamano > 0 ? leidos * 10000 / tamano : 0;
    // Whole-number arithmetic, cut and not rounded: 481 of 2000 gives 2405, that is 24 and 5,
    // shown as "24,05%". Without the added zero it would read "24,5%". A size of 0 gives "0,00%".
    const std::int64_t centesimas = diezMilesimas % 100;
    return miles(diezMilesimas / 100) + "," + (centesimas < 10 ? "0" : "") + std::to_string(centesimas) + "%";
}

void registerComponents()
{
    importer::registerImportManager();
    importer::installWizardRunner([](clsGesImportacion& gestor) {
        auto ventana = std::make_unique<F_IMPORTAR>(gestor);
        ventana->strIdioma = gestor.strIdioma;
        QEventLoop espera;
        QObject::connect(ventana.get(), &F_IMPORTAR::cerrada, &espera, &QEventLoop::quit);
        ventana->show();
        // If the wizard has already finished, cerrada has been emitted and no later signal would
        // end the loop, so the wait is skipped.
        if (ventana->booActivo) espera.exec();
        // Letting go of a large reading takes a moment: said in a progress window.
        baseui::F_AVANCE descarga;
        descarga.lngMinimo = 1;
        descarga.lngMaximo = 100;
        descarga.lngIncremento = 1;
        descarga.booAutoIncremento = true;
        descarga.booAutoReverse = true;
        descarga.strTitulo(gestor.strTextoMensaje("M_DESCARGA"));
        descarga.strCancelar(gestor.strTextoMensaje("M_CANCELAR"));
        descarga.show();
        // The wizard and the records it holds are destroyed here, while the progress window is up;
        // closing that window first would leave the wait unexplained.
        ventana.reset();
        descarga.Descargar(true);
        QApplication::processEvents();
    });
}

}  // namespace importerui
