// The validators of the validation library: each line of the input is a value
// as a user or an imported file gives it, checked as every kind of value the
// library knows (tax identifiers, EU VAT numbers with their country, dates,
// numbers, bank accounts, ISIN codes, plates), and its parts read back.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "validation/ClsValNifIntra.h"
#include "validation/clsValBanco.h"
#include "validation/clsValCodISIN.h"
#include "validation/clsValFecha.h"
#include "validation/clsValMatricula.h"
#include "validation/clsValNIF.h"
#include "validation/clsValNumFijo.h"
#include "validation/clsValNumero.h"

namespace {

void checkNif(std::string_view value)
{
    for (int revision : {0, 1}) {
        validation::clsValNIF nif(revision);
        nif.booAutoFormato(revision == 1);
        nif.strValor(value);
        nif.strLetra_Control();
        nif.strDigito_Control();
        nif.booPF();
        nif.booPJEntidadNoResidente();
        nif.booPFExtranjeroConNie();
        nif.strValorNIF(value);
        nif.strValorCIF(value);
        nif.booDesconocido(true);
        nif.strLetra_Control();
    }
    validation::clsValNumFijo fixed;
    fixed.booAutoFormato(true);
    fixed.strValor(value);
    fixed.strLetraControl();
}

void checkVat(std::string_view value)
{
    validation::ClsValNifIntra vat;
    if (value.size() >= 2) {
        vat.strCodPais(value.substr(0, 2));
        vat.strNifIntraComunitario(value.substr(2));
    } else {
        vat.strNifIntraComunitario(value);
    }
    vat.booValidarNifIntracomunitario();
}

void checkDate(std::string_view value)
{
    for (auto pivot : {validation::clsValFecha::CenturyPivot::NextYear, validation::clsValFecha::CenturyPivot::ThisYear}) {
        validation::clsValFecha date(pivot);
        date.strValor(value);
        date.strFechaS_ddmmaaaa();
        date.strFechaS_aammdd("-");
        date.strFecha_aammdd();
        date.strFecha_aaaammdd();
        date.strAno_aa();
        date.strDia_dd();
        date.strMes_mm();
        date.Formato(validation::tipffaaaammdd);
        date.strFechaS();
        date.strSeparadores_Validos("");
        date.strFecha();
    }
}

void checkNumber(std::string_view value)
{
    validation::clsValNumero number;
    number.strValor(value);
    number.strEntero_con_miles();
    number.strEntero_con_miles(".");
    number.strSeparadores_Decimales_Validos(",");
    number.dblValor_Numerico();
}

void checkAccount(std::string_view value)
{
    validation::clsValBanco account;
    const auto part = [&](std::size_t from, std::size_t length) {
        return from < value.size() ? value.substr(from, length) : std::string_view();
    };
    account.strEntidad(part(0, 4));
    account.strSucursal(part(4, 4));
    account.strDC(part(8, 2));
    account.strCuenta(part(10, std::string_view::npos));
    account.booValidar();
}

void checkOthers(std::string_view value)
{
    validation::clsValCodISIN isin;
    isin.strValor(value);
    isin.booValCorrecto();
    isin.strNumeroControl();

    // A new plate reader splits the 52 province codes into a collection of
    // its own, the same every time and two thirds of an input's work: copy
    // one made once (the copies only read those codes).
    static const validation::clsValMatricula fresh;
    validation::clsValMatricula plate(fresh);
    plate.strValor(value);
    plate.strMatricula();
    plate.strMatriculaS();
    plate.strSeparadores_Validos("");
    plate.strMatriculaS();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::string_view line : fuzzsupport::lines(fuzzsupport::text(data, size))) {
        checkNif(line);
        checkVat(line);
        checkDate(line);
        checkNumber(line);
        checkAccount(line);
        checkOthers(line);
    }
    return 0;
}
