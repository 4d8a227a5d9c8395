// The paged list of a books panel on Qt widgets: a tree view in report form
// over the page model, and a separate vertical scroll bar that stands for
// the whole table. The view never scrolls by itself; the four navigation
// keys, clicks and the scroll bar go to the pager (bookswindow/LongListPager.h),
// which reads the rows the page shows and nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QTreeView>

#include "bookswindow/LongListPager.h"
#include "bookswindow/ui/LongListModel.h"

namespace bookswindowui {

// While the books window is being shown no events run: Qt is still walking
// the children of the windows it shows, and an event that deletes one (a
// finished animation of the frame's layout) would pull it from under the
// walk. The window's and its lists' waits for events give way meanwhile.
class NoEventsWhileShowing {
public:
    NoEventsWhileShowing();
    ~NoEventsWhileShowing();
    NoEventsWhileShowing(const NoEventsWhileShowing&) = delete;
    NoEventsWhileShowing& operator=(const NoEventsWhileShowing&) = delete;
};
// Lets the pending events run, unless a show is under way.
void processEventsUnlessShowing();

class clsLongListView : public QObject, private bookswindow::LongListDisplay {
    Q_OBJECT
public:
    clsLongListView();
    ~clsLongListView() override;

    void AgregarCampoSelect(const std::string& p_strCampo) { m_pager.AgregarCampoSelect(p_strCampo); }
    const std::string& strTabla() const { return m_pager.strTabla(); }
    const std::string& strCampoCodigo() const { return m_pager.strCampoCodigo(); }
    std::string strCamposSelect() const { return m_pager.strCamposSelect(); }
    void setCampoOrdenacion(const std::string& p_strCampoOrdenacion)
    {
        m_pager.setCampoOrdenacion(p_strCampoOrdenacion);
    }
    // Binds the view and the scroll bar (neither is owned) and runs the first query.
    void Iniciar(const std::string& p_strNombre, QTreeView* p_Lst, QScrollBar* p_ScrollVertical, db::Database* p_Dtb,
                 const std::string& p_strTabla, const std::string& p_strCampoUnico,
                 bookswindow::LongListController* p_objControlador, const std::string& p_strCampoOrden);
    bool booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho = -1,
                           std::int32_t p_lngAlineacion = 0, bool p_booVisible = true, std::int32_t p_lngIcono = 0,
                           const std::string& p_strTag = {});
    const std::vector<LongListColumn>& Columnas() const { return m_columns; }
    // A new title for a column already added (a change of language).
    void TituloColumna(std::size_t p_lngIndice, const std::string& p_strTitulo);
    // The column layout in the INI file, under the list's name: section
    // "<name> - Configuracion" ("Sorted", always "N": the order is the
    // query's, "Columnas") and "<name> - ColumnaN" ("Ancho", twips) per
    // column. Loading takes every saved width above 0; a missing or empty
    // file and unreadable values change nothing.
    void GuardarConfiguracion(const std::string& p_strFichero) const;
    void CargarConfiguracion(const std::string& p_strFichero);
    // The images the rows name by key.
    void setImageList(std::vector<std::pair<std::string, QIcon>> images) { m_model->setImages(std::move(images)); }

    void Mostrar() { m_pager.Mostrar(); }
    void event_FormResize() { m_pager.event_FormResize(); }
    void Siguiente() { m_pager.Siguiente(); }
    void Anterior() { m_pager.Anterior(); }
    void Actualizar(bool p_booReconsultar) { m_pager.Actualizar(p_booReconsultar); }
    void SeleccionarFila(std::int32_t p_lngFila) { m_pager.SeleccionarFila(p_lngFila); }
    void SeleccionarElementoAbsoluto(std::int32_t p_lngNum) { m_pager.SeleccionarElementoAbsoluto(p_lngNum); }
    void event_SvChange() { m_pager.event_SvChange(); }
    void event_LvItemClick(std::int32_t p_lngFila) { m_pager.event_LvItemClick(p_lngFila); }
    void event_LvKeyDown(std::int32_t& KeyCode) { m_pager.event_LvKeyDown(KeyCode); }

    bool booActivo() const { return m_pager.booActivo(); }
    runtime::CollectionPtr colDatosSeleccionados() const { return m_pager.colDatosSeleccionados(); }
    const bookswindow::LongListPager& Pager() const { return m_pager; }
    QTreeView* Lista() const { return m_list; }
    QScrollBar* Scroll() const { return m_scroll; }

signals:
    // A row was double-clicked or Enter pressed on it (1 = top row).
    void filaActivada(int fila);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    float fltAltoLista() const override;
    float fltAltoFila() const override;
    float fltAltoCabecera() const override;
    void PaginaCambiada() override;
    void SeleccionCambiada(bool p_booHacerVisible) override;
    void RangoScroll(std::int32_t p_lngMin, std::int32_t p_lngMax, bool p_booHabilitado) override;
    void ValorScroll(std::int32_t p_lngValor) override;
    std::int32_t lngValorScroll() const override;
    void ProcesarEventos() override;
    void PunteroEspera(bool p_booEspera) override;
    void applyColumns();

    bookswindow::LongListPager m_pager;
    std::vector<LongListColumn> m_columns;
    std::unique_ptr<LongListModel> m_model;
    QPointer<QTreeView> m_list;
    QPointer<QScrollBar> m_scroll;
    bool m_settingSelection = false;
    int m_wheelEighths = 0;  // wheel turn not yet a whole row
};

}  // namespace bookswindowui
