// Shared procedures of the start-up module used by the invoice books.
#include "books/TQ340_MAIN.h"

#include "base/BaseText.h"
#include "base/FCC.h"
#include "books/BookServices.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"

namespace TQ340_MAIN {
namespace {

[[noreturn]] void raise(const db::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

bool hasField(db::Database& database, const std::string& table, const std::string& field)
{
    db::TableDef definition;
    db::Error error;
    if (!database.tableDef(table, definition, error)) raise(error);
    return definition.field(field) != nullptr;
}

db::FieldDef fieldOfDeclaredType(const std::string& name, const std::string& declared)
{
    db::FieldDef field;
    field.name = name;
    std::int32_t size = 0;
    field.type = db::fieldTypeOfDeclared(declared, &size);
    field.size = size;
    return field;
}

}  // namespace

std::string strIdiomaAplicacion() { return books::bookServices().idioma; }

std::string strMensajeDefecto(const std::string& p_strObjeto, std::int32_t p_lngNumero,
                              const std::string& p_strDefecto)
{
    std::string text;
    const auto& messages = books::bookServices().mensajes;
    if (messages) platform::quietly([&] { text = messages->strMensaje(p_strObjeto, p_lngNumero, strIdiomaAplicacion()); });
    return text.empty() ? p_strDefecto : text;
}

runtime::Currency curCalcularPorcentaje(runtime::Currency p_curImporte, runtime::Currency p_curPorcentaje)
{
    // The product of two amounts of four decimals has eight; a percentage
    // takes two more off. One exact division, then the rounding to cents.
    const __int128 product = static_cast<__int128>(p_curImporte.raw()) * p_curPorcentaje.raw();
    const __int128 divisor = static_cast<__int128>(runtime::Currency::Scale) * 100;
    __int128 quotient = product / divisor;
    const __int128 rest = product % divisor;
    if ((rest < 0 ? -rest : rest) * 2 >= divisor) quotient += product < 0 ? -1 : 1;
    if (quotient > INT64_MAX || quotient < INT64_MIN) {
        platform::MsgBox(runtime::standardDescription(runtime::err::Overflow), platform::vb::Information);
        return {};
    }
    return FCC::curRedondear(runtime::Currency::fromRaw(static_cast<std::int64_t>(quotient)), 2);
}

bool booImporteDentroMargen(runtime::Currency p_curA, runtime::Currency p_curB, runtime::Currency p_curMargen)
{
    bool result = false;
    platform::guarded("Obtener Valores Partidas", [&] {
        if (p_curA.isNegative() != p_curB.isNegative()) return;
        runtime::Currency a, b, low, high;
        runtime::Error error;
        if (!runtime::Currency::abs(p_curA, a, &error) || !runtime::Currency::abs(p_curB, b, &error) ||
            !runtime::Currency::subtract(b, p_curMargen, low, &error) ||
            !runtime::Currency::add(b, p_curMargen, high, &error))
            throw platform::Failure(error.description, static_cast<int>(error.number));
        result = low <= a && a <= high;
    });
    return result;
}

std::string strFecha_PAN_AAAAMMDD(const std::string& p_strFecha)
{
    std::string date = p_strFecha;
    if (date.empty()) return {};
    if (basetext::charCount(date) != 10) date = FCC::strNormalizarFecha(date);
    if (date.size() != 10) return {};
    return date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
}

void NuevoCampoBD(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                  const std::string& p_strTipo)
{
    platform::guarded("NuevoCampoBD", [&] {
        if (hasField(p_Dtb, p_strTabla, p_strCampo)) return;
        db::Error error;
        if (!p_Dtb.createField(p_strTabla, fieldOfDeclaredType(p_strCampo, p_strTipo), error)) raise(error);
    });
}

bool CambioTipoCampoBD(const std::string& p_strRuta, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strTipo)
{
    return platform::guarded("CambioTipoCampoBD", [&] {
        db::Database database;
        db::Error error;
        if (!database.open(p_strRuta, {.exclusive = true}, error)) raise(error);
        if (!hasField(database, p_strTabla, p_strCampo)) {
            db::fail(error, db::jet::ItemNotFound, p_strCampo);
            raise(error);
        }
        const std::string aux = "AUX";
        const std::string table = db::quoteSqlName(p_strTabla);
        const std::string column = db::quoteSqlName(p_strCampo);
        const std::string auxColumn = db::quoteSqlName(aux);
        db::ScopedTransaction transaction(database, error);
        if (!transaction.isActive()) raise(error);
        // The values go to the temporary column and back by name, so the
        // column may change its place in the table without any value moving
        // to another column.
        const auto run = [&](const std::string& sql) {
            if (!database.execute(sql, error)) raise(error);
        };
        if (!database.createField(p_strTabla, fieldOfDeclaredType(aux, p_strTipo), error)) raise(error);
        run("UPDATE " + table + " SET " + auxColumn + " = " + column);
        run("ALTER TABLE " + table + " DROP COLUMN " + column);
        if (!database.createField(p_strTabla, fieldOfDeclaredType(p_strCampo, p_strTipo), error)) raise(error);
        run("UPDATE " + table + " SET " + column + " = " + auxColumn);
        run("ALTER TABLE " + table + " DROP COLUMN " + auxColumn);
        if (!transaction.commit(error)) raise(error);
        return true;
    });
}

bool booGENERAR_REGISTRO(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                         const runtime::Collection& p_colDatos, std::string& p_strRegistro)
{
    p_strRegistro.clear();
    return platform::guarded("booGENERAR_REGISTRO", [&] {
        const books::BookServices& services = books::bookServices();
        if (!services.objetos || !services.formatos) throw platform::Failure("Gestor de objetos o de formatos no disponible.");
        runtime::Collection values;
        for (const runtime::Variant& name : p_colObjetos) {
            const std::string* object = name.stringPtr();
            if (!object) throw platform::Failure(runtime::standardDescription(runtime::err::TypeMismatch));
            const runtime::Variant* instance = p_colDatos.find(*object);
            const runtime::Collection* values_of = instance ? instance->collectionPtr() : nullptr;
            if (!values_of) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall));
            runtime::Collection part;
            if (!services.objetos->booObtenerMAC_FIC(*values_of, *object, part)) return false;
            for (std::int32_t i = 1; i <= part.count(); ++i) {
                const std::string* key = part.keyAt(i);
                runtime::Error error;
                const bool added = key ? values.add(*part.find(i), *key, &error) : values.add(*part.find(i), &error);
                if (!added) throw platform::Failure(error.description, static_cast<int>(error.number));
            }
        }
        p_strRegistro = services.formatos->strMAC_FTO(p_strFormato, values);
        return !p_strRegistro.empty();
    });
}

}  // namespace TQ340_MAIN
