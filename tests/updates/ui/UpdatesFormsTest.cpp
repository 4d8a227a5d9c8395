// The library's windows as a user sees them: the settings dialog's pages and
// boxes, the folder chooser in Basque, the notice's choice and the wizard's
// first step.
#include "updates/ui/F_APP_PARAM.h"
#include "updates/ui/F_ESC_CARPETA.h"
#include "updates/ui/F_XUQ_FTP.h"
#include "updates/ui/frmAviso.h"

#include "support/FormTest.h"
#include "updates/MexlunTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace {

class UpdatesFormsTest : public testsupport::FormTest {
protected:
    // The set's name decides which texts are loaded: PARSAPP takes the settings texts and any
    // other name the update texts. The language is set before loading, as it is needed at that
    // moment.
    std::shared_ptr<clsGesMsgDll> table(const char* set, const char* language)
    {
        auto messages = std::make_shared<clsGesMsgDll>();
        messages->strIdioma = language;
        updates::CargarTextos(*messages, set,
                              std::string(set) == "PARSAPP" ? updates::textosParsApp() : updates::textosGesActs());
        return messages;
    }
    // Gives the path without creating the file, so a test that does not write it starts without
    // settings.
    std::string ini() const { return (testsupport::tempRoot() / "Ostrelo.INI").string(); }
};

TEST_F(UpdatesFormsTest, SettingsWithoutKeysShowNeverLocalAndNoBackup)
{
    ParamAppDialog values;
    values.objGesMsg = table("PARSAPP", "C");
    values.strIni = ini();
    F_APP_PARAM dialog(values);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Configuración de la aplicación");
    // With no keys to read, the third option of the group is the one chosen. The interval belongs
    // to another option, so its box is empty and disabled.
    EXPECT_TRUE(control<QRadioButton>(dialog, "optComprobar", 2)->isChecked());
    EXPECT_FALSE(control(dialog, "txtIntervalo")->isEnabled());
    EXPECT_EQ(text(control(dialog, "txtIntervalo")), "");
    EXPECT_TRUE(control<QRadioButton>(dialog, "optTipoInstalacion", 0)->isChecked());
    EXPECT_FALSE(control(dialog, "txtCarpetaRed")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(dialog, "chkCSA")->isChecked());
    EXPECT_EQ(text(control(dialog, "lblArchivoConfiguracion")), ini());
    EXPECT_EQ(text(control(dialog, "lblOpcion", 1)), "Tipo de instalación de la aplicación");
}

TEST_F(UpdatesFormsTest, IntervalRoundsWhenLeftAndAnEmptyOneIsRefused)
{
    ParamAppDialog values;
    values.objGesMsg = table("PARSAPP", "C");
    values.strIni = ini();
    F_APP_PARAM dialog(values);
    show(dialog);
    // Choosing option 1 enables the interval box, which the typing below needs.
    click(control(dialog, "optComprobar", 1));
    ASSERT_TRUE(control(dialog, "txtIntervalo")->isEnabled());
    // A half goes to the even neighbour: 7.6 gives 8, but 2.5 gives 2 and not 3.
    for (const auto& [typed, shown] : {std::pair{"7.6", "8"}, std::pair{"2.5", "2"}}) {
        control<QLineEdit>(dialog, "txtIntervalo")->clear();
        type(control(dialog, "txtIntervalo"), typed);
        // The rounding happens when the box loses the focus, not while typing, so the text is read
        // only after leaving it.
        leave(control(dialog, "txtIntervalo"));
        EXPECT_EQ(text(control(dialog, "txtIntervalo")), shown);
    }
    // An empty interval is not taken as zero or as a default: accepting shows the box, keeps the
    // dialog open and does not create the INI.
    control<QLineEdit>(dialog, "txtIntervalo")->clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    click(control(dialog, "cmd", 0));
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "Debe introducir un número de días superior a Cero");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(std::filesystem::exists(ini()));
}

