// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculatorwindow.h"

#include "amountdrawing.h"
#include "controlids.h"
#include "homepage.h"
#include "screenfit.h"
#include "windowsupport.h"
#include "winregion.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

constexpr UINT_PTR RefusalTimer = 1;
constexpr UINT RefusalShownMs = 4000;
constexpr UINT PressedLookMs = 100; // how long a typed key shows pressed
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Cyan = RGB(0, 255, 255);
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD WindowExStyle = WS_EX_CONTROLPARENT;
// The displays' menu commands, which arrive as WM_COMMAND like any menu's.
enum MenuCommand : UINT { CopyCommand = 1, PasteCommand, TapeCommand, KeepTapeCommand };
// The currency chosen, and Convert to, by the currency's row in the currency table.
constexpr UINT CurrencyCommand = 40;
constexpr UINT ConvertCommand = CurrencyCommand + CurrencyTable.size();
// The smallest a key's caption is written, in hundredths of a point: a long currency name gets
// a smaller font, never an unreadable one.
constexpr int SmallestCaptionHundredths = 650;
constexpr UINT LoadTapeMessage = WM_APP + 1;
constexpr UINT NoticeMessage = WM_APP + 2;

// The keys that type no character.
NamedKey namedKey(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return NamedKey::Enter;
    case VK_ESCAPE:
        return NamedKey::Escape;
    case VK_DELETE:
        return NamedKey::Delete;
    case VK_BACK:
        return NamedKey::Backspace;
    default:
        return NamedKey::None;
    }
}

int pixels(int twips, UINT dpi) {
    return MulDiv(twips, static_cast<int>(dpi), TwipsPerPixel * 96);
}

std::wstring textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

CalculatorWindow::CalculatorWindow(HINSTANCE instance, Region region, std::wstring homePage)
    : instance_(instance), core_(std::move(region)), homePage_(std::move(homePage)),
      tape_(instance, core_,
            {.word = [this](Word id) { return word(id); },
             .stepped = [this](const StepResult& result) { showStep(result); },
             .currencyMenu = [this] { return currencyMenu(CurrencyCommand, MF_CHECKED); },
             .command = [this](UINT id) { command(id); },
             .closed = {}}) {
    core_.recordTape();
    // The tape is kept in the user's local data: %LOCALAPPDATA%\Tarvenzo.
    core_.keepTapeIn(keptTapeFolder());
    core_.useRememberedCurrency();
}

CalculatorWindow::~CalculatorWindow() {
    if (keyFont_)
        DeleteObject(keyFont_);
    if (captionFont_)
        DeleteObject(captionFont_);
    if (picture_)
        DestroyIcon(picture_);
}

