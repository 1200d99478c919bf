// SPDX-License-Identifier: GPL-3.0-or-later
#include "amountdrawing.h"

#include "screenfit.h"

#include <string>

namespace {

// The fitting loop steps down 10 tenths at a time from here, so it tries 12, 11, 10, 9 and 8
// points, in that order.
constexpr int LargestTenths = 120; // the displays' 12 points
constexpr int SmallestTenths = 80;

// Selects a font into a device context for as long as it lives.
class SelectedFont {
public:
    // The font is owned from here on: the destructor selects the old object back first, so the
    // font is no longer in the device context when it is deleted.
    SelectedFont(HDC dc, HFONT font) : dc_(dc), font_(font), old_(SelectObject(dc, font)) {}
    ~SelectedFont() {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

int widthOf(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

HFONT displayFont(const LOGFONTW& face, int tenthsOfPoint, UINT dpi) {
    LOGFONTW font = face;
    // A negative height asks for the character height, not the cell height: tenths of a point
    // times DPI over 720. For example, 120 tenths at 96 DPI gives 120 × 96 / 720 = 16 pixels.
    font.lfHeight = -MulDiv(tenthsOfPoint, static_cast<int>(dpi), 720);
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

void drawAmount(HDC dc, RECT box, std::wstring_view text, std::size_t markLength,
                COLORREF background, const LOGFONTW& face, UINT dpi) {
    const HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // A 3-pixel margin at 96 DPI, scaled to the DPI. For example, 192 DPI gives 6 pixels on each
    // side, and only the width shrinks.
    const int margin = MulDiv(3, static_cast<int>(dpi), 96);
    RECT inner = box;
    InflateRect(&inner, -margin, 0);
    const int width = inner.right - inner.left;
    // The kept mark can never be longer than the text, even when the caller's prefix length does
    // not match it.
    markLength = std::min(markLength, text.size());

    for (int tenths = LargestTenths; tenths >= SmallestTenths; tenths -= 10) {
        SelectedFont font(dc, displayFont(face, tenths, dpi));
        // A long amount goes straight to the cut, unmeasured.
        const bool fits = text.size() <= MostMeasuredCharacters && widthOf(dc, text) <= width;
        // At the smallest size the text is drawn whatever its width; only there is the middle cut.
        if (fits || tenths == SmallestTenths) {
            std::wstring shown(text);
            if (!fits) {
                // The measuring callback runs with the 8-point font still selected, so each
                // candidate is judged in the font it will be drawn in. The casts work because
                // wchar_t is 16 bits on Windows.
                const std::u16string cut = cutInTheMiddle(
                    {reinterpret_cast<const char16_t*>(text.data()), text.size()}, markLength,
                    [&](std::u16string_view candidate) {
                        return widthOf(dc, {reinterpret_cast<const wchar_t*>(candidate.data()),
                                            candidate.size()}) <= width;
                    });
                shown.assign(cut.begin(), cut.end());
            }
            // DT_NOPREFIX keeps an "&" in an amount from being read as a mnemonic.
            DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &inner,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            // Only the first size that fits is drawn; the font is released as the loop scope ends.
            return;
        }
    }
}
