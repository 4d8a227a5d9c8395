// The steps the official-file import applies to the file and to each of its
// records: the chunk length, blank records, the period, the record's field
// values into an instance, the special fields of the common and received
// parts, coinciding returns, and the numbering of records within each book.
#pragma once

#include "objects/RecordPlan.h"
#include "objects/clsgestorObjetos.h"
#include "runtime/Collection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Database;
}
namespace formats {
class ValuesInPlace;
}

namespace transfer {

// The length of one chunk: "500", "501" or "502", found from where the
// probe (the start of the second record) lies in bytes 501 to 506. False
// only for a missing file.
bool booObtenerTamañoBuffer(const std::string& p_strFichero, std::int32_t p_lngLongitud, const std::string& p_strSonda,
                            std::string& p_strLongitud);
// A record's Windows-1252 bytes in the official character set, as
// platform::toUtf8 and then TQ340_MAIN::booNormalizarCadenaHOST give them.
// Both go one character at a time without regard to the characters around,
// so the text of each byte is worked out once, through those two, and a
// record is only looked up.
class CaracteresOficiales {
public:
    CaracteresOficiales();
    // p_strRegistro is overwritten, its room reused.
    void Convertir(std::string_view p_strBytes, std::string& p_strRegistro) const;

private:
    std::array<std::string, 256> m_textos;  // by byte
    std::array<char, 256> m_unico{};        // the text when it is one byte, else 0
    // The bytes that stand for themselves lie in [m_desde, m_desde + m_ancho)
    // but for the m_fuera listed there: a run of 16 such bytes is copied as it
    // is. m_ancho of 0: no run is.
    unsigned char m_desde = 0, m_ancho = 0;
    std::array<unsigned char, 16> m_fuera{};
    std::size_t m_numFuera = 0;
    bool m_comunes = false;  // blanks, digits and capitals stand for themselves
};

// Nothing but blanks, tabs, carriage returns and line feeds.
bool booRegistroVacio(const std::string& p_strRegistro);
// The trimmed capitals when LISTA_PERIODOS holds them, else the list's first
// value; the trimmed capitals when the list cannot be read or is empty.
std::string strNormalizarPeriodo(const std::string& p_strPeriodo, db::Database* p_Dtb);

// The text of a field as its memory type takes it.
std::int32_t lngValorLNG(std::string_view p_strTexto);
runtime::Currency curValorCUR(std::string_view p_strTexto);

// Every property of the entity whose field counter is in the record's values.
void AsignarValores(const runtime::Collection& p_colMAC, runtime::Collection& p_colObjeto, const std::string& p_strEntidad);

// The same, with the entity's properties, field counters and memory types
// looked up once, for an import that fills one entity for every record. The
// place of a field in the record's values is learnt from the first record and
// checked at each use.
class PlanAsignacion {
public:
    explicit PlanAsignacion(const std::string& p_strEntidad);
    // p_booComoAntes: the record's values and the instance hold the keys of
    // the last call's, in the same places, so the places learnt then are
    // taken without checking the keys again. p_EnLugar: the record's values
    // where they lie in the record, read instead of p_colMAC's own (which
    // then only stand for their keys) by a call that goes by place.
    void Asignar(const runtime::Collection& p_colMAC, runtime::Collection& p_colObjeto, bool p_booComoAntes = false,
                 const formats::ValuesInPlace* p_EnLugar = nullptr) const;
    // Whether a call told p_booComoAntes goes by place, reading no value by its key.
    bool booPorLugar(bool p_booComoAntes) const { return p_booComoAntes && m_aprendido; }
    // The slots of the instance that a call told p_booComoAntes writes in
    // place whatever they hold: 'L' or 'C', a number or an amount over any
    // value, 'S', a text over a text. Known once a call has learnt the places
    // (aprendido); the count of learnings tells when they were learnt anew.
    struct Escrito {
        std::int32_t lugar;
        char letra;
    };
    bool aprendido() const { return m_aprendido; }
    const std::vector<Escrito>& escritos() const { return m_escritos; }
    std::uint64_t aprendizajes() const { return m_aprendizajes; }

private:
    struct Campo {
        objects::PropiedadObjeto propiedad;
        std::string clave;      // "K_" + the field counter
        std::size_t hashClave;  // as the record's values hash it
        std::string tipo;       // the memory type, trimmed, in capitals
        char letra;             // 'L', 'C', 'S' for LNG, CUR, STR; 0 for another type
        std::size_t hashPropiedad;  // the property's name as an instance hashes it
        mutable std::int32_t lugarValores = 0;  // the field's place in the record's values
        mutable std::int32_t lugarObjeto = 0;   // the property's last place in an instance
        int compartida = -1;  // its key's place in m_ausentes when other properties have the same key
    };
    // The instance's slot of the field's property, when it has a memory type:
    // at its place, or found where it was last or else by its name.
    runtime::Variant* slotOf(const Campo& p_Campo, runtime::Collection& p_colObjeto, bool p_booSlotPorLugar) const;
    // One field's text into its slot (null: none of its memory type at hand),
    // or through the dictionary's AsignarValor.
    void assignField(const Campo& p_Campo, std::string_view p_strTexto, runtime::Variant* p_Destino,
                      runtime::Collection& p_colObjeto) const;

