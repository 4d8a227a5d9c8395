// The message manager: held groups, on-demand reads and the recent-message cache.
#include "messages/clsGestorMensajes.h"

#include "runtime/Text.h"
#include "messages/MessagesSupport.h"
#include "platform/Failure.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "platform/db/ScopedTransaction.h"

namespace {

// The text of a column of the current row; Null is a value that cannot be stored.
std::string columnText(const db::Recordset& rs, const std::string& column)
{
    runtime::Variant value;
    db::Error error;
    if (!rs.value(column, value, error)) platform::raiseFailure(error);
    std::string text;
    runtime::Error rtError;
    platform::check(value.toString(text, &rtError), rtError);
    return text;
}

}  // namespace

// The variable set exists from the start because texts are passed through it even when no year was
// ever given.
clsGestorMensajes::clsGestorMensajes() : m_variables(std::make_unique<clsGestorVariables>()) {}

clsGestorMensajes::~clsGestorMensajes()
{
    platform::quietly([&] {
        m_tablaGlobal.Inicializar();
        m_tablaLocal.Inicializar();
        m_colCache.clear();
        m_variables.reset();
        closeConnection();
    });
}

void clsGestorMensajes::closeConnection()
{
    // The prepared statement belongs to the connection being left, so it is closed first, and its
    // SQL text is cleared so that prepareReading cannot take it for a current one.
    m_lectura.close();
    m_strSQLLectura.clear();
    // Only a connection opened by this manager is closed.
    if (m_booConexionPropia) m_conexion->close();
    // A shared connection is left to its owner.
    m_conexion = std::make_shared<db::Database>();
    // The fresh, unopened database is the manager's own. m_conexion is thus never null, and a
    // failed connection later shows as one that is not open.
    m_booConexionPropia = true;
}

bool clsGestorMensajes::booIniciarCarga(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal,
                                        std::int32_t p_lngEjercicio, std::string& p_strGlobal, std::string& p_strLocal)
{
    return platform::guarded("Inicializar gestor Mensajes", [&] {
        p_strGlobal = runtime::trimUpper(p_strTablaGlobal);
        p_strLocal = runtime::trimUpper(p_strTablaLocal);
        // Without a positive year the present variables are kept. With 2024 a new set is built, so
        // that a year from an earlier start cannot remain beside the new one.
        if (p_lngEjercicio > 0) {
            // Texts loaded from now on carry this year.
            m_variables = std::make_unique<clsGestorVariables>();
            return m_variables->booAgregarVariable("EJERCICIO", std::to_string(p_lngEjercicio));
        }
        return true;
    });
}

bool clsGestorMensajes::booCargarGrupos(const std::string& p_strGlobal, const std::string& p_strLocal)
{
    // Both groups under one shared lock of the file.
    const db::ReadTransaction reading(*m_conexion);
    // A fault in the global group ends here: the local group is not read and the cache is left as
    // it was.
    if (!loadGroup(p_strGlobal, m_tablaGlobal)) return false;
    if (!loadGroup(p_strLocal, m_tablaLocal)) return false;
    // The cache keys hold group, code and language but neither year nor database, so texts
    // remembered from an earlier start would otherwise be served after a change.
    return platform::guarded("Inicializar gestor Mensajes", [&] {
        while (m_colCache.count() > 0) m_colCache.remove(1);
    });
}

bool clsGestorMensajes::booIniciar(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal,
                                   std::int32_t p_lngEjercicio, const std::function<void()>& p_conectar)
{
    std::string global;
    std::string local;
    // A fault in the names or the year is only noted here; the old connection is still replaced,
    // and the groups are loaded only if nothing failed.
    bool failed = !booIniciarCarga(p_strTablaGlobal, p_strTablaLocal, p_lngEjercicio, global, local);

    // Closing must come before p_conectar: it puts a new database in m_conexion, which would throw
    // away a connection set up earlier.
    platform::quietly([&] { closeConnection(); });
    if (!platform::guarded("Conectar Servidor de Mensajes", p_conectar)) failed = true;

    return !failed && booCargarGrupos(global, local);
}

