// The support fields a record takes on its way to the declaration's disk
// file: additional fields, support kind, stamp and period of the declarant
// record; placeholder counterpart, country and emptied fields of a book.
#include "RunFixture.h"

#include "platform/CodePage.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using prelmotest::RunFixture;

class GuardarRegistro : public RunFixture {
protected:
    // The lines of the disk file seen at the outputs.
    std::vector<std::string> disco() const
    {
        // The disk text is turned from the ANSI code page into UTF-8 before it is split, so fields
        // can be compared with the literals here. The carriage return is dropped, and a final line
        // end adds no empty line.
        std::vector<std::string> lineas;
        std::istringstream in(platform::toUtf8(platform::CodePage::Ansi, m_Guion.strDisco));
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lineas.push_back(l);
        }
        return lineas;
    }
    // Trimmed, so a blank field reads as an empty text. The format has to match the record: 1 for
    // the declarant, 2 or 3 for the books used here.
    std::string campo(const std::string& p_strRegistro, const char* p_strCampo, const char* p_strFormato) const
    {
        return runtime::trim(m_Procesador.strFTO_ExtraerCampo(p_strRegistro, p_strCampo, "", 0, p_strFormato));
    }
};

TEST_F(GuardarRegistro, AnXuqReturnOfTheWholeYearGoesOutAsTheFourthQuarter)
{
    struct Case {
        const char* periodo;
        const char* motivo;
        const char* importacion;
        const char* periodoFichero;
        const char* periodoOriginal;
        const char* origen;
    };
    // The yearly 0A is written as 4T and kept as the original period. With IMPORTACION at S the
    // original is kept even when it is already 4T, and the origin becomes 3. With N it counts as
    // not given: no original period, and origin 1.
    const Case cases[] = {
        {"0A", "R", "", "4T", "0A", "1"},
        {"4T", "V", "S", "4T", "4T", "3"},
        {"2T", "R", "N", "2T", "", "1"},
    };
    for (const Case& c : cases) {
        // A new script for each case, so the disk text and the labels read below belong to this
        // run alone.
        m_Guion = {};
        m_Guion.strMotivo = c.motivo;
        testsupport::ui().clear();
        testsupport::ui().answerMessage(1);
        std::map<std::string, std::string> parametros = {{"XUQ", "S"}};
        if (*c.importacion) parametros["IMPORTACION"] = c.importacion;
        ASSERT_TRUE(ejecutar({declarante(1, {{"PERIODO", c.periodo}}), libro('E')}, parametros)) << c.periodo;
        const std::vector<std::string> lineas = disco();
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_EQ(campo(lineas[0], "PERIODO", "1"), c.periodoFichero) << c.periodo;
        EXPECT_EQ(m_Guion.colEtiqueta["MOTIVO_PRES"], c.motivo);
        EXPECT_EQ(m_Guion.colEtiqueta["PERIODO_ORIG"], c.periodoOriginal) << c.periodo;
        EXPECT_EQ(m_Guion.colEtiqueta["ORIGEN_GRABACION_PDF"], c.origen) << c.periodo;
        // The block of additional fields without its format letter.
        const std::string adicionales = campo(lineas[0], "CAMPOS_ADICIONALES", "1");
        // Laid out as the digit 1, the motive and two places for the original period, blank when
        // there is none: 1R0A in the first case, 1R and two blanks in the third. The origin
        // follows in the fifth place, so trimming cannot shorten the blanks.
        EXPECT_EQ(adicionales.substr(0, 4), std::string("1") + c.motivo + c.periodoOriginal +
                                                (std::string(c.periodoOriginal).empty() ? "  " : ""))
            << c.periodo;
        EXPECT_EQ(adicionales.substr(4, 1), c.origen);
    }
}

