// Typed reads of a caller's collection of property values.
#include "validation/clsColPropiedades.h"

#include <gtest/gtest.h>

using validation::clsColPropiedades;

TEST(clsColPropiedades, ReadsValuesByType)
{
    // One numeric text, one empty value, one null and one plain text cover the cases the typed
    // reads tell apart.
    auto values = runtime::Collection::create();
    values->add(runtime::Variant("12"), "COM_NUM");
    values->add(runtime::Variant(), "VACIO");
    values->add(runtime::Variant::makeNull(), "NULO");
    values->add(runtime::Variant("abc"), "TEXTO");
    clsColPropiedades reader;
    reader.colPropiedades(values);

    // Starts at -1 so that a read which leaves its output alone cannot pass for a value.
    std::int32_t number = -1;
    EXPECT_TRUE(reader.lngPropiedad("com_num", number));
    EXPECT_EQ(number, 12);
    std::int16_t small = -1;
    // A property can also be named by its position, counted from 1.
    EXPECT_TRUE(reader.intPropiedad(1, small));
    EXPECT_EQ(small, 12);
    double real = -1;
    EXPECT_TRUE(reader.dblPropiedad("COM_NUM", real));
    EXPECT_DOUBLE_EQ(real, 12);
    runtime::Currency amount;
    EXPECT_TRUE(reader.curPropiedad("COM_NUM", amount));
    EXPECT_EQ(amount.wholePart(), 12);

    // Empty and null entries exist but have no value, and typed reads of them succeed with 0 or
    // "". A caller that must tell a missing amount from a real zero has to ask booTieneValor
    // first.
    for (const char* key : {"VACIO", "NULO"}) {
        EXPECT_TRUE(reader.booExiste(key)) << key;
        EXPECT_FALSE(reader.booTieneValor(key)) << key;
        EXPECT_TRUE(reader.lngPropiedad(key, number)) << key;
        EXPECT_EQ(number, 0) << key;
        std::string s = "x";
        EXPECT_TRUE(reader.strPropiedad(key, s)) << key;
        EXPECT_EQ(s, "") << key;
    }
    runtime::Variant copied;
    EXPECT_TRUE(reader.booTieneValor("TEXTO", &copied));
    EXPECT_EQ(*copied.stringPtr(), "abc");
}

TEST(clsColPropiedades, FailuresReachTheCaller)
{
    clsColPropiedades reader;
    runtime::Variant value;
    runtime::Error error;
    // With no collection assigned, the question about a key is simply answered no, while a read
    // fails and fills in the error.
    EXPECT_FALSE(reader.booExiste("X"));
    EXPECT_FALSE(reader.Propiedad("X", value, &error));
    EXPECT_TRUE(error.isSet());

    auto values = runtime::Collection::create();
    values->add(runtime::Variant("abc"), "TEXTO");
    reader.colPropiedades(values);
    // Cleared before each read, so the number checked belongs to that call and not to an earlier
    // failure.
    error.clear();
    EXPECT_FALSE(reader.Propiedad("OTRA", value, &error));
    EXPECT_EQ(error.number, runtime::err::InvalidCall);
    std::int32_t number = 0;
    error.clear();
    // The key exists but "abc" is no number, so the error differs from that of a missing key and
    // callers can tell the two apart.
    EXPECT_FALSE(reader.lngPropiedad("TEXTO", number, &error));
    EXPECT_EQ(error.number, runtime::err::TypeMismatch);
    EXPECT_FALSE(reader.booExiste("OTRA"));
    EXPECT_FALSE(reader.booTieneValor("OTRA"));
}
