#include "transfer/clsImportador340.h"

#include "app/TQ340_MAIN.h"
#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/clsDeclarante.h"
#include "formats/FormatosComun.h"
#include "formats/FormatsSnapshot.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "objects/WorkerDictionary.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/KernelCopy.h"
#include "platform/Folders.h"
#include "platform/MessageBoxCount.h"
#include "platform/OrderedWorkers.h"
#include "platform/PeriodicWriteBack.h"
#include "platform/ProgressPace.h"
#include "platform/TempFile.h"
#include "platform/UsableCpus.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Definitions.h"
#include "platform/db/JetSql.h"
#include "platform/db/ScopedTransaction.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "transfer/ConversionRegistro.h"
#include "transfer/RecordReadAhead.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <exception>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace transfer {

namespace {

constexpr const char* kTitulo = "Ardenako Kontseilua";

// Without windows: no progress, and the report accepts.
class SinVentanas final : public VentanasImportacion {
    class SinProgreso final : public ProgresoImportacion {
    public:
        void Inicializar(const std::string&, std::int64_t) override {}
        void Mostrar() override {}
        void EstablecerAvance(std::int64_t) override {}
        void EstablecerMensaje(const std::string&) override {}
        bool booCancelarPulsado() const override { return false; }
        void booCancelarPulsado(bool) override {}
        void Descargar() override {}
    };

public:
    std::unique_ptr<ProgresoImportacion> objProgreso() override { return std::make_unique<SinProgreso>(); }
    bool booInforme(const InformeImportacion& informe) override { return informe.lngProcesados > 0; }
};

std::shared_ptr<VentanasImportacion>& ventanas()
{
    static std::shared_ptr<VentanasImportacion> instaladas = std::make_shared<SinVentanas>();
    return instaladas;
}

objects::clsgestorObjetos& diccionario() { return *books::bookServices().objetos; }

std::string leer(const runtime::Collection& instancia, const std::string& entidad, const std::string& propiedad)
{
    std::string valor;
    diccionario().RecuperarValor(entidad, propiedad, valor, instancia);
    return valor;
}

void poner(runtime::Collection& instancia, const std::string& entidad, const std::string& propiedad,
           const runtime::Variant& valor)
{
    diccionario().AsignarValor(entidad, propiedad, valor, instancia);
}

// The number with a point between thousands, added to the text.
void añadirNumeroConMiles(std::string& p_strTexto, std::int64_t n)
{
    char cifras[24];
    const auto [fin, error] = std::to_chars(cifras, cifras + sizeof cifras, n < 0 ? -n : n);
    const std::size_t largo = static_cast<std::size_t>(fin - cifras);
    if (n < 0) p_strTexto += '-';
    for (std::size_t i = 0; i < largo; ++i) {
        if (i && (largo - i) % 3 == 0) p_strTexto += '.';
        p_strTexto += cifras[i];
    }
}

std::string rellenar(const std::string& texto, std::size_t ancho)
{
    std::string resultado = texto.substr(0, ancho);
    resultado.resize(ancho, ' ');
    return resultado;
}

// The book entity, record format and IGIC flag of a detail record's book:
// one for each book key, so that two records are of the same book when they
// have the same one.
struct TipoLibro {
    std::string entidad;
    std::string formato;
    bool igic;
};
const TipoLibro* tipoLibro(const std::string& clave)
{
    static const std::pair<const char*, TipoLibro> tabla[] = {
        {"E", {"LF_EXP", "2", false}}, {"F", {"LF_EXP", "2", true}}, {"R", {"LF_REC", "3", false}},
        {"S", {"LF_REC", "3", true}},  {"I", {"LF_BIN", "4", false}}, {"J", {"LF_BIN", "4", true}},
        {"U", {"LF_OPI", "5", false}},
    };
    for (const auto& fila : tabla)
        if (clave == fila.first) return &fila.second;
    return nullptr;
}

// Whether a record short of its 500 characters was cut inside a number it
// had begun: a number is never padded with blanks, while the blanks a text
// field or the record's tail lost (as a text editor strips them) come back
// as the padding. Records of no known kind, or whose format cannot be laid
// out, are taken as padded.
bool booNumeroCortado(const formats::clsProcesadorFicheros& p_objFormatos, const std::string& p_strFormato,
                      const std::string& p_strRegistro, std::size_t p_lngLeidos)
{
    const std::shared_ptr<const formats::RecordLayout> layout = p_objFormatos.recordLayout(p_strFormato);
    if (!layout) return false;
    const std::size_t corte = runtime::byteOffset(p_strRegistro, p_lngLeidos);
    for (const formats::RecordLayout::Place& campo : layout->places()) {
        if (campo.inicio >= corte || campo.inicio + campo.largo <= corte) continue;
        return campo.campo.campo && campo.campo.campo->strTipoCampo() == "NUM" &&
               !runtime::isBlank(std::string_view(p_strRegistro).substr(campo.inicio, corte - campo.inicio));
    }
    return false;
}

// The record format of a record, by its kind; empty for none known.
std::string formatoDe(const formats::FieldPlace& p_TipoRegistro, const formats::FieldPlace& p_ClaveLibro,
                      const std::string& p_strRegistro)
{
    const std::string tipo = runtime::trim(p_TipoRegistro.read(p_strRegistro));
    if (tipo == "1") return "1";
    if (tipo != "2") return {};
    const TipoLibro* libro = tipoLibro(runtime::trimUpper(p_ClaveLibro.read(p_strRegistro)));
    return libro ? libro->formato : std::string();
}

// A record's number as the window counts it, with thousands marks.
std::string strNumeroRegistro(std::int32_t p_lngRegistro)
{
    std::string numero;
    añadirNumeroConMiles(numero, p_lngRegistro);
    return numero;
}

// One record's block of the error file: an empty line, "R:" with the number
// of records processed before it and its text, an empty line, its findings.
void escribirBloqueErrores(std::ostream& p_Salida, std::int32_t p_lngProcesados, const std::string& p_strRegistro,
                           const std::string& p_strHallazgos)
{
    char numero[16];
    std::snprintf(numero, sizeof numero, "%08d", p_lngProcesados);
    const std::string bloque = "\r\nR:" + std::string(numero) + ":" + p_strRegistro + "\r\n\r\n" + p_strHallazgos;
    p_Salida << platform::fromUtf8Lossy(platform::CodePage::Ansi, bloque);
}

// The default work copy: the template copied under a new name into the
// installation folder and opened exclusively; at the end it is left as
// XUQIMP.MDB for the user.
class TemplateCopy final : public ImportWorkCopy {
public:
    db::Database* open() override
    {
        clsImportador340 importador;
        const std::string plantilla = books::clsGestorLibros().strDeclaracionBase();
        if (!QLG_FIC::booExisteFichero(plantilla)) {
            platform::MsgBox(importador.strMensaje(1, "No se encuentra el archivo") + "\r\n\r\n" + plantilla,
                             platform::vb::Information, "");
            return nullptr;
        }
        std::string motivo;
        if (!m_fichero.create("M340", ".TMP", platform::installationFolder(), &motivo) ||
            !QLG_FIC::booReemplazarFichero(plantilla, m_fichero.path(), motivo)) {
            platform::MsgBox(importador.strMensaje(3, "No se pudo crear la base de datos temporal") + "\r\n\r\n" +
                                 m_fichero.path(),
                             platform::vb::Information, "");
            return nullptr;
        }
        // It becomes XUQIMP.MDB at the end, flushed: its pages go to the disk
        // while the analysis writes them. The descriptor is opened before any
        // connection holds the file and closed once none does: closing it
        // while one did would drop the locks SQLite holds on the file.
        m_volcadoFd = ::open(m_fichero.path().c_str(), O_RDONLY | O_CLOEXEC);
        db::Error error;
        if (!m_base.open(m_fichero.path(), {.exclusive = true, .readOnly = false}, error)) {
            platform::MsgBox(error.description, platform::vb::Information, "");
            return nullptr;
        }
        // A scratch file, thrown away when anything fails: its writes need not
        // reach the disk before the refill of the return reads them, and a
        // large analysis must not sync each time its cache spills.
        m_base.executeNative("PRAGMA synchronous = OFF; PRAGMA cache_size = -32768;", error);
        if (m_volcadoFd >= 0) m_volcadoPeriodico.start(m_volcadoFd, std::chrono::milliseconds(250));
        return &m_base;
    }
    bool booCopiaDePlantilla() const override { return true; }
    bool booSerLibro(const std::string& p_strLibro) override
    {
        if (m_fichero.empty() || m_base.isOpen() || !booMismoDisco(m_fichero.path(), p_strLibro)) return false;
        // XUQIMP.MDB first, so that it is there whatever becomes of the book:
        // copied by the system and renamed, it goes to the disk on its own,
        // while the book waits for its own pages, sent there during the analysis.
        const std::string dejada = clsImportador340::strBaseImportada();
        platform::TempFile copia;
        std::error_code ec;
        if (!copia.createBeside(dejada, ".", ".NUEVO") || platform::copyIntoEmptyFile(m_fichero.path(), copia.path()) != 0)
            return false;
        std::filesystem::rename(copia.path(), dejada, ec);
        if (ec) return false;
        copia.release();
        std::string motivo;
        if (!QLG_FIC::booMoverFichero(m_fichero.path(), p_strLibro, motivo)) return false;
        m_fichero.release();
        return true;
    }
    std::string release() override
    {
        forgetStores();
        m_base.close();
        m_volcadoPeriodico.stop();
        // What the analysis left goes to the disk while the return's book is
        // filled from it.
        try {
            if (m_volcadoFd >= 0)
                m_volcado = std::async(std::launch::async, [fd = m_volcadoFd] { platform::startWriteBack(fd); });
        } catch (const std::system_error&) {
        }
        return m_fichero.path();
    }
    void finish() override
    {
        m_volcadoPeriodico.stop();
        if (m_volcado.valid()) m_volcado.wait();
        if (m_volcadoFd >= 0) ::close(m_volcadoFd);
        m_volcadoFd = -1;
        forgetStores();
        if (m_base.isOpen()) m_base.close();
        std::string motivo;
        // The work copy itself becomes XUQIMP.MDB, as a copy of it would, in
        // the same folder: only when it cannot be moved is it copied.
        if (!m_fichero.empty()) {
            if (QLG_FIC::booMoverFichero(m_fichero.path(), clsImportador340::strBaseImportada(), motivo))
                m_fichero.release();
            else
                QLG_FIC::booReemplazarFichero(m_fichero.path(), clsImportador340::strBaseImportada(), motivo);
        }
        m_fichero.remove();
    }
    ~TemplateCopy() override { finish(); }

private:
    // Whether the two files' folders are on one file system, where a file is renamed from one to the other.
    static bool booMismoDisco(const std::string& p_strFichero, const std::string& p_strOtro)
    {
        struct stat uno {}, otro {};
        const std::filesystem::path a(p_strFichero), b(p_strOtro);
        return ::stat(a.parent_path().c_str(), &uno) == 0 && ::stat(b.parent_path().c_str(), &otro) == 0 &&
               uno.st_dev == otro.st_dev;
    }
    platform::TempFile m_fichero;
    int m_volcadoFd = -1;
    platform::PeriodicWriteBack m_volcadoPeriodico;
    std::future<void> m_volcado;
    db::Database m_base;
};

ImportWorkCopyFactory& fabricaCopias()
{
    static ImportWorkCopyFactory instalada;
    return instalada;
}

std::shared_ptr<ImportWorkCopy> nuevaCopiaTrabajo()
{
    if (const auto& fabrica = fabricaCopias()) return fabrica();
    return std::make_shared<TemplateCopy>();
}

}  // namespace

