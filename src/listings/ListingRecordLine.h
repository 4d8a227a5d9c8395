// One record's body line of a listing and the amounts it adds to the totals,
// made in record instances of its own: the row put, the book kind written,
// the shown properties calculated, each column's value fitted in its field.
// A listing's loop has one; each of its workers has another over a
// dictionary of its own, so that lines are made on several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/QLG_STR.h"
#include "books/clsFactura.h"
#include "listings/ListingTotals.h"
#include "listings/clsListadoFacturas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetError.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace listings {

class ListingRecordLine {
public:
    enum class Kind { Text, Whole, Amount, Percent, Untreated };
    // Where a property stands in a record instance: its key as the instance
    // holds it and its last position, checked before every use.
    struct Lugar {
        std::string clave;
        std::size_t hash = 0;
        std::int32_t posicion = 0;
    };
    struct Columna {
        const clsListadoFacturas::Campo* campo = nullptr;
        int instancia = -1;  // 0: LF_COM, 1: the book's object, -1: none in the record
        Kind kind = Kind::Untreated;
        int slot = -1;       // the totals property it shows, or -1
        std::int16_t alineacion = QLG_STR::AlineadoIzquierda;
        objects::PropiedadObjeto propiedad{"", ""};  // named once for every record's read
        // The property held in the record under the receiver's own memory
        // type, read where it stands (see valorGuardado).
        bool directa = false;
        Lugar lugar;
    };

    // The listing's columns, resolved in the dictionary of this thread's
    // services, for the records of the object; the book kind is written in
    // every record.
    void PrepararColumnas(const clsListadoFacturas& p_Listado, const std::string& p_strObjeto,
                          const std::string& p_strTipoLibro);
    // The record's two instances, LF_COM and the object's, made by the
    // dictionary; raises when there is no dictionary.
    bool booCrearInstancias();
    runtime::Collection& registro() { return m_registro; }
    // The stored properties a line reads: those its columns show and those
    // the calculation reads to work them out. The others are never looked
    // at on the way to a line, so their rows' texts need not be read.
    const books::UsedProperties& leidas() const { return m_leidas; }
    const std::vector<Columna>& columnas() const { return m_columnas; }
    // Every column is read from the record without a box of its own, so
    // that another thread may make the lines.
    bool booLineasSinAvisos() const;
    // An amount or a percentage as a column shows it: nothing for 0.
    static std::string strImporte(Kind p_Kind, runtime::Currency p_curImporte);

    // The row put by `put` (as BookRecordStore::putRow puts it), the book
    // kind written and the record calculated; false (after its box, when it
    // failed) when there is no line to make.
    template <class Put>
    bool booLeerRegistro(Put&& put)
    {
        return platform::guarded("colFactura", [&] {
            db::Error error;
            platform::check(put(error), error);
            return booCalcularLeido();
        });
    }
    // The line of the record read, exactly lngAnchoLinea characters, and the
    // amounts of the totals' properties it shows.
    void Generar(std::string& p_strLinea, ListingTotals::Amounts& p_Importes);

private:
    bool booCalcularLeido();
    std::string strValorColumna(const Columna& columna, ListingTotals::Amounts& importes);
    bool booPonerValorGuardado(char*& at, Columna& columna, ListingTotals::Amounts& importes);
    static bool booSituar(const runtime::Collection& instancia, const std::string& propiedad, Lugar& lugar);
    static const runtime::Variant* valorEn(const runtime::Collection& instancia, const std::string& propiedad,
                                           Lugar& lugar);
    const runtime::Variant* valorDe(Columna& columna);
    const runtime::Variant* valorQuizaMovido(Columna& columna);
    void EmpezarLinea();
    void AcabarLinea();

    std::int32_t m_margenIzquierdo = 0;
    std::int32_t m_margenDerecho = 0;
    std::vector<Columna> m_columnas;
    std::string m_objeto;
    std::string m_tipoLibro;
    books::clsFactura m_factura;
    books::UsedProperties m_usadas;  // what the columns show
    books::UsedProperties m_leidas;  // what a line reads (see leidas)
    // The most bytes a body line can take: every column's characters in four
    // bytes each, and the blanks between them and around them.
    std::size_t m_bytesLinea = 0;
    runtime::Collection m_registro;
    runtime::Collection* m_instancias[2] = {nullptr, nullptr};
    // The keys of a record's instances stay where they were from record to
    // record: while an instance's keyChanges() is the one with which every
    // column found its value at its place, the places are not checked again.
    struct Lugares {
        std::uint64_t vistos = ~std::uint64_t{0};  // keyChanges() when all were found in place
        bool ciertos = false;                      // for the line being made
        bool todosEnSuSitio = true;                // so far in the line being made
    };
    Lugares m_lugares[2];
    Lugar m_lugarTipoLibro;
};

}  // namespace listings
