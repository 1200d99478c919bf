// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"

#include <QPageSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

class QFontMetrics;
class QListWidget;
class QListWidgetItem;
class QLocale;
class QPagedPaintDevice;
struct PrintRequest;
class QTimer;

// The tape beside the calculator: its lines in the region's style (results in bold), a date line
// where the day or the run changes, the newest in view; long lines lose their middle, never the
// converted amount, and show whole in a tooltip. Lines can be selected, copied as amounts or as
// text, and deleted (undone as a clear is); a double click enters a line's amount as the number
// being keyed in; and the tape can be cleared, saved as CSV or text, and printed.
class TapePanel : public QWidget {
    Q_OBJECT
public:
    TapePanel(CalculatorCore& core, QWidget* parent = nullptr);

    // Shows the core's tape anew, or adds its newest lines.
    void showAll();
    void showNewest(std::size_t count = 1);

    void copySelection();
    void copyLines();
    void deleteSelection();
    void reuse(int row);
    // The tape line a row shows; none for a date line.
    std::optional<std::size_t> lineAt(int row) const;
    // A row's line as it fits a width, as the list draws it; null for a date row.
    QString fittedText(int row, const QFontMetrics& metrics, int width) const;
    // Writes the tape as CSV (a .csv name) or plain text; false, and why, when it could not.
    bool saveTo(const QString& path, QString* why = nullptr);
    // Where Save as… starts: the last folder saved to, else the documents folder; and the name
    // it proposes, dated.
    QString saveFolder() const;
    QString proposedName(const QString& extension) const;
    // Prints the tape: on every page a header (title, date, rate and rounding, page), the lines
    // across the page with their times, and date lines.
    void printTo(QPagedPaintDevice& printer);
    // Letter where the region measures in US units, else A4.
    static QPageSize regionPaper(const QLocale& locale);
    // What Print… asks for: the region's paper, the title, and a dated PDF file in the documents
    // folder for a machine with no printer.
    PrintRequest printRequest() const;
    // Print…: the print module's dialog, then the pages; a message where printing cannot load.
    void print();
    // A date line's text: the day, and the time of the line it stands before.
    static QString dateText(const TapeTime& time);

    QListWidget* list() const { return list_; }
    void setUndoClearEnabled(bool enabled);

signals:
    void reused(const StepResult& result); // a line's amount entered, or refused
    void clearRequested();
    void deleteRequested(const std::vector<std::size_t>& lines);
    void undoClearRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void add(std::size_t index);
    void saveAs();
    std::vector<std::size_t> selectedLines() const;
    // Rows at the top whose lines the core has dropped at its cap.
    std::size_t stale() const;

    CalculatorCore& core_;
    QListWidget* list_ = nullptr;
    QTimer* scroll_ = nullptr;
    QAction* undoClear_ = nullptr;
    std::size_t shownLines_ = 0; // line rows, date rows left out
};

// Whether a text fits a width in a font: the core's measure for cutting a long line.
std::function<bool(std::u16string_view)> fitsIn(const QFontMetrics& metrics, int width);
