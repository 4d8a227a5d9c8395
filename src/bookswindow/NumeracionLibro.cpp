// Renumbering goes through negative numbers so that no two records ever hold
// the same key on the way; both statements belong together and run in one
// transaction.
#include "bookswindow/NumeracionLibro.h"

#include <cstdlib>

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "platform/db/ScopedTransaction.h"

namespace bookswindow {

// Reads the lowest record number of a book table and shifts all its numbers by one amount. A
// caller takes the first number, subtracts it from the wanted one and passes the difference as the
// shift. Both functions run inside platform::guarded, so a raised failure, such as 91 for a null
// database, comes back as false.
bool booObtenerNumeroInicial(db::Database* p_Dtb, const std::string& p_strTabla, std::int32_t& p_lngNumero)
{
    p_lngNumero = 0;
    return platform::guarded("booObtenerNumeroInicial", [&] {
        if (!p_Dtb) platform::raiseFailure(91);
        db::Recordset rs;
        db::Error error;
        platform::check(p_Dtb->openRecordset("SELECT MIN(COM_NUM_REGISTRO) FROM " + db::quoteSqlName(p_strTabla), rs,
                                             error, db::RecordsetType::ForwardOnly),
                        error);
        // MIN over an empty table still gives one row, holding Null, so first keeps its 0.
        std::int64_t first = 0;
        if (!rs.isEOF() && !rs.isNull(0)) rs.int64(0, first);
        p_lngNumero = static_cast<std::int32_t>(first);
    });
}

bool booModificarNumeracion(db::Database* p_Dtb, const std::string& p_strTabla, std::int32_t p_lngDesplazamiento)
{
    return platform::guarded("booModificarNumeracion", [&] {
        if (!p_Dtb) platform::raiseFailure(91);
        const std::string table = db::quoteSqlName(p_strTabla);
        db::Error error;
        db::ScopedTransaction transaction(*p_Dtb, error);
        platform::check(transaction.isActive(), error);
        if (!QLG_BAS::booBAS_Ejecutar(p_Dtb, "UPDATE " + table + " SET COM_NUM_REGISTRO = -COM_NUM_REGISTRO"))
            return false;
        // Widening to long long comes first because the smallest 32-bit number has no 32-bit
        // absolute value.
        const std::string shift = (p_lngDesplazamiento > 0 ? "+ " : "- ") +
                                  std::to_string(std::llabs(static_cast<long long>(p_lngDesplazamiento)));
        // After the first step 5 and 6 stand as -5 and -6; with a shift of 3 this gives -(-5) + 3
        // = 8, then 9.
        if (!QLG_BAS::booBAS_Ejecutar(p_Dtb, "UPDATE " + table + " SET COM_NUM_REGISTRO = -COM_NUM_REGISTRO " + shift))
            return false;
        platform::check(transaction.commit(error), error);
        return true;
    });
}

}  // namespace bookswindow
