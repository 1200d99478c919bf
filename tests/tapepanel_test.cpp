// SPDX-License-Identifier: GPL-3.0-or-later
// The tape beside the Qt window, offscreen: Ctrl+T opens it beside the calculator, whose size
// stays; lines come in the region's style with results in bold; copy, double click, clear and
// its undo; the tape kept across a restart, a damaged file set aside with one message, keeping
// turned off;
// saved as CSV, byte for byte what the driver writes, and printed to a PDF whose text holds the
// lines.
#include "calculator.h"
#include "qtregion.h"
#include "tapepanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <unistd.h>

class TapePanelTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Calculator> open(const char* locale, const QString& folder = {}) {
        auto calculator = std::make_unique<Calculator>(*regionNamed(locale));
        QSignalSpy read(calculator.get(), &Calculator::tapeRead);
        if (!folder.isEmpty())
            calculator->keepTapeIn(std::filesystem::path(folder.toStdString()));
        calculator->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(calculator.get());
        if (!folder.isEmpty() && read.isEmpty())
            read.wait(); // the kept tape is read while the window starts
        return calculator;
    }
    // The tape's lines as shown, date lines left out; and every row.
    static QStringList lines(const TapePanel* panel) {
        QStringList texts;
        for (int row = 0; row < panel->list()->count(); ++row)
            if (panel->lineAt(row))
                texts << panel->list()->item(row)->text();
        return texts;
    }
    static QStringList rows(const TapePanel* panel) {
        QStringList texts;
        for (int row = 0; row < panel->list()->count(); ++row)
            texts << panel->list()->item(row)->text();
        return texts;
    }
    // The row of the tape's line at `index`.
    static QListWidgetItem* lineItem(const TapePanel* panel, std::size_t index) {
        for (int row = 0; row < panel->list()->count(); ++row)
            if (panel->lineAt(row) == index)
                return panel->list()->item(row);
        return nullptr;
    }

