#include "amountlabel.h"

namespace {

// No label this narrow can show more characters than this at any font; longer amounts go
// straight to the cut, so a 10,000-digit readout costs no more than a short one.
constexpr qsizetype MeasuredCharacters = 100;
constexpr QChar Ellipsis = u'\u2026';

} // namespace

AmountLabel::AmountLabel(const QString& role, const QFont& font, QWidget* parent)
    : QLabel(parent), role_(role) {
    setMargin(MarginPixels);
    for (int size = font.pointSize(); size >= FloorPointSize; --size) {
        QFont smaller = font;
        smaller.setPointSize(size);
        fonts_.push_back(smaller);
        fontMetrics_.emplace_back(smaller);
    }
    setFont(fonts_.front());
    setAccessibleName(role_);
}

bool AmountLabel::fits(const QString& text, const QFontMetricsF& metrics) const {
    return metrics.horizontalAdvance(text) <= contentsRect().width() - 2 * margin();
}

void AmountLabel::setAmount(const QString& amount, qsizetype prefixLength) {
    amount_ = amount;
    setToolTip(amount);
    setAccessibleName(role_ + u' ' + amount);
    if (amount.size() <= MeasuredCharacters) {
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            if (fits(amount, fontMetrics_[i])) {
                setFont(fonts_[i]);
                setText(amount);
                return;
            }
        }
    }
    // Even the floor is too wide: keep the prefix and both ends, cut the middle.
    const QFontMetricsF& floor = fontMetrics_.back();
    const QStringView prefix = QStringView(amount).left(prefixLength);
    const QStringView body = QStringView(amount).mid(prefixLength);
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
