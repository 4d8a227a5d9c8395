// The error tree window. Its nodes come from filing::errorTreeNodes, so what
// is shown and what is printed are one list; the listing's pages come from
// filing::errorTreePages.
#include "filing/ui/F_ARBOL_ERRORES.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <unordered_map>

#include "filing/FilingWindows.h"
#include "base/clsGesMSG.h"
#include "filing/ui/CargarMensajes.h"
#include "filing/ui/FormControls.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"

namespace {

QIcon picture(const QStyle* style, std::int16_t number)
{
    switch (number) {
    case 1: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 2: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 3: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default: return {};
    }
}

}  // namespace

F_ARBOL_ERRORES::F_ARBOL_ERRORES(const clsGesMSG& p_objGestorMensajes, runtime::CollectionPtr p_colErrores,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_objGestorMensajes(p_objGestorMensajes),
      m_colErrores(std::move(p_colErrores))
{
    using filingui::makeControl;
    setObjectName(QStringLiteral("F_ARBOL_ERRORES"));
    setFixedSize(baseui::pixels(8640), baseui::pixels(6585));
    m_Fra = makeControl<QFrame>(this, "Fra", -1, 0, 0, 8625, 5955);
    m_Fra->setAutoFillBackground(true);
    QPalette grey = m_Fra->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    m_Fra->setPalette(grey);
    m_Arbol = makeControl<QTreeWidget>(m_Fra, "Arbol", -1, 150, 180, 8295, 5235);
    m_Arbol->setHeaderHidden(true);
    m_Arbol->setIconSize(QSize(16, 16));
    m_Arbol->setUniformRowHeights(true);
    m_cboImpresoras = makeControl<QComboBox>(m_Fra, "cboImpresoras", -1, 150, 5550, 7785, 315);
    m_cmdImprimir = makeControl<QToolButton>(m_Fra, "cmdImprimir", -1, 8010, 5520, 435, 345);
    m_cmdImprimir->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                            style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    m_cmdSalir = makeControl<QPushButton>(this, "cmd", 4, 7470, 6060, 1125, 465);
    filingui::setTag(m_cmdSalir, "M_SALIR");
    connect(m_cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdImprimir, &QToolButton::clicked, this, [this] { Imprimir(); });
}

void F_ARBOL_ERRORES::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

void F_ARBOL_ERRORES::Cargar()
{
    auto step = [](auto&& action) { platform::guarded("Form Load", action); };
    step([&] { filingui::CargarMensajes(this, m_objGestorMensajes, "M_LISTA_ERRORES"); });
    step([&] { CargarComboImpresoras(); });
    std::unique_ptr<filing::ProgressWindow> progress;
    step([&] {
        progress = filing::filingWindows().createProgressWindow();
        progress->setTotal(m_colErrores->count());
        progress->setIncremento(1);
        progress->setTitulo(m_objGestorMensajes.strMensaje("M_CARGA_ERRORES"));
        progress->setCancelar(m_objGestorMensajes.strMensaje("M_CANCELAR"));
        progress->Mostrar();
    });
    step([&] {
        const std::string wait = m_objGestorMensajes.strMensaje("M_ESPERE");
        m_nodos = filing::errorTreeNodes(*m_colErrores, [&] {
            if (progress) progress->Avanzar(wait);
            filing::filingWindows().processEvents();
        });
        std::unordered_map<std::string, QTreeWidgetItem*> groups;
        for (const filing::ErrorTreeNode& node : m_nodos) {
            QTreeWidgetItem* item = nullptr;
            if (node.strClavePadre.empty()) {
                item = new QTreeWidgetItem(m_Arbol);
            } else {
                item = new QTreeWidgetItem(groups.at(node.strClavePadre));
            }
            item->setText(0, QString::fromStdString(node.strTexto));
            if (node.intImagen > 0) item->setIcon(0, picture(style(), node.intImagen));
            if (node.booGrupo) groups.emplace(node.strClave, item);
        }
        // An item takes its expanded state only once it has children.
        for (const filing::ErrorTreeNode& node : m_nodos)
            if (node.booGrupo) groups.at(node.strClave)->setExpanded(node.booDesplegado);
    });
    step([&] {
        if (progress) progress->Descargar();
    });
    m_ventana = size();
    m_arbolTam = m_Arbol->size();
    m_fraTam = m_Fra->size();
    m_salir = m_cmdSalir->pos();
    m_imprimir = m_cmdImprimir->pos();
    m_impresorasArriba = m_cboImpresoras->y();
    m_impresorasAncho = m_cboImpresoras->width();
}

void F_ARBOL_ERRORES::CargarComboImpresoras()
{
    platform::quietly([&] {
        baseui::fillPrinterList(m_cboImpresoras);
        // The current printer is found trimmed and without regard to case;
        // with two equal names the later one is chosen.
        const QString current = baseui::currentPrinter().trimmed().toUpper();
        for (int i = 0; i < m_cboImpresoras->count(); ++i)
            if (m_cboImpresoras->itemText(i).trimmed().toUpper() == current) m_cboImpresoras->setCurrentIndex(i);
    });
    m_cmdImprimir->setEnabled(m_cboImpresoras->count() > 0);
}

void F_ARBOL_ERRORES::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_booCargado || m_ventana.isEmpty()) return;
    const int dW = m_ventana.width() - width();
    const int dH = m_ventana.height() - height();
    auto sized = [](QWidget* control, int w, int h) {
        if (w >= 0) control->resize(w, control->height());
        if (h >= 0) control->resize(control->width(), h);
    };
    sized(m_Arbol, m_arbolTam.width() - dW, m_arbolTam.height() - dH);
    sized(m_Fra, m_fraTam.width() - dW, m_fraTam.height() - dH);
    m_cmdSalir->move(m_salir.x() - dW, m_salir.y() - dH);
    m_cmdImprimir->move(m_imprimir.x() - dW, m_imprimir.y() - dH);
    if (m_impresorasAncho - dW >= 0) m_cboImpresoras->resize(m_impresorasAncho - dW, m_cboImpresoras->height());
    m_cboImpresoras->move(m_cboImpresoras->x(), m_impresorasArriba - dH);
}

std::vector<std::vector<std::string>> F_ARBOL_ERRORES::paginasListado() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const filing::ListingHeader header{now.toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
                                       now.toString(QStringLiteral("HH:mm:ss")).toStdString(),
                                       windowTitle().toStdString(), m_strModelo, m_objGestorMensajes.strIdioma};
    return filing::errorTreePages(filing::errorTreeListing(m_nodos), header);
}

void F_ARBOL_ERRORES::Imprimir(QPrinter* p_Impresora)
{
    if (m_cboImpresoras->count() == 0 && !p_Impresora) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::quietly([&] {
        QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        if (m_cboImpresoras->currentIndex() >= 0)
            chosen = QPrinterInfo::printerInfo(m_cboImpresoras->currentText().trimmed());
        QPrinter own(chosen);
        QPrinter& printer = p_Impresora ? *p_Impresora : own;
        printer.setPageOrientation(QPageLayout::Portrait);
        const auto pages = paginasListado();
        if (pages.empty()) return;
        QPainter painter;
        if (!painter.begin(&printer)) return;
        painter.setFont(QFont(filingui::fixedFont(lngTamaLetraListado), &printer));
        const int lineHeight = painter.fontMetrics().lineSpacing();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) printer.newPage();
            int y = painter.fontMetrics().ascent();
            for (const std::string& line : pages[page]) {
                painter.drawText(0, y, QString::fromStdString(line));
                y += lineHeight;
            }
        }
        painter.end();
    });
    QApplication::restoreOverrideCursor();
}
