// The message manager: every user-visible text by message group, number and
// language. Two groups (global and local) are held in memory with their
// placeholders already replaced; other groups are read on demand through a
// read-only connection (the manager's own, or one it is handed and shares
// with its owner) and kept in a first-in-first-out cache of the 500 latest
// texts. Missing messages give "".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/clsGestorVariables.h"
#include "messages/clsTablaMensajes.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGestorMensajes : public runtime::Object {
public:
    // Most texts the recent-message cache holds.
    static constexpr std::int32_t kMaximoCache = 500;

    clsGestorMensajes();
    ~clsGestorMensajes() override;
    std::string typeName() const override { return "clsGestorMensajes"; }

    // Names of the message table and its columns.
    const std::string& strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(const std::string& value) { m_strCampoCas = value; }
    const std::string& strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(const std::string& value) { m_strCampoEus = value; }
    const std::string& strCampoObjeto() const { return m_strCampoObjeto; }
    void strCampoObjeto(const std::string& value) { m_strCampoObjeto = value; }
    const std::string& strCampoCodigo() const { return m_strCampoCodigo; }
    void strCampoCodigo(const std::string& value) { m_strCampoCodigo = value; }
    const std::string& strTabla() const { return m_strTabla; }
    void strTabla(const std::string& value) { m_strTabla = value; }

    // Opens the database shared and read-only, registers EJERCICIO (when the
    // year is above 0) and loads the two groups; true when nothing failed.
    bool booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                        const std::string& p_strTablaLocal, std::int32_t p_lngEjercicio);
    // The same over a connection already open, which the manager shares and
    // never closes: its owner keeps it open while texts are read on demand.
    bool booInicializar(std::shared_ptr<db::Database> p_conexion, const std::string& p_strTablaGlobal,
                        const std::string& p_strTablaLocal, std::int32_t p_lngEjercicio);
    // Holds another group in the local table.
    bool booCargarTablaMensajes(const std::string& p_strNombre);
    // The trimmed text, from the held groups or else on demand; "" when the
    // message does not exist.
    std::string strMensaje(const std::string& p_strObjeto, std::int32_t p_lngCodigo, const std::string& p_strIdioma);
    // The text read on demand (or from the cache), trimmed.
    std::string strMensajeInmediato(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                                    const std::string& p_strIdioma);

    // What is held, for tests and diagnostics.
    const clsTablaMensajes& globalTable() const { return m_tablaGlobal; }
    const clsTablaMensajes& localTable() const { return m_tablaLocal; }
    std::int32_t cachedMessageCount() const { return m_colCache.count(); }
    // How many times the database was asked for one message.
    std::int64_t immediateReadCount() const { return m_lngLecturas; }

private:
    bool loadGroup(const std::string& p_strGrupo, clsTablaMensajes& p_tabla);
    bool booIniciarCarga(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal,
                         std::int32_t p_lngEjercicio, std::string& p_strGlobal, std::string& p_strLocal);
    bool booCargarGrupos(const std::string& p_strGlobal, const std::string& p_strLocal);
    // Both ways of starting: the groups' names, the old connection closed,
    // `p_conectar` setting the new one (it raises a failure when it cannot),
    // then both groups loaded.
    bool booIniciar(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal,
                    std::int32_t p_lngEjercicio, const std::function<void()>& p_conectar);
    void closeConnection();
    void prepareReading();

    std::string m_strCampoCas = "TXT_CAS";
    std::string m_strCampoEus = "TXT_EUS";
    std::string m_strCampoObjeto = "OBJETO";
    std::string m_strCampoCodigo = "CODIGO";
    std::string m_strTabla = "MENSAJES";

    // Never null; closed by the manager only when it opened it itself.
    std::shared_ptr<db::Database> m_conexion = std::make_shared<db::Database>();
    bool m_booConexionPropia = true;
    clsTablaMensajes m_tablaGlobal;
    clsTablaMensajes m_tablaLocal;
    runtime::Collection m_colCache;
    std::unique_ptr<clsGestorVariables> m_variables;

    // The on-demand read, prepared once for the SQL it was prepared from.
    db::Statement m_lectura;
    std::string m_strSQLLectura;
    std::int64_t m_lngLecturas = 0;
};
