// The counterpart search window. A search never starts while the window
// loads or another search runs; the result list links each row to its
// result row by its tag, so accepting after a sort takes the row shown. The
// record is written only after the chosen counterpart's data were read.
#include "bookswindow/ui/F_GDI.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QValidator>

#include "base/RegionalForms.h"
#include "base/ui/Badge.h"
#include "base/ui/ControlNames.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "bookswindow/ui/ShellServices.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"

namespace {

// One name serves three uses: the dialog's object name, the screen that AplicarPantalla fills in
// and the key under which strMensaje looks up its texts. Change it only together with the stored
// screen and messages.
constexpr const char* Pantalla = "F_BUSCAR_DECLARADO";

// The parent owns the label. Texts are read as UTF-8 because the captions carry accents, and the
// caller places the label afterwards.
QLabel* label(QWidget* parent, const QString& name, const char* text)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(name);
    caption->setFont(baseui::formFont(8.25));
    return caption;
}

// Every typed character reaches the filter boxes in capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // The capitals are written back through the reference, which is how the box takes them. Since
    // the answer is Acceptable for any input, no character is refused; the only limit on the text
    // is the box's own 40 characters.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// A key that the row does not hold gives an empty string, so callers need no test of their own
// before showing or writing a value.
std::string textOf(const runtime::Collection& row, const char* key)
{
    std::string text;
    if (const runtime::Variant* item = row.find(key)) item->toString(text);
    return text;
}

}  // namespace

// The books must be in m_libros before the window loads, because Form_Load turns them into rows in
// this same order. The object names double as row keys, and an IGIC book shares the badge of its
// general book: "LF_EXP" and "LF_EXP_IGIC" both use "EXP".
F_GDI::F_GDI(QWidget* parent) : QDialog(parent)
{
    AgregarLibro("LF_EXP", 4, "Emitidas", "EXP");
    AgregarLibro("LF_REC", 6, "Recibidas", "REC");
    AgregarLibro("LF_BIN", 8, "Bienes de Inversión", "BIN");
    AgregarLibro("LF_OPI", 10, "Op.Intracomunitarias", "OPI");
    AgregarLibro("LF_EXP_IGIC", 5, "Emitidas (IGIC)", "EXP");
    AgregarLibro("LF_REC_IGIC", 7, "Recibidas (IGIC)", "REC");
    AgregarLibro("LF_BIN_IGIC", 9, "Bienes de Inversión (IGIC)", "BIN");
    AgregarLibro("LF_OPI_IGIC", 11, "Op.Intracomunitarias (IGIC)", "OPI");
    build();
}

std::string F_GDI::strMensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto) const
{
    return TQ340_MAIN::strMensajeDefecto(Pantalla, p_lngNumero, p_strDefecto);
}

// The description is resolved here, while the window is being constructed, and is not looked up
// again. Each book is added under its own guard, so trouble with one does not keep the others out
// of the list.
void F_GDI::AgregarLibro(const std::string& p_strObjeto, std::int32_t p_lngMensaje, const std::string& p_strDefecto,
                         const std::string& p_strIcono)
{
    platform::guarded("AgregarLibro", [&] {
        m_libros.push_back({p_strObjeto, strMensaje(p_lngMensaje, p_strDefecto), p_strIcono});
    });
}