books::BookRecordStore* ImportWorkCopy::almacen(db::Database& p_Dtb, const std::string& p_strObjetoGenerico,
                                                bool p_booIGIC, db::Error& p_error)
{
    const auto key = std::make_pair(p_strObjetoGenerico, p_booIGIC);
    auto found = m_stores.find(key);
    if (found == m_stores.end()) {
        // The writer is idle while a statement is prepared on its database.
        if (m_writer && !m_writer->flush(p_error)) return nullptr;
        books::BookRecordStore made;
        if (!made.booPreparar(p_Dtb, p_strObjetoGenerico, p_booIGIC, p_error)) return nullptr;
        found = m_stores.emplace(key, std::move(made)).first;
    }
    if (!m_writer) m_writer = std::make_unique<books::BookRowWriter>(books::BookRowWriter::Refused::SetAside);
    return &found->second;
}

bool ImportWorkCopy::booPrepararInsercion(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                                          db::Error& p_error)
{
    return almacen(p_Dtb, p_strObjetoGenerico, p_booIGIC, p_error) != nullptr;
}

void ImportWorkCopy::OlvidarInsercion(const std::string& p_strObjetoGenerico, bool p_booIGIC)
{
    m_ultimo = {};
    m_stores.erase(std::make_pair(p_strObjetoGenerico, p_booIGIC));
}

bool ImportWorkCopy::booInsertar(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                                 const runtime::Collection& p_colDatos, db::Error& p_error, std::int32_t p_lngNumero,
                                 const std::string& p_strRegistro)
{
    books::BookRecordStore* store = almacen(p_Dtb, p_strObjetoGenerico, p_booIGIC, p_error);
    return store && m_writer->add(*store, p_colDatos, p_error, p_lngNumero, p_strRegistro);
}

std::shared_ptr<const books::BookRecordStore::RowTaker> ImportWorkCopy::objTomaFilas(
    const std::string& p_strObjetoGenerico, bool p_booIGIC) const
{
    const auto found = m_stores.find(std::make_pair(p_strObjetoGenerico, p_booIGIC));
    if (found == m_stores.end() || !m_writer) return nullptr;
    return std::make_shared<const books::BookRecordStore::RowTaker>(found->second);
}

bool ImportWorkCopy::booInsertarFila(const std::string& p_strObjetoGenerico, bool p_booIGIC,
                                     books::BookRecordStore::Row& p_Fila, db::Error& p_error, std::int32_t p_lngNumero,
                                     const std::string& p_strRegistro)
{
    if (!m_ultimo.almacen || m_ultimo.igic != p_booIGIC || m_ultimo.entidad != p_strObjetoGenerico) {
        const auto found = m_stores.find(std::make_pair(p_strObjetoGenerico, p_booIGIC));
        if (found == m_stores.end()) return db::fail(p_error, db::jet::InvalidOperation);
        m_ultimo = {p_strObjetoGenerico, p_booIGIC, &found->second};
    }
    if (!m_writer) return db::fail(p_error, db::jet::InvalidOperation);
    return m_writer->add(*m_ultimo.almacen, p_Fila, p_error, p_lngNumero, p_strRegistro);
}

bool ImportWorkCopy::booTerminarInserciones(db::Error& p_error) { return !m_writer || m_writer->flush(p_error); }

std::vector<ImportWorkCopy::RegistroRechazado> ImportWorkCopy::colRechazados()
{
    std::vector<RegistroRechazado> rechazados;
    if (!m_writer) return rechazados;
    for (books::BookRowWriter::RefusedRow& fila : m_writer->takeRefused()) {
        RegistroRechazado registro{{}, false, static_cast<std::int32_t>(fila.tag), std::move(fila.text), fila.error};
        for (const auto& [clave, almacen] : m_stores)
            if (&almacen == fila.store) {
                registro.entidad = clave.first;
                registro.igic = clave.second;
            }
        rechazados.push_back(std::move(registro));
    }
    return rechazados;
}

void ImportWorkCopy::forgetStores()
{
    // The writer runs what it holds and stops before its stores go.
    m_writer.reset();
    m_ultimo = {};
    m_stores.clear();
}

ImportWorkCopyFactory installImportWorkCopies(ImportWorkCopyFactory p_objFabrica)
{
    ImportWorkCopyFactory anterior = std::move(fabricaCopias());
    fabricaCopias() = std::move(p_objFabrica);
    return anterior;
}

std::shared_ptr<VentanasImportacion> installImportWindows(std::shared_ptr<VentanasImportacion> p_objVentanas)
{
    auto anterior = ventanas();
    ventanas() = p_objVentanas ? std::move(p_objVentanas) : std::make_shared<SinVentanas>();
    return anterior;
}

VentanasImportacion& importWindows() { return *ventanas(); }

std::string clsImportador340::strFicheroRechazados()
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "XUQ_IMP_REC.TXT");
}
std::string clsImportador340::strFicheroErrores()
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "XUQ_IMP_ERR.TXT");
}
std::string clsImportador340::strBaseImportada()
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "XUQIMP.MDB");
}

std::string clsImportador340::strMensaje(std::int32_t p_lngCodigo, const std::string& p_strMensajeDefecto)
{
    std::string texto;
    platform::quietly([&] { texto = TQ340_MAIN::strMensajeDefecto("IMP340", p_lngCodigo, p_strMensajeDefecto); });
    if (texto.empty()) texto = p_strMensajeDefecto;
    // The first year this program takes, where the table names it.
    const std::string marca = "{$EJERCICIO$}";
    for (std::size_t donde = texto.find(marca); donde != std::string::npos; donde = texto.find(marca))
        texto.replace(donde, marca.size(), "2014");
    return texto;
}

// A detail record worked out up to its storing: split, its instances filled,
// calculated and validated, its findings told as the error file shows them
// and its dates as they are stored. What is left (its number, the error
// file, the counts and the hand-over to the work copy) depends on the records
// before it and is done by the analysis in file order.
struct clsImportador340::Detalle {
    bool preparado = false;  // false: the record stays pending, rejected
    runtime::CollectionPtr comun, libro;  // the analysis' (a worker keeps its own)
    std::string letra;
    bool validado = false;  // there was an error list to validate into
    std::int32_t avisos = 0, graves = 0;
    std::string hallazgos;    // the error file's lines of its findings, after the record's own
    bool fechasBien = false;  // false: normalising a date failed, and its box was shown
    // A worker's: the row the work copy stores, taken from the instances
    // before the record had its number, and the number's cell (-1: no row).
    books::BookRecordStore::Row fila;
    int celdaNumero = -1;
};

// What working a detail record out keeps from one record to the next: the
// analysis has one, and each worker thread one of its own.
struct clsImportador340::Preparacion {
    // A detail record's values, by its format, and when the copy of the
    // formats split the last of them, the values' keyChanges() then.
    struct ValoresFormato {
        runtime::Collection valores;
        bool partidos = false;
        std::uint64_t claves = 0;
    };
    std::map<std::string, ValoresFormato> valoresFormato;
    // The findings of the detail record being checked: one list, emptied for
    // each record while nothing else holds it.
    std::shared_ptr<clsListaErrores> listaRegistro;
    // The record data of the detail records: its keys and values stay from
    // record to record while they are as they were made. Its own hold on an
    // instance is not counted when the instance is to be reused.
    runtime::Collection datos;

    // The record data with these instances under these keys, in this order
    // (held by the caller, so that nothing is counted for a record that
    // finds them as they were).
    runtime::Collection& datosRegistro(
        std::span<const std::pair<std::string_view, const runtime::CollectionPtr*>> p_Partes)
    {
        bool iguales = datos.count() == static_cast<std::int32_t>(p_Partes.size());
        std::int32_t posicion = 0;
        for (const auto& parte : p_Partes) {
            const std::string* clave = iguales ? datos.keyAt(++posicion) : nullptr;
            if (!clave || *clave != parte.first) {
                iguales = false;
                continue;
            }
            const runtime::Variant* actual = datos.valueAt(posicion);
            iguales = (actual && actual->collectionPtr() == parte.second->get()) ||
                      datos.replace(posicion, runtime::Variant(*parte.second));
        }
        if (!iguales) {
            datos.clear();
            for (const auto& [clave, instancia] : p_Partes) datos.add(runtime::Variant(*instancia), clave);
        }
        return datos;
    }
    // How many times the record data holds the instance.
    long usosEnDatos(const runtime::CollectionPtr& p_colInstancia) const
    {
        long usos = 0;
        for (const runtime::Variant& valor : datos)
            if (valor.collectionPtr() == p_colInstancia.get()) ++usos;
        return usos;
    }
    // How a record fills each entity met, read from the dictionary once.
    struct Entidad {
        explicit Entidad(const std::string& p_strEntidad) : asignacion(p_strEntidad), personalizados(p_strEntidad) {}
        PlanAsignacion asignacion;
        TQ340_MAIN::PlanCamposPersonalizados_MAC personalizados;
        // A book's: what is worked out in its records' instances once filled, made at its first record.
        std::optional<CamposImportacion> campos;
        // The first new instance the dictionary made without a box: every
        // later one has its values, as the same definition gives.
        runtime::CollectionPtr modelo;
        std::vector<std::pair<std::string, std::size_t>> claves;  // the model's keys and their hashes
        // The last record's instance, given the model's values again once
        // nothing else holds it.
        runtime::CollectionPtr anterior;
        // Whether anterior was found to hold the model's keys in order, and
        // its keyChanges() then: while that stays, only the values are put back.
        bool conClaves = false;
        std::uint64_t cambiosClaves = 0;
        // Whether the instance given last holds the model's keys in order.
        bool comoModelo = false;
        // The record's values the plan went over last, their keyChanges()
        // then, and whether the instance held the model's keys: while all of
        // that stays, the plan takes the places it learnt.
        const runtime::Collection* valoresAsignados = nullptr;
        std::uint64_t clavesAsignadas = 0;
        bool asignadoComoModelo = false;
        // The book letter of a record of the entity, without and with IGIC, once worked out.
        std::optional<std::string> letras[2];
        // By the model's places, the slots given the model's value when both
        // plans go by place, as of the plan's learning numbered
        // aprendizajeOmitidos and the custom fields' aprendizajePersonalizados.
        struct Restauracion {
            std::int32_t lugar;
            bool salvoTexto;    // left when the slot holds a text: the plan writes a text over it
            bool personalizado;  // a custom field's: left when they go by place
        };
        std::vector<Restauracion> restaurar;
        std::uint64_t aprendizajeOmitidos = 0, aprendizajePersonalizados = 0;
        // The last instance given had its custom fields' slots left for them.
        bool personalizadosOmitidos = false;
        // Whether the custom fields were given last to an instance that held
        // the model's keys in order.
        bool personalizadoComoModelo = false;
        // Whether these are the record values the plan went over last, with their keys as then.
        bool mismosValores(const runtime::Collection& p_colMAC) const
        {
            return valoresAsignados == &p_colMAC && clavesAsignadas == p_colMAC.keyChanges();
        }
        // Whether the plan is to go by place over these record values.
        bool porLugar(const runtime::Collection& p_colMAC) const
        {
            return asignadoComoModelo && mismosValores(p_colMAC);
        }
    };
    std::map<std::string, Entidad> entidades;
    Entidad& entidad(const std::string& p_strEntidad)
    {
        auto found = entidades.find(p_strEntidad);
        if (found == entidades.end()) found = entidades.emplace(p_strEntidad, Entidad(p_strEntidad)).first;
        return found->second;
    }

