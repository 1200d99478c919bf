// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"

#include <QWidget>

#include <optional>

class QListWidget;
class QPrinter;
class QTimer;

// The tape beside the calculator: its lines in the region's style (results in bold), the newest
// in view; lines can be selected and copied, a double click enters a line's amount as the
// number being keyed in, and the tape can be cleared, saved as CSV or text, and printed.
class TapePanel : public QWidget {
    Q_OBJECT
public:
    TapePanel(CalculatorCore& core, QWidget* parent = nullptr);

    // Shows the core's tape anew, or adds its newest lines.
    void showAll();
    void showNewest(std::size_t count = 1);

    void copySelection();
    void reuse(int row);
    // Writes the tape as CSV (a .csv name) or plain text; false when it could not be written.
    bool saveTo(const QString& path);
    // Prints the tape: a title, the date, the rate and the rounding rule, the lines, page numbers.
    void printTo(QPrinter& printer);

    QListWidget* list() const { return list_; }
    void setUndoClearEnabled(bool enabled);

signals:
    void reused(const StepResult& result); // a line's amount entered, or refused
    void clearRequested();
    void undoClearRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void add(std::size_t index);
    void saveAs();
    void print();
    // Rows at the top that the core has dropped at its cap, and the line a row shows.
    std::size_t stale() const;
    std::optional<std::size_t> lineAt(int row) const;

    CalculatorCore& core_;
    QListWidget* list_ = nullptr;
    QTimer* scroll_ = nullptr;
    QAction* undoClear_ = nullptr;
};
