// The screen interface on a form with one bound control of each value kind:
// preparation, values shown and read back (cleaned for the official file),
// grid rows and lists of display texts, and the control of a property.
#include "screens/clsInterfazPantalla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/B_Controles.h"
#include "support/FormTest.h"

namespace {

// Nine properties of one object, covering texts, amounts, numbers, booleans and a date. NUM and
// DECIMALES complete the working formats, and the two descriptions give the tooltips by language.
// Columns left out of the insert are null.
const char* const kDictionary =
    "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, TIPO TEXT,"
    " TIPO_DATO TEXT, TIPO_EXT TEXT, TIPO_SAL TEXT, MODALIDAD TEXT, TAG TEXT, NUM TEXT, LON_EXT TEXT, LON_SAL TEXT,"
    " CONTADOR TEXT, CONTADOR_ALTERNATIVO TEXT, PARTIDA TEXT, SUBPARTIDA TEXT, DECIMALES TEXT, OBLIGATORIO TEXT,"
    " ADMITE_NEG TEXT, DES_CAS TEXT, DES_EUS TEXT, VAL_DEF TEXT, VAR_XML TEXT);"
    "INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, TIPO, TIPO_DATO, NUM, DECIMALES, DES_CAS, DES_EUS) VALUES"
    " ('DECL', 1, 'NOMBRE', 'STR', 'TEXTO', '20', NULL, 'Nombre', 'Izena'),"
    " ('DECL', 2, 'IMPORTE', 'CUR', 'IMPORTE', '12', '2', 'Importe', 'Zenbatekoa'),"
    " ('DECL', 3, 'NUMERO', 'LNG', 'NUMERO', '10', '2', 'Número', 'Zenbakia'),"
    " ('DECL', 4, 'COMPLEMENTARIA', 'BOO', 'BOOLEANO', '1', NULL, 'Complementaria', 'Osagarria'),"
    " ('DECL', 5, 'SUSTITUTIVA', 'BOO', 'BOOLEANO', '1', NULL, 'Sustitutiva', 'Ordezkoa'),"
    " ('DECL', 6, 'PERIODO', 'LNG', 'NUMERO', '2', NULL, 'Periodo', 'Aldia'),"
    " ('DECL', 7, 'FECHA', 'STR', 'FECHA', '10', NULL, 'Fecha', 'Data'),"
    " ('DECL', 8, 'CODIGO', 'STR', 'TEXTO', '5', NULL, 'Código', 'Kodea'),"
    " ('DECL', 9, 'NOTA', 'STR', 'TEXTO', '30', NULL, 'Nota', 'Oharra');";

// Ties three descriptions of the same nine properties together: the dictionary gives their types,
// the screen rows bind them to control names, and the form holds the controls. A new property
// needs an entry in each, and the counts of nine in the tests change with it.
class ScreenInterface : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        const std::string path = (testsupport::tempRoot() / "DICC.MDB").string();
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.executeNative(kDictionary, error)) << error.description;
        ASSERT_TRUE(dictionary.booCargarGestorObjetos(&database, "OBJETOS"));
        // The dictionary has been read into memory by now, so the tests work without the database.
        database.close();

        format("IMPORTE", "IMPORTE", {{"SIGNO", "N"}, {"SEPARADORES_MILES", "S"}, {"PUNTO_COMA", "S"}});
        format("NUMERO", "NUMERO", {{"SIGNO", "S"}});
        format("FECHA", "FECHA", {});
        // The format's name differs from its generic kind here; the binding below refers to it by
        // name.
        format("CODIGO_5", "CODIGO", {{"LONGITUD", "5"}, {"CEROS_IZQUIERDA", "S"}});

        bind("NOMBRE", "ctlNombre", "-1", "CUSTOM_TEXTBOX", "", "");
        // Both edits share the name txt and are told apart by index 0 and 1, which must agree with
        // the indexes given to add below.
        bind("IMPORTE", "txt", "0", "TEXTBOX", "IMPORTE", "DER");
        bind("NUMERO", "txt", "1", "TEXTBOX", "NUMERO", "DER");
        bind("COMPLEMENTARIA", "chk", "-1", "CHECK", "", "");
        // Only the second button of the option pair is bound; the first is on the form but has no
        // row.
        bind("SUSTITUTIVA", "opt", "1", "OPTION", "", "");
        bind("PERIODO", "cbo", "-1", "COMBO", "", "");
        bind("FECHA", "txtFecha", "-1", "TEXTBOX", "FECHA", "CEN");
        bind("CODIGO", "txtCodigo", "-1", "TEXTBOX", "CODIGO_5", "");
        bind("NOTA", "lblNota", "-1", "LABEL", "", "");

        form.resize(300, 200);
        add(nombre = new ctlTextBox(&form), "ctlNombre");
        add(importe = new QLineEdit(&form), "txt", 0);
        add(numero = new QLineEdit(&form), "txt", 1);
        add(chk = new QCheckBox(&form), "chk");
        add(new QRadioButton(&form), "opt", 0);
        add(opt1 = new QRadioButton(&form), "opt", 1);
        add(cbo = new QComboBox(&form), "cbo");
        // The item data holds the code and the text is just a label, so code 3 sits at position 2.
        for (int code : {1, 2, 3, 4}) cbo->addItem(QString("%1T").arg(code), code);
        add(fecha = new QLineEdit(&form), "txtFecha");
        add(codigo = new QLineEdit(&form), "txtCodigo");
        add(nota = new QLabel(&form), "lblNota");

        ASSERT_TRUE(dictionary.booCrearObjeto("DECL", *decl));
        // values and decl share one instance, so what set writes through decl is what the screen
        // shows, and what the screen reads back is what get finds.
        values.add(runtime::Variant(decl), "DECL");
    }
    // Makes a format as if read from a table row. Columns not given in extra are stored as empty
    // text and not left out.
    void format(const char* name, const char* kind, std::initializer_list<std::pair<const char*, const char*>> extra)
    {
        auto row = runtime::Collection::create();
        row->add(runtime::Variant(name), "FORMATO");
        row->add(runtime::Variant(kind), "FORMATO_GENERICO");
        // An extra whose column is missing from this list is dropped without notice, so a new
        // column has to be added here too.
        for (const char* column : {"SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES", "CEROS_IZQUIERDA",
                                   "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA", "CUALQUIER_CARACTER",
                                   "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES", "PROHIBIDOS"}) {
            std::string value;
            for (auto [key, given] : extra)
                if (std::string(key) == column) value = given;
            // Comes after the search, so any character is allowed whatever the caller gave.
            if (std::string(column) == "CUALQUIER_CARACTER") value = "S";
            row->add(runtime::Variant(value), column);
        }
        auto loaded = std::make_shared<clsFormato>();
        loaded->booCargar(*row);
        manager.Formatos->add(runtime::Variant(loaded), name);
    }
    void bind(const char* property, const char* control, const char* index, const char* kind, const char* format,
              const char* alignment)
    {
        auto row = runtime::Collection::create();
        for (const char* text : {"F_PRUEBA", "DECL", property, control, index, kind, format, alignment})
            row->add(runtime::Variant(text));
        // The key is made by the manager from object and property, for instance DECL_NUMERO, the
        // form in which the tests look rows up.
        screen.Controles->add(runtime::Variant(row), manager.strClaveCampoInterfaz("DECL", property));
    }
    // The default index of -1 gives a control without one, matching the -1 in its binding.
    void add(QWidget* control, const char* name, int index = -1)
    {
        control->setObjectName(baseui::controlObjectName(name, index));
    }
    // T has to suit the property's type in the dictionary, such as Currency for IMPORTE. If the
    // read fails, the test is marked as failed and a default value is returned.
    template <class T>
    T get(const char* property)
    {
        T value{};
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(dictionary.RecuperarValor("DECL", property, value, *decl)) << property;
        return value;
    }
    void set(const char* property, const runtime::Variant& value)
    {
        ASSERT_TRUE(dictionary.AsignarValor("DECL", property, value, *decl)) << property;
    }

    objects::clsgestorObjetos dictionary;
    clsGestorPantallas manager;
    // Takes the address of manager, which is declared above it and so is built before the screen
    // and destroyed after it.
    clsInterfazPantalla screen = [this] {
        clsInterfazPantalla made;
        made.strPantalla = "F_PRUEBA";
        made.GestorPantallas = &manager;
        return made;
    }();
    runtime::CollectionPtr decl = runtime::Collection::create();
    runtime::Collection values;
    QWidget form;
    // Looks controls up on the form and remembers the one last found, so it must follow form in
    // this list.
    screensui::QtFormControls controls{&form};
    ctlTextBox* nombre = nullptr;
    QLineEdit *importe = nullptr, *numero = nullptr, *fecha = nullptr, *codigo = nullptr;
    QCheckBox* chk = nullptr;
    QRadioButton* opt1 = nullptr;
    QComboBox* cbo = nullptr;
    QLabel* nota = nullptr;
};

runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

// The format stored by name is general; FormatoDeFila returns a copy completed with the property's
// own size and decimals.
TEST_F(ScreenInterface, WorkingFormatsAreCompletedFromTheDictionary)
{
    const clsFormato number = screen.FormatoDeFila(*screen.Controles->find("DECL_NUMERO")->collectionPtr(), dictionary);
    EXPECT_EQ(number.lngDecimales, 2);
    // NUMERO has 10 digits and admits a sign, and its length is 11.
    EXPECT_EQ(number.lngLongitud, 11);
    EXPECT_EQ(number.lngNumeroMaximoDigitos, 10);
    const clsFormato amount = screen.FormatoDeFila(*screen.Controles->find("DECL_IMPORTE")->collectionPtr(), dictionary);
    // The length counts what is shown and not just the digits: an amount of 12 digits also needs
    // room for its separators.
    EXPECT_EQ(amount.lngLongitud, 21);
    EXPECT_EQ(amount.lngNumeroMaximoDigitos, 12);
    const clsFormato plain = screen.FormatoDeFila(*screen.Controles->find("DECL_NOMBRE")->collectionPtr(), dictionary);
    EXPECT_EQ(plain.lngLongitud, 20);
    // With no format bound, the length still comes from the dictionary, 20, but there is no
    // generic kind and no limit on digits.
    EXPECT_EQ(plain.strFormatoGenerico, "");
    EXPECT_EQ(plain.lngNumeroMaximoDigitos, 0);
    const clsFormato code = screen.FormatoDeFila(*screen.Controles->find("DECL_CODIGO")->collectionPtr(), dictionary);
    EXPECT_EQ(code.lngLongitud, 5);
    EXPECT_EQ(code.lngNumeroMaximoDigitos, 0);
}