    // A new instance of the entity, as booCrearObjeto makes it, for the
    // plan to fill from the record values given.
    bool booNuevaInstancia(Entidad& planes, const std::string& p_strEntidad, const runtime::Collection& p_colMAC,
                           runtime::CollectionPtr& p_colInstancia)
    {
        planes.comoModelo = false;
        planes.personalizadosOmitidos = false;
        if (planes.modelo) {
            if (!planes.anterior || planes.anterior.use_count() > 1 + usosEnDatos(planes.anterior) ||
                !booRestablecer(planes, *planes.anterior, planes.porLugar(p_colMAC))) {
                planes.anterior = planes.modelo->clone();
                planes.conClaves = false;
            }
            p_colInstancia = planes.anterior;
            planes.comoModelo = true;
            return true;
        }
        p_colInstancia = runtime::Collection::create();
        const std::uint64_t cajas = platform::messageBoxesShown();
        if (!diccionario().booCrearObjeto(p_strEntidad, *p_colInstancia)) return false;
        if (platform::messageBoxesShown() != cajas) return true;
        std::vector<std::pair<std::string, std::size_t>> claves;
        for (std::int32_t i = 1; i <= p_colInstancia->count(); ++i) {
            const std::string* clave = p_colInstancia->keyAt(i);
            if (!clave) return true;
            claves.emplace_back(*clave, runtime::Collection::keyHash(*clave));
        }
        planes.modelo = p_colInstancia->clone();
        planes.claves = std::move(claves);
        planes.comoModelo = true;
        return true;
    }

    // A value of the model given back to an instance's slot. Most are
    // texts, and nearly all of the model's are empty: a text over a text is
    // put in its room.
    static void restablecer(runtime::Variant& p_Valor, const runtime::Variant& p_Modelo)
    {
        const std::string* texto = p_Modelo.stringPtr();
        std::string* previo = texto ? p_Valor.stringPtr() : nullptr;
        if (!previo) p_Valor = p_Modelo;
        else if (texto->empty()) previo->clear();
        else *previo = *texto;
    }
    // The model's values into the slots of an instance of its keys that the
    // plans going by place next leave as they find them. The plan writes its
    // numbers and amounts whatever the slot holds, and a text over a text;
    // the custom fields write every slot of theirs, but only when they too go
    // by place (else booDarValores gives those slots back first). What is
    // left is listed once a learning of either plan.
    static void restablecerNoEscritos(Entidad& p_Entidad, runtime::Collection& p_colInstancia)
    {
        const runtime::Collection& modelo = *p_Entidad.modelo;
        const PlanAsignacion& plan = p_Entidad.asignacion;
        const auto& personalizados = p_Entidad.personalizados;
        if (p_Entidad.aprendizajeOmitidos != plan.aprendizajes() ||
            p_Entidad.aprendizajePersonalizados != personalizados.aprendizajes()) {
            enum : char { Restaurar, Escrito, SalvoTexto, Personalizado };
            std::vector<char> escrito(static_cast<std::size_t>(modelo.count()), Restaurar);
            for (const std::int32_t lugar : personalizados.escritos())
                if (lugar <= modelo.count()) escrito[static_cast<std::size_t>(lugar) - 1] = Personalizado;
            for (const PlanAsignacion::Escrito& e : plan.escritos())
                if (e.lugar <= modelo.count())
                    escrito[static_cast<std::size_t>(e.lugar) - 1] = e.letra == 'S' ? SalvoTexto : Escrito;
            p_Entidad.restaurar.clear();
            for (std::int32_t lugar = 1; lugar <= modelo.count(); ++lugar) {
                const char como = escrito[static_cast<std::size_t>(lugar) - 1];
                if (como == Escrito) continue;
                const bool textoDelModelo = modelo.valueAt(lugar)->stringPtr() != nullptr;
                p_Entidad.restaurar.push_back({lugar, como == SalvoTexto && textoDelModelo, como == Personalizado});
            }
            p_Entidad.aprendizajeOmitidos = plan.aprendizajes();
            p_Entidad.aprendizajePersonalizados = personalizados.aprendizajes();
        }
        // As booDarValores will tell them to, unless the plan adds a key on the way.
        const bool omitirPersonalizados = p_Entidad.personalizadoComoModelo && personalizados.booPorLugar(true);
        p_Entidad.personalizadosOmitidos = omitirPersonalizados;
        // The instance holds the model's keys as they were found (its
        // caller saw so), so each place is one of the model's and of the
        // instance's without a check.
        for (const Entidad::Restauracion& r : p_Entidad.restaurar) {
            if ((r.personalizado && omitirPersonalizados) ||
                (r.salvoTexto && p_colInstancia.valueAtFound(r.lugar).stringPtr()))
                continue;
            restablecer(p_colInstancia.replaceableAtFound(r.lugar), modelo.valueAtFound(r.lugar));
        }
    }
    // The model's values into the custom fields' slots that
    // restablecerNoEscritos left, found by their keys, for custom fields
    // that do not go by place after all.
    static void restablecerPersonalizados(Entidad& p_Entidad, runtime::Collection& p_colInstancia)
    {
        const runtime::Collection& modelo = *p_Entidad.modelo;
        for (const Entidad::Restauracion& r : p_Entidad.restaurar) {
            if (!r.personalizado) continue;
            const auto& [clave, hash] = p_Entidad.claves[static_cast<std::size_t>(r.lugar) - 1];
            if (runtime::Variant* valor = p_colInstancia.replaceable(clave, hash, r.lugar))
                restablecer(*valor, *modelo.valueAt(r.lugar));
        }
    }
    // The model's values into an instance of the same keys in the same
    // order; false when its items are others. p_booPorLugar: the plan is to
    // go by place next, and what it writes whatever it holds is left.
    static bool booRestablecer(Entidad& p_Entidad, runtime::Collection& p_colInstancia, bool p_booPorLugar)
    {
        const runtime::Collection& modelo = *p_Entidad.modelo;
        if (p_colInstancia.count() != modelo.count()) return false;
        // The model is ours and holds the keys in that order: its values are
        // taken one after the other.
        std::int32_t posicion = 0;
        auto delModelo = modelo.begin();
        if (p_Entidad.conClaves && p_Entidad.cambiosClaves == p_colInstancia.keyChanges()) {
            if (p_booPorLugar && p_Entidad.asignacion.aprendido()) {
                restablecerNoEscritos(p_Entidad, p_colInstancia);
                return true;
            }
            for (; delModelo != modelo.end(); ++delModelo)
                restablecer(*p_colInstancia.replaceableAt(++posicion), *delModelo);
            return true;
        }
        p_Entidad.conClaves = false;
        for (const auto& [clave, hash] : p_Entidad.claves) {
            ++posicion;
            runtime::Variant* valor = p_colInstancia.replaceable(posicion, clave, hash);
            if (!valor) return false;
            restablecer(*valor, *delModelo);
            ++delModelo;
        }
        p_Entidad.conClaves = true;
        p_Entidad.cambiosClaves = p_colInstancia.keyChanges();
        return true;
    }

    // The record number into the common part of the detail record worked
    // out last, in its record data; false when none was.
    bool booAsignarNumeroRegistro(std::int32_t p_lngNumero)
    {
        return camposPreparados && camposPreparados->booAsignarNumeroRegistro(p_lngNumero);
    }
    CamposImportacion* camposPreparados = nullptr;

    // A worker's copy of the record formats, split without the shared
    // processor; null: the processor splits.
    const formats::FormatsSnapshot* instantanea = nullptr;
    // The record split by that copy into the values of its format; false,
    // with them emptied, when only the processor can split it.
    bool booPartir(ValoresFormato& p_Valores, int p_intFormatoEnCopia, const std::string& p_strRegistro)
    {
        runtime::Collection& mac = p_Valores.valores;
        const bool sabidas = p_Valores.partidos && p_Valores.claves == mac.keyChanges();
        p_Valores.partidos = false;
        if (!instantanea->split(p_intFormatoEnCopia, formats::RecordView(p_strRegistro), mac, sabidas)) {
            mac.clear();
            return false;
        }
        p_Valores.partidos = true;
        p_Valores.claves = mac.keyChanges();
        return true;
    }

    // The detail record worked out into p_Detalle, over the declarant and
    // return given (null: none yet) and the error manager's list. False when
    // the copy of the formats cannot split it as the processor would: it is
    // to be worked out where the processor is.
    bool Preparar(const std::string& p_strRegistro, const std::string& p_strEntidad, const std::string& p_strFormato,
                  bool p_booIGIC, const runtime::CollectionPtr& p_colDeclarante,
                  const runtime::CollectionPtr& p_colDeclaracion,
                  const std::shared_ptr<clsGestorErrores>& p_objGestorErrores, Detalle& p_Detalle);

    // The place in the copy of the format of that name; -1 for none.
    int formatoEnCopia(const std::string& p_strFormato)
    {
        auto found = lugaresFormato.find(p_strFormato);
        if (found == lugaresFormato.end()) {
            int lugar = -1;
            for (int i = 0; lugar < 0 && i < instantanea->formats(); ++i)
                if (instantanea->formatName(i) == p_strFormato) lugar = i;
            found = lugaresFormato.emplace(p_strFormato, lugar).first;
        }
        return found->second;
    }
    std::map<std::string, int> lugaresFormato;

    // What the records of a book find by its names, looked up at the first
    // of a run of its records. The maps' entries stay where they are made.
    struct Libro {
        std::string entidad, formato;
        ValoresFormato* valores = nullptr;
        Entidad* comun = nullptr;
        Entidad* planes = nullptr;
        int formatoEnCopia = -1;  // with a copy of the formats
    };
    Libro libroAnterior;
    Libro& libro(const std::string& p_strEntidad, const std::string& p_strFormato)
    {
        Libro& l = libroAnterior;
        if (l.valores && l.entidad == p_strEntidad && l.formato == p_strFormato) return l;
        l.entidad = p_strEntidad;
        l.formato = p_strFormato;
        l.valores = &valoresFormato[p_strFormato];
        l.comun = &entidad("LF_COM");
        l.planes = &entidad(p_strEntidad);
        l.formatoEnCopia = instantanea ? formatoEnCopia(p_strFormato) : -1;
        return l;
    }

    // The record's values given to one of its instances by the entity's
    // plan and then its custom fields. Read where they lie (p_EnLugar) while
    // both go by place, they are split first for one that looks a value up
    // by its key; false when the copy of the formats cannot split them.
    bool booDarValores(Libro& p_Libro, Entidad& p_Planes, runtime::Collection& p_colInstancia,
                       std::optional<formats::ValuesInPlace>& p_EnLugar, const std::string& p_strRegistro);
};

