// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two displays and looks, on the offscreen platform: long amounts never show a
// different number, both displays stay readable in a dark theme, the icon has every size and
// looks like the rendered icons, and focus starts on the first key of the tab order.

#include "amountlabel.h"
#include "calculator.h"
#include "picturebox.h"
#include "qtregion.h"
#include "typednumber.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class DisplaysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Calculator> open(const char* locale) {
        auto calculator = std::make_unique<Calculator>(*regionNamed(locale));
        calculator->show();
        // The displays fit their amounts once they have been painted.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(calculator.get());
        return calculator;
    }
    static AmountLabel* display(const Calculator& c, const char* name) {
        return c.findChild<AmountLabel*>(name);
    }

private slots:
    void longAmountsShowNoOtherNumber_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readout"); // the whole amount each display holds
        QTest::addColumn<QString>("line");
        QTest::newRow("sixteen digits in euro") << "en_US"
                                                << "9876543210987654E"
                                                << "9,876,543,210,987,654"
                                                << "€ 5,100,808,880,470.00";
        QTest::newRow("lire of twelve digits") << "it_IT"
                                               << "123456789012L"
                                               << "123.456.789.012,00"
                                               << "L. 239.045.676.860.265";
        QTest::newRow("forty digits keyed")
            << "fr_FR" << QString(40, u'7') << QString(40, u'7') + ","
            << "0.";
    }
    void longAmountsShowNoOtherNumber() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, readout);
        QFETCH(QString, line);
        auto calculator = open(locale.toLatin1().constData());
        QTest::keyClicks(calculator.get(), typed);
        for (auto [label, whole] : {std::pair{display(*calculator, "Readout"), readout},
                                    std::pair{display(*calculator, "Label1"), line}}) {
            QCOMPARE(label->amount(), whole);
            QCOMPARE(QString(label->toolTip()).remove(u'\n'), whole); // on a few lines
            QVERIFY(label->accessibleName().endsWith(whole));
            // What is shown fits inside the frame, with its margin (once painted)...
            QTRY_VERIFY(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <=
                        label->contentsRect().width() - 2 * AmountLabel::MarginPixels);
            const QString shown = label->text();
            QVERIFY(label->font().pointSize() >= AmountLabel::FloorPointSize);
            // ...and is the whole amount, or both its ends with "…" marking the digits left out.
            if (shown != whole) {
                const qsizetype cut = shown.indexOf(u'…');
                QVERIFY2(cut > 0, qPrintable(shown));
                QVERIFY(whole.startsWith(shown.left(cut)));
                QVERIFY(whole.endsWith(shown.mid(cut + 1)));
            }
        }
        if (line.startsWith(u'€'))
            QVERIFY(display(*calculator, "Label1")->text().startsWith(u"€ "));
        QTest::keyClick(calculator.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), readout);
    }

    void shortAmountsKeepTheFullFont() {
        auto calculator = open("en_US");
        QTest::keyClicks(calculator.get(), "12+3=E");
        QCOMPARE(display(*calculator, "Readout")->text(), QString("15"));
        QCOMPARE(display(*calculator, "Readout")->font().pointSize(), 12);
        QCOMPARE(display(*calculator, "Label1")->text(), QString("€ 0.01"));
    }

    void theLongestNumberIsCut() {
        auto calculator = open("en_US");
        QPushButton* seven = calculator->button(KeyAction::Digit, 7);
        for (std::size_t i = 0; i < MostTypedDigits + 10; ++i)
            seven->click();
        const AmountLabel* readout = display(*calculator, "Readout");
        QCOMPARE(readout->amount(), QString(MostTypedDigits, u'7') + ".");
        QTRY_VERIFY(readout->text().contains(u'…'));
        QVERIFY(readout->text().size() < 100);
        // The tooltip keeps to a few lines of its start and end, however long the amount.
        const QStringList tip = readout->toolTip().split(u'\n');
        QVERIFY(tip.size() <= 4);
        QVERIFY(tip.contains(QString(u'…')));
        QVERIFY(readout->amount().startsWith(tip.first()));
        QVERIFY(readout->amount().endsWith(tip.last()));
    }

    void darkThemesKeepTheDisplaysReadable() {
        const QPalette original = QApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        auto calculator = open("it_IT");
        for (const char* name : {"Readout", "Label1"}) {
            const QPalette& palette = display(*calculator, name)->palette();
            const double ratio =
                contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
            QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2").arg(name).arg(ratio)));
        }
        // The keys follow the theme.
        QCOMPARE(calculator->button(KeyAction::Digit, 1)->palette().color(QPalette::ButtonText),
                 QColor(Qt::white));
    }

    void iconsForEveryScale() {
        auto calculator = open("en_US");
        QTRY_VERIFY(!calculator->windowIcon().isNull());
        const QList<QSize> sizes = calculator->windowIcon().availableSizes();
        for (int size : {16, 32, 48, 64, 96, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
            QCOMPARE(calculator->windowIcon().pixmap(QSize(size, size), 1.0).size(),
                     QSize(size, size));
        }
    }

    // The picture is drawn in code from the design the installed icons are rendered from, at
    // the screen's scale rather than stretched: each size looks like that rendering.
    void pictureMatchesTheRenderedIcons_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("pixels");
        QTest::newRow("scale 0.5") << 0.5 << 16;
        QTest::newRow("scale 1") << 1.0 << 32;
        QTest::newRow("scale 1.5") << 1.5 << 48;
        QTest::newRow("scale 2") << 2.0 << 64;
        QTest::newRow("scale 8") << 8.0 << 256;
    }

    void pictureMatchesTheRenderedIcons() {
        QFETCH(qreal, scale);
        QFETCH(int, pixels);
        const QPixmap picture = tarvenzoPicture(scale);
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(32, 32));
        const QImage drawn = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage rendered =
            QImage(QStringLiteral(TARVENZO_PICTURES "/tarvenzo-%1.png").arg(pixels))
                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), rendered.size());
        // Two rasterisers smooth edges a little differently; a shape moved, resized or
        // recoloured differs by far more.
        double total = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = rendered.pixel(x, y);
                for (int difference : {qRed(a) - qRed(b), qGreen(a) - qGreen(b),
                                       qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)})
                    total += std::abs(difference);
            }
        }
        const double mean = total / (4.0 * drawn.width() * drawn.height());
        // Measured: 2.0 at 16 pixels, under 1 from 32 up; the L moved by a 32nd gives 5 or more.
        QVERIFY2(mean < 3.0, qPrintable(QString::number(mean)));
    }

    void focusStartsOnTheFirstKeyOfTheTabOrder() {
        auto calculator = open("en_US");
        calculator->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calculator.get()));
        QCOMPARE(QApplication::focusWidget(), calculator->button(KeyAction::Digit, 0));
    }

    void focusMarkShowsFromTheStart() {
        auto calculator = open("en_US");
        calculator->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calculator.get()));
        QPushButton* zero = calculator->button(KeyAction::Digit, 0);
        const QImage focused = zero->grab().toImage();
        calculator->button(KeyAction::Digit, 1)->setFocus();
        QVERIFY(focused != zero->grab().toImage());
    }

    void readoutMenuPastes() {
        auto calculator = open("it_IT");
        AmountLabel* readout = display(*calculator, "Readout");
        QStringList items;
        for (const QAction* action : readout->actions())
            items << action->text();
        QCOMPARE(items, QStringList({"Copy", "Paste", "Convert to", "Tape",
                                     "Keep the tape after closing", "Currency"}));
        QGuiApplication::clipboard()->setText("12,50 €");
        readout->actions().at(1)->trigger();
        QCOMPARE(readout->text(), QString("12,50"));
    }
};

QTEST_MAIN(DisplaysTest)
#include "displays_test.moc"
