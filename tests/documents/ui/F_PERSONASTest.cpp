// The persons form: what leaving an identifier or a postal code box does to
// its text, and a postal code handed over by the calling program stored with
// its zeros in front although nobody edited it.
#include "DocumentFormsFixture.h"
#include "documents/ui/F_PERSONAS.h"
#include "screens/ui/B_Controles.h"

namespace documentstest {
namespace {

TEST(PersonsBoxes, APostalCodeIsWidenedWithZerosOrEmptiedWhenItIsNoNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"4800", "04800"}, {"48001", "48001"}, {"1", "00001"}, {"0", ""}, {"00000", ""}, {"abc", ""}, {"", ""}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(documentsui::F_PERSONAS::strCodigoPostalAlSalir(typed), shown) << typed;
}

TEST(PersonsBoxes, AnIdentifierIsWidenedAndInCapitals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12345678z", "12345678Z"}, {"1234567Z", "01234567Z"}, {"X123456L", "X0123456L"}, {"", ""}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(documentsui::F_PERSONAS::strNifAlSalir(typed), shown) << typed;
}

class PersonsForm : public DocumentFormsTest {
protected:
    // A new letter (alta) until its header was stored.
    void open(runtime::CollectionPtr taxpayer, bool alta = true)
    {
        const documents::DefinicionDocumento& d = letter->Definicion();
        form = std::make_unique<documentsui::F_PERSONAS>();
        form->Inicializar(*letter, d.strObjeto, "C", alta, d.strConexionContribuyente, d.strConexionRepresentante,
                          d.strConexionCarta, d.strPantallaPersonas, d.strPrefijoContribuyente,
                          d.strPrefijoRepresentante, false, std::move(taxpayer), nullptr);
        form->setModal(false);
        show(*form);
    }
    std::unique_ptr<documentsui::F_PERSONAS> form;
};

TEST_F(PersonsForm, LeavingThePostalCodeBoxWidensIt)
{
    open(nullptr);
    QWidget* box = control(*form, "txt", 9);
    type(box, "4800");
    leave(box);
    EXPECT_EQ(FormTest::text(box), "04800");
    QWidget* nif = control(*form, "txt", 4);
    type(nif, "1234567z");
    leave(nif);
    EXPECT_EQ(FormTest::text(nif), "01234567Z");
}

TEST_F(PersonsForm, AHandedOverPostalCodeIsStoredWithItsZerosAfterTheHeader)
{
    // The header first, as the window asks: it brings the year and period.
    auto header = data();
    set(*header, "CONT_MODELO", runtime::Variant(std::string("340")));
    set(*header, "CONT_EJERCICIO", runtime::Variant(std::int32_t{2014}));
    set(*header, "CONT_PERIODO", runtime::Variant(std::string("6")));
    set(*header, "CONT_NUM_REQ", runtime::Variant(std::string("R-1")));
    ASSERT_TRUE(letter->booMEM_BAS(*header, "C", letter->Definicion().strConexionCabecera, true, false));
    auto taxpayer = runtime::Collection::create();
    taxpayer->add(runtime::Variant(std::string("B48123459")), "NIF");
    taxpayer->add(runtime::Variant(std::string("ZUBIA SL")), "NOM");
    taxpayer->add(runtime::Variant(std::string("KALEA")), "VIA");
    taxpayer->add(runtime::Variant(std::string("4800")), "CPO");
    taxpayer->add(runtime::Variant(std::string("BILBAO")), "MUN");
    taxpayer->add(runtime::Variant(std::string("BIZKAIA")), "PRO");
    open(taxpayer, false);
    form->cmd_Click(0);
    EXPECT_TRUE(form->booAceptar);
    EXPECT_EQ(rows("SELECT NIF, NOMBRE, CPO FROM DA_PERSONAS"), (std::vector<std::string>{"B48123459|ZUBIA SL|04800"}));
    EXPECT_EQ(rows("SELECT CON_NIF, EJERCICIO, PERIODO FROM DA_REQUERIMIENTO"),
              (std::vector<std::string>{"B48123459|2014|6"}));
}

class AppealPersonsForm : public AppealFormsTest {};

TEST_F(AppealPersonsForm, TheAppellantIsAcceptedFirstWithoutAYear)
{
    const documents::DefinicionDocumento& d = letter->Definicion();
    documentsui::F_PERSONAS form;
    form.Inicializar(*letter, d.strObjeto, "C", true, d.strConexionContribuyente, d.strConexionRepresentante,
                     d.strConexionCarta, d.strPantallaPersonas, d.strPrefijoContribuyente, d.strPrefijoRepresentante,
                     true, nullptr, nullptr);
    form.setModal(false);
    show(form);
    const std::pair<int, const char*> boxes[] = {
        {4, "B48123459"}, {5, "ZUBIA SL"}, {6, "KALEA"}, {9, "48001"}, {10, "BILBAO"}, {11, "BIZKAIA"}};
    for (const auto& [index, value] : boxes) {
        QWidget* box = control(form, "txt", index);
        type(box, value);
        leave(box);
    }
    form.cmd_Click(0);
    EXPECT_TRUE(form.booAceptar);
    EXPECT_EQ(rows("SELECT CON_NIF FROM DA_RECURSO"), (std::vector<std::string>{"B48123459"}));
}

}  // namespace
}  // namespace documentstest
