// The option keys of the print options and what XUQ.INI remembers of them.
#include "filing/PrintOptions.h"

#include "platform/IniFile.h"
#include "platform/pdf/PdfOutput.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::ui;

// Drives filing::PrintOptions through its text keys: options are set and read by key, written to
// XUQ.INI with GuardarOpcionesIni and read into a second object with LeerOpcionesIni. A refused
// key shows itself as a message box, which the test answers in advance through ui() and then
// inspects. The closing tests ask whether PDF output works, first through the options and then
// directly through the pdf functions, where the number of sample pages on disk is watched as well.
std::string xuqIni() { return (testsupport::settingsFolder() / "XUQ.INI").string(); }

TEST(PrintOptions, KeysCompareWithoutCaseAndHaveTheirStartValues)
{
    filing::PrintOptions options(false);
    // LOC starts empty, while SUS to ABRIRPDF start as a single blank, so a comparison with ""
    // would not recognise their start value.
    const std::pair<const char*, const char*> start[] = {
        {"LOC", ""}, {"INT", "1"}, {"ADM", "1"}, {"APL", "N"}, {"DEU", "N"}, {"SUS", " "},
        {"COM", " "}, {"PREV", " "}, {"HJS", " "}, {"FICPDF", " "}, {"OPCPDF", " "}, {"ABRIRPDF", " "}};
    for (const auto& [key, value] : start) EXPECT_EQ(options.strValorParametro(key), value) << key;
    // FIN is not in the table above but is a known key: it is accepted without a box.
    options.strValorParametro("FIN", "/tmp/x.340");
    EXPECT_EQ(options.strValorParametro("fin"), "/tmp/x.340");
    EXPECT_TRUE(ui().boxes().empty());
}

TEST(PrintOptions, AnUnknownKeyIsRefusedBothWays)
{
    filing::PrintOptions options(false);
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(options.strValorParametro("XYZ"), "");
    ui().answerMessage(platform::vb::OK);
    options.strValorParametro("XYZ", "1");
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].text, "No existe la clave: XYZ");
    EXPECT_EQ(ui().boxes()[0].title, "Get Parametros");
    EXPECT_EQ(ui().boxes()[1].text, "Intentaba insertar una Clave XYZ incorrecta");
    EXPECT_EQ(ui().boxes()[1].title, "Let Parametro");
    // This third read needs its own answer, because the refused write did not create the key.
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(options.strValorParametro("XYZ"), "");  // still no such key
}

TEST(PrintOptions, RemembersSixOptionsInTheSettingsFolder)
{
    filing::PrintOptions options(true);
    options.strValorParametro("LOC", "BILBO");
    options.strValorParametro("INT", "2");
    options.strValorParametro("ADM", "3");
    options.strValorParametro("IMP", "Oficina");
    options.strValorParametro("OPCPDF", "X");
    options.strValorParametro("ABRIRPDF", "S");
    options.strValorParametro("FEC", "01/02/2014");
    options.GuardarOpcionesIni();
    const std::pair<const char*, const char*> stored[] = {{"Localidad", "BILBO"}, {"Interesado", "2"},
                                                          {"Administracion", "3"}, {"Impresora", "Oficina"},
                                                          {"OpcionPDF", "X"},    {"AbrirPDF", "S"}};
    // The fallback "?" tells an entry that is absent from one that was stored empty.
    for (const auto& [key, value] : stored)
        EXPECT_EQ(platform::IniFile::readString(xuqIni(), "OPCIONES IMPRESION", key, "?"), value) << key;
    // FEC was set as well but is not among the six, so a seventh entry here would mean that the
    // date had been remembered.
    EXPECT_EQ(platform::IniFile::readKeys(xuqIni(), "OPCIONES IMPRESION").size(), 6u);

    // A fresh object, so the values below can come only from the file.
    filing::PrintOptions later(true);
    later.LeerOpcionesIni();
    EXPECT_EQ(later.strValorParametro("LOC"), "BILBO");
    EXPECT_EQ(later.strValorParametro("ADM"), "3");
    EXPECT_EQ(later.strValorParametro("OPCPDF"), "X");
}

TEST(PrintOptions, MissingIniGivesTheDefaults)
{
    // Relies on a settings folder without an XUQ.INI left by another test; INT would otherwise
    // come back as "2".
    filing::PrintOptions options(true);
    options.LeerOpcionesIni();
    EXPECT_EQ(options.strValorParametro("INT"), "1");
    // Reading without a file leaves OPCPDF empty, not the single blank of the start values.
    EXPECT_EQ(options.strValorParametro("OPCPDF"), "");
    EXPECT_EQ(options.strValorParametro("LOC"), "");
}

TEST(PrintOptions, CopiesAreTheNumberAtTheStart)
{
    // Reading stops at the first character that is no digit, so "3A" gives 3. Text without a
    // leading number gives "0", and so do "-1" and "-0": the result carries no sign.
    const std::pair<const char*, const char*> cases[] = {{"12", "12"}, {"3A", "3"}, {"A", "0"}, {"", "0"}, {"0", "0"}, {"-1", "0"}, {"-0", "0"}};
    for (const auto& [typed, copies] : cases) EXPECT_EQ(filing::PrintOptions::strNumeroCopias(typed), copies) << typed;
}

TEST(PrintOptions, MessagesComeInTheDialogsLanguage)
{
    filing::PrintOptions options(false);
    options.strIdioma = "E";
    options.AgregarMensajes();
    EXPECT_EQ(options.strTextoMensaje(3), "0 aldaki inprimatzeko eskatu duzu");
    EXPECT_EQ(options.strTextoMensaje(6), "");
}

TEST(PrintOptions, PdfOutputWorksHere)
{
    filing::PrintOptions options;
    EXPECT_TRUE(options.booPdfDisponible());
}

// The print module starts the check while it reads; the check asked later
// gives that answer, and its sample page is not left behind.
TEST(PrintOptions, APdfCheckStartedAheadAnswersTheCheckAskedLater)
{
    // Counts files by the exact extension ".PDF", in all folders below the temporary root.
    const auto samples = [] {
        int n = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::tempRoot()))
            if (entry.path().extension() == ".PDF") ++n;
        return n;
    };
    // Taken as a baseline, so that pages left by other tests do not matter.
    const int before = samples();
    pdf::checkPdfOutputAhead();
    // Asking ahead twice must neither disturb the answer nor leave a second page.
    pdf::checkPdfOutputAhead();
    // A successful check must leave the reason as it was; the marker text would reveal a write,
    // even of an empty string.
    std::string reason = "untouched";
    EXPECT_TRUE(pdf::checkPdfOutput(&reason));
    EXPECT_EQ(reason, "untouched");
    EXPECT_TRUE(pdf::checkPdfOutput());
    EXPECT_EQ(samples(), before);
}

}  // namespace
