// The findings of one check run. Entries are kept in registration order;
// codes, objects and fields the catalogue does not define are refused; the
// kind of a finding is the kind the catalogue gives its code; serious errors
// and warnings may be capped (the later ones are refused, and a flag tells).
// The first finding of a kind follows the catalogue's orders: object order,
// then field order with the pseudo-fields last, then error order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGestorErrores;
class clsDefError;
class clsDefObjeto;
class clsRegError;
class clsCampoRegError;
class clsPropiedadesError;

class clsListaErrores : public runtime::Object {
public:
    // The arguments of one registration. They come back normalised, as the
    // texts are stored (trimmed, capitals; the complementary text keeps its
    // case when booTxtComp_SinMay is set).
    struct ErrorFinding {
        std::int32_t lngCodigo = 0;
        std::string strObjeto;
        std::int32_t lngObjetoNdx = 0;
        std::string strCampo;
        std::string strCampoAdicional;
        std::int32_t lngNdxCampo = 0;
        std::int32_t lngNdxCampoAdicional = 0;
        std::string strValorCampo;
        std::string strValorCampoAdicional;
        std::string strTextoComplementario;
        runtime::CollectionPtr colValoresAdicionales;
        bool booMostrar = true;
        bool booTxtComp_SinMay = false;
    };

    // A list bound to a manager of its own that knows no code; the error
    // manager's objCrearListaErrores binds it to the real catalogue.
    clsListaErrores();
    // A list bound to the manager from the start (what objCrearListaErrores
    // makes, once for every record of an import), without a manager of its
    // own made only to be replaced.
    explicit clsListaErrores(std::shared_ptr<clsGestorErrores> p_objGestorErrores);
    ~clsListaErrores() override;
    std::string typeName() const override { return "clsListaErrores"; }
    // Empty again, as a new list bound to the same manager: no entries,
    // counts, flags or limits. The catalogue's answers it kept stay (each is
    // checked at its use), so a check run record after record need not make
    // a list for each.
    void Vaciar();

    // ---- public variables -------------------------------------------------
    const runtime::CollectionPtr& colErrores() const { return m_colErrores; }
    void colErrores(runtime::CollectionPtr value) { m_colErrores = std::move(value); }
    const runtime::CollectionPtr& colIdentificadores() const { return m_colIdentificadores; }
    void colIdentificadores(runtime::CollectionPtr value) { m_colIdentificadores = std::move(value); }
    const std::shared_ptr<clsGestorErrores>& objGestorErrores() const { return m_objGestorErrores; }
    void objGestorErrores(std::shared_ptr<clsGestorErrores> value) { m_objGestorErrores = std::move(value); }
    // Most serious errors / warnings kept; 0 or less: no limit.
    std::int32_t lngNumMax_Errores() const { return m_lngNumMax_Errores; }
    void lngNumMax_Errores(std::int32_t value) { m_lngNumMax_Errores = value; }
    std::int32_t lngNumMax_Avisos() const { return m_lngNumMax_Avisos; }
    void lngNumMax_Avisos(std::int32_t value) { m_lngNumMax_Avisos = value; }

    bool booDemasiados_Avisos() const;
    bool booDemasiados_ErroresGraves() const;

    // ---- registering ------------------------------------------------------
    // True when the finding was kept or refused by a limit; false when the
    // catalogue does not define its code, object or field.
    bool booAgregarError(ErrorFinding& p_hallazgo);
    bool booAgregarError(std::int32_t p_lngCodigo, const std::string& p_strObjeto, std::int32_t p_lngObjetoNdx,
                         const std::string& p_strCampo, const std::string& p_strCampoAdicional = std::string(),
                         std::int32_t p_lngNdxCampo = 0, std::int32_t p_lngNdxCampoAdicional = 0,
                         const std::string& p_strValorCampo = std::string(),
                         const std::string& p_strValorCampoAdicional = std::string(),
                         const std::string& p_strTextoComplementario = std::string(),
                         runtime::CollectionPtr p_colValoresAdicionales = nullptr, bool p_booMostrar = true,
                         bool p_booTxtComp_SinMay = false);

    // Every registration from now on also goes to *p_Registro as it was
    // asked (null stops it), so that a list filled ahead of another can
    // have the same findings registered there later, in their order.
    void recordFindings(std::vector<ErrorFinding>* p_Registro) { m_registro = p_Registro; }

    // ---- first entries and texts ------------------------------------------
    std::string strMensajePrimerError(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma);
    std::string strMensajePrimerAviso(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma);
    // The first warning; null without a box when there is none.
    std::shared_ptr<clsRegError> objPrimerAviso();
    // The first serious error / message; null after a box when there is none.
    std::shared_ptr<clsRegError> objPrimerError();
    std::shared_ptr<clsRegError> objPrimerMensaje();
    // Full texts of the serious errors / warnings in registration order.
    runtime::CollectionPtr colListadoErrores(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma);
    runtime::CollectionPtr colListadoAvisos(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma);
    // One record per entry: "TIPO", "MENSAJE_COMPLETO" (one line),
    // "DES_CAMPO", "DES_ERROR", "MOSTRAR".
    runtime::CollectionPtr colListadoGenerico(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma);

