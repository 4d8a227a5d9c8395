// The returns list window. Every command but new and exit first reads the
// selected return afresh from its header row; a row another user has removed
// since the list was loaded reads as nothing and the command does nothing.
// Commands that change data reload the unfiltered list while the combo boxes
// keep their choice, so the next filter click applies the whole filter again.
#include "returns/ui/F_DECLARACION_LISTA.h"

#include <iterator>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include "app/TQ340_MAIN.h"
#include "app/clsGestorRed.h"
#include "base/QLG_BAS.h"
#include "base/ui/Badge.h"
#include "base/ui/ControlNames.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "lists/ListServices.h"
#include "lists/ui/ctrlLista.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "returns/clsDeclaracion340.h"
#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/F_INFOR.h"
#include "returns/ui/F_RESUMEN_DEC.h"
#include "returns/ui/NavegacionDeclaraciones.h"
#include "returns/ui/ReturnsScreens.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

using returnsui::q;

namespace {

// Lists one declarant's returns and runs the commands on them. The first show loads texts,
// connections and combos, then the list itself; each later change goes through ListaDeclaraciones,
// which sets condition, order and selection and reads the rows. While rows are shown,
// AntesDeMostrar fills two cells and FilaMostrada then picks icons from them. The window also
// answers for the lock on the declarant: closeEvent releases it and goes back to the declarants,
// unless AbrirDeclaracion has passed the work on to a book window by clearing m_booLiberarBloqueo.
constexpr const char* Pantalla = "F_DECLARACION_LISTA";
constexpr int AltoDiseno = 6750;
constexpr int AnchoDiseno = 11700;

// Shows the hourglass for the length of a scope. Qt stacks override cursors, so each one set needs
// its restore; the destructor gives it also when the work in between throws.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Reads by key. A missing key and a null value both give "", so callers cannot tell them apart.
std::string textOf(const runtime::Collection& c, const std::string& key)
{
    const runtime::Variant* v = c.find(key);
    std::string text;
    if (v && !v->isNull()) v->toString(text);
    return text;
}

// A missing dictionary or instance gives "" instead of a failure, so it can be called with a null
// colDeclarante or colDeclaracion.
std::string valueOf(const std::string& object, const std::string& property, const runtime::CollectionPtr& instance)
{
    std::string text;
    const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
    if (dictionary && instance) dictionary->RecuperarValor(object, property, text, *instance);
    return text;
}

// The icons of the rows: the book file is there, or missing; a filing on
// paper or over the internet.
QIcon iconOf(const std::string& key)
{
    if (key == "XUQ") return baseui::badge(QColor(0, 102, 153), "D");
    if (key == "AVISO") return baseui::badge(QColor(220, 150, 0), "!");
    if (key == "DESTINO_P") return baseui::badge(QColor(90, 90, 90), "P");
    if (key == "DESTINO_I") return baseui::badge(QColor(0, 128, 0), "@");
    return {};
}

// An entry of a list order: its field and "ASC".
runtime::CollectionPtr orden(std::initializer_list<const char*> fields)
{
    // The entries keep the order of the arguments, which is the priority of the sort: the first
    // field decides, the next one breaks its ties.
    auto order = runtime::Collection::create();
    for (const char* field : fields) {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(std::string(field)), "CAMPO");
        entry->add(runtime::Variant(std::string("ASC")), "TIPO_ORDEN");
        order->add(runtime::Variant(entry));
    }
    return order;
}

}  // namespace

F_DECLARACION_LISTA::F_DECLARACION_LISTA(QWidget* parent) : QWidget(parent) { build(); }

F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

