// The document writer's steps. A page is written when the next page starts or
// the document ends, never earlier, and a page that received nothing is never
// written. Picture copies take the source's bare file name only, so they stay
// inside the document's folder whatever path the value carries.
#include "printengine/F_PROCESADOR_DOC.h"

#include "base/QLG_FIC.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsFicFC_XML.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/Version.h"

#include <cstdio>

namespace printengine {

namespace {

using platform::vb::Information;

// The file name of a path given in either folder notation.
std::string bareName(const std::string& path)
{
    // The last separator of either kind counts, so "C:\img/logo.bmp" gives "logo.bmp". A path that
    // ends in a separator gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Both are defaulted here, where clsFicFC_XML is a complete type. The header only declares that
// class, and the unique_ptr member needs the full definition to destroy it.
F_PROCESADOR_DOC::F_PROCESADOR_DOC() = default;
F_PROCESADOR_DOC::~F_PROCESADOR_DOC() = default;

std::string F_PROCESADOR_DOC::strFicheroDOC() const
{
    // An empty path means no document has been started yet. The application code is asked of the
    // processor at each call, not kept from the start of the document.
    if (!m_objPi) return {};
    return QLG_FIC::strComponerRuta(m_strCarpeta, m_objPi->strCodigoAplicacion() + ".TXT");
}

bool F_PROCESADOR_DOC::booIniciarDOC(const std::string& p_strCarpetaTMP, const std::string& p_strTipoEjemplar,
                                     const std::string& p_strReferenciaDocumento, std::int32_t,
                                     ClsProcesadorImpresion& p_objPi, const std::string& p_strFicheroImpresionXML,
                                     const runtime::CollectionPtr& p_colValoresObjetoPropiedad)
{
    return platform::guarded("IniciarDOC", [&] {
        // A page left over from an earlier document is dropped, not written. The page count must
        // return to 0, because that is what lets NuevaPagina open the first page with nothing
        // pending. The picture count is not reset, so copy numbers run on from one document to the
        // next.
        m_pagina.reset();
        m_booPendiente = false;
        m_lngPaginas = 0;
        if (!QLG_FIC::booExisteCarpeta(p_strCarpetaTMP)) {
            platform::MsgBox(runtime::systemText("printengine.folderMissing", {p_strCarpetaTMP}));
            return false;
        }
        PropertyCollection doc = B_FUN_IMAGEN::colPropiedadesDOC();
        // The clock is read once, so FECHA and HORA belong to the same instant even around
        // midnight.
        const runtime::Date now = platform::clock().now();
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "VERSION_LIBRERIA",
                                         std::to_string(runtime::kVersionMajor) + "." +
                                             std::to_string(runtime::kVersionMinor) + "." +
                                             std::to_string(runtime::kVersionRevision));
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "FECHA", now.toDMY('/'));
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "HORA", now.toTime());
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "CODIGO_APLICACION", p_objPi.strCodigoAplicacion());
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "VERSION_APLICACION", p_objPi.strVersionAplicacion());
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "TIPO_EJEMPLAR", p_strTipoEjemplar);
        B_FUN_IMAGEN::strPropiedadObjeto(doc, "REFERENCIA", p_strReferenciaDocumento);
        m_colDOC = std::move(doc);
        m_strCarpeta = p_strCarpetaTMP;
        // The processor is borrowed, not owned, and is used again whenever a page is saved, so it
        // must outlive the document. Folder and processor must both be set before strFicheroDOC is
        // called below, since it builds the path from them.
        m_objPi = &p_objPi;
        if (!B_FUN_IMAGEN::booIniciarFicheroDOC(m_fichero, strFicheroDOC(), m_colDOC)) return false;
        if (!p_strFicheroImpresionXML.empty()) {
            // The presence of this object is what booModoGeneracionFicXML reports and what makes
            // booGuardarPagina pass pages on to it.
            m_objXML = newCommonFormatWriter();
            if (db::Database* database = p_objPi.objBaseDatos()) m_objXML->strBD = database->path();
            if (!m_objXML->booCrear(p_strFicheroImpresionXML, p_colValoresObjetoPropiedad)) return false;
        }
        NuevaPagina();
        return true;
    });
}

void F_PROCESADOR_DOC::NuevaPagina()
{
    platform::guarded("NuevaPagina", [&] {
        // The first call finds the count at 0 and opens page 1. A second call with nothing printed
        // returns here and keeps the same blank page. Once a value has been printed, the next call
        // saves page 1 and opens page 2.
        if (!m_booPendiente && m_lngPaginas != 0) return;
        // Saving leaves no current page, so a fresh one must be assigned below. The result is not
        // used: the new page starts even if the old one could not be written.
        booGuardarPagina();
        ++m_lngPaginas;
        m_pagina = B_FUN_IMAGEN::colNuevaPagina();
    });
}

