// The official-file import: a file of the official model-340 format (the
// type-1 declarant record, then one type-2 record per book record) read as a
// stream into a return. Every record is split, calculated, validated and
// stored in a work copy of the template book database first; only after the
// user has seen the report are the declarant, the return and the book tables
// stored, the book tables emptied and refilled in one transaction, so a
// failed or cancelled import leaves the return as it was. Importing into the
// open return checks the file's declarant, year and period against it first.
#pragma once

#include "books/BookRecordStore.h"
#include "books/BookRowWriter.h"
#include "runtime/Collection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace transfer {

// The counts and files the report shows.
struct InformeImportacion {
    std::int32_t lngLeidos = 0;
    std::int32_t lngProcesados = 0;
    std::int32_t lngRechazados = 0;
    std::int32_t lngAvisos = 0;
    std::int32_t lngErrores = 0;
    std::string strFicheroRechazados;
    std::string strFicheroErroresAvisos;
    // What the reading of the file's last record found, when it was short of
    // its 500 characters (cut, or padded with blanks); "" otherwise.
    std::string strAviso;
};

// The progress window of the analysis, as the importer drives it.
class ProgresoImportacion {
public:
    virtual ~ProgresoImportacion() = default;
    virtual void Inicializar(const std::string& p_strTitulo, std::int64_t p_lngTotal) = 0;
    virtual void Mostrar() = 0;
    virtual void EstablecerAvance(std::int64_t p_lngPosicion) = 0;
    virtual void EstablecerMensaje(const std::string& p_strMensaje) = 0;
    virtual bool booCancelarPulsado() const = 0;
    virtual void booCancelarPulsado(bool p_booValor) = 0;
    virtual void Descargar() = 0;
};

// The windows of an import: the user interface installs its own; without
// them the analysis shows no progress and the report accepts the import.
class VentanasImportacion {
public:
    virtual ~VentanasImportacion() = default;
    virtual std::unique_ptr<ProgresoImportacion> objProgreso() = 0;
    // Shows the report modally; true when the user chose Import.
    virtual bool booInforme(const InformeImportacion& p_objInforme) = 0;
};
std::shared_ptr<VentanasImportacion> installImportWindows(std::shared_ptr<VentanasImportacion> p_objVentanas);
VentanasImportacion& importWindows();

// The work copy one import's analysis fills: a book database of the
// template's schema with empty book tables. By default each import copies
// the template into the installation folder and leaves the copy there as
// XUQIMP.MDB when it ends; a program that imports many files in one process
// (the fuzz target) installs one copy, made once and emptied for each import.
class ImportWorkCopy {
public:
    virtual ~ImportWorkCopy() = default;
    // The empty copy, open for writing; null once the user has been told why.
    virtual db::Database* open() = 0;
    // The analysis is over: the copy is closed where another connection is
    // to read it; returns the path to attach.
    virtual std::string release() = 0;
    // The import has ended, stored or not.
    virtual void finish() = 0;
    // The copy was made from the template book database that a new return's
    // book is made from, and only its book tables were written since.
    virtual bool booCopiaDePlantilla() const { return false; }
    // Once released, the copy becomes the book file at that path, closed and
    // holding nothing of its own, by its name: its pages are not written a
    // second time. What is left for the user is made from it first. False,
    // the copy still where it was, when it cannot.
    virtual bool booSerLibro(const std::string& /*p_strLibro*/) { return false; }