bool clsImportador340::Preparacion::booDarValores(Libro& p_Libro, Entidad& p_Planes,
                                                  runtime::Collection& p_colInstancia,
                                                  std::optional<formats::ValuesInPlace>& p_EnLugar,
                                                  const std::string& p_strRegistro)
{
    const runtime::Collection& mac = p_Libro.valores->valores;
    const auto porClave = [&] {
        if (!p_EnLugar) return true;
        p_EnLugar.reset();
        return booPartir(*p_Libro.valores, p_Libro.formatoEnCopia, p_strRegistro);
    };
    // Whatever booRestablecer left for the plan is written by it now.
    const bool mismosValores = p_Planes.mismosValores(mac);
    const bool comoAntes = p_Planes.comoModelo && p_Planes.asignadoComoModelo && mismosValores;
    const std::uint64_t claves = p_colInstancia.keyChanges();
    if (!p_Planes.asignacion.booPorLugar(comoAntes) && !porClave()) return false;
    p_Planes.asignacion.Asignar(mac, p_colInstancia, comoAntes, p_EnLugar ? &*p_EnLugar : nullptr);
    p_Planes.valoresAsignados = &mac;
    p_Planes.clavesAsignadas = mac.keyChanges();
    p_Planes.asignadoComoModelo = p_Planes.comoModelo;
    // The custom fields find the instance as the model's keys made it
    // unless the plan added one.
    const bool personalizadoComoModelo = p_Planes.comoModelo && p_colInstancia.keyChanges() == claves;
    const bool personalizadoComoAntes = personalizadoComoModelo && p_Planes.personalizadoComoModelo && mismosValores;
    if (!p_Planes.personalizados.booPorLugar(personalizadoComoAntes) && !porClave()) return false;
    if (p_Planes.personalizadosOmitidos && !p_Planes.personalizados.booPorLugar(personalizadoComoAntes)) {
        restablecerPersonalizados(p_Planes, p_colInstancia);
        p_Planes.personalizadosOmitidos = false;
    }
    p_Planes.personalizados.booAsignar(p_colInstancia, mac, personalizadoComoAntes,
                                       p_EnLugar ? &*p_EnLugar : nullptr);
    p_Planes.personalizadoComoModelo = personalizadoComoModelo;
    return true;
}

bool clsImportador340::Preparacion::Preparar(const std::string& p_strRegistro, const std::string& p_strEntidad,
                                             const std::string& p_strFormato, bool p_booIGIC,
                                             const runtime::CollectionPtr& p_colDeclarante,
                                             const runtime::CollectionPtr& p_colDeclaracion,
                                             const std::shared_ptr<clsGestorErrores>& p_objGestorErrores,
                                             Detalle& p_Detalle)
{
    Detalle& d = p_Detalle;
    d.preparado = false;
    camposPreparados = nullptr;
    d.validado = false;
    d.avisos = d.graves = 0;
    d.hallazgos.clear();
    d.fechasBien = false;
    Libro& delLibro = libro(p_strEntidad, p_strFormato);
    // The values of the last record of the same format, replaced in place;
    // while every plan below takes them by place, a copy of the formats
    // reads them where they lie in the record instead, and they are split
    // only for a plan that looks one up by its key.
    ValoresFormato& valores = *delLibro.valores;
    runtime::Collection& mac = valores.valores;
    std::optional<formats::ValuesInPlace> enLugar;
    if (instantanea) {
        if (valores.partidos && valores.claves == mac.keyChanges())
            enLugar = instantanea->valuesInPlace(delLibro.formatoEnCopia, formats::RecordView(p_strRegistro), mac);
        if (!enLugar && !booPartir(valores, delLibro.formatoEnCopia, p_strRegistro)) return false;
    } else if (std::string formato = p_strFormato; !books::bookServices().formatos->booFTO_MAC(p_strRegistro, mac, formato)) {
        return true;
    }
    static const std::string lfCom = "LF_COM";
    d.comun.reset();
    d.libro.reset();
    Entidad& planesComun = *delLibro.comun;
    Entidad& planesLibro = *delLibro.planes;
    if (!booNuevaInstancia(planesComun, lfCom, mac, d.comun) ||
        !booNuevaInstancia(planesLibro, p_strEntidad, mac, d.libro))
        return true;
    d.preparado = true;
    std::pair<std::string_view, const runtime::CollectionPtr*> partes[4] = {{p_strEntidad, &d.libro},
                                                                            {"LF_COM", &d.comun}};
    std::size_t numPartes = 2;
    if (p_colDeclarante) partes[numPartes++] = {"DECLARANTE", &p_colDeclarante};
    if (p_colDeclaracion) partes[numPartes++] = {"DECLARACION", &p_colDeclaracion};
    runtime::Collection& registroDatos = datosRegistro(std::span(partes, numPartes));
    if (!planesLibro.campos) planesLibro.campos.emplace(p_strEntidad);
    CamposImportacion& campos = *planesLibro.campos;
    campos.Empezar(diccionario(), registroDatos);
    camposPreparados = &campos;
    for (const std::string* nombre : {&lfCom, &p_strEntidad}) {
        const bool comun = nombre == &lfCom;
        if (!booDarValores(delLibro, comun ? planesComun : planesLibro, comun ? *d.comun : *d.libro, enLugar,
                           p_strRegistro)) {
            d.preparado = false;
            return false;
        }
        campos.CalcularEspeciales(*nombre);
    }
    // The book letter tells the calculation and the validation which book the record is of.
    std::optional<std::string>& letra = planesLibro.letras[p_booIGIC ? 1 : 0];
    if (!letra) letra = books::clsGestorLibros().strCalcularTipoLibro(p_strEntidad, p_booIGIC);
    d.letra = *letra;
    campos.booAsignarTipoLibro(d.letra);

    books::clsFactura factura;
    factura.booCALCULAR(registroDatos, true);
    const std::shared_ptr<clsGestorErrores>& gestorErrores = p_objGestorErrores;
    std::shared_ptr<clsListaErrores>& lista = listaRegistro;
    if (!gestorErrores) lista.reset();
    else if (lista && lista.use_count() == 1 && lista->objGestorErrores() == gestorErrores) lista->Vaciar();
    else lista = gestorErrores->objCrearListaErrores();
    if (lista) {
        std::string estado;
        bool nifCorrecto = true;
        factura.booVALIDAR(registroDatos, *lista, estado, nifCorrecto);
        d.validado = true;
        // An empty list has neither, and counting goes over the catalogue.
        if (lista->lngNumErrores() > 0) {
            d.avisos = lista->lngNumAvisos(gestorErrores.get());
            d.graves = lista->lngNumErroresGraves(gestorErrores.get());
        }
        if (d.avisos + d.graves > 0) {
            const std::string idioma = TQ340_MAIN::strIdiomaAplicacion();
            for (std::int32_t i = 1; i <= lista->lngNumErrores(); ++i) {
                const auto entrada = lista->objPropiedadesRegistro(i, gestorErrores.get(), idioma);
                if (!entrada) continue;
                d.hallazgos += "     " + rellenar(entrada->strError_Tipo, 8) + entrada->strCampo_Descripcion + "\r\n";
                d.hallazgos += "     " + std::string(8, ' ') + entrada->strError_Descripcion + "\r\n";
            }
        }
    }
    d.fechasBien = platform::guarded("booMEM_BAS", [&] {
        campos.NormalizarFechas();
        return true;
    });
    return true;
}

struct clsImportador340::Estado {
    std::string fichero;
    db::Database* destino = nullptr;
    bool* modificada = nullptr;
    runtime::CollectionPtr declarante, declaracion;
    bool declaranteHecho = false, declaracionHecha = false;
    bool fallo = false;

    platform::TempFile rechazados, errores;
    std::ofstream salidaRechazados, salidaErrores;
    std::shared_ptr<ImportWorkCopy> copiaTrabajo;
    db::Database* baseTemporal = nullptr;  // the work copy's, while it is open

    std::string longitudRegistro = "500";
    std::int64_t tamaño = 0;
    std::int64_t tomados = 0;
    std::int32_t leidos = 0, vacios = 0, numero = 0, procesados = 0, rechazadosN = 0;
    std::int32_t avisos = 0, erroresN = 0;
    ContadoresLibro contadores;
    std::string reemplazar;
    bool pendiente = false;
    bool cabeceraVista = false;  // a type-1 record was met
    bool libroNuevo = false;     // the return's book was made from the template by this import
    InformeImportacion informe;
    std::shared_ptr<books::clsLibroFacturas> libroAbierto;
    runtime::Collection mac;
    runtime::CollectionPtr listaErrores;
    // The detail records worked out on this thread, and the last one.
    Preparacion preparacion;
    Detalle detalle;
    // A warning of the record's own reading (a last record short of its 500
    // characters), for the record's block of the error file.
    std::string hallazgoLectura;
};

bool clsImportador340::booImportar(const std::string& p_strFichero, db::Database* p_Dtb, bool& p_booBdModificada,
                                   runtime::CollectionPtr& p_colDeclarante, runtime::CollectionPtr& p_colDeclaracion)
{
    Estado e;
    e.fichero = p_strFichero;
    e.destino = p_Dtb;
    e.modificada = &p_booBdModificada;
    e.declarante = p_colDeclarante;
    e.declaracion = p_colDeclaracion;
    p_booBdModificada = false;
    strIdentificativoSustituido.clear();
    const auto fallar = [&](std::int32_t codigo, const std::string& defecto, const std::string& extra = {},
                            const std::string& titulo = {}) {
        platform::MsgBox(strMensaje(codigo, defecto) + (extra.empty() ? "" : "\r\n\r\n" + extra),
                         platform::vb::Information, titulo);
        e.fallo = true;
    };

    // ---- preparation -----------------------------------------------------
    const std::string trabajo = platform::installationFolder();
    std::string motivo;
    // Work files live in the installation folder and go at the end.
    if (!e.rechazados.create("M340", ".TMP", trabajo, &motivo) || !e.errores.create("M340", ".TMP", trabajo, &motivo)) {
        platform::MsgBox(motivo, platform::vb::Information, "");
        e.fallo = true;
    } else {
        e.salidaRechazados.open(e.rechazados.path(), std::ios::binary | std::ios::trunc);
        e.salidaErrores.open(e.errores.path(), std::ios::binary | std::ios::trunc);
    }
    if (!e.fallo) {
        e.copiaTrabajo = nuevaCopiaTrabajo();
        e.baseTemporal = e.copiaTrabajo->open();
        if (!e.baseTemporal) e.fallo = true;
    }
    if (!e.fallo) {
        std::error_code ec;
        if (!QLG_FIC::booExisteFichero(p_strFichero) || !std::filesystem::is_regular_file(p_strFichero, ec)) {
            fallar(1, "No se encuentra el archivo", p_strFichero);
        } else {
            e.tamaño = static_cast<std::int64_t>(std::filesystem::file_size(p_strFichero, ec));
            if (ec) {
                platform::MsgBox(platform::causeOfSystemError(ec), platform::vb::Information, "");
                fallar(2, "No se pudo recuperar el tamaño del archivo a importar", p_strFichero);
            }
        }
    }
    if (!e.fallo && !booObtenerTamañoBuffer(p_strFichero, 500, "2340", e.longitudRegistro)) e.fallo = true;

    // ---- analysis ----------------------------------------------------------
    if (!e.fallo) booAnalizar(e);

    // Always: the by-products for the user.
    e.salidaRechazados.close();
    e.salidaErrores.close();
    if (e.rechazadosN > 0 && QLG_FIC::booReemplazarFichero(e.rechazados.path(), strFicheroRechazados(), motivo))
        e.informe.strFicheroRechazados = strFicheroRechazados();
    if (e.avisos + e.erroresN > 0 && QLG_FIC::booReemplazarFichero(e.errores.path(), strFicheroErrores(), motivo))
        e.informe.strFicheroErroresAvisos = strFicheroErrores();

    if (!e.fallo && (!e.declarante || !e.declaracion || (!e.declaracionHecha && !e.cabeceraVista)))
        fallar(9, "El fichero no contiene el registro del declarante.");

    // ---- report ------------------------------------------------------------
    if (!e.fallo) {
        e.informe.lngLeidos = e.leidos - e.vacios;
        e.informe.lngProcesados = e.procesados;
        e.informe.lngRechazados = e.rechazadosN;
        e.informe.lngAvisos = e.avisos;
        e.informe.lngErrores = e.erroresN;
        if (!importWindows().booInforme(e.informe)) e.fallo = true;
    }
    if (!e.fallo && e.declaracionHecha) {
        std::vector<std::string> coincidentes;
        std::int32_t ejercicio = 0;
        diccionario().RecuperarValor("DECLARACION", "EJERCICIO", ejercicio, *e.declaracion);
        if (booDeclaracionesCoincidentes(leer(*e.declarante, "DECLARANTE", "NIF"), ejercicio,
                                         leer(*e.declaracion, "DECLARACION", "PERIODO"),
                                         leer(*e.declaracion, "DECLARACION", "TIPO"), &coincidentes) &&
            coincidentes.size() == 1) {
            if (platform::MsgBox(strMensaje(10, "Ya existe una declaración del mismo declarante, ejercicio, periodo y "
                                                "tipo. ¿Desea sustituirla por la importada?"),
                                 platform::vb::YesNo + platform::vb::Question, kTitulo) == platform::vb::Yes)
                e.reemplazar = coincidentes.front();
        }
    }

    // ---- storing -------------------------------------------------------------
    if (!e.fallo && !booAlmacenar(e)) e.fallo = true;

    // ---- clean-up (always) -------------------------------------------------
    if (e.libroAbierto) e.libroAbierto->Cerrar();
    e.libroAbierto.reset();
    e.baseTemporal = nullptr;
    if (e.copiaTrabajo) e.copiaTrabajo->finish();
    e.rechazados.remove();
    e.errores.remove();
    if (e.declaranteHecho) p_colDeclarante = e.declarante;
    if (e.declaracionHecha) p_colDeclaracion = e.declaracion;
    return !e.fallo;
}

