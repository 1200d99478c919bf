#pragma once

#include <QFontMetricsF>
#include <QLabel>

#include <vector>

// A display that never shows a different number than it holds: a long amount first gets a
// smaller font, down to a readable floor, and past that loses digits from its middle, marked
// with "…", while a currency prefix stays in front. The tooltip, the accessible name and Copy
// carry the whole amount.
class AmountLabel : public QLabel {
    Q_OBJECT
public:
    // role: what a screen reader calls this display ("Readout").
    AmountLabel(const QString& role, const QFont& font, QWidget* parent = nullptr);

    // Shows an amount whose first prefixLength characters are a currency prefix.
    void setAmount(const QString& amount, qsizetype prefixLength = 0);
    const QString& amount() const { return amount_; }

    static constexpr int FloorPointSize = 8;
    static constexpr int MarginPixels = 3;

private:
    bool fits(const QString& text, const QFontMetricsF& metrics) const;

    QString role_;
    QString amount_;
    std::vector<QFont> fonts_;               // from the full size down to the floor
    std::vector<QFontMetricsF> fontMetrics_; // of each, measured once
};
