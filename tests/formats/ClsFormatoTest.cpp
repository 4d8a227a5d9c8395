// A format writing values into its records by field name: the texts it keeps
// for the values written again give what the field itself writes, while the
// fields stay as they were and after they change.
#include "FormatsTestSupport.h"

#include <functional>
#include <map>
#include <memory>

#include "formats/ClsFormato.h"

using namespace formatstest;
using formats::ClsCampo;
using formats::ClsFormato;
using runtime::Collection;
using runtime::Variant;

namespace {

struct Escritura {
    const char* campo;
    const char* registro;
    const char* valor;
};

// Each write by name against the named field's own write (or, for a name
// the format lacks, a refusal with its box), twice in a row and on records
// of every shape.
void compararEscrituras(const ClsFormato& formato, const std::vector<Escritura>& escrituras,
                        const std::function<const ClsCampo*(const std::string&)>& campoDe, const char* etapa)
{
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Escritura& e : escrituras) {
            const ClsCampo* campo = campoDe(e.campo);
            std::string esperado = e.registro;
            std::string mensajeEsperado;
            const bool okEsperado =
                campo && campo->BooAsignarValor(esperado, e.valor, 0, false, mensajeEsperado);
            if (!campo) responder(1);
            std::string escrito = e.registro;
            std::string mensaje = "x";
            const bool ok = formato.BooAsignarValor(escrito, e.valor, e.campo, "", 0, false, mensaje);
            const std::string donde = std::string(etapa) + " " + e.campo + " [" + e.registro + "] " + e.valor;
            EXPECT_EQ(ok, okEsperado) << donde;
            EXPECT_EQ(escrito, esperado) << donde;
            EXPECT_EQ(mensaje, mensajeEsperado) << donde;
        }
}

}  // namespace

TEST(ClsFormato, AValueWrittenAgainGivesWhatTheFieldWrites)
{
    auto tipo = campoDeFila("TIPO", "TXT", 1, "", false, 1);
    auto importe = campoDeFila("IMPORTE", "NUM", 5, "", false, 2);
    auto pais = campoDeFila("COD_PAIS", "TXT", 3, "", false, 7);
    auto medio = campoDeFila("EXP_MEDIO", "TXT", 2, "", false, 10);
    // Made now, put in the format later: only the format's fields change then.
    auto otroPais = campoDeFila("COD_PAIS", "TXT", 4, "", false, 6);
    ClsFormato formato;
    formato.strNombre("2");
    for (const auto& [nombre, campo] : {std::pair{"TIPO", tipo}, std::pair{"IMPORTE", importe},
                                        std::pair{"COD_PAIS", pais}, std::pair{"EXP_MEDIO", medio}})
        formato.colCampos().add(Variant(campo), nombre);
    std::map<std::string, std::shared_ptr<ClsCampo>> campos = {
        {"TIPO", tipo}, {"IMPORTE", importe}, {"COD_PAIS", pais}, {"EXP_MEDIO", medio}};
    const auto campoDe = [&](const std::string& nombre) -> const ClsCampo* {
        const auto hallado = campos.find(nombre);
        return hallado == campos.end() ? nullptr : hallado->second.get();
    };
    // The same values into records of every shape: plain, with characters of
    // several bytes before or after the field, too short, empty; values of
    // other lengths, with tabs, blank; numbers (never kept), refused ones
    // (with their message), a name the format lacks.
    const std::vector<Escritura> escrituras = {
        {"COD_PAIS", "200012xyzAB", "ES"},   {"COD_PAIS", "299999qqqCD", "ES"},  {"COD_PAIS", "2ñ0012xyzAB", "ES"},
        {"COD_PAIS", "200012xyzÑ", "ES"},    {"COD_PAIS", "20001", "ES"},        {"COD_PAIS", "", "ES"},
        {"COD_PAIS", "200012xyzAB", "FR"},   {"COD_PAIS", "200012xyzAB", "E\tS"}, {"COD_PAIS", "200012xyzAB", "ESPA"},
        {"COD_PAIS", "200012xyzAB", "Ñ"},    {"COD_PAIS", "200012xyzAB", ""},    {"EXP_MEDIO", "200012xyzAB", ""},
        {"EXP_MEDIO", "200012xyzAB", "ES"},  {"EXP_MEDIO", "2ñ0012xyzAB", ""},   {"IMPORTE", "200012xyzAB", "345"},
        {"IMPORTE", "200012xyzAB", "-1"},    {"IMPORTE", "200012xyzAB", "345"},  {"NO_HAY", "200012xyzAB", "ES"},
        {"TIPO", "200012xyzAB", "3"},
    };
    compararEscrituras(formato, escrituras, campoDe, "as loaded");

    // A field changed in place (its length now 2): the texts kept for it go.
    Collection fila;
    for (const auto& [columna, valor] :
         {std::pair{"NOMBRE", "COD_PAIS"}, std::pair{"TIPO_DATO", "TXT"}, std::pair{"VAL_DEF", ""},
          std::pair{"DESCRIPCION", ""}, std::pair{"OBJETO", ""}, std::pair{"PROPIEDAD", ""},
          std::pair{"TIPO_VISOR", ""}, std::pair{"CONTADOR", "1"}, std::pair{"LONGITUD", "2"},
          std::pair{"DEFINE_REG", "N"}, std::pair{"OBLIGATORIO", "N"}})
        fila.add(Variant(valor), columna);
    ASSERT_TRUE(pais->booAsignarPropiedades(fila, "F", "T"));
    compararEscrituras(formato, escrituras, campoDe, "field changed");

    // Another field in the name's place (a text of four from position 6).
    ASSERT_TRUE(formato.colCampos().replace("COD_PAIS", Variant(otroPais)));
    campos["COD_PAIS"] = otroPais;
    compararEscrituras(formato, escrituras, campoDe, "field replaced");
}
