// The keys that the program's windows, classes and validation rules use.
#include "RequiredKeys.h"

namespace refdatatexts {

namespace {

// Appends one key per listed number under the same group. It only adds to out, so a group with
// scattered numbers can be built by several calls, as "IE" is. The group must be written in
// capitals without outer spaces: the message test upper-cases and trims the table's OBJETO but
// looks this name up exactly as given, so "pan" would be reported as missing even with its row
// present.
void numbers(std::vector<MessageKey>& out, const char* group, std::initializer_list<int> list) {
    for (int n : list) out.push_back({group, n});
}

// Both ends are included: range(m, "F_FACTURA", 1, 4) appends 1, 2, 3 and 4. A first above last
// appends nothing and raises no error, so swapped ends would quietly drop the group from the
// check.
void range(std::vector<MessageKey>& out, const char* group, int first, int last) {
    for (int n = first; n <= last; ++n) out.push_back({group, n});
}

// Builds the list that the message test looks up in MENSAJES one key at a time, each needing a row
// with a Castilian and a Basque text. A number left out here is not demanded, so its row could
// vanish without that test failing; a row that does exist is still checked for texts and
// placeholders by the test that reads the whole table. A message newly used by the program
// therefore needs its number added here. Order has no effect on the result, and a repeated key
// would only be looked up twice.
std::vector<MessageKey> buildMessages() {
    std::vector<MessageKey> m;
    numbers(m, "PAN", {2, 9, 10, 17, 19, 22, 31, 66, 67, 69, 70, 71, 73});
    numbers(m, "CLS", {3, 35, 40, 42, 44, 45, 46, 47, 90, 91, 92, 93, 94, 95, 96, 97, 98});
    numbers(m, "NIF", {1, 2});
    numbers(m, "VAL", {14, 15});
    numbers(m, "GRP", {8});
    numbers(m, "RED", {1});
    numbers(m, "F_DECLARANTE_LISTA", {1});
    range(m, "F_DECLARACION_LISTA", 1, 8);
    // Number 48 is left out between the two calls, so 47 + 27 = 74 keys are required for this
    // group. Joining the calls into 1 to 75 would also demand a row for 48.
    range(m, "F_FACTURAS", 1, 47);
    range(m, "F_FACTURAS", 49, 75);
    // A separate group from F_FACTURAS, one letter apart. Groups are compared by their whole name,
    // so a number added to the wrong one is looked up under the wrong key.
    range(m, "F_FACTURA", 1, 4);
    range(m, "F_BUSCAR_DECLARADO", 1, 12);
    range(m, "F_CAMB_NUM", 1, 2);
    // Numbers 1 and 3 are not required, which is why this group is listed singly instead of as a
    // range.
    numbers(m, "CLSDECLARACION", {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // Here the name is a message group, a value of OBJETO in MENSAJES. The table of the same name,
    // which holds the error catalogue, is checked through requiredErrors().
    range(m, "LISTA_ERRORES", 1, 5);
    // Book names in the error window's selector (2) and the object text of a
    // finding, also the book's column title of the return summary (3).
    for (const char* book : {"LF_EXP", "LF_REC", "LF_BIN", "LF_OPI", "LF_EXP_IGIC", "LF_REC_IGIC", "LF_BIN_IGIC"})
        numbers(m, book, {2, 3});
    // Row titles of the return summary: one message object per totalled field.
    for (const char* field : {"NUM_REGISTROS", "COM_BASE_IMPONIBLE", "COM_CUOTA_IMPUESTO", "COM_IMPORTE_TOTAL_FACTURA",
                              "COM_BASE_IMPONIBLE_COSTE", "EXP_RECARGO_EQ_CUOTA", "REC_CUOTA_DEDUCIBLE",
                              "BIN_REGUL_ANUAL", "BIN_REGUL_DEDUCCION"})
        numbers(m, field, {1});
    range(m, "F_RESUMEN_DEC", 1, 2);
    numbers(m, "F_PRES340", {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14});
    // Number 4 is not required. IMP340, F_IMP340 and IMP are three distinct groups, each with its
    // own numbering.
    numbers(m, "IMP340", {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    range(m, "F_INF_IMPORTACION", 1, 4);
    range(m, "F_IMP340", 1, 4);
    range(m, "IE", 1, 24);
    // Continues the group after its unbroken run: 24 keys from the range and 15 here, 39 in all.
    // The numbers must stay clear of 1 to 24 to avoid listing a key twice.
    numbers(m, "IE", {29, 44, 45, 46, 47, 50, 56, 57, 58, 59, 60, 61, 62, 64, 66});
    range(m, "LISTADOS", 1, 5);
    // Number 6 is skipped, so the two ranges give 5 + 22 = 27 keys.
    range(m, "LISTADOS", 7, 28);
    range(m, "IMP", 1, 5);
    // The support contact window: caption, labels (100 + index), data labels
    // (200 + index).
    numbers(m, "F_ATTCON", {1, 100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                            200, 204, 207, 208, 209, 211});
    return m;
}

// Builds triples of code, object and field that are checked in two ways: the code must exist in
// LISTA_ERRORES, and the object and field must exist together in OBJETOS. For example, {7,
// "DECLARANTE", "NIF_REPR"} needs both an error 7 and a dictionary row DECLARANTE / NIF_REPR. The
// field "$GENERAL" is exempt from the second check, though its code must still exist. Object and
// field are compared as written here against upper-cased, trimmed table values, so they must be in
// capitals.
std::vector<ErrorUse> buildErrors() {
    // Each block below lists only code and field, and its push_back supplies the object; a pair
    // moved to another block is therefore checked against another object. The list type is spelled
    // out because a range-for cannot deduce the element type from nested braces alone.
    std::vector<ErrorUse> e;
    // Declarant rules.
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {1, "NIF"}, {7, "NIF"}, {7, "NIF_REPR"}, {41, "NOM"}, {42, "NOM"}, {43, "NOM_CONTACTO"},
             {45, "NOM_CONTACTO"}, {48, "NOM_CONTACTO"}, {48, "TEL_CONTACTO"}, {76, "NIF_REPR"},
             {200, "NIF_REPR"}, {202, "NIF_REPR"}})
        e.push_back({c, "DECLARANTE", f});
    // Return header and the official-file writer.
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {1, "PERIODO"}, {75, "PERIODO"}, {262, "CODIGO_ELECTRONICO"}, {269, "CODIGO_ELECTRONICO"},
             {203, "$GENERAL"}, {204, "$GENERAL"}, {248, "$GENERAL"}})
        e.push_back({c, "DECLARACION", f});
    // Common invoice-record rules: identification, book and key, dates, amounts.
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {1, "COM_CLAVE_ID"}, {258, "COM_CLAVE_ID"}, {1, "COM_NIF"}, {90, "COM_NIF"}, {92, "COM_NIF"},
             {205, "COM_NIF"}, {206, "COM_NIF"}, {91, "COM_NIF_REPRESENTANTE"}, {92, "COM_NIF_REPRESENTANTE"},
             {94, "COM_NIF_REPRESENTANTE"}, {97, "COM_NIF_REPRESENTANTE"}, {211, "COM_NIF_REPRESENTANTE"},
             {1, "COM_NUM_ID"}, {93, "COM_NUM_ID"}, {96, "COM_NUM_ID"}, {1, "COM_NOMBRE"}, {41, "COM_NOMBRE"},
             {1, "COM_PAIS"}, {95, "COM_PAIS"}, {207, "COM_PAIS"}, {287, "COM_PAIS"}, {102, "COM_TIPO_LIBRO"},
             {209, "COM_CLAVE_OPERACION"}, {212, "COM_CLAVE_OPERACION"}, {213, "COM_CLAVE_OPERACION"},
             {265, "COM_CLAVE_OPERACION"}, {47, "COM_BASE_IMPONIBLE"},
             {1, "COM_FECHA_EXPEDICION"}, {103, "COM_FECHA_EXPEDICION"}, {104, "COM_FECHA_EXPEDICION"},
             {105, "COM_FECHA_EXPEDICION"}, {125, "COM_FECHA_EXPEDICION"}, {272, "COM_FECHA_EXPEDICION"},
             {280, "COM_FECHA_EXPEDICION"}, {304, "COM_FECHA_EXPEDICION"}, {305, "COM_FECHA_EXPEDICION"},
             {306, "COM_FECHA_EXPEDICION"}, {307, "COM_FECHA_EXPEDICION"}, {312, "COM_FECHA_EXPEDICION"},
             {1, "COM_FECHA_OPERACION"}, {105, "COM_FECHA_OPERACION"}, {106, "COM_FECHA_OPERACION"},
             {118, "COM_FECHA_OPERACION"}, {121, "COM_FECHA_OPERACION"}, {266, "COM_FECHA_OPERACION"},
             {267, "COM_FECHA_OPERACION"}, {268, "COM_FECHA_OPERACION"}, {273, "COM_FECHA_OPERACION"},
             {278, "COM_FECHA_OPERACION"}, {279, "COM_FECHA_OPERACION"}, {303, "COM_FECHA_OPERACION"},
             {308, "COM_FECHA_OPERACION"}, {309, "COM_FECHA_OPERACION"}, {310, "COM_FECHA_OPERACION"},
             {311, "COM_FECHA_OPERACION"},
             {107, "COM_TIPO_IMPOSITIVO"}, {214, "COM_TIPO_IMPOSITIVO"}, {215, "COM_TIPO_IMPOSITIVO"},
             {251, "COM_TIPO_IMPOSITIVO"}, {261, "COM_TIPO_IMPOSITIVO"}, {286, "COM_TIPO_IMPOSITIVO"},
             {270, "COM_BASE_IMPONIBLE"}, {274, "COM_BASE_IMPONIBLE"}, {286, "COM_BASE_IMPONIBLE"},
             {293, "COM_BASE_IMPONIBLE"}, {294, "COM_BASE_IMPONIBLE"},
             {253, "COM_CUOTA_IMPUESTO"}, {254, "COM_CUOTA_IMPUESTO"}, {259, "COM_CUOTA_IMPUESTO"},
             {260, "COM_CUOTA_IMPUESTO"}, {283, "COM_CUOTA_IMPUESTO"}, {286, "COM_CUOTA_IMPUESTO"},
             {290, "COM_CUOTA_IMPUESTO"}, {295, "COM_CUOTA_IMPUESTO"},
             {112, "COM_IMPORTE_TOTAL_FACTURA"}, {124, "COM_IMPORTE_TOTAL_FACTURA"},
             {255, "COM_IMPORTE_TOTAL_FACTURA"}, {256, "COM_IMPORTE_TOTAL_FACTURA"},
             {272, "COM_IMPORTE_TOTAL_FACTURA"}, {275, "COM_IMPORTE_TOTAL_FACTURA"},
             {277, "COM_IMPORTE_TOTAL_FACTURA"}, {286, "COM_IMPORTE_TOTAL_FACTURA"},
             {293, "COM_IMPORTE_TOTAL_FACTURA"}, {313, "COM_IMPORTE_TOTAL_FACTURA"},
             {217, "COM_BASE_IMPONIBLE_COSTE"}, {247, "COM_BASE_IMPONIBLE_COSTE"},
             {264, "COM_BASE_IMPONIBLE_COSTE"}, {286, "COM_BASE_IMPONIBLE_COSTE"},
             {219, "COM_ID_FACTURA"}, {272, "COM_ID_FACTURA"}})
        e.push_back({c, "LF_COM", f});
    // Issued invoices; 284 and 285 also name fields of LF_COM (blocked fields).
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {220, "EXP_NUM_FACTURAS"}, {221, "EXP_NUM_FACTURAS"}, {222, "EXP_NUM_REGISTROS"},
             {223, "EXP_NUM_REGISTROS"}, {224, "EXP_NUM_REGISTROS"}, {225, "EXP_INTERVALO_INICIO"},
             {226, "EXP_INTERVALO_FIN"}, {227, "EXP_ID_RECTIFICADA"}, {228, "EXP_ID_RECTIFICADA"},
             {229, "EXP_RECARGO_EQ_TIPO"}, {230, "EXP_RECARGO_EQ_TIPO"}, {231, "EXP_RECARGO_EQ_TIPO"},
             {261, "EXP_RECARGO_EQ_TIPO"}, {263, "EXP_RECARGO_EQ_TIPO"}, {1, "EXP_FECHA_COBRO"},
             {105, "EXP_FECHA_COBRO"}, {302, "EXP_FECHA_COBRO"}, {1, "EXP_IMPTES_COBRADOS"},
             {300, "EXP_IMPTES_COBRADOS"}, {1, "EXP_COD_MEDIO"}, {297, "EXP_COD_MEDIO"}, {1, "EXP_MEDIO"},
             {110, "EXP_SITUACION"}, {114, "EXP_REFERENCIA"}, {115, "EXP_IMPTE_METALICO"},
             {116, "EXP_EJ_METALICO"}, {117, "EXP_EJ_METALICO"}, {119, "EXP_EJ_METALICO"},
             {120, "EXP_EJ_METALICO"}, {284, "EXP_IMPTE_TRANSMISIONES"}, {285, "EXP_IMPTE_METALICO"}})
        e.push_back({c, "LF_EXP", f});
    // Added outside the loop above because that loop fixes the object to LF_EXP. Error 284 thus
    // has two entries, LF_EXP.EXP_IMPTE_TRANSMISIONES and LF_COM.COM_CLAVE_OPERACION, and both
    // fields must be in the dictionary; 285 is treated likewise.
    e.push_back({284, "LF_COM", "COM_CLAVE_OPERACION"});
    e.push_back({285, "LF_COM", "COM_ID_FACTURA"});
    // Received invoices.
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {220, "REC_NUM_FACTURAS"}, {221, "REC_NUM_FACTURAS"}, {222, "REC_NUM_REGISTROS"},
             {223, "REC_NUM_REGISTROS"}, {224, "REC_NUM_REGISTROS"}, {225, "REC_INTERVALO_INICIO"},
             {226, "REC_INTERVALO_FIN"}, {126, "REC_CUOTA_DEDUCIBLE"}, {232, "REC_CUOTA_DEDUCIBLE"},
             {233, "REC_CUOTA_DEDUCIBLE"}, {1, "REC_FECHA_PAGO"}, {105, "REC_FECHA_PAGO"},
             {301, "REC_FECHA_PAGO"}, {1, "REC_IMPTES_PAGADOS"}, {299, "REC_IMPTES_PAGADOS"},
             {1, "REC_COD_MEDIO"}, {298, "REC_COD_MEDIO"}, {1, "REC_MEDIO"}})
        e.push_back({c, "LF_REC", f});
    // Investment goods.
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {281, "BIN_PRORRATA_ANUAL"}, {234, "BIN_PRORRATA_ANUAL"}, {235, "BIN_REGUL_ANUAL"},
             {236, "BIN_ID_ENTREGA"}, {237, "BIN_REGUL_DEDUCCION"}, {105, "BIN_FECHA_INICIO_UTIL"},
             {250, "BIN_FECHA_INICIO_UTIL"}, {238, "BIN_ID_BIEN"}})
        e.push_back({c, "LF_BIN", f});
    // Intra-community operations.
    for (auto [c, f] : std::initializer_list<std::pair<int, const char*>>{
             {239, "OPI_TIPO_OPERACION"}, {240, "OPI_CLAVE_DECLARADO"}, {241, "OPI_CODIGO_ESTADO"},
             {242, "OPI_PLAZO_OP"}, {243, "OPI_DESCRIPCION_BIEN"}, {244, "OPI_DIR_DOMICILIO"},
             {245, "OPI_DIR_POBLACION"}, {246, "OPI_DIR_CP"}})
        e.push_back({c, "LF_OPI", f});
    // A code may appear many times, once for each object and field it is registered on: 105 occurs
    // under LF_COM, LF_EXP, LF_REC and LF_BIN. Reducing the list to unique codes would lose the
    // field checks.
    return e;
}

}  // namespace