// The detail records worked out ahead of the analysis on worker threads, each
// with its own dictionary and validation engine over the shared definitions,
// its own copy of the record formats, instances and error list, reading the
// rest (code lists, error catalogue, surcharges) without changing it. The
// analysis still takes every record in file order and does in order what
// depends on the records before (numbers, error file, counts, storing). A
// declarant record is taken in before anything after it is given out, as the
// records after it are checked against it; a record whose work held a box, or
// asked for a message not at hand, is worked out again by the analysis.
struct clsImportador340::Adelanto {
    struct Entrada {
        std::string registro;
        const TipoLibro* libro = nullptr;
        Detalle detalle;
        bool usable = false;
        std::vector<std::pair<std::string, std::int32_t>> mensajes;  // asked and not at hand
    };
    // Its entries keep their room, instances and record data from one use of
    // the block to the next.
    struct Bloque {
        std::vector<Entrada> entradas;
        std::size_t cuantas = 0;  // the entries of this use
        runtime::CollectionPtr declarante, declaracion;
        std::shared_ptr<clsGestorErrores> gestorErrores;
        // How the rows of each book whose insert is prepared are taken.
        std::map<const TipoLibro*, std::shared_ptr<const books::BookRecordStore::RowTaker>> tomas;
        bool dado = false, tomado = false;
    };
    struct Pendiente {
        RecordReadAhead::Record leido;
        std::shared_ptr<Bloque> bloque;  // a detail record's, once it has one
        std::size_t lugar = 0;
        bool declarante = false;
    };
    struct Trabajador {
        std::shared_ptr<objects::clsgestorObjetos> objetos;
        books::BookServices servicios;
        Preparacion preparacion;
        std::uint64_t cajas = 0;  // boxes held on its thread
        std::vector<std::pair<std::string, std::int32_t>> mensajes;
        Detalle detalle;  // its last record's
        // Its own copy of each way of taking rows, and the cell of the record number there.
        std::map<const books::BookRecordStore::RowTaker*, std::pair<books::BookRecordStore::RowTaker, int>> tomas;
    };

    static std::unique_ptr<Adelanto> crear(Estado& e, RecordReadAhead& p_Lector, int p_intTrabajadores,
                                           std::size_t p_lngRegistrosBloque);
    ~Adelanto() { m_hilos.reset(); }

    // The next record of the file, as the reader gives it but for its text
    // (see texto); null after the last. Valid until the next call.
    const RecordReadAhead::Record* siguiente();
    // The text of the record given last: a detail record's is kept once, in
    // its entry, which the workers only read.
    const std::string& texto() const
    {
        return m_actual.bloque ? m_actual.bloque->entradas[m_actual.lugar].registro : m_actual.leido.text;
    }
    // The book of the detail record given last, as its kind and book key
    // were read when it was put in a block; null for a record in none.
    const TipoLibro* libro() const
    {
        return m_actual.bloque ? m_actual.bloque->entradas[m_actual.lugar].libro : nullptr;
    }
    // The detail record given last taken in as booRegistroDetalle would:
    // false when it was not worked out ahead, and the analysis does it.
    bool booTomar(clsImportador340& p_Importador, Estado& e, const TipoLibro& p_Libro);

private:
    Adelanto(Estado& e, RecordReadAhead& p_Lector) : m_estado(e), m_lector(p_Lector) {}
    void llenar();
    void dar();
    void trabajar(int p_intTrabajador, Bloque& p_Bloque);
    bool booMensaje(Trabajador& p_Trabajador, const std::string& p_strObjeto, std::int32_t p_lngNumero,
                    std::string& p_strTexto);

    Estado& m_estado;
    RecordReadAhead& m_lector;
    formats::FieldPlace m_tipoRegistro, m_claveLibro;
    std::size_t m_porBloque = 0;
    std::size_t m_limite = 0;  // records read ahead at most
    std::unique_ptr<formats::FormatsSnapshot> m_formatos;
    std::vector<std::unique_ptr<Trabajador>> m_trabajadores;
    std::deque<Pendiente> m_pendientes;
    std::shared_ptr<Bloque> m_abierto;  // being filled, not given out
    std::vector<std::shared_ptr<Bloque>> m_libres;  // taken back and done with, for another use
    std::map<const TipoLibro*, std::shared_ptr<const books::BookRecordStore::RowTaker>> m_tomas;
    std::deque<std::shared_ptr<Bloque>> m_dados;  // given out, not taken back, in file order
    Pendiente m_actual;
    bool m_parado = false;  // a declarant record is read and not yet taken in
    bool m_fin = false;
    std::exception_ptr m_falloLectura;  // the reader's, for when the analysis reaches it
    // The texts of messages the workers may take, filled by the analysis.
    std::mutex m_mutexMensajes;
    std::map<std::pair<std::string, std::int32_t>, std::string> m_mensajes;
    std::unique_ptr<platform::OrderedWorkers> m_hilos;  // last: its jobs end before the rest goes
};

int clsImportador340::trabajadoresPorDefecto()
{
    // The analysis waits on the workers for most of a record's work: one
    // more worker than CPUs keeps them busy (on two, three beat none).
    const int cpus = static_cast<int>(platform::usableCpus());
    return cpus > 1 ? std::min(cpus + 1, 3) : 0;
}

std::unique_ptr<clsImportador340::Adelanto> clsImportador340::Adelanto::crear(Estado& e, RecordReadAhead& p_Lector,
                                                                              int p_intTrabajadores,
                                                                              std::size_t p_lngRegistrosBloque)
{
    const books::BookServices& servicios = books::bookServices();
    const std::int64_t registros = e.tamaño / std::max<std::int64_t>(1, std::stoll(e.longitudRegistro));
    if (p_intTrabajadores <= 0 || registros < 2 * static_cast<std::int64_t>(p_lngRegistrosBloque) ||
        !servicios.objetos || !servicios.objetos->Objetos || !servicios.validador || !servicios.formatos)
        return nullptr;
    std::unique_ptr<Adelanto> self(new Adelanto(e, p_Lector));
    self->m_porBloque = p_lngRegistrosBloque;
    // Sixteen blocks a worker: with more threads than CPUs, a worker set
    // aside holding the next block in file order does not stop the others
    // for want of blocks (with three, both CPUs stood idle a twentieth of the time).
    self->m_limite = p_lngRegistrosBloque * 16 * static_cast<std::size_t>(p_intTrabajadores);
    std::uint64_t cajas = 0;
    bool listo = false;
    {
        platform::HeldBoxes retenidas(cajas);
        listo = platform::quietly([&] {
            // What the workers would otherwise read for the first time all
            // at once: the decimal separator and each entity's instance plan.
            FCC::strSeparadorDecimal();
            for (const char* objeto : {"LF_COM", "LF_EXP", "LF_REC", "LF_BIN", "LF_OPI"}) {
                runtime::Collection instancia;
                if (!servicios.objetos->booCrearObjeto(objeto, instancia)) throw platform::Failure("no instance");
            }
            self->m_tipoRegistro = servicios.formatos->fieldPlace("2", "TIPO_REG");
            self->m_claveLibro = servicios.formatos->fieldPlace("2", "CLAVE_LIBRO");
            self->m_formatos = std::make_unique<formats::FormatsSnapshot>(*servicios.formatos);
            for (int i = 0; i < p_intTrabajadores; ++i) {
                auto t = std::make_unique<Trabajador>();
                t->objetos = objects::dictionaryForWorker(*servicios.objetos);
                t->servicios = servicios;
                t->servicios.objetos = t->objetos;
                t->servicios.validador = servicios.validador->objValidadorPara(t->objetos);
                if (!t->servicios.validador) throw platform::Failure("no validator");
                Trabajador* propio = t.get();
                Adelanto* adelanto = self.get();
                t->servicios.mensajesAdelantados = [adelanto, propio](const std::string& objeto, std::int32_t numero,
                                                                      std::string& texto) {
                    return adelanto->booMensaje(*propio, objeto, numero, texto);
                };
                t->preparacion.instantanea = self->m_formatos.get();
                self->m_trabajadores.push_back(std::move(t));
            }
        });
    }
    if (!listo || cajas > 0) return nullptr;
    // Each book's insert prepared now, so that the workers take the rows of
    // every record; a book whose insert cannot be prepared is left to the
    // analysis, which tells why at its first record.
    for (const char* clave : {"E", "F", "R", "S", "I", "J", "U"}) {
        const TipoLibro* libro = tipoLibro(clave);
        db::Error error;
        std::uint64_t avisos = 0;
        bool preparada = false;
        {
            platform::HeldBoxes retenidas(avisos);
            preparada = e.copiaTrabajo->booPrepararInsercion(*e.baseTemporal, libro->entidad, libro->igic, error);
        }
        // What it would have shown is shown where the analysis prepares it.
        if (preparada && avisos > 0) e.copiaTrabajo->OlvidarInsercion(libro->entidad, libro->igic);
        if (!preparada || avisos > 0) continue;
        if (auto toma = e.copiaTrabajo->objTomaFilas(libro->entidad, libro->igic))
            self->m_tomas.emplace(libro, std::move(toma));
    }
    if (self->m_tomas.empty()) return nullptr;
    self->m_hilos = std::make_unique<platform::OrderedWorkers>(p_intTrabajadores);
    return self;
}

bool clsImportador340::Adelanto::booMensaje(Trabajador& p_Trabajador, const std::string& p_strObjeto,
                                            std::int32_t p_lngNumero, std::string& p_strTexto)
{
    {
        std::lock_guard lock(m_mutexMensajes);
        const auto found = m_mensajes.find({p_strObjeto, p_lngNumero});
        if (found != m_mensajes.end()) {
            p_strTexto = found->second;
            return true;
        }
    }
    p_Trabajador.mensajes.emplace_back(p_strObjeto, p_lngNumero);
    return false;
}

