// Marks the fields of the invoice entry form by the worst finding of the last
// validation: each registered control (a field's caption label) under its
// object and property; grave errors dark red and underlined, warnings orange
// brown, everything else the look the control had when it was registered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

class QWidget;
class clsGestorErrores;
class clsListaErrores;

namespace bookswindowui {

class clsControlCampos {
public:
    static constexpr std::int32_t ColorGrave = 192;     // red 192, green 0, blue 0
    static constexpr std::int32_t ColorAviso = 16576;   // red 192, green 64, blue 0

    clsControlCampos() = default;
    ~clsControlCampos() { Cerrar(); }
    clsControlCampos(const clsControlCampos&) = delete;
    clsControlCampos& operator=(const clsControlCampos&) = delete;

    // The same object and property twice fails (box "AgregarRelaccion") and
    // the first registration stays.
    void AgregarRelaccion(const std::string& p_strObjeto, const std::string& p_strPropiedad, QWidget* p_objControl);
    // Styles every registered control by its worst finding in the list (null:
    // every control correct). The error manager names each finding's kind.
    void ConfigurarElementos(clsListaErrores* p_objListaErrores, const clsGestorErrores* p_objGestorErrores,
                             const std::string& p_strIdioma);
    void Cerrar();

    // Packed colour numbers of the platform (blue high, red low).
    static std::int32_t lngColor(const QWidget* p_Control, bool p_booFondo);

private:
    struct Relacion {
        QPointer<QWidget> CONTROL;
        std::string OBJETO;
        std::string PROPIEDAD;
        std::int32_t B = 0;  // back colour
        std::int32_t A = 0;  // fore colour
        bool C = false;      // bold
        bool D = false;      // underline
        bool F = false;      // italic
    };
    struct Grupo {
        std::string strObjeto;
        std::vector<Relacion> relaciones;
    };
    std::vector<Grupo> m_grupos;
};

}  // namespace bookswindowui