// Only creates and connects the controls; the lists get their columns in Form_Load and the first
// search waits for showEvent. The two panels fill the fixed height exactly: 1320 twips of filters
// plus 6285 of work area make 7605.
void F_GDI::build()
{
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Búsqueda de declarados _"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(11280), baseui::pixels(7605));
    setFont(baseui::formFont(8.25));

    auto* band = new QWidget(this);
    band->setObjectName("picFiltros");
    baseui::setBackColour(band, QColor(192, 192, 255));
    baseui::setTwipsGeometry(band, 0, 0, 11280, 1320);
    QLabel* heading = label(band, baseui::controlObjectName("lbl", 0), "Filtros de Búsqueda _");
    heading->setFont(baseui::formFont(9.75, true));
    QPalette navy = heading->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    heading->setPalette(navy);
    baseui::setTwipsGeometry(heading, 120, 90, 6000, 300);
    baseui::setTwipsGeometry(label(band, baseui::controlObjectName("lbl", 1), "Identificación _"), 240, 510, 2100, 255);
    baseui::setTwipsGeometry(label(band, baseui::controlObjectName("lbl", 2), "Nombre ó Razón Social _"), 240, 900, 2100, 255);

    // Builds a filter box with its clearing button 60 twips to the right: for a width of 3000 the
    // button stands at 2400 + 3000 + 60 = 5460. Clearing one box searches again at once, with the
    // other filter still in force.
    auto filterBox = [&](int index, int top, int width) {
        auto* box = new QLineEdit(band);
        box->setObjectName(baseui::controlObjectName("txtFiltro", index));
        box->setFrame(false);
        box->setMaxLength(40);
        // The box is the validator's parent, so the two are destroyed together.
        box->setValidator(new UpperCase(box));
        baseui::setTwipsGeometry(box, 2400, top, width, 300);
        auto* clear = new QToolButton(band);
        clear->setObjectName(baseui::controlObjectName("imgBorrar", index));
        clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        clear->setAutoRaise(true);
        baseui::setTwipsGeometry(clear, 2400 + width + 60, top, 300, 300);
        connect(clear, &QToolButton::clicked, this, [this, box] {
            box->clear();
            CargarFacturas();
        });
        return std::make_pair(box, clear);
    };
    std::tie(txtFiltro0, imgBorrar0) = filterBox(0, 480, 3000);
    std::tie(txtFiltro1, imgBorrar1) = filterBox(1, 870, 6000);
    imgBuscar = new QToolButton(band);
    imgBuscar->setObjectName("imgBuscar");
    imgBuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    imgBuscar->setIconSize(QSize(32, 32));
    imgBuscar->setAutoRaise(true);
    baseui::setTwipsGeometry(imgBuscar, 10320, 420, 720, 720);
    connect(imgBuscar, &QToolButton::clicked, this, [this] { CargarFacturas(); });

    auto* work = new QWidget(this);
    work->setObjectName("picTrabajo");
    baseui::setBackColour(work, QColor(224, 224, 224));
    baseui::setTwipsGeometry(work, 0, 1320, 11280, 6285);

    lstLibros = new QTreeWidget(work);
    lstLibros->setObjectName("lstLibros");
    baseui::setTwipsGeometry(lstLibros, 120, 120, 3300, 4860);
    lstDI = new QTreeWidget(work);
    lstDI->setObjectName("lstDI");
    baseui::setTwipsGeometry(lstDI, 3540, 120, 7620, 4860);

    // Both notes share one place and start hidden; CargarFacturas decides which is seen. The top
    // was measured on the window, so the 1320 of the filter panel is taken off: 6390 - 1320 = 5070
    // within the work area. The colour is set on the frame because the labels added to it later
    // inherit its palette.
    auto note = [&](const QString& name, int lines) {
        auto* frame = new QWidget(work);
        frame->setObjectName(name);
        auto* image = new QLabel(frame);
        image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
        baseui::setTwipsGeometry(image, 0, 0, 420, 420);
        QPalette blue = frame->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 64));
        frame->setPalette(blue);
        baseui::setTwipsGeometry(frame, 60, 6390 - 1320, 8160, 120 + 255 * lines);
        frame->hide();
        return frame;
    };
    fraSinDatos = note("fraSinDatos", 1);
    baseui::setTwipsGeometry(label(fraSinDatos, "lblSinDatos", "No se encontraron datos _"), 480, 60, 7600, 255);
    fraDemasiados = note("fraDemasiados", 2);
    QLabel* tooMany0 = label(fraDemasiados, baseui::controlObjectName("lblDemasiados", 0),
                             "El resultado de la búsqueda es demasiado extenso y solo se muestran los 3.000 "
                             "primeros resultados. _");
    QLabel* tooMany1 = label(fraDemasiados, baseui::controlObjectName("lblDemasiados", 1),
                             "Utilice los campos Identificación y Nombre para acotar más el resultado. _");
    baseui::setTwipsGeometry(tooMany0, 480, 0, 7680, 255);
    baseui::setTwipsGeometry(tooMany1, 480, 255, 7680, 255);

    cmd0 = new QPushButton(QString::fromUtf8("&Aceptar _"), work);
    cmd0->setObjectName(baseui::controlObjectName("cmd", 0));
    // Makes Enter in a filter box press this button; a search is started by the magnifier, a
    // clearing button or a click on a book.
    cmd0->setDefault(true);
    baseui::setTwipsGeometry(cmd0, 8460, 5160, 1305, 495);
    cmd1 = new QPushButton(QString::fromUtf8("&Cancelar _"), work);
    cmd1->setObjectName(baseui::controlObjectName("cmd", 1));
    baseui::setTwipsGeometry(cmd1, 9855, 5160, 1305, 495);

    connect(cmd0, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cmd1, &QPushButton::clicked, this, [this] { reject(); });
    // A double click goes through the same checks as the button, since Aceptar reads the selected
    // row itself.
    connect(lstDI, &QTreeWidget::itemDoubleClicked, this, [this] { Aceptar(); });
    connect(lstLibros, &QTreeWidget::itemClicked, this, [this] { CargarFacturas(); });
}

