// The processor's record operations: building records from value
// collections, finding a record's format, splitting records into values,
// reading and writing single fields, delimited records, and the record
// checks with their correction report.
#include "formats/ClsFormato.h"
#include "formats/clsInformeErrores.h"
#include "formats/clsProcesadorFicheros.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

namespace {
std::string recordOfNoFormat() { return runtime::systemText("formats.recordOfNoFormat"); }
}

// ---- building ---------------------------------------------------------------------

std::string clsProcesadorFicheros::buildRecord(const std::string& p_strTipo, const Collection* p_Datos,
                                                std::string_view p_strMa, const char* p_strTitulo) const
{
    // The mode "VAC" asks for a record made of default values, so it runs on an empty collection
    // and skips the data check. Each other mode must bring at least one value, and a null or empty
    // collection ends in a message and an empty record.
    const Collection vacia;
    const Collection* datos = p_strMa == "VAC" ? &vacia : p_Datos;
    if (p_strMa != "VAC") {
        bool sinDatos = false;
        if (!datos) {
            showInformation(runtime::standardDescription(runtime::err::ObjectNotSet), p_strTitulo);
            // A null collection is reported as a failure first and then treated like an empty one,
            // so the user sees two messages in that case and one when the collection merely has no
            // items.
            sinDatos = true;
        } else {
            sinDatos = datos->count() == 0;
        }
        if (sinDatos) {
            showInformation(runtime::systemText("formats.recordWithoutData", {runtime::trimUpper(p_strTipo)}),
                  "Generar Registro");
            return {};
        }
    }
    // The format found by an earlier call is tried first. It is remembered under the name exactly
    // as the caller wrote it, while the search in the collection uses the trimmed upper-case name,
    // so " cli" and "CLI" reach the same format but count as different names here.
    const ClsFormato* formato = m_formatoConstruido.Buscar(m_colFormatos, p_strTipo);
    if (!formato) {
        const std::string tipo = runtime::trimUpper(p_strTipo);
        ClsFormato* hallado = nullptr;
        if (const Variant* item = m_colFormatos->find(tipo)) hallado = dynamic_cast<ClsFormato*>(item->objectPtr());
        if (!hallado) {
            showInformation(runtime::standardDescription(runtime::err::InvalidCall), p_strTitulo);
            showInformation(runtime::systemText("formats.noFormatDot", {tipo}), "Generar registro");
            return {};
        }
        // Only a successful search is remembered. An unknown name is therefore looked up again on
        // the next call, and finds the format if it has been added since.
        m_formatoConstruido.remember(m_colFormatos, p_strTipo, hallado);
        formato = hallado;
    }
    // The pointer cannot be null here: it is either the local empty collection or the caller's
    // one, which passed the test above.
    return formato->buildWholeRecord(*datos, p_strMa);
}

std::string clsProcesadorFicheros::strMAVAC_FTO(const std::string& p_strTipo) const
{
    // The null collection is allowed because "VAC" makes buildRecord ignore the argument.
    return buildRecord(p_strTipo, nullptr, "VAC", "MAC_FTO");
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& p_strTipo, const Collection& p_Datos) const
{
    return buildRecord(p_strTipo, &p_Datos, "MAO", "MAC_FTO");
}

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& p_strTipo, const Collection& p_Datos) const
{
    return buildRecord(p_strTipo, &p_Datos, "MAC", "MAC_FTO");
}

std::string clsProcesadorFicheros::strCOL_FTO(const std::string& p_strTipo, const Collection& p_Datos) const
{
    return buildRecord(p_strTipo, &p_Datos, "COL", "strCOL_FTO");
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strRegistro, const Collection& p_Datos) const
{
    // The result is declared outside the lambda, so a failure before the assignment leaves an
    // empty record to return.
    std::string registro;
    platform::quietly([&] { registro = strMAC_FTO(p_strRegistro, p_Datos); });
    return registro;
}

std::string clsProcesadorFicheros::strGenerarRegistroValDefecto(const std::string& p_strTipo) const
{
    std::string registro;
    platform::quietly([&] { registro = strMAVAC_FTO(p_strTipo); });
    return registro;
}

