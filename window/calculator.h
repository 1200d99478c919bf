// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"

#include <QWidget>

#include <array>

class AmountLabel;
class QPushButton;
class PictureBox;

// The calculator's only window: the yellow readout, the cyan conversion line, the keypad, the
// two conversion keys and the home-page picture. Each click runs one engine operation and shows
// the engine's two texts; typing presses the matching key.
class Calculator : public QWidget {
    Q_OBJECT
public:
    explicit Calculator(NumberText region, QWidget* parent = nullptr);

    // The button of a key, or nullptr for an action the window has no button for.
    QPushButton* button(KeyAction action, int index = 0) const;

    void copyReadout();
    void paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void refresh();
    void pressTyped(QPushButton* key);
    void showWarning(Warning warning);
    // A key or paste the calculator did not take: a beep, and a word at the readout for those
    // who hear no bell.
    void refuse(const QString& why);

    CalculatorCore core_;
    AmountLabel* readout_ = nullptr;
    AmountLabel* label1_ = nullptr;
    PictureBox* picture1_ = nullptr;
    std::array<QPushButton*, KeyTable.size()> buttons_{}; // in key-table order
    bool iconPending_ = true;
};