// Call this before the window is first shown: Form_Load reads the book and the filters once only.
// The record is shared with the caller, so Aceptar writes straight into it, while the database is
// a plain pointer that this window does not own and that must stay open as long as the window is
// used.
void F_GDI::CargarParametrosEntrada(const std::string& p_strObjeto, runtime::CollectionPtr p_colLF_COM,
                                    db::Database* p_Dtb)
{
    m_strObjeto = p_strObjeto;
    m_colLF_COM = std::move(p_colLF_COM);
    m_Dtb = p_Dtb;
    platform::quietly([&] {
        const auto& objetos = books::bookServices().objetos;
        // Without the object manager or a record the filters keep their empty start, and the first
        // search runs unfiltered.
        if (!objetos || !m_colLF_COM) return;
        std::int32_t clave = 0;
        std::string nombre, nif, numero;
        objetos->RecuperarValor("LF_COM", "COM_CLAVE_ID", clave, *m_colLF_COM);
        objetos->RecuperarValor("LF_COM", "COM_NOMBRE", nombre, *m_colLF_COM);
        objetos->RecuperarValor("LF_COM", "COM_NIF", nif, *m_colLF_COM);
        objetos->RecuperarValor("LF_COM", "COM_NUM_ID", numero, *m_colLF_COM);
        // Kind 1 is searched by its COM_NIF and any other kind by COM_NUM_ID. A record with kind 2
        // therefore starts with its COM_NUM_ID in the identification box, even if COM_NIF is
        // filled too.
        m_strFiltroIdentificacion = clave == 1 ? nif : numero;
        m_strFiltroNombre = nombre;
    });
}

// Loading and the first search each happen once, on the first showing. The search must come
// second, because it reads the selected book and the filter boxes that Form_Load fills; later
// showings keep the results already listed.
void F_GDI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        fraSinDatos->hide();
        fraDemasiados->hide();
        CargarFacturas();
    }
}

