// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

class AmountLabel;
class QMenu;
class QPushButton;
class PictureBox;
class TapePanel;

// The calculator's only window: the yellow readout, the cyan conversion line, the keypad, the
// two conversion keys and the home-page picture. Each click runs one engine operation and shows
// the engine's two texts; typing presses the matching key.
class Calculator : public QWidget {
    Q_OBJECT
public:
    explicit Calculator(Region region, QWidget* parent = nullptr);

    // The button of a key, or nullptr for an action the window has no button for.
    QPushButton* button(KeyAction action, int index = 0) const;

    // A warning in the user's language, as the box and the tape say it.
    static QString warningText(Warning warning);

    void copyReadout();
    void paste();

    // Keeps the tape across restarts in this folder (none: it cannot be kept, and the user is
    // told); it is read while the window starts.
    void keepTapeIn(std::optional<std::filesystem::path> folder);
    // What the user is told of the kept tape.
    static QString keptTapeText(const KeptTapeEvent& event);
    // The address the picture opens; with none, it opens the About box.
    void setHomePage(const QString& address);
    void openHomePage();
    void showAbout();

    // The currency the second key converts to: for this run (a command line's choice), chosen in
    // the menu and remembered beside the kept tape, or the one remembered (after keepTapeIn).
    void setCurrency(Currency currency);
    void chooseCurrency(Currency currency);
    void useRememberedCurrency();
    // The language the window speaks, as its translation says.
    static Language language();
    // A currency's name in that language: "German mark", "Marco tedesco".
    static QString currencyName(Currency currency);

    // Opens or closes the tape beside the window (Ctrl+T).
    void toggleTape();
    TapePanel* tapePanel() const { return tapePanel_; }
    const CalculatorCore& core() const { return core_; }

signals:
    void tapeRead(); // the kept tape has been read, and its lines are on the tape

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void refresh();
    // Runs the keyboard's command for a key; false when the key is not the calculator's.
    bool takeKey(QKeyEvent* event, bool onPicture);
    void pressTyped(QPushButton* key);
    // Shows what a step did, once it is over: the displays, a refusal, new tape lines, notices
    // of the kept tape, and last a warning box.
    void showStep(const StepResult& result);
    void showWarning(Warning warning);
    // A key or paste the calculator did not take: a beep, and a word at the readout for those
    // who hear no bell.
    void refuse(Refusal refusal);
    void startTapeLoad();
    void loadTape();
    void clearTape();
    void undoClearTape();
    void showClearedTape(); // after a clear or its undo
    void setKeeping(bool keep);
    void showKeeping(bool seen = false);
    void tell(const std::vector<KeptTapeEvent>& events);
    QList<QAction*> tapeActions();
    QList<QAction*> currencyActions();
    // The second key's caption, the line's mark and the menus' ticks follow the currency.
    void showCurrency();
    // A long caption gets a smaller font, down to a readable floor, to fit its key.
    void fitCaption(QPushButton* key);

    CalculatorCore core_;
    AmountLabel* readout_ = nullptr;
    AmountLabel* label1_ = nullptr;
    PictureBox* picture1_ = nullptr;
    std::array<QPushButton*, KeyTable.size()> buttons_{}; // in key-table order
    TapePanel* tapePanel_ = nullptr;
    QString homePage_;
    QAction* tapeAction_ = nullptr;
    QAction* keepAction_ = nullptr;
    QMenu* currencyMenu_ = nullptr;
    QMenu* convertMenu_ = nullptr;
    bool iconPending_ = true;
    bool tapeAtStart_ = false;  // the tape was asked for before the window was on the screen
    bool keepingAsked_ = false; // keepTapeIn was called
};
