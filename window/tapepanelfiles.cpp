// SPDX-License-Identifier: GPL-3.0-or-later
// The tape panel's files: Save as… (CSV or text, where and under which name) and Print….
#include "tapepanel.h"

#include "calculator.h"
#include "printmodule.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLibrary>
#include <QListWidget>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The same conversion as the panel's other source, kept in this file's own unnamed namespace.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string words(Warning warning) {
    return Calculator::warningText(warning).toStdString();
}

// The print module beside the program; once loaded it stays, as Qt's print support must.
PrintEntry loadPrinting(QString* why) {
    // The application's directory, a relative folder set at build time, then the module's base
    // name. QLibrary adds the platform's file suffix.
    QLibrary module(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/" TARVENZO_MODULE_FROM_PROGRAM "/tarvenzo-print"));
    // resolve loads the library first if needed. A null result means either loading or the lookup
    // failed, and errorString says which. The QLibrary going out of scope does not unload it.
    const auto entry = reinterpret_cast<PrintEntry>(module.resolve(PrintEntryName));
    // why must not be null here; print always passes one.
    if (entry == nullptr)
        *why = module.errorString();
    return entry;
}

} // namespace

// Only the kind is taken from tapeSaveChoice, with Text when the name does not decide it. The file
// is written at the path exactly as passed.
bool TapePanel::saveTo(const QString& path, QString* why) {
    const auto choice =
        tapeSaveChoice(std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()),
                                           static_cast<std::size_t>(path.size())),
                       TapeFileKind::Text);
    // The CSV's words are the core's for the language the window speaks.
    const Language language = languageOf(
        tr("en", "the code of the language of these words; the saved tape's words follow it")
            .toStdString());
    const std::string content = core_.tapeFile(choice.kind, language, words);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open
    // or write, or a short write, leaves any existing file untouched.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(content.data(), static_cast<qint64>(content.size())) ==
            static_cast<qint64>(content.size()) &&
        file.commit())
        return true;
    if (why)
        *why = file.errorString();
    return false;
}

// A remembered folder is used only while it still exists. Without one, the documents folder is
// used if it exists, otherwise the home folder.
QString TapePanel::saveFolder() const {
    if (const auto last = core_.lastSaveFolder(); last && QDir(fromUtf8(*last)).exists())
        return fromUtf8(*last);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QString TapePanel::proposedName(const QString& extension) const {
    return fromUtf8(datedTapeName(
        tr("tape", "the saved or printed tape's file name, before its date").toStdString(),
        tapeTimeNow(), extension.toStdString()));
}

// filter starts as CSV so the dialog preselects it; the dialog writes the chosen filter back into
// it.
void TapePanel::saveAs() {
    const QString csv = tr("CSV for spreadsheets (*.csv)");
    QString filter = csv;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save the tape"), QDir(saveFolder()).filePath(proposedName(QStringLiteral("csv"))),
        csv + QStringLiteral(";;") + tr("Plain text (*.txt)"), &filter);
    if (path.isEmpty())
        return;
    // From here on the path is the one tapeSaveChoice returns, which may differ from the one typed
    // in the dialog.
    const auto choice =
        tapeSaveChoice(std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()),
                                           static_cast<std::size_t>(path.size())),
                       filter == csv ? TapeFileKind::Csv : TapeFileKind::Text);
    path = QString::fromStdU16String(choice.path);
    // Remembered before the write, so the folder is kept even when saving then fails.
    core_.rememberSaveFolder(QFileInfo(path).absolutePath().toStdString());
    QString why;
    if (!saveTo(path, &why))
        QMessageBox::warning(this, tr("Tarvenzo tape"),
                             tr("The tape could not be saved to %1: %2").arg(path, why));
}

