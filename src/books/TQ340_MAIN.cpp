// Shared procedures of the start-up module used by the invoice books.
#include "books/TQ340_MAIN.h"

#include "runtime/Text.h"
#include "base/FCC.h"
#include "books/BookServices.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"

#include <cstdlib>
#include <vector>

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
    if (runtime::charCount(date) != 10) date = FCC::strNormalizarFecha(date);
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

namespace {

void addField(runtime::Collection& values, const std::string& text, std::int32_t field)
{
    runtime::Error error;
    if (!values.add(runtime::Variant(text), "K_" + std::to_string(field), &error))
        throw platform::Failure(error.description, static_cast<int>(error.number));
}

// The custom file forms of one entity's properties whose tag reads
// "MAC:<kind>:<field>[:<field>]".
void customFields(objects::clsgestorObjetos& objects, const std::string& entity, const runtime::Collection& record,
                  runtime::Collection& values, bool& endsInX)
{
    const runtime::Variant* item = record.find(entity);
    const runtime::Collection* instance = item ? item->collectionPtr() : nullptr;
    if (!instance) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
    runtime::Collection properties;
    objects.ObtenerListaPropiedades(entity, properties);
    for (const runtime::Variant& name : properties) {
        const std::string property = *name.stringPtr();
        const std::string tag = objects.strTag(entity, property);
        std::vector<std::string> pieces;
        for (std::size_t from = 0;;) {
            const std::size_t colon = tag.find(':', from);
            pieces.push_back(runtime::trim(tag.substr(from, colon == std::string::npos ? std::string::npos : colon - from)));
            if (colon == std::string::npos) break;
            from = colon + 1;
        }
        if (pieces.size() < 2 || runtime::toUpper(pieces[0]) != "MAC") continue;
        const std::string kind = runtime::toUpper(pieces[1]);
        const auto fieldNumber = [&](std::size_t piece) {
            if (piece >= pieces.size()) throw platform::Failure(runtime::standardDescription(runtime::err::SubscriptOutOfRange));
            return static_cast<std::int32_t>(std::strtol(pieces[piece].c_str(), nullptr, 10));
        };
        const std::int32_t n = fieldNumber(2);
        if (kind == "FECHA" || kind == "SUPLIDOS") {
            std::string value;
            objects.RecuperarValor(entity, property, value, *instance);
            if (kind == "FECHA") {
                addField(values, strFecha_PAN_AAAAMMDD(value), n);
                continue;
            }
            addField(values, value, n);
            const runtime::Variant* common = record.find("LF_COM");
            if (!common || !common->collectionPtr())
                throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
            std::string supplied, key;
            objects.RecuperarValor("LF_COM", "COM_SUPLIDOS", supplied, *common->collectionPtr());
            objects.RecuperarValor("LF_COM", "COM_CLAVE_OPERACION", key, *common->collectionPtr());
            key = runtime::toUpper(runtime::trim(key));
            static const char* const cash[] = {"Z", "1", "2", "3", "4", "5", "6", "7", "8"};
            bool cashKey = false;
            for (const char* k : cash) cashKey = cashKey || key == k;
            if (!runtime::trim(supplied).empty() && !cashKey) endsInX = true;
            continue;
        }
        runtime::Currency amount;
        objects.RecuperarValor(entity, property, amount, *instance);
        runtime::Currency hundredfold;
        runtime::Error error;
        if (kind == "PORCENTAJE" || kind == "IMPORTE_SIGNO") {
            runtime::Currency magnitude = amount;
            if (kind == "IMPORTE_SIGNO" && !runtime::Currency::abs(amount, magnitude, &error))
                throw platform::Failure(error.description, static_cast<int>(error.number));
            if (!runtime::Currency::multiply(magnitude, 100, hundredfold, &error))
                throw platform::Failure(error.description, static_cast<int>(error.number));
            std::string text = FCC::strCUR_FIC(hundredfold, 0);
            if (kind == "PORCENTAJE") {
                if (text.size() > 5) text = text.substr(text.size() - 5);
                addField(values, text, n);
            } else {
                const std::int32_t m = fieldNumber(3);
                addField(values, amount.isNegative() ? "N" : "", n);
                addField(values, text, m);
            }
        } else if (kind == "IMPORTE_SIN_SIGNO") {
            std::string text = FCC::strCUR_FIC(amount, 2);
            std::erase_if(text, [](char c) { return c == '.' || c == ','; });
            addField(values, text, n);
        } else {
            platform::MsgBox("Tipo de conversión incorrecta: " + tag, platform::vb::Information);
            throw platform::Failure("Tipo de conversión incorrecta: " + tag);
        }
    }
}

}  // namespace

bool booGENERAR_REGISTRO(const std::string& p_strFormato, const runtime::Collection& p_colObjetos,
                         const runtime::Collection& p_colDatos, std::string& p_strRegistro)
{
    p_strRegistro.clear();
    return platform::guarded("booGENERAR_REGISTRO", [&] {
        const books::BookServices& services = books::bookServices();
        if (!services.objetos || !services.formatos)
            throw platform::Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
        runtime::Collection values;
        bool endsInX = false;
        for (const runtime::Variant& name : p_colObjetos) {
            const std::string* entity = name.stringPtr();
            if (!entity) throw platform::Failure(runtime::standardDescription(runtime::err::TypeMismatch));
            const runtime::Variant* instance = p_colDatos.find(*entity);
            const runtime::Collection* entityValues = instance ? instance->collectionPtr() : nullptr;
            if (!entityValues) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall));
            if (!services.objetos->booObtenerMAC_FIC(*entityValues, *entity, values)) return false;
            if (!platform::guarded("booGenerarCamposPersonalizados_MAC",
                                   [&] { customFields(*services.objetos, *entity, p_colDatos, values, endsInX); }))
                return false;
        }
        std::string record = services.formatos->strGenerarRegistro(p_strFormato, values);
        if (record.empty()) return false;
        if (endsInX) record = std::string(runtime::leftChars(record, 499)) + "X";
        p_strRegistro = record;
        return true;
    });
}

}  // namespace TQ340_MAIN
