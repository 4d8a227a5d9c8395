#include "prelmo/FuncionesEspecialesObjetos.h"

#include <limits>
#include <memory>

#include "base/FCC.h"
#include "base/QLG_FOR.h"
#include "objects/RecordPlan.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "prelmo/Interfaces.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace prelmo::FuncionesEspecialesObjetos {

namespace {

constexpr std::int32_t kMaxDigitos = 28;

std::int32_t decimalesValidos(std::int32_t p_lngDecimales)
{
    return p_lngDecimales < 0 ? 0 : (p_lngDecimales > 4 ? 4 : p_lngDecimales);
}

Decimal::Unidades potenciaDiez(std::int32_t p_lngExponente)
{
    Decimal::Unidades p = 1;
    for (std::int32_t i = 0; i < p_lngExponente; ++i) p *= 10;
    return p;
}

// Digits of one part; a part past the decimal range is shown and counts 0.
bool booLeerDigitos(const std::string& p_strDigitos, Decimal::Unidades& p_Valor)
{
    p_Valor = 0;
    std::size_t significativos = 0;
    for (char c : p_strDigitos) {
        if (c < '0' || c > '9') throw platform::Failure("Type mismatch");
        if (significativos > 0 || c != '0') ++significativos;
        p_Valor = p_Valor * 10 + (c - '0');
        if (significativos > kMaxDigitos) {
            platform::MsgBox("Importe demasiado grande", platform::vb::Information, "");
            p_Valor = 0;
            return false;
        }
    }
    return true;
}

}  // namespace

void ColeccionarError(iPresentacion& p_objPresentacion, const std::string& p_strCodigo, std::int32_t p_lngNumero,
                      const std::string& p_strReferencia, const std::string& p_strIdioma,
                      runtime::Collection& p_colErrores, const std::string& p_strTipo,
                      const std::string& p_strTextoExtra)
{
    ColeccionarError(p_objPresentacion.clsGestorParametros, p_objPresentacion.clsGestorMensajes,
                     p_objPresentacion.clsGestorErrores, p_strCodigo, p_lngNumero, p_strReferencia, p_strIdioma,
                     p_colErrores, p_strTipo, p_strTextoExtra);
}

void ColeccionarError(const printservices::clsGestorParametros* p_Parametros,
                      const printservices::clsGestorMensajes* p_Mensajes, printservices::ClsGestorErrores* p_Errores,
                      const std::string& p_strCodigo, std::int32_t p_lngNumero, const std::string& p_strReferencia,
                      const std::string& p_strIdioma, runtime::Collection& p_colErrores, const std::string& p_strTipo,
                      const std::string& p_strTextoExtra)
{
    std::string texto;
    bool descartar = false;
    const auto requerido = [](auto* p_Gestor) -> decltype(auto) {
        if (!p_Gestor) platform::raiseFailure(runtime::err::ObjectNotSet);
        return *p_Gestor;
    };
    platform::guarded("Coleccionar Error", [&] {
        if (p_strTipo == "AVI")
            descartar = runtime::trimUpper(requerido(p_Parametros).strParametro("MOSTRAR_AVISOS")) == "N";
    });
    if (descartar) return;
    platform::guarded("Coleccionar Error", [&] {
        texto = requerido(p_Mensajes).strMensaje(p_strCodigo, p_strTipo, p_strIdioma);
    });
    platform::guarded("Coleccionar Error", [&] {
        if (!runtime::trim(p_strTextoExtra).empty()) texto += " " + p_strTextoExtra;
    });
    platform::guarded("Coleccionar Error", [&] {
        requerido(p_Errores).booActualizarColeccionErrores(p_lngNumero, p_strCodigo, p_strTipo, texto,
                                                           p_strReferencia, &p_colErrores);
    });
}

bool booAgregarObjeto(objects::clsgestorObjetos& p_Objetos, const std::string& p_strObjeto,
                      runtime::Collection& p_colObjetos)
{
    bool correcto = false;
    if (!platform::guarded("Agregar Objeto", [&] {
            const std::string nombre = runtime::trimUpper(p_strObjeto);
            runtime::CollectionPtr instancia = runtime::Collection::create();
            if (!p_Objetos.booCrearObjeto(nombre, *instancia)) return;
            runtime::Error error;
            if (!p_colObjetos.add(runtime::Variant(instancia), nombre, &error)) platform::raiseFailure(error);
            correcto = true;
        }))
        return false;
    return correcto;
}

