// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program: it ends the program the moment it asks the X server to map its
// first window, so that callgrind counts the instructions of a launch up to the window and no
// further.
#include <stdint.h>
#include <unistd.h>

typedef struct {
    unsigned int sequence;
} xcb_void_cookie_t;

xcb_void_cookie_t xcb_map_window(void* connection, uint32_t window) {
    (void)connection;
    (void)window;
    _exit(0);
}