void F_DECLARACION_LISTA::build()
{
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Lista de Declaraciones"));
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(AnchoDiseno), baseui::pixels(AltoDiseno));
    setAutoFillBackground(true);

    m_fra0 = new QWidget(this);
    m_fra0->setObjectName(baseui::controlObjectName("fra", 0));
    baseui::setBackColour(m_fra0, QColor(0xE0, 0xE0, 0xE0));
    baseui::setTwipsGeometry(m_fra0, 0, 0, AnchoDiseno, AltoDiseno);
    // Hidden until the first resizeEvent has centred it, so it is not seen jumping from the
    // corner.
    m_fra0->hide();

    m_lblTitulo = new QLabel(QString::fromUtf8("Lista de Declaraciones _"), m_fra0);
    m_lblTitulo->setObjectName(baseui::controlObjectName("lblTitulo", 0));
    m_lblTitulo->setFont(baseui::formFont(12));
    m_lblTitulo->setAutoFillBackground(true);
    m_lblTitulo->setStyleSheet("QLabel { color: white; background-color: #000080; padding-left: 28px; }");
    baseui::setTwipsGeometry(m_lblTitulo, 0, 0, AnchoDiseno, 420);
    auto* emblem = new QLabel(m_fra0);
    emblem->setObjectName("imgEscudo");
    emblem->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(21, 21));
    emblem->setScaledContents(true);
    baseui::setTwipsGeometry(emblem, 60, 52, 315, 315);

    m_lblDeclarante = new QLabel(QString::fromUtf8("(Nif y nombre del declarante)"), m_fra0);
    m_lblDeclarante->setObjectName("lblDeclarante");
    m_lblDeclarante->setFont(baseui::formFont(8.25, true));
    baseui::setTwipsGeometry(m_lblDeclarante, 240, 540, 10050, 285);

    // The position in these arrays is the combo's index, and cbo_Click and CargarCombos rely on
    // it: 0 year, 1 and 2 the period limits, 3 motive.
    const char* captions[] = {"Ejercicio _", "Periodo desde _", "Periodo hasta _", "Motivo de presentación _"};
    const int lefts[] = {240, 1740, 3990, 6240};
    const int widths[] = {1350, 2100, 2100, 4050};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), m_fra0);
        label->setObjectName(baseui::controlObjectName("lbl", i));
        baseui::setTwipsGeometry(label, lefts[i], 900, widths[i], 240);
        m_cbo[i] = new QComboBox(m_fra0);
        m_cbo[i]->setObjectName(baseui::controlObjectName("cbo", i));
        baseui::setTwipsGeometry(m_cbo[i], lefts[i], 1140, widths[i], 330);
        // The activated signal comes only from the user's choice. Selections made by code, in
        // CargarCombos and CambiarIdioma, therefore do not start a query.
        connect(m_cbo[i], &QComboBox::activated, this, [this, i] { cbo_Click(i); });
    }

    m_lvDeclaraciones = new ctrlLista(m_fra0);
    m_lvDeclaraciones->setObjectName("lvDeclaraciones");
    ctrlLista::PropiedadesDiseno design;
    design.WidthLista = 10050;
    design.HeightLista = 4200;
    design.VisibleBuscar = false;
    design.VisibleOrdenar = false;
    design.VisibleImprimir = false;
    design.VisibleNReg = true;
    m_lvDeclaraciones->LeerPropiedades(design);
    baseui::setTwipsGeometry(m_lvDeclaraciones, 240, 1620, 10050, 4700);
    // A double click is the Open command, with the same checks as the button.
    connect(m_lvDeclaraciones, &ctrlLista::DblClick, this, [this] { cmd_Click(3); });
    // AntesDeMostrar must get the row before FilaMostrada does, because the latter judges by the
    // TAMANO cell that the former fills in.
    connect(m_lvDeclaraciones, &ctrlLista::BeforeShow, this,
            [this](runtime::Collection* row, std::string*) { AntesDeMostrar(row); });
    connect(m_lvDeclaraciones, &ctrlLista::FilaMostrada, this,
            [this](QTreeWidgetItem* item, const runtime::Collection* row) { FilaMostrada(item, row); });

    // The column of buttons at the right, top to bottom 0, 1, 2, 3, 4, 6, 7,
    // and Exit (5) at the bottom.
    const char* buttons[] = {"&Nuevo_",   "&Modificar_",   "&Borrar_",   "&Abrir _",
                             "&Copiar _", "&Salir _",      "Com&pactar _", "&Resumen _"};
    // One position per command index, not in screen order: command 5 stands at 5910, below 6 at
    // 4020 and 7 at 4500. Both arrays must keep the same eight places.
    const int tops[] = {1620, 2100, 2580, 3060, 3540, 5910, 4020, 4500};
    for (int i = 0; i < 8; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(buttons[i]), m_fra0);
        m_cmd[i]->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTwipsGeometry(m_cmd[i], 10410, tops[i], 1170, 420);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }

    m_lblProceso = new QLabel(QString::fromUtf8("(Proceso)"), m_fra0);
    m_lblProceso->setObjectName("lblProceso");
    m_lblProceso->setFont(baseui::formFont(6.75));
    baseui::setTwipsGeometry(m_lblProceso, 240, 6420, 10050, 240);
}

std::string F_DECLARACION_LISTA::strNif() const
{
    return runtime::trim(valueOf("DECLARANTE", "NIF", colDeclarante));
}

std::string F_DECLARACION_LISTA::strMensajePan(std::int32_t p_lngNumero, const std::string& p_strDefecto) const
{
    return returnsui::strMensaje("PAN", p_lngNumero, p_strDefecto, strIdioma);
}