void clsImportador340::Adelanto::llenar()
{
    while (!m_parado && !m_fin && m_pendientes.size() < m_limite) {
        RecordReadAhead::Record* leido = nullptr;
        try {
            leido = m_lector.next();
        } catch (...) {
            m_falloLectura = std::current_exception();
        }
        if (!leido) {
            m_fin = true;
            break;
        }
        Pendiente& p = m_pendientes.emplace_back();
        p.leido.asked = leido->asked;
        p.leido.read = leido->read;
        p.leido.lineEnd = leido->lineEnd;
        const std::string& registro = leido->text;
        const std::string tipo = runtime::trim(m_tipoRegistro.read(registro));
        const TipoLibro* libro =
            tipo == "2" ? tipoLibro(runtime::trimUpper(m_claveLibro.read(registro))) : nullptr;
        if (!libro) {
            p.leido.text = registro;
            if (tipo == "1") {
                p.declarante = true;
                m_parado = true;
            }
        } else {
            if (!m_abierto) {
                if (m_libres.empty()) {
                    m_abierto = std::make_shared<Bloque>();
                    m_abierto->entradas.reserve(m_porBloque);
                } else {
                    m_abierto = std::move(m_libres.back());
                    m_libres.pop_back();
                }
            }
            Bloque& bloque = *m_abierto;
            p.bloque = m_abierto;
            p.lugar = bloque.cuantas;
            if (bloque.entradas.size() == bloque.cuantas) bloque.entradas.emplace_back();
            Entrada& entrada = bloque.entradas[bloque.cuantas++];
            // The record's text goes to its entry, where the analysis
            // reads it too; the reader reuses the entry's old room.
            entrada.registro.swap(leido->text);
            entrada.libro = libro;
            entrada.usable = false;
            entrada.mensajes.clear();
            if (bloque.cuantas == m_porBloque) dar();
        }
    }
    // Nothing more comes into the open block before the analysis reaches it.
    if (m_parado || m_fin) dar();
}

void clsImportador340::Adelanto::dar()
{
    if (!m_abierto) return;
    std::shared_ptr<Bloque> bloque = std::move(m_abierto);
    m_abierto.reset();
    // What the records given out are checked against: the analysis changes
    // it only at a declarant record, and none is given out past one.
    bloque->declarante = m_estado.declarante;
    bloque->declaracion = m_estado.declaracion;
    bloque->gestorErrores = TQ340_MAIN::globales().gobjGestorErrores;
    bloque->tomas = m_tomas;
    bloque->dado = true;
    m_dados.push_back(bloque);
    m_hilos->give([this, bloque](int trabajador) { trabajar(trabajador, *bloque); });
}

void clsImportador340::Adelanto::trabajar(int p_intTrabajador, Bloque& p_Bloque)
{
    Trabajador& t = *m_trabajadores[static_cast<std::size_t>(p_intTrabajador)];
    books::ServicesOnThisThread servicios(t.servicios);
    platform::HeldBoxes retenidas(t.cajas);
    // Its instances stay from record to record, as the analysis' do: what
    // the analysis takes of a record is in its entry.
    Detalle& d = t.detalle;
    for (std::size_t i = 0; i < p_Bloque.cuantas; ++i) {
        Entrada& entrada = p_Bloque.entradas[i];
        entrada.usable = false;
        const auto toma = p_Bloque.tomas.find(entrada.libro);
        if (toma == p_Bloque.tomas.end()) continue;
        auto propia = t.tomas.find(toma->second.get());
        if (propia == t.tomas.end()) {
            books::BookRecordStore::RowTaker copia(*toma->second);
            const int celda = copia.wholeColumn("LF_COM", "COM_NUM_REGISTRO");
            propia = t.tomas.emplace(toma->second.get(), std::make_pair(std::move(copia), celda)).first;
        }
        const int celda = propia->second.second;
        if (celda < 0) continue;
        const std::uint64_t cajas = t.cajas;
        t.mensajes.clear();
        Detalle& r = entrada.detalle;
        const bool hecho = platform::quietly([&] {
            if (!t.preparacion.Preparar(entrada.registro, entrada.libro->entidad, entrada.libro->formato,
                                        entrada.libro->igic, p_Bloque.declarante, p_Bloque.declaracion,
                                        p_Bloque.gestorErrores, d))
                return false;
            // A record left pending, or whose dates failed, is the analysis' to work out.
            if (!d.preparado || !d.fechasBien) return false;
            // A number where the analysis puts its own, so that the row has
            // the number's cell as it will be but for the number itself.
            if (!t.preparacion.booAsignarNumeroRegistro(1)) return false;
            db::Error error;
            return propia->second.first.take(t.preparacion.datos, r.fila, error);
        });
        std::swap(entrada.mensajes, t.mensajes);
        if (!hecho || t.cajas != cajas || !entrada.mensajes.empty()) continue;
        r.preparado = true;
        r.fechasBien = true;
        r.letra = d.letra;
        r.validado = d.validado;
        r.avisos = d.avisos;
        r.graves = d.graves;
        std::swap(r.hallazgos, d.hallazgos);
        r.celdaNumero = celda;
        entrada.usable = true;
    }
}

const RecordReadAhead::Record* clsImportador340::Adelanto::siguiente()
{
    // The declarant record given last has been taken in: what follows it may go out.
    if (m_actual.declarante) m_parado = false;
    // A block whose last record was taken in goes back for another use.
    if (m_actual.bloque && m_actual.bloque.use_count() == 1 && m_actual.bloque->tomado &&
        m_actual.lugar + 1 == m_actual.bloque->cuantas) {
        Bloque& bloque = *m_actual.bloque;
        bloque.cuantas = 0;
        bloque.dado = bloque.tomado = false;
        bloque.declarante.reset();
        bloque.declaracion.reset();
        bloque.gestorErrores.reset();
        m_libres.push_back(std::move(m_actual.bloque));
    }
    m_actual = Pendiente();
    llenar();
    if (m_pendientes.empty()) {
        if (m_falloLectura) std::rethrow_exception(std::exchange(m_falloLectura, nullptr));
        return nullptr;
    }
    m_actual = std::move(m_pendientes.front());
    m_pendientes.pop_front();
    if (m_actual.bloque && !m_actual.bloque->dado) dar();
    return &m_actual.leido;
}

bool clsImportador340::Adelanto::booTomar(clsImportador340& p_Importador, Estado& e, const TipoLibro& p_Libro)
{
    Bloque* bloque = m_actual.bloque.get();
    if (!bloque) return false;
    while (!bloque->tomado && !m_dados.empty()) {
        const std::shared_ptr<Bloque> primero = std::move(m_dados.front());
        m_dados.pop_front();
        primero->tomado = true;
        // A job does not fail; if one did, its records are worked out here.
        if (!platform::quietly([&] { m_hilos->takeNext(); }))
            for (Entrada& entrada : primero->entradas) entrada.usable = false;
    }
    Entrada& entrada = bloque->entradas[m_actual.lugar];
    if (!bloque->tomado || entrada.libro != &p_Libro) return false;
    if (!entrada.usable) {
        // The messages it asked for, read here for the records after it.
        for (const auto& pedido : entrada.mensajes) {
            const std::string& objeto = pedido.first;
            const std::int32_t numero = pedido.second;
            std::string texto;
            std::uint64_t cajas = 0;
            bool leido = false;
            {
                platform::HeldBoxes retenidas(cajas);
                leido = platform::quietly([&] {
                    if (const auto& mensajes = books::bookServices().mensajes)
                        texto = mensajes->strMensaje(objeto, numero, TQ340_MAIN::strIdiomaAplicacion());
                });
            }
            if (!leido || cajas > 0) continue;
            std::lock_guard lock(m_mutexMensajes);
            m_mensajes.emplace(std::make_pair(objeto, numero), std::move(texto));
        }
        return false;
    }
    p_Importador.TomarDetalle(e, entrada.registro, p_Libro.entidad, p_Libro.igic, entrada.detalle, e.preparacion.datos);
    return true;
}

