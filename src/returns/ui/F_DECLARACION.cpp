// The return header dialog. The combos are filled from the code tables of the
// user database; item n of a combo has the code of row n of its value list.
#include "returns/ui/F_DECLARACION.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "base/ui/ControlNames.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "returns/clsDeclaracion340.h"
#include "returns/ui/ReturnsScreens.h"
#include "runtime/Text.h"

using returnsui::q;

namespace {

// Shows one return's header for editing and saves it on Accept. The first show runs Form_Load,
// which reads the caller's instance, or generates an identifier for a new return, and fills the
// four combos through CargarLista. Each combo has a parallel collection of rows in m_colValores,
// from which strCodigo turns the chosen item back into its code. On Accept, booPAN_MEM gathers the
// screen into a separate instance that is validated and then saved. The caller sets the public
// fields before showing the dialog and reads booAceptar and colDatosGrabados afterwards.
constexpr const char* Pantalla = "F_DECLARACION";

// One code table: where its codes are and which column has the text in each language. CargarLista
// builds its SQL from these names, so they must be real table and column names.
struct Tabla {
    const char* table;
    const char* code;
    const char* castilian;
    const char* basque;
};
// By combo index: period, kind, year, motive.
const Tabla kTablas[4] = {{"T_PERIODOS", "VALOR", "TXTCAS", "TXTEUS"},
                          {"TIPOS_DECLARACION", "TIPO", "DESC_C", "DESC_E"},
                          {"T_EJERCICIOS", "EJERCICIO", "EJERCICIO", "EJERCICIO"},
                          {"T_MOTIVOS", "TIPO", "DESC_C", "DESC_E"}};

// Positions count from 1; in the rows CargarLista reads, 1 is the code and 2 the text. A missing
// or null value gives "", so callers need no test of their own.
std::string textAt(const runtime::Collection& row, std::int32_t position)
{
    const runtime::Variant* v = row.find(position);
    std::string text;
    if (v && !v->isNull()) v->toString(text);
    return text;
}

// The characters a text box of the dialog refuses.
bool refused(QChar c)
{
    // The blank is in the set too, so typing a space does nothing.
    static const QString kRefused = QString::fromUtf8("'\"<>[]*{}&%/\\$@#|;() ");
    return kRefused.contains(c);
}

}  // namespace

F_DECLARACION::F_DECLARACION(QWidget* parent) : QDialog(parent) { build(); }

void F_DECLARACION::build()
{
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Declaración"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(8.25));
    setFixedSize(baseui::pixels(7560), baseui::pixels(5130));

    // Screen order and control index are separate: the motive is the second row on screen but
    // combo 3. The index must stay in step with kTablas and with the numbers used in strCodigo and
    // cmd_Click.
    struct Row {
        int label;
        const char* caption;
        bool combo;
        int index;
    };
    // Top to bottom.
    const Row rows[] = {{0, "Identificativo", false, 0},
                        {1, "Motivo de la presentación", true, 3},
                        {2, "Ejercicio", true, 2},
                        {3, "Periodo", true, 0},
                        {4, "Tipo", true, 1},
                        {5, "Código electrónico autoliquidación IVA (*)", false, 1}};
    // Six rows 480 twips apart start at 240 and leave top at 3120, so the note below them sits at
    // 3180. Another row would push the note down, but the buttons are fixed at 4440.
    int top = 240;
    for (const Row& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.caption), this);
        label->setObjectName(baseui::controlObjectName("lbl", r.label));
        baseui::setTwipsGeometry(label, 240, top + 45, 3000, 255);
        QWidget* field = nullptr;
        if (r.combo) {
            m_cbo[r.index] = new QComboBox(this);
            m_cbo[r.index]->setObjectName(baseui::controlObjectName("cbo", r.index));
            m_cbo[r.index]->installEventFilter(this);
            field = m_cbo[r.index];
        } else {
            m_txt[r.index] = new QLineEdit(this);
            m_txt[r.index]->setObjectName(baseui::controlObjectName("txt", r.index));
            m_txt[r.index]->installEventFilter(this);
            field = m_txt[r.index];
        }
        baseui::setTwipsGeometry(field, 3300, top, 3990, 330);
        top += 480;
    }
    // The identifier is shown but not typed; eventFilter lets keys for a read-only box pass
    // unhandled.
    m_txt[0]->setReadOnly(true);
    m_txt[0]->setFont(baseui::formFont(8.25));
    m_txt[1]->setMaxLength(9);

    auto* note = new QLabel(QString::fromUtf8("(*) Obligado a rellenar sólo cuando el motivo de presentación sea "
                                              "\"Obligado: por estar incluido en el registro de devolución mensual\""),
                            this);
    note->setObjectName(baseui::controlObjectName("lbl", 6));
    note->setWordWrap(true);
    note->setStyleSheet("color: #0000C0;");
    baseui::setTwipsGeometry(note, 240, top + 60, 7050, 600);

    const char* buttons[] = {"Ace&ptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(buttons[i]), this);
        m_cmd[i]->setObjectName(baseui::controlObjectName("cmd", i));
        // Qt makes buttons in a dialog auto-default, so Enter in a text box would otherwise press
        // one of them.
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setDefault(false);
        baseui::setTwipsGeometry(m_cmd[i], 4620 + i * 1380, 4440, 1290, 420);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void F_DECLARACION::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_booCargada) return;
    // Set before the load, so a later or nested show does not refill the combos over the user's
    // choices.
    m_booCargada = true;
    Form_Load();
}

