// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculator window on the offscreen platform: its controls, clicks, the warning box,
// typing, the clipboard and the home-page link.

#include "calculator.h"
#include "controltable.h"
#include "homepage.h"
#include "pasterows.h"
#include "picturebox.h"
#include "qtregion.h"
#include "regionstyle.h"
#include "translations.h"
#include "typednumber.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

// Each private slot is run in turn as one test case and opens its own window, so no window state
// carries from one case to the next. A slot whose name ends in _data supplies rows for the slot of
// the same name without it, which then runs once per row.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // The caller owns the window, and it is destroyed when the pointer leaves scope at the end of
    // each case. Showing and activating it first lets simulated keys, focus and modal boxes reach
    // it as they would on screen.
    std::unique_ptr<Calculator> open(const char* locale = "en_US") {
        auto calculator = std::make_unique<Calculator>(*regionNamed(locale));
        calculator->show();
        calculator->activateWindow();
        return calculator;
    }
    // Controls are found by object name, so renaming Readout or Label1 in the window breaks every
    // check that reads them.
    static QString readout(const Calculator& c) { return c.findChild<QLabel*>("Readout")->text(); }
    static QString line(const Calculator& c) { return c.findChild<QLabel*>("Label1")->text(); }
    // Buttons are clicked in the order listed, so {"Number(1)", "Number(2)"} enters 12, not 21.
    static void click(Calculator& c, const QStringList& names) {
        for (const QString& name : names)
            QTest::mouseClick(c.findChild<QPushButton*>(name), Qt::LeftButton);
    }

