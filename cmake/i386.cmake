# SPDX-License-Identifier: GPL-3.0-or-later
# The number text and the core, with their tests, as 32-bit x86 (Debian's i386), on an amd64
# machine: GCC's multilib (-m32) and GMP from Debian's multiarch (libgmp-dev:i386). What a 32-bit
# long changes (GMP's own conversions take one) shows here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(TARVENZO_CORE_ONLY ON CACHE BOOL "" FORCE)