void F_DECLARACION::Form_Load()
{
    // Declared outside the guarded blocks: when the reading fails halfway, the controls are still
    // filled below with what was read up to then.
    std::string identifier, kind, period, code, motive;
    std::int32_t year = 0;
    platform::guarded("Form_Load", [&] {
        returnsui::AplicarPantalla(Pantalla, this, TQ340_MAIN::strIdiomaAplicacion(), false);
        for (QLabel* label : findChildren<QLabel*>()) baseui::fitLabelText(label);
    });
    platform::guarded("Form_Load", [&] {
        const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
        if (!dictionary) platform::raiseFailure(runtime::err::ObjectNotSet);
        // The missing instance, not booAlta, decides that the return is new. Only the identifier
        // is then filled in; the other values stay empty, or 0 for the year.
        if (!colDeclaracion) {
            std::string nif;
            if (colDeclarante) dictionary->RecuperarValor("DECLARANTE", "NIF", nif, *colDeclarante);
            identifier = TQ340_MAIN::strGenerarIdentificativo(nif, false);
            return;
        }
        dictionary->RecuperarValor("DECLARACION", "IDENTIFICATIVO", identifier, *colDeclaracion);
        dictionary->RecuperarValor("DECLARACION", "TIPO", kind, *colDeclaracion);
        dictionary->RecuperarValor("DECLARACION", "PERIODO", period, *colDeclaracion);
        dictionary->RecuperarValor("DECLARACION", "CODIGO_ELECTRONICO", code, *colDeclaracion);
        dictionary->RecuperarValor("DECLARACION", "EJERCICIO", year, *colDeclaracion);
        dictionary->RecuperarValor("DECLARACION", "MOTIVO", motive, *colDeclaracion);
    });
    m_txt[0]->setText(q(identifier));
    m_txt[1]->setText(q(code));
    CargarLista(0, period, "");
    CargarLista(1, kind, "");
    // A year of 0 means none was read and is passed as "", not as the code "0"; 2010 is passed as
    // "2010".
    CargarLista(2, year == 0 ? std::string() : std::to_string(year), "");
    CargarLista(3, motive, "");
}

// Refills combo and value list together from one query, then selects the item whose code matches
// p_strCodigo. Both are emptied before the database is looked at, so after a failure the combo
// does not show items that the value list no longer backs.
void F_DECLARACION::CargarLista(int p_intCombo, const std::string& p_strCodigo, const std::string& p_strTag)
{
    platform::guarded("CargarLista", [&] {
        QComboBox* box = m_cbo[p_intCombo];
        box->clear();
        const Tabla& t = kTablas[p_intCombo];
        const std::string text = TQ340_MAIN::strIdiomaAplicacion() == "E" ? t.basque : t.castilian;
        // Fixed names only; the tag is "O" or nothing, and bound all the same.
        // The year is its own text: the two columns get names of their own.
        std::string sql = "SELECT " + db::quoteSqlName(t.code) + " AS CODIGO, " + db::quoteSqlName(text) +
                          " AS TEXTO FROM " + db::quoteSqlName(t.table);
        std::vector<runtime::Variant> params;
        if (!runtime::trim(p_strTag).empty()) {
            sql += " WHERE TAG = ?";
            // The tag is added to the SQL and to the parameters in the same branch, keeping
            // placeholders and values equal in number.
            params.emplace_back(runtime::trim(p_strTag));
        }
        sql += " ORDER BY ORDEN";
        m_colValores[p_intCombo] = runtime::Collection::create();
        const auto& user = TQ340_MAIN::globales().gobjBDEscritura;
        if (!user || !user->Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Statement statement;
        if (!QLG_BAS::booConsultaBaseDatos(user->Dtb.get(), *m_colValores[p_intCombo], statement, sql, params)) return;
        // Codes are compared trimmed and in upper case on both sides, so " a" finds "A".
        const std::string wanted = runtime::toUpper(runtime::trim(p_strCodigo));
        int position = -1;
        for (const runtime::Variant& item : *m_colValores[p_intCombo]) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            box->addItem(q(textAt(*row, 2)));
            // The search does not stop at the first match: should two rows share the code, the
            // later one is selected.
            if (runtime::toUpper(runtime::trim(textAt(*row, 1))) == wanted) position = box->count() - 1;
        }
        // Must come after the items are added, because Qt selects the first item put into an empty
        // combo. With no match, -1 takes that selection away, and an unknown code does not pass
        // for the first entry.
        box->setCurrentIndex(position);
    });
}