bool booExisteValorMAO(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                       const runtime::Collection& p_MAO)
{
    const runtime::Variant* objeto = p_MAO.find(p_strObjeto);
    const runtime::Collection* valores = objeto ? objeto->collectionPtr() : nullptr;
    return valores && valores->find(p_strPropiedad) != nullptr;
}

namespace {

// A count as the data file holds it (up to nine digits, nothing else) read
// as lngMAO_VAL reads it; false for any other text, to be read so.
bool booCifras(const std::string& p_strTexto, std::int32_t& p_lngValor)
{
    if (p_strTexto.empty() || p_strTexto.size() > 9) return false;
    std::int32_t valor = 0;
    for (const char c : p_strTexto) {
        if (c < '0' || c > '9') return false;
        valor = valor * 10 + (c - '0');
    }
    p_lngValor = valor;
    return true;
}

// The value of a split record in the property's memory type.
runtime::Variant valorMemoria(char p_chrTipo, const std::string& p_strTexto)
{
    std::int32_t cifras = 0;
    switch (p_chrTipo) {
    case 'C': return runtime::Variant(QLG_FOR::curMAO_MEM(p_strTexto, 2));
    case 'B': return runtime::Variant(QLG_FOR::booMAO_VAL(p_strTexto));
    case 'L':
        if (booCifras(p_strTexto, cifras)) return runtime::Variant::makeLong(cifras);
        return runtime::Variant::makeLong(QLG_FOR::lngMAO_VAL(p_strTexto));
    default: return runtime::Variant(QLG_FOR::strMAO_VAL(p_strTexto));
    }
}

// An amount the validator has already turned into one, as valorMemoria
// reads its text (the text of an amount, read back to two decimals): the
// amount rounded, without the text. False, for the long way, when the
// decimal separator is not the comma the text is read with (p_booComa
// tells it), or for the lowest amount, whose text does not read back.
bool booImporteMemoria(const runtime::Variant& p_Valor, bool p_booComa, runtime::Currency& p_curImporte)
{
    runtime::Currency importe;
    if (!p_Valor.tryGetCurrency(importe) || importe.raw() == std::numeric_limits<std::int64_t>::min()) return false;
    if (!p_booComa) return false;
    p_curImporte = FCC::curRedondear(importe, 2);
    return true;
}

// Where a record's data keep an entity's part: the common part first, its book after it.
std::int32_t lugarEnRegistro(std::string_view p_strObjeto) { return p_strObjeto == "LIBRO_COM" ? 1 : 2; }

char tipoMemoria(const std::string& p_strTipo)
{
    if (p_strTipo == "CUR") return 'C';
    if (p_strTipo == "BOO") return 'B';
    if (p_strTipo == "LNG") return 'L';
    return 'S';
}

// What booMAO_MEM reads of an entity for every record: its properties in
// the dictionary's order, each with its memory type, its name hashed once
// and named once for the writes. Kept for the dictionary's list of the
// entity it was read from (a list read anew has a new number, never given
// twice); a plan whose memory types cannot all be read without a message is
// unclean and the long way is taken.
struct PasoMAO {
    std::string propiedad;
    std::size_t hash = 0;
    char tipo = 'S';
    objects::PropiedadObjeto destino;
    // Where the split held it last time: the splits of one format keep
    // their order, so the next one is asked there first.
    mutable std::int32_t lugar = 0;
};
struct PlanMAO {
    std::string objeto;
    // The entity's name hashed once, and where a record keeps its part (as itemRegistro asks).
    std::size_t hashObjeto = 0;
    std::int32_t lugarEnRegistro = 2;
    std::uint64_t sello = 0;
    bool limpio = false;
    std::vector<PasoMAO> pasos;
    // The steps' properties as one record plan (a step's field is its
    // place among the steps): each record's values are written at their
    // places in the instance, not looked up by key.
    std::unique_ptr<objects::RecordPlan> escritura;
    // The split's values every step's place was last found in, while they
    // live (the split keeps them from record to record), and their
    // keyChanges() then: while both hold, no item came or went and each
    // place still holds the step's property, or none.
    mutable const runtime::Collection* origen = nullptr;
    mutable std::weak_ptr<runtime::Collection> origenVivo;
    mutable std::uint64_t clavesOrigen = 0;
    // The steps' places then, side by side (0 for a step the split did not
    // hold), and room for the values found at them record after record.
    mutable std::vector<std::int32_t> lugares;
    mutable std::vector<const runtime::Variant*> valores;
};

const PlanMAO* planMAO(objects::clsgestorObjetos& p_Objetos, const std::string& p_strObjeto,
                       const std::uint64_t* p_lngSello)
{
    thread_local std::vector<PlanMAO> planes;
    // The number the record read: the plan made for the entity's list of that number, if any.
    if (p_lngSello)
        for (PlanMAO& p : planes)
            if (p.sello == *p_lngSello && p.objeto == p_strObjeto) return p.limpio ? &p : nullptr;
    std::uint64_t sello = 0;
    const std::vector<objects::EtiquetaPropiedad>* lista = p_Objetos.etiquetas(p_strObjeto, sello);
    if (!lista) return nullptr;
    PlanMAO* plan = nullptr;
    for (PlanMAO& p : planes)
        if (p.sello == sello) return p.limpio ? &p : nullptr;
    for (PlanMAO& p : planes)
        if (p.objeto == p_strObjeto) plan = &p;
    if (!plan) {
        // A few entities are converted; managers that come and go leave theirs.
        if (planes.size() >= 32) planes.clear();
        plan = &planes.emplace_back();
    }
    plan->objeto = p_strObjeto;
    plan->hashObjeto = runtime::Collection::keyHash(p_strObjeto);
    plan->lugarEnRegistro = lugarEnRegistro(p_strObjeto);
    plan->sello = sello;
    plan->pasos.clear();
    plan->escritura.reset();
    plan->limpio = false;
    // New steps have no places yet.
    plan->origen = nullptr;
    plan->origenVivo.reset();
    const objects::clsDefinicionObjeto* definicion = p_Objetos.definicion(p_strObjeto);
    if (!definicion) return nullptr;
    plan->pasos.reserve(lista->size());
    for (const objects::EtiquetaPropiedad& e : *lista) {
        // As strTipoMemoria reads it: a property of no type it can read
        // would show a box.
        char tipo = 0;
        for (const char* t : {"CUR", "BOO", "LNG", "STR"})
            if (!tipo && definicion->booTipoMemoriaEs(e.propiedad, t)) tipo = tipoMemoria(t);
        if (!tipo) return nullptr;
        plan->pasos.push_back({e.propiedad, runtime::Collection::keyHash(e.propiedad), tipo,
                               objects::PropiedadObjeto(p_strObjeto, e.propiedad)});
    }
    std::vector<objects::RecordPlan::Name> nombres;
    nombres.reserve(plan->pasos.size());
    for (const PasoMAO& paso : plan->pasos) nombres.push_back({p_strObjeto, paso.propiedad});
    if (!nombres.empty()) plan->escritura = std::make_unique<objects::RecordPlan>(nombres);
    plan->limpio = true;
    return plan;
}

// One value of the split into the instance, in the property's memory type:
// through the record plan where it found the instance (p_Escritura), else
// through the dictionary by the property named once. p_strCopia holds the
// text of a value that is not one.
bool booCopiarValor(objects::clsgestorObjetos& p_Objetos, const PasoMAO& p_Paso, objects::RecordPlan::Field p_Campo,
                    objects::RecordPlan* p_Escritura, const runtime::Variant& p_Valor, bool p_booComa,
                    std::string& p_strCopia, runtime::Collection& p_Destino)
{
    runtime::Currency importe;
    if (p_Paso.tipo == 'C' && booImporteMemoria(p_Valor, p_booComa, importe))
        return p_Escritura ? p_Escritura->write(p_Campo, importe)
                           : p_Objetos.AsignarValor(p_Paso.destino, runtime::Variant(importe), p_Destino);
    // The split's texts are read where they are, not copied first.
    const std::string* texto = p_Valor.stringPtr();
    if (!texto) {
        p_Valor.toString(p_strCopia);
        texto = &p_strCopia;
    }
    if (p_Paso.tipo == 'S') {
        const std::string_view limpio = runtime::trimView(*texto);
        if (p_Escritura) return p_Escritura->writeText(p_Campo, limpio);
        // A text with nothing to trim goes in as the split holds it.
        if (limpio.size() == texto->size() && texto == p_Valor.stringPtr())
            return p_Objetos.AsignarValor(p_Paso.destino, p_Valor, p_Destino);
        // The trimmed text, held where its room serves every record of the
        // thread (it never lies in it): the instance copies it into its own.
        thread_local runtime::Variant recortado{std::string()};
        if (std::string* sitio = recortado.stringPtr()) {
            sitio->assign(limpio);
            return p_Objetos.AsignarValor(p_Paso.destino, recortado, p_Destino);
        }
    }
    // A count as the file holds it, written where the plan has it without making a value.
    std::int32_t cifras = 0;
    if (p_Paso.tipo == 'L' && p_Escritura && booCifras(*texto, cifras)) return p_Escritura->write(p_Campo, cifras);
    const runtime::Variant enMemoria = valorMemoria(p_Paso.tipo, *texto);
    return p_Escritura ? p_Escritura->write(p_Campo, enMemoria)
                       : p_Objetos.AsignarValor(p_Paso.destino, enMemoria, p_Destino);
}

}  // namespace

