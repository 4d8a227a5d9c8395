// The findings of the entry form's last validation, one row each: kind,
// field and error, in the order they were registered. A small modal window
// of the entry form, without record-number or book columns, as one record is
// always the form's own.
#pragma once

#include <memory>

#include <QDialog>

class QTreeWidget;
class clsListaErrores;

namespace bookswindowui {

class InvoiceFindingsWindow : public QDialog {
public:
    explicit InvoiceFindingsWindow(QWidget* parent = nullptr);
    std::shared_ptr<clsListaErrores> objListaErrores;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* lvwErrores = nullptr;
};

}  // namespace bookswindowui
