// Network access: user slots held by fcntl locks, the shared or exclusive
// network database and the record locks of its table BLOQUEOS.

#include "app/clsGestorRed.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Failure.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kTitulo = "Ardenako Kontseilua";
constexpr const char* kSeccion = "Configuracion Red";
constexpr int kUltimoUsuario = 9999;

std::string nombreUsuario(int numero)
{
    char name[32];
    std::snprintf(name, sizeof name, "Usuario_%04d.TXT", numero);
    return name;
}

// A slot name as this program writes it. A holder read from the lock table
// that is not one names no slot file: it is never turned into a path.
bool esNombreUsuario(const std::string& nombre)
{
    if (nombre.size() != 16 || nombre.compare(0, 8, "Usuario_") != 0 || nombre.compare(12, 4, ".TXT") != 0)
        return false;
    for (int i = 8; i < 12; ++i)
        if (nombre[i] < '0' || nombre[i] > '9') return false;
    return nombre != "Usuario_0000.TXT";
}

// Opens and locks a slot file: the descriptor, or -1. A file that another
// holder unlinked while we were taking it is not the slot any more, so the
// lock counts only when the path still names the locked file.
int tomarFichero(const std::string& ruta, bool crear)
{
    for (int intento = 0; intento < 3; ++intento) {
        const int fd = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC | (crear ? O_CREAT : 0), 0666);
        if (fd < 0) return -1;
        if (!platform::lockWholeFile(fd)) {
            ::close(fd);
            return -1;
        }
        if (platform::stillNamesFile(fd, ruta)) return fd;
        ::close(fd);
        if (!crear) return -1;
    }
    return -1;
}

// Removes a slot file while holding its lock, so nobody can be holding it.
void borrarFicheroTomado(int fd, const std::string& ruta)
{
    ::unlink(ruta.c_str());
    ::close(fd);
}

bool ejecutar(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& valores)
{
    return QLG_BAS::booEjecutarEnlazado(database, sql, valores);
}

}  // namespace

namespace app {

bool booSlotOcupado(const std::string& p_strRutaFichero)
{
    const int fd = ::open(p_strRutaFichero.c_str(), O_RDWR | O_CLOEXEC);
    // Only a file that is gone is free: one we may not open (another
    // account's slot on a shared folder, an I/O error) may well be held.
    if (fd < 0) return errno != ENOENT;
    const bool held = !platform::lockWholeFile(fd);
    ::close(fd);
    return held;
}

}  // namespace app

clsGestorRed::clsGestorRed()
{
    m_strCarpetaUsuarios = QLG_FIC::strComponerRuta(platform::installationFolder(), "_Usuarios");
    LeerConfiguracionRed();
}

clsGestorRed::~clsGestorRed()
{
    platform::quietly([&] {
        Desconectar();
        EliminarUsuario();
    });
}

bool clsGestorRed::booConectado() const { return !m_booGestionRed || (m_Dtb && m_Dtb->isOpen()); }

bool clsGestorRed::booActivo() const { return !m_booGestionRed || m_fdUsuario >= 0; }

std::string clsGestorRed::strRutaFicheroUsuario(const std::string& p_strNombre) const
{
    return QLG_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strNombre);
}

void clsGestorRed::LeerConfiguracionRed()
{
    // The settings files are the INI files of the installation folder, the
    // writable stand-in of the program folder.
    const std::string carpeta = platform::installationFolder();
    runtime::Collection ficheros;
    if (!QLG_FIC::booObtenerListaArchivos(carpeta, "*.INI", ficheros)) return;
    for (std::int32_t i = 1; i <= ficheros.count(); ++i) {
        const runtime::Variant* item = ficheros.find(i);
        std::string nombre;
        if (!item || !item->toString(nombre)) continue;
        const std::string ruta = QLG_FIC::strComponerRuta(carpeta, nombre);
        const std::string habilitado = runtime::toUpper(QLG_FINI::strLeerClaveIni(ruta, kSeccion, "Habilitado", ""));
        if (habilitado != "SI" && habilitado != "NO") continue;
        m_booGestionRed = habilitado == "SI";
        const std::string usuarios = QLG_FINI::strLeerClaveIni(ruta, kSeccion, "Carpeta Usuarios", "");
        if (!usuarios.empty()) m_strCarpetaUsuarios = usuarios;
        m_strFicheroConfiguracion = ruta;
        return;
    }
}

bool clsGestorRed::booInicializar(std::string& p_strCarpetaUsuarios)
{
    p_strCarpetaUsuarios = runtime::trim(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.empty()) m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    QLG_FIC::booCrearRuta(m_strCarpetaUsuarios);
    if (!booCrearUsuario()) return false;
    return booActivo();
}

bool clsGestorRed::booCrearUsuario()
{
    if (!m_booGestionRed) {
        platform::MsgBox(runtime::systemText("app.networkOff", {m_strFicheroConfiguracion}), platform::vb::Exclamation,
                         kTitulo);
        return true;
    }
    bool held = false;
    platform::guarded("Crear Usuario", [&] {
        for (int n = 1; n <= kUltimoUsuario && !held; ++n) held = booAbrirFicheroUsuario(nombreUsuario(n));
    });
    return held;
}

bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strNombre)
{
    const int fd = tomarFichero(strRutaFicheroUsuario(p_strNombre), true);
    if (fd < 0) return false;
    EliminarUsuario();
    m_fdUsuario = fd;
    m_strNombreUsuario = p_strNombre;
    return true;
}

bool clsGestorRed::booConectar(bool p_booExclusivo)
{
    if (!m_booGestionRed) return true;
    if (!booActivo()) {
        platform::MsgBox(runtime::systemText("app.userNotRegistered"), platform::vb::Information);
        return false;
    }
    Desconectar();
    if (strBD_RED.empty()) {
        platform::MsgBox(runtime::systemText("app.networkDatabaseNotSet"), platform::vb::OKOnly);
        return false;
    }
    auto database = std::make_unique<db::Database>();
    db::Error error;
    if (!database->open(strBD_RED, {p_booExclusivo, false}, error)) {
        Desconectar();
        return false;
    }
    m_Dtb = std::move(database);
    // Rows left by an earlier program that held this slot, or, with every
    // other program out, every row.
    if (p_booExclusivo) ejecutar(*m_Dtb, "DELETE FROM BLOQUEOS", {});
    else EliminarBloqueosUsuario(m_strNombreUsuario);
    return true;
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

bool clsGestorRed::booConectarAccesoExclusivo()
{
    if (booConectar(true)) return true;
    booConectar(false);
    return false;
}

bool clsGestorRed::booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor)
{
    return m_Dtb && m_Dtb->isOpen() &&
           ejecutar(*m_Dtb, "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)",
                    {p_strObjeto, p_strValor, m_strNombreUsuario});
}

std::string clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor)
{
    std::string holder;
    if (!m_Dtb || !m_Dtb->isOpen()) return holder;
    platform::quietly([&] {
        db::Statement statement;
        db::Recordset rs;
        db::Error error;
        if (m_Dtb->prepare("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", statement, error) &&
            statement.bindText(1, p_strObjeto, error) && statement.bindText(2, p_strValor, error) &&
            m_Dtb->openRecordset(statement, rs, error, db::RecordsetType::ForwardOnly) && !rs.isEOF())
            rs.text(0, holder);
    });
    return holder;
}

bool clsGestorRed::booBloquear(const std::string& p_strObjeto, const std::string& p_strValor)
{
    if (!m_booGestionRed) return true;
    const std::string objeto = runtime::trimUpper(p_strObjeto);
    std::string valor = runtime::trimUpper(p_strValor);
    if (objeto.empty()) {
        platform::MsgBox(runtime::systemText("app.lockObjectMissing"), platform::vb::Exclamation, "Red");
        return false;
    }
    if (valor.empty()) valor = "-";
    if (booInsertarBloqueo(objeto, valor)) return true;

    const std::string holder = strUsuarioBloqueo(objeto, valor);
    if (!holder.empty() && runtime::trimUpper(holder) == runtime::trimUpper(m_strNombreUsuario)) return true;
    if (holder.empty()) return false;
    if (booUsuarioEnLinea(holder)) return false;
    return booInsertarBloqueo(objeto, valor);
}

bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario)
{
    strUsuarioenLinea.clear();
    if (esNombreUsuario(p_strUsuario)) {
        const std::string ruta = strRutaFicheroUsuario(p_strUsuario);
        if (app::booSlotOcupado(ruta)) {
            strUsuarioenLinea = p_strUsuario;
            return true;
        }
        // The holder is gone: its stale file goes too, taken under its lock
        // so that a program claiming the slot right now keeps its own.
        const int fd = tomarFichero(ruta, false);
        if (fd >= 0) borrarFicheroTomado(fd, ruta);
    }
    EliminarBloqueosUsuario(p_strUsuario);
    return false;
}

void clsGestorRed::EliminarBloqueosUsuario(const std::string& p_strUsuario)
{
    if (!m_Dtb || !m_Dtb->isOpen()) return;
    platform::quietly([&] {
        if (p_strUsuario.empty()) ejecutar(*m_Dtb, "DELETE FROM BLOQUEOS", {});
        else ejecutar(*m_Dtb, "DELETE FROM BLOQUEOS WHERE USUARIO = ?", {p_strUsuario});
    });
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor)
{
    if (!m_booGestionRed || !m_Dtb || !m_Dtb->isOpen() || m_strNombreUsuario.empty()) return;
    const std::string objeto = runtime::trimUpper(p_strObjeto);
    const std::string valor = runtime::trimUpper(p_strValor);
    // Only this program's own rows: a lock another running program holds is
    // never released from here.
    platform::quietly([&] {
        if (objeto.empty() && valor.empty()) EliminarBloqueosUsuario(m_strNombreUsuario);
        else if (!valor.empty())
            ejecutar(*m_Dtb, "DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ? AND USUARIO = ?",
                     {objeto, valor, m_strNombreUsuario});
        else
            ejecutar(*m_Dtb, "DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?", {objeto, m_strNombreUsuario});
    });
}

void clsGestorRed::Desconectar()
{
    platform::quietly([&] {
        Desbloquear("", "");
        if (m_Dtb) m_Dtb->close();
        m_Dtb.reset();
    });
}

void clsGestorRed::EliminarUsuario()
{
    if (m_fdUsuario >= 0) borrarFicheroTomado(m_fdUsuario, strRutaFicheroUsuario(m_strNombreUsuario));
    m_fdUsuario = -1;
    m_strNombreUsuario.clear();
}
