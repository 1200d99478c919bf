// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetricsF>
#include <QLabel>

#include <optional>
#include <vector>

// A display that never shows a different number than it holds: a long amount first gets a
// smaller font, down to a readable floor, and past that loses digits from its middle, marked
// with "…", while a currency prefix stays in front. The accessible name and Copy carry the whole
// amount; the tooltip shows it on a few lines, a very long one with its middle cut.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    bool fits(const QString& text, std::size_t font);

    QString role_;
    QString amount_;
    qsizetype prefixLength_ = 0;
    bool painted_ = false;     // fitting waits for the first paint
    std::vector<QFont> fonts_; // from the full size down to the floor
    // Each font's metrics, made when first needed: most amounts fit the first font, and start-up
    // should not load the others.
    std::vector<std::optional<QFontMetricsF>> fontMetrics_;
};
