#include "ReturnMaker.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/clsLibroFacturas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/ScopedTransaction.h"
#include "runtime/Currency.h"

namespace differential {
namespace {

struct Book {
    const char* letter;
    const char* object;
    bool igic;
    std::array<std::int64_t, 3> rates;  // percent
};
// Issued, received, investment goods, intra-community, and the IGIC issued,
// received and investment goods books.
constexpr std::array<Book, 7> kBooks = {{{"E", "LF_EXP", false, {21, 10, 4}},
                                         {"R", "LF_REC", false, {21, 10, 4}},
                                         {"I", "LF_BIN", false, {21, 10, 4}},
                                         {"U", "LF_OPI", false, {21, 10, 4}},
                                         {"F", "LF_EXP", true, {7, 3, 0}},
                                         {"S", "LF_REC", true, {7, 3, 0}},
                                         {"J", "LF_BIN", true, {7, 3, 0}}}};

constexpr int kNameLength = 40;
// Letters of Castilian and Basque names outside ASCII, capital and small.
constexpr std::array<const char*, 12> kLetters = {"Ñ", "Ç", "Á", "É", "Í", "Ó", "Ú", "Ü", "ñ", "ç", "á", "ü"};
constexpr const char* kCheckLetters = "TRWAGMYFPDXBNJZSQVHLCKE";

// A name of kNameLength characters with one letter outside ASCII at `offset`.
std::string nameWithLetterAt(const std::string& stem, int offset, const char* letter)
{
    std::string ascii = stem;
    while (static_cast<int>(ascii.size()) < kNameLength) ascii += " ETXEBERRIA KOOP ZUBIZARRETA";
    ascii.resize(kNameLength);
    return ascii.substr(0, offset) + letter + ascii.substr(offset + 1);
}

// A company's tax number: a letter, seven digits and the check digit.
std::string companyNif(char letter, std::uint32_t digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%07u", digits % 10000000u);
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = text[i] - '0';
        if (i % 2 == 0) sum += (2 * d) / 10 + (2 * d) % 10;
        else sum += d;
    }
    return std::string(1, letter) + text + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// A person's tax number, its check letter right or one off.
std::string personNif(std::uint32_t digits, bool wrong)
{
    digits = 10000000u + digits % 89999999u;
    char text[16];
    std::snprintf(text, sizeof text, "%08u%c", digits, kCheckLetters[(digits + (wrong ? 1 : 0)) % 23]);
    return text;
}

runtime::Currency cents(std::int64_t value) { return runtime::Currency::fromRaw(value * 100); }

// The base of a record in cents: small, ordinary, at and near the limits of
// the amount fields, or negative (a correction). A filed return keeps to
// amounts that the record design can hold.
// The largest amount of the amount fields (13 digits, two of them decimals), in cents.
constexpr std::int64_t kCeiling = 9999999999999ll;

// The amounts of a record in cents: small, ordinary, negative (a
// correction), or with the base or the total at the ceiling or a cent under.
struct Amounts {
    std::int64_t base = 0, quota = 0, total = 0;
};

std::int64_t quotaCents(std::int64_t base, std::int64_t rate)
{
    const std::int64_t product = base * rate;
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

Amounts amounts(Sequence& seq, std::int64_t rate)
{
    Amounts a;
    switch (seq.below(5)) {
    case 0: a.base = 1 + static_cast<std::int64_t>(seq.below(999)); break;
    case 1: a.base = 10000 + static_cast<std::int64_t>(seq.below(50000000)); break;
    case 2: a.base = -(1 + static_cast<std::int64_t>(seq.below(9999999))); break;
    case 3:
        // The total at the ceiling: its base and quota under it.
        a.total = kCeiling - static_cast<std::int64_t>(seq.below(2));
        a.base = a.total * 100 / (100 + rate);
        a.quota = a.total - a.base;
        return a;
    default: a.base = (rate == 0 ? kCeiling : kCeiling * 100 / (100 + rate)) - static_cast<std::int64_t>(seq.below(2));
    }
    a.quota = quotaCents(a.base, rate);
    a.total = a.base + a.quota;
    return a;
}

// What a wrong record gets wrong.
enum class Fault { None, CheckLetter, NoInvoiceId, TotalDisagrees, DateOutsidePeriod, BaseBeyondCeiling };

class RecordWriter {
public:
    RecordWriter(objects::clsgestorObjetos& objects, const Book& book) : m_objects(objects), m_book(book)
    {
        m_common = runtime::Collection::create();
        m_own = runtime::Collection::create();
        m_row = runtime::Collection::create();
        m_objects.booCrearObjeto("LF_COM", *m_common);
        m_objects.booCrearObjeto(book.object, *m_own);
        m_row->add(runtime::Variant(m_common), "LF_COM");
        m_row->add(runtime::Variant(m_own), book.object);
    }
    bool prepare(db::Database& database, db::Error& error)
    {
        return m_store.booPreparar(database, m_book.object, m_book.igic, error);
    }
    void common(const char* property, runtime::Variant value)
    {
        m_objects.AsignarValor("LF_COM", property, value, *m_common);
    }
    void own(const char* property, runtime::Variant value)
    {
        m_objects.AsignarValor(m_book.object, property, value, *m_own);
    }
    bool insert(db::Error& error) { return m_store.booInsertar(*m_row, error); }
    const Book& book() const { return m_book; }
    int records = 0;

private:
    objects::clsgestorObjetos& m_objects;
    const Book& m_book;
    runtime::CollectionPtr m_common, m_own, m_row;
    books::BookRecordStore m_store;
};

void ownValues(RecordWriter& w, int number, std::int64_t quota)
{
    const std::string object = w.book().object;
    if (object == "LF_EXP") {
        w.own("EXP_NUM_FACTURAS", runtime::Variant::makeLong(1));
        w.own("EXP_NUM_REGISTROS", runtime::Variant::makeLong(1));
    } else if (object == "LF_REC") {
        w.own("REC_NUM_FACTURAS", runtime::Variant::makeLong(1));
        w.own("REC_NUM_REGISTROS", runtime::Variant::makeLong(1));
        w.own("REC_CUOTA_DEDUCIBLE", runtime::Variant(cents(quota)));
    } else if (object == "LF_BIN") {
        w.own("BIN_PRORRATA_ANUAL", runtime::Variant::makeLong(100));
        w.own("BIN_ID_ENTREGA", runtime::Variant(std::string("E") + std::to_string(number)));
        w.own("BIN_ID_BIEN", runtime::Variant(std::string("MAQUINA ") + std::to_string(number)));
    } else if (object == "LF_OPI") {
        w.own("OPI_TIPO_OPERACION", runtime::Variant("A"));
        w.own("OPI_CLAVE_DECLARADO", runtime::Variant("D"));
        w.own("OPI_CODIGO_ESTADO", runtime::Variant("FR"));
        w.own("OPI_PLAZO_OP", runtime::Variant::makeLong(30));
        w.own("OPI_DESCRIPCION_BIEN", runtime::Variant("MUESTRAS"));
        w.own("OPI_DIR_DOMICILIO", runtime::Variant("RUE DE LA PAIX 1"));
        w.own("OPI_DIR_POBLACION", runtime::Variant("PARIS"));
        w.own("OPI_DIR_CP", runtime::Variant("75002"));
    }
}

void writeRecord(RecordWriter& w, Sequence& seq, int month, int nameOffset, Fault fault)
{
    const int number = ++w.records;
    char text[64];
    w.common("COM_NUM_REGISTRO", runtime::Variant::makeLong(number));
    w.common("COM_TIPO_LIBRO", runtime::Variant(std::string(w.book().letter)));
    w.common("COM_CLAVE_ID", runtime::Variant::makeLong(1));
    w.common("COM_NIF", runtime::Variant(personNif(static_cast<std::uint32_t>(seq.next()),
                                                   fault == Fault::CheckLetter)));
    std::snprintf(text, sizeof text, "CONTRAPARTE %05d", static_cast<int>(seq.below(100000)));
    w.common("COM_NOMBRE", runtime::Variant(nameWithLetterAt(text, nameOffset,
                                                             kLetters[seq.below(kLetters.size())])));
    std::snprintf(text, sizeof text, "F-2014/%s%07d", w.book().letter, number);
    w.common("COM_ID_FACTURA", runtime::Variant(std::string(fault == Fault::NoInvoiceId ? "" : text)));
    const int day = 1 + static_cast<int>(seq.below(28));
    std::snprintf(text, sizeof text, "%02d-%02d-2014", day, fault == Fault::DateOutsidePeriod ? 1 + month % 12 : month);
    w.common("COM_FECHA_EXPEDICION", runtime::Variant(std::string(text)));
    w.common("COM_FECHA_OPERACION", runtime::Variant(std::string(text)));
    const std::int64_t rate = w.book().rates[seq.below(3)];
    Amounts a = amounts(seq, rate);
    if (fault == Fault::TotalDisagrees) a.total += 100;
    if (fault == Fault::BaseBeyondCeiling) a.base = kCeiling + 1;
    w.common("COM_BASE_IMPONIBLE", runtime::Variant(cents(a.base)));
    w.common("COM_TIPO_IMPOSITIVO", runtime::Variant(cents(rate * 100)));
    w.common("COM_CUOTA_IMPUESTO", runtime::Variant(cents(a.quota)));
    w.common("COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cents(a.total)));
    ownValues(w, number, a.quota);
}

// The fault of the n-th wrong record after the first. Only one return in
// four gets faults that stop its official file; a filed return gets only
// totals that disagree, which the print module lets through.
Fault faultOf(int index, int n, bool filed)
{
    if (filed) return Fault::TotalDisagrees;
    static constexpr Fault kKept[] = {Fault::TotalDisagrees, Fault::DateOutsidePeriod};
    static constexpr Fault kStopping[] = {Fault::NoInvoiceId, Fault::BaseBeyondCeiling};
    if (!filed && index % 4 == 3 && n % 3 == 2) return kStopping[(index / 4 + n) % 2];
    return kKept[(index + n) % 2];
}

}  // namespace

std::uint64_t Sequence::next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

MadeReturn makeReturn(std::uint64_t seed, int index, bool filed)
{
    auto& objects = *books::bookServices().objetos;
    Sequence seq(seed * 1000003u + static_cast<std::uint64_t>(index));
    MadeReturn made;
    made.declarant = runtime::Collection::create();
    made.header = runtime::Collection::create();
    objects.booCrearObjeto("DECLARANTE", *made.declarant);
    objects.booCrearObjeto("DECLARACION", *made.header);

    static constexpr char kCompanyLetters[] = "ABBBG";
    made.nif = companyNif(kCompanyLetters[seq.below(5)], static_cast<std::uint32_t>(seq.next()));
    const int month = 1 + index % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%02d", month);
    made.periodo = text;
    made.motivo = "D";
    std::snprintf(text, sizeof text, "%s_2014%02d%02d%02d%02d%02d_%03d", made.nif.c_str(), month,
                  1 + static_cast<int>(seq.below(28)), static_cast<int>(seq.below(24)),
                  static_cast<int>(seq.below(60)), static_cast<int>(seq.below(60)), 1 + index % 999);
    made.identificativo = text;
    std::snprintf(text, sizeof text, "EMPRESA %04d", index);
    made.nombre = nameWithLetterAt(text, index % kNameLength, kLetters[index % kLetters.size()]);
    std::snprintf(text, sizeof text, "9441%05d", static_cast<int>(seq.below(100000)));
    const std::string phone = text;
    const std::string contact = nameWithLetterAt("GARCIA LOPEZ", (index * 7) % kNameLength,
                                                 kLetters[(index + 3) % kLetters.size()]);
    const std::pair<const char*, std::string> declarantValues[] = {
        {"NIF", made.nif}, {"NOM", made.nombre}, {"NOM_CONTACTO", contact}, {"TEL_CONTACTO", phone},
        {"TIPO_CON", ""}};
    for (const auto& [property, value] : declarantValues)
        objects.AsignarValor("DECLARANTE", property, runtime::Variant(value), *made.declarant);
    std::snprintf(text, sizeof text, "C%08llu", static_cast<unsigned long long>(seq.below(100000000)));
    const std::pair<const char*, std::string> headerValues[] = {
        {"IDENTIFICATIVO", made.identificativo}, {"NIF", made.nif}, {"PERIODO", made.periodo},
        {"TIPO", "N"}, {"MOTIVO", made.motivo}, {"CODIGO_ELECTRONICO", text}};
    for (const auto& [property, value] : headerValues)
        objects.AsignarValor("DECLARACION", property, runtime::Variant(value), *made.header);
    (void)filed;

    made.data = runtime::Collection::create();
    made.data->add(runtime::Variant(made.declarant), "DECLARANTE");
    made.data->add(runtime::Variant(made.header), "DECLARACION");
    return made;
}

bool fillReturn(books::clsLibroFacturas& book, MadeReturn& made, std::uint64_t seed, int index, bool filed)
{
    auto& objects = *books::bookServices().objetos;
    Sequence seq(seed * 7919u + static_cast<std::uint64_t>(index) * 104729u + 17u);
    std::vector<std::unique_ptr<RecordWriter>> writers;
    db::Error error;
    for (const Book& b : kBooks) {
        writers.push_back(std::make_unique<RecordWriter>(objects, b));
        if (!writers.back()->prepare(*book.Dtb(), error)) {
            std::fprintf(stderr, "return_outputs: the store of book %s\n", b.letter);
            return false;
        }
    }
    const int month = 1 + index % 12;
    // At least 20 records, so that the one wrong tax number of a return stays
    // within the 5 per cent of wrong counterparts that a return may have.
    made.records = 20 + static_cast<int>(seq.below(15));
    db::ScopedTransaction transaction(*book.Dtb(), error);
    for (int j = 0; j < made.records; ++j) {
        // Record k wrong, record k + 1 right: every third record from the second.
        Fault fault = Fault::None;
        if (j % 3 == 1) {
            fault = j == 1 && !filed ? Fault::CheckLetter : faultOf(index, j / 3, filed);
            ++made.wrongRecords;
        }
        RecordWriter& w = *writers[static_cast<std::size_t>(index + j * 3) % writers.size()];
        writeRecord(w, seq, month, (index * 11 + j) % kNameLength, fault);
        if (!w.insert(error)) {
            std::fprintf(stderr, "return_outputs: record %d of return %d\n", j + 1, index);
            return false;
        }
    }
    for (const auto& w : writers) made.books += w->records > 0 ? 1 : 0;
    if (!transaction.commit(error)) {
        std::fprintf(stderr, "return_outputs: the commit of return %d\n", index);
        return false;
    }
    return true;
}

}  // namespace differential