    // Inserts the record into a book's table (its IGIC twin when asked) of
    // the open copy, through the insert prepared on first use and kept while
    // the copy stays open. The inserts run behind on a thread of their own:
    // false here is a value missing or an insert before that failed. A row
    // that a constraint of its table refuses is set aside with its record
    // number and text, and the inserts go on.
    bool booInsertar(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                     const runtime::Collection& p_colDatos, db::Error& p_error, std::int32_t p_lngNumero = 0,
                     const std::string& p_strRegistro = {});
    // That insert prepared now, as booInsertar prepares it on first use.
    bool booPrepararInsercion(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                              db::Error& p_error);
    // That insert let go again, before any row of its book was given.
    void OlvidarInsercion(const std::string& p_strObjetoGenerico, bool p_booIGIC);
    // What another thread takes a book's rows with as that insert takes
    // them, once the insert is prepared; null before.
    std::shared_ptr<const books::BookRecordStore::RowTaker> objTomaFilas(const std::string& p_strObjetoGenerico,
                                                                         bool p_booIGIC) const;
    // The same as booInsertar with the row already taken with it: p_Fila
    // comes back with the room of an earlier row.
    bool booInsertarFila(const std::string& p_strObjetoGenerico, bool p_booIGIC, books::BookRecordStore::Row& p_Fila,
                         db::Error& p_error, std::int32_t p_lngNumero, const std::string& p_strRegistro);
    // Returns once every insert has run; false with the failure of the one
    // that failed. Nothing else may use the copy's database before.
    bool booTerminarInserciones(db::Error& p_error);
    // The rows set aside since the last call, in file order; complete once
    // the inserts have ended.
    struct RegistroRechazado {
        std::string entidad;
        bool igic = false;
        std::int32_t numero = 0;
        std::string texto;
        db::Error error;
    };
    std::vector<RegistroRechazado> colRechazados();
    // An insert has failed: every later one fails too.
    bool booEscrituraFallida() const { return m_writer && m_writer->failed(); }

protected:
    // To be called before the copy's database closes.
    void forgetStores();

private:
    // The book's store, its insert prepared on first use; null with the failure.
    books::BookRecordStore* almacen(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                                    db::Error& p_error);
    std::map<std::pair<std::string, bool>, books::BookRecordStore> m_stores;
    // The store the last row went to: the rows of a file come book by book,
    // so the next one is nearly always for it too.
    struct UltimoAlmacen {
        std::string entidad;
        bool igic = false;
        books::BookRecordStore* almacen = nullptr;
    } m_ultimo;
    std::unique_ptr<books::BookRowWriter> m_writer;  // made on the first insert
};
using ImportWorkCopyFactory = std::function<std::shared_ptr<ImportWorkCopy>()>;
// Null restores the default; returns the factory installed before.
ImportWorkCopyFactory installImportWorkCopies(ImportWorkCopyFactory p_objFabrica);

class clsImportador340 {
public:
    std::string strMensaje(std::int32_t p_lngCodigo, const std::string& p_strMensajeDefecto);
    // p_colDeclarante / p_colDeclaracion: the open return's instances (the
    // DECLARANTE and DECLARACION instances), or null to make them from the
    // file; p_Dtb the open return's book database. The instances made here
    // come back through the same arguments.
    bool booImportar(const std::string& p_strFichero, db::Database* p_Dtb, bool& p_booBdModificada,
                     runtime::CollectionPtr& p_colDeclarante, runtime::CollectionPtr& p_colDeclaracion);
    // The identifier of the return the last import replaced (deleted, the
    // user having chosen so), empty when it replaced none: a window open on
    // it has nothing left to show.
    std::string strIdentificativoSustituido;

    // Threads that work the detail records out ahead of the analysis, which
    // takes them in file order, and records a thread takes at a time; with
    // none, or for a file of fewer than two blocks, the analysis does it all.
    // By default one more than the CPUs this process may use, at most
    // three, and none on one CPU.
    static int trabajadoresPorDefecto();
    static constexpr std::size_t kRegistrosBloque = 128;
    void Trabajadores(int p_intTrabajadores, std::size_t p_lngRegistrosBloque = kRegistrosBloque)
    {
        m_intTrabajadores = p_intTrabajadores;
        m_lngRegistrosBloque = p_lngRegistrosBloque > 0 ? p_lngRegistrosBloque : 1;
    }

    // The by-products left for the user: the installation folder + name.
    static std::string strFicheroRechazados();
    static std::string strFicheroErrores();
    static std::string strBaseImportada();

private:
    struct Estado;
    struct Detalle;
    struct Preparacion;
    struct Adelanto;
    int m_intTrabajadores = trabajadoresPorDefecto();
    std::size_t m_lngRegistrosBloque = kRegistrosBloque;
    bool booAnalizar(Estado& e);
    bool booRegistroDeclarante(Estado& e, const std::string& p_strRegistro);
    bool booRegistroDetalle(Estado& e, const std::string& p_strRegistro, const std::string& p_strEntidad,
                            const std::string& p_strFormato, bool p_booIGIC);
    // The rest of a detail record worked out, in file order: the error
    // file, the counts, its number and its storing.
    void TomarDetalle(Estado& e, const std::string& p_strRegistro, const std::string& p_strEntidad, bool p_booIGIC,
                      Detalle& p_Detalle, const runtime::Collection& p_colDatos);
    bool booGuardarRegistro(Estado& e, const std::string& p_strEntidad, bool p_booIGIC,
                            const runtime::Collection& p_colDatos, std::int32_t p_lngNumero,
                            const std::string& p_strRegistro);
    bool booApartarRechazados(Estado& e);
    bool booAlmacenar(Estado& e);
    bool booReemplazarTablas(Estado& e, db::Database& p_Dtb);
};

}  // namespace transfer
