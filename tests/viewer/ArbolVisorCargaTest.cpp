// The load of the viewer's tree gives, over a varied official file, the tree
// the straightforward load gave (kept here as the reference: every record's
// format asked and checked, its texts made as it is read): the same nodes at
// the same lines under the same parents, the same texts, the same keys left
// on the types, the same kind of file and the same boxes shown.
#include "VisorFixture.h"
#include "viewer/ArbolVisor.h"

#include "formats/RecordLayout.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"
#include "viewer/VisorLineas.h"
#include "viewer/clsVisor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unordered_map>

namespace {

using viewer::clsVisor;

// One node in a form both loads can be turned into. Parent and children are indices into
// Carga::nodos, with -1 as the parent of a root, and fila is the place among the siblings. The
// field order matters, since cargar fills the struct by position.
struct Nodo {
    std::int64_t posicion = 0;
    std::int32_t padre = -1;
    std::int32_t fila = 0;
    std::string texto;
    std::vector<std::int32_t> hijos;

    bool operator==(const Nodo&) const = default;
};

// The outcome of one load, compared as a whole by the defaulted operator. The reference never sets
// cancelado, so a load that reports itself cancelled fails the comparison.
struct Carga {
    bool correcto = true;
    bool cancelado = false;
    std::string prefijo;
    bool hayPrefijo = false;
    bool colectivo = false;
    std::vector<Nodo> nodos;
    std::vector<std::int32_t> raices;
    std::vector<std::string> claves;  // the key each type keeps, in the types' order
    std::vector<std::string> cajas;   // title and text of each box shown

