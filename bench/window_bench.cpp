// SPDX-License-Identifier: GPL-3.0-or-later
// A click in the real window, from the button's click to the readout repainted, with the
// readout 10 digits long or as long as a number may be; and the slowest keys on that number.

#include "amountlabel.h"
#include "calculator.h"
#include "qtregion.h"
#include "typednumber.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

#include <benchmark/benchmark.h>

namespace {

void ClickAndRepaint(benchmark::State& state) {
    Calculator calculator{*regionNamed("en_US")};
    calculator.show();
    QPushButton* seven = calculator.button(KeyAction::Digit, 7);
    QLabel* readout = calculator.findChild<QLabel*>("Readout");
    for (int64_t i = 0; i < state.range(0); ++i)
        seven->click();
    QApplication::processEvents();
    for (auto _ : state) {
        seven->click();
        readout->repaint();
    }
    state.counters["digits"] =
        static_cast<double>(calculator.findChild<AmountLabel*>("Readout")->amount().size());
}

// The slowest things a user can do with the longest number: a key that computes on it (with
// the repaint), a paste of ten million digits, and hovering it (the tooltip shown).
void LongestNumber(benchmark::State& state) {
    Calculator calculator{*regionNamed("en_US")};
    calculator.show();
    QLabel* readout = calculator.findChild<QLabel*>("Readout");
    // Every digit a number may have, with a value small enough to raise no warning box.
    const QString longest = "9." + QString(static_cast<qsizetype>(MostTypedDigits) - 1, u'9');
    const QString huge(10'000'000, u'9');
    const char* const keys[] = {"=", "%", "Euro", "Lire"};
    for (auto _ : state) {
        switch (state.range(0)) {
        case 4:
            QGuiApplication::clipboard()->setText(huge);
            calculator.paste();
            break;
        case 5:
            QToolTip::showText(readout->mapToGlobal(QPoint()), readout->toolTip(), readout);
            QApplication::processEvents();
            QToolTip::hideText();
            break;
        default:
            state.PauseTiming();
            calculator.button(KeyAction::ClearAll)->click();
            QGuiApplication::clipboard()->setText(longest);
            calculator.paste();
            calculator.button(KeyAction::Operator, 2)->click();
            QGuiApplication::clipboard()->setText(QStringLiteral("2"));
            calculator.paste();
            state.ResumeTiming();
            calculator
                .button(findKey(keys[state.range(0)])->action, findKey(keys[state.range(0)])->index)
                ->click();
        }
        readout->repaint();
    }
    const char* const names[] = {
        "X 2 =", "X 2 %", "X 2 Euro", "X 2 Lire", "paste 10,000,000 digits", "hover"};
    state.SetLabel(names[state.range(0)]);
}

// "1 + 2 =" clicked, with the readout repainted after each key: the tape off, or on (kept in a
// file and shown beside the window), where three of the four keys add a line.
void TapeKeys(benchmark::State& state) {
    QTemporaryDir folder;
    Calculator calculator{*regionNamed("en_US")};
    bool read = false;
    QObject::connect(&calculator, &Calculator::tapeRead, [&] { read = true; });
    if (state.range(0) & 1)
        calculator.keepTapeIn(std::filesystem::path(folder.path().toStdString()));
    if (state.range(0) & 2)
        calculator.toggleTape();
    calculator.show();
    // Shown and painted, and the kept tape read, whatever the case.
    do
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    while ((state.range(0) & 1) && !read);
    QApplication::processEvents();
    QLabel* readout = calculator.findChild<QLabel*>("Readout");
    QPushButton* keys[] = {
        calculator.button(KeyAction::Digit, 1), calculator.button(KeyAction::Operator, 1),
        calculator.button(KeyAction::Digit, 2), calculator.button(KeyAction::Operator, EqualsKey)};
    for (auto _ : state) {
        for (QPushButton* key : keys) {
            key->click();
            readout->repaint();
        }
    }
    const char* const labels[] = {"tape off", "tape kept, not shown", "tape shown, not kept",
                                  "tape kept and shown"};
    state.SetLabel(labels[state.range(0)]);
    state.counters["keys"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(TapeKeys)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClickAndRepaint)->Arg(10)->Arg(MostTypedDigits)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongestNumber)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