// Runs as separate guarded steps, so a failure in one, such as the screen texts, still lets the
// next ones set up their list. m_booOcupado is held throughout, which makes CargarFacturas return
// at once if anything here sets it off.
void F_GDI::Form_Load()
{
    m_booOcupado = true;
    booAceptar = false;
    auto step = [](auto&& body) { platform::guarded("Form_Load", body); };
    step([&] { bookswindowui::AplicarPantalla(Pantalla, this); });
    step([&] {
        m_ListaLibros.strNombre = "ListaLibros";
        m_ListaLibros.Conectar(lstLibros, true, false, false);
        m_ListaLibros.setImageList({{"EXP", baseui::badge(QColor(0, 102, 204), "E")},
                                    {"REC", baseui::badge(QColor(0, 140, 70), "R")},
                                    {"BIN", baseui::badge(QColor(170, 100, 0), "B")},
                                    {"OPI", baseui::badge(QColor(128, 0, 128), "O")}});
        m_ListaLibros.booAgregarColumna(" ", 300);
        // Wide enough for the longest Basque book name.
        m_ListaLibros.booAgregarColumna(strMensaje(1, "Libro"), 2880);
        for (const LibroBusqueda& libro : m_libros) {
            runtime::Collection row;
            row.add(std::string());
            row.add(libro.DESCRIPCION);
            // The book's object name becomes the row key, which CargarFacturas and Aceptar read
            // back to know which book to ask.
            m_ListaLibros.booAgregarFila(row, libro.OBJETO, libro.ICONO);
        }
        // Needs the rows to be there already; it selects the book the caller came from.
        m_ListaLibros.SeleccionarFilaPorKey(m_strObjeto, false);
    });
    step([&] {
        m_ListaDI.strNombre = "ListaDI";
        m_ListaDI.Conectar(lstDI, true, true, false);
        m_ListaDI.setImageList({{"TIPO_1", baseui::badge(QColor(0, 102, 204), "1")}, {"TIPO_N", baseui::badge(QColor(90, 90, 90), "N")}});
        m_ListaDI.booAgregarColumna(" ");
        m_ListaDI.booAgregarColumna(strMensaje(2, "Identificación"));
        m_ListaDI.booAgregarColumna(strMensaje(3, "Nombre o razón social"));
        // The order counts here: sorting by name is the starting state, the saved configuration is
        // loaded over it, and the widths are set last so that they hold whatever the file
        // contained.
        m_ListaDI.OrdenarPorColumna(3, true);
        std::string ini = bookswindowui::shellServices().ficheroIni;
        if (!ini.empty()) m_ListaDI.CargarConfiguracion(ini);
        m_ListaDI.AnchoColumna(1, 360);
        m_ListaDI.AnchoColumna(2, 1890);
        m_ListaDI.AnchoColumna(3, 5985);
    });
    step([&] {
        fraDemasiados->hide();
        txtFiltro0->setText(QString::fromStdString(m_strFiltroIdentificacion));
        txtFiltro1->setText(QString::fromStdString(m_strFiltroNombre));
    });
    // Must be released before returning to showEvent, or the first search would find the window
    // busy and do nothing.
    m_booOcupado = false;
    m_booPrimeraActivacion = true;
}

// Takes the selected book and both filters, asks m_GDI for the matches and lists them. The old
// results and rows go first and together, so the tags in the list never point into an earlier
// result, even when the search fails halfway.
void F_GDI::CargarFacturas()
{
    if (m_booOcupado) return;
    m_booOcupado = true;
    // The wait cursor and the busy flag are set and undone outside the guarded body, so a failing
    // search still reaches the lines that restore them. Each override needs its own restore, as Qt
    // stacks them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::guarded("CargarFacturas", [&] {
        m_colResultado.clear();
        m_ListaDI.Clear();
        const std::string libro = m_ListaLibros.strKeyElementoSeleccionado();
        const std::string identificacion = runtime::trimUpper(txtFiltro0->text().toStdString());
        const std::string nombre = runtime::trimUpper(txtFiltro1->text().toStdString());
        bool demasiados = false;
        m_GDI.RecuperarDatos(m_Dtb, libro, identificacion, nombre, m_colResultado, demasiados);
        fraSinDatos->setVisible(m_colResultado.count() == 0);
        cmd0->setEnabled(m_colResultado.count() > 0);
        fraDemasiados->setVisible(demasiados);
        std::int32_t i = 0;
        for (const runtime::Variant& item : m_colResultado) {
            // Counts before the test below, so the number stays the 1-based position in
            // m_colResultado even when an item is skipped. With three items of which the second is
            // no row, the tags are "1" and "3".
            ++i;
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            runtime::Collection cells;
            cells.add(std::string());
            cells.add(textOf(*row, "IDENTIFICACION"));
            cells.add(textOf(*row, "COM_NOMBRE"));
            std::int32_t kind = 1;
            runtime::Error error;
            regional::roundToLong(regional::Val(textOf(*row, "COM_CLAVE_ID")), kind, &error);
            // The tag, not the place in the list, leads back to the result row, and so survives
            // any sorting by the user.
            m_ListaDI.booAgregarFila(cells, std::string(), kind == 1 ? "TIPO_1" : "TIPO_N", false, std::to_string(i));
        }
    });
    QApplication::restoreOverrideCursor();
    m_booOcupado = false;
}