// The list is built on the first call and kept in a function-local static, so later calls return a
// reference to the same vector and callers may hold it while they loop.
const std::vector<MessageKey>& requiredMessages() {
    static const std::vector<MessageKey> m = buildMessages();
    return m;
}

// Built once on first use, like the messages. Two tests of the error catalogue walk this list, one
// for the codes and one for the objects and fields.
const std::vector<ErrorUse>& requiredErrors() {
    static const std::vector<ErrorUse> e = buildErrors();
    return e;
}

// Each row gives the table, its code column, the Castilian and Basque description columns and the
// order column, then whether codes are numeric and whether the list may be empty. Numeric codes
// are compared by their leading number, so "04" and "4" in LISTA_PROVINCIAS would count as a
// repeat. LISTA_PAISES_INTRAC names its country-code column as both descriptions, which makes the
// test require a non-empty country code in every row.
const std::vector<CodeList>& requiredCodeLists() {
    // The lists loaded at start-up, in their order, then those only the print
    // module reads. The rate and surcharge lists carry one description column.
    static const std::vector<CodeList> l = {
        {"LISTA_PAISES_INTRAC", "CODIGO", "CODIGO_LISTA_PAISES", "CODIGO_LISTA_PAISES", "", false, false},
        {"LISTA_COMPOSICION_NIT", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_PERIODOS", "VALOR", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_TIPO_DEC", "TIPO", "DESC_C", "DESC_E", "", false, false},
        {"LISTA_SIGLAS", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_PROVINCIAS", "CODIGO", "TXT_CAS", "TXT_EUS", "", true, false},
        // The municipality register is not shipped: the list loads empty.
        {"LISTA_MUNICIPIOS", "CODIGO_MUNICIPIO", "TXT_CAS", "TXT_EUS", "CONTADOR", true, true},
        {"LISTA_PAISES", "VALOR", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_MESES", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_ID_PAIS_RESID", "CODIGO", "TXT_CAS", "TXT_EUS", "", true, false},
        {"LISTA_OPERACION_EXPEDIDAS", "CODIGO", "TXT_CAS", "TXT_EUS", "ORDEN", false, false},
        {"LISTA_OPERACION_RECIBIDAS", "CODIGO", "TXT_CAS", "TXT_EUS", "ORDEN", false, false},
        {"LISTA_OPERACION_BIENES_INVERSION", "CODIGO", "TXT_CAS", "TXT_EUS", "ORDEN", false, false},
        {"LISTA_TIPOS_IMPOSITIVOS_XUQ", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_IMPOSITIVOS_IGIC", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS_BJ", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_RECARGO_EQUIVALENCIA", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC", "CODIGO", "DESCRIPCION", "DESCRIPCION", "", false, false},
        {"LISTA_LIBROS", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_SITUACION_INMUEBLE", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_MEDIO_COBRO", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_MEDIO_PAGO", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_OPER_INTRAC", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
        {"LISTA_DECLARADO", "CODIGO", "TXT_CAS", "TXT_EUS", "", false, false},
    };
    // The test visits the lists in this order and stops at the first table that is absent, so the
    // lists after it go unchecked in that run.
    return l;
}

// Names that must be defined, with both descriptions, in MAESTRO_OBJETOS. They are the same seven
// objects that buildErrors() uses; an object added there has to be added here too, because the
// loop over the errors checks only OBJETOS and would not notice that the master table lacks it.
const std::vector<std::string>& findingObjects() {
    static const std::vector<std::string> o = {"DECLARANTE", "DECLARACION", "LF_COM", "LF_EXP",
                                               "LF_REC", "LF_BIN", "LF_OPI"};
    return o;
}

}  // namespace refdatatexts