// Gives the code of the chosen item, or "" when nothing is chosen or the value list is missing or
// shorter than the combo. Combo items count from 0 and collection rows from 1: item 2 reads row 3.
std::string F_DECLARACION::strCodigo(int p_intCombo) const
{
    const int position = m_cbo[p_intCombo]->currentIndex();
    const runtime::CollectionPtr& values = m_colValores[p_intCombo];
    if (position < 0 || !values || position >= values->count()) return {};
    const runtime::Variant* row = values->find(position + 1);
    return row && row->collectionPtr() ? textAt(*row->collectionPtr(), 1) : std::string();
}

void F_DECLARACION::FiltrarPeriodos()
{
    // The choice goes by the motive's position in its combo, hence by ORDEN in T_MOTIVOS, not by
    // its code. The first motive limits the periods to those tagged "O", the second and third
    // offer them all, and no motive or a later one leaves the combo as it is.
    const int motive = m_cbo[3]->currentIndex();
    if (motive < 0 || motive > 2) return;
    // Read before the refill, which clears the combo. A period that the narrower list lacks ends
    // up unselected.
    const std::string period = strCodigo(0);
    CargarLista(0, period, motive == 0 ? "O" : "");
}

bool F_DECLARACION::eventFilter(QObject* watched, QEvent* event)
{
    // The focus that comes back from the combo's own open list, or from
    // another window, is no entry into the combo: refilling it then would
    // drop the item just clicked.
    if (watched == m_cbo[0] && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) FiltrarPeriodos();
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Put off until the current event is done, because the mouse press that brings the focus would
    // place the cursor and undo the selection. With the box as context, the timer call is dropped
    // if the box is destroyed first.
    if (box && event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box && event->type() == QEvent::KeyPress && !box->isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Keys without one printable character, such as Backspace, the arrows or Ctrl
        // combinations, go on to the normal handling.
        if (typed.size() == 1 && typed[0].isPrint()) {
            if (refused(typed[0])) return true;
            const QString upper = typed.toUpper();
            if (upper != typed) {
                // The insert replaces any selected text, as typing would. Returning true stops the
                // original key, or "a" would give "Aa".
                box->insert(upper);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Turns the screen into the data set that the validation expects: a DECLARACION instance and, when
// there is one, its DECLARANTE, each under its own key. False means that some step failed and the
// set must not be used, although the instance has been added to it even then.
bool F_DECLARACION::booPAN_MEM(runtime::Collection& p_colDatos)
{
    bool failed = false;
    auto instance = runtime::Collection::create();
    const auto step = [&](auto&& body) {
        if (!platform::guarded("booPAN_MEM", body)) failed = true;
    };
    const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
    const std::string period = strCodigo(0), kind = strCodigo(1), yearText = strCodigo(2), motive = strCodigo(3);
    std::int32_t year = 0;
    runtime::Variant(yearText).toLong(year);
    step([&] {
        if (!dictionary) platform::raiseFailure(runtime::err::ObjectNotSet);
        // A new return starts from an empty object of the dictionary and an existing one from a
        // copy, which also carries over the properties that the dialog does not show.
        if (booAlta) {
            if (!dictionary->booCrearObjeto("DECLARACION", *instance)) return false;
            dictionary->AsignarValor("DECLARACION", "EJERCICIO", runtime::Variant::makeLong(year), *instance);
            dictionary->AsignarValor("DECLARACION", "MOTIVO", runtime::Variant(motive), *instance);
            dictionary->AsignarValor("DECLARACION", "IDENTIFICATIVO",
                                     runtime::Variant(runtime::trim(m_txt[0]->text().toStdString())), *instance);
            // The list reads "-" as never filed, so a new return shows no filing date and no
            // destination icon.
            dictionary->AsignarValor("DECLARACION", "DESTINO", runtime::Variant(std::string("-")), *instance);
            return true;
        }
        if (!colDeclaracion) platform::raiseFailure(runtime::err::ObjectNotSet);
        return dictionary->booCopiarObjeto("DECLARACION", *colDeclaracion, *instance);
    });
    // Runs only after the first step succeeded, which is what makes dictionary usable here without
    // another test. The chain stops at the first assignment that is refused.
    if (!failed)
        step([&] {
            // Pasted text does not come through eventFilter as typed characters, so the code is
            // put in upper case here as well.
            const std::string code = runtime::toUpper(runtime::trim(m_txt[1]->text().toStdString()));
            return dictionary->AsignarValor("DECLARACION", "PERIODO", runtime::Variant(period), *instance) &&
                   dictionary->AsignarValor("DECLARACION", "TIPO", runtime::Variant(kind), *instance) &&
                   dictionary->AsignarValor("DECLARACION", "CODIGO_ELECTRONICO", runtime::Variant(code), *instance) &&
                   dictionary->AsignarValor("DECLARACION", "EJERCICIO", runtime::Variant::makeLong(year), *instance) &&
                   dictionary->AsignarValor("DECLARACION", "MOTIVO", runtime::Variant(motive), *instance);
        });
    p_colDatos.add(runtime::Variant(instance), returns::kDeclaracion);
    if (colDeclarante) p_colDatos.add(runtime::Variant(colDeclarante), returns::kDeclarante);
    return !failed;
}

void F_DECLARACION::cmd_Click(int p_intIndex)
{
    // Results of an earlier attempt are cleared first, so each early return below leaves the
    // dialog open and not accepted.
    booAceptar = false;
    colDatosGrabados.reset();
    if (p_intIndex == 1) {
        QDialog::reject();
        return;
    }
    platform::guarded("cmd_Click", [&] {
        returns::clsDeclaracion340 record;
        auto data = runtime::Collection::create();
        // Nothing is validated or saved from a half-filled set; the dialog stays open with the
        // user's input.
        if (!booPAN_MEM(*data)) return;
        const auto& manager = TQ340_MAIN::globales().gobjGestorErrores;
        if (!manager) platform::raiseFailure(runtime::err::ObjectNotSet);
        const std::shared_ptr<clsListaErrores> errors = manager->objCrearListaErrores();
        if (!errors) platform::raiseFailure(runtime::err::ObjectNotSet);
        if (!record.booVALIDAR(*data, *errors, false)) {
            std::string field, object;
            bool cancelled = false;
            TQ340_MAIN::MostrarError(*errors, TQ340_MAIN::strIdiomaAplicacion(), windowTitle().toStdString(), field,
                                     object, false, cancelled, true);
            // MostrarError hands back the property at fault, and the chain finds its control. An
            // unlisted property moves no focus.
            const std::string property = runtime::toUpper(runtime::trim(field));
            QWidget* focus = nullptr;
            if (property == "PERIODO") focus = m_cbo[0];
            else if (property == "TIPO") focus = m_cbo[1];
            else if (property == "CODIGO_ELECTRONICO") focus = m_txt[1];
            else if (property == "EJERCICIO") focus = m_cbo[2];
            else if (property == "MOTIVO") focus = m_cbo[3];
            // For the period combo this focus counts as an entry, so eventFilter also refills its
            // periods for the current motive.
            if (focus) focus->setFocus();
            return;
        }
        const runtime::Variant* instance = data->find(returns::kDeclaracion);
        runtime::CollectionPtr saved;
        if (instance) instance->tryGetCollection(saved);
        // What is saved is the very instance that was validated. When saving fails, booAceptar
        // stays false and the dialog stays open.
        if (!saved || !record.booMEM_BAS(booAlta, colDeclarante, saved)) return;
        booAceptar = true;
        colDatosGrabados = saved;
        QDialog::accept();
    });
}

void F_DECLARACION::reject()
{
    // Esc and the close box are Cancel.
    booAceptar = false;
    // The caller then finds no leftover instance after a cancel. The Cancel button clears the same
    // two fields in cmd_Click and calls the base method directly.
    colDatosGrabados.reset();
    QDialog::reject();
}
