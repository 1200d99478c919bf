// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPushButton>

// The calculator's icon, drawn at each size asked for; it offers 16 to 256 pixels.
QIcon tarvenzoIcon();
// Its 32-pixel picture, drawn for a screen's scale.
QPixmap tarvenzoPicture(qreal devicePixelRatio);

// The picture as a flat button: the mouse, Tab then Enter or Space, and a screen reader's press
// all open it, a double click once.
class PictureBox : public QPushButton {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
