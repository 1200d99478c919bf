// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Windows window from outside, as a test: starts it, finds its controls by id, clicks
// them, types, reads both displays through WM_GETTEXT, answers message boxes and checks the
// layout. Each line of standard input (UTF-8, whatever the code page) is one step; a step that
// finds something else than expected prints FAIL and the probe goes on, exiting 1 at the end.
//
// Steps: start:PATH  attach  launch:CLASS PATH (prints the time to its window)  click:CONTROL
// type:TEXT  key:Return|Escape|Delete|Tab|Back readout:TEXT line:TEXT  box:TEXT (a warning box with
// this text, then Enter)  clipboard:TEXT (sets it) copied:TEXT (reads it)  paste  copy  tip:TEXT
// (the refusal cue)  layout  focus:CONTROL wait:MS  close; the tape: tapelines:A|B (its lines)
// taperows:[date]|A|B (with its date lines)  tapeselect:ROW,ROW  tapedelete  tapereuse:LINE
// tapeclear  tapeundo

#include "controlids.h"
#include "tapewindow.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;
HWND window = nullptr;
PROCESS_INFORMATION process{};

std::wstring wide(std::string_view text) {
    std::wstring out(text.size() + 1, L'\0');
    out.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            static_cast<int>(out.size()))));
    return out;
}

std::string utf8(std::wstring_view text) {
    std::string out(text.size() * 4 + 1, '\0');
    out.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

std::wstring textOf(HWND control) {
    wchar_t buffer[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer),
                        SMTO_NORMAL, 5000, &length);
    return std::wstring(buffer, length);
}

void expect(std::string_view what, const std::wstring& expected, const std::wstring& actual) {
    if (expected == actual) {
        std::printf("ok %.*s \"%s\"\n", static_cast<int>(what.size()), what.data(),
                    utf8(actual).c_str());
    } else {
        std::printf("FAIL %.*s: expected \"%s\", got \"%s\"\n", static_cast<int>(what.size()),
                    what.data(), utf8(expected).c_str(), utf8(actual).c_str());
        ++failures;
    }
    std::fflush(stdout);
}

// Checks what the window shows once it has worked through the steps before: every step reaches
// its thread in order, so the reading is taken again until it matches or 10 s have passed.
template <typename Read>
void expectSoon(std::string_view what, const std::wstring& expected, Read read) {
    std::wstring actual = read();
    for (int i = 0; i < 200 && actual != expected; ++i) {
        Sleep(50);
        actual = read();
    }
    expect(what, expected, actual);
}

HWND control(std::string_view name) {
    for (std::size_t row = 0; row < ControlTable.size(); ++row)
        if (ControlTable[row].name == name)
            return GetDlgItem(window, controlId(row));
    std::printf("FAIL no control %.*s\n", static_cast<int>(name.size()), name.data());
    ++failures;
    return nullptr;
}

// Every action is posted, so that the window's thread takes them in the order given; a check
// after them waits for its condition (expectSoon) rather than for a while.
void settle() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
}

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

