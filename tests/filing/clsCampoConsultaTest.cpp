// The backup option of the query column: its own language code, the fewer
// columns it reads, and a hidden column that keeps its alignment.
#include "filing/clsCampoConsulta.h"

#include "runtime/Collection.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Loads query columns in the CopiaSeguridad variant from rows built by hand and checks what
// booCargar makes of them. Each row is a collection keyed by column name, as a database row would
// supply it, with blanks around the name and the titles to show which texts are trimmed. The
// language is set before loading, because it decides which title is taken.
runtime::CollectionPtr rowOf(const std::string& tipo, const std::string& longitud, const std::string& alineacion,
                             const std::string& visible)
{
    auto row = runtime::Collection::create();
    row->add(" nif ", "CAMPO");
    row->add(tipo, "TIPO");
    row->add(longitud, "LONGITUD");
    row->add(alineacion, "ALINEACION");
    row->add("Identificador", "DES_CAS");
    row->add("Identifikatzailea", "DES_EUS");
    row->add(" NIF ", "TIT_CAS");
    row->add(" IFZ ", "TIT_EUS");
    row->add(visible, "VISIBLE");
    return row;
}

TEST(clsCampoConsultaCopia, ReadsItsColumnsInItsOwnLanguage)
{
    struct Case {
        // Only a capital "C" selects the Castilian title; "c" and an empty code give the Basque
        // one. The title keeps its blanks, while the column name is trimmed and put in capitals.
        std::string idioma, tipo, longitud, alineacion, visible;
        std::string strTipo;
        // Decimals are cut off after a comma as well as a point, so "12,7" and "12.5" both give
        // 12; "abc" gives 0.
        std::int32_t longitudLeida;
        // D gives 1 and C gives 2, in either case; an unknown or empty letter gives 0.
        std::int32_t alignment;
        // Only the single letter S, trimmed and in either case, makes a column visible: "SI" hides
        // it.
        bool booVisible;
        std::string titulo;
    } cases[] = {
        {"C", " im ", "12,7", "d", "s", "IM", 12, 1, true, " NIF "},
        {"E", "TXT", "1500", "C", "SI", "TXT", 1500, 2, false, " IFZ "},
        {"c", "", "abc", "", "N", "", 0, 0, false, " IFZ "},
        {"", "IMPORTE", "12.5", "x", " S ", "IMPORTE", 12, 0, true, " IFZ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma + "/" + c.longitud);
        clsCampoConsulta campo(clsCampoConsulta::Variante::CopiaSeguridad);
        campo.strIdioma = c.idioma;
        ASSERT_TRUE(campo.booCargar(*rowOf(c.tipo, c.longitud, c.alineacion, c.visible)));
        EXPECT_EQ(campo.strNombre, "NIF");
        EXPECT_EQ(campo.strTipo, c.strTipo);
        EXPECT_EQ(campo.lngLongitud, c.longitudLeida);
        // A hidden column keeps its alignment.
        EXPECT_EQ(campo.lngColAlignment(), c.alignment);
        EXPECT_EQ(campo.booVisible, c.booVisible);
        EXPECT_EQ(campo.strTitulo, c.titulo);
    }
}

TEST(clsCampoConsultaCopia, MissingBasqueColumnFailsOnlyInBasque)
{
    auto row = rowOf("TXT", "10", "", "S");
    // Without this column the load still works in the variant's start language, which shows that
    // the Basque description is read only when it is needed.
    row->remove("DES_EUS");
    clsCampoConsulta castilian(clsCampoConsulta::Variante::CopiaSeguridad);
    EXPECT_TRUE(castilian.booCargar(*row));
    clsCampoConsulta basque(clsCampoConsulta::Variante::CopiaSeguridad);
    basque.strIdioma = "E";
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(basque.booCargar(*row));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Cargar Valores de Campo");
}

}  // namespace
