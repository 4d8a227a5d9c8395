// The panels' columns and cells. Stored numbers are read with "." as decimal
// point; counts and terms leniently, by their leading digits.
#include "bookswindow/BooksPanels.h"

#include <cctype>
#include <cmath>

#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "books/clsFactura.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "platform/db/ScopedTransaction.h"
#include "runtime/Text.h"

namespace bookswindow {

namespace {

// An absent field and a stored empty text both come back as "", so callers can't tell them apart
// and need no null check.
std::string text(const runtime::Collection& datos, const char* campo)
{
    const runtime::Variant* item = datos.find(campo);
    if (!item) return {};
    return QLG_BAS::valueText(*item);
}

// Cells are added without a key: a cell's place in the collection is its only link to its column.
void add(runtime::Collection& cells, std::string value) { cells.add(runtime::Variant(std::move(value))); }

}  // namespace

// Sections 5, 6 and 7 share the classes of 1, 2 and 3; section 4 has no such twin. Any other
// number, 0 and negatives included, gives Ninguna, for which the functions below fall back to the
// common fields alone.
ClaseLibro claseApartado(std::int32_t p_lngApartado)
{
    switch (p_lngApartado) {
    case 1:
    case 5: return ClaseLibro::Emitidas;
    case 2:
    case 6: return ClaseLibro::Recibidas;
    case 3:
    case 7: return ClaseLibro::BienesInversion;
    case 4: return ClaseLibro::Intracomunitarias;
    default: return ClaseLibro::Ninguna;
    }
}

// Brings a section above the generic ones back to its generic number. With 4 generic sections, 6
// becomes 2 and 4 stays 4. The subtraction is made once, so 9 would give 5, not 1.
std::int32_t lngCalcularApartadoGenerico(std::int32_t p_lngApartado, std::int32_t p_lngGenericos)
{
    return p_lngApartado > p_lngGenericos ? p_lngApartado - p_lngGenericos : p_lngApartado;
}

// The common fields come first, then those of the section's class. COM_NUM_REGISTRO is not among
// them, and the list is not the column list: REC_CUOTA_DEDUCIBLE_MANUAL, for one, is named here
// but has no column of its own.
std::vector<std::string> camposConsulta(std::int32_t p_lngApartado)
{
    std::vector<std::string> fields = {"COM_NIF", "COM_NIF_REPRESENTANTE", "COM_NOMBRE", "COM_PAIS", "COM_CLAVE_ID",
                                       "COM_NUM_ID", "COM_CLAVE_OPERACION", "COM_FECHA_EXPEDICION",
                                       "COM_FECHA_OPERACION", "COM_TIPO_IMPOSITIVO", "COM_BASE_IMPONIBLE",
                                       "COM_CUOTA_IMPUESTO", "COM_IMPORTE_TOTAL_FACTURA",
                                       "COM_BASE_IMPONIBLE_COSTE", "COM_ID_FACTURA"};
    std::vector<std::string> own;
    switch (claseApartado(p_lngApartado)) {
    case ClaseLibro::Emitidas:
        own = {"EXP_NUM_FACTURAS", "EXP_NUM_REGISTROS", "EXP_INTERVALO_INICIO", "EXP_INTERVALO_FIN",
               "EXP_ID_RECTIFICADA", "EXP_RECARGO_EQ_TIPO", "EXP_RECARGO_EQ_CUOTA", "EXP_SITUACION",
               "EXP_REFERENCIA", "EXP_IMPTE_METALICO", "EXP_EJ_METALICO", "EXP_IMPTE_TRANSMISIONES",
               "EXP_FECHA_COBRO", "EXP_IMPTES_COBRADOS", "EXP_COD_MEDIO", "EXP_MEDIO"};
        break;
    case ClaseLibro::Recibidas:
        own = {"REC_NUM_FACTURAS", "REC_NUM_REGISTROS", "REC_INTERVALO_INICIO", "REC_INTERVALO_FIN",
               "REC_CUOTA_DEDUCIBLE", "REC_CUOTA_DEDUCIBLE_MANUAL", "REC_FECHA_PAGO", "REC_IMPTES_PAGADOS",
               "REC_COD_MEDIO", "REC_MEDIO"};
        break;
    case ClaseLibro::BienesInversion:
        own = {"BIN_PRORRATA_ANUAL", "BIN_REGUL_ANUAL", "BIN_ID_ENTREGA", "BIN_REGUL_DEDUCCION",
               "BIN_FECHA_INICIO_UTIL", "BIN_ID_BIEN"};
        break;
    case ClaseLibro::Intracomunitarias:
        own = {"OPI_TIPO_OPERACION", "OPI_CLAVE_DECLARADO", "OPI_CODIGO_ESTADO", "OPI_PLAZO_OP",
               "OPI_DESCRIPCION_BIEN", "OPI_DIR_DOMICILIO", "OPI_DIR_POBLACION", "OPI_DIR_CP", "OPI_OTROS"};
        break;
    case ClaseLibro::Ninguna: break;
    }
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

// The order of this list is a contract with colCeldas, which adds its cells in the same sequence
// and without keys. A column added, removed or moved here needs the same change there, or every
// later value lands under the wrong heading. The leading number of an entry is not its position:
// 20 stands before 19. An entry may name two fields, separated by a comma, when its cell is built
// from both.
std::vector<ColumnaApartado> columnasApartado(std::int32_t p_lngApartado)
{
    constexpr std::int32_t D = -1, L = 0, R = 1, C = 2;
    std::vector<ColumnaApartado> columns = {
        {0, "", 0, D, ""},
        {12, "Núm.", D, R, "COM_NUM_REGISTRO"},
        {58, "ID", D, C, "COM_CLAVE_ID"},
        {59, "País", D, D, "COM_PAIS"},
        {13, "Identificación", D, D, "COM_NIF, COM_NUM_ID"},
        {14, "Nombre", D, D, "COM_NOMBRE"},
        {15, "Id.Factura", D, D, "COM_ID_FACTURA"},
        {16, "F.Exp", D, C, "COM_FECHA_EXPEDICION"},
        {17, "F.Oper", D, C, "COM_FECHA_OPERACION"},
        {18, "Clave", D, C, "COM_CLAVE_OPERACION"},
        {20, "B.I.", D, R, "COM_BASE_IMPONIBLE"},
        {19, "Tipo", D, C, "COM_TIPO_IMPOSITIVO"},
        {21, "Impuesto", D, R, "COM_CUOTA_IMPUESTO"},
    };
    // The columns of the class go in two places: a few here, between the tax and the total, and
    // the rest in the tail. Counting from 0, "Importe" is therefore at 15 for Emitidas, 14 for
    // Recibidas and 13 for the others, so code that looks for it by a fixed index would fail.
    const ClaseLibro clase = claseApartado(p_lngApartado);
    if (clase == ClaseLibro::Emitidas) {
        columns.push_back({27, "Tipo RE", D, C, "EXP_RECARGO_EQ_TIPO"});
        columns.push_back({28, "Cuot RE", D, R, "EXP_RECARGO_EQ_CUOTA"});
    } else if (clase == ClaseLibro::Recibidas) {
        columns.push_back({31, "Cuota", D, R, "REC_CUOTA_DEDUCIBLE"});
    }
    columns.push_back({22, "Importe", D, R, "COM_IMPORTE_TOTAL_FACTURA"});
    columns.push_back({23, "B.I.coste", D, R, "COM_BASE_IMPONIBLE_COSTE"});
    std::vector<ColumnaApartado> tail;
    switch (clase) {
    case ClaseLibro::Emitidas:
        tail = {{24, "Núm", D, C, "EXP_NUM_FACTURAS"},
                {25, "Intervalo", D, L, "EXP_INTERVALO_INICIO, EXP_INTERVALO_FIN"},
                {26, "Id.Rectif", D, L, "EXP_ID_RECTIFICADA"},
                {63, "Sit.Inmueble", D, L, "EXP_SITUACION"},
                {64, "Ref.Catastral", D, L, "EXP_REFERENCIA"},
                {65, "Impte.Metálico", D, L, "EXP_IMPTE_METALICO"},
                {66, "Ej.Metalico", D, L, "EXP_EJ_METALICO"},
                {67, "Impte.Transmisiones", D, L, "EXP_IMPTE_TRANSMISIONES"},
                {68, "F.Cobro", D, L, "EXP_FECHA_COBRO"},
                {69, "Impte.Cobrados", D, L, "EXP_IMPTES_COBRADOS"},
                {70, "MedioCobro", D, L, "EXP_COD_MEDIO"},
                {71, "CuentaBancariaMedio", D, L, "EXP_MEDIO"}};
        break;
    case ClaseLibro::Recibidas:
        tail = {{29, "Núm", D, C, "REC_NUM_FACTURAS"},
                {30, "Intervalo", D, L, "REC_INTERVALO_INICIO, REC_INTERVALO_FIN"},
                {72, "F.Pago", D, L, "REC_FECHA_PAGO"},
                {73, "Impte.Pagados", D, L, "REC_IMPTES_PAGADOS"},
                {74, "MedioPago", D, L, "REC_COD_MEDIO"},
                {75, "CuentaBancariaMedio", D, L, "REC_MEDIO"}};
        break;
    case ClaseLibro::BienesInversion:
        tail = {{32, "Pro.Anual", D, R, "BIN_PRORRATA_ANUAL"},
                {33, "Reg.Anual", D, R, "BIN_REGUL_ANUAL"},
                {34, "Id.Entreg", D, L, "BIN_ID_ENTREGA"},
                {35, "Reg.Deduc", D, R, "BIN_REGUL_DEDUCCION"},
                {36, "F.Ini.Uti", D, C, "BIN_FECHA_INICIO_UTIL"},
                {37, "F.Id.Bien", D, L, "BIN_ID_BIEN"}};
        break;
    case ClaseLibro::Intracomunitarias:
        tail = {{38, "Tipo.Oper", D, C, "OPI_TIPO_OPERACION"},
                {39, "Clave.Dec", D, C, "OPI_CLAVE_DECLARADO"},
                {40, "Cod.Estad", D, C, "OPI_CODIGO_ESTADO"},
                {41, "Plazo.Ope", D, C, "OPI_PLAZO_OP"},
                {42, "Desc.Bien", D, L, "OPI_DESCRIPCION_BIEN"},
                {43, "Dirección", D, L, "OPI_DIR_DOMICILIO"},
                {44, "Otros", D, L, "OPI_OTROS"}};
        break;
    case ClaseLibro::Ninguna: break;
    }
    columns.insert(columns.end(), tail.begin(), tail.end());
    return columns;
}

// The result is assigned only after both the reading and the formatting have finished, so a value
// that fails in either one leaves the text empty.
std::string strImportePantalla(const std::string& p_strImporte)
{
    std::string shown;
    platform::quietly([&] { shown = FCC::strCUR_PAN(QLG_FOR::curBAS_VAL(p_strImporte, "E"), true, 2, false); });
    return shown;
}

// Gives "" and not a zero percentage when the rate is zero, so a record without a surcharge shows
// a blank cell. The same number of decimals governs the reading and the display.
std::string strPorcentajePantalla(const std::string& p_strValor, std::int16_t p_intDecimales)
{
    std::string shown;
    platform::quietly([&] {
        const double value = QLG_FOR::dblBAS_VAL(p_strValor, p_intDecimales);
        runtime::Currency amount;
        // The zero test comes first, and a value that Currency cannot take is also left blank.
        // `amount` is used only after fromDouble has succeeded.
        if (value == 0 || !runtime::Currency::fromDouble(value, amount)) return;
        shown = regional::formatFixed(amount, p_intDecimales) + "%";
    });
    return shown;
}

// Drops the fraction towards zero and does not round: "12.7" gives 12 and "-1.5" gives -1. Text
// with no leading number counts as 0, which the callers treat as "nothing stored".
std::int64_t lngValorTexto(const std::string& p_strTexto)
{
    return static_cast<std::int64_t>(std::trunc(regional::Val(p_strTexto)));
}

// The invoice count wins over the record count, which is used only when the first is not positive:
// "5" and "8" show "5", "0" and "3" show "3", "0" and "0" show "-". Except for the 1 and 1 case,
// the stored text itself is shown, trimmed, and not the number read from it.
std::string strNumeroFacturas(const std::string& p_strFacturas, const std::string& p_strRegistros)
{
    const std::int64_t invoices = lngValorTexto(p_strFacturas);
    const std::int64_t records = lngValorTexto(p_strRegistros);
    if (invoices == 1 && records == 1) return "1";
    if (invoices > 0) return runtime::trim(p_strFacturas);
    if (records > 0) return runtime::trim(p_strRegistros);
    return "-";
}

// The hyphen appears only when both ends are present. With one end missing the other is shown
// alone, and with neither the result is empty.
std::string strIntervalo(const std::string& p_strInicio, const std::string& p_strFin)
{
    const std::string first = runtime::trim(p_strInicio);
    const std::string last = runtime::trim(p_strFin);
    if (!first.empty() && !last.empty()) return first + "-" + last;
    return first.empty() ? last : first;
}

// Each part brings its own leading space, so an empty one leaves no double gap. The final trim is
// needed when the street is empty: " Soria 42001" becomes "Soria 42001".
std::string strComponerDireccion(const std::string& p_strCalle, const std::string& p_strPoblacion,
                                 const std::string& p_strCP)
{
    std::string address = p_strCalle;
    if (!p_strPoblacion.empty()) address += " " + p_strPoblacion;
    if (!p_strCP.empty()) address += " " + p_strCP;
    return runtime::trim(address);
}

// Builds one row in the exact order of columnasApartado: 29 cells for Emitidas, 22 for Recibidas,
// 21 for BienesInversion, 22 for Intracomunitarias and 15 for an unknown section. An empty record
// gives an empty collection, not a row of blank cells, so a caller must check the count before
// reading by position.
runtime::CollectionPtr colCeldas(std::int32_t p_lngApartado, const runtime::Collection& p_colDatos)
{
    auto cells = runtime::Collection::create();
    if (p_colDatos.isEmpty()) return cells;
    // No record is loaded into this object; it is here only for its date conversion, shared by all
    // the date cells of the row.
    books::clsFactura factura;
    const auto date = [&](const char* campo) { return factura.strFecha8_BAS_MEM(text(p_colDatos, campo)); };
    const auto amount = [&](const char* campo) { return strImportePantalla(text(p_colDatos, campo)); };
    const auto stored = [&](const char* campo) { return text(p_colDatos, campo); };

    std::string identification;
    // The key is compared as a number, so "1" and "01" both choose the NIF. The representative
    // follows after a slash, as in "A/B", or stands alone when the NIF is empty. For any other
    // key, or none, the cell shows COM_NUM_ID.
    if (lngValorTexto(stored("COM_CLAVE_ID")) == 1) {
        identification = stored("COM_NIF");
        const std::string representative = stored("COM_NIF_REPRESENTANTE");
        if (!representative.empty()) {
            if (!identification.empty()) identification += "/";
            identification += representative;
        }
    } else {
        identification = stored("COM_NUM_ID");
    }

    runtime::Collection& c = *cells;
    // This blank cell fills the untitled first column; without it the whole row would shift one
    // place to the left.
    add(c, "");
    add(c, stored("COM_NUM_REGISTRO"));
    add(c, stored("COM_CLAVE_ID"));
    add(c, stored("COM_PAIS"));
    add(c, identification);
    add(c, stored("COM_NOMBRE"));
    add(c, stored("COM_ID_FACTURA"));
    add(c, date("COM_FECHA_EXPEDICION"));
    add(c, date("COM_FECHA_OPERACION"));
    add(c, stored("COM_CLAVE_OPERACION"));
    add(c, amount("COM_BASE_IMPONIBLE"));
    add(c, strPorcentajePantalla(stored("COM_TIPO_IMPOSITIVO"), 2));
    add(c, amount("COM_CUOTA_IMPUESTO"));
    // The same split as in columnasApartado: these cells must sit between the tax and the total,
    // not with the rest of the class below.
    const ClaseLibro clase = claseApartado(p_lngApartado);
    if (clase == ClaseLibro::Emitidas) {
        add(c, strPorcentajePantalla(stored("EXP_RECARGO_EQ_TIPO"), 2));
        add(c, amount("EXP_RECARGO_EQ_CUOTA"));
    } else if (clase == ClaseLibro::Recibidas) {
        add(c, amount("REC_CUOTA_DEDUCIBLE"));
    }
    add(c, amount("COM_IMPORTE_TOTAL_FACTURA"));
    add(c, amount("COM_BASE_IMPONIBLE_COSTE"));
    switch (clase) {
    case ClaseLibro::Emitidas:
        add(c, strNumeroFacturas(stored("EXP_NUM_FACTURAS"), stored("EXP_NUM_REGISTROS")));
        add(c, strIntervalo(stored("EXP_INTERVALO_INICIO"), stored("EXP_INTERVALO_FIN")));
        add(c, stored("EXP_ID_RECTIFICADA"));
        add(c, stored("EXP_SITUACION"));
        add(c, stored("EXP_REFERENCIA"));
        add(c, amount("EXP_IMPTE_METALICO"));
        add(c, stored("EXP_EJ_METALICO"));
        add(c, amount("EXP_IMPTE_TRANSMISIONES"));
        add(c, date("EXP_FECHA_COBRO"));
        add(c, amount("EXP_IMPTES_COBRADOS"));
        add(c, stored("EXP_COD_MEDIO"));
        add(c, stored("EXP_MEDIO"));
        break;
    case ClaseLibro::Recibidas:
        add(c, strNumeroFacturas(stored("REC_NUM_FACTURAS"), stored("REC_NUM_REGISTROS")));
        add(c, strIntervalo(stored("REC_INTERVALO_INICIO"), stored("REC_INTERVALO_FIN")));
        add(c, date("REC_FECHA_PAGO"));
        add(c, amount("REC_IMPTES_PAGADOS"));
        add(c, stored("REC_COD_MEDIO"));
        add(c, stored("REC_MEDIO"));
        break;
    case ClaseLibro::BienesInversion:
        add(c, amount("BIN_PRORRATA_ANUAL"));
        add(c, amount("BIN_REGUL_ANUAL"));
        add(c, stored("BIN_ID_ENTREGA"));
        add(c, amount("BIN_REGUL_DEDUCCION"));
        add(c, date("BIN_FECHA_INICIO_UTIL"));
        add(c, stored("BIN_ID_BIEN"));
        break;
    case ClaseLibro::Intracomunitarias: {
        add(c, stored("OPI_TIPO_OPERACION"));
        add(c, stored("OPI_CLAVE_DECLARADO"));
        add(c, stored("OPI_CODIGO_ESTADO"));
        // The term is rebuilt from its leading number, so "30 days" shows "30", while zero or
        // unreadable text shows a blank cell.
        const std::int64_t term = lngValorTexto(stored("OPI_PLAZO_OP"));
        add(c, term == 0 ? std::string() : std::to_string(term));
        add(c, stored("OPI_DESCRIPCION_BIEN"));
        add(c, strComponerDireccion(stored("OPI_DIR_DOMICILIO"), stored("OPI_DIR_POBLACION"), stored("OPI_DIR_CP")));
        add(c, stored("OPI_OTROS"));
        break;
    }
    case ClaseLibro::Ninguna: break;
    }
    return cells;
}

// ---- the state cache -------------------------------------------------------

bool EstadosRegistros::booLeer(std::int32_t p_lngLibro, std::int64_t p_lngRegistro, Estado& p_Estado) const
{
    // Cleared before the search, so a miss hands back a default state and not what the caller's
    // variable held before.
    p_Estado = {};
    const auto book = m_libros.find(p_lngLibro);
    if (book == m_libros.end()) return false;
    const auto entry = book->second.porNumero.find(p_lngRegistro);
    if (entry == book->second.porNumero.end()) return false;
    // The index maps a number to its place in `orden`, and the entry there is a pair of number and
    // state, hence the double `second`. Reading does not move the entry: age counts from the last
    // write, not from the last use.
    p_Estado = entry->second->second;
    return true;
}

// Keeps two structures in step for each book: `orden`, oldest write first, and `porNumero`, which
// finds an entry in it by number. Each change must touch both, or the index would point at an
// erased entry. A book not seen before is created here.
void EstadosRegistros::Guardar(std::int32_t p_lngLibro, std::int64_t p_lngRegistro, const Estado& p_Estado)
{
    Libro& book = m_libros[p_lngLibro];
    const auto old = book.porNumero.find(p_lngRegistro);
    if (old != book.porNumero.end()) {
        // A rewritten record leaves its old place and joins the end as the newest, so a number is
        // never held twice. The list entry goes first because its position is read from the index
        // entry erased next.
        book.orden.erase(old->second);
        book.porNumero.erase(old);
    }
    book.orden.emplace_back(p_lngRegistro, p_Estado);
    book.porNumero[p_lngRegistro] = std::prev(book.orden.end());
    // The limit holds for each book separately. Once it is passed, the oldest entries go in a
    // batch of Recorte, not one by one, so the next writes have room before another trim. The
    // index entry is erased before pop_front because its key is read from the front of the list.
    if (book.orden.size() <= Maximo) return;
    for (std::size_t i = 0; i < Recorte && !book.orden.empty(); ++i) {
        book.porNumero.erase(book.orden.front().first);
        book.orden.pop_front();
    }
}

void EstadosRegistros::BorrarLibro(std::int32_t p_lngLibro) { m_libros.erase(p_lngLibro); }

// Removes that number alone. Entries of later numbers keep their keys, which matters after an
// operation that renumbers the table, as clsLibroFacturas::booBorrar does: they would then
// describe other records. BorrarLibro drops the whole book's states. An unknown book or number is
// ignored.
void EstadosRegistros::BorrarRegistro(std::int32_t p_lngLibro, std::int64_t p_lngRegistro)
{
    const auto book = m_libros.find(p_lngLibro);
    if (book == m_libros.end()) return;
    const auto entry = book->second.porNumero.find(p_lngRegistro);
    if (entry == book->second.porNumero.end()) return;
    book->second.orden.erase(entry->second);
    book->second.porNumero.erase(entry);
}

std::size_t EstadosRegistros::lngEntradas(std::int32_t p_lngLibro) const
{
    // Searched with find and not with [], which would create an empty book just by asking.
    const auto book = m_libros.find(p_lngLibro);
    return book == m_libros.end() ? 0 : book->second.orden.size();
}

// ---- paste -------------------------------------------------------------------

DestinoPegado destinoPegado(std::int32_t p_lngSeleccionado, std::int32_t p_lngMaximo, std::int32_t p_lngMinimo)
{
    DestinoPegado destino;
    // With nothing selected (zero or less) the new record goes after the last one.
    destino.lngAncla = p_lngSeleccionado > 0 ? p_lngSeleccionado : p_lngMaximo;
    destino.lngNuevo = destino.lngAncla + 1;
    // Turns the record number into a place counted from 1 within a table whose numbers may start
    // higher. With a minimum of 10 and record 12 selected, the new number is 13 and its place is
    // 13 - 10 + 1 = 4. With a minimum of 0 or 1, number and place are the same.
    destino.lngPosicion = p_lngMinimo <= 1 ? destino.lngNuevo : destino.lngNuevo - p_lngMinimo + 1;
    return destino;
}

// Opens a gap after the anchor and inserts the record there, with the commit as the last step.
// Only lngAncla is read from the destination: nothing here writes lngNuevo, so `p_colValores` must
// already carry that number to fill the gap. `p_lngMaximo` must be the table's current highest
// number, since a smaller lift could land on numbers still in use.
bool booPegarRegistro(db::Database& p_Dtb, const runtime::Collection& p_colDiseño, const std::string& p_strTabla,
                      std::int32_t p_lngMaximo, const DestinoPegado& p_Destino, const runtime::Collection& p_colValores)
{
    return platform::guarded("cmd_Click", [&] {
        db::Error error;
        db::ScopedTransaction transaction(p_Dtb, error);
        if (!transaction.isActive()) platform::raiseFailure(error);
        const std::string table = db::quoteSqlName(p_strTabla);
        // With a maximum of 5 and anchor 2, records 3, 4 and 5 go to 8, 9 and 10, then to 4, 5 and
        // 6, which leaves 3 free. The same WHERE serves both steps because lifted numbers are
        // still above the anchor. When the anchor is the maximum, neither UPDATE matches a row and
        // the record is simply appended.
        const std::string lift = std::to_string(p_lngMaximo);
        const std::string anchor = std::to_string(p_Destino.lngAncla);
        // Lifted above every number first, then brought down to old + 1: no two
        // records ever share a number on the way.
        if (!p_Dtb.execute("UPDATE " + table + " SET COM_NUM_REGISTRO=COM_NUM_REGISTRO + " + lift +
                               " WHERE COM_NUM_REGISTRO>" + anchor,
                           error))
            platform::raiseFailure(error);
        if (!p_Dtb.execute("UPDATE " + table + " SET COM_NUM_REGISTRO=COM_NUM_REGISTRO - " + lift +
                               " + 1 WHERE COM_NUM_REGISTRO>" + anchor,
                           error))
            platform::raiseFailure(error);
        const std::string insert = QLG_BAS::strDAO_GenerarINSERT(p_colDiseño, p_strTabla, p_colValores, true);
        // By now the records have been moved, so having no statement to run must count as a
        // failure; going on would commit a gap with no record in it.
        if (insert.empty()) platform::raiseFailure(3021);
        if (!p_Dtb.execute(insert, error)) platform::raiseFailure(error);
        if (!transaction.commit(error)) platform::raiseFailure(error);
    });
}

// Null means either that the query failed or that no record has that number; the caller cannot
// tell which. The number travels as a parameter, while the table name has to be quoted into the
// text because SQL does not accept a parameter there.
runtime::CollectionPtr colRegistroCompleto(db::Database& p_Dtb, const std::string& p_strTabla,
                                           std::int32_t p_lngNumero)
{
    db::Statement statement;
    runtime::Collection rows;
    if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, statement,
                                       "SELECT * FROM " + db::quoteSqlName(p_strTabla) +
                                           " WHERE COM_NUM_REGISTRO = ?",
                                       {runtime::Variant::makeLong(p_lngNumero)}))
        return nullptr;
    if (rows.count() == 0) return nullptr;
    runtime::CollectionPtr row;
    // Collections count from 1, so this is the first row. The check on the count above is what
    // allows the result of find to be used without a null test.
    rows.find(1)->tryGetCollection(row);
    return row;
}

std::int64_t lngRegistrosDeclaracion(const runtime::Collection& p_colResumen)
{
    // Starts at 1, so the result is one more than the books' sum: books of 3 and 4 records give 8,
    // and an empty summary gives 1. Items that are not collections are skipped, and a book without
    // NUM_REGISTROS adds 0.
    std::int64_t records = 1;
    for (const runtime::Variant& item : p_colResumen) {
        const runtime::Collection* book = item.collectionPtr();
        if (!book) continue;
        records += lngValorTexto(text(*book, "NUM_REGISTROS"));
    }
    return records;
}

}  // namespace bookswindow
