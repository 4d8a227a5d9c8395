// The rows and order of the list of stored replies, page by page, over more
// letters than one page holds: a taxpayer with several letters, letters
// naming a representative as well, names repeated (and differing in case
// only), an empty name and letters whose taxpayer is not stored. Expected
// rows are worked out here, not read back from the database: the name (no
// stored taxpayer first, without regard to case) or the identifier, then the
// letter's number.
#include <algorithm>
#include <cctype>
#include <optional>

#include <QAbstractItemModel>
#include <QTableView>

#include "DocumentFormsFixture.h"
#include "documents/ui/F_LISTA.h"
#include "screens/clsControladorGrid.h"

namespace documentstest {
namespace {

struct Letter {
    int number;
    std::string nif;
    std::optional<std::string> name;  // none: no taxpayer row
};

std::string upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class StoredListOrder : public DocumentFormsTest {
protected:
    void SetUp() override
    {
        DocumentFormsTest::SetUp();
        const char* names[] = {"ZUBIA SL", "arrieta sa", "ARRIETA SA", "", "BIDEA KOOP", "ARRIETA SA", "Mendi SL"};
        execute("INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('R00000001', 'ASESORIA AAA')");
        // Numbers out of step with the identifiers, so neither order is the other.
        for (int k = 1; k <= 260; ++k) {
            const int number = (k * 37) % 263 + 1;
            const int person = k % 29;
            std::string nif = std::to_string(person);
            nif = std::string(8 - nif.size(), '0') + nif + "X";
            std::optional<std::string> name;
            if (person % 9 != 4) name = names[person % 7];
            letters.push_back({number, nif, name});
        }
        // One taxpayer with more letters than a page.
        for (int k = 0; k < 130; ++k) letters.push_back({1000 + (k * 53) % 130, "00000005X", names[5]});
        for (const Letter& letter : letters) {
            if (letter.name)
                execute("INSERT OR IGNORE INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('" + letter.nif + "', '" +
                        *letter.name + "')");
            execute("INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, CON_NIF, "
                    "REP_NIF) VALUES (" +
                    std::to_string(letter.number) + ", '340', 'IVA', 2014, '6', '" + letter.nif + "', " +
                    (letter.number % 3 ? "'R00000001'" : "NULL") + ")");
        }
    }

    std::vector<std::string> expected(bool byNif, const std::string& nif) const
    {
        std::vector<Letter> kept;
        for (const Letter& letter : letters)
            if (nif.empty() || letter.nif == nif) kept.push_back(letter);
        std::stable_sort(kept.begin(), kept.end(), [byNif](const Letter& a, const Letter& b) {
            if (byNif) {
                if (a.nif != b.nif) return a.nif < b.nif;
            } else if (a.name.has_value() != b.name.has_value()) {
                return !a.name.has_value();
            } else if (a.name && upper(*a.name) != upper(*b.name)) {
                return upper(*a.name) < upper(*b.name);
            }
            return a.number < b.number;
        });
        std::vector<std::string> rows;
        for (const Letter& letter : kept)
            rows.push_back(letter.nif + "|" + letter.name.value_or("") + "|" + std::to_string(letter.number));
        return rows;
    }

    // Every row read so far: identifier, name and number.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> rows;
        QAbstractItemModel* model = list->grdLista()->model();
        for (int r = 0; model && r < model->rowCount(); ++r) {
            std::string line;
            for (int c : {0, 1, 6})
                line += (line.empty() ? "" : "|") + model->index(r, c).data().toString().toStdString();
            rows.push_back(line);
        }
        return rows;
    }

    std::vector<Letter> letters;
    std::unique_ptr<documentsui::F_LISTA> list;
};

TEST_F(StoredListOrder, EachPageHoldsTheRowsInTheirOrder)
{
    const int page = clsControladorGrid::FilasPorPagina;
    struct Case {
        const char* nif;
        bool byNif;
    };
    for (const Case& c : {Case{"", false}, Case{"", true}, Case{"00000005X", false}, Case{"00000005X", true},
                          Case{"00000004X", false}}) {
        SCOPED_TRACE(std::string(c.nif) + (c.byNif ? " by NIF" : " by name"));
        const std::vector<std::string> all = expected(c.byNif, c.nif);
        ASSERT_FALSE(all.empty());
        list = std::make_unique<documentsui::F_LISTA>();
        list->Inicializar(false, true, false, c.nif, "Contestación a Requerimiento", "C");
        list->setModal(false);
        show(*list);
        if (c.byNif) {
            list->grdLista()->setCurrentIndex(list->grdLista()->model()->index(0, 0));
            QApplication::processEvents();
            list->cmd_Click(1);
            ASSERT_EQ(list->strCampoOrden(), "NIF");
            // The letter chosen before the sort is chosen after it.
            const std::string first = expected(false, c.nif).front();
            const int row = list->Controlador().lngFilaSeleccionada();
            ASSERT_GE(row, 1);
            EXPECT_EQ(shown().at(static_cast<std::size_t>(row - 1)), first);
        }
        // The first page (with whatever finding the chosen letter read),
        // then the later pages one by one.
        std::vector<std::string> rows = shown();
        ASSERT_GE(rows.size(), std::min<std::size_t>(all.size(), static_cast<std::size_t>(page)));
        EXPECT_EQ(rows, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(rows.size())));
        while (list->Controlador().lngLeerPagina() > 0) {
        }
        EXPECT_EQ(shown(), all);
        list.reset();
    }
}

}  // namespace
}  // namespace documentstest
