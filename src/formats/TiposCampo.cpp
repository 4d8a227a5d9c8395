// The type-code table.
#include "formats/TiposCampo.h"

namespace formats {

namespace {

const TipoCampo kTipos[] = {
    {"TXT", ClaseFormato::TXT, "", "", ""},
    {"NUM", ClaseFormato::NUM, "", "", "0"},
    {"NUM+-", ClaseFormato::NUM_SIGNO, "", "", "+0"},
    {"DEC3+-", ClaseFormato::DEC3, "", "", "+0.000"},
    {"DEC3", ClaseFormato::DEC3_MAS, "", "", "0.000"},
    {"INE+", ClaseFormato::NUM, "*\\+", "#", "0"},
    {"NE+", ClaseFormato::NUM, "*@+", "#", "0"},
    {"NNE+", ClaseFormato::NUM, "*&+", "#", "0"},
    {"NE+-", ClaseFormato::NUM_SIGNO, "*@", "#", "+0"},
    {"NNE+-", ClaseFormato::NUM_SIGNO, "*&", "#", "+0"},
    {"CENT+-", ClaseFormato::CENT_SIGNO, "", "", ""},
    {"CENT", ClaseFormato::CENT, "", "", ""},
    {"CENT3+-", ClaseFormato::CENT3_SIGNO, "", "", ""},
    {"CENT3", ClaseFormato::CENT3, "", "", ""},
    {"NUMN", ClaseFormato::NUMN, "", "", "+0"},
};

}  // namespace

const TipoCampo* BuscarTipo(std::string_view codigo)
{
    for (const TipoCampo& tipo : kTipos)
        if (codigo == tipo.codigo) return &tipo;
    return nullptr;
}

const char* CodigoClase(ClaseFormato clase)
{
    switch (clase) {
    case ClaseFormato::TXT: return "FTO_TXT";
    case ClaseFormato::NUM: return "FTO_NUM";
    case ClaseFormato::NUM_SIGNO: return "FTO_NUM+-";
    case ClaseFormato::NUMN: return "FTO_NUMN";
    case ClaseFormato::DEC3: return "FTO_DEC3";
    case ClaseFormato::DEC3_MAS: return "FTO_DEC3+";
    case ClaseFormato::CENT: return "FTO_CENT";
    case ClaseFormato::CENT_SIGNO: return "FTO_CENT+-";
    case ClaseFormato::CENT3: return "FTO_CENT3";
    case ClaseFormato::CENT3_SIGNO: return "FTO_CENT3+-";
    }
    return "FTO_TXT";
}

const std::vector<std::string>& ListaTipos()
{
    static const std::vector<std::string> lista = {"TXT",   "NUM",    "NUM+-",  "DEC3+-",  "DEC3",
                                                   "INE+",  "NE+",    "NNE+",   "NE+-",    "NNE+-",
                                                   "CENT+-", "CENT",  "CENT3+-", "CENT3",  "NUMN"};
    return lista;
}

}  // namespace formats