// Only the first show loads. Form_Load has to come first, since PrimeraActivacion reads the list
// through the connections and the select set there.
void F_DECLARACION_LISTA::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_booPrimeraActivacion) return;
    Form_Load();
    PrimeraActivacion();
}

void F_DECLARACION_LISTA::Form_Load()
{
    // Made valid before anything uses it: screen texts, select and combos all depend on this
    // value.
    strIdioma = returnsui::strIdiomaValido(strIdioma);
    // The window starts out responsible for the declarant's lock; only AbrirDeclaracion takes that
    // away.
    m_booLiberarBloqueo = true;
    platform::guarded("Form_Load", [&] { returnsui::AplicarPantalla(Pantalla, this, strIdioma, false); });
    platform::guarded("Form_Load", [&] {
        // The list control's own texts and dialogs come from the program's
        // managers; a program that has not handed them over yet does now.
        if (!lists::listServices().pantallas)
            lists::installListServices({TQ340_MAIN::globales().gobjGestorPantallas, TQ340_MAIN::gobjGestorMensajes()});
        const auto& g = TQ340_MAIN::globales();
        // Both databases are required before the list is configured. The failure ends this block
        // only; the declarant's label and the combos are still tried afterwards.
        if (!g.gobjBDLectura || !g.gobjBDEscritura) platform::raiseFailure(runtime::err::ObjectNotSet);
        m_lvDeclaraciones->FicheroINI(TQ340_MAIN::strFicheroINI());
        m_lvDeclaraciones->objFormulario(this);
        m_lvDeclaraciones->BDRead(g.gobjBDLectura->Dtb);
        m_lvDeclaraciones->BDWrite(g.gobjBDEscritura->Dtb);
        m_lvDeclaraciones->Idioma(strIdioma);
        m_lvDeclaraciones->ConfigurarLista(returnsui::kListaDeclaraciones);
        m_lvDeclaraciones->strSQLSelect(returnsui::strSelectDeclaraciones(strIdioma));
        // These are the commands that work on a selected row; New (0) and Exit (5) are left out
        // because they need none.
        for (const int command : {1, 2, 3, 4, 6, 7})
            m_lvDeclaraciones->AddControlDependiente("cmd", static_cast<std::int16_t>(command));
    });
    platform::quietly([&] {
        m_lblDeclarante->setText(q(valueOf("DECLARANTE", "NIF", colDeclarante) + " " +
                                   valueOf("DECLARANTE", "NOM", colDeclarante)));
    });
    CargarCombos();
}

