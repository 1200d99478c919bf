// An empty Qt Widgets window of the calculator's size: the toolkit's own start-up cost.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(212, 261);
    window.show();
    return QApplication::exec();
}
