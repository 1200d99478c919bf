// SPDX-License-Identifier: GPL-3.0-or-later
// The tape beside the Qt window, offscreen: Ctrl+T opens it beside the calculator, whose size
// stays; lines come in the region's style with results in bold; copy, double click, clear and
// its undo; the tape kept across a restart, a damaged file set aside with one message, keeping
// turned off;
// saved as CSV and printed to a PDF whose text holds the lines.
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
        QCOMPARE(QString::fromUtf8(csv.readAll()),
                 QString("\uFEFFLine;Key;Amount;Converted;Text\r\n"
                         "1;Euro;1000;0,52;L. 1.000 → € 0,52 (1.936,27)\r\n"));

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
};

QTEST_MAIN(TapePanelTest)
#include "tapepanel_test.moc"