bool clsImportador340::booAnalizar(Estado& e)
{
    std::unique_ptr<ProgresoImportacion> progreso = importWindows().objProgreso();
    progreso->Inicializar(strMensaje(6, "Análisis de los datos a importar"), e.tamaño);
    progreso->Mostrar();
    const formats::clsProcesadorFicheros& formatos = *books::bookServices().formatos;

    const std::size_t longitud = static_cast<std::size_t>(std::stoi(e.longitudRegistro));
    // The file is read and put into the official character set ahead of the analysis.
    RecordReadAhead lector(e.fichero, longitud, e.tamaño);
    const std::string registroTexto = strMensaje(7, "Registro");
    // Found once: every record asks for them.
    const formats::FieldPlace tipoRegistro = formatos.fieldPlace("2", "TIPO_REG");
    const formats::FieldPlace claveLibro = formatos.fieldPlace("2", "CLAVE_LIBRO");
    std::string mensaje;
    e.listaErrores.reset();
    // One database transaction for the whole analysis: the work copy is
    // private, and this keeps a large file from syncing once per record.
    db::Error error;
    db::ScopedTransaction transaccion(*e.baseTemporal, error);
    // The inserts run behind the analysis: all of them have run before the
    // transaction ends, whichever way it ends.
    const auto terminarInserciones = [&] {
        return platform::guarded("booMEM_BAS", [&] {
            db::Error fallo;
            platform::check(e.copiaTrabajo->booTerminarInserciones(fallo), fallo);
            return true;
        });
    };
    const struct Terminar {
        ImportWorkCopy& copia;
        ~Terminar()
        {
            db::Error ignorado;
            platform::quietly([&] { return copia.booTerminarInserciones(ignorado); });
        }
    } terminar{*e.copiaTrabajo};
    std::unique_ptr<Adelanto> adelanto = Adelanto::crear(e, lector, m_intTrabajadores, m_lngRegistrosBloque);
    platform::ProgressPace ritmo;
    const auto contarRegistro = [&] {
        mensaje.assign(registroTexto).append(" : ");
        añadirNumeroConMiles(mensaje, e.numero);
        progreso->EstablecerMensaje(mensaje);
    };
    while (!e.fallo) {
        const RecordReadAhead::Record* leido = adelanto ? adelanto->siguiente() : lector.next();
        if (!leido) break;
        const std::size_t cuanto = leido->asked;
        const std::size_t leidos = leido->read;
        const std::string& registro = adelanto ? adelanto->texto() : leido->text;

        ++e.leidos;
        e.pendiente = true;
        // The line end is not counted: the position is that of the records.
        e.tomados += static_cast<std::int64_t>(std::min<std::size_t>(cuanto, 500));
        const bool contar = ritmo.due();
        if (contar) progreso->EstablecerAvance(e.tomados);
        // Only the file's last record can be short of its 500 characters.
        // Without a line end after it, the file ends inside it: it was cut,
        // and the record is rejected. With one, another program took its
        // trailing blanks: it is padded, unless a number it had begun was
        // cut (the file is then refused), and the report warns of it.
        const bool corto = !booRegistroVacio(registro) && leidos < 500;
        const bool cortado = corto && !leido->lineEnd;
        if (corto && !cortado &&
            booNumeroCortado(formatos, formatoDe(tipoRegistro, claveLibro, registro), registro, leidos)) {
            platform::MsgBox(strMensaje(16, "El fichero está incompleto: el último registro tiene menos de 500 caracteres.") +
                                 "\r\n\r\n" + e.fichero,
                             platform::vb::Information, kTitulo);
            e.fallo = true;
            break;
        }
        if (cortado) {
            ++e.numero;
            if (contar) contarRegistro();
            e.informe.strAviso = runtime::systemTextIn(TQ340_MAIN::strIdiomaAplicacion(), "transfer.importCutRecord",
                                                       {strNumeroRegistro(e.numero), std::to_string(leidos)});
        } else if (corto) {
            const std::string numero = strNumeroRegistro(e.numero + 1);
            e.informe.strAviso = runtime::systemTextIn(TQ340_MAIN::strIdiomaAplicacion(), "transfer.importPaddedRecord",
                                                       {numero, std::to_string(leidos)});
            const std::string campo = strMensaje(7, "Número de registro") + " : " + numero;
            e.hallazgoLectura = "     " + rellenar("AVISO", 8) + campo + "\r\n" + "     " + std::string(8, ' ') +
                                e.informe.strAviso + "\r\n";
        }
        if (!cortado && !booRegistroVacio(registro)) {
            ++e.numero;
            if (contar) contarRegistro();
            // A record the read-ahead put in a block is of kind 2 and of a known book.
            const TipoLibro* delBloque = adelanto ? adelanto->libro() : nullptr;
            const std::string tipo = delBloque ? std::string() : runtime::trim(tipoRegistro.read(registro));
            bool conocido = false;
            if (!delBloque && tipo == "1") {
                conocido = true;
                if (!booRegistroDeclarante(e, registro)) e.fallo = true;
            } else if (delBloque || tipo == "2") {
                if (const TipoLibro* libro =
                        delBloque ? delBloque : tipoLibro(runtime::trimUpper(claveLibro.read(registro)))) {
                    conocido = true;
                    if (!adelanto || !adelanto->booTomar(*this, e, *libro))
                        booRegistroDetalle(e, registro, libro->entidad, libro->formato, libro->igic);
                }
            }
            if (!conocido && e.numero == 1) {
                platform::MsgBox(strMensaje(5, "El primer registro del fichero no es de ningún tipo conocido."),
                                 platform::vb::Information, kTitulo);
                e.fallo = true;
            }
        }
        if (e.pendiente) {
            if (booRegistroVacio(registro)) {
                ++e.vacios;
            } else {
                ++e.rechazadosN;
                e.salidaRechazados << platform::fromUtf8Lossy(platform::CodePage::Ansi, registro) << "\r\n";
                // Rejected for what it holds: its padding is no news.
                if (corto && !cortado) e.informe.strAviso.clear();
            }
        } else if (!e.hallazgoLectura.empty()) {
            // Used without a detail's block (the declarant record): a block of its own.
            escribirBloqueErrores(e.salidaErrores, e.procesados - 1, registro, e.hallazgoLectura);
            ++e.avisos;
        }
        e.hallazgoLectura.clear();
        if (!e.fallo && progreso->booCancelarPulsado()) {
            if (platform::MsgBox(strMensaje(8, "¿Desea cancelar la importación?"),
                                 platform::vb::YesNo + platform::vb::Question, kTitulo) == platform::vb::Yes)
                e.fallo = true;
            else
                progreso->booCancelarPulsado(false);
        }
    }
    // The window is left with the whole count, however the reading ended.
    progreso->EstablecerAvance(e.tomados);
    if (e.numero > 0) contarRegistro();
    if (!e.fallo && !terminarInserciones()) e.fallo = true;
    if (!e.fallo && !booApartarRechazados(e)) e.fallo = true;
    if (!e.fallo && transaccion.isActive() && !transaccion.commit(error)) {
        platform::MsgBox(error.description, platform::vb::Information, "");
        e.fallo = true;
    }
    progreso->Descargar();
    return !e.fallo;
}

bool clsImportador340::booRegistroDeclarante(Estado& e, const std::string& p_strRegistro)
{
    const formats::clsProcesadorFicheros& formatos = *books::bookServices().formatos;
    const std::string nif = runtime::trimUpper(formatos.strFTO_ExtraerCampo(p_strRegistro, "NIF_DECLARANTE", "", 0, "1"));
    const std::string ejercicio = runtime::trimUpper(formatos.strFTO_ExtraerCampo(p_strRegistro, "EJERCICIO", "", 0, "1"));
    db::Database* referencia = TQ340_MAIN::globales().gobjBDLectura ? TQ340_MAIN::globales().gobjBDLectura->Dtb.get() : nullptr;
    const std::string periodo = strNormalizarPeriodo(formatos.strFTO_ExtraerCampo(p_strRegistro, "PERIODO", "", 0, "1"), referencia);

    if (e.declarante && e.declaracion) {
        // Into the open return: the file must be that return's, or nothing
        // of it replaces the invoices.
        if (!e.cabeceraVista) {
            e.cabeceraVista = true;
            const std::string nifAbierta = runtime::trimUpper(leer(*e.declarante, "DECLARANTE", "NIF"));
            std::int32_t añoAbierta = 0;
            diccionario().RecuperarValor("DECLARACION", "EJERCICIO", añoAbierta, *e.declaracion);
            const std::string ejercicioAbierta = std::to_string(añoAbierta);
            const std::string periodoAbierta = runtime::trimUpper(leer(*e.declaracion, "DECLARACION", "PERIODO"));
            if (nif != nifAbierta || ejercicio != ejercicioAbierta || periodo != periodoAbierta) {
                platform::MsgBox(strMensaje(15, "El fichero no corresponde a la declaración abierta: su declarante, "
                                                "ejercicio o periodo son distintos.") +
                                     "\r\n\r\n" + nif + " " + ejercicio + " " + periodo + " / " + nifAbierta + " " +
                                     ejercicioAbierta + " " + periodoAbierta,
                                 platform::vb::Information, kTitulo);
                return false;
            }
        }
        return true;  // stays pending: rejected as a record
    }
    e.cabeceraVista = true;
    ++e.procesados;
    std::string formato = "1";
    if (!formatos.booFTO_MAC(p_strRegistro, e.mac, formato)) return false;

    if (!e.declarante) {
        e.declaranteHecho = true;
        e.pendiente = false;
        e.declarante = runtime::Collection::create();
        if (!diccionario().booCrearObjeto("DECLARANTE", *e.declarante)) return false;
        AsignarValores(e.mac, *e.declarante, "DECLARANTE");
        TQ340_MAIN::booAsignarCamposPersonalizados_MAC("DECLARANTE", *e.declarante, e.mac);
        const std::string nom = runtime::trimUpper(leer(*e.declarante, "DECLARANTE", "NOM"));
        const std::string contacto = runtime::trimUpper(leer(*e.declarante, "DECLARANTE", "NOM_CONTACTO"));
        poner(*e.declarante, "DECLARANTE", "TIPO_CON",
              runtime::Variant(std::string(!contacto.empty() && contacto != nom ? "" : "D")));
        auto datos = runtime::Collection::create();
        datos->add(runtime::Variant(e.declarante), "DECLARANTE");
        std::string objeto, propiedad, mensaje;
        if (!declarants::clsDeclarante().booVALIDAR(*datos, TQ340_MAIN::strIdiomaAplicacion(), objeto, propiedad, false,
                                                    mensaje)) {
            platform::MsgBox(strMensaje(12, "Los datos del declarante no son válidos.") + "\r\n\r\n" + mensaje,
                             platform::vb::Information, kTitulo);
            return false;
        }
    }
    if (!e.declaracion) {
        e.declaracionHecha = true;
        e.pendiente = false;
        const std::string nifDeclarante = leer(*e.declarante, "DECLARANTE", "NIF");
        const std::string sustitutiva =
            runtime::trimUpper(formatos.strFTO_ExtraerCampo(p_strRegistro, "DECL_SUSTIT", "", 0, "1"));
        if (!ejercicio.empty() && lngValorLNG(ejercicio) < 2014) {
            platform::MsgBox(strMensaje(13, "No se puede realizar la importación ya que el ejercicio debe ser igual o "
                                            "superior a 2014"),
                             platform::vb::Information, kTitulo);
            return false;
        }
        if (periodo == "0A") {
            platform::MsgBox(strMensaje(14, "No se pueden importar declaraciones del periodo 0A."),
                             platform::vb::Information, kTitulo);
            return false;
        }
        std::string motivo;
        if (periodo.find('T') != std::string::npos) motivo = "V";
        else if (!periodo.empty() && runtime::Variant(periodo).isNumeric()) motivo = "D";
        e.declaracion = runtime::Collection::create();
        if (!diccionario().booCrearObjeto("DECLARACION", *e.declaracion)) return false;
        AsignarValores(e.mac, *e.declaracion, "DECLARACION");
        poner(*e.declaracion, "DECLARACION", "TIPO", runtime::Variant(std::string(sustitutiva == "S" ? "S" : "N")));
        poner(*e.declaracion, "DECLARACION", "IDENTIFICATIVO",
              runtime::Variant(TQ340_MAIN::strGenerarIdentificativo(nifDeclarante, true)));
        poner(*e.declaracion, "DECLARACION", "DESTINO", runtime::Variant(std::string("-")));
        poner(*e.declaracion, "DECLARACION", "PERIODO", runtime::Variant(periodo));
        poner(*e.declaracion, "DECLARACION", "MOTIVO", runtime::Variant(motivo));
    }
    return true;
}

bool clsImportador340::booRegistroDetalle(Estado& e, const std::string& p_strRegistro, const std::string& p_strEntidad,
                                          const std::string& p_strFormato, bool p_booIGIC)
{
    Detalle& d = e.detalle;
    e.preparacion.Preparar(p_strRegistro, p_strEntidad, p_strFormato, p_booIGIC, e.declarante, e.declaracion,
                           TQ340_MAIN::globales().gobjGestorErrores, d);
    if (!d.preparado) return false;
    TomarDetalle(e, p_strRegistro, p_strEntidad, p_booIGIC, d, e.preparacion.datos);
    return true;
}

void clsImportador340::TomarDetalle(Estado& e, const std::string& p_strRegistro, const std::string& p_strEntidad,
                                    bool p_booIGIC, Detalle& p_Detalle, const runtime::Collection& p_colDatos)
{
    Detalle& d = p_Detalle;
    // The reading's own warning goes after the validation's, in the same block.
    const std::string lectura = std::exchange(e.hallazgoLectura, {});
    const std::int32_t avisos = (d.validado ? d.avisos : 0) + (lectura.empty() ? 0 : 1);
    const std::int32_t graves = d.validado ? d.graves : 0;
    if (avisos + graves > 0)
        escribirBloqueErrores(e.salidaErrores, e.procesados, p_strRegistro,
                              (d.validado ? d.hallazgos : std::string()) + lectura);
    e.avisos += avisos;
    e.erroresN += graves;
    // Numbered per book: an IGIC book is a table of its own, numbered from 1
    // as the official file that it came from numbered it (the number is a
    // field of its records), so no number is met twice in a table.
    static const objects::PropiedadObjeto comNumRegistro("LF_COM", "COM_NUM_REGISTRO");
    const std::int32_t numero = lngSiguienteNumeroRegistro(e.contadores, d.letra);
    bool guardado = false;
    if (d.celdaNumero >= 0) {
        // Taken by a worker: the row as the insert would take it now, the
        // number being the one value changed since.
        d.fila.setWhole(static_cast<std::size_t>(d.celdaNumero), numero);
        guardado = platform::guarded("booMEM_BAS", [&] {
            db::Error error;
            platform::check(
                e.copiaTrabajo->booInsertarFila(p_strEntidad, p_booIGIC, d.fila, error, numero, p_strRegistro), error);
            return true;
        });
    } else {
        diccionario().AsignarValor(comNumRegistro, runtime::Variant::makeLong(numero), *d.comun);
        guardado = d.fechasBien && booGuardarRegistro(e, p_strEntidad, p_booIGIC, p_colDatos, numero, p_strRegistro);
    }
    if (guardado) {
        ++e.procesados;
        IncrementarNumeroRegistro(e.contadores, d.letra);
        e.pendiente = false;
    } else if (e.copiaTrabajo->booEscrituraFallida()) {
        // The work copy lacks a record it was given: nothing more can be
        // stored, and the return must stay as it was.
        e.fallo = true;
    }
}