bool clsGestorMensajes::booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal, std::int32_t p_lngEjercicio)
{
    return booIniciar(p_strTablaGlobal, p_strTablaLocal, p_lngEjercicio, [&] {
        db::Error error;
        db::OpenOptions options;
        options.readOnly = true;
        options.exclusive = false;
        if (!m_conexion->open(p_strBaseDatos, options, error)) platform::raiseFailure(error);
    });
}

bool clsGestorMensajes::booInicializar(std::shared_ptr<db::Database> p_conexion, const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal, std::int32_t p_lngEjercicio)
{
    return booIniciar(p_strTablaGlobal, p_strTablaLocal, p_lngEjercicio, [&] {
        // A null or closed connection is refused as a failure, so booIniciar returns false and
        // keeps its own unopened database.
        if (!p_conexion || !p_conexion->isOpen())
            throw platform::Failure(db::jetDescription(db::jet::ObjectClosed),
                                    static_cast<int>(db::jet::ObjectClosed));
        m_conexion = std::move(p_conexion);
        // Marks the connection as borrowed, so closeConnection drops the pointer without closing
        // it for its other users.
        m_booConexionPropia = false;
    });
}

bool clsGestorMensajes::loadGroup(const std::string& p_strGrupo, clsTablaMensajes& p_tabla)
{
    const std::string group = runtime::trimUpper(p_strGrupo);
    bool failed = false;
    db::Statement statement;
    db::Recordset rs;
    if (!platform::guarded("Cargar Tabla", [&] {
            // The old messages go before the query runs, so a load that fails here leaves the
            // group empty or without its new messages, not with the former ones.
            p_tabla.Inicializar();
            p_tabla.strNombre(group);
            db::Error error;
            const std::string sql = "SELECT * FROM " + db::quoteSqlName(m_strTabla) + " WHERE " +
                                    db::quoteSqlName(m_strCampoObjeto) + " = ?";
            if (!m_conexion->prepare(sql, statement, error)) platform::raiseFailure(error);
            // The group name is bound as a value; the table and column names cannot be bound and
            // are quoted into the SQL instead.
            if (!statement.bindText(1, group, error)) platform::raiseFailure(error);
            if (!m_conexion->openRecordset(statement, rs, error, db::RecordsetType::ForwardOnly)) platform::raiseFailure(error);
        }))
        return false;

    while (!rs.isEOF()) {
        // A row that cannot be stored fails the load; the others are still read.
        if (!platform::guarded("Cargar Tabla", [&] {
                runtime::Variant code;
                db::Error error;
                if (!rs.value(m_strCampoCodigo, code, error)) platform::raiseFailure(error);
                std::int32_t number = 0;
                runtime::Error rtError;
                // A code that is no whole number raises a failure here, before the texts of its
                // row are read.
                platform::check(code.toLong(number, &rtError), rtError);
                const std::string castilian = m_variables->strReemplazarVariables(columnText(rs, m_strCampoCas));
                const std::string basque = m_variables->strReemplazarVariables(columnText(rs, m_strCampoEus));
                return p_tabla.booAgregarMensaje(number, castilian, basque);
            }))
            failed = true;
        // The step to the next row has its own guard, so it also happens after a row that could
        // not be stored.
        if (!platform::guarded("Cargar Tabla", [&] {
                db::Error error;
                if (!rs.moveNext(error)) platform::raiseFailure(error);
            })) {
            failed = true;
            // If the step fails the end may never be reached, and going on could repeat the same
            // row for ever.
            break;
        }
    }
    rs.close();
    return !failed;
}

