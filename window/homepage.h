// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Opens the author's home page in a web browser: Internet Explorer where it stands at its
// Italian Windows path, else the desktop's default browser. The address goes to the browser as
// one argument, never through a shell. A failed launch is ignored.
void OpenHomePage(const QString& address);

// The address this build opens.
QString homePageAddress();
