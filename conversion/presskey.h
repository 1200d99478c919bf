#pragma once

#include "currencyconverter.h"
#include "keypad.h"
#include "keytable.h"

// Runs the operation of one key.
void pressKey(const KeyInfo& key, Keypad& keypad, CurrencyConverter& converter);
