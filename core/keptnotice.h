// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// What the user is told about the kept tape; each front end owns its words.
enum class KeptTapeNotice {
    LinesSetAside,     // some lines could not be read: moved to `path`, `lines` of them
    FileSetAside,      // nothing in the file could be read (another format): moved to `path`
    NewerFileSetAside, // written by a newer Tarvenzo: moved, untouched, to `path`
    SetAsideFailed,    // damage found but not moved (`reason`): not kept this session
    Unreadable,        // the file cannot be read (`reason`): left alone, not kept this session
    NotAFile,          // a folder, FIFO or device has the tape's name: not kept this session
    NoFolder,          // there is no folder for the user's data: not kept
    WriteFailed,       // a line could not be written (`reason`): kept here, tried again
    WritingAgain,      // the lines that waited are written
};
struct KeptTapeEvent {
    KeptTapeNotice notice;
    std::filesystem::path path;
    std::size_t lines = 0;
    std::string reason;

    friend bool operator==(const KeptTapeEvent&, const KeptTapeEvent&) = default;
};

// Where the user's tape is kept: $XDG_DATA_HOME/tarvenzo (an absolute one; else
// $HOME/.local/share/tarvenzo), or %LOCALAPPDATA%\Tarvenzo on Windows; none when the
// environment names no absolute folder.
std::optional<std::filesystem::path> keptTapeFolder();
