// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator.h"

#include "amountlabel.h"
#include "controltable.h"
#include "homepage.h"
#include "picturebox.h"
#include "tapepanel.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

// The keys that type no character.
NamedKey namedKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return NamedKey::Enter;
    case Qt::Key_Escape:
        return NamedKey::Escape;
    case Qt::Key_Delete:
        return NamedKey::Delete;
    case Qt::Key_Backspace:
        return NamedKey::Backspace;
    default:
        return NamedKey::None;
    }
}

// How long a typed key shows pressed.
constexpr int PressedLookMs = 100;

QRect pixels(const ControlInfo& control) {
    return {control.left / TwipsPerPixel, control.top / TwipsPerPixel,
            control.width / TwipsPerPixel, control.height / TwipsPerPixel};
}

// A key's place in the key table, which is also its button's place in the window.
std::size_t slotIndex(const KeyInfo& key) {
    return static_cast<std::size_t>(&key - KeyTable.data());
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A display's menu item that copies the whole amount it holds.
void addCopyAction(AmountLabel* label) {
    auto* copy = new QAction(QCoreApplication::translate("Calculator", "Copy"), label);
    QObject::connect(copy, &QAction::triggered, label,
                     [label] { QGuiApplication::clipboard()->setText(label->amount()); });
    label->addAction(copy);
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Screen readers see the window as a frame named by its title, as they see a main window;
// a plain widget would be a nameless "filler".
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
    if (className == QLatin1String(Calculator::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Calculator::Calculator(Region region, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      core_(std::move(region)), homePage_(homePageAddress()) {
    static const bool accessibleInstalled = (QAccessible::installFactory(accessibleWindow), true);
    Q_UNUSED(accessibleInstalled);
    setWindowTitle(QStringLiteral("Tarvenzo"));
    setFixedSize(ClientWidthTwips / TwipsPerPixel, ClientHeightTwips / TwipsPerPixel);
    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);

    core_.recordTape();
    buildControls();
    button(KeyAction::Digit, 0)->setFocus(); // the first key of the tab order

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    showCurrency(); // and refreshes: the core has just been reset, as the window's loading does
}

void Calculator::buildControls() {
    QFont labelFont = font();
    labelFont.setPointSize(12);
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlInfo& control : ControlTable) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Label: {
            const bool isReadout = std::string_view(control.name) == "Readout";
            auto* label = new AmountLabel(tr(control.accessibleName), labelFont, this);
            label->setText(QStringLiteral("0."));
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setAutoFillBackground(true);
            // Fixed colours with black text, whatever the theme: a dark theme's light text on
            // yellow or cyan could not be read.
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window,
                             isReadout ? QColor(255, 255, 0) : QColor(0, 255, 255));
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
            addCopyAction(label);
            (isReadout ? readout_ : label1_) = label;
            widget = label;
            break;
        }
        case ControlKind::Picture:
            picture1_ = new PictureBox(this);
            picture1_->setPicture(tarvenzoPicture(devicePixelRatioF()));
            picture1_->setToolTip(homePage_.isEmpty() ? tr("About Tarvenzo") : homePage_);
            connect(picture1_, &PictureBox::clicked, this, &Calculator::openHomePage);
            picture1_->installEventFilter(this);
            tabOrder.emplace_back(control.tab, picture1_);
            widget = picture1_;
            break;
        case ControlKind::Key: {
            const KeyInfo* key = findKey(control.action, control.index);
            auto* button = new QPushButton(fromUtf8(key->caption), this);
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::StrongFocus);
            connect(button, &QPushButton::clicked, this,
                    [this, key] { showStep(core_.press(*key)); });
            // The calculator's keys reach the window before the focused key: a key still
            // drawn pressed would take Escape for itself.
            button->installEventFilter(this);
            buttons_[slotIndex(*key)] = button;
            tabOrder.emplace_back(control.tab, button);
            widget = button;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(control.name));
        if (control.kind != ControlKind::Label) // a display's name carries its amount
            widget->setAccessibleName(tr(control.accessibleName));
        widget->setGeometry(pixels(control));
    }
    auto* paste = new QAction(tr("Paste"), readout_);
    connect(paste, &QAction::triggered, this, &Calculator::paste);
    readout_->addAction(paste);
    currencyActions();
    readout_->addAction(convertMenu_->menuAction());
    for (AmountLabel* label : {readout_, label1_}) {
        label->addActions(tapeActions());
        label->addActions(currencyActions());
    }
    addAction(tapeAction_); // Ctrl+T anywhere in the window
    std::ranges::sort(tabOrder);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

QPushButton* Calculator::button(KeyAction action, int index) const {
    const KeyInfo* key = findKey(action, index);
    return key ? buttons_[slotIndex(*key)] : nullptr;
}

void Calculator::refresh() {
    readout_->setAmount(fromUtf8(core_.readout()));
    const ConversionLine& line = core_.conversionLine();
    const QString prefix = fromUtf8(currencyPrefix(line.currency));
    label1_->setAmount(prefix + fromUtf8(line.amount), prefix.size());
}

QString Calculator::warningText(Warning warning) {
    return warning == Warning::DivideByZero ? tr("Can't divide by zero") : tr("Number too large");
}

void Calculator::showStep(const StepResult& result) {
    refresh();
    if (!result.taken())
        refuse(result.refusal);
    if (result.newLines > 0 && tapePanel_ && tapePanel_->isVisible())
        tapePanel_->showNewest(result.newLines);
    if (result.newLines > 0)
        showKeeping(true);
    tell(result.events);
    for (const Warning warning : result.warnings)
        showWarning(warning);
}

void Calculator::showWarning(Warning warning) {
    // Application-modal: no window of ours takes a key until the box is answered.
    QMessageBox box(QMessageBox::Warning, tr("Calculator"), warningText(warning), QMessageBox::Ok,
                    this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void Calculator::pressTyped(QPushButton* key) {
    key->click();
    // Shows the key pressed for a moment, as a click would; the click itself has run already,
    // so fast typing never loses a key. The look ends with a repaint of its own, since anything
    // pressed meanwhile may have changed the button's state without one.
    auto* look = key->findChild<QTimer*>(QStringLiteral("pressedLook"));
    if (!look) {
        look = new QTimer(key);
        look->setObjectName(QStringLiteral("pressedLook"));
        look->setSingleShot(true);
        look->setInterval(PressedLookMs);
        connect(look, &QTimer::timeout, key, [key] {
            key->setDown(false);
            key->update();
        });
    }
    key->setDown(true);
    look->start();
}

void Calculator::copyReadout() {
    QGuiApplication::clipboard()->setText(fromUtf8(core_.readout()));
}

void Calculator::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    showStep(core_.paste(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size()))));
}

