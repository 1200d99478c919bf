#include "calculator.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvenzo"));
    QApplication::setApplicationVersion(QStringLiteral(TARVENZO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvenzo.Tarvenzo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/tarvenzo.png")));

    Calculator calculator(NumberText::system());
    calculator.show();
    return QApplication::exec();
}
