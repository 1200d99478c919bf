// SPDX-License-Identifier: GPL-3.0-or-later
// An empty Qt Widgets window of the calculator's size: the toolkit's own start-up cost. With
// --text it shows one line of bold text, which adds the cost of loading fonts.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(212, 261);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("0."), &window);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setGeometry(6, 3, 200, 25);
    }
    window.show();
    return QApplication::exec();
}
