// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QtMath>

#include <algorithm>
#include <utility>

PictureBox::PictureBox(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept(); // its first click has opened the page already
}

void PictureBox::paintEvent(QPaintEvent*) {
    // Borderless, the picture in the middle, and the focus mark.
    QPainter painter(this);
    const QSizeF size = picture_.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                       picture_);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

namespace {

constexpr int PictureSizes[] = {16, 24, 32, 48, 64, 96, 128, 256};

// One of the committed renderings. Read as PNG outright: a reader left to guess would load
// every image plugin to ask each whether it knows the file, which costs start-up time.
QPixmap rendering(int size) {
    QImageReader reader(QStringLiteral(":/pictures/tarvenzo-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon tarvenzoIcon() {
    QIcon icon;
    for (int size : PictureSizes)
        icon.addPixmap(rendering(size));
    return icon;
}

QPixmap tarvenzoPicture(qreal devicePixelRatio) {
    constexpr int LogicalSize = 32;
    const int wanted = qCeil(LogicalSize * devicePixelRatio);
    const int* size = std::find_if(std::begin(PictureSizes), std::end(PictureSizes) - 1,
                                   [wanted](int s) { return s >= wanted; });
    QPixmap picture = rendering(*size);
    if (*size != wanted) // a scale between the renderings: the nearest larger one, reduced
        picture = picture.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}
