// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator.h"
#include "translations.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// While the application starts, the toolkit's messages wait here: if it cannot open a window,
// one line saying why replaces its several lines and its abort.
bool starting = true;
QList<std::pair<QtMsgType, QString>> startupMessages;
QtMessageHandler toolkitHandler = nullptr;

void holdStartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!starting) {
        toolkitHandler(type, context, text);
    } else if (type == QtFatalMsg) {
        std::fputs(
            "tarvenzo: no display found: set DISPLAY to an X server, or WAYLAND_DISPLAY to a "
            "Wayland compositor\n",
            stderr);
        std::_Exit(1);
    } else {
        startupMessages.append({type, text});
    }
}

} // namespace

int main(int argc, char** argv) {
    toolkitHandler = qInstallMessageHandler(holdStartupMessages);
    QApplication app(argc, argv);
    starting = false;
    for (const auto& [type, text] : std::as_const(startupMessages))
        toolkitHandler(type, QMessageLogContext(), text);
    startupMessages.clear();

    installTranslations(QLocale());
    QApplication::setApplicationName(QStringLiteral("Tarvenzo"));
    QApplication::setApplicationVersion(QStringLiteral(TARVENZO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvenzo.Tarvenzo"));

    Calculator calculator(NumberText::system());
    calculator.show();
    return QApplication::exec();
}