namespace {
const runtime::Variant* itemRegistro(const runtime::Collection& p_colValores, std::string_view p_strObjeto)
{
    static const std::size_t hashComun = runtime::Collection::keyHash("LIBRO_COM");
    const std::int32_t lugar = lugarEnRegistro(p_strObjeto);
    return p_colValores.find(p_strObjeto, lugar == 1 ? hashComun : runtime::Collection::keyHash(p_strObjeto), lugar);
}
}  // namespace

runtime::Collection* instanciaRegistro(const runtime::Collection& p_colValores, std::string_view p_strObjeto)
{
    const runtime::Variant* item = itemRegistro(p_colValores, p_strObjeto);
    return item ? item->collectionPtr() : nullptr;
}

bool booMAO_MEM(objects::clsgestorObjetos& p_Objetos, const runtime::Collection& p_MAO,
                runtime::Collection& p_colObjetos, const std::string& p_strObjeto, const std::uint64_t* p_lngSello)
{
    bool correcto = true;
    // The common case, record after record: the entity's plan and its instance.
    runtime::Collection* destino = instanciaRegistro(p_colObjetos, p_strObjeto);
    if (const PlanMAO* plan = destino ? planMAO(p_Objetos, p_strObjeto, p_lngSello) : nullptr) {
        const runtime::Variant* itemValores = p_MAO.find(p_strObjeto, plan->hashObjeto, plan->lugarEnRegistro);
        const runtime::Collection* valores = itemValores ? itemValores->collectionPtr() : nullptr;
        if (!valores) return true;
        const std::uint64_t claves = valores->keyChanges();
        const bool sabidos =
            plan->origen == valores && !plan->origenVivo.expired() && plan->clavesOrigen == claves;
        std::string copia;
        // Asked once for the record's amounts.
        const std::string separador = FCC::strSeparadorDecimal();
        const bool coma = separador.size() == 1 && separador[0] == ',';
        // The writes go through the plan when it found this same instance.
        objects::RecordPlan* escritura = plan->escritura.get();
        if (escritura) {
            escritura->start(p_Objetos, p_colObjetos);
            if (escritura->instance(0) != destino) escritura = nullptr;
        }
        // The steps taken out of the plan once: to the compiler the writes
        // below might change it, and it would read them again for each step.
        const PasoMAO* const pasos = plan->pasos.data();
        const std::size_t cuantos = plan->pasos.size();
        // The values at places known to hold, all looked at once.
        const runtime::Variant** enSuLugar = nullptr;
        if (sabidos) {
            plan->valores.resize(cuantos);
            valores->valuesAt(plan->lugares, plan->valores.data());
            enSuLugar = plan->valores.data();
        }
        // One guard for the steps from where the last one stopped: a value
        // that fails shows its box and marks the entity, and the steps go on
        // after it, as with a guard for each value.
        std::size_t campo = 0;
        const auto copiarDesde = [&] {
            for (; campo < cuantos; ++campo) {
                const PasoMAO& paso = pasos[campo];
                const runtime::Variant* valor = nullptr;
                if (enSuLugar) {
                    valor = enSuLugar[campo];
                    if (!valor) continue;
                } else {
                    valor = valores->findAt(paso.lugar, paso.propiedad, paso.hash);
                    if (!valor) {
                        valor = valores->find(paso.propiedad, paso.hash);
                        paso.lugar = valor ? valores->positionOf(paso.propiedad, paso.hash) : 0;
                        if (!valor) continue;
                    }
                }
                if (!booCopiarValor(p_Objetos, paso, campo, escritura, *valor, coma, copia, *destino))
                    correcto = false;
            }
            return true;
        };
        while (campo < cuantos)
            if (!platform::guarded("MAO->MEM", copiarDesde)) {
                correcto = false;
                ++campo;
            }
        if (!sabidos && valores->keyChanges() == claves) {
            // Every step's place found anew in these values: kept for the next record's.
            runtime::CollectionPtr vivo;
            if (itemValores->tryGetCollection(vivo) && vivo.get() == valores) {
                plan->lugares.resize(cuantos);
                for (std::size_t i = 0; i < cuantos; ++i) plan->lugares[i] = pasos[i].lugar;
                plan->origen = valores;
                plan->origenVivo = vivo;
                plan->clavesOrigen = claves;
            }
        }
        return correcto;
    }

    runtime::Collection propiedades;
    if (!platform::guarded("MAO->MEM", [&] { p_Objetos.ObtenerListaPropiedades(p_strObjeto, propiedades); }))
        return false;
    const runtime::Variant* objeto = p_MAO.find(p_strObjeto);
    const runtime::Collection* valores = objeto ? objeto->collectionPtr() : nullptr;
    for (const runtime::Variant& item : propiedades) {
        if (!platform::guarded("MAO->MEM", [&] {
                std::string propiedad;
                item.toString(propiedad);
                const runtime::Variant* valor = valores ? valores->find(propiedad) : nullptr;
                if (!valor) return true;
                std::string texto;
                valor->toString(texto);
                const runtime::Variant* instanciaItem = p_colObjetos.find(p_strObjeto);
                runtime::Collection* instancia = instanciaItem ? instanciaItem->collectionPtr() : nullptr;
                if (!instancia) throw platform::Failure("Invalid procedure call or argument");
                const runtime::Variant memoria =
                    valorMemoria(tipoMemoria(p_Objetos.strTipoMemoria(p_strObjeto, propiedad)), texto);
                return p_Objetos.AsignarValor(p_strObjeto, propiedad, memoria, *instancia);
            }))
            correcto = false;
    }
    return correcto;
}

