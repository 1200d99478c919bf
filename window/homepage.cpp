#include "homepage.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void OpenHomePage(const QString& address) {
    const QString explorer = QStringLiteral("c:/programmi/internet explorer/iexplore.exe");
    if (QFileInfo::exists(explorer)) {
        QProcess::startDetached(explorer, {address});
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
#else
    QDesktopServices::openUrl(QUrl(address));
#endif
}

QString homePageAddress() {
    return QStringLiteral(TARVENZO_HOME_PAGE);
}
