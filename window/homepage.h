// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QObject;

// Opens the author's home page in the desktop's default browser (xdg-open on Linux; the Windows
// window has its own, which tries Internet Explorer first). The address goes
// to the browser as one argument, never through a shell. `failed` runs when no browser could be
// started or the opener reported a failure.
void OpenHomePage(const QString& address, QObject* context, std::function<void()> failed);

// The address this build opens; empty when the build names none.
QString homePageAddress();
