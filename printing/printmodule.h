// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing is a module of its own, loaded at the first Print…: Qt's print support is a library
// that the calculator would otherwise load and relocate at every start, for a command most runs
// never use. The window includes this header only; the module implements it.

#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

struct PrintRequest {
    QString title; // the document's name: the PDF's title, the print queue's job
    QPageSize paper;
    QString fileWithoutPrinter; // where to print when the machine has no printer
};

// Shows the print dialog for the request; once it is accepted, paint draws the pages on the
// chosen printer.
using PrintEntry = void (*)(QWidget* parent, const PrintRequest& request,
                            const std::function<void(QPagedPaintDevice&)>& paint);
inline constexpr char PrintEntryName[] = "tarvenzoPrint";