QPageSize TapePanel::regionPaper(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

PrintRequest TapePanel::printRequest() const {
    return {tr("Tarvenzo tape"), regionPaper(QLocale()),
            QDir(saveFolder()).filePath(proposedName(QStringLiteral("pdf")))};
}

// Everything is laid out in the printer's pixels, from a page rectangle at the origin. line is
// 1.25 times the body font's spacing: a spacing of 40 gives 50 per row.
void TapePanel::printTo(QPagedPaintDevice& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect page(QPoint(0, 0),
                     printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size());
    QFont body = QApplication::font();
    body.setPointSizeF(10);
    QFont bold = body;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(14);
    const QFontMetrics metrics(body, &printer);
    const int line = metrics.lineSpacing() * 5 / 4;
    // Room for a sample time string, plus one row height as the gap before the line's text.
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("00:00 PM")) + line;

    // Every page's header: the title and the page, when it was printed, the rate and the rule.
    const QLocale locale;
    const QString printed = locale.toString(QDateTime::currentDateTime(), QLocale::LongFormat);
    const QString rule = tr("1 euro = %1 lire, the fixed legal rate. Conversions are rounded "
                            "half away from zero, to the cent and to the whole lira.")
                             .arg(fromUtf8(core_.rateText()));
    painter.setFont(body);
    // The rule wraps to the page's width; one extra line spacing separates it from the rule below
    // it.
    const int ruleHeight =
        painter.boundingRect(page, Qt::TextWordWrap, rule).height() + metrics.lineSpacing();
    // Title, printed date, wrapped rule and half a row of space below the ruling line. The same
    // total is spent on every page.
    const int header = QFontMetrics(title, &printer).lineSpacing() + line + ruleHeight + line / 2;

    // Example: a page 3000 high with a 400 header and 50-pixel rows holds 52 rows. The floor of 1
    // keeps a page printing one row even when the header fills it.
    const auto perPage = static_cast<std::size_t>(std::max(1, (page.height() - header) / line));
    // The core splits the tape, date rows included, into pages of at most perPage rows each.
    const auto pages = core_.tapePrintPages(perPage);
    for (std::size_t number = 0; number < pages.size(); ++number) {
        // Only between pages: begin has already started the first.
        if (number > 0)
            printer.newPage();
        int y = 0;
        painter.setFont(title);
        const int titleHeight = QFontMetrics(title, &printer).lineSpacing();
        // The title on the left and the page count on the right share one rectangle, both on its
        // bottom edge.
        painter.drawText(QRect(0, y, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignBottom,
                         tr("Tarvenzo tape"));
        painter.setFont(body);
        painter.drawText(QRect(0, y, page.width(), titleHeight), Qt::AlignRight | Qt::AlignBottom,
                         tr("Page %1 of %2").arg(number + 1).arg(pages.size()));
        y += titleHeight;
        painter.drawText(QRect(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         printed);
        y += line;
        painter.drawText(QRect(0, y, page.width(), ruleHeight), Qt::TextWordWrap, rule);
        y += ruleHeight;
        painter.drawLine(0, y, page.width(), y);
        y += line / 2;
        for (const CalculatorCore::PrintRow& row : pages[number]) {
            // A date row dereferences the time, as the core only marks a date before a line it has
            // a time for.
            const auto made = core_.tapeLineTime(row.index);
            if (row.date) {
                painter.setFont(bold);
                painter.drawText(QRect(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                                 dateText(*made));
                y += line;
                continue;
            }
            painter.setFont(body);
            // A line with no time leaves the time column blank.
            if (made) {
                const LocalClock clock = localClockOf(*made);
                painter.drawText(
                    QRect(0, y, timeWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                    locale.toString(QTime(clock.hour, clock.minute), QLocale::ShortFormat));
            }
            const bool result = core_.tapeLineIsResult(row.index);
            painter.setFont(result ? bold : body);
            // Measured in the font the line is drawn in, since bold text is wider, and against the
            // width left beside the time column.
            const QString text = QString::fromStdU16String(core_.tapeLineFitted(
                row.index, words,
                fitsIn(QFontMetrics(result ? bold : body, &printer), page.width() - timeWidth)));
            painter.drawText(QRect(timeWidth, y, page.width() - timeWidth, line),
                             Qt::AlignRight | Qt::AlignVCenter, text);
            y += line;
        }
    }
    painter.end();
}

void TapePanel::print() {
    QString why;
    const PrintEntry entry = loadPrinting(&why);
    if (entry == nullptr) {
        QMessageBox::warning(this, tr("Tarvenzo tape"),
                             tr("The tape cannot be printed: %1").arg(why));
        return;
    }
    // The module shows its dialog, then calls back into printTo only if there is something to
    // print on.
    entry(this, printRequest(), [this](QPagedPaintDevice& printer) { printTo(printer); });
}
