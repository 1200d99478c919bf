// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QLabel>

// The calculator's icon, in every size it was drawn at (16 to 256 pixels).
QIcon tarvenzoIcon();
// Its 32-pixel picture, drawn for a screen's scale.
QPixmap tarvenzoPicture(qreal devicePixelRatio);

// A borderless picture that reports a click; a double click reports once.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool endsDoubleClick_ = false; // the next release is a double click's second one
};