std::shared_ptr<const RecordLayout> clsProcesadorFicheros::recordLayout(const std::string& p_strTipo) const
{
    // The layout stays null when the name is not found, when the item is not a ClsFormato, or when
    // the format offers no layout. Callers must test for that before using it.
    std::shared_ptr<RecordLayout> layout;
    platform::quietly([&] {
        // The format buildRecord finds for the name.
        const Variant* item = m_colFormatos->find(runtime::trimUpper(p_strTipo));
        const ClsFormato* formato = item ? dynamic_cast<const ClsFormato*>(item->objectPtr()) : nullptr;
        if (!formato) return;
        layout = formato->recordLayout();
        if (!layout) return;
        // The layout is stamped with the format collection and its change count, so
        // FormatsStamp::current can later tell that a format was added, removed or replaced. That
        // test also needs the field collection, its count and the generation, which are not set in
        // this method.
        layout->m_taken.formatos = m_colFormatos;
        layout->m_taken.cambiosFormatos = m_colFormatos->changes();
    });
    return layout;
}

bool FormatsStamp::current(const clsProcesadorFicheros& p_objFormatos) const
{
    // A stamp holds while the processor still uses the very same format collection and neither it,
    // the field collection nor the ClsCampo generation has moved on. The null tests stand before
    // the dereferences, so a stamp that was not filled in simply counts as out of date.
    return formatos && &p_objFormatos.colFormatos() == formatos.get() && formatos->changes() == cambiosFormatos &&
           campos && campos->changes() == cambiosCampos && ClsCampo::generation() == generacion;
}

// ---- finding a record's format ----------------------------------------------------------

ClsFormato* clsProcesadorFicheros::objFormato(const RecordView& p_strRegistro) const
{
    // Identification is by content: each format is asked in collection order and the first that
    // accepts the record wins. The order of the formats therefore matters when two of them could
    // accept the same record.
    ClsFormato* hallado = nullptr;
    platform::guarded("objFormato", [&] {
        for (const Variant& item : *m_colFormatos) {
            auto* formato = dynamic_cast<ClsFormato*>(item.objectPtr());
            if (formato && formato->booIdentificarRegistro(p_strRegistro)) {
                hallado = formato;
                // This leaves the lambda, not the method, which is why the match is carried out in
                // the outer variable.
                return;
            }
        }
    });
    return hallado;
}

ClsFormato* clsProcesadorFicheros::chooseFormat(const RecordView& p_strRegistro, const std::string& p_strFormato,
                                                 bool p_booConNombre, const std::string& p_strTitulo) const
{
    // The caller decides whether a name was given, because callers differ on it: booFTO_MAC takes
    // a name of two blanks as a name, booFTO_MAO takes it as none. The title is used for the
    // search by name; objFormato reports under its own.
    if (!p_booConNombre) return objFormato(p_strRegistro);
    ClsFormato* formato = nullptr;
    platform::guarded(p_strTitulo, [&] { formato = namedFormat(p_strFormato); });
    return formato;
}

std::string clsProcesadorFicheros::strFormato(const std::string& p_strReg) const
{
    // The name stays empty when no format accepts the record.
    std::string nombre;
    platform::quietly([&] {
        if (const ClsFormato* formato = objFormato(RecordView(p_strReg))) nombre = formato->strNombre();
    });
    return nombre;
}

// ---- splitting into value collections -----------------------------------------------------