private slots:
    void windowLooks() {
        auto calculator = open();
        QCOMPARE(calculator->windowTitle(), QString("Tarvenzo"));
        QCOMPARE(calculator->size(), QSize(212, 261));
        // Equal minimum and maximum sizes pin the window at 212 x 261, so the user cannot resize
        // it.
        QCOMPARE(calculator->minimumSize(), calculator->maximumSize());
        QVERIFY(!(calculator->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(calculator->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(calculator->windowFlags() & Qt::WindowCloseButtonHint);
        // QTRY_VERIFY polls until the condition holds or the timeout passes, so an icon that
        // arrives after show still passes.
        QTRY_VERIFY(!calculator->windowIcon().isNull());

        const QLabel* readout = calculator->findChild<QLabel*>("Readout");
        const QLabel* label1 = calculator->findChild<QLabel*>("Label1");
        QCOMPARE(readout->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(readout->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(label1->palette().color(QPalette::Window), QColor(0, 255, 255));
        // The readout and the line must share alignment, weight, size, a frame and a non-empty
        // accessible name, whatever their colours.
        for (const QLabel* label : {readout, label1}) {
            QVERIFY(label->alignment() & Qt::AlignRight);
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pointSize(), 12);
            QVERIFY(label->frameShape() != QFrame::NoFrame);
            QVERIFY(!label->accessibleName().isEmpty());
        }
        QVERIFY(!calculator->findChild<PictureBox*>("Picture1")->picture().isNull());
    }

    // The control table, checked for what must hold of any layout rather than copied here: every
    // control inside the client area, no two overlapping, one button per key of the key table
    // with its caption, and a tab order that reaches every key once.
    void controlsLieInsideAndApart() {
        auto calculator = open();
        const QRect client = calculator->rect();
        QCOMPARE(client.size(), QSize(212, 261)); // 3180 x 3915 twips at 96 dpi
        QList<const QWidget*> controls;
        // Each control is compared only with those already collected, so every pair is checked
        // exactly once: five controls give 4 + 3 + 2 + 1 = 10 overlap checks.
        for (const ControlInfo& control : ControlTable) {
            const auto* widget = calculator->findChild<QWidget*>(control.name);
            QVERIFY2(widget, control.name);
            // The geometry is in the parent's coordinates, so this holds only while every control
            // is a direct child laid out in the window's own rectangle.
            QVERIFY2(client.contains(widget->geometry()), control.name);
            for (const QWidget* other : std::as_const(controls))
                QVERIFY2(
                    !widget->geometry().intersects(other->geometry()),
                    qPrintable(QString("%1 overlaps %2").arg(control.name, other->objectName())));
            controls << widget;
        }
    }

    void everyKeyHasOneButton() {
        auto calculator = open();
        const QList<QPushButton*> buttons = calculator->findChildren<QPushButton*>();
        for (const KeyInfo& key : KeyTable) {
            // The caption is taken with its explicit size, so it need not end in a null character.
            const QString caption = QString::fromUtf8(key.caption.data(), key.caption.size());
            // Counting by caption across all push buttons catches a duplicate caption as well as a
            // missing one.
            const auto count = std::ranges::count_if(
                buttons, [&](const QPushButton* b) { return b->text() == caption; });
            QCOMPARE(count, 1);
            const QPushButton* button = calculator->button(key.action, key.index);
            QVERIFY(button && button->text() == caption);
            // No key may be a default or auto-default button, so Return is not turned into a press
            // of whichever key has focus.
            QVERIFY(!button->isDefault() && !button->autoDefault());
            QVERIFY(button->font().bold());
            QCOMPARE(button->font().pointSizeF(), 9.75);
        }
        // The extra button is the picture box, which this count treats as one of the window's
        // QPushButton children.
        QCOMPARE(buttons.size(), static_cast<qsizetype>(KeyTable.size()) + 1); // and the picture
    }

    void tabOrderReachesEveryKeyOnce() {
        auto calculator = open();
        QWidget* first = calculator->button(KeyAction::Digit, 0);
        QList<QWidget*> order;
        QWidget* widget = first;
        // Qt's focus chain is circular, so walking from digit 0 until it comes back visits each
        // widget once; widgets without tab focus are skipped, not counted.
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget;
            widget = widget->nextInFocusChain();
        } while (widget != first);
        for (const KeyInfo& key : KeyTable)
            QCOMPARE(order.count(calculator->button(key.action, key.index)), 1);
        // The picture comes last, as the design's tab index 23 says.
        QCOMPARE(order.last(), calculator->findChild<PictureBox*>("Picture1"));
        // The design's order starts with the digits, 0 to 9.
        widget = first;
        // Starting from digit 0, each step moves to the next widget that takes tab focus, and that
        // widget must be digit 1, then 2, and so on up to 9.
        for (int digit = 1; digit <= 9; ++digit) {
            do
                widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus));
            QCOMPARE(widget, calculator->button(KeyAction::Digit, digit));
        }
    }

    void clicksDriveBothLabels() {
        auto calculator = open();
        // While a number is being typed the readout shows it with a trailing point, so the 3
        // appears as "3.".
        click(*calculator, {"Number(1)", "Number(2)", "Operator(1)", "Number(3)"});
        QCOMPARE(readout(*calculator), QString("3."));
        click(*calculator, {"Command1"}); // finishes 12 + 3 first, then converts
        QCOMPARE(readout(*calculator), QString("15"));
        // 15 lire come to about 0.0077 euro at 1,936.27 lire to the euro, which is shown rounded
        // to € 0.01.
        QCOMPARE(line(*calculator), QString("€ 0.01"));
        click(*calculator, {"Command2"});
        // The readout 15 is taken as euros: 15 × 1,936.27 = 29,044.05, shown as a whole number of
        // lire.
        QCOMPARE(line(*calculator), QString("L. 29,044"));
        // What a screen reader announces.
        QCOMPARE(calculator->findChild<QLabel*>("Readout")->accessibleName(), "Readout 15.00");
        QCOMPARE(calculator->findChild<QLabel*>("Label1")->accessibleName(),
                 "Converted amount L. 29,044");
        // Cancel resets both the readout and the line, not just the entry being typed.
        click(*calculator, {"Cancel"});
        QCOMPARE(readout(*calculator), QString("0."));
        QCOMPARE(line(*calculator), QString("0."));
    }

    void warningBoxIsModal() {
        auto calculator = open("it_IT");
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The box runs its own event loop inside the click, and that loop fires this zero-delay
        // timer, which reads the box and presses OK. Without it the click would never return; the
        // timer must be queued before the click.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        });
        // In the expected title and text this sequence ends in a division by zero.
        click(*calculator, {"Number(5)", "Operator(0)", "Number(0)", "Operator(4)"});
        QCOMPARE(title, QString("Calculator"));
        QCOMPARE(text, QString("Can't divide by zero"));
        QCOMPARE(icon, QMessageBox::Warning);
        // The Italian region writes the decimal mark as a comma, and the refused division leaves
        // the first operand 5 in the readout.
        QCOMPARE(readout(*calculator), QString("5,"));
    }

    void italianWords() {
        installTranslations(QLocale(QLocale::Italian, QLocale::Italy));
        // The translators live as children of the application; the guard removes and deletes them
        // on every exit, including a failed check, so later cases run in English.
        const auto restore = qScopeGuard([] {
            for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        });
        auto calculator = open("it_IT");
        QString title, text;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        click(*calculator, {"Number(5)", "Operator(0)", "Number(0)", "Operator(4)"});
        QCOMPARE(title, QString("Calcolatrice"));
        QCOMPARE(text, QString("Impossibile dividere per zero"));
        QStringList menu;
        // The readout's context menu is built from its actions, in order; the last one carries the
        // currency submenu.
        for (const QAction* action : calculator->findChild<QLabel*>("Readout")->actions())
            menu << action->text();
        QCOMPARE(menu, QStringList({"Copia", "Incolla", "Converti in", "Nastro",
                                    "Conserva il nastro alla chiusura", "Valuta"}));
        // The currencies by their Italian names, in Italian order; the key's caption Italian.
        QMenu* currencies = calculator->findChild<QLabel*>("Readout")->actions().last()->menu();
        // The currencies are sorted by their Italian names, so the first entry depends on the
        // translation.
        QCOMPARE(currencies->actions().first()->text(), QString("Corona estone"));
        calculator->setCurrency(Currency::FRF);
        // The second key names the chosen currency, here with the Italian caption for francs.
        QCOMPARE(calculator->button(KeyAction::ToLire)->text(), QString("Franchi fr."));
        QCOMPARE(calculator->button(KeyAction::ToEuro)->accessibleName(),
                 QString("Franco francese in euro"));
        QCOMPARE(calculator->button(KeyAction::Operator, 2)->accessibleName(), QString("Per"));
        // Qt's own words come from Qt's Italian translation.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
        // The key captions stay as they are: the keypad reads them.
        QCOMPARE(calculator->button(KeyAction::Operator, 2)->text(), QString("X"));
    }

    // The second key and the line follow the chosen currency; its caption fits the key, in a
    // smaller font when it must; Convert to converts the readout through the euro.
    void currencyKeyAndLine_data() {
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line");
        // With 100 in the readout the second key converts from euros: 100 × 1,936.27 = 193,627
        // lire.
        QTest::newRow("lire as always") << int(Currency::ITL) << "Lire"
                                        << "L. 193,627";
        // 100 euros in marks come to DM 195.58, kept to two decimals, unlike lire and drachmas,
        // which show whole numbers.
        QTest::newRow("marks") << int(Currency::DEM) << "Marks"
                               << "DM 195.58";
        QTest::newRow("drachmas, whole") << int(Currency::GRD) << "Drachmas"
                                         << "Δρχ. 34,075";
        QTest::newRow("pounds") << int(Currency::CYP) << "Cyp. pounds"
                                << "C£ 58.53";
    }
    void currencyKeyAndLine() {
        QFETCH(int, currency);
        QFETCH(QString, caption);
        QFETCH(QString, line);
        auto calculator = open();
        calculator->setCurrency(Currency(currency));
        // 100 is entered and then converted by the second key into the currency just chosen.
        click(*calculator, {"Number(1)", "Number(0)", "Number(0)", "Command2"});
        QCOMPARE(calculator->button(KeyAction::ToLire)->text(), caption);
        // The local QString named line hides the helper, so the helper must be reached through
        // this.
        QCOMPARE(this->line(*calculator), line);
    }

    // Every currency's caption fits its key, in English and in Italian, in a readable font (the
    // window's scale multiplies the key and the font alike).
    void everyCaptionFits() {
        // English is checked first and Italian second; the guard sits inside the loop, so the
        // Italian translators are dropped at the end of their own pass.
        for (const bool italian : {false, true}) {
            if (italian)
                installTranslations(QLocale(QLocale::Italian, QLocale::Italy));
            const auto restore = qScopeGuard([] {
                for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
                    QCoreApplication::removeTranslator(translator);
                    delete translator;
                }
            });
            // A fresh window is opened for each pass, after the translators for that pass are
            // installed.
            auto calculator = open();
            for (const CurrencyInfo& info : CurrencyTable) {
                calculator->setCurrency(info.currency);
                QPushButton* key = calculator->button(KeyAction::ToLire);
                QCOMPARE(key->text(),
                         QString::fromUtf8(italian ? info.italianKey : info.englishKey));
                // Measured in the key's own font, the caption must leave at least 8 pixels of the
                // key's width free.
                QVERIFY2(QFontMetrics(key->font()).horizontalAdvance(key->text()) <=
                             key->width() - 8,
                         qPrintable(key->text()));
                // The caption may shrink to fit, but never below 6.5 points.
                QVERIFY(key->font().pointSizeF() >= 6.5);
            }
        }
    }

    void convertToThroughTheEuro() {
        auto calculator = open();
        calculator->setCurrency(Currency::DEM);
        click(*calculator, {"Number(1)", "Number(0)", "Number(0)"});
        // The third entry of the readout's menu is Convert to, as in the Italian menu order above.
        QAction* convert = calculator->findChild<QLabel*>("Readout")->actions().at(2);
        QCOMPARE(convert->text(), QString("Convert to"));
        const QList<QAction*> targets = convert->menu()->actions();
        const auto french = std::ranges::find_if(
            targets, [](const QAction* a) { return a->text() == "French franc"; });
        QVERIFY(french != targets.end());
        (*french)->trigger();
        // The readout keeps the amount, now shown with two decimals, while the line shows 100
        // marks converted into francs through the euro.
        QCOMPARE(readout(*calculator), QString("100.00"));
        QCOMPARE(line(*calculator), QString("F 335.39"));
        const auto marks = std::ranges::find_if(
            targets, [](const QAction* a) { return a->text() == "German mark"; });
        // The currency already chosen cannot be a conversion target, so its own entry is disabled.
        QVERIFY(!(*marks)->isEnabled()); // the chosen one itself
    }

    // Chosen in the menu, remembered beside the kept tape for the next run.
    void currencyRemembered() {
        QTemporaryDir folder;
        {
            auto calculator = open();
            calculator->keepTapeIn(std::filesystem::path(folder.path().toStdString()));
            // The line carries the same currency submenu as its last action.
            QMenu* currencies = calculator->findChild<QLabel*>("Label1")->actions().last()->menu();
            const QList<QAction*> choices = currencies->actions();
            const auto escudo = std::ranges::find_if(
                choices, [](const QAction* a) { return a->text() == "Portuguese escudo"; });
            QVERIFY(escudo != choices.end());
            (*escudo)->trigger();
            QVERIFY((*escudo)->isChecked());
            QCOMPARE(calculator->button(KeyAction::ToLire)->text(), QString("Escudos"));
        }
        auto calculator = open();
        calculator->keepTapeIn(std::filesystem::path(folder.path().toStdString()));
        // Opening a window alone does not apply the remembered currency; only
        // useRememberedCurrency reads it back.
        QCOMPARE(calculator->button(KeyAction::ToLire)->text(), QString("Lire"));
        calculator->useRememberedCurrency();
        QCOMPARE(calculator->button(KeyAction::ToLire)->text(), QString("Escudos"));
    }

    void typing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits and operators") << "12+3="
                                              << "15";
        // In the en_US region a typed comma still acts as the decimal point, so 1,5 × 2 gives 3.
        QTest::newRow("comma is the decimal point") << "1,5*2="
                                                    << "3";
        QTest::newRow("x multiplies") << "3x4="
                                      << "12";
        QTest::newRow("slash divides") << "9/3="
                                       << "3";
        QTest::newRow("percent") << "50%"
                                 << "0.5";
        QTest::newRow("E converts to euro") << "1936.27E"
                                            << "1,936";
        QTest::newRow("L converts to lire") << "1L"
                                            << "1.00";
        // A letter bound to no key is ignored, leaving the typed 7 as it was.
        QTest::newRow("unbound letters do nothing") << "7q"
                                                    << "7.";
    }
    void typing() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        auto calculator = open();
        // Each character is sent to the window as its own key press, in order.
        QTest::keyClicks(calculator.get(), typed);
        QCOMPARE(readout(*calculator), expected);
    }

    void namedKeys() {
        auto calculator = open();
        QTest::keyClicks(calculator.get(), "2+3");
        QTest::keyClick(calculator.get(), Qt::Key_Return);
        QCOMPARE(readout(*calculator), QString("5"));
        QTest::keyClicks(calculator.get(), "+4");
        // Delete clears only the entry being typed, leaving the pending 5 +, so typing 1 and
        // pressing keypad Enter then gives 5 + 1 = 6.
        QTest::keyClick(calculator.get(), Qt::Key_Delete);
        QCOMPARE(readout(*calculator), QString("0."));
        QTest::keyClicks(calculator.get(), "1");
        QTest::keyClick(calculator.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(readout(*calculator), QString("6"));
        // Escape clears everything, unlike Delete.
        QTest::keyClick(calculator.get(), Qt::Key_Escape);
        QCOMPARE(readout(*calculator), QString("0."));
        QTest::keyClicks(calculator.get(), "123.4");
        // Each Backspace drops one typed character: "123.4" becomes "123.", then "123", then "12",
        // which is shown with its trailing point.
        QTest::keyClick(calculator.get(), Qt::Key_Backspace);
        QTest::keyClick(calculator.get(), Qt::Key_Backspace);
        QTest::keyClick(calculator.get(), Qt::Key_Backspace);
        QCOMPARE(readout(*calculator), QString("12."));
    }

    void typedKeyShowsPressed() {
        auto calculator = open();
        QTest::keyClick(calculator.get(), '7');
        // Right after the key press the matching button is shown down; QTRY then waits for it to
        // be released on its own.
        QVERIFY(calculator->button(KeyAction::Digit, 7)->isDown());
        QTRY_VERIFY(!calculator->button(KeyAction::Digit, 7)->isDown());
        // Fast repeats are never lost.
        QTest::keyClicks(calculator.get(), "777");
        QCOMPARE(readout(*calculator), QString("7777."));
    }

    void keysReachTheWindowThroughAFocusedButton() {
        auto calculator = open();
        // Setting focus works only once the window is active, so the case waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(calculator.get()));
        QPushButton* five = calculator->button(KeyAction::Digit, 5);
        five->setFocus();
        // Space presses the focused 5 button; the typed 3 still reaches the window through it, and
        // Return does not press 5 again, or the readout would read 535.
        QTest::keyClick(five, Qt::Key_Space); // space presses the focused button
        QTest::keyClick(five, '3');
        QTest::keyClick(five, Qt::Key_Return);
        QCOMPARE(readout(*calculator), QString("53."));
    }

    void copy() {
        auto calculator = open();
        // L converts the readout from euros into lire; the readout then shows 1,936.00.
        QTest::keyClicks(calculator.get(), "1936L");
        QTest::keyClick(calculator.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("1,936.00"));
        calculator->findChild<QLabel*>("Label1")->actions().first()->trigger();
        // The line's first action copies its text: 1,936 × 1,936.27 = 3,748,618.72, shown as L.
        // 3,748,619.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("L. 3,748,619"));
    }

    // The core's paste table, through the clipboard: each text is taken, or refused with a beep
    // and the cue, leaving the readout as it was.
    void paste_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected"); // empty: refused
        // Every paste row runs once per region, with its text and expected readout rewritten in
        // that region's separators.
        for (const char* locale : {"en_US", "it_IT", "fr_FR"}) {
            // The region style whose locale string matches the row's locale is the one used to
            // rewrite the text.
            const RegionStyle region = *std::ranges::find_if(
                TestRegions, [&](const RegionStyle& r) { return r.locale == std::string(locale); });
            for (const PasteRow& row : PasteRows)
                QTest::addRow("%s %s", locale, row.name)
                    << locale << QString::fromStdString(regional(row.text, region))
                    << (row.readout ? QString::fromStdString(regional(row.readout, region))
                                    : QString());
        }
    }
    void paste() {
        QFETCH(QString, locale);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        auto calculator = open(locale.toLatin1().constData());
        // A 9 is typed first, so a refused paste can be seen to leave a non-zero readout
        // unchanged.
        QTest::keyClicks(calculator.get(), "9");
        const QString before = readout(*calculator);
        // Any tooltip left from an earlier row is hidden, so only this paste's cue can satisfy the
        // check.
        QToolTip::hideText();
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(calculator.get(), Qt::Key_V, Qt::ControlModifier);
        if (expected.isEmpty()) {
            QCOMPARE(readout(*calculator), before);
            QTRY_VERIFY(QToolTip::text().startsWith("The clipboard holds no number"));
        } else {
            // An accepted value is checked by copying it back, which yields the readout in the
            // region's own form.
            QTest::keyClick(calculator.get(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        }
    }

    // A refused paste or digit says so at the readout, for those who hear no bell.
    void refusalsAreShown() {
        auto calculator = open("it_IT");
        // In Italian "1.5" uses the wrong decimal mark, so it is refused and the cue shows the
        // expected form.
        QGuiApplication::clipboard()->setText("1.5");
        QTest::keyClick(calculator.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(QToolTip::text(),
                     QString("The clipboard holds no number written as 1.234,56"));
        QToolTip::hideText();
        // Ten million digits must be refused without being read, within a second, leaving the
        // empty readout "0,".
        QGuiApplication::clipboard()->setText(QString(10'000'000, u'9'));
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(calculator.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(timer.elapsed() < 1000); // refused unread
        QCOMPARE(readout(*calculator), QString("0,"));
        QTRY_VERIFY(QToolTip::text().startsWith("The clipboard"));
        QToolTip::hideText();
        // A paste of exactly MostTypedDigits sevens is taken; one more typed 7 is then refused
        // with its own cue, and the copy shows the pasted digits only.
        QGuiApplication::clipboard()->setText(QString(MostTypedDigits, u'7'));
        QTest::keyClick(calculator.get(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(calculator.get(), "7");
        QTRY_COMPARE(QToolTip::text(), QString("This number can take no more digits."));
        QTest::keyClick(calculator.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(MostTypedDigits, u'7') + ",");
    }

    void pasteKeepsAKeyedMinus() {
        auto calculator = open();
        // A minus keyed before the paste is kept, so pasting 5 gives -5.
        QTest::keyClicks(calculator.get(), "-");
        QGuiApplication::clipboard()->setText("5");
        QTest::keyClick(calculator.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(readout(*calculator), QString("-5."));
    }

    void homePageOpensInTheBrowser() {
        QTemporaryDir bin;
        const QString record = bin.filePath("args");
        QFile script(bin.filePath("xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            QString("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '%1'\n").arg(record).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // The folder is put first in PATH, so this opener is found before any other of the same
        // name.
        qputenv("PATH", bin.path().toUtf8() + ":" + path);

        // A program planted where Internet Explorer stands on Italian Windows, under the folder
        // the calculator runs in, must never run.
        QTemporaryDir folder;
        const QString planted = folder.filePath("c:/programmi/internet explorer/iexplore.exe");
        const QString plantedRan = folder.filePath("planted-ran");
        QVERIFY(QDir().mkpath(QFileInfo(planted).path()));
        QFile plantedScript(planted);
        QVERIFY(plantedScript.open(QIODevice::WriteOnly));
        plantedScript.write(QString("#!/bin/sh\ntouch '%1'\n").arg(plantedRan).toUtf8());
        plantedScript.close();
        plantedScript.setPermissions(plantedScript.permissions() | QFile::ExeOwner);
        const QString home = QDir::currentPath();
        // With the current directory set to the folder, a relative path to the planted program
        // would reach it; the marker file shows whether it ran.
        QVERIFY(QDir::setCurrent(folder.path()));

        const QString address = "https://example.org/~author/";
        auto calculator = open();
        calculator->setHomePage(address);
        auto* picture = calculator->findChild<PictureBox*>("Picture1");
        // A double click, as the toolkit delivers one, opens the page once.
        QTest::mouseClick(picture, Qt::LeftButton);
        // Click, double click and release arrive as the toolkit sends them for one double click,
        // and together they must cause exactly one opening.
        QTest::mouseDClick(picture, Qt::LeftButton);
        QTest::mouseRelease(picture, Qt::LeftButton);
        QTRY_VERIFY(QFileInfo(record).size() > 0);
        // The pause lets a late second call land before the record is read.
        QTest::qWait(300);
        QFile args(record);
        QVERIFY(args.open(QIODevice::ReadOnly));
        // Exactly one call, with the address as its only argument.
        QCOMPARE(QString::fromUtf8(args.readAll()), "1\n" + address + "\n");
        QVERIFY(!QFileInfo::exists(plantedRan));
        QVERIFY(QDir::setCurrent(home));

        // From the keyboard: Tab reaches the picture last, and Enter or Space opens it.
        args.close();
        QVERIFY(QFile::remove(record));
        picture->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picture, Qt::Key_Return);
        QTest::keyClick(picture, Qt::Key_Space);
        // Return and Space each open the page once: each record is "1", a newline, the address and
        // a newline, so 2 × (2 + length + 1) bytes.
        QTRY_COMPARE(QFileInfo(record).size(), qint64(2 * (2 + address.size() + 1)));
        // Return on the focused picture must not reach the calculator as "=".
        QCOMPARE(readout(*calculator), QString("0.")); // Enter did not press "="

        // With no browser to start, or an opener that fails, a message shows the address.
        for (const QString& paths : {bin.filePath("nothing-here"), bin.path()}) {
            if (paths == bin.path())
                QVERIFY(script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\nexit 4\n"));
            script.close();
            qputenv("PATH", paths.toUtf8());
            QTest::mouseClick(picture, Qt::LeftButton);
            QMessageBox* told = nullptr;
            // The box is found as a child of the window; the assignment inside QTRY keeps the
            // pointer once it appears.
            QTRY_VERIFY((told = calculator->findChild<QMessageBox*>("NoBrowser")));
            QVERIFY(told->text().contains(address));
            told->close();
            // Closing the box must also remove it from the window, or the next pass would find the
            // old one.
            QTRY_VERIFY(!calculator->findChild<QMessageBox*>("NoBrowser"));
        }
        // With PATH restored, a click on 4 shows the window still takes input after the messages.
        qputenv("PATH", path);
        click(*calculator, {"Number(4)"});
        QCOMPARE(readout(*calculator), QString("4."));
    }

    void withNoAddressThePictureOpensTheAboutBox() {
        auto calculator = open();
        // An empty address makes the picture open the about box instead of the browser.
        calculator->setHomePage({});
        QTest::mouseClick(calculator->findChild<PictureBox*>("Picture1"), Qt::LeftButton);
        QMessageBox* about = nullptr;
        QTRY_VERIFY((about = calculator->findChild<QMessageBox*>("About")));
        // The about text must hold the version, the lire-to-euro rate, the rounding rule and the
        // licence.
        for (const char* part : {"Tarvenzo " TARVENZO_VERSION, "1,936.27", "half away from zero",
                                 "GNU General Public License"})
            QVERIFY2(about->text().contains(part), part);
        about->close();
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
