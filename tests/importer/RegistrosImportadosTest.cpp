// The accepted records' store on its own: found by key and read by position
// over enough records that the store grows many times.
#include "importer/RegistrosImportados.h"

#include <gtest/gtest.h>

#include <string>

TEST(AcceptedRecords, EveryKeyIsFoundAtItsPlaceHoweverManyRecordsThereAre)
{
    importer::RegistrosImportados registros;
    // Odd keys only, so that the even ones between them are found nowhere.
    constexpr std::int32_t kRecords = 70000;
    for (std::int32_t i = 0; i < kRecords; ++i) {
        importer::RegistrosImportados::Registro r;
        r.posicion = static_cast<std::int64_t>(i) * 28;
        r.clave = 2 * i + 1;
        r.clavePadre = i;
        r.entidad = static_cast<std::int16_t>(i % 3);
        registros.add(r, i % 2 ? "2" : "1", nullptr, 0, nullptr);
    }
    ASSERT_EQ(registros.count(), kRecords);
    for (std::int32_t i = 0; i < kRecords; ++i) {
        ASSERT_EQ(registros.find(2 * i + 1), i);
        ASSERT_EQ(registros.find(2 * i + 2), -1) << i;
        const importer::RegistrosImportados::Registro& r = registros.at(i);
        ASSERT_EQ(r.posicion, static_cast<std::int64_t>(i) * 28);
        ASSERT_EQ(r.clavePadre, i);
        ASSERT_EQ(r.entidad, i % 3);
        ASSERT_EQ(registros.formatName(r.formato), i % 2 ? "2" : "1");
    }
    EXPECT_EQ(registros.find(0), -1);
    EXPECT_EQ(registros.find(-5), -1);
    registros.clear();
    EXPECT_EQ(registros.count(), 0);
    EXPECT_EQ(registros.find(1), -1);
}