bool CalculatorWindow::create(int show) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure<CalculatorWindow>;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = CalculatorClassName;
    if (!RegisterClassExW(&windowClass))
        return false;

    // The design's client size at the system's DPI, centred in the work area.
    const UINT dpi = GetDpiForSystem();
    RECT frame{0, 0, pixels(ClientWidthTwips, dpi), pixels(ClientHeightTwips, dpi)};
    AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, WindowExStyle, dpi);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    window_ = CreateWindowExW(WindowExStyle, CalculatorClassName, L"Tarvenzo", WindowStyle,
                              work.left + (work.right - work.left - width) / 2,
                              work.top + (work.bottom - work.top - height) / 2, width, height,
                              nullptr, nullptr, instance_, this);
    if (!window_)
        return false;
    buildControls();
    dpi_ = GetDpiForWindow(window_);
    if (dpi_ != dpi) { // the window opened on a monitor of another DPI
        RECT placed{0, 0, pixels(ClientWidthTwips, dpi_), pixels(ClientHeightTwips, dpi_)};
        AdjustWindowRectExForDpi(&placed, WindowStyle, FALSE, WindowExStyle, dpi_);
        SetWindowPos(window_, nullptr, 0, 0, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    layout(dpi_);
    addAmountTips();
    refresh(); // the core has just been reset, as the window's loading resets the keypad
    ShowWindow(window_, show);
    UpdateWindow(window_);
    lastFocus_ = control("Number(0)"); // the first key of the tab order
    SetFocus(lastFocus_);
    // The focus mark shows from the start, not only once Tab has been pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // Read on a thread of its own: the window paints at once, whatever the tape's length, and
    // the kept lines arrive after.
    core_.startTapeLoad([window = window_] { PostMessageW(window, LoadTapeMessage, 0, 0); });
    return true;
}

void CalculatorWindow::buildControls() {
    // Made in tab order: dialog navigation follows the order of creation.
    std::array<std::size_t, ControlTable.size()> rows{};
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = row;
    std::ranges::sort(rows, {}, [](std::size_t row) { return ControlTable[row].tab; });
    for (std::size_t row : rows) {
        const ControlInfo& info = ControlTable[row];
        const wchar_t* className = L"BUTTON";
        std::wstring text;
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (info.kind) {
        case ControlKind::Label:
            className = L"STATIC";
            text = L"0.";
            style |= WS_BORDER | SS_OWNERDRAW | SS_NOTIFY;
            break;
        case ControlKind::Picture:
            // A flat button: Tab reaches it, Space opens, a screen reader hears its name.
            text = word(Word::HomePage);
            style |= WS_TABSTOP | BS_OWNERDRAW;
            break;
        case ControlKind::Key:
            text = fromUtf8(findKey(info.action, info.index)->caption);
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        }
        controls_[row] = CreateWindowExW(
            0, className, text.c_str(), style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row))), instance_, nullptr);
    }
}

void CalculatorWindow::layout(UINT dpi) {
    dpi_ = dpi;
    // The keys in the message font's face, the displays in the design's MS Sans Serif (Windows
    // maps it to its TrueType Microsoft Sans Serif); the sizes are the design's, at this DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    face_ = LOGFONTW{};
    face_.lfCharSet = DEFAULT_CHARSET;
    face_.lfQuality = CLEARTYPE_QUALITY;
    std::wcsncpy(face_.lfFaceName, L"MS Sans Serif", LF_FACESIZE - 1);
    const HFONT oldKeyFont = keyFont_; // deleted once the controls hold the new one
    LOGFONTW keyFace = metrics.lfMessageFont;
    keyFace.lfHeight = -MulDiv(975, static_cast<int>(dpi), 7200); // 9.75 points
    keyFace.lfWeight = FW_BOLD;
    keyFont_ = CreateFontIndirectW(&keyFace);
    if (picture_)
        DestroyIcon(picture_);
    const int side = pixels(32 * TwipsPerPixel, dpi);
    picture_ = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));

    for (std::size_t row = 0; row < ControlTable.size(); ++row) {
        const ControlInfo& info = ControlTable[row];
        MoveWindow(controls_[row], pixels(info.left, dpi), pixels(info.top, dpi),
                   pixels(info.width, dpi), pixels(info.height, dpi), TRUE);
        SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(keyFont_), TRUE);
    }
    if (oldKeyFont)
        DeleteObject(oldKeyFont);
    showCurrency();
}

void CalculatorWindow::setCurrency(Currency currency) {
    core_.setCurrency(currency);
    if (window_)
        showCurrency();
}

Language CalculatorWindow::language() const {
    return languageOf(toUtf8(word(Word::LanguageCode)));
}

// The second key's caption follows the chosen currency, in a font small enough for the key.
void CalculatorWindow::showCurrency() {
    const HWND key = control("Command2");
    const std::wstring caption =
        fromUtf8(currencyKeyCaption(*currencyInfo(core_.currency()), language()));
    SetWindowTextW(key, caption.c_str());
    RECT box{};
    GetClientRect(key, &box);
    const int room = box.right - box.left - pixels(8 * TwipsPerPixel, dpi_);
    LOGFONTW face{};
    GetObjectW(keyFont_, sizeof face, &face);
    const HDC dc = GetDC(key);
    HFONT fitted = nullptr;
    for (int hundredths = 975;; hundredths -= 25) {
        face.lfHeight = -MulDiv(hundredths, static_cast<int>(dpi_), 7200);
        fitted = CreateFontIndirectW(&face);
        const HGDIOBJ before = SelectObject(dc, fitted);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        SelectObject(dc, before);
        if (size.cx <= room || hundredths <= SmallestCaptionHundredths)
            break;
        DeleteObject(fitted);
    }
    ReleaseDC(key, dc);
    SendMessageW(key, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), TRUE);
    if (captionFont_)
        DeleteObject(captionFont_);
    captionFont_ = fitted;
    refresh();
}