TEST_F(ScreenInterface, ValuesGoToTheControlsAndComeBackForEveryKind)
{
    // Preparation comes first, as it sets lengths, alignment and tooltips on the controls; E
    // selects the DES_EUS texts.
    ASSERT_TRUE(screen.booPAN_INI(controls, dictionary, "E"));
    EXPECT_EQ(importe->maxLength(), 21);
    EXPECT_TRUE(importe->alignment() & Qt::AlignRight);
    EXPECT_EQ(importe->toolTip(), "Zenbatekoa");
    // The custom box takes its length and tooltip through Qt properties of its own, not through
    // those of a line edit.
    EXPECT_EQ(nombre->property("lngMaxLength").toInt(), 20);
    EXPECT_EQ(nombre->property("strToolTipText").toString(), "Izena");
    EXPECT_TRUE(fecha->alignment() & Qt::AlignHCenter);

    set("NOMBRE", runtime::Variant("Ana"));
    set("IMPORTE", runtime::Variant(cur("1234.5")));
    set("NUMERO", runtime::Variant::makeLong(-7));
    set("COMPLEMENTARIA", runtime::Variant(true));
    set("SUSTITUTIVA", runtime::Variant(true));
    set("PERIODO", runtime::Variant::makeLong(3));
    set("FECHA", runtime::Variant("2014-12-31"));
    set("CODIGO", runtime::Variant("42"));
    set("NOTA", runtime::Variant("nota"));
    ASSERT_TRUE(screen.booMEM_PAN(controls, values, dictionary));
    EXPECT_EQ(nombre->Text(), "Ana");
    // The amount 1234.5 gains its thousands point, a decimal comma and the second decimal.
    EXPECT_EQ(importe->text(), "1.234,50");
    EXPECT_EQ(numero->text(), "-7");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_TRUE(opt1->isChecked());
    // Code 3 is found through the item data, at position 2.
    EXPECT_EQ(cbo->currentIndex(), 2);
    EXPECT_EQ(fecha->text(), "2014-12-31");  // no screen date: shown as it stands, not blanked
    EXPECT_EQ(codigo->text(), "00042");
    EXPECT_EQ(nota->text(), "nota");

    // The user types; the values are cleaned and converted on the way back.
    nombre->setText("José \"Pepe\" Ñu*");
    // A typed point counts as the decimal mark here, so this reads back as 1.5 and not as 15.
    importe->setText("1.5");
    numero->setText("-12");
    chk->setChecked(false);
    cbo->setCurrentIndex(0);
    fecha->setText("311214");
    codigo->setText("7");
    ASSERT_TRUE(screen.booPAN_MEM(controls, values, dictionary));
    // The accented e becomes a plain capital E, each quote becomes a space, which doubles the one
    // beside it, and the final star leaves nothing behind. The Ñ is kept.
    EXPECT_EQ(get<std::string>("NOMBRE"), "JosE  Pepe  Ñu");
    EXPECT_EQ(get<runtime::Currency>("IMPORTE"), cur("1.5"));
    EXPECT_EQ(get<std::int32_t>("NUMERO"), -12);
    EXPECT_FALSE(get<bool>("COMPLEMENTARIA"));
    EXPECT_TRUE(get<bool>("SUSTITUTIVA"));
    // Position 0 gives its code, 1, and not the position.
    EXPECT_EQ(get<std::int32_t>("PERIODO"), 1);
    // Six typed digits are taken as day, month and two-digit year, and stored with separators and
    // a full year.
    EXPECT_EQ(get<std::string>("FECHA"), "31-12-2014");
    // The zeros on the left belong to the display: 7 is stored as typed, and the next showing pads
    // it to 00007.
    EXPECT_EQ(get<std::string>("CODIGO"), "7");
    EXPECT_EQ(get<std::string>("NOTA"), "nota");
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    // And shown again as read.
    ASSERT_TRUE(screen.booMEM_PAN(controls, values, dictionary));
    EXPECT_EQ(fecha->text(), "31-12-2014");
    EXPECT_EQ(codigo->text(), "00007");
}

