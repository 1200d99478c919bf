#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the picture and the window icon from tarvenzo.svg at every size the window asks for:
# the 32-pixel picture at scales 1, 1.5, 2 and 3, and icon sizes up to 256. The PNGs are
# committed, so building needs no SVG renderer. Needs rsvg-convert (Debian's librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 96 128 256; do
    rsvg-convert --width "$size" --height "$size" tarvenzo.svg --output "tarvenzo-$size.png"
done
