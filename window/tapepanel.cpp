// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapepanel.h"

#include "calculator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A row's line, counted from the first line row shown; date rows have none.
constexpr int LineRole = Qt::UserRole;
// Stored under LineRole on date rows. lineAt treats any negative value, and a row with no item, as
// no tape line.
constexpr int DateRow = -1;

// Converts with the explicit length, so the whole string is taken even if it holds a zero byte.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Handed to the core wherever it renders a line, so each warning reads in the window's language,
// as Calculator::warningText words it.
std::string words(Warning warning) {
    return Calculator::warningText(warning).toStdString();
}

// Draws each line as it fits the list's width: its middle cut, never its converted amount.
class FittedLines : public QStyledItemDelegate {
public:
    // The delegate is parented to the panel's list, so it goes when the list does. panel_ is only
    // read, through fittedText.
    explicit FittedLines(const TapePanel* panel)
        : QStyledItemDelegate(panel->list()), panel_(panel) {}

protected:
    // The base fills the option first, and only its text is replaced. When fittedText returns a
    // null string (a date row, or a line the core has dropped), the item's own text is drawn as it
    // stands.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        // The focus frame's horizontal margin plus one, on each side, then two more. With a frame
        // margin of 2 that is 2 × 3 + 2 = 8, so a 300-pixel cell fits its text to 292.
        const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
        if (const QString fitted =
                panel_->fittedText(index.row(), option->fontMetrics, option->rect.width() - margin);
            !fitted.isNull())
            option->text = fitted;
    }

private:
    const TapePanel* panel_;
};

} // namespace

// Qt::Window makes the panel its own top-level window even when it has a parent.
TapePanel::TapePanel(CalculatorCore& core, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core) {
    setWindowTitle(tr("Tarvenzo tape"));
    setObjectName(QStringLiteral("TapePanel"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("TapeLines"));
    list_->setAccessibleName(tr("Tape"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true); // thousands of lines stay quick to lay out
    list_->setItemDelegate(new FittedLines(this));
    // A single-shot timer with no interval fires on the event loop's next pass. A burst of
    // showNewest calls therefore ends in one scrollToBottom.
    scroll_ = new QTimer(this);
    scroll_->setSingleShot(true);
    scroll_->setInterval(0);
    connect(scroll_, &QTimer::timeout, list_, &QListWidget::scrollToBottom);
    // A double click on a date row or a dropped line reaches reuse, which finds no line there and
    // does nothing.
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { reuse(list_->row(item)); });

    // Each action belongs to the list with a widget shortcut context, so its keys act only while
    // the list has focus. Being on the list also puts it in the context menu set below.
    const auto addAction = [this](const QString& text, QKeySequence keys, auto slot) {
        auto* action = new QAction(text, list_);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        list_->addAction(action);
        return action;
    };
    addAction(tr("Copy"), QKeySequence::Copy, &TapePanel::copySelection);
    addAction(tr("Copy lines"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
              &TapePanel::copyLines);
    addAction(tr("Delete"), QKeySequence::Delete, &TapePanel::deleteSelection);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* clear = new QPushButton(tr("Clear"), this);
    auto* save = new QPushButton(tr("Save as…"), this);
    auto* print = new QPushButton(tr("Print…"), this);
    // Each button gets a twin action in the list's context menu that clicks it, so the menu and
    // the button run the same slot.
    for (QPushButton* button : {clear, save, print}) {
        button->setAutoDefault(false);
        auto* action = new QAction(button->text(), list_);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        list_->addAction(action);
    }
    connect(clear, &QPushButton::clicked, this, &TapePanel::clearRequested);
    // A clear or a deletion can be taken back until the calculator closes.
    undoClear_ = new QAction(tr("Undo"), list_);
    undoClear_->setShortcut(QKeySequence::Undo);
    // Unlike the list's other actions, this one takes a window shortcut, so Undo works from
    // anywhere in the panel. It stays disabled until setUndoClearEnabled(true).
    undoClear_->setShortcutContext(Qt::WindowShortcut);
    undoClear_->setEnabled(false);
    connect(undoClear_, &QAction::triggered, this, &TapePanel::undoClearRequested);
    list_->addAction(undoClear_);
    connect(save, &QPushButton::clicked, this, &TapePanel::saveAs);
    connect(print, &QPushButton::clicked, this, &TapePanel::print);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(360, 261);
    // Fills the list from whatever the core already holds.
    showAll();
}

// Captures the metrics and width by value, so the test outlives the caller's metrics. Each call
// converts the UTF-16 view to a QString. A text exactly width pixels wide still fits.
std::function<bool(std::u16string_view)> fitsIn(const QFontMetrics& metrics, int width) {
    return [metrics, width](std::u16string_view text) {
        return metrics.horizontalAdvance(
                   QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))) <= width;
    };
}

void TapePanel::setUndoClearEnabled(bool enabled) {
    undoClear_->setEnabled(enabled);
}

// The long date, a spaced en dash, then the short time from the hour and minute; seconds are
// dropped. QDate takes ints, hence the casts from the core's month and day.
QString TapePanel::dateText(const TapeTime& time) {
    const LocalDate date = localDateOf(time);
    const LocalClock clock = localClockOf(time);
    const QLocale locale;
    return locale.toString(
               QDate(date.year, static_cast<int>(date.month), static_cast<int>(date.day)),
               QLocale::LongFormat) +
           QStringLiteral(" \u2013 ") +
           locale.toString(QTime(clock.hour, clock.minute), QLocale::ShortFormat);
}

