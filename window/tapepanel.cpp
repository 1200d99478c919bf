// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapepanel.h"

#include "calculator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string words(Warning warning) {
    return Calculator::warningText(warning).toStdString();
}

} // namespace

TapePanel::TapePanel(CalculatorCore& core, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core) {
    setWindowTitle(tr("Tarvenzo tape"));
    setObjectName(QStringLiteral("TapePanel"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("TapeLines"));
    list_->setAccessibleName(tr("Tape"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true); // thousands of lines stay quick to lay out
    scroll_ = new QTimer(this);
    scroll_->setSingleShot(true);
    scroll_->setInterval(0);
    connect(scroll_, &QTimer::timeout, list_, &QListWidget::scrollToBottom);
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { reuse(list_->row(item)); });

    auto* copy = new QAction(tr("Copy"), list_);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &TapePanel::copySelection);
    list_->addAction(copy);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* clear = new QPushButton(tr("Clear"), this);
    auto* save = new QPushButton(tr("Save as…"), this);
    auto* print = new QPushButton(tr("Print…"), this);
    for (QPushButton* button : {clear, save, print}) {
        button->setAutoDefault(false);
        auto* action = new QAction(button->text(), list_);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        list_->addAction(action);
    }
    connect(clear, &QPushButton::clicked, this, &TapePanel::clearRequested);
    // A clear can be taken back until the calculator closes.
    undoClear_ = new QAction(tr("Undo clear"), list_);
    undoClear_->setShortcut(QKeySequence::Undo);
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
    showAll();
}

void TapePanel::setUndoClearEnabled(bool enabled) {
    undoClear_->setEnabled(enabled);
}

void TapePanel::add(std::size_t index) {
    auto* item = new QListWidgetItem(fromUtf8(core_.tapeLineText(index, words)));
    if (core_.tapeLineIsResult(index)) { // totals stand out
        QFont bold = list_->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list_->addItem(item);
}

void TapePanel::showAll() {
    list_->clear();
    for (std::size_t index = 0; index < core_.tapeSize(); ++index)
        add(index);
    list_->scrollToBottom();
}

void TapePanel::showNewest(std::size_t count) {
    for (std::size_t index = core_.tapeSize() - std::min(count, core_.tapeSize());
         index < core_.tapeSize(); ++index)
        add(index);
    // The core drops its oldest line at the cap; the list follows it a few hundred at a time,
    // since removing the first row costs as much as removing many.
    if (stale() > 500)
        list_->model()->removeRows(0, static_cast<int>(stale()));
    // Scrolled once the keys pause: each scroll lays out the whole list.
    if (!scroll_->isActive())
        scroll_->start();
}

std::size_t TapePanel::stale() const {
    const auto shown = static_cast<std::size_t>(list_->count());
    return shown > core_.tapeSize() ? shown - core_.tapeSize() : 0;
}

std::optional<std::size_t> TapePanel::lineAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) < stale())
        return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(row) - stale();
    return index < core_.tapeSize() ? std::optional(index) : std::nullopt;
}

void TapePanel::copySelection() {
    std::vector<std::size_t> selected;
    for (int row = 0; row < list_->count(); ++row)
        if (const auto index = lineAt(row); index && list_->item(row)->isSelected())
            selected.push_back(*index);
    if (!selected.empty())
        QGuiApplication::clipboard()->setText(fromUtf8(core_.tapeCopy(selected, words)));
}

void TapePanel::reuse(int row) {
    if (const auto index = lineAt(row))
        emit reused(core_.reuseTapeLine(*index));
}

bool TapePanel::saveTo(const QString& path) {
    const auto choice =
        tapeSaveChoice(std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()),
                                           static_cast<std::size_t>(path.size())),
                       TapeFileKind::Text);
    // The CSV's words are the core's for the language the window speaks.
    const Language language = languageOf(
        tr("en", "the code of the language of these words; the saved tape's words follow it")
            .toStdString());
    const std::string content = core_.tapeFile(choice.kind, language, words);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(content.data(), static_cast<qint64>(content.size())) ==
               static_cast<qint64>(content.size()) &&
           file.commit();
}

void TapePanel::saveAs() {
    const QString csv = tr("CSV for spreadsheets (*.csv)");
    QString filter = csv;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save the tape"), tr("tape.csv"),
        csv + QStringLiteral(";;") + tr("Plain text (*.txt)"), &filter);
    if (path.isEmpty())
        return;
    const auto choice =
        tapeSaveChoice(std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()),
                                           static_cast<std::size_t>(path.size())),
                       filter == csv ? TapeFileKind::Csv : TapeFileKind::Text);
    path = QString::fromStdU16String(choice.path);
    if (!saveTo(path))
        QMessageBox::warning(this, tr("Tarvenzo tape"),
                             tr("The tape could not be saved to %1.").arg(path));
}

void TapePanel::printTo(QPrinter& printer) {
    QString html = QStringLiteral("<h2>%1</h2><p>%2<br>%3</p><table width=\"100%\">")
                       .arg(tr("Tarvenzo tape").toHtmlEscaped(),
                            QLocale()
                                .toString(QDateTime::currentDateTime(), QLocale::LongFormat)
                                .toHtmlEscaped(),
                            tr("1 euro = %1 lire, the fixed legal rate. Conversions are rounded "
                               "half away from zero, to the cent and to the whole lira.")
                                .arg(fromUtf8(core_.rateText()))
                                .toHtmlEscaped());
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        const QString text = item->text().toHtmlEscaped();
        html += QStringLiteral("<tr><td align=\"right\">%1</td></tr>")
                    .arg(item->font().bold() ? QStringLiteral("<b>%1</b>").arg(text) : text);
    }
    html += QStringLiteral("</table>");
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer); // with page numbers at the foot of each page
}

void TapePanel::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

void TapePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_T && event->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    if (event->matches(QKeySequence::Undo) && undoClear_->isEnabled()) {
        emit undoClearRequested();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && list_->currentItem()) {
        reuse(list_->currentRow());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TapePanel::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}
