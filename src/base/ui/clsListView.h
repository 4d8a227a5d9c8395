// The list-view wrapper of the windows that show plain lists: it sets up a
// tree widget as a report list, keeps a descriptor of every logical column
// (hidden ones too), adds rows from collections of cell texts, answers
// selection questions, remembers column widths and sort order in an INI file,
// and prints the list or writes it to a text file. The rows live in the
// widget; header and row indexes are 1-based, twips are the unit of widths.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QIcon>
#include <QObject>
#include <QPointer>

#include "base/ListingText.h"
#include "runtime/Collection.h"

class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;

class clsListView : public QObject {
    Q_OBJECT
public:
    // The print module's and the external library's list view: booAgregarFila
    // always appends (the position is not used) and Imprimir writes its
    // header lines with Castilian labels only. The backup manager's keeps
    // only column widths in its settings file (no sort state) and always
    // appends its rows.
    enum class Variante { Principal, Impresion, CopiaSeguridad };
    explicit clsListView(Variante p_Variante = Variante::Principal);
    ~clsListView() override;

    std::string strNombre;
    std::string strFicheroConfiguracion;

    // The column descriptors ("TITULO", "VISIBLE", "KEY") under their keys.
    const runtime::Collection& colColumnas() const { return *m_columnas; }
    // The widget's own sorting on or off.
    void setBooPermitirOrdenar(bool p_booPermitirOrdenar);

    void Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar, bool p_booMultiSelect);
    bool booAgregarFila(const runtime::Collection& p_colFila, const std::string& p_strkey,
                        const std::string& p_strIcono = {}, bool p_booBold = false, const std::string& p_strTag = {},
                        bool p_booDetectarFtoNumerico = false, std::int32_t p_lngForeColor = -1,
                        std::int32_t p_lngPosicion = 0);
    void AlineacionColumna(std::int32_t p_lngColumna, std::int32_t p_lngAlineacion);
    void AnchoColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho);
    bool booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho = -1,
                           std::int32_t p_lngAlineacion = -1, bool p_booVisible = true, std::int32_t p_lngIcono = 0,
                           const std::string& p_strTag = {});
    // The key of the descriptor the last booAgregarColumna added ("" before any).
    std::string strClaveUltimaColumna() const;
    // A new title for the column of that descriptor key, in the descriptor and
    // on the header wherever the column stands now; width and place stay.
    void RetitularColumna(const std::string& p_strClave, const std::string& p_strTitulo);
    // The clicked header's position, 1-based.
    void ColumnClick(std::int32_t p_lngColumna);
    void OrdenarPorColumna(std::int32_t p_lngColumna, bool p_booInvertirOrden);
    bool booElementosSeleccionados(runtime::Collection& p_colElementos);
    bool booElementosCheckeados(runtime::Collection& p_colElementos);
    void SeleccionarTodos();
    void GuardarConfiguracion(std::string& p_strFichero);
    void CargarConfiguracion(std::string& p_strFichero);
    void Clear();
    void SeleccionarFila(std::int32_t p_lngFila);
    void SeleccionarFilaPorKey(const std::string& p_strkey, bool p_booSeleccionarSiempreAlgo);
    std::string strKeyElementoSeleccionado();
    // The tag of the selected row; "" when no row is selected.
    std::string strTagElementoSeleccionado();
    std::int32_t lngElementoSeleccionado();
    std::int32_t lngElementos();
    // Prints the rows as a fixed-pitch listing on the default printer, or
    // writes it to p_strFichero when that is not empty. Widths in characters
    // by header (null: each header's tag); extra title lines may be null.
    void Imprimir(const std::string& p_strTitulo, const runtime::Collection* p_colAnchos,
                  std::int32_t p_lngOrientacion, const std::string& p_strFont, std::int32_t p_lngTama,
                  const runtime::Collection* p_colTitulos, const std::string& p_strFichero);
    std::int32_t lngSigSel_AlBorrar();
    std::string strSigKey_AlBorrar();

    // The widget's sorting state: switch, sort key (0 = row text, k = sub-item
    // k) and order (0 ascending, 1 descending).
    bool booOrdenado() const { return m_sorted; }
    std::int32_t lngClaveOrden() const { return m_sortKey; }
    std::int32_t lngSentidoOrden() const { return m_sortOrder; }
    void setSentidoOrden(std::int32_t order);

    // The images rows name by position (1-based) or key.
    void setImageList(std::vector<std::pair<std::string, QIcon>> images) { m_images = std::move(images); }

    // The listing's lines for the bound widget (also what Imprimir prints).
    std::vector<listing::Line> lineasListado(const std::string& p_strTitulo, const std::vector<std::int32_t>& widths,
                                             const runtime::Collection* p_colTitulos);
    // Prints listing lines on a printer in the given font, a new page
    // wherever the page is full.
    static bool printLines(QPrinter& printer, const std::vector<listing::Line>& lines, const std::string& font,
                           std::int32_t size);

private:
    Variante m_variante;
    std::string strSeccionConfiguracion() const;
    std::string strSeccionColumna(std::int32_t n) const;
    std::string strNuevaClaveColumna();
    void applySort();
    void rewriteHeaderTexts();
    void insertRow(QTreeWidgetItem* item, std::int32_t position);
    QTreeWidgetItem* currentSelected() const;
    int headerCount() const;
    void requireControl() const;
    void requireHeader(std::int32_t column) const;
    QIcon iconOf(const std::string& icon) const;

    QPointer<QTreeWidget> m_control;
    runtime::CollectionPtr m_columnas;
    std::int32_t m_counter = 0;
    bool m_sorted = false;
    std::int32_t m_sortKey = 0;
    std::int32_t m_sortOrder = 0;
    std::vector<std::pair<std::string, QIcon>> m_images;
    QMetaObject::Connection m_headerClicks;
};