    std::string m_strEntidad;
    std::vector<Campo> m_campos;
    mutable std::vector<char> m_ausentes;  // by shared key: missing from the record being assigned
    mutable bool m_aprendido = false;      // a call has learnt the places of every field
    mutable std::vector<Escrito> m_escritos;
    mutable std::uint64_t m_aprendizajes = 0;
};
// What the import works out in a record's instances once their fields are
// in: the special fields of the common part (its identification) and of a
// received book's part (its count of invoices), the book letter, the record
// number, and the dates as the single-record save stores them. Read and
// written through a record plan of the common part and the book's part, made
// once a book for the thread that imports.
class CamposImportacion {
public:
    explicit CamposImportacion(const std::string& p_strEntidad);

    // Starts on the record data holding the book's part under the entity's
    // name and the common part under "LF_COM"; what follows works on them.
    void Empezar(objects::clsgestorObjetos& p_Diccionario, const runtime::Collection& p_colDatos);
    // The special fields of the part of the entity given ("LF_COM" or the book's).
    void CalcularEspeciales(const std::string& p_strEntidad);
    bool booAsignarTipoLibro(const std::string& p_strLetra);
    bool booAsignarNumeroRegistro(std::int32_t p_lngNumero);
    // Every date, of the common part first, that is not ten characters long
    // normalised; a part the record data lack is passed over.
    void NormalizarFechas();

private:
    std::string m_strEntidad;
    std::unique_ptr<objects::RecordPlan> m_plan;
    // The plan's fields; the received book's only for LF_REC.
    objects::RecordPlan::Field m_claveId = 0, m_paisOficial = 0, m_numeroOficial = 0, m_pais = 0, m_numeroId = 0,
                               m_nif = 0, m_tipoLibro = 0, m_numeroRegistro = 0, m_facturasFichero = 0, m_facturas = 0;
    bool m_recibida = false;
    std::vector<objects::RecordPlan::Field> m_fechas;  // the date properties, the common part's first
    // Room for the texts read, kept from record to record.
    std::string m_paisLeido, m_numero, m_texto;
};
// The identifiers of the returns of the user database with that NIF, year,
// period and kind; a blank value or a year of 0 finds none.
bool booDeclaracionesCoincidentes(const std::string& p_strNif, std::int32_t p_lngEjercicio,
                                  const std::string& p_strPeriodo, const std::string& p_strTipo,
                                  std::vector<std::string>* p_colIdentificativos);

// The record counters of an import's books, by entity. A file's records come
// book by book, so the counter last asked for is kept at hand: a record does
// not look its book up again.
class ContadoresLibro {
public:
    ContadoresLibro() = default;
    ContadoresLibro(const ContadoresLibro&) = delete;
    ContadoresLibro& operator=(const ContadoresLibro&) = delete;
    // The entity's counter, 0 for a book not counted yet.
    std::int32_t& contador(const std::string& p_strEntidad);

private:
    std::map<std::string, std::int32_t> m_porEntidad;
    std::string m_ultima;
    std::int32_t* m_ultimo = nullptr;  // m_ultima's, in m_porEntidad
};
std::int32_t lngSiguienteNumeroRegistro(ContadoresLibro& p_colContadores, const std::string& p_strEntidad);
void IncrementarNumeroRegistro(ContadoresLibro& p_colContadores, const std::string& p_strEntidad);

}  // namespace transfer
