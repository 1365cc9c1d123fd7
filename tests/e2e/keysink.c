// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
/* Another program for the user to work in: a plain window that takes the keyboard focus when clicked, and
 * writes down what it got, so that a scenario can tell where a key went.
 *
 *   tesmar_keysink X Y
 *
 * Maps a 300 x 100 window titled "keysink" at X,Y and prints, one line each, flushed:
 *   window 0x00a00001          once, when the window is created
 *   button TIME                each button press in it (X server time)
 *   key KEYCODE TIME           each key press it receives
 * As a well-behaved client it keeps _NET_WM_USER_TIME at the time of the user's latest press in it, which is
 * how window managers learn that the user works here. Runs until it is killed or the display goes.
 */
#define _POSIX_C_SOURCE 200809L

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include "xtool.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: tesmar_keysink X Y\n");
        return 1;
    }
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "tesmar_keysink: cannot connect to the X server (DISPLAY=%s)\n", getenv("DISPLAY"));
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, (int16_t)atoi(argv[1]), (int16_t)atoi(argv[2]),
                      300, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    static const char title[] = "keysink";
    static const char wm_class[] = "keysink\0Keysink";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1,
                        title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, intern(c, "_NET_WM_NAME"), intern(c, "UTF8_STRING"), 8,
                        sizeof title - 1, title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wm_class,
                        wm_class);
    /* WM_HINTS: the input field set and true, so that the window manager gives it the focus. */
    const uint32_t hints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    /* Placed where asked (USPosition). */
    uint32_t size_hints[18] = {0};
    size_hints[0] = 1;
    size_hints[1] = (uint32_t)atoi(argv[1]);
    size_hints[2] = (uint32_t)atoi(argv[2]);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        size_hints);
    const uint32_t pid = (uint32_t)getpid();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, intern(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    const xcb_atom_t user_time = intern(c, "_NET_WM_USER_TIME");
    xcb_map_window(c, window);
    xcb_flush(c);
    printf("window 0x%08x\n", window);
    fflush(stdout);

    xcb_generic_event_t *ev;
    while ((ev = xcb_wait_for_event(c)) != NULL) {
        xcb_timestamp_t time = 0;
        switch (ev->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
            time = ((xcb_button_press_event_t *)ev)->time;
            printf("button %u\n", time);
            break;
        case XCB_KEY_PRESS:
            time = ((xcb_key_press_event_t *)ev)->time;
            printf("key %u %u\n", ((xcb_key_press_event_t *)ev)->detail, time);
            break;
        default:
            break;
        }
        if (time) {
            fflush(stdout);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, user_time, XCB_ATOM_CARDINAL, 32, 1, &time);
            xcb_flush(c);
        }
        free(ev);
    }
    return 0;
}
