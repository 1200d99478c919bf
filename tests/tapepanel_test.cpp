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
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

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
    static QStringList lines(const TapePanel* panel) {
        QStringList texts;
        for (int row = 0; row < panel->list()->count(); ++row)
            texts << panel->list()->item(row)->text();
        return texts;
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
        QVERIFY(panel->list()->item(2)->font().bold());
        QVERIFY(!panel->list()->item(1)->font().bold());
        QTest::keyClicks(calculator.get(), "e");
        QCOMPARE(lines(panel).last(), QString("L. 15 → € 0,01 (1.936,27)"));
        QTest::keyClick(panel, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!panel->isVisible());
    }

    void copiesAndReusesLines() {
        auto calculator = open("en_US");
        QTest::keyClicks(calculator.get(), "1234.5+1=");
        calculator->toggleTape();
        TapePanel* panel = calculator->tapePanel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        panel->list()->item(0)->setSelected(true);
        panel->list()->item(2)->setSelected(true);
        panel->copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("1234.5\n1235.5"));
        QTest::keyClick(calculator.get(), Qt::Key_Escape);
        const QRect third = panel->list()->visualItemRect(panel->list()->item(2));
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
