// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's cost per key, per kind of key and as numbers grow long.

#include "calculatorcore.h"
#include "coretestview.h"
#include "paste.h"
#include "qtregion.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    Fixture() : core(*regionNamed("it_IT")) {}
    // A number being keyed in, as after "1", "2" (or "1", "2", "." with a point).
    void keying(bool point = false) {
        keypad.Readout = point ? "12,5" : "12,";
        keypad.EntryState = EntryKind::NUMS;
        keypad.DecimalEntered = point;
    }
    // One operand taken and "+" pending, with "3" keyed: the next operator computes.
    void pendingSum() {
        keypad.Accumulator = {ExactNumber(12), "12,"};
        keypad.OperandCount = 1;
        keypad.PendingOperator = Operation::Add;
        keying();
        keypad.Readout = "3,";
    }
    CalculatorCore core;
    Keypad& keypad = CoreTestView::keypad(core); // set up directly: each key is measured alone
};

template <typename Prepare, typename Press>
void measure(benchmark::State& state, Prepare prepare, Press press) {
    Fixture f;
    for (auto _ : state) {
        prepare(f);
        press(f);
        benchmark::DoNotOptimize(f.keypad.Readout.data());
    }
}

void Digit(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(); }, [](Fixture& f) { f.keypad.PressDigit(7); });
}
void DigitAfterPoint(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(true); }, [](Fixture& f) { f.keypad.PressDigit(7); });
}
void DecimalPoint(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(); }, [](Fixture& f) { f.keypad.PressDecimal(); });
}
void FirstOperator(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(), f.keypad.OperandCount = 0; },
        [](Fixture& f) { f.keypad.PressOperator(1); });
}
void OperatorThatComputes(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.pendingSum(); }, [](Fixture& f) { f.keypad.PressOperator(4); });
}
void Percent(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.pendingSum(); }, [](Fixture& f) { f.keypad.PressPercent(); });
}
void ClearEntry(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(); }, [](Fixture& f) { f.keypad.ClearEntry(); });
}
void ClearAll(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(); }, [](Fixture& f) { f.keypad.ClearAll(); });
}
void Backspace(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.keying(); }, [](Fixture& f) { f.keypad.backspace(); });
}
void ToEuro(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.pendingSum(); }, [](Fixture& f) { f.core.press(*findKey("Euro")); });
}
void ToLire(benchmark::State& s) {
    measure(
        s, [](Fixture& f) { f.pendingSum(); }, [](Fixture& f) { f.core.press(*findKey("Lire")); });
}

// Keying a whole number of n digits from a cleared readout; the cost per digit should not grow.
void KeyNumber(benchmark::State& state) {
    Fixture f;
    const auto n = state.range(0);
    for (auto _ : state) {
        f.keypad.ClearAll();
        for (int64_t i = 0; i < n; ++i)
            f.keypad.PressDigit(static_cast<int>(i % 10));
        benchmark::DoNotOptimize(f.keypad.Readout.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

} // namespace

// A chain of n operator keys, each with its operand, and no "=": X 1.1 / 7 X 7 X 1.1 / 7 X 7 ...
// Every key computes on the exact running result, whose size is what a key's cost depends on.
void OperatorChain(benchmark::State& state) {
    Fixture f;
    const auto n = state.range(0);
    for (auto _ : state) {
        f.keypad.ClearAll();
        f.keypad.PressDigit(1);
        for (int64_t i = 0; i < n; ++i) {
            switch (i % 3) {
            case 0: // X 1.1
                f.keypad.PressOperator(2);
                f.keypad.PressDigit(1);
                f.keypad.PressDecimal();
                f.keypad.PressDigit(1);
                break;
            case 1: // / 7
                f.keypad.PressOperator(0);
                f.keypad.PressDigit(7);
                break;
            default: // X 7
                f.keypad.PressOperator(2);
                f.keypad.PressDigit(7);
                break;
            }
        }
        benchmark::DoNotOptimize(f.keypad.Readout.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

// The input limits: a paste of the longest number and "X 2 =", a ten-million-digit paste (refused
// unread), and chains of tiny and huge factors without "=".
void PasteLongestTimesTwo(benchmark::State& state) {
    Fixture f;
    const std::string longest(MostTypedDigits, '9');
    for (auto _ : state) {
        f.keypad.ClearAll();
        f.core.paste(longest);
        f.keypad.PressOperator(2);
        f.keypad.PressDigit(2);
        f.keypad.PressOperator(4);
        benchmark::DoNotOptimize(f.keypad.Readout.data());
    }
}
void PasteTenMillionDigits(benchmark::State& state) {
    Fixture f;
    const std::string huge(10'000'000, '9');
    for (auto _ : state)
        benchmark::DoNotOptimize(f.core.paste(std::string_view(huge)).refusal);
}
// 16 factors keyed by paste, each "X": the smallest held (1E-999) or, with huge, alternately the
// largest keyed (1,100 nines).
void FactorChain(benchmark::State& state) {
    Fixture f;
    const std::string tiny = "0," + std::string(998, '0') + "1";
    const std::string huge(MostTypedDigits, '9');
    for (auto _ : state) {
        f.keypad.ClearAll();
        for (int i = 0; i < 16; ++i) {
            f.core.paste(state.range(0) && i % 2 ? huge : tiny);
            f.keypad.PressOperator(2);
        }
        f.keypad.PressDigit(1);
        f.keypad.PressOperator(4);
        benchmark::DoNotOptimize(f.keypad.Readout.data());
    }
    state.SetLabel(state.range(0) ? "tiny and huge" : "tiny");
}

BENCHMARK(PasteLongestTimesTwo)->Unit(benchmark::kMicrosecond);
BENCHMARK(PasteTenMillionDigits)->Unit(benchmark::kMicrosecond);
BENCHMARK(FactorChain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Digit);
BENCHMARK(DigitAfterPoint);
BENCHMARK(DecimalPoint);
BENCHMARK(FirstOperator);
BENCHMARK(OperatorThatComputes);
BENCHMARK(Percent);
BENCHMARK(ClearEntry);
BENCHMARK(ClearAll);
BENCHMARK(Backspace);
BENCHMARK(ToEuro);
BENCHMARK(ToLire);
BENCHMARK(KeyNumber)->Arg(10)->Arg(1000)->Arg(MostTypedDigits);
BENCHMARK(OperatorChain)->Arg(2400)->Arg(24000)->Unit(benchmark::kMillisecond);
