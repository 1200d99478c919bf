// SPDX-License-Identifier: GPL-3.0-or-later
// The kept tape's reader on any bytes: it never crashes or hangs, what it shows is at most the
// lines asked for, and every record of this version it reads as sound is written back to the
// same text.
#include "tapeformat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const ReadTape tape = readTape(content, 50);
    if (tape.lines.size() > 50 || tape.firstKept > tape.records ||
        tape.kept.size() != tape.records - tape.firstKept)
        std::abort();
    for (const ReadRecord& read : tape.kept) {
        // Earlier versions' records are read as written, and written now as T4 (a removal as
        // T5).
        if (read.read != RecordRead::Sound || read.text.starts_with("T1") ||
            read.text.starts_with("T2") || read.text.starts_with("T3"))
            continue;
        if (encodeRecord(read.record) != read.text)
            std::abort();
    }
    return 0;
}
