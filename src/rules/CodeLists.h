// The names of the code lists the rules look codes up in, made once: each
// lookup takes the name as a text, and building it from a literal for every
// record would cost an allocation for most of these names.
#pragma once

#include <string>

namespace rules::lists {

inline const std::string IdPaisResid{"LISTA_ID_PAIS_RESID"};
inline const std::string Paises{"LISTA_PAISES"};
inline const std::string PaisesIntrac{"LISTA_PAISES_INTRAC"};
inline const std::string Libros{"LISTA_LIBROS"};
inline const std::string SituacionInmueble{"LISTA_SITUACION_INMUEBLE"};
inline const std::string MedioCobro{"LISTA_MEDIO_COBRO"};
inline const std::string MedioPago{"LISTA_MEDIO_PAGO"};
inline const std::string TiposXuq{"LISTA_TIPOS_IMPOSITIVOS_XUQ"};
inline const std::string TiposXuqBJ{"LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ"};
inline const std::string TiposXuqRecibidas{"LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS"};
inline const std::string TiposXuqRecibidasBJ{"LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS_BJ"};
inline const std::string TiposIgic{"LISTA_TIPOS_IMPOSITIVOS_IGIC"};
inline const std::string TiposIgicBJ{"LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ"};
inline const std::string RecargoEquivalencia{"LISTA_TIPOS_RECARGO_EQUIVALENCIA"};
inline const std::string RecargoEquivalenciaIgic{"LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC"};

}  // namespace rules::lists
