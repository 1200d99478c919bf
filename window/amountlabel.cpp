// SPDX-License-Identifier: GPL-3.0-or-later
#include "amountlabel.h"

#include "screenfit.h"

#include <QTimer>

#include <utility>

namespace {

// The view borrows the QString's own UTF-16 buffer, so it stays valid only while that string lives
// unchanged.
std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

AmountLabel::AmountLabel(const QString& role, const QFont& font, QWidget* parent)
    : QLabel(parent), role_(role) {
    setMargin(MarginPixels);
    // One font per point size from the given size down to FloorPointSize: a 14-point font gives
    // seven, 14 to 8, with the widest first.
    for (int size = font.pointSize(); size >= FloorPointSize; --size) {
        QFont smaller = font;
        smaller.setPointSize(size);
        fonts_.push_back(smaller);
    }
    // One empty metrics slot per font, filled by fits the first time that font is measured.
    fontMetrics_.resize(fonts_.size());
    setFont(fonts_.front());
    setAccessibleName(role_);
}

bool AmountLabel::fits(const QString& text, std::size_t font) {
    if (!fontMetrics_[font])
        fontMetrics_[font].emplace(fonts_[font]);
    // Text fits when its advance is no wider than the contents less a margin on each side.
    return fontMetrics_[font]->horizontalAdvance(text) <= contentsRect().width() - 2 * margin();
}

void AmountLabel::setAmount(const QString& amount, qsizetype prefixLength) {
    amount_ = amount;
    prefixLength_ = prefixLength;
    setToolTip(QString::fromStdU16String(amountTip(utf16(amount))));
    setAccessibleName(role_ + u' ' + amount);
    // After the first paint the font is chosen at once; before it, fit runs later from paintEvent.
    if (painted_)
        fit();
    else // measuring loads fonts, which would delay the window's first appearance
        setText(amount);
}

void AmountLabel::paintEvent(QPaintEvent* event) {
    // Only the first paint queues fit, so it runs once the event loop is back.
    if (!std::exchange(painted_, true))
        QTimer::singleShot(0, this, &AmountLabel::fit);
    QLabel::paintEvent(event);
}

void AmountLabel::fit() {
    const QString& amount = amount_;
    // A longer amount is never measured font by font and goes straight to the floor font.
    if (static_cast<std::size_t>(amount.size()) <= MostMeasuredCharacters) {
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            if (fits(amount, i)) {
                setFont(fonts_[i]);
                setText(amount);
                return;
            }
        }
    }
    // Even the floor is too wide: keep the prefix and both ends, cut the middle.
    const std::size_t floor = fonts_.size() - 1;
    setFont(fonts_.back());
    // The floor-font fits test decides how much of the middle to cut, keeping the prefixLength_
    // characters in front.
    setText(QString::fromStdU16String(cutInTheMiddle(
        utf16(amount), static_cast<std::size_t>(prefixLength_), [&](std::u16string_view text) {
            return fits(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                        floor);
        })));
}
