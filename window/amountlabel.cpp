// SPDX-License-Identifier: GPL-3.0-or-later
#include "amountlabel.h"

#include <QTimer>

#include <utility>

namespace {

// No label this narrow can show more characters than this at any font; longer amounts go
// straight to the cut, so a 10,000-digit readout costs no more than a short one.
constexpr qsizetype MeasuredCharacters = 100;
constexpr QChar Ellipsis = u'\u2026';

// The tooltip shows a long amount on a few lines of this many characters: its first lines,
// "…" for what is left out, and its last line.
constexpr qsizetype TipLineCharacters = 60;
constexpr qsizetype TipLines = 4;

QString tipFor(const QString& amount) {
    if (amount.size() <= TipLineCharacters)
        return amount;
    QStringList lines;
    const qsizetype count = (amount.size() + TipLineCharacters - 1) / TipLineCharacters;
    for (qsizetype i = 0; i < count; ++i) {
        if (count > TipLines && i == TipLines - 2) {
            lines << QString(Ellipsis);
            i = count - 1;
        }
        lines << amount.mid(i * TipLineCharacters, TipLineCharacters);
    }
    return lines.join(u'\n');
}

} // namespace

AmountLabel::AmountLabel(const QString& role, const QFont& font, QWidget* parent)
    : QLabel(parent), role_(role) {
    setMargin(MarginPixels);
    for (int size = font.pointSize(); size >= FloorPointSize; --size) {
        QFont smaller = font;
        smaller.setPointSize(size);
        fonts_.push_back(smaller);
    }
    fontMetrics_.resize(fonts_.size());
    setFont(fonts_.front());
    setAccessibleName(role_);
}

bool AmountLabel::fits(const QString& text, std::size_t font) {
    if (!fontMetrics_[font])
        fontMetrics_[font].emplace(fonts_[font]);
    return fontMetrics_[font]->horizontalAdvance(text) <= contentsRect().width() - 2 * margin();
}

void AmountLabel::setAmount(const QString& amount, qsizetype prefixLength) {
    amount_ = amount;
    prefixLength_ = prefixLength;
    setToolTip(tipFor(amount));
    setAccessibleName(role_ + u' ' + amount);
    if (painted_)
        fit();
    else // measuring loads fonts, which would delay the window's first appearance
        setText(amount);
}

void AmountLabel::paintEvent(QPaintEvent* event) {
    if (!std::exchange(painted_, true))
        QTimer::singleShot(0, this, &AmountLabel::fit);
    QLabel::paintEvent(event);
}

void AmountLabel::fit() {
    const QString& amount = amount_;
    if (amount.size() <= MeasuredCharacters) {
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
    const QStringView prefix = QStringView(amount).left(prefixLength_);
    const QStringView body = QStringView(amount).mid(prefixLength_);
    const auto cut = [&](qsizetype kept) {
        return prefix.toString() + body.left(kept).toString() + Ellipsis +
               body.right(kept).toString();
    };
    qsizetype low = 0;
    qsizetype high = std::min<qsizetype>(body.size() / 2, MeasuredCharacters / 2);
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(cut(middle), floor))
            low = middle;
        else
            high = middle - 1;
    }
    setFont(fonts_.back());
    setText(cut(low));
}
