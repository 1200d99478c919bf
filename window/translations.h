// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;

// Installs Qt's own translations ("OK", "Copy", "Paste") and the calculator's, for the locale's
// languages, where there are any; English needs none.
void installTranslations(const QLocale& locale);
