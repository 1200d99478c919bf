#include "picturebox.h"

#include <QMouseEvent>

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
