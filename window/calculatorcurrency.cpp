// SPDX-License-Identifier: GPL-3.0-or-later
// The currency the second conversion key converts to, and conversions between two currencies.
#include "calculator.h"

#include "amountlabel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The smallest a key's caption is written: a long currency name gets a smaller font, never an
// unreadable one.
constexpr qreal SmallestCaptionPoints = 6.5;

} // namespace

Language Calculator::language() {
    // The language of the window's words, as the tape's saved words follow it.
    return languageOf(QCoreApplication::translate("TapePanel", "en",
                                                  "the code of the language of these words; the "
                                                  "saved tape's words follow it")
                          .toStdString());
}

QString Calculator::currencyName(Currency currency) {
    const CurrencyInfo* info = currencyInfo(currency);
    return info ? fromUtf8(::currencyName(*info, language())) : QString();
}

QList<QAction*> Calculator::currencyActions() {
    if (!currencyMenu_) {
        // The 21 by name in the user's language; Convert to lists them too.
        std::vector<const CurrencyInfo*> sorted;
        for (const CurrencyInfo& info : CurrencyTable)
            sorted.push_back(&info);
        std::ranges::sort(sorted, [](const CurrencyInfo* a, const CurrencyInfo* b) {
            return QString::localeAwareCompare(currencyName(a->currency),
                                               currencyName(b->currency)) < 0;
        });
        currencyMenu_ = new QMenu(tr("Currency"), this);
        convertMenu_ = new QMenu(tr("Convert to"), this);
        auto* group = new QActionGroup(currencyMenu_);
        for (const CurrencyInfo* info : sorted) {
            const Currency currency = info->currency;
            QAction* choice = currencyMenu_->addAction(currencyName(currency));
            choice->setCheckable(true);
            choice->setData(static_cast<int>(currency));
            group->addAction(choice);
            connect(choice, &QAction::triggered, this,
                    [this, currency] { chooseCurrency(currency); });
            QAction* convert = convertMenu_->addAction(currencyName(currency));
            convert->setData(static_cast<int>(currency));
            connect(convert, &QAction::triggered, this,
                    [this, currency] { showStep(core_.convertTo(currency)); });
        }
    }
    return {currencyMenu_->menuAction()};
}

void Calculator::chooseCurrency(Currency currency) {
    core_.chooseCurrency(currency); // a settings file that cannot be written costs only the memory
    showCurrency();
}

void Calculator::setCurrency(Currency currency) {
    core_.setCurrency(currency);
    showCurrency();
}

void Calculator::useRememberedCurrency() {
    core_.useRememberedCurrency();
    showCurrency();
}

void Calculator::showCurrency() {
    const Currency chosen = core_.currency();
    const CurrencyInfo* info = currencyInfo(chosen);
    for (QAction* action : currencyMenu_->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(chosen));
    for (QAction* action : convertMenu_->actions())
        action->setEnabled(action->data().toInt() != static_cast<int>(chosen));
    QPushButton* key = button(KeyAction::ToLire);
    key->setText(fromUtf8(currencyKeyCaption(*info, language())));
    // The lira keeps the words the keys always had, and its caption fits as designed: measuring
    // it would load a font before the window first shows.
    const bool lire = chosen == Currency::ITL;
    if (lire)
        key->setFont(font());
    else
        fitCaption(key);
    key->setAccessibleName(lire ? tr("Convert euro to lire")
                                : tr("Euro to %1").arg(currencyName(chosen)));
    button(KeyAction::ToEuro)
        ->setAccessibleName(lire ? tr("Convert lire to euro")
                                 : tr("%1 to euro").arg(currencyName(chosen)));
    key->setToolTip(lire ? QString() : currencyName(chosen));
    refresh();
}

void Calculator::fitCaption(QPushButton* key) {
    // The room a push button leaves its text: its frame and a little air on each side.
    const int room = key->width() - 8;
    QFont font = this->font();
    while (font.pointSizeF() > SmallestCaptionPoints &&
           QFontMetrics(font).horizontalAdvance(key->text()) > room)
        font.setPointSizeF(std::max(SmallestCaptionPoints, font.pointSizeF() - 0.25));
    key->setFont(font);
}
