// SPDX-License-Identifier: GPL-3.0-or-later
#include "printmodule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT void tarvenzoPrint(QWidget* parent, const PrintRequest& request,
                                            const std::function<void(QPagedPaintDevice&)>& paint) {
    QPrinter printer;
    printer.setPageSize(request.paper);
    // Qt's own margins for a PDF are a few millimetres, less than most printers can print: a
    // PDF printed at its size lost the times' first and the amounts' last characters.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(request.title);
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(request.fileWithoutPrinter);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        paint(printer);
}

// The entry's type is the header's.
[[maybe_unused]] static constexpr PrintEntry checkedEntry = tarvenzoPrint;