TEST_F(GuardarRegistro, TheDeclarantRecordTakesStampAndSupportKind)
{
    testsupport::ui().answerMessage(1);
    ASSERT_TRUE(ejecutar({declarante(1), libro('E')}));
    const std::vector<std::string> lineas = disco();
    ASSERT_EQ(lineas.size(), 2u);
    const std::string sello = campo(lineas[0], "SELLO", "1");
    EXPECT_EQ(sello.size(), 13u);
    EXPECT_EQ(sello.substr(0, 4), "XUQ ");
    EXPECT_EQ(campo(lineas[0], "SOPORTE", "1"), "C");
    // Run without the parameters of the test above, the same label takes origin 2.
    EXPECT_EQ(m_Guion.colEtiqueta["ORIGEN_GRABACION_PDF"], "2");
    // The lines are already UTF-8, so their size equals the record length only while they hold
    // nothing but ASCII.
    EXPECT_EQ(lineas[0].size(), 500u);
    EXPECT_EQ(lineas[1].size(), 500u);
}

TEST_F(GuardarRegistro, AResidentWithoutIdentifierGetsThePlaceholderWhereItsKeyAllows)
{
    struct Case {
        char libro;
        const char* clave;
        const char* nombre;
        const char* nif;
        const char* nombreFichero;
        const char* medio;  // EXP_MEDIO (book E) or MARCA_SUPLIDOS
    };
    // Book E takes the placeholder with key A and not with C or Z; book R takes it with B and not
    // with A. A name that was given stays, and an empty one is filled only along with the
    // placeholder. The last field is emptied in every case but key Z of book E.
    const Case cases[] = {
        {'E', "A", "", "999999999", "SIN IDENTIFICAR", ""},
        {'R', "A", "", "", "", ""},
        {'R', "B", "UN NOMBRE", "999999999", "UN NOMBRE", ""},
        {'E', "C", "", "", "", ""},
        {'E', "Z", "", "", "", "X"},
    };
    for (const Case& c : cases) {
        m_Guion = {};
        testsupport::ui().clear();
        testsupport::ui().answerMessage(1);
        const bool expedidas = c.libro == 'E';
        const char* formato = expedidas ? "2" : "3";
        const char* campoMedio = expedidas ? "EXP_MEDIO" : "MARCA_SUPLIDOS";
        // Each record goes in with FR and comes out with ES, so the country is replaced whether or
        // not the placeholder is used.
        ASSERT_TRUE(ejecutar({declarante(1), libro(c.libro, {{"NIF_DECDO", ""},
                                                             {"NOMBRE", c.nombre},
                                                             {"CLAVE_OPER", c.clave},
                                                             {"COD_PAIS", "FR"},
                                                             {campoMedio, "X"}})}))
            << c.libro << c.clave;
        const std::vector<std::string> lineas = disco();
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_EQ(campo(lineas[1], "NIF_DECDO", formato), c.nif) << c.libro << c.clave;
        EXPECT_EQ(campo(lineas[1], "NOMBRE", formato), c.nombreFichero) << c.libro << c.clave;
        EXPECT_EQ(campo(lineas[1], "COD_PAIS", formato), "ES") << c.libro << c.clave;
        EXPECT_EQ(campo(lineas[1], campoMedio, formato), c.medio) << c.libro << c.clave;
    }
}

TEST_F(GuardarRegistro, ACounterpartResidentAbroadTakesTheCountryOfItsIdentifier)
{
    struct Case {
        const char* residencia;
        const char* idFiscal;
        const char* pais;
    };
    // With residence 2 the first two letters of the identifier give the country, in capitals:
    // fr12345678901 gives FR, while ZZ names no country and leaves the field blank. With residence
    // 3 the record's own PT stays, although the identifier starts with FR.
    const Case cases[] = {{"2", "fr12345678901", "FR"}, {"2", "ZZ1234", ""}, {"3", "FR1234", "PT"}};
    for (const Case& c : cases) {
        m_Guion = {};
        testsupport::ui().clear();
        testsupport::ui().answerMessage(1);
        ASSERT_TRUE(ejecutar({declarante(1), libro('E', {{"CLAVE_PAIS_RESID", c.residencia},
                                                         {"NUM_ID_FISCAL", c.idFiscal},
                                                         {"COD_PAIS", "PT"}})}));
        const std::vector<std::string> lineas = disco();
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_EQ(campo(lineas[1], "COD_PAIS", "2"), c.pais) << c.idFiscal;
    }
}

}  // namespace
