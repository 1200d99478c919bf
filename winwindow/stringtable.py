#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the Windows window's string tables: words.h (an enum of string ids) and words.rc (an
English and an Italian STRINGTABLE), from words.list and the Qt window's Italian translation, so
that both windows say the same words.

usage: stringtable.py WORDS_LIST TS_FILE OUT_HEADER OUT_RC
"""
import sys
import xml.etree.ElementTree as ElementTree


def rc_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n")
    return '"' + escaped + '"'


def main():
    words_list, ts_file, out_header, out_rc = sys.argv[1:]
    words = []
    with open(words_list, encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                name, text = line.split("\t", 1)
                words.append((name, text.replace("\\n", "\n")))

    # The calculator's own words first, then the other windows' (the tape's).
    italian = {}
    contexts = sorted(ElementTree.parse(ts_file).getroot().iter("context"),
                      key=lambda context: context.findtext("name") != "Calculator")
    for context in contexts:
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.text and \
                    translation.get("type") not in ("unfinished", "obsolete", "vanished"):
                italian.setdefault(message.findtext("source"), translation.text)
    missing = [text for _, text in words if text not in italian]
    if missing:
        sys.exit("stringtable.py: no Italian for: " + "; ".join(missing))

    with open(out_header, "w", encoding="utf-8") as header:
        header.write("// Made by stringtable.py from words.list: the ids of the window's words.\n"
                     "#pragma once\n\nenum class Word : unsigned {\n")
        for index, (name, _) in enumerate(words):
            header.write(f"    {name} = {100 + index},\n")
        header.write("};\n")
    with open(out_rc, "w", encoding="utf-8") as rc:
        rc.write("// Made by stringtable.py from words.list and the Italian translation.\n"
                 "#pragma code_page(65001)\n")
        for language, texts in (("LANG_ENGLISH, SUBLANG_NEUTRAL", dict(words)),
                                ("LANG_ITALIAN, SUBLANG_NEUTRAL",
                                 {name: italian[text] for name, text in words})):
            rc.write(f"\nLANGUAGE {language}\nSTRINGTABLE\nBEGIN\n")
            for index, (name, _) in enumerate(words):
                rc.write(f"    {100 + index} {rc_string(texts[name])}\n")
            rc.write("END\n")


if __name__ == "__main__":
    main()
