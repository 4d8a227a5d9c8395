// The print module's base pieces under a real display: a page-list window
// captioned from a message table in the "MSG:"/"TTT:" mode, its list filled
// by the append-only list view, and the list printed on a PDF printer.
// Writes form.png (the window) and listado.pdf (the printed list) into the
// folder. Usage: print_variants_look <C|E> <folder>
#include <cstdio>
#include <iostream>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/clsGesMSG.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/clsListView.h"

namespace {

// Builds a small bilingual window from a message table, fills its list with four rows, then saves
// a picture of it and prints the list to PDF. The helper stores each message as a collection with
// the texts under "C" and "E", and main puts the language from the command line into the same
// table, so captions and column headings are looked up by those two keys. The table must be full
// and the tags set before the captions are loaded. Picture and printing wait for a timer inside
// the event loop, and a second timer ends the program.
void add(clsGesMSG& messages, const char* code, const char* cas, const char* eus)
{
    auto pair = std::make_shared<runtime::Collection>();
    pair->add(runtime::Variant(std::string(cas)), "C");
    pair->add(runtime::Variant(std::string(eus)), "E");
    messages.colMensajes->add(runtime::Variant(pair), code);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string language = argc > 1 ? argv[1] : "C";
    const std::string folder = argc > 2 ? argv[2] : ".";

    clsGesMSG messages;
    messages.strIdioma = language;
    add(messages, "TITULO_LISTA_PAGINAS", "Lista de páginas", "Orrien zerrenda");
    add(messages, "ACEPTAR_BOTON", "&Aceptar", "&Onartu");
    add(messages, "CANCELAR_BOTON", "&Cancelar", "&Utzi");
    add(messages, "NUM_COPIAS", "Número de copias:", "Kopia kopurua:");
    add(messages, "SELECCION_LISTA", "Seleccione las páginas que desea imprimir", "Hautatu inprimatu nahi dituzun orriak");
    add(messages, "POS", "Pos.", "Pos.");
    add(messages, "PAG", "Hoja", "Orria");
    add(messages, "DESCRIPCION", "Descripción", "Deskribapena");

    QDialog window;
    window.resize(700, 360);
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new QTreeWidget(&window);
    tree->setObjectName(QStringLiteral("lvwPaginas"));
    // The tool tip itself holds the marker, where the label and the buttons hold theirs in a tag;
    // it stands as raw text until CargarMensajes runs.
    tree->setToolTip(QStringLiteral("TTT:SELECCION_LISTA"));
    layout->addWidget(tree);
    auto* copies = new QLabel(&window);
    baseui::setTag(copies, "MSG:NUM_COPIAS");
    layout->addWidget(copies);
    layout->addWidget(new QSpinBox(&window));
    auto* accept = new QPushButton(&window);
    baseui::setTag(accept, "MSG:ACEPTAR_BOTON");
    auto* cancel = new QPushButton(&window);
    // Lower case with a blank after the colon, while the table holds CANCELAR_BOTON: this button's
    // caption in form.png shows how a loosely written tag is read.
    baseui::setTag(cancel, "msg: cancelar_boton");
    layout->addWidget(accept);
    layout->addWidget(cancel);
    // Comes after every tag is set, because it goes over the window's controls as they stand at
    // this call.
    baseui::CargarMensajes(&window, messages, "TITULO_LISTA_PAGINAS", true);

    // Declared after the window, so it is destroyed first, while the tree it is connected to still
    // exists.
    clsListView list(clsListView::Variante::Impresion);
    list.strNombre = "Paginas";
    list.Conectar(tree, true, false, false);
    list.booAgregarColumna(messages.strMensaje("POS"), 700, 1, true, 0, "5");
    list.booAgregarColumna(messages.strMensaje("PAG"), 900, 1, true, 0, "6");
    list.booAgregarColumna(messages.strMensaje("DESCRIPCION"), 7500, 0, true, 0, "60");
    const char* pages[][2] = {{"1", "Portada / Azala"},
                              {"2", "Libro de facturas expedidas / Igorritako fakturen liburua"},
                              {"3", "Libro de facturas recibidas / Jasotako fakturen liburua"},
                              {"4", "Resumen / Laburpena"}};
    int n = 0;
    // Each row gets a running number, the page's number and its text. The key is empty for all
    // four rows, so no row can be refused for a key already taken.
    for (const auto& page : pages) {
        auto row = runtime::Collection::create();
        row->add(std::to_string(++n));
        row->add(std::string(page[0]));
        row->add(std::string(page[1]));
        list.booAgregarFila(*row, "");
    }
    window.show();

    // The lambda uses main's locals by reference; they live until exec returns. The half second
    // lets the event loop lay out and paint the window before it is grabbed.
    QTimer::singleShot(500, [&] {
        window.grab().save(QString::fromStdString(folder + "/form.png"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder + "/listado.pdf"));
        // The widths 5, 6 and 60 repeat the last argument of the three booAgregarColumna calls, so
        // change both together.
        const auto lines = list.lineasListado(messages.strMensaje("TITULO_LISTA_PAGINAS"), {5, 6, 60}, nullptr);
        std::cout << "caption: " << window.windowTitle().toStdString() << "\n";
        if (!clsListView::printLines(printer, lines, "Courier New", 9)) std::cerr << "print failed\n";
        QTimer::singleShot(1500, &app, &QApplication::quit);
    });
    return app.exec();
}
