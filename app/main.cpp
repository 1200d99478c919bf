// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator.h"
#include "qtregion.h"
#include "translations.h"

#include <QApplication>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// While the application starts, the toolkit's messages wait here: if it cannot open a window,
// one line saying why replaces its several lines and its abort.
bool starting = true;
QList<std::pair<QtMsgType, QString>> startupMessages;
QtMessageHandler toolkitHandler = nullptr;

// "NAME=value" for a display variable that is set, with control characters shown as '?'.
std::string setting(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return {};
    std::string text = std::string(name) + "=";
    for (const char* c = value; *c; ++c)
        text += static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F ? '?' : *c;
    return text;
}

void holdStartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!starting) {
        toolkitHandler(type, context, text);
    } else if (type == QtFatalMsg) {
        const std::string x = setting("DISPLAY");
        const std::string wayland = setting("WAYLAND_DISPLAY");
        if (x.empty() && wayland.empty())
            std::fputs("tarvenzo: no display found: set DISPLAY to an X server, or "
                       "WAYLAND_DISPLAY to a Wayland compositor\n",
                       stderr);
        else
            std::fprintf(stderr,
                         "tarvenzo: cannot open the display %s%s%s: no server answers there\n",
                         x.c_str(), !x.empty() && !wayland.empty() ? " or " : "", wayland.c_str());
        std::_Exit(1);
    } else {
        startupMessages.append({type, text});
    }
}

} // namespace

int main(int argc, char** argv) {
    // A kept tape at the file-size limit fails its writes, as on a full disk, and is told;
    // the signal's default would end the window and lose what it shows.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before the toolkit starts, so that they need no display.
    bool openTape = false;
    std::optional<Currency> currency;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tape") == 0)
            openTape = true;
        if (std::strcmp(argv[i], "--currency") == 0) {
            currency = i + 1 < argc ? currencyOfCode(argv[++i]) : std::nullopt;
            if (!currency) {
                std::string codes;
                for (const CurrencyInfo& info : CurrencyTable)
                    codes.append(codes.empty() ? "" : " ").append(info.code);
                std::fprintf(stderr, "tarvenzo: --currency needs one of: %s\n", codes.c_str());
                return 2;
            }
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("tarvenzo " TARVENZO_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: tarvenzo [--tape] [--currency CODE] [--help] [--version]\n"
                      "Opens the calculator that converts between Italian lire and euro;\n"
                      "with --tape, its tape beside it (Ctrl+T opens and closes it);\n"
                      "with --currency, another currency the euro replaced in place of the lira\n"
                      "for this run (DEM, FRF, ESP...: the codes in tarvenzo-keys --help).\n"
                      "The region (LC_ALL, LC_NUMERIC, LANG) sets how numbers are written; the\n"
                      "language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) the words. See tarvenzo(1).");
            return 0;
        }
    }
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

    Calculator calculator{systemRegion()};
    calculator.keepTapeIn(keptTapeFolder());
    if (currency)
        calculator.setCurrency(*currency);
    else
        calculator.useRememberedCurrency();
    calculator.show();
    if (openTape)
        calculator.toggleTape();
    return QApplication::exec();
}