bool clsProcesadorFicheros::booFTO_MAC(const std::string& p_strRegistro, Collection& p_Datos,
                                       std::string& p_strFormato) const
{
    bool ok = false;
    platform::guarded("FTO_MAC", [&] {
        // Values left by the previous split of a record of the same format
        // are replaced in place; in every other case the collection is
        // emptied and filled as usual, with the same result.
        const RecordView vista(p_strRegistro);
        // The format is chosen before the collection is emptied, since the old values are needed
        // for the refill in place.
        ClsFormato* formato = nullptr;
        try {
            const bool conNombre = !p_strFormato.empty();
            // A null format covers both an unidentified record and a name that could not be found.
            // Either way the old values are removed, so the caller is not left with those of
            // another record next to a false result.
            formato = chooseFormat(vista, p_strFormato, conNombre, "FTO_MAC");
            if (!formato) {
                removeAll(p_Datos);
                return;
            }
            // The identified name goes back to the caller. Passing the same variable with the next
            // record then selects the format by name and skips identification, so the caller must
            // clear it when the record type may change.
            if (!conNombre) p_strFormato = formato->strNombre();
            // The refill has two outcomes: its return value says whether it handled the record at
            // all, and ok receives the result of the split. When it declines, the ordinary load
            // below starts from an emptied collection.
            if (p_Datos.count() > 0 && formato->refillMasterValues(vista, p_Datos, ok)) return;
        } catch (...) {
            // A refill that breaks off may have replaced some values and not others. Emptying the
            // collection prevents a mix of two records, and the rethrow still lets the guard
            // report the failure.
            removeAll(p_Datos);
            throw;
        }
        removeAll(p_Datos);
        ok = formato->booCargar_Maestro(vista, p_Datos, "MAC");
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_MAO(const std::string& p_strRegistro, Collection& p_Datos,
                                       std::string& p_strFormato) const
{
    bool ok = false;
    platform::guarded("FTO_MAO", [&] {
        // A collection the print module splits record after record into
        // still holds the last split's objects: they take this record's
        // values in place. In every other case it is emptied first and
        // filled as usual, with the same result.
        const RecordView vista(p_strRegistro);
        // A name made only of blanks counts as not given, so the record is identified and the name
        // is overwritten with the one found.
        const bool conNombre = !runtime::trimView(p_strFormato).empty();
        // This is noted before anything is removed, because the later steps must know whether the
        // format has already been searched for, and the count is zero by then.
        const bool lleno = p_Datos.count() > 0;
        ClsFormato* formato = nullptr;
        try {
            // With an empty collection there is nothing to refill, so the search waits until after
            // the emptying step. With a filled one it must come first, as the refill needs the
            // format.
            if (lleno) formato = chooseFormat(vista, p_strFormato, conNombre, "FTO_MAO");
        } catch (...) {
            removeAll(p_Datos);
            throw;
        }
        if (formato) {
            if (!conNombre) p_strFormato = formato->strNombre();
            bool rellenado = false;
            // A failure during the refill is dropped on purpose here: the collection is emptied
            // below and the record is split again from the start, so any real problem shows itself
            // in that load.
            try {
                rellenado = formato->refillObjectValues(vista, p_Datos);
            } catch (...) {
            }
            if (rellenado) {
                ok = true;
                return;
            }
        }
        removeAll(p_Datos);
        // The format is searched for at most once per call. If the collection held values and the
        // search found nothing, formato is still null here and is not looked for again, which
        // would repeat its messages.
        if (!lleno) formato = chooseFormat(vista, p_strFormato, conNombre, "FTO_MAO");
        if (!formato) {
            // The load that follows cannot run without its format.
            if (conNombre) showInformation(runtime::standardDescription(runtime::err::ObjectNotSet), "FTO_MAO");
            return;
        }
        if (!conNombre) p_strFormato = formato->strNombre();
        // The print module splits every record so: straight from the places
        // when nothing can go wrong, else field by field.
        try {
            // There are three outcomes. True means the values are complete. An exception empties
            // the collection before the slower load. False goes straight to that load, so
            // addObjectValues must not leave items behind when it returns false.
            if (formato->addObjectValues(vista, p_Datos)) {
                ok = true;
                return;
            }
        } catch (...) {
            removeAll(p_Datos);
        }
        ok = formato->booCargar_Maestro(vista, p_Datos, "MAO");
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_MAP(const std::string& p_strRegistro, Collection& p_Datos) const
{
    bool ok = false;
    platform::guarded("FTO_MAO", [&] {
        // Old values go first, so a record that no format accepts leaves an empty collection and a
        // false result. The format is found by content here, as no name is taken.
        removeAll(p_Datos);
        const RecordView vista(p_strRegistro);
        if (ClsFormato* formato = objFormato(vista)) ok = formato->booCargar_Maestro(vista, p_Datos, "MAP");
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_COL(const std::string& p_strRegistro, Collection& p_Datos) const
{
    bool ok = false;
    platform::guarded("FTO_COL", [&] {
        // As in booFTO_MAP, emptying comes before identification, and an unidentified record
        // yields an empty collection with false. TratarFicheroDatos relies on that false to stop
        // its listing.
        removeAll(p_Datos);
        const RecordView vista(p_strRegistro);
        if (ClsFormato* formato = objFormato(vista)) ok = formato->booObtenerValorCampoTabla(vista, p_Datos);
    });
    return ok;
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& p_strRegistro, Collection& p_Datos) const
{
    bool ok = false;
    platform::quietly([&] { ok = booFTO_COL(p_strRegistro, p_Datos); });
    return ok;
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& p_strRegistro, Collection& p_Datos,
                                                    std::string p_strFormato) const
{
    // Unlike the other splits, this one hands the collection to the format without emptying it
    // first. The name is taken by value, so a format found by content is not reported back to the
    // caller.
    bool ok = false;
    platform::guarded("FTO_Campos ValoresCOL", [&] {
        const RecordView vista(p_strRegistro);
        ClsFormato* formato = chooseFormat(vista, p_strFormato, !p_strFormato.empty(), "FTO_Campos ValoresCOL");
        if (formato) ok = formato->booFTO_CamposValoresCOL(vista, p_Datos);
    });
    return ok;
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& p_strFor, Collection& p_Maestro,
                                                  Collection& p_colList) const
{
    bool ok = false;
    platform::guarded("Listbox_MAO", [&] { ok = namedFormat(p_strFor)->booLstbox_Maestro_For(p_Maestro, p_colList); });
    return ok;
}

// ---- single fields ----------------------------------------------------------------------

std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                       const std::string& p_strNombre, const std::string& p_strTabla,
                                                       std::int16_t p_intNumFila,
                                                       const std::string& p_strFormato) const
{
    // The text stays empty when no format is found or the extraction fails, so an empty result
    // alone does not tell a blank field from a failed read.
    std::string texto;
    platform::guarded("FTO_ExtraerCampo", [&] {
        const RecordView vista(p_strRegistro);
        ClsFormato* formato = chooseFormat(vista, p_strFormato, !p_strFormato.empty(), "FTO_ExtraerCampo");
        if (formato) texto = formato->strExtraerCampo(vista, p_strNombre, p_strTabla, p_intNumFila);
    });
    return texto;
}

FieldPlace clsProcesadorFicheros::fieldPlace(const std::string& p_strFormato, const std::string& p_strCampo) const
{
    // The place is worked out once so that many records can be read without searching for format
    // and field each time. It is returned even when nothing is found: the processor and both names
    // are filled in first, which is all that FieldPlace::read needs for its fallback.
    FieldPlace place;
    // The place points back to this processor and must not be used after the processor is gone.
    place.m_formatos = this;
    place.m_strFormato = p_strFormato;
    place.m_strCampo = p_strCampo;
    if (p_strFormato.empty() || p_strCampo.empty()) return place;
    platform::quietly([&] {
        // The format and the field strFTO_ExtraerCampo finds by these names.
        const Variant* item = m_colFormatos->find(p_strFormato);
        const ClsFormato* formato = item ? dynamic_cast<const ClsFormato*>(item->objectPtr()) : nullptr;
        const ClsCampo* campo = formato ? formato->plainField(p_strCampo) : nullptr;
        if (!campo) return;
        const DirectField directo = campo->directField();
        // The sum is made in 64 bits so that it cannot wrap. A start of 2147483647 with length 10
        // gives 2147483657, which is over the 32-bit limit, and the place is left unresolved.
        const std::int64_t fin = std::int64_t{directo.inicio} + directo.largo;
        if (fin > INT32_MAX || fin < INT32_MIN) return;  // its overflow message is the usual way's
        place.m_inicio = directo.inicio;
        place.m_largo = directo.largo;
        // This is the one-based position of the field's last character. For start 5 and length 3,
        // fin is 8 and the last position is 7, covering characters 5, 6 and 7.
        place.m_ultima = fin - 1;
        place.m_taken.formatos = m_colFormatos;
        place.m_taken.cambiosFormatos = m_colFormatos->changes();
        place.m_taken.campos = formato->colCamposPtr();
        place.m_taken.cambiosCampos = place.m_taken.campos->changes();
        // The stamp is taken together with the position, so a later change to the formats, to this
        // format's fields or to the ClsCampo generation sends reads back to the full search.
        place.m_taken.generacion = ClsCampo::generation();
        // This is set last, so a failure in any step above leaves the place marked as not found
        // even if some numbers were already stored.
        place.m_encontrado = true;
    });
    return place;
}

std::string FieldPlace::read(const std::string& p_strRegistro) const
{
    if (!m_formatos) return {};
    // The quick read needs a resolved place, a current stamp and a record long enough to contain
    // the whole field. A record that ends inside the field takes the usual way, which decides what
    // a short record yields.
    if (m_encontrado && m_taken.current(*m_formatos) && m_ultima >= 0 &&
        static_cast<std::uint64_t>(m_ultima) <= p_strRegistro.size()) {
        // Characters are bytes up to the field's end when those bytes are
        // ASCII, and the record then reaches it.
        if (runtime::isAscii(std::string_view(p_strRegistro).substr(0, static_cast<std::size_t>(m_ultima)))) {
            if (m_inicio <= 0 || m_largo <= 0) return {};
            // Positions count from one and substr from zero: start 5 and length 3 become substr(4,
            // 3), the bytes at indexes 4 to 6.
            return p_strRegistro.substr(static_cast<std::size_t>(m_inicio) - 1, static_cast<std::size_t>(m_largo));
        }
    }
    // The empty table name and row 0 ask for a plain field, the same kind that fieldPlace
    // resolves.
    return m_formatos->strFTO_ExtraerCampo(p_strRegistro, m_strCampo, std::string(), 0, m_strFormato);
}

bool FieldPlace::readAscii(std::string_view p_strRegistro, std::string_view& p_strValor) const
{
    // No byte is tested here, so the caller must already know that the record is ASCII up to the
    // field's end; otherwise byte positions and character positions differ. False means that the
    // place cannot answer and p_strValor is untouched, not that the field is empty.
    if (!m_formatos || !m_encontrado || !m_taken.current(*m_formatos) || m_ultima < 0 ||
        static_cast<std::uint64_t>(m_ultima) > p_strRegistro.size())
        return false;
    // The value is a view into the caller's record, valid while that text lives unchanged. A start
    // or length of zero or less gives an empty view and still counts as read.
    p_strValor = m_inicio <= 0 || m_largo <= 0
                     ? std::string_view()
                     : p_strRegistro.substr(static_cast<std::size_t>(m_inicio) - 1, static_cast<std::size_t>(m_largo));
    return true;
}

bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                                const std::string& p_strNombreCampo, const std::string& p_strTabla,
                                                std::int16_t p_intNumFila, const std::string& p_strFormato,
                                                bool p_booMostrarMensajeError, std::string* p_strMensajeError) const
{
    std::string mensaje;
    bool ok = false;
    // Made once: a title this long would be a new text on every call.
    static const std::string kTitulo = "FTO_AsignarValor";
    platform::guarded(kTitulo, [&] {
        // A format given by name is not told from the record.
        ClsFormato* formato = p_strFormato.empty()
                                  ? chooseFormat(RecordView(p_strRegistro), p_strFormato, false, kTitulo)
                                  : chooseFormat(RecordView::ofAscii({}), p_strFormato, true, kTitulo);
        // The record is changed in place. Without a format it stays as it was, ok remains false
        // and the message stays empty.
        if (formato)
            ok = formato->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila,
                                          p_booMostrarMensajeError, mensaje);
    });
    // The caller's text is overwritten on every call, so a message from an earlier assignment does
    // not survive a later one that succeeds.
    if (p_strMensajeError) *p_strMensajeError = mensaje;
    return ok;
}

// ---- delimited records ----------------------------------------------------------------

bool clsProcesadorFicheros::booFSP_COL(const std::string& p_strRegistro, Collection& p_Datos,
                                       const std::string& p_strSeparador, std::int16_t p_intCampos) const
{
    // The result tells whether the split ran without a failure, not how many values it found; an
    // empty record gives true.
    return platform::guarded("FSP_COL", [&] {
        removeAll(p_Datos);
        std::string actual;
        const std::string_view texto(p_strRegistro);
        for (std::size_t i = 0; i < texto.size();) {
            // The text advances by whole characters, so a separator of several bytes is compared
            // complete and no character is cut in two. The separator must be a single character,
            // since a longer one cannot equal any step.
            const std::size_t largo = runtime::charBytes(texto, i);
            std::string_view caracter = texto.substr(i, largo);
            i += largo;
            // Tabs and line ends are dropped before the comparison, so none of the three can serve
            // as separator.
            if (caracter == "\t" || caracter == "\n" || caracter == "\r") caracter = {};
            if (caracter == p_strSeparador) {
                addItem(p_Datos, Variant(runtime::trim(actual)));
                actual.clear();
            } else {
                actual += caracter;
            }
        }
        // Text after the last separator counts as a value only if there is some. With ";", "a;;b"
        // gives "a", "" and "b", but "a;b;" gives two values. The padding then fills up to
        // p_intCampos, so 4 turns the latter into "a", "b", "", "". Surplus values are not cut.
        if (!actual.empty()) addItem(p_Datos, Variant(runtime::trim(actual)));
        while (p_intCampos > 0 && p_Datos.count() < p_intCampos) addItem(p_Datos, Variant(""));
    });
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro, Collection& p_Datos,
                                                   const std::string& p_strSeparador, std::int16_t p_intCampos) const
{
    bool ok = false;
    platform::quietly([&] { ok = booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos); });
    return ok;
}

// ---- checking ---------------------------------------------------------------------------

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& p_strRegistro, Collection& p_Errores,
                                                     std::string& p_strFormato, bool p_booValidarNum) const
{
    bool ok = false;
    platform::guarded("FTO_Validar", [&] {
        // The name is cleared first, so an empty name afterwards means that no format accepted the
        // record, while a filled one with a false result means that the accepted format rejected
        // its content.
        p_strFormato.clear();
        const RecordView vista(p_strRegistro);
        for (const Variant& item : *m_colFormatos) {
            auto* formato = dynamic_cast<ClsFormato*>(item.objectPtr());
            if (formato && formato->booIdentificarRegistro(vista)) {
                p_strFormato = formato->strNombre();
                ok = formato->booVerificarRegistro(vista, p_Errores, nullptr, p_booValidarNum);
                return;
            }
        }
        // This is reached only when the loop ends without a match, because the return above leaves
        // the lambda as soon as one format has checked the record.
        addItem(p_Errores, Variant(recordOfNoFormat()));
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& p_strRegistro, Collection& p_Errores,
                                           bool p_booValidarNum) const
{
    std::string formato;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, formato, p_booValidarNum);
}

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& p_strRegistro, Collection& p_Errores,
                                                 bool p_booValidarNum) const
{
    bool ok = false;
    platform::quietly([&] { ok = booFTO_Validar(p_strRegistro, p_Errores, p_booValidarNum); });
    return ok;
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& p_strRegistro, Collection& p_Errores,
                                                           std::string& p_strFormato) const
{
    // An empty name asks for identification and receives the name found. A given name is used as
    // it is, without asking whether the format would accept the record.
    if (p_strFormato.empty()) return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato, true);
    bool ok = false;
    // The title is composed only when a failure is shown.
    platform::Failure fallo;
    // The failure is caught rather than shown directly, so that the message can name the format as
    // well as the cause. The original error number is kept.
    if (!platform::catchFailure(
            [&] {
                ClsFormato* formato = namedFormat(p_strFormato);
                ok = formato->booVerificarRegistro(RecordView(p_strRegistro), p_Errores, nullptr, true);
            },
            fallo))
        platform::showFailure(platform::Failure(runtime::systemText("formats.recordCheckFailed",
                                                                    {p_strFormato, fallo.description()}),
                                                fallo.number()),
                              "booVerificarRegistro_Extendida");
    return ok;
}

const ClsFormato* clsProcesadorFicheros::cleanRecordFormat(const RecordView& p_strRegistro) const noexcept
{
    // The method is noexcept, so an exception that escaped would end the program. Any failure is
    // turned into a null result, which tells the caller no more than that the full check is
    // needed.
    try {
        if (!p_strRegistro.isAscii()) return nullptr;
        // The formats in the order booFTO_Validar_Extendida tries them: the
        // first that takes the record is the one checked.
        FormatList& lista = m_formatosEnOrden;
        // The list of formats is rebuilt when the collection was exchanged or its change count
        // moved. It is stored in the processor although the method is const, so calls on one
        // processor must not overlap between threads.
        if (lista.coleccion != m_colFormatos || lista.cambios != m_colFormatos->changes()) {
            // The key is cleared before the list is rebuilt and set again after it. If the rebuild
            // breaks off halfway, the null key forces a new one on the next call instead of
            // leaving a partial list in use.
            lista.coleccion.reset();
            lista.formatos.clear();
            for (const Variant& item : *m_colFormatos)
                if (const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr()))
                    lista.formatos.push_back(formato);
            lista.coleccion = m_colFormatos;
            lista.cambios = m_colFormatos->changes();
        }
        for (const ClsFormato* formato : lista.formatos) {
            switch (formato->cleanMatch(p_strRegistro)) {
            case 0: continue;
            case 1: return formato;
            // Any answer other than 0 or 1 ends the search, because that format might still be the
            // one the full check chooses. If three formats answer 0, 2 and 1, the result is null
            // even though the third one matches.
            default: return nullptr;
            }
        }
    } catch (...) {
    }
    return nullptr;
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& p_strRegistro, Collection& p_Errores,
                                                     const std::string& p_strFormato) const
{
    bool ok = false;
    platform::guarded("FTO_VerificarRegistro", [&] {
        // The format is taken by name and the record is not identified, so a record of another
        // type is checked against this format's fields.
        ClsFormato* formato = namedFormat(p_strFormato);
        ok = formato->booVerificarRegistro(RecordView(p_strRegistro), p_Errores, nullptr, true);
    });
    if (!ok) platform::quietly([&] { addItem(p_Errores, Variant(recordOfNoFormat())); });
    return ok;
}

std::string clsProcesadorFicheros::strCorregirErroresFormato(const std::string& p_strRegistro,
                                                             const std::string& p_strFormato,
                                                             Collection& p_colModificaciones) const
{
    // An empty result marks a failure, since a check that finds nothing to correct returns the
    // record unchanged.
    std::string resultado;
    platform::guarded("strCorregirErroresFormato", [&] {
        ClsFormato* formato = namedFormat(p_strFormato);
        clsInformeErrores informe;
        // The report must hold the format name and the record before the check runs, because the
        // check writes its corrections into it.
        informe.Inicializar(formato->strNombre(), p_strRegistro);
        // The error list is required by the check but not passed on; what the caller learns comes
        // from the report.
        Collection errores;
        formato->booVerificarRegistro(RecordView(p_strRegistro), errores, &informe, true);
        // The list of changes is filled only when something was corrected. Otherwise
        // p_colModificaciones is left as the caller gave it, including any earlier entries.
        if (informe.lngCorregidos() > 0) {
            resultado = informe.strRegistroCorregido();
            informe.InformeModificaciones(p_colModificaciones);
        } else {
            resultado = p_strRegistro;
        }
    });
    return resultado;
}

}  // namespace formats