TEST_F(ScreenInterface, GridRowsKeepTheColumnsOfEmptyTexts)
{
    set("NOMBRE", runtime::Variant(""));
    set("IMPORTE", runtime::Variant(cur("0")));
    set("NUMERO", runtime::Variant::makeLong(5));
    set("COMPLEMENTARIA", runtime::Variant(false));
    set("SUSTITUTIVA", runtime::Variant(true));
    set("PERIODO", runtime::Variant::makeLong(0));
    set("FECHA", runtime::Variant("31/12/14"));
    set("CODIGO", runtime::Variant("1"));
    set("NOTA", runtime::Variant(""));
    // Nine columns need eight tabs. The empty texts, the zero amount and the zero period leave
    // their columns blank but keep the tabs, or the later values would slide to the left. Booleans
    // become N and S, and the short date is written in full.
    EXPECT_EQ(screen.strMEM_GRID(values, dictionary), "\t\t5\tN\tS\t\t31-12-2014\t00001\t");

    runtime::Collection list;
    screen.MEM_LIST(values, dictionary, list);
    ASSERT_EQ(list.count(), 9);
    std::string third;
    // Collections count from 1, so the third entry is NUMERO.
    list.find(3)->toString(third);
    EXPECT_EQ(third, "5");

    // A screen with no rows gives an empty line and counts as success, as nothing failed.
    clsInterfazPantalla empty;
    EXPECT_EQ(empty.strMEM_GRID(values, dictionary), "");
    EXPECT_TRUE(empty.booPAN_MEM(controls, values, dictionary));
}

TEST_F(ScreenInterface, FailingRowsAreReportedAndTheOthersStillMove)
{
    // No DECL instance: every row of it fails in its own box.
    runtime::Collection none;
    nombre->setText("x");
    // One answer for each of the nine rows, since a failing row does not stop the ones after it.
    for (int i = 0; i < 9; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(screen.booPAN_MEM(controls, none, dictionary));
    EXPECT_EQ(testsupport::ui().boxes().size(), 9u);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Transferencia");

    // A control the form lacks skips its row only.
    delete codigo;
    // Drops the nine earlier boxes so that the next check sees those of this transfer.
    testsupport::ui().clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    nombre->setText("Luis");
    // A single failing row makes the whole result false, although the other values have been
    // transferred.
    EXPECT_FALSE(screen.booPAN_MEM(controls, values, dictionary));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Asignar control");
    EXPECT_EQ(get<std::string>("NOMBRE"), "Luis");
}

TEST_F(ScreenInterface, TheControlOfAPropertyIsFoundByItsBindingKey)
{
    // Blanks around the names and their case make no difference to the key.
    ASSERT_TRUE(screen.booObtenerControl(controls, " decl ", "importe"));
    EXPECT_EQ(controls.control(), importe);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(screen.booObtenerControl(controls, "DECL", "NADA"));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Obtener Control");
    // A failed search leaves the control found before in place, so callers must look at the
    // returned value and not at the control alone.
    EXPECT_EQ(controls.control(), importe);
}

}  // namespace
