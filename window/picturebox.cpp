// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <QtMath>

#include <algorithm>
#include <iterator>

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

// The euro sign's arc, in the 32-unit square of pictures/tarvenzo.svg.
constexpr QPointF EuroArc[] = {
    {24.45, 7.55},  {23.48, 6.74},  {22.37, 6.12},  {21.18, 5.70},  {19.92, 5.51},  {18.66, 5.55},
    {17.42, 5.82},  {16.25, 6.30},  {15.18, 6.99},  {14.26, 7.86},  {13.51, 8.88},  {12.95, 10.02},
    {12.61, 11.24}, {12.50, 12.50}, {12.61, 13.76}, {12.95, 14.98}, {13.51, 16.12}, {14.26, 17.14},
    {15.18, 18.01}, {16.25, 18.70}, {17.42, 19.18}, {18.66, 19.45}, {19.92, 19.49}, {21.18, 19.30},
    {22.37, 18.88}, {23.48, 18.26}, {24.45, 17.45}};
constexpr QPointF LetterL[] = {{4.5, 4.5}, {10, 4.5}, {10, 22}, {27, 22}, {27, 27.5}, {4.5, 27.5}};

// pictures/tarvenzo.svg, drawn at any size. Reading a picture from a file would start the
// toolkit's search of its image plugins, which costs start-up time and memory.
QImage drawing(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 32.0, pixels / 32.0);
    painter.setPen(QPen(QColor(0x6b, 0x5a, 0x00), 1.5));
    painter.setBrush(QColor(0xff, 0xe1, 0x35));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1d, 0x35, 0x57));
    painter.drawPolygon(LetterL, static_cast<int>(std::size(LetterL)));
    // Bevelled joins look like round ones at these sizes, and take two thirds of the time.
    QPen teal(QColor(0x00, 0x83, 0x8f), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(teal);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(EuroArc, static_cast<int>(std::size(EuroArc)));
    teal.setWidthF(1.8);
    teal.setJoinStyle(Qt::MiterJoin);
    painter.setPen(teal);
    painter.drawLine(QLineF(11.5, 11, 21, 11));
    painter.drawLine(QLineF(11.5, 14.3, 20, 14.3));
    return image;
}

// The icon draws a size when it is asked for one, instead of keeping all eight (390 KiB) for as
// long as the window lives.
class DrawnIcon : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture = QPixmap::fromImage(drawing(std::min(size.width(), size.height())));
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return picture;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        QPixmap picture = pixmap(rect.size() * scale, mode, state);
        picture.setDevicePixelRatio(scale);
        const QSizeF shown = picture.deviceIndependentSize();
        painter->drawPixmap(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                    rect.y() + (rect.height() - shown.height()) / 2),
                            picture);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : PictureSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new DrawnIcon; }
    QString key() const override { return QStringLiteral("tarvenzo"); }
};

} // namespace

QIcon tarvenzoIcon() {
    return QIcon(new DrawnIcon);
}

QPixmap tarvenzoPicture(qreal devicePixelRatio) {
    constexpr int LogicalSize = 32;
    QPixmap picture = QPixmap::fromImage(drawing(qCeil(LogicalSize * devicePixelRatio)));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}
