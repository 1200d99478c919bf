// SPDX-License-Identifier: GPL-3.0-or-later
#include "homepage.h"

#include "homepageaddress.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

// Opens the address in a browser and calls failed when that cannot be done. On Unix other than
// macOS, the result arrives later through the process's signals; elsewhere it comes at once from
// openUrl.
void OpenHomePage(const QString& address, QObject* context, std::function<void()> failed) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open hands the address to the browser and ends: its failure is known at its end.
    auto* opener = new QProcess(context);
    QObject::connect(opener, &QProcess::errorOccurred, context, [opener, failed](auto error) {
        // Only a start failure is handled here. A process that started and then crashed reaches
        // finished instead, so failed runs once.
        if (error == QProcess::FailedToStart) {
            failed();
            opener->deleteLater();
        }
    });
    QObject::connect(opener, &QProcess::finished, context,
                     [opener, failed](int code, QProcess::ExitStatus status) {
                         // A non-zero exit code or a crash both count as failure.
                         if (code != 0 || status != QProcess::NormalExit)
                             failed();
                         opener->deleteLater();
                     });
    opener->start(QStringLiteral("xdg-open"), {address});
#else
    if (!QDesktopServices::openUrl(QUrl(address)))
        failed();
#endif
}

QString homePageAddress() {
    return QStringLiteral(TARVENZO_HOME_PAGE_ADDRESS);
}
