// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfit.h"

#include <algorithm>

TapePlacement tapePlace(const ScreenRect& calculator, int tapeWidth, int narrowest,
                        const ScreenRect& free, int gap) {
    TapePlacement place{{calculator.right() + gap, calculator.top, tapeWidth, calculator.height},
                        calculator.left};
    ScreenRect& tape = place.tape;
    const int leftRoom = calculator.left - gap - free.left;
    const int rightRoom = free.right() - calculator.right() - gap;
    tape.height = std::min(tape.height, free.height);
    tape.top =
        std::clamp(tape.top, free.top, std::max(free.top, free.top + free.height - tape.height));
    if (rightRoom >= tapeWidth || (leftRoom < tapeWidth && rightRoom >= leftRoom &&
                                   rightRoom >= narrowest)) { // on the right, narrower if need be
        tape.width = std::min(tapeWidth, rightRoom);
        return place;
    }
    if (leftRoom >= narrowest) { // on the left, narrower if need be
        tape.width = std::min(tapeWidth, leftRoom);
        tape.left = calculator.left - gap - tape.width;
        return place;
    }
    // Neither side has room even for the narrowest tape: the calculator moves over so that both
    // stand side by side on the screen, and where even that cannot be, the tape stands whole on
    // the screen over the calculator's edge.
    tape.width = std::clamp(free.width - calculator.width - gap, narrowest, tapeWidth);
    place.calculatorLeft = std::max(
        free.left, std::min(calculator.left, free.right() - tape.width - gap - calculator.width));
    tape.left = std::min(place.calculatorLeft + calculator.width + gap, free.right() - tape.width);
    tape.left = std::max(tape.left, free.left);
    return place;
}

std::u16string cutInTheMiddle(std::u16string_view amount, std::size_t markLength,
                              const std::function<bool(std::u16string_view)>& fits) {
    markLength = std::min(markLength, amount.size());
    const std::u16string_view mark = amount.substr(0, markLength);
    const std::u16string_view body = amount.substr(markLength);
    // A separator beside the "…" would read as part of it ("676.…456"): the cut takes it.
    const auto separator = [](char16_t c) {
        return std::u16string_view(u".,'\u2019 \u00A0\u202F").find(c) != std::u16string_view::npos;
    };
    const auto cut = [&](std::size_t kept) {
        std::u16string_view head = body.substr(0, (kept + 1) / 2);
        std::u16string_view tail = body.substr(body.size() - kept / 2);
        while (!head.empty() && separator(head.back()))
            head.remove_suffix(1);
        while (!tail.empty() && separator(tail.front()))
            tail.remove_prefix(1);
        return std::u16string(mark).append(head).append(u"\u2026").append(tail);
    };
    // The most characters kept that still fit, by halves.
    std::size_t low = 0;
    std::size_t high = std::min(body.size() > 0 ? body.size() - 1 : 0, MostMeasuredCharacters);
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(cut(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

std::u16string amountTip(std::u16string_view amount) {
    constexpr std::size_t LineLength = 60;
    constexpr std::size_t FirstLines = 2;
    if (amount.size() <= LineLength)
        return std::u16string(amount);
    std::u16string tip;
    const std::size_t lines = (amount.size() + LineLength - 1) / LineLength;
    if (lines <= FirstLines + 1) {
        for (std::size_t at = 0; at < amount.size(); at += LineLength)
            tip.append(at ? u"\n" : u"").append(amount.substr(at, LineLength));
        return tip;
    }
    for (std::size_t line = 0; line < FirstLines; ++line)
        tip.append(amount.substr(line * LineLength, LineLength)).append(u"\n");
    // The last line is a whole line's worth that ends where the amount ends.
    return tip.append(u"\u2026\n").append(amount.substr(amount.size() - LineLength));
}