    // ---- presence and counts ----------------------------------------------
    // Some entry's code has exactly that kind.
    bool booHayRegistros(std::string p_strTipo);
    bool booHayErroresGraves();
    bool booHayAvisos();
    bool booHayMensajes();
    // The parts of the entry at a position from 1; three "" out of range.
    void ObtenerPartesError(const clsGestorErrores* p_objGestorErrores, std::int32_t p_lngError,
                            const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                            std::string& p_strDescripcionError, std::string& p_strTipo);
    std::int32_t lngNumElementosRegistrados() const;
    std::int32_t lngNumElementosNoMostrados() const { return m_lngNoMostrados; }
    // Counted through the given manager, kinds compared trimmed and in capitals.
    std::int32_t lngNumErroresGraves(const clsGestorErrores* p_objGesErr);
    std::int32_t lngNumAvisos(const clsGestorErrores* p_objGesErr);
    std::int32_t lngNumMensajes(const clsGestorErrores* p_objGesErr);
    const std::string& strCodigoGRAVE() const;
    const std::string& strCodigoAVISO() const;
    const std::string& strCodigoMENSAJE() const;

    // The message dialogue: the first serious error alone, or the warnings
    // one by one with the question whether to go on.
    void GestionMensaje(const std::string& p_strIdioma, const std::string& p_strTitulo, bool& p_booHayErrorGrave,
                        bool& p_booContinuar, bool& p_booEnfocar, std::string& p_strObjeto,
                        std::string& p_strPropiedad, bool p_booSimboloError = false);

    std::int32_t lngNumErrores() const { return lngNumElementosRegistrados(); }
    // The description record of the entry at a position from 1; null out of range.
    std::shared_ptr<clsPropiedadesError> objPropiedadesRegistro(std::int32_t p_lngRegistro,
                                                                const clsGestorErrores* p_objGE,
                                                                const std::string& p_strIdioma);
    std::int32_t lng_NumErroresGraves_Rapida() const { return m_lngGraves; }
    std::int32_t lng_NumAvisos_Rapida() const { return m_lngAvisos; }
    std::int32_t lng_NumMensajes_Rapida() const { return m_lngMensajes; }

    // The entry at a position from 1, or null.
    std::shared_ptr<clsRegError> objRegistro(std::int32_t p_lngRegistro) const;

private:
    std::shared_ptr<clsRegError> objPrimerObjeto(const std::string& p_strTipo, bool p_booAvisarSiNinguno);
    std::string strPrimerObjetoErroneo(const std::string& p_strTipo);
    std::string strPrimerCampoErroneo(const std::string& p_strObjeto, const std::string& p_strTipo);
    runtime::CollectionPtr colErroresEnTexto(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma,
                                             const std::string& p_strTipo);
    std::shared_ptr<clsRegError> objCrearRegError(ErrorFinding& p_hallazgo);
    std::shared_ptr<clsCampoRegError> objCrearCampoRegError(const std::string& p_strCampo, std::int32_t p_lngNdx,
                                                            const std::string& p_strValor);
    std::int32_t lngNumRegistrosTipo(const clsGestorErrores* p_objGesErr, const std::string& p_strTipo);
    // The entry's code has exactly the kind, looked up through the manager.
    bool isOfKind(const clsGestorErrores& p_manager, const clsRegError& p_registro, const std::string& p_strTipo);
    const clsGestorErrores& gestor() const;
    // The catalogue's answers for the last few codes and object-field pairs
    // registered, while the manager and the collections they came from
    // (held, so that no other takes their place unseen) stand unchanged.
    std::shared_ptr<clsDefError> definicionConocida(std::int32_t p_lngCodigo) const;
    void recordarDefinicion(std::int32_t p_lngCodigo, const std::shared_ptr<clsDefError>& p_definicion);
    std::shared_ptr<clsDefObjeto> campoConocido(const std::string& p_strObjeto, const std::string& p_strCampo) const;
    void recordarCampo(const std::string& p_strObjeto, const std::string& p_strCampo,
                       const std::shared_ptr<clsDefObjeto>& p_objeto);

    runtime::CollectionPtr m_colErrores = runtime::Collection::create();
    runtime::CollectionPtr m_colIdentificadores = runtime::Collection::create();
    std::shared_ptr<clsGestorErrores> m_objGestorErrores;
    std::int32_t m_lngNumMax_Errores = 0;
    std::int32_t m_lngNumMax_Avisos = 0;
    std::int32_t m_lngGraves = 0;
    std::int32_t m_lngAvisos = 0;
    std::int32_t m_lngMensajes = 0;
    std::int32_t m_lngNoMostrados = 0;
    bool m_booDemasiadosGraves = false;
    bool m_booDemasiadosAvisos = false;

    struct CodigoConocido {
        std::shared_ptr<clsGestorErrores> gestor;
        runtime::CollectionPtr errores;
        std::uint64_t cambios = 0;
        std::int32_t codigo = 0;
        std::shared_ptr<clsDefError> definicion;
    };
    struct CampoConocido {
        std::shared_ptr<clsGestorErrores> gestor;
        runtime::CollectionPtr objetos, campos;
        std::uint64_t cambiosObjetos = 0, cambiosCampos = 0;
        std::string objeto, campo;  // normalised, as looked up
        std::shared_ptr<clsDefObjeto> definicion;
    };
    static constexpr std::size_t kConocidos = 4;
    std::array<CodigoConocido, kConocidos> m_codigos;
    std::array<CampoConocido, kConocidos> m_campos;
    std::size_t m_turnoCodigo = 0, m_turnoCampo = 0;
    std::vector<ErrorFinding>* m_registro = nullptr;
};