// Goes from the selected row's tag to its result row, reads the counterpart's full data from the
// book and writes them into the caller's record. Each early return leaves the window open with
// booAceptar false, so the user can choose again or cancel.
void F_GDI::Aceptar()
{
    booAceptar = false;
    bool close = false;
    platform::guarded("cmd_Click", [&] {
        const std::string tag = m_ListaDI.strTagElementoSeleccionado();
        if (tag.empty()) {
            platform::MsgBox(strMensaje(12, "Debe seleccionar"), platform::vb::Information, "");
            return;
        }
        const auto number = static_cast<std::int32_t>(regional::Val(tag));
        // The tag is used as a 1-based index, so 0 or a number past the end is dropped here before
        // find is dereferenced.
        if (number < 1 || number > m_colResultado.count()) return;
        const runtime::Collection* row = m_colResultado.find(number)->collectionPtr();
        if (!row) return;
        const std::string libro = m_ListaLibros.strKeyElementoSeleccionado();
        std::int32_t kind = 0;
        runtime::Error error;
        regional::roundToLong(regional::Val(textOf(*row, "COM_CLAVE_ID")), kind, &error);
        const std::string nombre = textOf(*row, "COM_NOMBRE");
        runtime::Collection datos;
        // The listed row only identifies the counterpart; the representative, the country and the
        // other identification fields are read from the book now, before the record is touched.
        if (!m_GDI.booObtenerDatos(m_Dtb, libro, kind, textOf(*row, "IDENTIFICACION"), nombre, datos)) {
            platform::MsgBox(strMensaje(13, "No se pudo recuperar los datos del declarado seleccionado."),
                             platform::vb::Information, "");
            return;
        }
        const runtime::Collection* found = datos.find(1)->collectionPtr();
        const auto& objetos = books::bookServices().objetos;
        if (!found || !objetos || !m_colLF_COM) platform::raiseFailure(91);
        bool written = true;
        // The guarded call stands before "&& written", so a write is still tried after an earlier
        // one has failed, while one failure keeps written false for good. If COM_NIF fails, the
        // four fields after it are still written, but the window stays open.
        auto write = [&](const char* property, const runtime::Variant& value) {
            written = platform::guarded("cmd_Click", [&] {
                          if (!objetos->AsignarValor("LF_COM", property, value, *m_colLF_COM))
                              platform::raiseFailure(13);
                      }) && written;
        };
        // The kind and the name come from the row the user saw; the other four fields come from
        // the data just read.
        write("COM_CLAVE_ID", runtime::Variant::makeLong(kind));
        write("COM_NIF", textOf(*found, "COM_NIF"));
        write("COM_NIF_REPRESENTANTE", textOf(*found, "COM_NIF_REPRESENTANTE"));
        write("COM_NUM_ID", textOf(*found, "COM_NUM_ID"));
        write("COM_NOMBRE", nombre);
        write("COM_PAIS", textOf(*found, "COM_PAIS"));
        booAceptar = written;
        close = written;
    });
    // Closing waits until the guarded body is over, and happens only if all the writes succeeded.
    if (close) accept();
}

// Accepting, cancelling and closing from the title bar all end here, so the result list's settings
// are saved either way, to the file Form_Load reads. Saving is done quietly because trouble with
// that file must not keep the window from closing.
void F_GDI::done(int result)
{
    platform::quietly([&] {
        std::string ini = bookswindowui::shellServices().ficheroIni;
        if (!ini.empty()) m_ListaDI.GuardarConfiguracion(ini);
    });
    QDialog::done(result);
}