void F_DECLARACION_LISTA::CargarCombos()
{
    struct Combo {
        int index;
        runtime::CollectionPtr* rows;
        const char* table;
        const char* code;
        const char* castilian;
        const char* basque;
    };
    // Both period combos read the same table into the same m_colPeriodos, so the second pass
    // replaces the rows of the first with those of an identical query. cbo_Click can then look up
    // either combo there.
    const Combo combos[] = {{0, &m_colEjercicios, "T_EJERCICIOS", "EJERCICIO", "EJERCICIO", "EJERCICIO"},
                            {1, &m_colPeriodos, "T_PERIODOS", "VALOR", "TXTCAS", "TXTEUS"},
                            {2, &m_colPeriodos, "T_PERIODOS", "VALOR", "TXTCAS", "TXTEUS"},
                            {3, &m_colMotivos, "T_MOTIVOS", "TIPO", "DESC_C", "DESC_E"}};
    for (const Combo& c : combos) {
        QComboBox* box = m_cbo[c.index];
        platform::guarded("Form_Load", [&] {
            box->clear();
            *c.rows = runtime::Collection::create();
            const auto& user = TQ340_MAIN::globales().gobjBDEscritura;
            if (!user || !user->Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
            const std::string text = strIdioma == "E" ? c.basque : c.castilian;
            const std::string sql = "SELECT " + db::quoteSqlName(c.code) + " AS CODIGO, " + db::quoteSqlName(text) +
                                    " AS TEXTO FROM " + db::quoteSqlName(c.table) + " ORDER BY ORDEN";
            if (!QLG_BAS::booConsultaBaseDatos(user->Dtb.get(), **c.rows, sql)) return;
            // Entry 0 means no filter, and cbo_Click counts on it. It is added only after a
            // successful query, so an empty box is the sign of a table that could not be read.
            box->addItem(strIdioma == "E" ? "(Guztiak)" : "(Todos)");
            for (const runtime::Variant& item : **c.rows)
                if (const runtime::Collection* row = item.collectionPtr()) box->addItem(q(textOf(*row, "TEXTO")));
        });
        // A table that could not be read leaves its box empty, and choosing
        // its first entry then fails as the load's last step.
        platform::guarded("Form_Load", [&] {
            if (box->count() == 0) platform::raiseFailure(380);
            box->setCurrentIndex(0);
        });
    }
}

void F_DECLARACION_LISTA::PrimeraActivacion()
{
    // Cleared before the list is read, so a show event that arrives during the reading does not
    // start the load again.
    m_booPrimeraActivacion = false;
    platform::quietly([&] {
        m_lblProceso->clear();
        // Without a return from the caller the key is "", and the list is loaded without looking
        // for a row.
        const std::string key = colDeclaracion ? valueOf("DECLARACION", "IDENTIFICATIVO", colDeclaracion) : "";
        ListaDeclaraciones(key, false);
    });
}

void F_DECLARACION_LISTA::MensajeProceso(const std::string& p_strMensaje)
{
    platform::quietly([&] {
        m_lblProceso->setText(q(p_strMensaje));
        // Painted at once, because the work that follows keeps the event loop busy and a normal
        // update would show the text only when it is over.
        m_lblProceso->repaint();
    });
}

// Reloads the list and then looks for the row with the identifier p_strClave, if one is given.
// Unfiltered loading ignores the conditions but does not delete them, so m_condiciones still
// matches what the combo boxes show.
void F_DECLARACION_LISTA::ListaDeclaraciones(const std::string& p_strClave, bool p_booFiltrada)
{
    MensajeProceso(strMensajePan(73, "Cargando declaraciones ..."));
    platform::guarded("ListaDeclaraciones", [&] {
        // Remembered so that Refrescar and CambiarIdioma reload in the same mode.
        m_booFiltrada = p_booFiltrada;
        const returnsui::CondicionesDeclaraciones none;
        const returnsui::CondicionesDeclaraciones& conditions = p_booFiltrada ? m_condiciones : none;
        // Text and values come from the same object in the same call, which keeps each placeholder
        // with its value. With no conditions the text is just "NIF = ?".
        m_lvDeclaraciones->strSQLWhere(conditions.strWhere(), conditions.valores(strNif()));
        // PER_ORDEN is the ORDEN column of T_PERIODOS, so periods sort as that table ranks them
        // and not by their code.
        m_lvDeclaraciones->Orden(p_booFiltrada ? orden({"PER_ORDEN", "IDENTIFICATIVO"})
                                               : orden({"EJERCICIO", "PER_ORDEN", "IDENTIFICATIVO"}));
        // The selected row and its neighbours belong to the old contents. Left in place,
        // strClaveSeleccionada or the delete command could take a return that is no longer listed.
        m_lvDeclaraciones->colElementoSeleccionado(nullptr);
        m_lvDeclaraciones->colElementoSiguiente(nullptr);
        m_lvDeclaraciones->colElementoAnterior(nullptr);
        m_lvDeclaraciones->CargarDatos(true, true);
        const std::string key = runtime::toUpper(runtime::trim(p_strClave));
        // Looking for a row makes sense only with a key and at least one record; otherwise the
        // selection is left as the load made it.
        if (!key.empty() && m_lvDeclaraciones->lngNumRegistros() > 0) {
            auto wanted = runtime::Collection::create();
            wanted->add(runtime::Variant(key), "IDENTIFICATIVO");
            m_lvDeclaraciones->Posicionar(wanted);
        }
    });
    // Outside the guarded block, so the "loading" text also goes away when the load has failed.
    MensajeProceso("");
}

void F_DECLARACION_LISTA::Refrescar()
{
    platform::quietly([&] {
        const auto& g = TQ340_MAIN::globales();
        // Takes the connections the program holds now, in place of those handed over in Form_Load.
        if (g.gobjBDLectura) m_lvDeclaraciones->BDRead(g.gobjBDLectura->Dtb);
        if (g.gobjBDEscritura) m_lvDeclaraciones->BDWrite(g.gobjBDEscritura->Dtb);
    });
    // The key is read as an argument, before the call clears the selection, so the same return is
    // selected again after the reload.
    ListaDeclaraciones(strClaveSeleccionada(), m_booFiltrada);
}

// Completes a row before it is shown, with the size of its book file and the moment of its filing.
// It works on the row's own collection, so later readers of that row see the filled cells.
void F_DECLARACION_LISTA::AntesDeMostrar(runtime::Collection* p_colFila)
{
    if (!p_colFila) return;
    platform::quietly([&] {
        const std::string id = textOf(*p_colFila, "IDENTIFICATIVO");
        const std::string destination = runtime::trim(textOf(*p_colFila, "DESTINO"));
        std::string size;
        // An identifier without a book in the folder leaves the size empty, and that emptiness is
        // what gives the row its warning icon.
        if (books::clsGestorLibros::booIdentificativoEnCarpeta(id))
            size = returnsui::strTamanoArchivo(books::clsGestorLibros().strCalcularNombreArchivo(id));
        // A return that was never filed carries "-" (or nothing) as destination.
        std::string filed;
        // Destination "I" gives the date, a blank and the time; "-" or nothing gives an empty
        // cell, whatever date the row has.
        if (!destination.empty() && destination != "-")
            filed = textOf(*p_colFila, "FECHA") + " " + textOf(*p_colFila, "HORA");
        // The two cells the query leaves blank, filled in their places.
        runtime::Collection rebuilt;
        // The row is copied cell by cell, counting from 1, so that each value keeps its position
        // and its key. The key and value pointers lead into the old row, which is why it is
        // replaced only after the loop.
        for (std::int32_t i = 1; i <= p_colFila->count(); ++i) {
            const std::string* key = p_colFila->keyAt(i);
            const runtime::Variant* value = p_colFila->find(i);
            if (!value) continue;
            const std::string name = key ? *key : std::string();
            const runtime::Variant cell = runtime::equalsNoCase(name, "TAMANO")         ? runtime::Variant(size)
                                          : runtime::equalsNoCase(name, "PRESENTACION") ? runtime::Variant(filed)
                                                                                        : *value;
            if (key) rebuilt.add(cell, name);
            else rebuilt.add(cell);
        }
        *p_colFila = std::move(rebuilt);
    });
}

void F_DECLARACION_LISTA::FilaMostrada(QTreeWidgetItem* p_Item, const runtime::Collection* p_colFila)
{
    if (!p_Item || !p_colFila) return;
    platform::quietly([&] {
        // A file under 1024 bytes shows "0 Kb" and still counts as present; only an empty cell
        // means there is no file.
        const bool present = !textOf(*p_colFila, "TAMANO").empty();
        p_Item->setIcon(0, iconOf(present ? "XUQ" : "AVISO"));
        const std::string destination = runtime::trim(textOf(*p_colFila, "DESTINO"));
        // The destination is part of the icon's key: "P" looks up "DESTINO_P".
        if (!destination.empty() && destination != "-") p_Item->setIcon(4, iconOf("DESTINO_" + destination));
    });
}

// Gives the identifier of the selected row, or "" when nothing is selected or the list has no
// records. cmd_Click takes "" as no selection.
std::string F_DECLARACION_LISTA::strClaveSeleccionada() const
{
    const runtime::CollectionPtr selected = m_lvDeclaraciones->colElementoSeleccionado();
    return selected && m_lvDeclaraciones->lngNumRegistros() > 0 ? textOf(*selected, "IDENTIFICATIVO") : "";
}

void F_DECLARACION_LISTA::cbo_Click(int p_intIndex)
{
    platform::guarded("cbo_Click", [&] {
        QComboBox* box = m_cbo[p_intIndex];
        const bool all = box->currentIndex() <= 0;
        static constexpr returnsui::Filtro filters[] = {returnsui::Filtro::Ejercicio, returnsui::Filtro::PeriodoDesde,
                                                        returnsui::Filtro::PeriodoHasta, returnsui::Filtro::Motivo};
        const returnsui::Filtro filter = filters[p_intIndex];
        // Choosing "all" on a filter that is not set would change nothing, so the query is saved.
        // If the filter is set, the call goes on and removes it.
        if (!m_condiciones.activa(filter) && all) return;
        std::string value;
        bool haveValue = false;
        platform::guarded("Filtrar Lista Declaraciones", [&] {
            if (all) return;
            const std::string shown = box->currentText().toStdString();
            // The year's text is its own code, so it needs no lookup in the rows.
            if (p_intIndex == 0) {
                value = shown;
                haveValue = true;
                return;
            }
            const runtime::CollectionPtr& rows = p_intIndex == 3 ? m_colMotivos : m_colPeriodos;
            haveValue = true;
            // The combo holds only texts, so the code comes from the first row with the text
            // shown; of two rows with equal texts the earlier one counts.
            for (const runtime::Variant& item : *rows)
                if (const runtime::Collection* row = item.collectionPtr(); row && textOf(*row, "TEXTO") == shown) {
                    value = textOf(*row, "CODIGO");
                    break;
                }
        });
        // Needed for "all", which adds nothing afterwards: without it the old condition would stay
        // in force.
        m_condiciones.eliminar(filter);
        if (haveValue) m_condiciones.anadir(filter, value);
        // The row looked for is the return the caller gave the window, not the one selected at the
        // moment.
        const std::string key = colDeclaracion ? valueOf("DECLARACION", "IDENTIFICATIVO", colDeclaracion) : "";
        ListaDeclaraciones(key, true);
    });
}

bool F_DECLARACION_LISTA::booConfirmar(std::int32_t p_lngMensaje, const std::string& p_strDefecto,
                                       const std::string& p_strClave)
{
    // The box shows the warning, the return's identifier and the question as three paragraphs. Any
    // answer but Yes counts as a refusal.
    const std::string text = strMensajePan(p_lngMensaje, p_strDefecto) + "\n\n" + p_strClave + "\n\n" +
                             strMensajePan(69, "¿Desea continuar?");
    return platform::MsgBox(text, platform::vb::YesNo | platform::vb::Question, returnsui::kTituloConsejo) ==
           platform::vb::Yes;
}

void F_DECLARACION_LISTA::cmd_Click(int p_intIndex)
{
    // Exit comes before the selection check, so the window can be closed with an empty list.
    if (p_intIndex == 5) {
        close();
        return;
    }
    if (p_intIndex == 0) {
        platform::guarded("cmd_Click", [&] {
            if (F_INFOR::booMostrar()) {
                F_INFOR info(this);
                info.strIdioma = strIdioma;
                info.exec();
            }
            F_DECLARACION header(this);
            header.colDeclarante = colDeclarante;
            header.colDeclaracion = nullptr;
            header.booAlta = true;
            header.exec();
            // A cancelled header leaves the list open and as it was, with no reload.
            if (!header.booAceptar) return;
            AbrirDeclaracion(header.colDatosGrabados, true);
            // AbrirDeclaracion has already closed the window when the book opened, and
            // m_booCerrada then makes this second close do nothing more. When the book did not
            // open, this is the real close: it releases the lock and goes back to the declarants.
            close();
        });
        return;
    }

    // From here on a command needs a return. The key is kept as text because a reload clears the
    // selected row.
    const std::string key = strClaveSeleccionada();
    if (key.empty()) {
        platform::MsgBox(strMensajePan(66, "Debe seleccionar una declaración de la lista."), platform::vb::Information,
                         m_lblTitulo->text().toStdString());
        return;
    }
    // The row that takes the selection when this one is deleted: the next,
    // or the previous when it was the last.
    std::string nextKey;
    // Read before the command runs, as the reload after a deletion clears the neighbours. Of A, B
    // and C, deleting B selects C, and deleting C selects B. Deleting the only row leaves the key
    // "", so none is looked for.
    platform::quietly([&] {
        for (const runtime::CollectionPtr& neighbour :
             {m_lvDeclaraciones->colElementoSiguiente(), m_lvDeclaraciones->colElementoAnterior()})
            if (neighbour && !textOf(*neighbour, "IDENTIFICATIVO").empty()) {
                nextKey = textOf(*neighbour, "IDENTIFICATIVO");
                break;
            }
    });
    runtime::CollectionPtr read;
    // Success needs both a true result and an instance, so the commands below can use read without
    // testing it.
    bool ok = platform::guarded("cmd_Click", [&] {
        return returns::clsDeclaracion340().booBAS_MEM(colDeclarante, key, read) && read;
    });
    if (!ok) return;

    platform::guarded("cmd_Click", [&] {
        switch (p_intIndex) {
        case 1: {
            F_DECLARACION header(this);
            header.colDeclarante = colDeclarante;
            header.colDeclaracion = read;
            header.booAlta = false;
            header.exec();
            // The dialog does not change the identifier, so the old key still finds the edited
            // return.
            if (header.booAceptar) ListaDeclaraciones(key, false);
            break;
        }
        case 2:
            if (!booConfirmar(67, "Se disponde a borrar la declaración seleccionada", key)) break;
            // The list is reloaded only when the deletion succeeded; otherwise it keeps its rows
            // and selection.
            if (returns::clsDeclaracion340().booEliminar(colDeclarante, read)) ListaDeclaraciones(nextKey, false);
            break;
        case 3: AbrirDeclaracion(read, false); break;
        case 4: {
            if (!booConfirmar(70, "Se disponde a realizar una copia de la declaración seleccionada", key)) break;
            returns::clsDeclaracion340 record;
            // The record points to this window only while the copy runs. If the copy throws, the
            // reset below is skipped, but the record is local and ends with the block.
            record.objControlador = this;
            runtime::CollectionPtr copy;
            bool copied = false;
            {
                // The inner block ends the hourglass as soon as the copy is done, before the list
                // is loaded again.
                WaitCursor hourglass;
                copied = record.booCOPIAR(colDeclarante, read, copy);
            }
            record.objControlador = nullptr;
            // The copy has an identifier of its own, and it is the copy, not the original, that is
            // selected afterwards.
            if (copied && copy) ListaDeclaraciones(valueOf("DECLARACION", "IDENTIFICATIVO", copy), false);
            break;
        }
        case 6: {
            if (!booConfirmar(71, "Se disponde a compactar el archivo de la declaración seleccionada", key)) break;
            returns::clsDeclaracion340 record;
            record.objControlador = this;
            bool compacted = false;
            {
                WaitCursor hourglass;
                compacted = record.booRepararCompactar(read);
            }
            record.objControlador = nullptr;
            // The size cell is worked out from the file when rows are shown, so the reload is what
            // brings the new size on screen.
            if (compacted) ListaDeclaraciones(key, false);
            break;
        }
        case 7: Resumen(read); break;
        default: break;
        }
    });
}

void F_DECLARACION_LISTA::Resumen(const runtime::CollectionPtr& p_colDeclaracion)
{
    // Declared outside the guarded block so that the book can be closed below even when the
    // calculation or the summary window fails.
    std::shared_ptr<books::clsLibroFacturas> book;
    platform::guarded("Resumen", [&] {
        book = books::clsGestorLibros().objLibroFacturas(colDeclarante, p_colDeclaracion, false);
        if (!book) return;
        MensajeProceso(returnsui::strMensaje(Pantalla, 7, "Calculando resumen de la declaración", strIdioma) + " ...");
        const runtime::CollectionPtr rows = book->colResumenDeclaracion();
        if (rows) {
            F_RESUMEN_DEC summary(this);
            summary.strIdioma = strIdioma;
            summary.colDatosResumen = rows;
            summary.colDeclarante = colDeclarante;
            summary.colDeclaracion = p_colDeclaracion;
            // The summary is modal, so the book stays open until the user closes it; the process
            // message stays until then too.
            summary.exec();
        }
    });
    MensajeProceso("");
    if (book) platform::quietly([&] { book->Cerrar(); });
}

// Opens the return's book in its own window and closes the list. The list stays open when there is
// no book or no book window to hand it to.
void F_DECLARACION_LISTA::AbrirDeclaracion(const runtime::CollectionPtr& p_colDeclaracion, bool p_booCreacion)
{
    platform::guarded("AbrirDeclaracion", [&] {
        // A return already open holds its book file: its window comes forward.
        const auto& bringForward = returnsui::navegacion().TraerLibroFacturas;
        // A return just created cannot have a window yet, so the search is skipped for it. The
        // callback may be unset and is tested before the call.
        if (!p_booCreacion && bringForward &&
            bringForward(valueOf("DECLARACION", "IDENTIFICATIVO", p_colDeclaracion))) {
            // Must come before close, because closeEvent reads it: the lock now serves the book
            // window, and the declarants' list must not come up.
            m_booLiberarBloqueo = false;
            close();
            return;
        }
        std::shared_ptr<books::clsLibroFacturas> book =
            books::clsGestorLibros().objLibroFacturas(colDeclarante, p_colDeclaracion, p_booCreacion);
        if (!book || !returnsui::navegacion().LibroFacturas) return;
        // The hand-over precedes the two steps below. If it fails, the list remains open and still
        // releases the lock when it is closed later.
        returnsui::navegacion().LibroFacturas(book);
        m_booLiberarBloqueo = false;
        close();
        // The list is closed by now, so the check is given the book itself and uses nothing of
        // this window.
        AvisarSiDañado(book);
    });
}

namespace {

// The warning waits for the user to be done with any modal window, and is
// dropped when the book has been closed meanwhile or is whole after all.
void AvisarCuandoLibre(const std::weak_ptr<books::clsLibroFacturas>& p_objLibro, const std::string& p_strArchivo)
{
    // The weak pointer lets the book go while the warning is waiting; a book that has been
    // destroyed or disconnected ends the wait here.
    const std::shared_ptr<books::clsLibroFacturas> book = p_objLibro.lock();
    if (!book || !book->booConectado()) return;
    if (QApplication::activeModalWidget()) {
        // Tries again every 250 milliseconds as long as a modal window is open. The timer carries
        // its own copies of the pointer and the path, so nothing has to outlive this call.
        QTimer::singleShot(250, qApp, [p_objLibro, p_strArchivo] { AvisarCuandoLibre(p_objLibro, p_strArchivo); });
        return;
    }
    // Read beside the book's own writes, the finding is confirmed on the
    // book's connection, which sees the file whole.
    std::string fault;
    if (!book->booDañado(fault)) return;
    platform::MsgBox(runtime::systemText("returns.bookDamaged", {p_strArchivo}), platform::vb::Exclamation,
                     returnsui::kTituloConsejo);
}

}  // namespace

// A book file that fails the engine's quick check is told while its window
// is open: the check reads every page, so it runs beside the window, started
// once the window is up, and its warning comes on the window's thread.
void F_DECLARACION_LISTA::AvisarSiDañado(const std::shared_ptr<books::clsLibroFacturas>& p_objLibro)
{
    // The callback holds neither the book nor this window, both of which may be gone when the
    // check ends. The path is copied now for the same reason: the warning can name the file
    // without asking the book.
    const std::weak_ptr<books::clsLibroFacturas> opened = p_objLibro;
    const std::string path = p_objLibro->strNombreBD();
    p_objLibro->ComprobarEnSegundoPlano([opened, path] {
        // The queued call goes to the thread of the application object, the only one where widgets
        // such as the message box may be used.
        QMetaObject::invokeMethod(qApp, [opened, path] { AvisarCuandoLibre(opened, path); }, Qt::QueuedConnection);
    });
}

void F_DECLARACION_LISTA::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platform::guarded("Carga...", [&] {
        // Half the spare width goes to the left: a window of 1000 and a frame of 780 give 110. In
        // a smaller window the difference is negative and 0 keeps the frame's left edge in view.
        const int left = std::max(0, (width() - m_fra0->width()) / 2);
        // The same for the height, less one button's height, so the frame sits a little above the
        // middle.
        const int top = std::max(0, (height() - m_fra0->height()) / 2 - m_cmd[0]->height());
        m_fra0->move(left, top);
        m_fra0->show();
    });
}

