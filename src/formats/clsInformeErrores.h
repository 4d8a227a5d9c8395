// The correction report of one record check: every finding becomes a note,
// and every wrong prefix, suffix or numeric content is overwritten, in a
// corrected copy of the record, with the field's default value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class ClsCampo;

class clsInformeErrores final : public runtime::Object {
public:
    clsInformeErrores();
    std::string typeName() const override { return "clsInformeErrores"; }

    void Inicializar(const std::string& p_strFormato, const std::string& p_strRegistro);
    void AgregarNota(const ClsCampo& p_objCampo, std::int32_t p_lngFila, const std::string& p_strValor,
                     std::int32_t p_lngError, const std::string& p_strDesCas, const std::string& p_strDesEus);
    std::int32_t lngCorregidos() const;
    void InformeModificaciones(runtime::Collection& p_colAvisos) const;

    const std::string& strRegistro() const { return m_strRegistro; }
    const std::string& strRegistroCorregido() const { return m_strRegistroCorregido; }
    const runtime::Collection& colNotas() const { return *m_colNotas; }

private:
    std::string m_strRegistro;
    std::string m_strRegistroCorregido;
    runtime::CollectionPtr m_colNotas;
};

}  // namespace formats
