// SPDX-License-Identifier: GPL-3.0-or-later
#include "homepage.h"

#include "homepageaddress.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void OpenHomePage(const QString& address) {
#if defined(Q_OS_WIN)
    // Internet Explorer at its path on Italian Windows; an absolute path only there.
    const QString explorer = QStringLiteral("c:/programmi/internet explorer/iexplore.exe");
    if (QFileInfo::exists(explorer)) {
        QProcess::startDetached(explorer, {address});
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
#else
    QDesktopServices::openUrl(QUrl(address));
#endif
}

QString homePageAddress() {
    return QStringLiteral(TARVENZO_HOME_PAGE_ADDRESS);
}
