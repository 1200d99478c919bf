// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's tape: the panel beside the window, and keeping the tape across restarts.
#include "calculator.h"

#include "screenfit.h"
#include "tapepanel.h"

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>

QList<QAction*> Calculator::tapeActions() {
    if (!tapeAction_) {
        tapeAction_ = new QAction(tr("Tape"), this);
        tapeAction_->setCheckable(true);
        tapeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        tapeAction_->setShortcutContext(Qt::WindowShortcut);
        connect(tapeAction_, &QAction::triggered, this, &Calculator::toggleTape);
        keepAction_ = new QAction(tr("Keep the tape after closing"), this);
        keepAction_->setCheckable(true);
        keepAction_->setEnabled(false); // until a folder is given
        connect(keepAction_, &QAction::triggered, this, &Calculator::setKeeping);
    }
    return {tapeAction_, keepAction_};
}

void Calculator::toggleTape() {
    if (!tapePanel_) {
        tapePanel_ = new TapePanel(core_, this);
        // The tape's menu has the displays' settings: keeping, and the currency.
        tapePanel_->list()->addActions(QList<QAction*>{keepAction_} + currencyActions());
        connect(tapePanel_, &TapePanel::reused, this, [this](const StepResult& result) {
            showStep(result);
            activateWindow(); // the keys go on where the amount went
        });
        connect(tapePanel_, &TapePanel::clearRequested, this, &Calculator::clearTape);
        connect(tapePanel_, &TapePanel::undoClearRequested, this, &Calculator::undoClearTape);
        connect(tapePanel_, &TapePanel::deleteRequested, this,
                [this](const std::vector<std::size_t>& lines) {
                    tell(core_.removeTapeLines(lines).events);
                    showClearedTape();
                });
        connect(tapePanel_, &TapePanel::closed, this, [this] { tapeAction_->setChecked(false); });
        tapePanel_->setUndoClearEnabled(core_.canUndoClear());
    }
    if (tapePanel_->isVisible()) {
        tapePanel_->close();
        return;
    }
    // Not yet on the screen (tarvenzo --tape): the tape opens once the window is, as Ctrl+T
    // would open it then, with the window's icon and its measured frame.
    if (iconPending_) {
        tapeAtStart_ = true;
        return;
    }
    tapePanel_->setWindowIcon(windowIcon());
    // Beside the calculator, whose own window keeps its size, and as tall as its client area.
    const QRect frame = frameGeometry();
    const QRect free = screen() ? screen()->availableGeometry() : frame;
    const int extra = tapePanel_->frameGeometry().height() - tapePanel_->height();
    const TapePlacement place =
        tapePlace({frame.x(), frame.y(), frame.width(), height() + extra},
                  tapePanel_->frameGeometry().width(), tapePanel_->minimumSizeHint().width(),
                  {free.x(), free.y(), free.width(), free.height()}, 8);
    tapePanel_->resize(place.tape.width -
                           (tapePanel_->frameGeometry().width() - tapePanel_->width()),
                       place.tape.height - extra);
    tapePanel_->move(place.tape.left, place.tape.top);
    if (place.calculatorLeft != frame.x())
        move(place.calculatorLeft, frame.y());
    tapePanel_->showAll();
    tapePanel_->show();
    tapeAction_->setChecked(true);
}

void Calculator::keepTapeIn(std::optional<std::filesystem::path> folder) {
    core_.keepTapeIn(std::move(folder));
    keepingAsked_ = true;
    keepAction_->setEnabled(core_.canKeep());
    showKeeping();
    if (!iconPending_) // else once the window is first painted
        startTapeLoad();
}

// Read on a thread of its own once the window is on the screen: the window paints at once,
// whatever the tape's length, and the kept lines arrive after.
void Calculator::startTapeLoad() {
    if (!keepingAsked_)
        return;
    core_.startTapeLoad(
        [this] { QMetaObject::invokeMethod(this, &Calculator::loadTape, Qt::QueuedConnection); });
}

void Calculator::loadTape() {
    tell(core_.finishTapeLoad());
    showKeeping();
    if (tapePanel_)
        tapePanel_->showAll();
    emit tapeRead();
}

QString Calculator::keptTapeText(const KeptTapeEvent& event) {
    const QString path = QString::fromStdString(event.path.string());
    const QString reason = QString::fromLocal8Bit(event.reason.c_str());
    switch (event.notice) {
    case KeptTapeNotice::LinesSetAside:
        return tr("Some lines of the kept tape could not be read (%2 in all). They were set aside "
                  "in %1; the other lines are kept.")
            .arg(path)
            .arg(event.lines);
    case KeptTapeNotice::FileSetAside:
        return tr("The kept tape could not be read. It was set aside as %1, and a new tape begins.")
            .arg(path);
    case KeptTapeNotice::NewerFileSetAside:
        return tr("The kept tape was written by a newer Tarvenzo. It was set aside unchanged as "
                  "%1, and a new tape begins.")
            .arg(path);
    case KeptTapeNotice::SetAsideFailed:
        return tr("The kept tape %1 is damaged and could not be set aside (%2). It is left as it "
                  "is, and the tape is not kept this time.")
            .arg(path, reason);
    case KeptTapeNotice::Unreadable:
        return tr("The kept tape %1 cannot be read (%2). It is left as it is, and the tape is not "
                  "kept this time.")
            .arg(path, reason);
    case KeptTapeNotice::NotAFile:
        return tr("%1 is not a file, so the tape is not kept this time.").arg(path);
    case KeptTapeNotice::NoFolder:
        return tr("There is no folder for your data, so the tape is not kept.");
    case KeptTapeNotice::WriteFailed:
        return tr("The tape could not be kept in %1 (%2). Its lines wait here and are written as "
                  "soon as they can be.")
            .arg(path, reason);
    case KeptTapeNotice::WritingAgain:
        return tr("The tape is kept again in %1, with the lines that waited.").arg(path);
    }
    return {};
}

void Calculator::tell(const std::vector<KeptTapeEvent>& events) {
    for (const KeptTapeEvent& event : events) { // told once, without holding up the keys
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Tarvenzo"),
                                    keptTapeText(event), QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("KeptTapeNotice"));
        box->setWindowModality(Qt::NonModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    }
}

// The tick follows the setting, which another window may have changed: as each line found it.
void Calculator::showKeeping(bool seen) {
    const QSignalBlocker quiet(keepAction_);
    keepAction_->setChecked(seen ? core_.keepingSeen() : core_.keeping());
}

void Calculator::clearTape() {
    tell(core_.clearTape().events);
    showClearedTape();
}

void Calculator::undoClearTape() {
    tell(core_.undoClearTape().events);
    showClearedTape();
}

void Calculator::showClearedTape() {
    if (tapePanel_) {
        tapePanel_->showAll();
        tapePanel_->setUndoClearEnabled(core_.canUndoClear());
    }
}

void Calculator::setKeeping(bool keep) {
    core_.setKeeping(keep);
    showKeeping();
}
