// The split of every record the print module reads into its instance
// values, against the field-by-field split of the format.
#include "ValidacionesFixture.h"

#include "formats/ClsFormato.h"
#include "formats/FormatosComun.h"
#include "support/TestEnvironment.h"

namespace printrulestest {
namespace {

// Keys and values in order, collections within collections.
std::string contenido(const runtime::Collection& p_Col)
{
    // Builds one text that is equal for two collections only if keys, values, order and nesting
    // agree. A value 1 under A, followed by a collection B that holds 2 under C, gives
    // "A=[1];B{C=[2];};".
    std::string texto;
    for (std::int32_t i = 1; i <= p_Col.count(); ++i) {
        const std::string* clave = p_Col.keyAt(i);
        texto += clave ? *clave : std::string("<none>");
        const runtime::Variant& valor = *p_Col.find(i);
        runtime::CollectionPtr dentro;
        // Nested collections are rendered by the same function, so a difference at any depth shows
        // up in the outer text.
        if (valor.tryGetCollection(dentro)) {
            texto += "{" + contenido(*dentro) + "}";
        } else {
            std::string s;
            valor.toString(s);
            texto += "=[" + s + "]";
        }
        texto += ";";
    }
    return texto;
}

TEST_F(ValidacionesTest, EveryRecordSplitsIntoTheValuesOfTheFieldByFieldSplit)
{
    const std::string presentador = strRegistro(
        "0", {{"TIPO_REG", "0"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_PRESENTADOR", "B48123459"}});
    const std::vector<std::pair<std::string, std::string>> limpios = {
        {"0", presentador},     {"1", strDeclarante()}, {"2", strLibro("2")},
        {"3", strLibro("3")},   {"4", strLibro("4")},   {"5", strLibro("5")},
    };
    // Each clean record, then spoilt in every way a record read can be.
    const std::vector<std::pair<const char*, std::string (*)(std::string)>> faltas = {
        {"clean", [](std::string r) { return r; }},
        {"letters in every place", [](std::string r) { return std::string(r.size(), 'X'); }},
        {"blank", [](std::string r) { return std::string(r.size(), ' '); }},
        {"another record key", [](std::string r) { return r.replace(0, 1, "9"); }},
        {"ends inside a field", [](std::string r) { return r.substr(0, 57); }},
        {"one short", [](std::string r) { return r.substr(0, r.size() - 1); }},
        {"longer", [](std::string r) { return r + "\r\nSOBRA"; }},
        {"empty", [](std::string) { return std::string(); }},
        {"letters of two bytes", [](std::string r) { return r.replace(20, 4, "ÑAÇÜ"); }},
        {"lower case and signs", [](std::string r) { return r.replace(30, 6, "ab-+,."); }},
        {"control bytes", [](std::string r) { return r.replace(40, 3, std::string("\0\t\x7f", 3)); }},
    };
    // Every format meets every fault. The faults cut or replace at fixed places, the furthest at
    // 57, so each clean record must be longer than that: replacing beyond the end of a string
    // throws.
    for (const auto& [formato, limpio] : limpios) {
        const runtime::Variant* item = m_Procesador.colFormatos().find(formato);
        ASSERT_NE(item, nullptr) << formato;
        // The cast gives null if the stored object is not a format; the assertions stop the test
        // there instead of calling through a null pointer.
        const auto* fto = dynamic_cast<const formats::ClsFormato*>(item->objectPtr());
        ASSERT_NE(fto, nullptr) << formato;
        for (const auto& [falta, estropear] : faltas) {
            // The fault works on a copy, so the clean record is intact for the next one.
            const std::string registro = estropear(limpio);
            // Boxes are emptied per combination, so that the count taken after the first split
            // belongs to this record alone.
            testsupport::ui().clear();
            runtime::Collection esperado;
            const bool okEsperado = fto->booCargar_Maestro(formats::RecordView(registro), esperado, "MAO");
            const std::size_t cajas = testsupport::ui().boxes().size();

            runtime::Collection hallado;
            // An item from an earlier record is left in on purpose. The comparison with esperado
            // fails unless booFTO_MAO discards it, also when the split itself fails.
            hallado.add(runtime::Variant("left from before"), "DECLARANTE");
            std::string nombre = formato;
            EXPECT_EQ(m_Procesador.booFTO_MAO(registro, hallado, nombre), okEsperado) << formato << ", " << falta;
            EXPECT_EQ(nombre, formato);
            EXPECT_EQ(contenido(hallado), contenido(esperado)) << formato << ", " << falta;
            // The list is not emptied between the two splits, so it holds the boxes of both. Twice
            // the first count means that the second split raised as many as the first.
            EXPECT_EQ(testsupport::ui().boxes().size(), 2 * cajas) << formato << ", " << falta;
            // Two empty results would compare as equal; a clean record must therefore yield at
            // least one item.
            if (std::string(falta) == "clean") {
                EXPECT_GT(esperado.count(), 0) << formato;
            }
        }
    }
    EXPECT_TRUE(errores.isEmpty());
}

}  // namespace
}  // namespace printrulestest