void F_DECLARACION_LISTA::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The window can be told to close more than once, as after a new return. Only the first time
    // may release the lock and call back the declarants.
    if (m_booCerrada) return;
    m_booCerrada = true;
    platform::quietly([&] { m_lvDeclaraciones->Terminar(); });
    // Kept aside because the member is cleared next, while the unlocking and the return to the
    // declarants still need the instance. For the same reason strNif cannot be used below: it
    // reads the cleared member.
    const runtime::CollectionPtr declarant = colDeclarante;
    colDeclarante.reset();
    colDeclaracion.reset();
    // False when a book window has taken over. The unlocking and the way back are separate steps,
    // so a failure in the first does not skip the second.
    if (m_booLiberarBloqueo) {
        platform::quietly([&] {
            if (const auto& network = TQ340_MAIN::globales().gobjGestorRed)
                network->Desbloquear("DECLARANTE", runtime::trim(valueOf("DECLARANTE", "NIF", declarant)));
        });
        platform::quietly([&] {
            if (returnsui::navegacion().ListaDeclarantes) returnsui::navegacion().ListaDeclarantes(declarant);
        });
    }
}

void F_DECLARACION_LISTA::CambiarIdioma(const QString& p_strIdioma)
{
    platform::quietly([&] {
        // Set first, since the select and the combos below are built from this member. The filters
        // need no change because they hold codes, not texts.
        strIdioma = returnsui::strIdiomaValido(p_strIdioma.toStdString());
        returnsui::AplicarPantalla(Pantalla, this, strIdioma, false);
        m_lvDeclaraciones->Idioma(strIdioma);
        m_lvDeclaraciones->strSQLSelect(returnsui::strSelectDeclaraciones(strIdioma));
        // The boxes read their texts again in the new language; their rows
        // come in the same order, so each keeps the entry it showed.
        int chosen[std::size(m_cbo)];
        // Saved before CargarCombos, which puts each box back on entry 0.
        for (std::size_t i = 0; i < std::size(m_cbo); ++i) chosen[i] = m_cbo[i]->currentIndex();
        CargarCombos();
        // The bounds test covers a box that had no entry and a table that now gives fewer rows, or
        // none. Setting the index by code starts no reload, so the list is read just once, at the
        // end.
        for (std::size_t i = 0; i < std::size(m_cbo); ++i)
            if (chosen[i] >= 0 && chosen[i] < m_cbo[i]->count()) m_cbo[i]->setCurrentIndex(chosen[i]);
        // Reloads in the mode the list was in and selects the same return, now with the period and
        // kind texts of the new language.
        ListaDeclaraciones(strClaveSeleccionada(), m_booFiltrada);
    });
}
