// The type-code table.
#include "formats/TiposCampo.h"

namespace formats {

namespace {

const FieldKind kTipos[] = {
    {"TXT", FieldClass::TXT, "", "", ""},
    {"NUM", FieldClass::NUM, "", "", "0"},
    {"NUM+-", FieldClass::NUM_SIGNO, "", "", "+0"},
    {"DEC3+-", FieldClass::DEC3, "", "", "+0.000"},
    {"DEC3", FieldClass::DEC3_MAS, "", "", "0.000"},
    {"INE+", FieldClass::NUM, "*\\+", "#", "0"},
    {"NE+", FieldClass::NUM, "*@+", "#", "0"},
    {"NNE+", FieldClass::NUM, "*&+", "#", "0"},
    {"NE+-", FieldClass::NUM_SIGNO, "*@", "#", "+0"},
    {"NNE+-", FieldClass::NUM_SIGNO, "*&", "#", "+0"},
    {"CENT+-", FieldClass::CENT_SIGNO, "", "", ""},
    {"CENT", FieldClass::CENT, "", "", ""},
    {"CENT3+-", FieldClass::CENT3_SIGNO, "", "", ""},
    {"CENT3", FieldClass::CENT3, "", "", ""},
    {"NUMN", FieldClass::NUMN, "", "", "+0"},
};

}  // namespace

const FieldKind* findFieldKind(std::string_view codigo)
{
    for (const FieldKind& tipo : kTipos)
        if (codigo == tipo.codigo) return &tipo;
    return nullptr;
}

const char* classCode(FieldClass clase)
{
    switch (clase) {
    case FieldClass::TXT: return "FTO_TXT";
    case FieldClass::NUM: return "FTO_NUM";
    case FieldClass::NUM_SIGNO: return "FTO_NUM+-";
    case FieldClass::NUMN: return "FTO_NUMN";
    case FieldClass::DEC3: return "FTO_DEC3";
    case FieldClass::DEC3_MAS: return "FTO_DEC3+";
    case FieldClass::CENT: return "FTO_CENT";
    case FieldClass::CENT_SIGNO: return "FTO_CENT+-";
    case FieldClass::CENT3: return "FTO_CENT3";
    case FieldClass::CENT3_SIGNO: return "FTO_CENT3+-";
    }
    return "FTO_TXT";
}

const std::vector<std::string>& fieldKindCodes()
{
    static const std::vector<std::string> lista = {"TXT",   "NUM",    "NUM+-",  "DEC3+-",  "DEC3",
                                                   "INE+",  "NE+",    "NNE+",   "NE+-",    "NNE+-",
                                                   "CENT+-", "CENT",  "CENT3+-", "CENT3",  "NUMN"};
    return lista;
}

}  // namespace formats