bool clsGestorMensajes::booCargarTablaMensajes(const std::string& p_strNombre)
{
    const std::string name = runtime::trimUpper(p_strNombre);
    if (name.empty()) return false;
    // The group already held is not read again, so repeated calls with the same name cost no
    // query.
    if (name == m_tablaLocal.strNombre()) return true;
    return loadGroup(name, m_tablaLocal);
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                                          const std::string& p_strIdioma)
{
    std::string text;
    platform::guarded("Obtener Mensaje", [&] {
        const std::string group = runtime::trimUpper(p_strObjeto);
        const std::string language = messages::languageLetter(p_strIdioma);
        // The two held groups are answered from memory alone: a code missing there is not looked
        // up in the database. Any other group goes through the cache and a single read.
        if (group == m_tablaGlobal.strNombre())
            text = m_tablaGlobal.strMensaje(p_lngCodigo, language);
        else if (group == m_tablaLocal.strNombre())
            text = m_tablaLocal.strMensaje(p_lngCodigo, language);
        else
            text = strMensajeInmediato(group, p_lngCodigo, language);
    });
    return runtime::trim(text);
}

void clsGestorMensajes::prepareReading()
{
    const std::string sql = "SELECT * FROM " + db::quoteSqlName(m_strTabla) + " WHERE " +
                            db::quoteSqlName(m_strCampoObjeto) + " = ? AND " + db::quoteSqlName(m_strCampoCodigo) +
                            " = ?";
    // The SQL is rebuilt on each call and compared, so a changed table or column name leads to a
    // new statement, while unchanged names reuse the prepared one.
    if (m_lectura.isPrepared() && sql == m_strSQLLectura) return;
    m_lectura.close();
    m_strSQLLectura.clear();
    db::Error error;
    if (!m_conexion->prepare(sql, m_lectura, error)) platform::raiseFailure(error);
    // Stored only after the preparation succeeded; after a failure the text stays empty and the
    // next call prepares again.
    m_strSQLLectura = sql;
}

std::string clsGestorMensajes::strMensajeInmediato(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                                                   const std::string& p_strIdioma)
{
    std::string text;
    platform::guarded("Mensaje Inmediato", [&] {
        const std::string group = runtime::trimUpper(p_strObjeto);
        const std::string language = runtime::trimUpper(p_strIdioma);
        // Code 12 of group DECLARANTE in Basque gives "DECLARANTE_000012_E". The language is part
        // of the key because each language's text is held separately.
        const std::string key = group + "_" + messages::sixDigits(p_lngCodigo) + "_" + language;
        if (const runtime::Variant* cached = m_colCache.find(runtime::Collection::Index(key))) {
            if (const std::string* held = cached->stringPtr()) {
                text = *held;
                return;
            }
        }

        // Checked after the cache, so texts already remembered are still served when the
        // connection is closed.
        if (!m_conexion->isOpen())
            throw platform::Failure(db::jetDescription(db::jet::ObjectClosed), static_cast<int>(db::jet::ObjectClosed));
        prepareReading();
        db::Error error;
        if (!m_lectura.bindText(1, group, error)) platform::raiseFailure(error);
        if (!m_lectura.bindInt64(2, p_lngCodigo, error)) platform::raiseFailure(error);
        db::Recordset rs;
        if (!m_conexion->openRecordset(m_lectura, rs, error, db::RecordsetType::ForwardOnly)) platform::raiseFailure(error);
        ++m_lngLecturas;
        // No row means no such message: the text stays empty, no box is shown and nothing is
        // cached.
        if (rs.isEOF()) return;
        const std::string read = columnText(rs, language == "E" ? m_strCampoEus : m_strCampoCas);
        rs.close();
        text = m_variables->strReemplazarVariables(read);

        // Only texts found are remembered: a missing message is asked for again.
        if (text.empty()) return;
        // Remembering the text is a convenience: `text` is already set, so a fault in the cache
        // does not cost the caller the message.
        platform::quietly([&] {
            // At the limit the first entry makes room for the new one. A hit does not move an
            // entry, so the order of adding decides what goes, not the last use.
            if (m_colCache.count() >= kMaximoCache) m_colCache.remove(1);
            m_colCache.add(runtime::Variant(text), key);
        });
    });
    return runtime::trim(text);
}
