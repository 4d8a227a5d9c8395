// The component's start, shutdown and shared procedures. The start creates
// the managers in their order and goes on after a failure only to tell the
// missing reference database; the shutdown releases them in its own order
// and passes over what was never created.
#include "documents/PRINCIPAL.h"

#include <optional>

#include "base/QLG_FIC.h"
#include "base/QLG_FOR.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/ScopedTransaction.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"
#include "runtime/Version.h"
#include "screens/clsGestorPantallas.h"

namespace documents::PRINCIPAL {

namespace {

std::string primerTextoPrincipal(const runtime::Collection& p_Filas)
{
    std::string text;
    if (const runtime::Variant* row = p_Filas.find(1))
        if (const runtime::Collection* fields = row->collectionPtr())
            if (const runtime::Variant* value = fields->find(1)) value->toString(text);
    return text;
}

std::string textoPrincipal(const runtime::Collection& p_colInstancia, const std::string& p_strObjeto,
                   const std::string& p_strPropiedad)
{
    std::string value;
    objetos().RecuperarValor(p_strObjeto, p_strPropiedad, value, p_colInstancia);
    return value;
}

}  // namespace

std::string strBDEscrituraDefecto()
{
    std::string folder;
    std::string why;
    if (!platform::prepareFolder(platform::Folder::Installation, folder, &why)) throw platform::Failure(why);
    const std::string copy = QLG_FIC::strComponerRuta(folder, kBDEscrituraDefecto);
    if (!QLG_FIC::booExisteFichero(copy)) {
        // The program folder is read-only: the user writes into a copy of its
        // empty database, made once.
        const std::string delivered = QLG_FIC::strComponerRuta(strCarpetaComponente(), kBDEscrituraDefecto);
        QLG_FIC::booCrearCarpeta(QLG_FIC::strComponerRuta(folder, "_DA"));
        if (!QLG_FIC::booCopiarFichero(delivered, copy)) platform::raiseFailure(53);
    }
    return copy;
}

bool booInicializarComponente(bool p_booPruebas, const std::string& p_strDocumento, const std::string& p_strIdioma,
                              clsDocumento& p_objCarta)
{
    VARGLOBAL& g = globales();
    bool failed = false;
    auto step = [&](auto&& work) {
        if (failed) return;
        if (!platform::guarded("Inicializar", work)) failed = true;
    };
    const std::string folder = strCarpetaComponente();
    const std::string definitions = QLG_FIC::strComponerRuta(folder, kBDDefiniciones);
    step([&] {
        const std::string path =
            p_objCarta.strBDEscrituraTQ.empty() ? strBDEscrituraDefecto() : p_objCarta.strBDEscrituraTQ;
        g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
        return g.gobjBDEscritura->booConectar(path, false, false, kEjercicio);
    });
    step([&] {
        g.gobjBDLectura = std::make_shared<data::clsInterfazAlmacDAO36>();
        return g.gobjBDLectura->booConectar(definitions, false, true, kEjercicio);
    });
    step([&] {
        g.gobjGestorMensajes = std::make_shared<clsGestorMensajes>();
        return g.gobjGestorMensajes->booInicializar(definitions, "CON", "CON", kEjercicio);
    });
    step([&] {
        g.gobjGestorPantallas = std::make_shared<clsGestorPantallas>();
        // Letters keep what the user typed: their texts never reach the official file.
        g.gobjGestorPantallas->booNormalizarTextos = false;
        return g.gobjGestorPantallas->booCargarGestorPantallas(runtime::Variant(g.gobjBDLectura), kEjercicio);
    });
    step([&] {
        g.gobjGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        return g.gobjGestorObjetos->booCargarGestorObjetos(g.gobjBDLectura->Dtb.get(), "OBJETOS");
    });
    step([&] {
        g.gobjGestorConexSQL = std::make_shared<data::clsGestorConexSQL>();
        return g.gobjGestorConexSQL->booCargarConexiones(runtime::Variant(g.gobjBDLectura));
    });
    step([&] {
        g.gobjProcesadorImpresion = std::make_shared<printengine::ClsProcesadorImpresion>();
        return g.gobjProcesadorImpresion->booIniciar(
            *g.gobjBDLectura->Dtb, p_strIdioma, p_strDocumento, QLG_FIC::strComponerRuta(folder, kCarpetaImagenes),
            kCodigoAplicacion, runtime::kVersionMajor, runtime::kVersionMinor, p_booPruebas ? 1 : 0,
            "WV_DEFIMP_DOCUMENTOS", "WV_DEFIMP_PAGINAS", "WV_DEFIMP_CAMPOS", "WV_DEFIMP_LISTAS", "WV_MENSAJES_PROIMP",
            "PARTIDAS MAESTRO");
    });
    // Told even after an earlier failure: without it nothing can work.
    if (p_objCarta.strBDProgramaAyuda.empty()) {
        platform::MsgBox(runtime::systemTextIn(p_strIdioma, "documents.noReferenceDatabase"), platform::vb::OKOnly,
                         runtime::systemTextIn(p_strIdioma, "documents.title"));
        return false;
    }
    step([&] {
        data::clsInterfazAlmacDAO36 reference;
        if (!reference.booConectar(p_objCarta.strBDProgramaAyuda, false, true, kEjercicio)) return false;
        // The period manager reports its own failures; they do not fail the start.
        platform::guarded("Inicializar", [&] { p_objCarta.objPeriodo->Inicializar(reference, p_strIdioma); });
        return true;
    });
    return !failed;
}

void LiberarObjetosGlobales()
{
    VARGLOBAL& g = globales();
    platform::quietly([&] { g.gobjGestorPantallas.reset(); });
    platform::quietly([&] { g.gobjGestorObjetos.reset(); });
    platform::quietly([&] { g.gobjGestorConexSQL.reset(); });
    platform::quietly([&] { g.gobjBDLectura.reset(); });
    platform::quietly([&] { g.gobjBDEscritura.reset(); });
    platform::quietly([&] {
        if (g.gobjProcesadorImpresion) g.gobjProcesadorImpresion->DestruirCarpetasTemporales();
    });
    platform::quietly([&] { g.gobjProcesadorImpresion.reset(); });
    platform::quietly([&] { g.gobjGestorMensajes.reset(); });
}

bool booRecuperarDatosConexion(const std::string& p_strConexion, runtime::Collection& p_colDatos)
{
    return platform::guarded("Recuperar datos conexion", [&] {
        runtime::Collection statements;
        if (!conexiones().booGenerarSELECT(p_strConexion, p_colDatos, objetos(), statements)) return false;
        std::string sql;
        if (const runtime::Variant* first = statements.find(1)) first->toString(sql);
        runtime::Collection rows;
        if (!escritura().booRecuperarDatosSQL(sql, rows)) return false;
        const runtime::Variant* row = rows.find(1);
        if (!row || !row->collectionPtr()) return false;
        conexiones().booBAS_MEM(p_strConexion, *row->collectionPtr(), p_colDatos, objetos());
        return true;
    });
}

void MostrarError(const runtime::Collection& p_colErrores, const std::string& p_strObjeto,
                  const std::string& p_strIdioma, const std::string& p_strTitulo, std::string& p_strCampo,
                  bool p_booPreguntar, bool& p_booRespuesta)
{
    platform::guarded("Mostrar Error", [&] {
        const runtime::Variant* first = p_colErrores.find(1);
        if (!first || !first->collectionPtr()) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        const runtime::Collection& finding = *first->collectionPtr();
        std::int32_t code = 0;
        if (const runtime::Variant* value = finding.find("COD")) value->toLong(code);
        std::string text = mensajes().strMensaje(strTextoClave(finding, "TIP"), code, p_strIdioma);
        const std::string field = strTextoClave(finding, "CMP1");
        if (!field.empty()) text += ":\n" + objetos().strDescripcion(p_strObjeto, field, p_strIdioma);
        p_strCampo = field;
        if (p_booPreguntar) {
            if (platform::MsgBox(text, platform::vb::YesNo | platform::vb::Question, p_strTitulo) ==
                platform::vb::Yes)
                p_booRespuesta = true;
        } else {
            platform::MsgBox(text, platform::vb::OKOnly | platform::vb::Information, p_strTitulo);
        }
    });
}

void CompletarPersona(runtime::Collection& p_colPersona)
{
    for (const char* key : kClavesPersona)
        platform::quietly([&] {
            if (!p_colPersona.contains(key)) p_colPersona.add(runtime::Variant(std::string()), key);
        });
}

std::string strDescripcionPeriodo(const std::string& p_strOrden, const std::string& p_strIdioma)
{
    std::string text;
    platform::guarded("Descripción período", [&] {
        runtime::Collection rows;
        const std::string column = p_strIdioma == "E" ? "TXTEUS" : "TXTCAS";
        const std::int32_t order = static_cast<std::int32_t>(QLG_FOR::lngPAN_VAL(p_strOrden));
        if (!lectura().booRecuperarDatosSQL(
                "SELECT " + column + " FROM LISTA_PERIODOS WHERE ORDEN = " + std::to_string(order), rows))
            return;
        text = primerTextoPrincipal(rows);
    });
    return text;
}

void RecuperarTexto(std::string& p_strTexto, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                    clsDocumento& p_objCarta, bool& p_booAlta)
{
    platform::guarded("Guardar Texto", [&] {
        runtime::Collection data;
        if (p_objCarta.booBAS_MEM(data)) p_booAlta = false;
        objetos().RecuperarValor(p_strObjeto, p_strPropiedad, p_strTexto, instancia(data, p_strObjeto));
    });
}

void GuardarTexto(const std::string& p_strTexto, const std::string& p_strConexion, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, clsDocumento& p_objCarta, const std::string& p_strIdioma,
                  bool& p_booAlta)
{
    platform::guarded("Guardar Texto", [&] {
        auto fresh = runtime::Collection::create();
        p_objCarta.booNuevo(*fresh);
        runtime::Collection data;
        data.add(runtime::Variant(fresh), p_strObjeto);
        objetos().AsignarValor(p_strObjeto, p_strPropiedad, runtime::Variant(p_strTexto), *fresh);
        if (p_objCarta.booMEM_BAS(data, p_strIdioma, p_strConexion, p_booAlta, false)) p_booAlta = false;
    });
}

bool booExistePersona(const std::string& p_strNif, bool& p_booExiste)
{
    p_booExiste = false;
    return platform::guarded("Existe persona", [&] {
        db::Database* database = escritura().Dtb.get();
        if (!database) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Error error;
        db::Statement statement;
        platform::check(database->prepare("SELECT NOMBRE FROM DA_PERSONAS WHERE NIF = ?", statement, error), error);
        platform::check(statement.bindText(1, runtime::trim(p_strNif), error), error);
        db::Recordset rows;
        platform::check(database->openRecordset(statement, rows, error, db::RecordsetType::ForwardOnly), error);
        p_booExiste = !rows.isEOF();
        return true;
    });
}

bool booGuardarPersonas(clsDocumento& p_objCarta, runtime::Collection& p_colDatos, const std::string& p_strIdioma,
                        const std::string& p_strConPer, const std::string& p_strConRep, const std::string& p_strConMod,
                        const std::string& p_strCabPer, const std::string& p_strCabRep, bool p_booAlta)
{
    const bool firstTime = p_objCarta.booPrimeraVez;
    const std::int32_t key = p_objCarta.lngSecuencia;
    const bool stored = platform::guarded("Guardar persona", [&] {
        const std::string objeto = p_objCarta.Definicion().strObjeto;
        runtime::Collection& instance = instancia(p_colDatos, objeto);
        std::string taxpayer, representative;
        platform::guarded("Recuperar NIFs", [&] {
            taxpayer = textoPrincipal(instance, objeto, p_strCabPer + "NIF");
            representative = textoPrincipal(instance, objeto, p_strCabRep + "NIF");
        });
        db::Database* database = escritura().Dtb.get();
        if (!database) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Error error;
        db::ScopedTransaction transaction(*database, error);
        platform::check(transaction.isActive(), error);
        bool found = false;
        if (!booExistePersona(taxpayer, found)) return false;
        if (!p_objCarta.booMEM_BAS(p_colDatos, p_strIdioma, p_strConPer, !found, true)) return false;
        if (!runtime::trim(representative).empty()) {
            if (!booExistePersona(representative, found)) return false;
            if (!p_objCarta.booMEM_BAS(p_colDatos, p_strIdioma, p_strConRep, !found, true)) return false;
        }
        if (!p_objCarta.booMEM_BAS(p_colDatos, p_strIdioma, p_strConMod, p_booAlta, false)) return false;
        platform::check(transaction.commit(error), error);
        return true;
    });
    if (!stored) {
        // Nothing of it was kept: the letter is as new as it was.
        p_objCarta.booPrimeraVez = firstTime;
        p_objCarta.lngSecuencia = key;
    }
    return stored;
}

}  // namespace documents::PRINCIPAL