std::string strConvertirValorFIC(const std::string& p_strTipoDato, const std::string& p_strValor)
{
    std::string resultado = p_strValor;
    platform::guarded("Convertir valor FIC", [&] {
        const std::string tipo = runtime::trimUpper(p_strTipoDato);
        if (tipo != "IMPORTE" && tipo != "TEXTO") return;
        if (p_strValor.size() < 2) throw platform::Failure("Invalid procedure call or argument");
        resultado = p_strValor.substr(0, p_strValor.size() - 2) + "." + p_strValor.substr(p_strValor.size() - 2);
    });
    return resultado;
}

Decimal varFormarVariantDecimal(const std::string& p_strSigno, const std::string& p_strEntero,
                                const std::string& p_strDecimales)
{
    Decimal resultado;
    platform::guarded("Formar Variant-Decimal", [&] {
        const std::string entero = runtime::trim(p_strEntero);
        std::string decimales = runtime::trim(p_strDecimales);
        Decimal::Unidades parteEntera = 0;
        booLeerDigitos(entero, parteEntera);
        // Only four decimals are kept: the rest of a longer fraction is cut.
        if (decimales.size() > 4) decimales.resize(4);
        Decimal::Unidades fraccion = 0;
        booLeerDigitos(decimales, fraccion);
        fraccion *= potenciaDiez(4 - static_cast<std::int32_t>(decimales.size()));
        Decimal::Unidades unidades = parteEntera * Decimal::kEscala + fraccion;
        if (runtime::trim(p_strSigno) == "-") unidades = -unidades;
        resultado = Decimal::deUnidades(unidades);
    });
    return resultado;
}