// One record into its book table of the work copy, through the book's insert
// prepared once per import (its dates were made as the single-record save
// stores them when it was worked out).
bool clsImportador340::booGuardarRegistro(Estado& e, const std::string& p_strEntidad, bool p_booIGIC,
                                          const runtime::Collection& p_colDatos, std::int32_t p_lngNumero,
                                          const std::string& p_strRegistro)
{
    return platform::guarded("booMEM_BAS", [&] {
        db::Error error;
        platform::check(e.copiaTrabajo->booInsertar(*e.baseTemporal, p_strEntidad, p_booIGIC, p_colDatos, error,
                                                    p_lngNumero, p_strRegistro),
                        error);
        return true;
    });
}

// The records their book table refused, known once the inserts have run:
// each is told as its insert's failure, counted and written as rejected,
// and gives its number back, the later records of its book moving down so
// that the numbers stay 1, 2, 3 ... in file order.
bool clsImportador340::booApartarRechazados(Estado& e)
{
    std::vector<ImportWorkCopy::RegistroRechazado> rechazados = e.copiaTrabajo->colRechazados();
    if (rechazados.empty()) return true;
    std::map<std::string, std::vector<std::int32_t>> numeros;  // by book table
    for (const ImportWorkCopy::RegistroRechazado& registro : rechazados) {
        platform::MsgBox(registro.error.description, platform::vb::Information, "booMEM_BAS");
        --e.procesados;
        ++e.rechazadosN;
        e.salidaRechazados << platform::fromUtf8Lossy(platform::CodePage::Ansi, registro.texto) << "\r\n";
        numeros["XUQTDAT_" + registro.entidad + (registro.igic ? "_IGIC" : "")].push_back(registro.numero);
    }
    return platform::guarded("booImportar", [&] {
        db::Database& copia = *e.baseTemporal;
        db::Error error;
        const auto ejecutar = [&](const std::string& sql) {
            if (!copia.executeNative(sql, error)) throw platform::Failure(error.description);
        };
        ejecutar("CREATE TEMP TABLE IF NOT EXISTS M340_RECHAZADOS (N INTEGER PRIMARY KEY)");
        db::Statement anotar;
        if (!copia.prepare("INSERT INTO temp.M340_RECHAZADOS (N) VALUES (?)", anotar, error))
            throw platform::Failure(error.description);
        for (const auto& [tabla, lista] : numeros) {
            if (!copia.hasTable(tabla)) continue;
            ejecutar("DELETE FROM temp.M340_RECHAZADOS");
            for (std::int32_t numero : lista)
                if (!anotar.bindInt64(1, numero, error) || !anotar.execute(error))
                    throw platform::Failure(error.description);
            // Through negative numbers, so that no row meets another's on its way down.
            const std::string hueco =
                "(SELECT COUNT(*) FROM temp.M340_RECHAZADOS R WHERE R.N < COM_NUM_REGISTRO)";
            const std::string nombre = db::quoteSqlName(tabla);
            ejecutar("UPDATE " + nombre + " SET COM_NUM_REGISTRO = -(COM_NUM_REGISTRO - " + hueco + ") WHERE " + hueco +
                     " > 0");
            ejecutar("UPDATE " + nombre + " SET COM_NUM_REGISTRO = -COM_NUM_REGISTRO WHERE COM_NUM_REGISTRO < 0");
        }
        ejecutar("DROP TABLE temp.M340_RECHAZADOS");
        return true;
    });
}

// What this call made is stored together or not at all: the declarant and
// return rows go in one transaction of the user database, committed once the
// book's tables are filled, and a book made for the return goes again when a
// later step fails. A failed import so changes nothing, and the caller is
// told of a changed database only when the import succeeded.
bool clsImportador340::booAlmacenar(Estado& e)
{
    const std::string idioma = TQ340_MAIN::strIdiomaAplicacion();
    db::Error error;
    std::optional<db::ScopedTransaction> filas;
    if (e.declaranteHecho || e.declaracionHecha) {
        const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
        if (!storage || !storage->Dtb) return false;
        filas.emplace(*storage->Dtb, error);
        if (!filas->isActive()) {
            platform::MsgBox(error.description, platform::vb::Information, kTitulo);
            return false;
        }
    }
    std::string libroHecho;  // the book file this call made, if any
    const auto deshacer = [&] {
        if (e.libroAbierto) e.libroAbierto->Cerrar();
        e.libroAbierto.reset();
        if (!libroHecho.empty()) QLG_FIC::booBorrarFichero(libroHecho);
        return false;
    };
    if (e.declaranteHecho) {
        auto guardado = runtime::Collection::create();
        declarants::clsDeclarante declarantes;
        if (!declarantes.booBAS_MEM(*guardado, leer(*e.declarante, "DECLARANTE", "NIF"))) {
            auto datos = runtime::Collection::create();
            datos->add(runtime::Variant(e.declarante), "DECLARANTE");
            if (!declarantes.booMEM_BAS(*datos, true, idioma)) return false;
        }
    }
    db::Database* destino = e.destino;
    if (e.declaracionHecha) {
        if (!returns::clsDeclaracion340().booMEM_BAS(true, e.declarante, e.declaracion)) return false;
        const std::string libro = books::clsGestorLibros().strArchivoDeclaracion(*e.declaracion);
        e.libroNuevo = !QLG_FIC::booExisteFichero(libro);
        e.libroAbierto = books::clsGestorLibros().objLibroFacturas(e.declarante, e.declaracion, true);
        if (e.libroNuevo && QLG_FIC::booExisteFichero(libro)) libroHecho = libro;
        if (!e.libroAbierto || !e.libroAbierto->Dtb()) return deshacer();
        destino = e.libroAbierto->Dtb();
    }
    if (!destino) return deshacer();
    if (!booReemplazarTablas(e, *destino)) return deshacer();
    if (filas && !filas->commit(error)) {
        platform::MsgBox(error.description, platform::vb::Information, kTitulo);
        return deshacer();
    }
    *e.modificada = true;
    TQ340_MAIN::MarcarIdentificativoImportado(leer(*e.declaracion, "DECLARACION", "IDENTIFICATIVO"));
    if (!e.reemplazar.empty()) {
        returns::clsDeclaracion340 declaraciones;
        runtime::CollectionPtr anterior;
        if (declaraciones.booBAS_MEM(e.declarante, e.reemplazar, anterior) && anterior &&
            declaraciones.booEliminar(e.declarante, anterior))
            strIdentificativoSustituido = e.reemplazar;
    }
    return true;
}

// The book tables of the target emptied and refilled from the work copy, all
// in one transaction: a statement that fails leaves every table as it was.
bool clsImportador340::booReemplazarTablas(Estado& e, db::Database& p_Dtb)
{
    return platform::guarded("booImportar", [&] {
        db::Error error;
        std::vector<std::string> tablas;
        std::vector<std::string> nombres;
        db::Database& copia = *e.baseTemporal;
        // A book made just now from the template the work copy was made from,
        // of the same design still: the work copy is that book with its
        // rows, so it is taken whole, page by page, instead of its rows being
        // written a second time.
        if (e.libroNuevo && e.copiaTrabajo->booCopiaDePlantilla()) {
            std::string esquemaCopia, esquemaLibro;
            if (!copia.schemaText(esquemaCopia, error) || !p_Dtb.schemaText(esquemaLibro, error))
                throw platform::Failure(error.description);
            if (esquemaCopia == esquemaLibro) {
                e.baseTemporal = nullptr;
                const std::string ruta = e.copiaTrabajo->release();
                // Closed, the book is replaced by the work copy's file whole.
                if (e.libroAbierto && e.libroAbierto->Dtb() == &p_Dtb && p_Dtb.transactionDepth() == 0) {
                    const std::string libro = p_Dtb.path();
                    e.libroAbierto->Cerrar();
                    if (e.copiaTrabajo->booSerLibro(libro)) return true;
                    if (!p_Dtb.open(libro, {.exclusive = true}, error))
                        throw platform::Failure(error.description);
                }
                db::Database origen;
                if (!origen.open(ruta, {.exclusive = false, .readOnly = true}, error) ||
                    !p_Dtb.replaceContentsWith(origen, error))
                    throw platform::Failure(error.description);
                return true;
            }
        }
        if (!copia.tableNames(nombres, error)) platform::raiseFailure(error.number);
        for (const std::string& nombre : nombres)
            if (runtime::trimUpper(nombre).rfind("XUQTDAT_", 0) == 0 && p_Dtb.hasTable(nombre)) tablas.push_back(nombre);
        // The same fields in the same order: the rows are copied whole ("*"
        // lets SQLite move each row as it is stored, when both tables are
        // alike); otherwise, or when the return's table cannot be read here,
        // field by field, by name.
        const auto mismosCampos = [&](const std::string& tabla, const db::TableDef& definicion) {
            db::TableDef enDestino;
            db::Error sinDefinicion;
            return p_Dtb.tableDef(tabla, enDestino, sinDefinicion) &&
                   std::equal(definicion.fields.begin(), definicion.fields.end(), enDestino.fields.begin(),
                              enDestino.fields.end(), [](const db::FieldDef& a, const db::FieldDef& b) {
                                  return runtime::equalsNoCase(a.name, b.name);
                              });
        };
        std::vector<std::string> columnas;  // empty: all of them
        for (const std::string& tabla : tablas) {
            db::TableDef definicion;
            if (!copia.tableDef(tabla, definicion, error)) throw platform::Failure(error.description);
            std::string lista;
            if (!mismosCampos(tabla, definicion))
                for (const db::FieldDef& campo : definicion.fields)
                    lista += (lista.empty() ? "" : ", ") + db::quoteSqlName(campo.name);
            columnas.push_back(lista);
        }
        e.baseTemporal = nullptr;
        const std::string ruta = e.copiaTrabajo->release();
        const std::string enTemporal = " IN " + db::quoteSqlText(ruta);
        db::ScopedTransaction transaccion(p_Dtb, error);
        if (!transaccion.isActive()) throw platform::Failure(error.description);
        for (const std::string& tabla : tablas)
            if (!p_Dtb.execute("DELETE FROM " + db::quoteSqlName(tabla), error)) throw platform::Failure(error.description);
        for (std::size_t i = 0; i < tablas.size(); ++i) {
            const std::string nombre = db::quoteSqlName(tablas[i]);
            const std::string sql = columnas[i].empty()
                                        ? "INSERT INTO " + nombre + " SELECT * FROM " + nombre + enTemporal
                                        : "INSERT INTO " + nombre + " (" + columnas[i] + ") SELECT " + columnas[i] +
                                              " FROM " + nombre + enTemporal;
            if (!p_Dtb.execute(sql, error)) throw platform::Failure(error.description);
        }
        if (!transaccion.commit(error)) throw platform::Failure(error.description);
        return true;
    });
}

}  // namespace transfer
