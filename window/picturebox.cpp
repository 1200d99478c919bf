// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QtMath>

#include <algorithm>
#include <utility>

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    endsDoubleClick_ = true;
    QLabel::mouseDoubleClickEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool second = std::exchange(endsDoubleClick_, false);
    if (!second && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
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