Decimal varRedondear(const Decimal& p_varImporte, std::int32_t p_lngDecimales)
{
    Decimal resultado = p_varImporte;
    platform::guarded("Redondear", [&] {
        if (p_varImporte.esCero()) return;
        const std::int32_t n = decimalesValidos(p_lngDecimales);
        const bool negativo = p_varImporte.esNegativo();
        const Decimal::Unidades absoluto = negativo ? -p_varImporte.unidades() : p_varImporte.unidades();
        const Decimal::Unidades paso = potenciaDiez(4 - n);
        Decimal::Unidades redondeado = absoluto / paso * paso;
        // Half away from zero: the digit after the last kept one decides.
        if (absoluto % paso * 2 >= paso) redondeado += paso;
        resultado = Decimal::deUnidades(negativo ? -redondeado : redondeado);
    });
    return resultado;
}

std::string strMEM_PAN_Decimal(const Decimal& p_varImporte, bool p_booMiles, std::int32_t p_lngDecimales,
                               bool p_booMostrarCero)
{
    std::string resultado;
    platform::guarded("MEM->PAN (decimal)", [&] {
        const std::int32_t n = decimalesValidos(p_lngDecimales);
        if (p_varImporte.esCero() && !p_booMostrarCero) return;
        std::string texto = varRedondear(p_varImporte, n).strCuatroDecimales();
        texto[texto.size() - 5] = ',';
        std::string signo, entero, decimales;
        FCC::SepararNumeroEnPartes(texto, ",", signo, entero, decimales, 4);
        if (p_booMiles) entero = FCC::strPonerSeparadoresMiles(entero);
        decimales = decimales.substr(0, static_cast<std::size_t>(n));
        resultado = signo + entero + (decimales.empty() ? "" : "," + decimales);
    });
    return resultado;
}

