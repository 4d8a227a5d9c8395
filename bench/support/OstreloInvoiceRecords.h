// Invoice records of the seven books as Ostrelo's validation engine takes
// them, made from a few values per row, and the reference services the
// engine needs, loaded once into a scratch folder. The rules benchmark and
// the print module's benchmark validate the same rows with them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace data {
class clsInterfazAlmacDAO36;
}
class clsGestorErrores;

namespace benchsupport {

// The mix of a return: of every 20 records, 8 issued, 7 received, and one of
// each other book.
constexpr std::array<int, 20> Mix = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 3, 4, 5, 6};
struct Book {
    const char* letter;
    const char* object;
    bool igic;
    const char* table;
    std::int64_t rate;  // percent
};
constexpr std::array<Book, 7> Books = {{{"E", "LF_EXP", false, "XUQTDAT_LF_EXP", 21},
                                        {"R", "LF_REC", false, "XUQTDAT_LF_REC", 21},
                                        {"I", "LF_BIN", false, "XUQTDAT_LF_BIN", 21},
                                        {"U", "LF_OPI", false, "XUQTDAT_LF_OPI", 21},
                                        {"F", "LF_EXP", true, "XUQTDAT_LF_EXP_IGIC", 7},
                                        {"S", "LF_REC", true, "XUQTDAT_LF_REC_IGIC", 7},
                                        {"J", "LF_BIN", true, "XUQTDAT_LF_BIN_IGIC", 7}}};

// What changes from record to record.
struct RowValues {
    std::int32_t number = 0;
    std::string nif, id, date;
    std::int64_t base = 0, quota = 0, total = 0;  // ten-thousandths
    // One record in ten has a finding: a wrong check character, or no invoice identification.
    void make(int row, std::int32_t n, const Book& book);
};

// The engine installed over the reference database of the build.
struct Setup {
    std::string folder;
    std::shared_ptr<data::clsInterfazAlmacDAO36> reference;
    std::shared_ptr<clsGestorErrores> errors;
    Setup();
    ~Setup();
};
Setup& setup();

// The record data of one book, clean, made once and refilled for every
// record, with the places of the values that change.
struct BookRecord {
    runtime::CollectionPtr data;
    runtime::Collection* common = nullptr;
    static constexpr std::array<const char*, 7> Names = {
        "COM_NUM_REGISTRO",   "COM_NIF",            "COM_ID_FACTURA",           "COM_FECHA_EXPEDICION",
        "COM_BASE_IMPONIBLE", "COM_CUOTA_IMPUESTO", "COM_IMPORTE_TOTAL_FACTURA"};
    std::array<std::int32_t, Names.size()> place{};
    explicit BookRecord(const Book& book);
    void fill(const RowValues& v);
};

}  // namespace benchsupport