    bool operator==(const Carga&) const = default;
};

// Gathers the results that live outside the tree: the kind of file and the keys on the shared
// types, and the boxes shown so far. It has to run before the test clears the boxes, and also when
// the file could not be opened.
void terminar(clsVisor& visor, Carga& carga)
{
    carga.colectivo = visor.objGesTipos->booFicheroColectivo;
    for (const runtime::Variant& item : visor.objGesTipos->colTipos)
        if (auto tipo = item.objectAs<viewer::ClsTipo>()) carga.claves.push_back(tipo->strTipo + "=" + tipo->strUltimoValorIns);
    for (const auto& caja : testsupport::ui().boxes()) carga.cajas.push_back(caja.title + "|" + caja.text);
}

// The load as it was first written.
Carga referencia(clsVisor& visor, const std::string& fichero, bool internet)
{
    Carga carga;
    viewer::ClsGestorTipos& tipos = *visor.objGesTipos;
    // The same viewer serves many loads, so the kind of file and the keys of the previous one are
    // dropped first.
    tipos.booFicheroColectivo = false;
    for (const runtime::Variant& item : tipos.colTipos)
        if (auto tipo = item.objectAs<viewer::ClsTipo>()) tipo->strUltimoValorIns.clear();
    viewer::LectorLineas lector;
    if (!platform::guarded("Cargar Arbol", [&] {
            if (!lector.booAbrir(fichero)) platform::raiseFailure(53);
        })) {
        carga.correcto = false;
        terminar(visor, carga);
        return carga;
    }
    // What is asked once for each type and then reused. The index ultimo is that of the type's
    // latest node, where records of a child type are hung; it stays -1 until a node is made.
    struct Tipo {
        std::string descripcion, padre, campo;
        formats::FieldPlace lugar;
        std::int32_t ultimo = -1;
    };
    std::unordered_map<std::string, Tipo> vistos;
    // The map has no fixed order, so the types are also kept in the order they first appear, for
    // writing the keys at the end.
    std::vector<std::string> orden;
    std::int64_t registros = 0;
    std::string linea;
    std::int64_t posicion = 0, longitud = 0;
    while (carga.correcto) {
        if (!lector.booLeerLinea(linea, posicion, longitud)) break;
        // A return inside the lambda skips just this line and the loop goes on. An exception is
        // shown as a box and makes the result false, which ends the loop with the nodes made so
        // far kept.
        carga.correcto = platform::guarded("Cargar Arbol", [&] {
            if (internet) {
                // Online, lines that are not subrecords are passed over, and the record is taken
                // out of its markup before anything else looks at it.
                if (!viewer::booLineaSubreg(linea)) return;
                linea = viewer::strRegistroXML(linea);
            }
            if (linea.empty()) return;
            if (!runtime::isAscii(linea)) linea = platform::toUtf8(platform::CodePage::Ansi, linea);
            const std::string tipo = visor.strObtenerFormato(linea);
            if (tipo.empty()) return;
            // The first counted record alone decides the kind of file. Blank lines and lines
            // without a type return before the counter moves, so they do not use up that chance.
            if (registros == 0 && visor.booExclusivoColectivas(tipo)) tipos.booFicheroColectivo = true;
            ++registros;
            // The type is registered before its parent is looked for. A record refused for lack of
            // a parent thus leaves an entry whose ultimo is still -1, which the final loop has to
            // skip.
            auto [it, nuevo] = vistos.try_emplace(tipo);
            Tipo& datos = it->second;
            if (nuevo) {
                orden.push_back(tipo);
                datos.descripcion = visor.strObtenerDescripcion(tipo);
                datos.padre = visor.strObtenerTipoPadre(tipo);
                datos.campo = visor.strObtenerCampoContenido(tipo);
                datos.lugar = visor.GesFicheros->fieldPlace(tipo, datos.campo);
            }
            // The field is read straight from its known place. The viewer is asked instead when
            // the place was not found or when the type is the one standing in for unknown formats.
            const std::string valor =
                runtime::trim(tipo == visor.strFormatoDesconocido || !datos.lugar.found()
                                  ? visor.strObtenerValorCampo(linea, datos.campo)
                                  : datos.lugar.read(linea));
            // The prefix is taken before the parent check, so a file whose very first record has
            // no parent still reports one, with an empty tree.
            if (registros == 1) {
                carga.prefijo = valor;
                carga.hayPrefijo = true;
            }
            std::int32_t padre = -1;
            if (datos.padre != "RAIZ") {
                // The parent is the latest node of the parent type, not the first: an invoice that
                // follows a second declarant hangs under the second. With no such node the load
                // stops.
                const auto hallado = vistos.find(datos.padre);
                padre = hallado == vistos.end() ? -1 : hallado->second.ultimo;
                if (padre < 0) throw platform::Failure(runtime::systemText("viewer.parentNodeMissing"), 35601);
            }
            Nodo nodo;
            nodo.posicion = posicion;
            nodo.padre = padre;
            // This reference may point into an element of carga.nodos. It must be finished with
            // before the push_back at the end, which can move the elements and leave it dangling.
            std::vector<std::int32_t>& hermanos =
                padre < 0 ? carga.raices : carga.nodos[static_cast<std::size_t>(padre)].hijos;
            nodo.fila = static_cast<std::int32_t>(hermanos.size());
            nodo.texto = datos.descripcion + ": " + valor;
            // The size before the push is the index the new node will get.
            datos.ultimo = static_cast<std::int32_t>(carga.nodos.size());
            hermanos.push_back(datos.ultimo);
            carga.nodos.push_back(nodo);
        });
    }
    // The keys are written after the loop, also when a failure ended it, so they name the last
    // node of each type that did get one.
    for (const std::string& tipo : orden)
        if (vistos[tipo].ultimo >= 0) tipos.strValorUltimaInsercion(tipo, viewer::ArbolVisor::strClave(vistos[tipo].ultimo));
    terminar(visor, carga);
    return carga;
}

Carga cargar(clsVisor& visor, const std::string& fichero, bool internet)
{
    // Runs the load under test and copies its tree into the same form as the reference, asking for
    // texts and children node by node.
    viewer::ArbolVisor arbol;
    const viewer::ResultadoCarga resultado = viewer::CargarArbolVisor(visor, fichero, internet, arbol, {});
    Carga carga;
    carga.correcto = resultado.booCorrecto;
    carga.cancelado = resultado.booCancelado;
    carga.prefijo = resultado.strPrefijo;
    carga.hayPrefijo = resultado.booHayPrefijo;
    carga.raices = arbol.raices;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(arbol.nodos.size()); ++i) {
        const viewer::NodoVisor& nodo = arbol.nodos[static_cast<std::size_t>(i)];
        carga.nodos.push_back({nodo.lngPosicion, nodo.intPadre, nodo.intFila, arbol.strTexto(i), arbol.hijos(i)});
    }
    // Asking for the children of -1 must give the roots, matching the -1 that roots carry as their
    // parent.
    EXPECT_EQ(arbol.hijos(-1), arbol.raices);
    terminar(visor, carga);
    return carga;
}

class ViewerTreeLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The definitions are put in place before the viewer is initialised; if that fails, the
        // assertion keeps the test body from running.
        viewertest::usarDefinicionesOficiales(visor);
        ASSERT_TRUE(visor.booInicializar());
    }
    // A record of the format with its defaults and the values given.
    std::string registro(const std::string& formato, const std::vector<std::pair<std::string, std::string>>& valores)
    {
        // Starting from the defaults gives a complete record, and the named fields are then
        // written into it by the format's own definitions.
        std::string texto = visor.GesFicheros->strGenerarRegistroValDefecto(formato);
        EXPECT_FALSE(texto.empty()) << formato;
        for (const auto& [campo, valor] : valores)
            EXPECT_TRUE(visor.GesFicheros->booFTO_AsignarValor(texto, valor, campo, "", 0, formato, false)) << campo;
        return texto;
    }
    clsVisor visor;
};

// Writes varied files and loads each one with both loads, which must agree in everything Carga
// holds. Four lists of lines, plain and online, with and without a format for unknown types, make
// 16 files.
TEST_F(ViewerTreeLoad, GivesTheTreeOfTheStraightforwardLoad)
{
    const std::string presentador = registro("0", {{"NIF_PRESENTADOR", "11111111H"}, {"EJERCICIO", "2014"}});
    const std::string declarante = registro("1", {{"NIF_DECLARANTE", "12345678Z"}, {"EJERCICIO", "2014"}});
    // The spaces around the number check that the value is trimmed in the node's text.
    const std::string otroDeclarante = registro("1", {{"NIF_DECLARANTE", " 8765432X "}});
    const std::string expedida = registro("2", {{"ID_FACTURA", "FAC-001"}, {"NOMBRE", "CLIENTE UNO"}});
    const std::string recibida = registro("3", {{"ID_FACTURA", "REC-001"}});
    const std::string inversion = registro("4", {{"ID_FACTURA", "INV-001"}});
    const std::string intracomunitaria = registro("5", {{"ID_FACTURA", "INT-001"}});
    const std::string presentado = registro("6", {{"NIF_DECLARANTE", "12345678Z"}});
    const std::string datos = registro("A", {{"MOTIVO_PRES", "1"}});
    ASSERT_EQ(expedida.size(), 500u);
    // Faulty records: a letter in a number, a number cut short, a record cut
    // short, a type of no format, a non-ASCII name, an overlong line.
    std::string letraEnNumero = expedida;
    letraEnNumero[2] = 'X';  // in MODELO
    std::string cifraFinal = expedida;
    // The colon comes right after 9 in ASCII, so it catches a digit check whose upper bound is one
    // too high.
    cifraFinal[expedida.find("FAC-001") - 1] = ':';  // the last digit of BASE_IMP_COSTE
    std::string desconocido = expedida;
    desconocido[0] = '9';
    std::string noAscii = expedida;
    // Two bytes replace two bytes, so the fields behind the name keep their places. The O ends the
    // hexadecimal escape, as it is not a hexadecimal digit.
    noAscii.replace(expedida.find("CLIENTE UNO"), 2, "\xD1O");  // "Ñ" in the file's code page
    const std::string cortado = expedida.substr(0, 250);
    const std::string largo = expedida + std::string(70000, '7');
    // A blank identifier still has to give a node, whose text ends after the colon and space.
    const std::string sinNombre = registro("2", {{"ID_FACTURA", "   "}});

    struct Linea {
        std::string texto;
        std::string fin;
    };
    // The line ends vary on purpose: CR LF, a lone LF, a doubled CR, and none after the last
    // record. Empty, blank and CR-only lines are mixed in, because the positions of later nodes
    // depend on how these are measured.
    const std::vector<Linea> colectivo = {
        {presentador, "\r\n"}, {declarante, "\r\n"}, {expedida, "\r\n"}, {recibida, "\n"}, {inversion, "\r\n"},
        {intracomunitaria, "\r\r\n"}, {datos, "\r\n"}, {letraEnNumero, "\r\n"}, {cifraFinal, "\r\n"},
        {desconocido, "\r\n"}, {noAscii, "\r\n"}, {cortado, "\r\n"}, {largo, "\r\n"}, {"", "\r\n"}, {"   ", "\n"},
        {"\r", "\n"}, {sinNombre, "\r\n"}, {presentado, "\r\n"}, {otroDeclarante, "\n"}, {expedida, "\r\n"},
        {expedida + "   ", "\r\n"}, {recibida, ""}};
    const std::vector<Linea> individual(colectivo.begin() + 1, colectivo.end());
    // A declarant presented with no presenter before it stops the load.
    std::vector<Linea> conPresentado = individual;
    // Five records come before the inserted one, so the load has already built nodes when it
    // stops.
    conPresentado.insert(conPresentado.begin() + 5, {presentado, "\r\n"});
    const std::vector<Linea>& sinPadre = conPresentado;
    // Here the invoice comes before its declarant, so the load fails at the first record.
    const std::vector<Linea> huerfano = {{expedida, "\r\n"}, {declarante, "\r\n"}};

    int numero = 0;
    for (const auto* lineas : {&colectivo, &individual, &sinPadre, &huerfano})
        for (const bool internet : {false, true})
            for (const std::string& formatoDesconocido : {std::string(), std::string("2")}) {
                visor.strFormatoDesconocido = formatoDesconocido;
                const std::string fichero =
                    (testsupport::tempFolder() / ("CARGA" + std::to_string(++numero) + ".340")).string();
                {
                    // Binary mode keeps the line ends as written on platforms that translate them.
                    // The enclosing block closes the file before either load opens it.
                    std::ofstream file(fichero, std::ios::binary);
                    if (internet) file << "<ENVIO>\r\n";
                    for (const Linea& linea : *lineas) {
                        if (internet) file << "<SUBREG N='1'>" << linea.texto << "</SUBREG>" << linea.fin;
                        else file << linea.texto << linea.fin;
                        if (internet) file << linea.texto << linea.fin;  // not a subrecord line
                    }
                }
                // Each load starts with no boxes recorded and its own queued answers, so the boxes
                // compared are those it showed itself.
                testsupport::ui().clear();
                for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(1);
                const Carga esperada = referencia(visor, fichero, internet);
                testsupport::ui().clear();
                for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(1);
                const Carga hallada = cargar(visor, fichero, internet);
                testsupport::ui().clear();
                const std::string caso = "file " + std::to_string(numero) + (internet ? " online" : "") +
                                         (formatoDesconocido.empty() ? "" : " unknown as 2");
                // Equal sizes are required first, because the loop below indexes both lists with
                // the same i.
                ASSERT_EQ(hallada.nodos.size(), esperada.nodos.size()) << caso;
                // Comparing node by node names the first one that differs; the whole comparison
                // after it covers the roots, prefix, keys and boxes.
                for (std::size_t i = 0; i < esperada.nodos.size(); ++i)
                    ASSERT_TRUE(hallada.nodos[i] == esperada.nodos[i])
                        << caso << " node " << i << ": '" << hallada.nodos[i].texto << "' at "
                        << hallada.nodos[i].posicion << ", '" << esperada.nodos[i].texto << "' at "
                        << esperada.nodos[i].posicion;
                EXPECT_TRUE(hallada == esperada) << caso;
                // The file is varied enough to show every kind of record.
                if (lineas == &colectivo && !internet && formatoDesconocido.empty()) {
                    EXPECT_TRUE(esperada.colectivo);
                    // The 22 lines leave 16 nodes, so six of them give none. The fixed count also
                    // keeps two equally empty trees from passing as agreement.
                    EXPECT_EQ(esperada.nodos.size(), 16u);
                }
                if (lineas == &huerfano || lineas == &sinPadre) {
                    EXPECT_FALSE(esperada.correcto);
                }
            }
}

}  // namespace