void Calculator::refuse(Refusal refusal) {
    QString why;
    switch (refusal) {
    case Refusal::NoMoreDigits:
        why = tr("This number can take no more digits.");
        break;
    case Refusal::NoNumber:
        why = tr("The clipboard holds no number written as %1").arg(fromUtf8(core_.pasteExample()));
        break;
    case Refusal::TooManyDigits:
        why = tr("The clipboard holds a number with more digits than the calculator takes.");
        break;
    case Refusal::None:
        return;
    }
    QApplication::beep();
    constexpr int ShownMs = 4000;
    QToolTip::showText(readout_->mapToGlobal(QPoint(0, readout_->height())), why, readout_, {},
                       ShownMs);
}

void Calculator::paintEvent(QPaintEvent* event) {
    // The icon in every size goes to the window manager once the window is on the screen:
    // decoding and sending eight pictures first would delay its appearance by half.
    if (std::exchange(iconPending_, false))
        QTimer::singleShot(0, this, [this] {
            setWindowIcon(tarvenzoIcon());
            startTapeLoad();
            if (tapePanel_)
                tapePanel_->setWindowIcon(windowIcon());
            if (std::exchange(tapeAtStart_, false))
                toggleTape();
        });
    QWidget::paintEvent(event);
}

bool Calculator::takeKey(QKeyEvent* event, bool onPicture) {
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    char32_t typed = 0;
    if (control && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        typed = static_cast<char32_t>(U'a' + (event->key() - Qt::Key_A));
    else if (const QList<uint> text = event->text().toUcs4(); text.size() == 1)
        typed = text.front();
    const KeyboardCommand command =
        keyboardCommand(namedKey(event->key()), typed, control, onPicture);
    switch (command.action) {
    case KeyboardAction::None:
        return false;
    case KeyboardAction::Press:
        pressTyped(buttons_[slotIndex(*command.key)]);
        break;
    case KeyboardAction::Backspace:
        showStep(core_.backspace());
        break;
    case KeyboardAction::Copy:
        copyReadout();
        break;
    case KeyboardAction::Paste:
        paste();
        break;
    case KeyboardAction::ToggleTape:
        toggleTape();
        break;
    case KeyboardAction::OpenPicture:
        picture1_->animateClick();
        break;
    }
    return true;
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    if (!takeKey(event, false))
        QWidget::keyPressEvent(event);
}

bool Calculator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return takeKey(static_cast<QKeyEvent*>(event), watched == picture1_);
    return QWidget::eventFilter(watched, event);
}

void Calculator::changeEvent(QEvent* event) {
    // The focus mark shows from the start, not only once Tab has been pressed (Space types the
    // key that has it); activating the window would hide it again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = focusWidget())
            focus->update();
    }
    QWidget::changeEvent(event);
}

void Calculator::setHomePage(const QString& address) {
    homePage_ = address;
    picture1_->setToolTip(homePage_.isEmpty() ? tr("About Tarvenzo") : homePage_);
}

void Calculator::openHomePage() {
    if (homePage_.isEmpty()) {
        showAbout();
        return;
    }
    OpenHomePage(homePage_, this, [this, address = homePage_] {
        // Not a silent failure: the address, to open by hand.
        auto* box = new QMessageBox(
            QMessageBox::Warning, QStringLiteral("Tarvenzo"),
            tr("No web browser could be started. The home page is at %1").arg(address),
            QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("NoBrowser"));
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void Calculator::showAbout() {
    // Opened without a nested event loop, so that a screen reader's press returns at once.
    auto* box = new QMessageBox(
        QMessageBox::Information, tr("About Tarvenzo"),
        tr("Tarvenzo %1\n\nA calculator that converts between Italian lire and euro.\n\n"
           "1 euro = %2 lire, the fixed legal rate. Conversions are rounded half away from zero, "
           "to the cent and to the whole lira.\n\nFree software under the GNU General Public "
           "License, version 3 or later.")
            .arg(QCoreApplication::applicationVersion().isEmpty()
                     ? QStringLiteral(TARVENZO_VERSION)
                     : QCoreApplication::applicationVersion(),
                 fromUtf8(core_.rateText())),
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("About"));
    box->setTextFormat(Qt::PlainText);
    box->setIconPixmap(tarvenzoPicture(devicePixelRatioF()));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
