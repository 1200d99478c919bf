// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keypad.h"

// The "Euro" and "Lire" keys. Each first finishes the calculation in progress by pressing "=",
// then shows the converted amount on the conversion line and the readout in its own currency's
// style: euro to the cent, lire to the whole lira, each rounded once, half away from zero, from the
// exact amount.
class CurrencyConverter {
public:
    // The fixed legal rate, 1936.27 lire to the euro, exactly.
    static const ExactNumber LirePerEuro;

    explicit CurrencyConverter(Keypad& keypad);

    void ConvertToEuro();
    void ConvertToLire();

private:
    Keypad& keypad_;
};
