/*
 * Checks how a column definition classifies its type code, how the same class reads values out of
 * a row, and how sort entries are stored. An object comes either from a bare code through deTipo,
 * or starts empty and is pointed at a collection with colPropiedades, after which the getters read
 * that collection by key. Sort entries go through a static call into a collection the test owns.
 */
#include "lists/clsControlLista.h"

#include <gtest/gtest.h>

#include "platform/Failure.h"

namespace {

// A code must match whole and in its own case: "imp" and " FE" match nothing, and "PR" needs
// exactly one more character, so "PR12" fails as well. A code that no predicate accepts still gets
// the column type Texto, although booTexto() is false for it.
TEST(clsControlLista, TypePredicatesCompareCodesExactly)
{
    struct Case {
        const char* code;
        bool texto, numerico, importe, porcentaje, fecha;
        clsControlLista::TipoColumna tipo;
    } cases[] = {
        {"STR", true, false, false, false, false, clsControlLista::Texto},
        {"TX", true, false, false, false, false, clsControlLista::Texto},
        {"NE", false, true, false, false, false, clsControlLista::Numero},
        {"CUR", false, true, false, false, false, clsControlLista::Numero},
        {"IMP", false, true, true, false, false, clsControlLista::Importe},
        {"imp", false, false, false, false, false, clsControlLista::Texto},
        {"PR1", false, false, false, true, false, clsControlLista::Porcentaje},
        {"PRX", false, false, false, true, false, clsControlLista::Porcentaje},
        {"PR", false, false, false, false, false, clsControlLista::Texto},
        {"PR12", false, false, false, false, false, clsControlLista::Texto},
        {"FE", false, false, false, false, true, clsControlLista::Fecha},
        {" FE", false, false, false, false, false, clsControlLista::Texto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const clsControlLista d = clsControlLista::deTipo(c.code);
        EXPECT_EQ(d.booTexto(), c.texto);
        EXPECT_EQ(d.booNumerico(), c.numerico);
        EXPECT_EQ(d.booImporte(), c.importe);
        EXPECT_EQ(d.booPorcentaje(), c.porcentaje);
        EXPECT_EQ(d.booFecha(), c.fecha);
        EXPECT_EQ(d.tipoColumna(), c.tipo);
    }
    // The character after "PR" gives the decimals.
    EXPECT_EQ(clsControlLista::deTipo("PR2").decimalesPorcentaje(), 2);
}

TEST(clsControlLista, ReadsTypedValuesOfAWrappedRow)
{
    auto row = runtime::Collection::create();
    row->add(runtime::Variant("12"), "A");
    row->add(runtime::Variant::makeNull(), "N");
    row->add(runtime::Variant(""), "E");
    row->add(runtime::Variant("texto"), "T");
    clsControlLista reader;
    reader.colPropiedades(row);
    EXPECT_EQ(reader.lngPropiedad("A"), 12);
    // A null reads as empty text and a missing key as 0, so a caller that must tell absence from a
    // value has to ask booExiste or booTieneValor.
    EXPECT_EQ(reader.strPropiedad("N"), "");
    EXPECT_EQ(reader.intPropiedad("FALTA"), 0);
    EXPECT_TRUE(reader.booExiste("N"));
    EXPECT_FALSE(reader.booTieneValor("N"));
    EXPECT_FALSE(reader.booExiste("FALTA"));
    runtime::Variant value;
    EXPECT_TRUE(reader.booTieneValor("E", &value));  // an empty text is a value
    platform::Failure failure;
    // catchFailure returns false when the call fails: "texto" has no numeric reading, and
    // Propiedad does not replace a missing key with a default.
    EXPECT_FALSE(platform::catchFailure([&] { return reader.lngPropiedad("T"); }, failure));
    EXPECT_FALSE(platform::catchFailure([&] { reader.Propiedad("FALTA"); }, failure));
}

TEST(clsControlLista, OrderEntriesReadByPositionAndKey)
{
    runtime::Collection order;
    ASSERT_TRUE(clsControlLista::booEstablecerOrden("C020_NOMBRE", order, "ASC"));
    ASSERT_TRUE(clsControlLista::booEstablecerOrden("C010_NIF", order, "DESC"));
    runtime::Variant entry;
    // Positions count from 1, so item 2 is the entry added last.
    ASSERT_TRUE(order.item(2, entry));
    runtime::Variant byPosition, byKey;
    entry.collectionPtr()->item(1, byPosition);
    entry.collectionPtr()->item("TIPO_ORDEN", byKey);
    EXPECT_EQ(*byPosition.stringPtr(), "C010_NIF");
    EXPECT_EQ(*byKey.stringPtr(), "DESC");
}

}  // namespace