// A tooltip on each display with its whole amount, on a few lines when it is long: the display
// itself may show it with its middle cut.
void CalculatorWindow::addAmountTips() {
    amountTip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    SendMessageW(amountTip_, TTM_SETMAXTIPWIDTH, 0, pixels(9000, dpi_)); // lines break at "\n"
    for (HWND display : {control("Readout"), control("Label1")}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(display);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(amountTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

HWND CalculatorWindow::control(std::string_view name) const {
    for (std::size_t row = 0; row < ControlTable.size(); ++row)
        if (ControlTable[row].name == name)
            return controls_[row];
    return nullptr;
}

HWND CalculatorWindow::keyButton(const KeyInfo& key) const {
    for (std::size_t row = 0; row < ControlTable.size(); ++row)
        if (ControlTable[row].kind == ControlKind::Key &&
            findKey(ControlTable[row].action, ControlTable[row].index) == &key)
            return controls_[row];
    return nullptr;
}

std::wstring CalculatorWindow::word(Word id) const {
    const wchar_t* text = nullptr;
    const int length =
        LoadStringW(instance_, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

void CalculatorWindow::refresh() {
    // The controls' own texts are the whole amounts: what screen readers and WM_GETTEXT read.
    const HWND readout = control("Readout");
    const HWND label1 = control("Label1");
    const std::wstring amounts[] = {fromUtf8(core_.readout()), fromUtf8(core_.conversionText())};
    SetWindowTextW(readout, amounts[0].c_str());
    SetWindowTextW(label1, amounts[1].c_str());
    for (std::size_t i = 0; i < 2; ++i) {
        const std::u16string tip =
            amountTip({reinterpret_cast<const char16_t*>(amounts[i].data()), amounts[i].size()});
        amountTips_[i].assign(tip.begin(), tip.end());
    }
    InvalidateRect(readout, nullptr, FALSE);
    InvalidateRect(label1, nullptr, FALSE);
}

void CalculatorWindow::click(std::size_t row) {
    const ControlInfo& info = ControlTable[row];
    if (info.kind == ControlKind::Picture) {
        openPicture();
    } else if (info.kind == ControlKind::Key) {
        showStep(core_.press(*findKey(info.action, info.index)));
    }
}

void CalculatorWindow::showStep(const StepResult& result) {
    refresh();
    if (!result.taken())
        refuse(result.refusal);
    if (result.newLines > 0)
        tape_.showNewest(result.newLines);
    tell(result.events);
    if (result.warning)
        showWarning(*result.warning);
}

void CalculatorWindow::pressTyped(const KeyInfo& key) {
    const HWND button = keyButton(key);
    const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(button));
    // The click runs at once, so fast typing never loses a key; the pressed look follows it.
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    click(static_cast<std::size_t>(id) - FirstControlId);
    SetTimer(window_, id, PressedLookMs, nullptr);
}

void CalculatorWindow::showWarning(Warning warning) {
    const std::wstring text =
        word(warning == Warning::DivideByZero ? Word::DivideByZero : Word::TooLarge);
    // The box disables the calculator; the tape, its own window, waits too.
    const bool tapeEnabled = tape_.handle() && !EnableWindow(tape_.handle(), FALSE);
    MessageBoxW(window_, text.c_str(), word(Word::Calculator).c_str(), MB_OK | MB_ICONWARNING);
    if (tapeEnabled)
        EnableWindow(tape_.handle(), TRUE);
}

void CalculatorWindow::refuse(Refusal refusal) {
    std::wstring why;
    switch (refusal) {
    case Refusal::NoMoreDigits:
        why = word(Word::NoMoreDigits);
        break;
    case Refusal::NoNumber:
        why = word(Word::NoNumberPasted);
        if (const std::size_t at = why.find(L"%1"); at != std::wstring::npos)
            why.replace(at, 2, fromUtf8(core_.pasteExample()));
        break;
    case Refusal::TooManyDigits:
        why = word(Word::TooManyDigitsPasted);
        break;
    case Refusal::None:
        return;
    }
    MessageBeep(MB_ICONWARNING);
    // A word under the readout for those who hear no bell; its window text says it too.
    refusalText_ = why;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = window_;
    tool.uId = 1;
    tool.lpszText = refusalText_.data();
    if (!refusalTip_) {
        refusalTip_ =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
        SendMessageW(refusalTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(refusalTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SetWindowTextW(refusalTip_, refusalText_.c_str());
    RECT readout{};
    GetWindowRect(control("Readout"), &readout);
    SendMessageW(refusalTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(readout.left, readout.bottom));
    SendMessageW(refusalTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(window_, RefusalTimer, RefusalShownMs, nullptr);
}

void CalculatorWindow::copyText(HWND source) {
    setClipboardText(window_, textOf(source));
}

void CalculatorWindow::paste() {
    StepResult result;
    result.refusal = Refusal::NoNumber;
    if (openClipboard(window_)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
                // UTF-16 as the core reads it; ended by its NUL or by the block's end.
                const std::size_t most = GlobalSize(data) / sizeof(char16_t);
                std::size_t length = 0;
                while (length < most && units[length])
                    ++length;
                result = core_.paste(std::u16string_view(units, length));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    showStep(result);
}

// The 21 by name in the user's language, the chosen one marked: to choose one, or to convert the
// readout to one.
HMENU CalculatorWindow::currencyMenu(UINT firstCommand, UINT chosenMark) const {
    std::vector<std::size_t> sorted;
    for (std::size_t row = 0; row < CurrencyTable.size(); ++row)
        sorted.push_back(row);
    const Language speaking = language();
    std::ranges::sort(sorted, [speaking](std::size_t a, std::size_t b) {
        return currencyName(CurrencyTable[a], speaking) < currencyName(CurrencyTable[b], speaking);
    });
    const HMENU menu = CreatePopupMenu();
    for (std::size_t row : sorted) {
        const std::wstring name = fromUtf8(currencyName(CurrencyTable[row], speaking));
        const bool chosen = CurrencyTable[row].currency == core_.currency();
        AppendMenuW(menu, MF_STRING | (chosen ? chosenMark : 0),
                    firstCommand + static_cast<UINT>(row), name.c_str());
    }
    return menu;
}

void CalculatorWindow::showMenu(HWND source, LPARAM at) {
    const bool isReadout = source == control("Readout");
    if (!isReadout && source != control("Label1"))
        return;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) { // from the keyboard: at the display's middle
        RECT box{};
        GetWindowRect(source, &box);
        point = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, CopyCommand, word(Word::Copy).c_str());
    const HMENU choose = currencyMenu(CurrencyCommand, MF_CHECKED);
    const HMENU convert = currencyMenu(ConvertCommand, MF_GRAYED);
    if (isReadout) {
        AppendMenuW(menu, MF_STRING, PasteCommand, word(Word::Paste).c_str());
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(convert),
                    word(Word::ConvertTo).c_str());
    } else {
        DestroyMenu(convert);
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (tape_.isOpen() ? MF_CHECKED : 0), TapeCommand,
                (word(Word::Tape) + L"\tCtrl+T").c_str());
    AppendMenuW(menu,
                MF_STRING | (core_.keeping() ? MF_CHECKED : 0) | (core_.canKeep() ? 0 : MF_GRAYED),
                KeepTapeCommand, word(Word::KeepTape).c_str());
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(choose), word(Word::Currency).c_str());
    menuSource_ = source;
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
    DestroyMenu(menu);
}

void CalculatorWindow::command(UINT id) {
    switch (id) {
    case CopyCommand:
        copyText(menuSource_ ? menuSource_ : control("Readout"));
        break;
    case PasteCommand:
        paste();
        break;
    case TapeCommand:
        toggleTape();
        break;
    case KeepTapeCommand:
        core_.setKeeping(!core_.keeping()); // off deletes the file
        break;
    default:
        if (id >= CurrencyCommand && id < ConvertCommand) {
            core_.chooseCurrency(CurrencyTable[id - CurrencyCommand].currency);
            showCurrency();
        } else if (id >= ConvertCommand && id < ConvertCommand + CurrencyTable.size()) {
            showStep(core_.convertTo(CurrencyTable[id - ConvertCommand].currency));
        }
        break;
    }
}

void CalculatorWindow::toggleTape() {
    tape_.toggle(window_, dpi_);
}

void CalculatorWindow::loadTape() {
    tell(core_.finishTapeLoad());
    tape_.showAll();
}

// Told after the key or command that caused it has finished, once each, in a box.
void CalculatorWindow::tell(std::vector<KeptTapeEvent> events) {
    for (KeptTapeEvent& event : events)
        notices_.push_back(std::move(event));
    if (!events.empty())
        PostMessageW(window_, NoticeMessage, 0, 0);
}

void CalculatorWindow::showNotices() {
    while (!notices_.empty()) {
        const KeptTapeEvent event = std::move(notices_.front());
        notices_.erase(notices_.begin());
        static constexpr std::pair<KeptTapeNotice, Word> Words[] = {
            {KeptTapeNotice::LinesSetAside, Word::LinesSetAside},
            {KeptTapeNotice::FileSetAside, Word::SetAside},
            {KeptTapeNotice::NewerFileSetAside, Word::NewerSetAside},
            {KeptTapeNotice::SetAsideFailed, Word::SetAsideFailed},
            {KeptTapeNotice::Unreadable, Word::Unreadable},
            {KeptTapeNotice::NotAFile, Word::NotAFile},
            {KeptTapeNotice::NoFolder, Word::NoFolder},
            {KeptTapeNotice::WriteFailed, Word::WriteFailed},
            {KeptTapeNotice::WritingAgain, Word::WritingAgain},
        };
        std::wstring text;
        for (const auto& [notice, id] : Words)
            if (notice == event.notice)
                text = word(id);
        const std::wstring second = event.notice == KeptTapeNotice::LinesSetAside
                                        ? std::to_wstring(event.lines)
                                        : fromUtf8(event.reason);
        for (const auto& [mark, value] : {std::pair{L"%1", event.path.wstring()}, {L"%2", second}})
            if (const std::size_t at = text.find(mark); at != std::wstring::npos)
                text.replace(at, 2, value);
        MessageBoxW(window_, text.c_str(), L"Tarvenzo", MB_OK | MB_ICONINFORMATION);
    }
}

void CalculatorWindow::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType == ODT_STATIC) {
        const bool isReadout = item.hwndItem == control("Readout");
        const std::size_t mark =
            isReadout ? 0 : fromUtf8(currencyPrefix(core_.conversionLine().currency)).size();
        drawAmount(item.hDC, item.rcItem, textOf(item.hwndItem), mark, isReadout ? Yellow : Cyan,
                   face_, dpi_);
        return;
    }
    // The picture: the icon on the scroll-bar colour, with the focus mark when it has the focus.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_SCROLLBAR));
    const int side = pixels(32 * TwipsPerPixel, dpi_);
    const int x = (item.rcItem.left + item.rcItem.right - side) / 2;
    const int y = (item.rcItem.top + item.rcItem.bottom - side) / 2;
    DrawIconEx(item.hDC, x, y, picture_, side, side, 0, nullptr, DI_NORMAL);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(item.hDC, &item.rcItem);
}

bool CalculatorWindow::takeKeyboardMessage(const MSG& message) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (message.message == WM_KEYDOWN && control && message.wParam == 'T' &&
        (root == window_ || (tape_.handle() && root == tape_.handle()))) {
        toggleTape();
        return true;
    }
    if (tape_.takeKeyboardMessage(message))
        return true;
    if (message.hwnd != window_ && root != window_)
        return false;
    // Named keys and Control's letters come as key downs, the rest as characters.
    KeyboardCommand command;
    if (message.message == WM_KEYDOWN) {
        const bool letter = message.wParam >= 'A' && message.wParam <= 'Z';
        command = keyboardCommand(namedKey(message.wParam),
                                  control && letter ? static_cast<char32_t>(message.wParam) : 0,
                                  control, message.hwnd == this->control("Picture1"));
    } else if (message.message == WM_CHAR && !control) {
        command =
            keyboardCommand(NamedKey::None, static_cast<char32_t>(message.wParam), false, false);
    }
    switch (command.action) {
    case KeyboardAction::None:
        return false;
    case KeyboardAction::Press:
        pressTyped(*command.key);
        break;
    case KeyboardAction::Backspace:
        showStep(core_.backspace());
        break;
    case KeyboardAction::Copy:
        SendMessageW(window_, WM_COPY, 0, 0);
        break;
    case KeyboardAction::Paste:
        SendMessageW(window_, WM_PASTE, 0, 0);
        break;
    case KeyboardAction::ToggleTape:
        toggleTape();
        break;
    case KeyboardAction::OpenPicture:
        openPicture();
        break;
    }
    return true;
}

LRESULT CalculatorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (lParam == 0 && HIWORD(wParam) == 0) { // a menu's command
            command(static_cast<UINT>(id));
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && id >= FirstControlId &&
            id < controlId(ControlTable.size()) &&
            ControlTable[static_cast<std::size_t>(id - FirstControlId)].kind != ControlKind::Label)
            click(static_cast<std::size_t>(id - FirstControlId));
        return 0;
    }
    case WM_DRAWITEM:
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (tip->hdr.hwndFrom == amountTip_ && tip->hdr.code == TTN_GETDISPINFOW) {
            const bool isReadout = reinterpret_cast<HWND>(tip->hdr.idFrom) == control("Readout");
            tip->lpszText = amountTips_[isReadout ? 0 : 1].data();
            return 0;
        }
        break;
    }
    case WM_CONTEXTMENU:
        showMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_COPY:
        copyText(control("Readout"));
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_TIMER:
        KillTimer(window_, wParam);
        if (wParam == RefusalTimer) {
            SendMessageW(refusalTip_, TTM_TRACKACTIVATE, FALSE, 0);
        } else if (HWND button = GetDlgItem(window_, static_cast<int>(wParam))) {
            SendMessageW(button, BM_SETSTATE, FALSE, 0);
        }
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == control("Picture1")) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // the hand
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // The focus comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(window_, focus))
                lastFocus_ = focus;
        } else if (lastFocus_) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout(HIWORD(wParam));
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        // "intl": the user changed the regional settings; the displays and the tape follow at
        // once, in the new style, with the calculation as it stands.
        if (lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
            if (const Region region = systemRegion(); !(region == core_.region())) {
                core_.changeRegion(region);
                refresh();
                tape_.showAll();
            }
        }
        break;
    case LoadTapeMessage:
        loadTape();
        return 0;
    case NoticeMessage:
        showNotices();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void CalculatorWindow::openPicture() {
    const auto filled = [](std::wstring text, std::wstring_view first, std::wstring_view second) {
        if (const std::size_t at = text.find(L"%1"); at != std::wstring::npos)
            text.replace(at, 2, first);
        if (const std::size_t at = text.find(L"%2"); at != std::wstring::npos)
            text.replace(at, 2, second);
        return text;
    };
    if (homePage_.empty()) { // no page to open: the About box, rather than a broken link
        const std::wstring about =
            filled(word(Word::AboutText), TARVENZO_VERSION_WIDE, fromUtf8(core_.rateText()));
        MessageBoxW(window_, about.c_str(), word(Word::About).c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!openHomePage(window_, homePage_.c_str())) { // never a silent failure
        const std::wstring why = filled(word(Word::NoBrowser), homePage_, {});
        MessageBoxW(window_, why.c_str(), L"Tarvenzo", MB_OK | MB_ICONWARNING);
    }
}
