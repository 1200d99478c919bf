#pragma once

#include "keypad.h"

#include <functional>

// The "Euro" and "Lire" keys. Each first finishes the calculation in progress by pressing "=",
// then shows the converted amount on the conversion line and the readout in its own currency's
// style: euro to the cent, lire to the whole lira, each rounded once, half away from zero, from the
// exact amount.
class CurrencyConverter {
public:
    // The fixed legal rate, 1936.27 lire to the euro, exactly.
    static const ExactNumber LirePerEuro;
    // What the conversion line shows before an amount.
    static constexpr std::string_view EuroPrefix = "\u20AC ";
    static constexpr std::string_view LirePrefix = "L. ";

    explicit CurrencyConverter(Keypad& keypad);

    // How "=" gets pressed; the window presses its button, so the press looks like a click.
    void setEqualsPress(std::function<void()> press) { pressEquals_ = std::move(press); }

    void ConvertToEuro();
    void ConvertToLire();

private:
    Keypad& keypad_;
    std::function<void()> pressEquals_;
};