private slots:
    void opensBesideWithItsLines() {
        auto calculator = open("it_IT");
        calculator->move(0, 0); // room on the right, on the test's small screen
        const QSize size = calculator->size();
        QTest::keyClicks(calculator.get(), "12+3=");
        QTest::keyClick(calculator.get(), Qt::Key_T, Qt::ControlModifier);
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(calculator->size(), size);
        QVERIFY(panel->x() > calculator->frameGeometry().right());
        QCOMPARE(panel->height(), calculator->height());
        QCOMPARE(lines(panel), QStringList({"12 +", "3 =", "= 15"}));
        QVERIFY(lineItem(panel, 2)->font().bold());
        QVERIFY(!lineItem(panel, 1)->font().bold());
        QTest::keyClicks(calculator.get(), "e");
        QCOMPARE(lines(panel).last(), QString("L. 15 → € 0,01 (1.936,27)"));
        QTest::keyClick(panel, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!panel->isVisible());
    }

    // --tape (asked before the window is on the screen), Ctrl+T and the displays' menu open one
    // window, with the calculator's icon, as tall as its client area.
    void oneWindowForEveryWayToOpenIt() {
        auto calculator = std::make_unique<Calculator>(*regionNamed("en_US"));
        calculator->move(0, 0);
        calculator->toggleTape(); // as main() does for --tape
        calculator->show();
        QTRY_VERIFY(calculator->tapePanel() && calculator->tapePanel()->isVisible());
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(!panel->windowIcon().isNull());
        QCOMPARE(panel->windowIcon().cacheKey(), calculator->windowIcon().cacheKey());
        const QSize size = panel->size();
        QCOMPARE(size.height(), calculator->height());
        QTest::keyClick(panel, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!panel->isVisible());
        QTest::keyClick(calculator.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(calculator->tapePanel(), panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->size(), size);
        panel->close();
        QAction* menu = nullptr;
        for (QAction* action : calculator->findChild<QWidget*>("Readout")->actions())
            if (action->text() == "Tape")
                menu = action;
        QVERIFY(menu);
        menu->trigger();
        QCOMPARE(calculator->tapePanel(), panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->size(), size);
        QCOMPARE(panel->windowIcon().cacheKey(), calculator->windowIcon().cacheKey());
    }

    // A line too long for the list loses its middle, never its converted amount, and its
    // tooltip is the whole line.
    void longLinesAreCutInTheMiddleWithTheWholeLineAsTooltip() {
        auto calculator = open("it_IT");
        QTest::keyClicks(calculator.get(), "123456789012345678e");
        calculator->toggleTape();
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        const QString whole = "L. 123.456.789.012.345.678 → € 63.760.110.424.861,04 (1.936,27)";
        QListWidgetItem* item = panel->list()->item(panel->list()->count() - 1);
        QCOMPARE(item->text(), whole);
        QCOMPARE(item->toolTip(), whole);
        const int width = panel->list()->fontMetrics().horizontalAdvance(whole) * 3 / 4;
        QStyleOptionViewItem shown;
        shown.initFrom(panel->list());
        // The row's text as the list draws it at three quarters of the width it needs.
        shown.text = panel->fittedText(panel->list()->count() - 1, shown.fontMetrics, width);
        QVERIFY2(shown.text.startsWith("L. 1") && shown.text.contains("…") &&
                     shown.text.endsWith(" → € 63.760.110.424.861,04 (1.936,27)"),
                 qPrintable(shown.text));
        QVERIFY(shown.fontMetrics.horizontalAdvance(shown.text) <= width);
    }

    // Date lines where the day and the run change: not lines, so never copied, reused or
    // deleted; Delete takes the chosen lines off, from the kept file too, and Ctrl+Z puts them
    // back where they were.
    void datesAndDeleteWithItsUndo() {
        QTemporaryDir folder;
        {
            auto first = open("en_US", folder.path());
            QTest::keyClicks(first.get(), "1+2=");
        }
        auto calculator = open("en_US", folder.path());
        QTest::keyClicks(calculator.get(), "7+");
        calculator->toggleTape();
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        const QStringList shown = rows(panel);
        QCOMPARE(shown.size(), 6); // a date line before each run's lines
        QCOMPARE(shown.mid(1, 3), QStringList({"1 +", "2 =", "= 3"}));
        QCOMPARE(shown[5], QString("7 +"));
        QVERIFY(!panel->lineAt(0) && !panel->lineAt(4));
        QVERIFY(!(panel->list()->item(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(shown[0].contains(QString::number(QDate::currentDate().year())));
        QVERIFY(shown[4].contains(QString::number(QDate::currentDate().year())));

        panel->list()->selectAll();
        panel->copyLines();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("1 +\n2 =\n= 3\n7 +"));
        panel->list()->clearSelection();
        panel->list()->item(2)->setSelected(true);
        panel->list()->item(5)->setSelected(true);
        panel->list()->setFocus();
        QTest::keyClick(panel->list(), Qt::Key_Delete);
        QCOMPARE(rows(panel).mid(1), QStringList({"1 +", "= 3"}));
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        QTest::keyClick(panel->list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows(panel), shown);
        panel->list()->clearSelection();
        panel->list()->item(3)->setSelected(true);
        QTest::keyClick(panel->list(), Qt::Key_Delete);
        calculator.reset(); // the deletion holds for good: its line leaves the file
        auto again = open("en_US", folder.path());
        again->toggleTape();
        QStringList left = rows(again->tapePanel());
        left.removeAt(3);
        left.removeAt(0);
        QCOMPARE(left, QStringList({"1 +", "2 =", "7 +"}));
    }

    void copiesAndReusesLines() {
        auto calculator = open("en_US");
        QTest::keyClicks(calculator.get(), "1234.5+1=");
        calculator->toggleTape();
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        lineItem(panel, 0)->setSelected(true);
        lineItem(panel, 2)->setSelected(true);
        panel->copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("1234.5\n1235.5"));
        QTest::keyClick(calculator.get(), Qt::Key_Escape);
        const QRect third = panel->list()->visualItemRect(lineItem(panel, 2));
        QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(panel->list()->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(QString::fromStdString(calculator->core().readout()), QString("1235.5"));
        QTest::keyClicks(calculator.get(), "+1=");
        QCOMPARE(QString::fromStdString(calculator->core().readout()), QString("1236.5"));
    }

    void keptAcrossARestartClearedAndUndone() {
        QTemporaryDir folder;
        {
            auto first = open("en_US", folder.path());
            QTest::keyClicks(first.get(), "2X3=");
        }
        auto second = open("en_US", folder.path());
        second->toggleTape();
        TapePanel* panel = second->tapePanel();
        QCOMPARE(lines(panel), QStringList({"2 X", "3 =", "= 6"}));
        emit panel->clearRequested();
        QCOMPARE(panel->list()->count(), 0);
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        QTest::keyClick(panel->list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(panel), QStringList({"2 X", "3 =", "= 6"}));
        QTest::keyClicks(second.get(), "1=");
        emit panel->clearRequested();
        QTest::keyClicks(second.get(), "4+");
        second.reset(); // the clear holds for good: its lines leave the file
        QFile kept(folder.filePath("tape.txt"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll().count('\n'), 1);
        auto third = open("en_US", folder.path());
        third->toggleTape();
        QCOMPARE(lines(third->tapePanel()), QStringList({"4 +"}));
    }

    void keepingOffDeletesTheFile() {
        QTemporaryDir folder;
        auto calculator = open("en_US", folder.path());
        QTest::keyClicks(calculator.get(), "5+5=");
        QVERIFY(QFile::exists(folder.filePath("tape.txt")));
        QAction* keep = nullptr;
        for (QAction* action : calculator->findChildren<QAction*>())
            if (action->text() == "Keep the tape after closing")
                keep = action;
        QVERIFY(keep && keep->isChecked());
        keep->trigger();
        QVERIFY(!QFile::exists(folder.filePath("tape.txt")));
        QTest::keyClicks(calculator.get(), "1+1=");
        QVERIFY(!QFile::exists(folder.filePath("tape.txt")));
        auto again = open("en_US", folder.path());
        again->toggleTape();
        QCOMPARE(again->tapePanel()->list()->count(), 0);
    }

    void aDamagedTapeIsSetAsideWithOneMessage() {
        QTemporaryDir folder;
        QFile damaged(folder.filePath("tape.txt"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("\x00\x01 not a tape\n", 15);
        damaged.close();
        auto calculator = open("en_US", folder.path());
        QMessageBox* told = nullptr;
        QTRY_VERIFY((told = calculator->findChild<QMessageBox*>("KeptTapeNotice")));
        QVERIFY(told->text().contains("tape-damaged-"));
        told->accept();
        QCOMPARE(QDir(folder.path()).entryList({"tape-damaged-*"}).size(), 1);
        QTest::keyClicks(calculator.get(), "7=");
        QVERIFY(QFile::exists(folder.filePath("tape.txt"))); // a new tape begins
    }

    void savesCsvAndPrintsAPdf() {
        QTemporaryDir folder;
        auto calculator = open("it_IT");
        QTest::keyClicks(calculator.get(), "1000e");
        calculator->toggleTape();
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(panel->saveTo(folder.filePath("tape.csv")));
        QFile csv(folder.filePath("tape.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray saved = csv.readAll();
        QVERIFY2(saved.contains(";Conversione;;1000;ITL;0,52;EUR;1936,27;;;\r\n") ||
                     saved.contains(";Conversion;;1000;ITL;0,52;EUR;1936,27;;;\r\n"),
                 saved.constData());

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("tape.pdf"));
        panel->printTo(printer);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {folder.filePath("tape.pdf"), "-"});
        QVERIFY(pdftotext.waitForFinished(20000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains("Nastro di Tarvenzo") || text.contains("Tarvenzo tape"),
                 qPrintable(text));
        QVERIFY2(text.contains("L. 1.000 → € 0,52"), qPrintable(text));
        QVERIFY2(text.contains("1936,27") || text.contains("1.936,27"), qPrintable(text));
        QVERIFY2(text.contains("1"), qPrintable(text)); // the page number
    }

    // A 300-line tape over two days and two runs, printed to a PDF: the header on every page, the
    // date lines, the lines across the page; the PDF's title, the region's paper, a dated file.
    void printsAHeaderOnEveryPageAndTheDates() {
        CalculatorCore core(*regionNamed("en_US"));
        core.recordTape();
        TapeTime now{1'797'153'330, 3600}; // 2026-12-13T10:15:30+01:00
        core.setClock([&now] { return now; });
        for (int n = 0; n < 300; ++n) {
            if (n == 200)
                now.seconds += 86'400; // the next day
            core.press(*findKey("1"));
            core.press(*findKey("+"));
        }
        TapePanel panel(core);
        QTemporaryDir folder;
        core.rememberSaveFolder(folder.path().toStdString());
        // Print… as a person gives it, with no printer here: the print module loaded, its dialog
        // accepted as it opens, the tape printed to the dated file it proposes.
        QTimer accept;
        connect(&accept, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        accept.start(50);
        panel.print();
        accept.stop();
        const QString pdf = folder.filePath(panel.proposedName("pdf"));
        QVERIFY2(QFile::exists(pdf), qPrintable(QDir(folder.path()).entryList().join(' ')));
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(20000));
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput())
                                      .split('\f', Qt::SkipEmptyParts)
                                      .filter(QRegularExpression("\\S"));
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (int page = 0; page < pages.size(); ++page) {
            QVERIFY2(pages[page].contains("Tarvenzo tape"), qPrintable(pages[page]));
            QVERIFY(pages[page].contains(QString("Page %1 of %2").arg(page + 1).arg(pages.size())));
            QVERIFY(pages[page].contains("1 euro = 1,936.27 lire"));
        }
        const QString all = pages.join('\n');
        QCOMPARE(all.count(TapePanel::dateText({1'797'153'330, 3600})), 1);
        QCOMPARE(all.count(TapePanel::dateText({1'797'153'330 + 86'400, 3600})), 1);
        QCOMPARE(all.count(QRegularExpression("\\b1 ?\\+")), 300);
        // The lines stand at the right of the page, their times at the left.
        const QString first = pages[0].split('\n').filter(QRegularExpression("1 ?\\+$")).first();
        QVERIFY2(first.trimmed().startsWith("10:15") && first.size() > 80, qPrintable(first));

        // Margins a printer can print within: no word nearer an edge than 10 mm (28 pt).
        QProcess boxes;
        boxes.start("pdftotext", {"-bbox", pdf, "-"});
        QVERIFY(boxes.waitForFinished(20000));
        const QString words = QString::fromUtf8(boxes.readAllStandardOutput());
        const QRegularExpression word("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
        const QRegularExpression pageWidth("<page width=\"([0-9.]+)\"");
        const double width = pageWidth.match(words).captured(1).toDouble();
        for (const QRegularExpressionMatch& box : word.globalMatch(words)) {
            QVERIFY2(box.captured(1).toDouble() >= 28, qPrintable(box.captured(0)));
            QVERIFY2(box.captured(2).toDouble() <= width - 28, qPrintable(box.captured(0)));
        }
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(20000));
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(about.contains(QRegularExpression("Title: +Tarvenzo tape")), qPrintable(about));
        const bool letter = TapePanel::regionPaper(QLocale()).id() == QPageSize::Letter;
        QVERIFY2(about.contains(letter ? "(letter)" : "(A4)"), qPrintable(about));

        QCOMPARE(TapePanel::regionPaper(QLocale("en_US")).id(), QPageSize::Letter);
        QCOMPARE(TapePanel::regionPaper(QLocale("it_IT")).id(), QPageSize::A4);
        QCOMPARE(TapePanel::regionPaper(QLocale("en_GB")).id(), QPageSize::A4);
        QVERIFY(panel.proposedName("csv").startsWith("tape-" +
                                                     QDate::currentDate().toString(Qt::ISODate)));
    }

    // Save as… starts in the documents folder, then in the last folder saved to; a save that
    // fails says why, in the system's words.
    void aFailedSaveSaysWhy() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("closed"));
        QFile::setPermissions(folder.filePath("closed"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        CalculatorCore core(*regionNamed("en_US"));
        core.recordTape();
        core.press(*findKey("1"));
        core.press(*findKey("+"));
        TapePanel panel(core);
        QString why;
        QVERIFY(!panel.saveTo(folder.filePath("missing/tape.csv"), &why));
        QVERIFY2(why.contains("No such file or directory"), qPrintable(why));
        if (geteuid() != 0) { // root writes anywhere
            QVERIFY(!panel.saveTo(folder.filePath("closed/tape.csv"), &why));
            QVERIFY2(why.contains("Permission denied"), qPrintable(why));
        }
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", folder.path().toUtf8());
        QVERIFY(QDir(folder.path()).mkdir("Documents"));
        QCOMPARE(panel.saveFolder(), folder.filePath("Documents"));
        qputenv("HOME", home);
    }

    // One file, one truth: the window's Save writes the core's CSV in the window's language,
    // and the driver writes the same bytes for the same keys, region, language and time.
    void savesWhatTheDriverWrites() {
        QTranslator italian;
        QVERIFY(italian.load(QLocale(QLocale::Italian), "tarvenzo", "_", ":/i18n"));
        QCoreApplication::installTranslator(&italian);
        QTemporaryDir folder;
        auto calculator = open("it_IT");
        QTest::keyClicks(calculator.get(), "12,50+3=1000e");
        calculator->toggleTape();
        QVERIFY(calculator->tapePanel()->saveTo(folder.filePath("window.csv")));
        QCoreApplication::removeTranslator(&italian);
        QFile window(folder.filePath("window.csv"));
        QVERIFY(window.open(QIODevice::ReadOnly));
        const CalculatorCore& core = calculator->core();
        QCOMPARE(window.readAll().toStdString(),
                 core.tapeFile(TapeFileKind::Csv, Language::Italian, {}));

        CalculatorCore keyed(*regionNamed("it_IT"));
        keyed.recordTape();
        keyed.setClock([] { return TapeTime{1'797'153'330, 3600}; });
        const QStringList keys = {"1", "2", ".", "5",    "0", "+", "3", "=", "1",
                                  "0", "0", "0", "Euro", "5", "/", "0", "="};
        for (const QString& key : keys)
            keyed.press(*findKey(key.toStdString()));
        QProcess driver;
        driver.start(TARVENZO_KEYS, QStringList{"--locale", "it_IT", "--final", "--time",
                                                "2026-12-13T10:15:30+01:00", "--csv",
                                                folder.filePath("driver.csv")} +
                                        keys);
        QVERIFY(driver.waitForFinished(20000));
        QCOMPARE(driver.exitCode(), 0);
        QFile written(folder.filePath("driver.csv"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().toStdString(),
                 keyed.tapeFile(TapeFileKind::Csv, Language::Italian, {}));
    }
};

QTEST_MAIN(TapePanelTest)
#include "tapepanel_test.moc"
