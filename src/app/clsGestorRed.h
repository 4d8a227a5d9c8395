// Keeps the users of one work folder apart. Each running program holds a
// numbered slot file of the users' folder (Usuario_0001.TXT ...) under an
// fcntl lock for its whole life: a slot is free exactly when its lock can be
// taken, and a holder that died has let its lock go. Every program keeps the
// network database open shared; an operation that needs the others out opens
// it exclusively. Record locks are rows of BLOQUEOS (object, value, holder's
// slot name) whose unique key refuses a second holder; a lock whose holder is
// no longer running is taken over.
#pragma once

#include "runtime/Object.h"

#include <memory>
#include <string>

namespace db {
class Database;
}

class clsGestorRed : public runtime::Object {
public:
    clsGestorRed();
    ~clsGestorRed() override;  // Desconectar, then EliminarUsuario
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;
    std::string typeName() const override { return "clsGestorRed"; }

    // Management off: always true. On: while the network database is open /
    // while a slot is held.
    bool booConectado() const;
    bool booActivo() const;

    // Claims the lowest free slot of the users' folder (the argument, trimmed
    // in place, when not empty). True when a slot is held.
    bool booInicializar(std::string& p_strCarpetaUsuarios);
    bool booConectarAccesoCompartido();
    // False when another program has the database open; the connection is
    // then shared again.
    bool booConectarAccesoExclusivo();
    // Object and value are trimmed and in capitals; an empty value is "-".
    // False when a running program holds the lock (its slot name is then in
    // strUsuarioenLinea).
    bool booBloquear(const std::string& p_strObjeto, const std::string& p_strValor);
    // Releases this program's own locks only: both empty, all of them; an
    // object alone, those of that object; object and value, that one.
    void Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor);

    std::string strBD_RED;
    std::string strUsuarioenLinea;

    // The held slot's file name ("" when none) and the users' folder.
    const std::string& strNombreUsuario() const { return m_strNombreUsuario; }
    const std::string& strCarpetaUsuarios() const { return m_strCarpetaUsuarios; }
    // Whether the settings switched the network management off.
    bool booGestionRed() const { return m_booGestionRed; }
    // The open network database, or null.
    db::Database* Dtb() const { return m_Dtb.get(); }

private:
    void LeerConfiguracionRed();
    bool booCrearUsuario();
    bool booAbrirFicheroUsuario(const std::string& p_strNombre);
    bool booConectar(bool p_booExclusivo);
    void Desconectar();
    void EliminarUsuario();
    void EliminarBloqueosUsuario(const std::string& p_strUsuario);
    bool booUsuarioEnLinea(const std::string& p_strUsuario);
    std::string strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    bool booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    std::string strRutaFicheroUsuario(const std::string& p_strNombre) const;

    bool m_booGestionRed = true;
    std::string m_strFicheroConfiguracion;
    std::string m_strCarpetaUsuarios;
    int m_fdUsuario = -1;
    std::string m_strNombreUsuario;
    std::unique_ptr<db::Database> m_Dtb;
};

namespace app {
// Whether a slot file of the users' folder is held by a running program: its
// lock cannot be taken, or the file cannot be opened for any reason but its
// absence. A missing file is no holder.
bool booSlotOcupado(const std::string& p_strRutaFichero);
}  // namespace app