bool F_PROCESADOR_DOC::booCargarPreimpreso(const std::string& p_strFileImagen, const std::string& p_strNumHoja,
                                           const std::string& p_strDescripcion, const std::string& p_strOrientacion,
                                           const std::string& p_strEspecial, const std::string& p_strIdentificativo,
                                           const std::string& p_strIdPagFtoComun)
{
    // A preprinted form alone counts as content, so the page will be written even if no field
    // follows.
    m_booPendiente = true;
    if (!m_pagina) {
        platform::MsgBox(runtime::systemText("printengine.pagingErrorCapital"), Information, "booCargarPreimpreso");
        return false;
    }
    bool ok = true;
    // Each property is guarded separately, so one that fails turns the result false but the
    // remaining ones are still set.
    auto set = [&](const char* name, std::string value) {
        if (!platform::guarded("booCargarPreimpreso",
                               [&] { B_FUN_IMAGEN::strPropiedadPagina(*m_pagina, name, std::move(value)); }))
            ok = false;
    };
    set("COD_PAGINA", QLG_FIC::strExtraerNombreSinExtension(p_strFileImagen));
    set("PREIMPRESO_WMF", p_strFileImagen);
    set("DESCRIPCION", p_strDescripcion);
    set("NUM_HOJA", p_strNumHoja);
    set("GRUPO", m_objPi ? m_objPi->strGrupo : std::string());
    set("ID_CONTENIDO", m_objPi ? m_objPi->strIDContenido : std::string());
    set("ORIENTACION", p_strOrientacion);
    set("ESPECIAL", p_strEspecial);
    set("IDENTIFICATIVO", p_strIdentificativo);
    set("ID_PAG_FTO_COMUN", p_strIdPagFtoComun);
    return ok;
}

bool F_PROCESADOR_DOC::booImprimirValor(std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strValor,
                                        const std::string& p_strTipo, const std::string& p_strPartida_Contador,
                                        std::int32_t p_lngPartida_Secuencia, bool, std::int32_t p_lngPartida_Numero,
                                        const std::string& p_strPartida_Tipo, const std::string& p_strListaMarca,
                                        const std::string& p_strListaID, const std::string& p_strListaTipo,
                                        const std::string& p_strListaFtoComun, bool, std::int32_t p_lngNumBarra,
                                        const std::string& p_strTag)
{
    m_booPendiente = true;
    const std::string type = p_strTipo.empty() ? std::string("TXT") : p_strTipo;
    if (!m_pagina) {
        platform::MsgBox(runtime::systemText("printengine.pagingError"), Information, "booImprimirValor");
        return false;
    }
    return platform::guarded("booImprimirValor", [&] {
        std::string value = p_strValor;
        // The field records the path of the copy in the document's folder, not the source path. If
        // no copy could be made, the field is not added and the call returns false.
        if (type == "BMP") {
            value = strCrearImagenTemporal(p_strValor);
            if (value.empty()) return false;
        }
        B_FUN_IMAGEN::AgregarCampo(*m_pagina, p_lngX, p_lngY, value, type, p_strPartida_Contador,
                                   std::to_string(p_lngPartida_Numero), p_lngPartida_Secuencia, p_strPartida_Tipo,
                                   p_strListaMarca, p_strListaID, p_strListaTipo, p_strListaFtoComun, p_lngNumBarra,
                                   p_strTag);
        return true;
    });
}

std::string F_PROCESADOR_DOC::strCrearImagenTemporal(const std::string& p_strFichero)
{
    // Stays empty unless the copy succeeds, also when a failure interrupts the steps below;
    // booImprimirValor takes empty as failure.
    std::string copy;
    platform::guarded("strCrearImagenTemporal", [&] {
        const std::string name = bareName(p_strFichero);
        // Searching the bare name keeps a dot in a folder name from being taken for the extension.
        // "a.b.bmp" splits into "a.b" and "bmp".
        const std::size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        // Counted before copying, so a failed copy still uses up its number, and the same picture
        // printed twice gets two different names.
        ++m_lngImagenes;
        char number[16];
        std::snprintf(number, sizeof number, "%07d", static_cast<int>(m_lngImagenes));
        // The rfind from position 0 is a prefix test. As picture 3, "XUQBMP5.bmp" becomes
        // "XUQBMP5_T0000003.bmp", keeping its prefix in front, while "logo.bmp" becomes
        // "T0000003_logo.bmp".
        const std::string target = stem.rfind("XUQBMP", 0) == 0 ? stem + "_T" + number + "." + extension
                                                                 : "T" + std::string(number) + "_" + stem + "." + extension;
        const std::string path = QLG_FIC::strComponerRuta(m_strCarpeta, target);
        if (QLG_FIC::booCopiarFichero(p_strFichero, path)) copy = path;
    });
    return copy;
}

bool F_PROCESADOR_DOC::booGuardarPagina()
{
    // Nothing pending counts as success, so a repeated call is harmless and writes no page twice.
    if (!m_booPendiente) return true;
    // Lowered before the write, so a page that fails is not tried again by the next call.
    m_booPendiente = false;
    if (!m_pagina) {
        platform::MsgBox(runtime::systemText("printengine.pagingError"), Information, "booGuardarPagina");
        return false;
    }
    const bool ok = platform::guarded("booGuardarPagina", [&] {
        return B_FUN_IMAGEN::booAgregarPagina(m_fichero, *m_pagina, m_objXML.get(), m_objPi);
    });
    // The page is dropped whether or not it was written, so NuevaPagina has to open another before
    // more output is accepted.
    m_pagina.reset();
    return ok;
}

void F_PROCESADOR_DOC::FinDocumento()
{
    platform::quietly([&] {
        // The last page has no following NuevaPagina to save it, and it must go out while both
        // outputs are still open.
        booGuardarPagina();
        m_pagina.reset();
        m_fichero.close();
        if (m_objXML) m_objXML->booCerrar();
    });
}

void F_PROCESADOR_DOC::Cerrar()
{
    platform::quietly([&] {
        // Without a started document there is no folder of its own to empty, and the deletion must
        // not run on an empty path.
        if (m_strCarpeta.empty()) return;
        // The page-record file lies in this folder and FinDocumento closes it, so that call
        // belongs before this one.
        QLG_FIC::VaciarCarpeta(m_strCarpeta);
        QLG_FIC::booBorrarCarpeta(m_strCarpeta);
    });
}

}  // namespace printengine