// A network folder whose name holds a line break would write a section of
// its own (with another update address) into the INI: it is refused.
TEST_F(UpdatesFormsTest, NetworkFolderWithALineBreakIsRefusedAndNothingIsWritten)
{
    // The folder really exists under this name, which a POSIX file system allows. A refusal
    // because the folder is missing would then not explain the result.
    const std::filesystem::path folder = testsupport::tempRoot() / "red\r\n[GesAct]\r\nArchivo=ftp:";
    std::filesystem::create_directories(folder);
    // These are the file names of the two databases given in the values below, so the folder also
    // holds what an installation on the network needs.
    for (const char* name : {"TQ340N14.MDB", "TQ340W14.MDB"}) std::ofstream(folder / name) << "x";
    const std::string before = "[GesAct]\r\nArchivo=ftp://127.0.0.1/descriptor.ini\r\n";
    std::ofstream(ini(), std::ios::binary) << before;
    ParamAppDialog values;
    values.objGesMsg = table("PARSAPP", "C");
    values.strIni = ini();
    values.strBaseDatosEscritura = "/prog/TQ340W14.MDB";
    values.strBaseDatosRed = "/prog/TQ340N14.MDB";
    F_APP_PARAM dialog(values);
    show(dialog);
    click(control(dialog, "optTipoInstalacion", 1));
    control<QLineEdit>(dialog, "txtCarpetaRed")->setText(QString::fromStdString(folder.string()));
    // Confirms that the box kept the line breaks. If it had changed them, the value tested would
    // be an ordinary one and the refusal would not be exercised.
    ASSERT_EQ(text(control(dialog, "txtCarpetaRed")), folder.string());
    testsupport::ui().answerMessage(platform::vb::OK);
    click(control(dialog, "cmd", 0));
    EXPECT_EQ(testsupport::ui().messageTexts(),
              std::vector<std::string>{"El valor de CarpetaRed tiene saltos de línea o caracteres nulos"});
    EXPECT_TRUE(dialog.isVisible());
    std::ifstream in(ini(), std::ios::binary);
    // Read in binary and compared whole, so that even a changed line ending would count as a
    // write.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(UpdatesFormsTest, FolderChooserInBasque)
{
    F_ESC_CARPETA chooser;
    // The chooser has no message table: it takes just the language letter, set before showing it,
    // and "E" gives the Basque captions.
    chooser.strIdioma = "E";
    chooser.strCarpeta = testsupport::tempRoot().string();
    show(chooser);
    EXPECT_EQ(chooser.windowTitle().toStdString(), "Karpeta aukeratu");
    EXPECT_EQ(text(control(chooser, "cmd", 0)), "&Onartu");
    EXPECT_EQ(text(control(chooser, "cmd", 1)), "&Ezeztatu");
    click(control(chooser, "cmd", 0));
    EXPECT_TRUE(chooser.booAceptar);
    // The starting folder was not changed, so accepting hands back the same path.
    EXPECT_EQ(chooser.strCarpeta, testsupport::tempRoot().string());
}

TEST_F(UpdatesFormsTest, NoticeTellsTheChoice)
{
    // A new window for each option, so the second round cannot pass on a choice left by the first.
    for (const int option : {0, 1}) {
        frmAviso notice;
        notice.objGesMsg = table("GESACTS", "E");
        show(notice);
        EXPECT_EQ(notice.windowTitle().toStdString(), "Egunerapenen kudeaketa");
        EXPECT_EQ(text(control(notice, "opt", 1)), "Automatiko bilaketaren aukera desaktibatu");
        EXPECT_EQ(text(control(notice, "cmdAceptar")), "&Onartu");
        click(control(notice, "opt", option));
        click(control(notice, "cmdAceptar"));
        // The result is the index of the radio button clicked, and it can still be read once the
        // notice has been accepted.
        EXPECT_EQ(notice.intOpcion, option);
    }
}

TEST_F(UpdatesFormsTest, WizardOpensOnItsFirstStep)
{
    UpdateWizardFlow flow;
    // Messages and working folder are put in the flow before the window is built from it.
    flow.objGesMsg = table("GESACTS", "C");
    flow.strCarpetaTrabajo = testsupport::tempRoot().string();
    F_XUQ_FTP window(flow);
    show(window);
    EXPECT_EQ(window.windowTitle().toStdString(), "Gestión de actualizaciones");
    EXPECT_EQ(text(control(window, "lblPaso")), "1/3");
    // On the first step there is nothing to go back to, so button 0 is disabled while button 1
    // leads on.
    EXPECT_FALSE(control(window, "cmd", 0)->isEnabled());
    EXPECT_EQ(text(control(window, "cmd", 1)), "Si&guiente");
    EXPECT_EQ(text(control(window, "cmd", 2)), "Hacer copia de seguridad . . .");
    EXPECT_EQ(text(control(window, "cmdSalir")), "&Salir");
    // The frames are numbered from 1 like the steps, and only the current step's frame is shown
    // out of the two checked.
    EXPECT_TRUE(control(window, "frmPaso", 1)->isVisible());
    EXPECT_FALSE(control(window, "frmPaso", 2)->isVisible());
    // Leaving from the first step closes the window with no question; no answer is queued for one.
    click(control(window, "cmdSalir"));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
