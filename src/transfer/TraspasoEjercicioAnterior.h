// The previous year's take-over: the persons and the declarants of last
// year's user database appended to this year's. Last year's file is opened
// read-only and exclusively while it is read, this year's exclusively while it
// is written, both tables in one transaction; each table is copied in one
// statement, the rows whose tax identifier this year's table already holds
// being left as they are, so a person entered twice does not keep the
// others out.
#pragma once

#include <cstdint>
#include <string>

namespace transfer {

struct ResultadoTraspaso {
    std::int64_t lngPersonas = 0;          // persons added
    std::int64_t lngDeclarantes = 0;       // declarants added
    std::int64_t lngPersonasExistentes = 0;     // left as this year holds them
    std::int64_t lngDeclarantesExistentes = 0;
};

// False when last year's database, or this year's, cannot be opened
// exclusively, or a write fails: nothing is copied then. A table whose rows a
// key of this year's refuses is reported (title "Recuperar Año Anterior")
// and the next one still follows. An empty previous path copies nothing.
bool booRecuperarAñoAnterior(const std::string& p_strBaseDatosAnterior, const std::string& p_strBaseDestino,
                             ResultadoTraspaso* p_objResultado = nullptr);

}  // namespace transfer