HWND topWindowOfProcess(const wchar_t* className) {
    Search search{process.dwProcessId, className, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(candidate, &owner);
            wchar_t name[64] = {};
            GetClassNameW(candidate, name, 64);
            if (owner == search->processId && std::wstring_view(name) == search->className &&
                IsWindowVisible(candidate)) {
                search->found = candidate;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitFor(const wchar_t* className, int tenthsOfSecond) {
    for (int i = 0; i < tenthsOfSecond; ++i) {
        if (HWND found = topWindowOfProcess(className))
            return found;
        Sleep(100);
    }
    return nullptr;
}

void start(const std::string& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + wide(path) + L"\"";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("FAIL cannot start %s\n", path.c_str());
        std::exit(1);
    }
    window = waitFor(CalculatorClassName, 300);
    if (!window) {
        std::printf("FAIL no window within 30 s\n");
        std::exit(1);
    }
    settle();
}

// The tape window once a step before has opened it.
HWND tapeWindow() {
    HWND tape = waitFor(TapeClassName, 100);
    if (!tape) {
        std::printf("FAIL no tape window\n");
        ++failures;
    }
    return tape;
}

// The control that has the keyboard focus in the window's thread.
HWND focused() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

void post(HWND target, UINT message, WPARAM wParam) {
    PostMessageW(target, message, wParam, 0);
}

void setClipboard(const std::wstring& text) {
    for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i)
        Sleep(100);
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::wstring clipboard() {
    std::wstring text;
    for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i)
        Sleep(100);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Every control where the control table puts it, in pixels at 96 dpi.
void checkLayout() {
    RECT client{};
    GetClientRect(window, &client);
    wchar_t size[64];
    std::swprintf(size, 64, L"%ldx%ld", client.right, client.bottom);
    expect("client size",
           std::to_wstring(ClientWidthTwips / TwipsPerPixel) + L"x" +
               std::to_wstring(ClientHeightTwips / TwipsPerPixel),
           size);
    for (std::size_t row = 0; row < ControlTable.size(); ++row) {
        const ControlInfo& info = ControlTable[row];
        RECT box{};
        HWND child = GetDlgItem(window, controlId(row));
        GetWindowRect(child, &box);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
        wchar_t expected[64], actual[64];
        std::swprintf(expected, 64, L"%d,%d %dx%d", info.left / TwipsPerPixel,
                      info.top / TwipsPerPixel, info.width / TwipsPerPixel,
                      info.height / TwipsPerPixel);
        std::swprintf(actual, 64, L"%ld,%ld %ldx%ld", box.left, box.top, box.right - box.left,
                      box.bottom - box.top);
        expect(std::string("place of ") + info.name, expected, actual);
    }
}

void step(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::string_view verb = text.substr(0, colon);
    const std::string argument(colon == std::string_view::npos ? "" : text.substr(colon + 1));
    if (verb == "start") {
        start(argument);
    } else if (verb == "launch") { // launch:CLASS PATH: the time until its window shows
        const std::size_t blank = argument.find(' ');
        const std::wstring className = wide(argument.substr(0, blank));
        const auto began = GetTickCount64();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + wide(argument.substr(blank + 1)) + L"\"";
        PROCESS_INFORMATION launched{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &launched)) {
            std::printf("FAIL cannot launch %s\n", argument.c_str());
            ++failures;
            return;
        }
        HWND shown = nullptr;
        for (int i = 0; i < 3000 && !shown; ++i) {
            shown = FindWindowW(className.c_str(), nullptr);
            if (!shown || !IsWindowVisible(shown)) {
                shown = nullptr;
                Sleep(5);
            }
        }
        std::printf("launched %s in %llu ms\n", utf8(className).c_str(),
                    static_cast<unsigned long long>(GetTickCount64() - began));
        PostMessageW(shown, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(launched.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(launched.hProcess, 1);
        CloseHandle(launched.hThread);
        CloseHandle(launched.hProcess);
    } else if (verb == "attach") { // to a window started otherwise
        for (int i = 0; i < 300 && !window; ++i, Sleep(100))
            window = FindWindowW(CalculatorClassName, nullptr);
        if (!window) {
            std::printf("FAIL no window to attach to\n");
            std::exit(1);
        }
    } else if (verb == "click") {
        post(control(argument), BM_CLICK, 0);
        settle();
    } else if (verb == "type") {
        for (wchar_t c : wide(argument))
            post(control("Number(0)"), WM_CHAR, c);
        settle();
    } else if (verb == "key") {
        const WPARAM key = argument == "Return"   ? VK_RETURN
                           : argument == "Escape" ? VK_ESCAPE
                           : argument == "Delete" ? VK_DELETE
                           : argument == "Tab"    ? VK_TAB
                                                  : VK_BACK;
        post(focused() ? focused() : control("Number(0)"), WM_KEYDOWN, key);
        settle();
    } else if (verb == "readout" || verb == "line") {
        HWND display = control(verb == "readout" ? "Readout" : "Label1");
        expectSoon(verb, wide(argument), [&] { return textOf(display); });
    } else if (verb == "box" || verb == "boxhas") { // boxhas: a box whose text holds TEXT
        HWND box = waitFor(L"#32770", 50);
        const std::wstring text = box ? textOf(GetDlgItem(box, 0xFFFF)) : L"(none)";
        expect("message box", wide(argument),
               verb == "boxhas" && text.find(wide(argument)) != std::wstring::npos ? wide(argument)
                                                                                   : text);
        if (box) {
            post(box, WM_KEYDOWN, VK_RETURN);
            for (int i = 0; i < 50 && IsWindow(box) && IsWindowVisible(box); ++i)
                Sleep(100);
            expect("box closed by Enter", L"yes", IsWindowVisible(box) ? L"no" : L"yes");
            settle();
        }
    } else if (verb == "clipboard") {
        setClipboard(wide(argument));
    } else if (verb == "copied") {
        expectSoon("clipboard", wide(argument), clipboard);
    } else if (verb == "paste" || verb == "copy") {
        post(window, verb == "paste" ? WM_PASTE : WM_COPY, 0);
        settle();
    } else if (verb == "tip") {
        expectSoon("refusal cue", wide(argument), [] {
            HWND tip = topWindowOfProcess(L"tooltips_class32");
            return tip ? textOf(tip) : std::wstring(L"(none)");
        });
    } else if (verb == "focus") {
        HWND expected = control(argument);
        expectSoon("focus", wide(argument), [&] {
            HWND actual = focused();
            return actual == expected
                       ? wide(argument)
                       : L"control " + std::to_wstring(GetDlgCtrlID(actual) - FirstControlId);
        });
    } else if (verb == "command") { // a menu's command, as the displays' menus send it
        PostMessageW(window, WM_COMMAND, std::stoul(argument), 0);
        settle();
    } else if (verb == "tapelines" || verb == "taperows") {
        // The tape's lines, "|" between them; taperows also shows each date line, as "[date]".
        const bool dates = verb == "taperows";
        expectSoon("tape", wide(argument), [dates] {
            HWND tape = FindWindowW(TapeClassName, nullptr);
            HWND list = tape ? GetDlgItem(tape, TapeListId) : nullptr;
            std::wstring items;
            const auto count = list ? SendMessageW(list, LB_GETCOUNT, 0, 0) : 0;
            for (LRESULT row = 0, shown = 0; row < count; ++row) {
                wchar_t text[512] = {};
                SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(text));
                const bool date = SendMessageW(list, LB_GETITEMDATA, row, 0) & DateRow;
                if (!date || dates)
                    items += (shown++ ? L"|" : L"") + std::wstring(date ? L"[date]" : text);
            }
            return tape && IsWindowVisible(tape) ? items : std::wstring(L"(closed)");
        });
    } else if (verb == "tapebuttons") { // the tape's buttons stand apart, inside its window
        expectSoon("tape buttons", L"apart", [] {
            HWND tape = FindWindowW(TapeClassName, nullptr);
            if (!tape || !IsWindowVisible(tape))
                return std::wstring(L"(closed)");
            RECT client{};
            GetClientRect(tape, &client);
            std::vector<RECT> boxes;
            for (int id : {TapeClearId, TapeSaveId, TapePrintId}) {
                RECT box{};
                GetWindowRect(GetDlgItem(tape, id), &box);
                MapWindowPoints(HWND_DESKTOP, tape, reinterpret_cast<POINT*>(&box), 2);
                boxes.push_back(box);
            }
            RECT overlap{};
            for (std::size_t at = 0; at < boxes.size(); ++at) {
                if (IsRectEmpty(&boxes[at])) // made at no size, until the window is laid out
                    return std::wstring(L"not laid out");
                if (boxes[at].left < 0 || boxes[at].right > client.right)
                    return std::wstring(L"outside the window");
                if (at > 0 && IntersectRect(&overlap, &boxes[at - 1], &boxes[at]))
                    return std::wstring(L"overlapping");
            }
            return std::wstring(L"apart");
        });
    } else if (verb == "tapeselect") { // tapeselect:ROW,ROW… selects those rows alone
        HWND list = GetDlgItem(tapeWindow(), TapeListId);
        SendMessageW(list, LB_SETSEL, FALSE, -1);
        for (std::size_t from = 0; from < argument.size();) {
            const std::size_t comma = std::min(argument.find(',', from), argument.size());
            SendMessageW(list, LB_SETSEL, TRUE,
                         std::stol(std::string(argument.substr(from, comma - from))));
            from = comma + 1;
        }
        settle();
    } else if (verb == "tapedelete") { // Delete in the tape
        PostMessageW(tapeWindow(), WM_COMMAND, TapeDeleteId, 0);
        settle();
    } else if (verb == "tapereuse") { // a double click on the line at this index
        HWND tape = tapeWindow();
        HWND list = GetDlgItem(tape, TapeListId);
        auto row = static_cast<LRESULT>(std::stoul(std::string(argument)));
        for (LRESULT at = 0; at <= row; ++at)
            if (SendMessageW(list, LB_GETITEMDATA, at, 0) & DateRow)
                ++row;
        SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
        PostMessageW(tape, WM_COMMAND, MAKEWPARAM(TapeListId, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list));
        settle();
    } else if (verb == "tapeclear") {
        HWND tape = tapeWindow();
        PostMessageW(tape, WM_COMMAND, MAKEWPARAM(TapeClearId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(tape, TapeClearId)));
        settle();
    } else if (verb == "tapeundo") { // Ctrl+Z in the tape: the last clear taken back
        PostMessageW(tapeWindow(), WM_COMMAND, TapeUndoClearId, 0);
        settle();
    } else if (verb == "layout") {
        checkLayout();
    } else if (verb == "wait") {
        Sleep(static_cast<DWORD>(std::stoul(argument)));
    } else if (verb == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        expect("closed", L"exit 0", ended ? L"exit " + std::to_wstring(code) : L"still running");
    } else {
        std::printf("FAIL unknown step %.*s\n", static_cast<int>(text.size()), text.data());
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv) {
    // The steps come from standard input, or from a file when one is named.
    FILE* steps = argc > 1 ? std::fopen(argv[1], "r") : stdin;
    char line[8192];
    while (steps && std::fgets(line, sizeof line, steps)) {
        std::string_view text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        if (!text.empty())
            step(text);
    }
    if (process.hProcess && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process.hProcess, 1);
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
