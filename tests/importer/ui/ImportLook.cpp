// The import wizard walked through its four steps with the fixture caller,
// for a look under X: import_look <C|E> <folder>. Each step, the rejected
// records and the grids are saved as PNG files in the folder. IMPORT_LOOK_WAIT
// keeps the window open at the end for a screenshot of the whole screen.
#include "ImportFixture.h"

#include "importer/ui/F_IMPORTAR.h"
#include "importer/ui/F_MOD_CAMPO.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string carpeta;
std::string idioma;

void guardar(QWidget& w, const std::string& nombre)
{
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(carpeta + "/" + idioma + "_" + nombre + ".png"));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    idioma = argc > 1 ? argv[1] : "C";
    carpeta = argc > 2 ? argv[2] : "/tmp";
    std::filesystem::create_directories(carpeta);
    setenv("OSTRELO_INSTALL_DIR", carpeta.c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", carpeta.c_str(), 1);
    runtime::setSystemLanguage(idioma);

    using namespace importtest;
    std::vector<std::string> lineas = {persona("P1", "Ana Etxeberria"), cuenta("C11", "1250"),
                                       cuenta("C12", "87"),           "9 registro desconocido",
                                       persona("P2", "Luis Ibarra"),  cuenta("C21", "4000"),
                                       persona("P3", "Miren Agirre"), cuenta("C31", "15")};
    for (int i = 0; i < 40; ++i) lineas.push_back(cuenta("D" + std::to_string(i), std::to_string(100 + i)));
    const std::string datos = crearFichero(carpeta + "/datos.txt", lineas);
    auto caller = std::make_shared<Caller>();
    caller->rechazar = {"P2"};
    caller->existentes = {"P1"};
    caller->conErrores = {"C12"};
    caller->mensajesPorLlamada = 1;
    // IMPORT_LOOK_FAIL: the third call fails, for a look at the failure heading.
    if (std::getenv("IMPORT_LOOK_FAIL") != nullptr) caller->fallarEnLlamada = {3};
    auto gestor = crearGestor(crearDefiniciones(carpeta), caller, idioma);

    F_IMPORTAR ventana(*gestor);
    ventana.show();
    auto* txt = ventana.findChild<QLineEdit*>("txt(0)");
    auto* siguiente = ventana.findChild<QPushButton*>("cmd(1)");
    txt->setText(QString::fromStdString(datos));
    QTimer::singleShot(300, [&] {
        guardar(ventana, "0_fichero");
        siguiente->click();
        guardar(ventana, "1_lectura");
        QTimer::singleShot(300, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == "F_MOSTRAR") {
                    guardar(*w, "1_rechazados");
                    w->close();
                }
        });
        ventana.findChild<QPushButton*>("cmd(3)")->click();
        siguiente->click();
        ventana.findChild<QRadioButton*>("opt(1)")->setChecked(true);
        guardar(ventana, "2_existentes");
        siguiente->click();
        guardar(ventana, "3_importacion");
        F_MOD_CAMPO campo;
        campo.objGestorImportacion = gestor;
        campo.show();
        guardar(campo, "campo");
        campo.hide();
        if (std::getenv("IMPORT_LOOK_WAIT") == nullptr) app.quit();
    });
    return app.exec();
}