// Only line rows advance shownLines_, so LineRole holds a running count of line rows. lineAt maps
// that count back to a tape index by subtracting stale().
void TapePanel::add(std::size_t index) {
    if (core_.tapeDateBefore(index)) { // not a line: it cannot be selected, copied or reused
        auto* date = new QListWidgetItem(dateText(*core_.tapeLineTime(index)));
        // Enabled but without ItemIsSelectable, so selection, selectedLines and the copies never
        // include it.
        date->setFlags(Qt::ItemIsEnabled);
        date->setData(LineRole, DateRow);
        QFont font = list_->font();
        font.setItalic(true);
        date->setFont(font);
        date->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        list_->addItem(date);
    }
    const QString text = fromUtf8(core_.tapeLineText(index, words));
    auto* item = new QListWidgetItem(text);
    item->setToolTip(text); // whole, where the list shows it cut
    // Post-increment: the first line row shown gets 0.
    item->setData(LineRole, static_cast<int>(shownLines_++));
    if (core_.tapeLineIsResult(index)) { // totals stand out
        QFont bold = list_->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list_->addItem(item);
}

// After a rebuild shownLines_ equals tapeSize(), so stale() is 0 again.
void TapePanel::showAll() {
    list_->clear();
    shownLines_ = 0;
    for (std::size_t index = 0; index < core_.tapeSize(); ++index)
        add(index);
    list_->scrollToBottom();
}

// Example: with 300 stale rows, adding 250 lines makes 550, over 500, so the list is rebuilt;
// adding 150 appends them. The 500 caps how many rows whose lines are gone can pile up at the top.
void TapePanel::showNewest(std::size_t count) {
    // The core drops its oldest line at the cap; the list follows it a few hundred at a time.
    if (stale() + count > 500) {
        showAll();
        return;
    }
    // Appends the core's last count lines; a count above tapeSize() is clamped so the loop starts
    // at 0.
    for (std::size_t index = core_.tapeSize() - std::min(count, core_.tapeSize());
         index < core_.tapeSize(); ++index)
        add(index);
    // Scrolled once the keys pause: each scroll lays out the whole list.
    if (!scroll_->isActive())
        scroll_->start();
}

// The core may drop a line from its front for each one added, while the list keeps its rows.
// Example: 1000 line rows shown while the core holds 990, so the first 10 line rows are stale.
std::size_t TapePanel::stale() const {
    return shownLines_ > core_.tapeSize() ? shownLines_ - core_.tapeSize() : 0;
}

// A null QString, not an empty one, marks "no line"; the delegate tests for exactly that.
QString TapePanel::fittedText(int row, const QFontMetrics& metrics, int width) const {
    const auto line = lineAt(row);
    return line ? QString::fromStdU16String(
                      core_.tapeLineFitted(*line, words, fitsIn(metrics, width)))
                : QString();
}

// Example: with stale() at 10, a row whose LineRole is 12 is tape index 2, and a row holding 5 is
// a dropped line and yields none. The final check rejects an index the core no longer holds.
std::optional<std::size_t> TapePanel::lineAt(int row) const {
    const QListWidgetItem* item = list_->item(row);
    const int shown = item ? item->data(LineRole).toInt() : DateRow;
    if (shown < 0 || static_cast<std::size_t>(shown) < stale())
        return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(shown) - stale();
    return index < core_.tapeSize() ? std::optional(index) : std::nullopt;
}

// Walks every row top to bottom, so indices come out in tape order. Date rows and stale rows are
// skipped even if they are selected.
std::vector<std::size_t> TapePanel::selectedLines() const {
    std::vector<std::size_t> selected;
    for (int row = 0; row < list_->count(); ++row)
        if (const auto index = lineAt(row); index && list_->item(row)->isSelected())
            selected.push_back(*index);
    return selected;
}

// An empty selection leaves the clipboard as it was. tapeCopy and tapeCopyLines differ only in
// which core rendering they ask for.
void TapePanel::copySelection() {
    if (const auto selected = selectedLines(); !selected.empty())
        QGuiApplication::clipboard()->setText(fromUtf8(core_.tapeCopy(selected, words)));
}

void TapePanel::copyLines() {
    if (const auto selected = selectedLines(); !selected.empty())
        QGuiApplication::clipboard()->setText(fromUtf8(core_.tapeCopyLines(selected, words)));
}

// The list is not changed here; the receiver asks the core to delete and then refreshes the panel.
void TapePanel::deleteSelection() {
    if (const auto selected = selectedLines(); !selected.empty())
        emit deleteRequested(selected);
}

// Emits whatever StepResult the core returns, whether the amount was accepted or refused. Rows
// with no line emit nothing.
void TapePanel::reuse(int row) {
    if (const auto index = lineAt(row))
        emit reused(core_.reuseTapeLine(*index));
}

void TapePanel::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly Control, so Ctrl+Shift+T falls through to the base.
    if (event->key() == Qt::Key_T && event->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    if (event->matches(QKeySequence::Undo) && undoClear_->isEnabled()) {
        emit undoClearRequested();
        return;
    }
    // Acts only with a current item. A date row has no line, so reuse ignores it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && list_->currentItem()) {
        reuse(list_->currentRow());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TapePanel::closeEvent(QCloseEvent* event) {
    // Emitted before the base handles the event.
    emit closed();
    QWidget::closeEvent(event);
}
