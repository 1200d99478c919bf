// SPDX-License-Identifier: GPL-3.0-or-later
// A click in the real window, from the button's click to the readout repainted, with the
// readout 10 or 10,000 digits long.

#include "amountlabel.h"
#include "calculator.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

void ClickAndRepaint(benchmark::State& state) {
    Calculator calculator(*NumberText::forLocale("en_US"));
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

} // namespace

BENCHMARK(ClickAndRepaint)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
