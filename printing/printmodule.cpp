// SPDX-License-Identifier: GPL-3.0-or-later
#include "printmodule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT void tarvenzoPrint(QWidget* parent, const PrintRequest& request,
                                            const std::function<void(QPagedPaintDevice&)>& paint) {
    QPrinter printer;
    printer.setPageSize(request.paper);
    printer.setDocName(request.title);
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(request.fileWithoutPrinter);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        paint(printer);
}

// The entry's type is the header's.
[[maybe_unused]] static constexpr PrintEntry checkedEntry = tarvenzoPrint;