std::string strMEM_PAN_Importe(const Decimal& p_varImporte)
{
    std::string resultado;
    platform::quietly([&] { resultado = strMEM_PAN_Decimal(p_varImporte, true, 2, false); });
    return resultado;
}

std::string strMEM_BAS_Decimal(const Decimal& p_varImporte, std::int32_t p_lngDecimales)
{
    std::string resultado;
    platform::guarded("MEM->BAS (decimal)", [&] {
        resultado = strMEM_PAN_Decimal(p_varImporte, false, p_lngDecimales, false);
        for (char& c : resultado)
            if (c == ',') c = '.';
    });
    return resultado;
}

std::string strMEM_FIC_Decimal(const Decimal& p_varImporte, std::int32_t p_lngDecimales)
{
    std::string resultado;
    platform::guarded("MEM->FIC (decimal)", [&] { resultado = strMEM_BAS_Decimal(p_varImporte, p_lngDecimales); });
    return resultado;
}

Decimal varPAN_MEM_Decimal(const std::string& p_strTexto, std::int32_t p_lngDecimales)
{
    Decimal resultado;
    platform::guarded("PAN->MEM (decimal)", [&] {
        const std::string texto = runtime::trim(p_strTexto);
        if (texto.empty()) return;
        std::string signo, entero, decimales;
        FCC::SepararNumeroEnPartes(texto, ",", signo, entero, decimales, 4);
        resultado = varRedondear(varFormarVariantDecimal(signo, entero, decimales), p_lngDecimales);
    });
    return resultado;
}

Decimal varFIC_MEM_Decimal(const std::string& p_strTexto)
{
    Decimal resultado;
    platform::guarded("FIC->MEM (decimal)", [&] {
        std::string texto = p_strTexto;
        for (char& c : texto)
            if (c == '.') c = ',';
        resultado = varPAN_MEM_Decimal(texto, 2);
    });
    return resultado;
}

}  // namespace prelmo::FuncionesEspecialesObjetos
