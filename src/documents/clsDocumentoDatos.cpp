// A letter between its instance and its one row (plus its persons' rows),
// its derived texts and its validation. Every statement is the SQL
// generator's, built from the connections of the definitions and run on the
// writable database; a save is one statement, so a failed save leaves the
// database as it was.
#include "documents/clsDocumento.h"

#include <optional>

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsValidaciones.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/ScopedTransaction.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"

namespace documents {

namespace {

// The outcome of RecuperarValor is not passed on: the text starts empty, so a property for which
// nothing is delivered reads as "". Callers rely on that when they test a field for being blank.
std::string textoCarta(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                   const runtime::Collection& p_colInstancia)
{
    std::string value;
    objetos().RecuperarValor(p_strObjeto, p_strPropiedad, value, p_colInstancia);
    return value;
}

}  // namespace

// Whatever the collection held is discarded first, always taking entry 1 because positions count
// from 1 and the rest move up. A caller must therefore pass the letter's own instance, as
// booBAS_MEM does, and not the collection that holds it.
bool clsDocumento::booNuevo(runtime::Collection& p_colDatos)
{
    return platform::guarded(m_Definicion.strTituloNuevo, [&] {
        while (!p_colDatos.isEmpty()) p_colDatos.remove(1);
        objetos().booCrearObjeto(m_Definicion.strObjeto, p_colDatos);
        return true;
    });
}

// Adds 1 to the highest stored key: with 41 stored the next is 42. A table without letters has no
// maximum, its text is blank and counts as 0, so the first letter gets 1.
bool clsDocumento::booSiguienteSecuencia(std::int32_t& p_lngSecuencia)
{
    runtime::Collection rows;
    if (!escritura().booRecuperarDatosSQL(std::string("SELECT MAX(SECUENCIA) FROM ") + m_Definicion.strTabla, rows))
        return false;
    std::string highest;
    if (const runtime::Variant* row = rows.find(1))
        if (const runtime::Collection* fields = row->collectionPtr())
            if (const runtime::Variant* value = fields->find(1)) value->toString(highest);
    std::int32_t number = 0;
    // A maximum that is not a number fails here; counting it as 0 would hand out key 1 although
    // rows exist.
    if (!runtime::trim(highest).empty() && !runtime::Variant(runtime::trim(highest)).toLong(number)) return false;
    p_lngSecuencia = number + 1;
    // The parameter is already written when this test refuses a key of 0 or less. The caller has
    // to put its old value back on false, as booMEM_BAS does with lngSecuencia.
    return p_lngSecuencia > 0;
}

// Works in a fixed order: settle the key, write it into the instance, generate the statement, run
// it, commit. A true result means the row exists; on false lngSecuencia is what it was before the
// call.
bool clsDocumento::booMEM_BAS(runtime::Collection& p_colDatos, const std::string& p_strIdioma,
                              const std::string& p_strConexion, bool p_booAlta, bool p_booPersona)
{
    const std::int32_t before = lngSecuencia;
    const bool stored = platform::guarded(m_Definicion.strTituloMEM_BAS, [&] {
        runtime::Collection& instance = instancia(p_colDatos, m_Definicion.strObjeto);
        db::Database* database = escritura().Dtb.get();
        if (!database) platform::raiseFailure(runtime::err::ObjectNotSet);
        std::optional<db::ScopedTransaction> transaction;
        db::Error error;
        // Only the letter's own first insert draws a key. A person's insert uses the key the
        // letter already holds, so the letter has to be stored before its persons.
        if (p_booAlta && !p_booPersona && lngSecuencia <= 0) {
            transaction.emplace(*database, error);
            platform::check(transaction->isActive(), error);
            if (!booSiguienteSecuencia(lngSecuencia)) return false;
        }
        // The generator sees only p_colDatos, so the key must be in the instance before the
        // statement is built; set later, it would be missing from the SQL.
        objetos().AsignarValor(m_Definicion.strObjeto, m_Definicion.propiedad("SECUENCIA"),
                               runtime::Variant(lngSecuencia), instance);
        runtime::Collection statements;
        const bool generated =
            p_booAlta ? conexiones().booGenerarINSERT(p_strConexion, p_colDatos, objetos(), statements)
                      : conexiones().booGenerarUPDATE(p_strConexion, p_colDatos, objetos(), statements);
        // No generated statement counts as a failed save. Only the first one is run below.
        if (!generated || statements.isEmpty()) return false;
        std::string sql;
        statements.find(1)->toString(sql);
        if (escritura().booEjecutarSQL(sql, true, false)) {
            // The commit comes before success is reported: if it fails, the raised failure keeps
            // the true result from being returned. Saves that drew no key have no transaction to
            // commit here.
            if (transaction) platform::check(transaction->commit(error), error);
            if (p_booPersona) booPrimeraVez = false;
            return true;
        }
        if (!escritura().booClaveDuplicada()) return false;
        // A person whose key is already in the table counts as stored. The refused insert changed
        // nothing, so that row keeps the values it had.
        if (p_booPersona) {
            booPrimeraVez = false;
            return true;
        }
        // For the letter itself a duplicate key is an error the user is told about; other failures
        // of the statement end above without this message.
        platform::MsgBox(mensajes().strMensaje("CLS", 1, p_strIdioma), platform::vb::Information, "XUQ");
        return false;
    });
    // Without this a letter that was never stored would keep a key. Example: a new letter at 0
    // draws 42, the insert fails, and it returns to 0, so the next attempt reads the maximum
    // again.
    if (!stored) lngSecuencia = before;
    return stored;
}

// lngSecuencia must hold the wanted key before the call. The connections run in the order of the
// definition, the last two being taxpayer and representative, and one failed read makes the whole
// load fail.
bool clsDocumento::booBAS_MEM(runtime::Collection& p_colDatos)
{
    return platform::guarded(m_Definicion.strTituloBAS_MEM, [&] {
        const std::string objeto = m_Definicion.strObjeto;
        auto instance = runtime::Collection::create();
        if (!booNuevo(*instance)) return false;
        runtime::Error error;
        platform::check(p_colDatos.add(runtime::Variant(instance), objeto, &error), error);
        // The reads below receive only a connection and p_colDatos, so they can learn the key from
        // the instance alone.
        objetos().AsignarValor(objeto, m_Definicion.propiedad("SECUENCIA"), runtime::Variant(lngSecuencia),
                               *instance);
        const std::size_t count = m_Definicion.colConexiones.size();
        // With three connections, position 0 reads the letter, 1 the taxpayer and 2 the
        // representative. The identifiers tested at 1 and 2 come from the row read at 0, so the
        // letter has to come first. A blank taxpayer identifier ends the loop and skips the
        // representative too.
        for (std::size_t i = 0; i < count; ++i) {
            // The persons are read by the identifiers the letter's row holds;
            // a letter without them is complete without its persons.
            if (i + 2 == count &&
                runtime::trim(textoCarta(objeto, std::string(m_Definicion.strPrefijoContribuyente) + "NIF", *instance))
                    .empty())
                break;
            if (i + 1 == count &&
                runtime::trim(textoCarta(objeto, std::string(m_Definicion.strPrefijoRepresentante) + "NIF", *instance))
                    .empty())
                break;
            if (!PRINCIPAL::booRecuperarDatosConexion(m_Definicion.colConexiones[i], p_colDatos)) return false;
        }
        return true;
    });
}

bool clsDocumento::booValidar(runtime::Collection& p_colDatos, const std::string& p_strIdioma,
                              std::string& p_strCampo, const std::string& p_strForm)
{
    // Becomes true only after the last rule, so each early return below reports the section as not
    // valid.
    bool valid = false;
    platform::guarded(m_Definicion.strTituloValidar, [&] {
        const std::string objeto = m_Definicion.strObjeto;
        const bool persons = p_strForm == m_Definicion.strPantallaPersonas;
        const bool appeal = m_Definicion.tipo == TipoDocumento::Recurso;
        const std::string title = mensajes().strMensaje("CLS", m_Definicion.lngMensajeTitulo, p_strIdioma);
        clsValidaciones checks;
        runtime::Collection findings;
        std::string field;
        // Each rule runs only while the earlier ones held; the first that
        // fails is the one finding shown.
        auto fails = [&](bool held, bool moveFocus = true) {
            // Returns true when the rule is broken, after showing what the check left in findings.
            // With moveFocus false the message appears but p_strCampo keeps the caller's value.
            if (held) return false;
            std::string shown;
            bool answer = false;
            PRINCIPAL::MostrarError(findings, objeto, p_strIdioma, title, shown, false, answer);
            if (moveFocus) p_strCampo = shown;
            return true;
        };
        if (!booSinEjercicioyPeriodo) {
            if (fails(checks.booCampoObligatorio(objeto, m_Definicion.propiedad("EJERCICIO"), p_colDatos, findings)))
                return;
            if (fails(checks.booCampoObligatorio(objeto, m_Definicion.propiedad("PERIODO"), p_colDatos, findings)))
                return;
        }
        const std::string taxpayerNif = std::string(m_Definicion.strPrefijoContribuyente) + "NIF";
        if (persons) {
            if (fails(checks.booCampoObligatorio(objeto, taxpayerNif, p_colDatos, findings))) return;
            if (fails(checks.booNIF_Correcto(objeto, field, p_colDatos, findings, true))) return;
        }
        if (fails(checks.booCamposObligatorios(objeto, field, p_strForm, p_colDatos, findings))) return;
        if (persons) {
            if (fails(checks.booNIF_Correcto(objeto, field, p_colDatos, findings, false))) return;
            if (fails(checks.booDatosRepresentanteCorrectos(objeto, field, p_colDatos, findings))) return;
            if (appeal && fails(checks.booDatosBancarios_Correctos(objeto, field, p_colDatos, findings))) return;
        }
        if (appeal && (p_strForm == m_Definicion.strPantallaCabecera || p_strForm.empty()) &&
            fails(checks.booActoRecurrido(field, p_colDatos, findings), false))
            return;
        // This rule, run only for the whole letter, can be overridden: a true answer from the user
        // lets validation succeed, and p_strCampo is not touched.
        if (p_strForm.empty() && !checks.booAlegDocRellenas(objeto, field, p_colDatos, findings)) {
            std::string shown;
            bool answer = false;
            PRINCIPAL::MostrarError(findings, objeto, p_strIdioma, title, shown, true, answer);
            if (!answer) return;
        }
        valid = true;
    });
    return valid;
}

// Turns a stored "S", in either case and with blanks around it, into "X" and all else into "". It
// suits one run per loaded letter: an "X" from an earlier run is not "S" and would be cleared.
void clsDocumento::BooleanToCheck(const std::string& p_strPropiedad, runtime::Collection& p_colInstancia)
{
    platform::guarded("BooleanToCheck", [&] {
        const std::string value = textoCarta("RECURSO", p_strPropiedad, p_colInstancia);
        objetos().AsignarValor("RECURSO", p_strPropiedad,
                               runtime::Variant(std::string(runtime::trimUpper(value) == "S" ? "X" : "")),
                               p_colInstancia);
    });
}

void clsDocumento::ObtenerValoresCalculados(runtime::Collection& p_colDatos, const std::string& p_strIdioma)
{
    platform::guarded(m_Definicion.strTituloTratar, [&] {
        const std::string objeto = m_Definicion.strObjeto;
        runtime::Collection& instance = instancia(p_colDatos, objeto);
        auto put = [&](const std::string& property, const std::string& value) {
            objetos().AsignarValor(objeto, property, runtime::Variant(value), instance);
        };
        if (m_Definicion.tipo == TipoDocumento::Recurso) {
            // The boxes are converted before the body is decided, because that test compares the
            // first act box with "X", not with the stored "S".
            for (const char* box : kActosRecurridos) BooleanToCheck(box, instance);
            for (const char* box : {"RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"})
                BooleanToCheck(box, instance);
        }
        put(m_Definicion.propiedad("PER_DES"),
            PRINCIPAL::strDescripcionPeriodo(textoCarta(objeto, m_Definicion.propiedad("PERIODO"), instance),
                                             p_strIdioma));
        // Cleared when the letter must keep the body text it has: an appeal for one of the listed
        // models without the first act box, or an appeal whose RECU_ORGANO is empty. The other two
        // letters always take the body from the period manager.
        bool body = true;
        if (m_Definicion.tipo == TipoDocumento::Recurso) {
            // For these models the body is typed unless the first act box is ticked.
            if (runtime::isOneOf(m_strModelo, {"200", "220", "208"}) &&
                textoCarta(objeto, kActosRecurridos[0], instance) != "X")
                body = false;
            if (textoCarta(objeto, "RECU_ORGANO", instance).empty()) body = false;
        }
        if (body) put(m_Definicion.propiedad("ORGANO"), objPeriodo->strDescripcionOrgano(p_strIdioma));
        // Reads and overwrites the same property. The concept is matched by its text in either
        // language, so a letter saved in one language prints in the other; a text that matches no
        // concept becomes empty.
        put(m_Definicion.propiedad("CONC_IMP"),
            objPeriodo->strDescripcionConcepto(textoCarta(objeto, m_Definicion.propiedad("CONC_IMP"), instance),
                                               p_strIdioma));
    });
}

}  // namespace documents
