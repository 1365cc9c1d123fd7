// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
/* Prints the text of an X selection, so that a scenario can read a text box back: select its text, copy
 * it, and run this.
 *
 *   tesmar_selection [--timeout SECONDS] [CLIPBOARD|PRIMARY]
 *
 * Prints the text (UTF-8) without a newline added and exits 0. Exit status: 2 when nobody answered within
 * the timeout (5 s), 3 when the selection has no owner or its owner refused, 1 on other errors.
 */
#define _POSIX_C_SOURCE 200809L

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <xcb/xcb.h>

#include "xtool.h"

int main(int argc, char **argv)
{
    const char *selection_name = "CLIPBOARD";
    double timeout_ms = 5000.0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout_ms = atof(argv[++i]) * 1000.0;
        else if (argv[i][0] != '-')
            selection_name = argv[i];
        else {
            fprintf(stderr, "usage: tesmar_selection [--timeout SECONDS] [CLIPBOARD|PRIMARY]\n");
            return 1;
        }
    }

    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "tesmar_selection: cannot connect to the X server (DISPLAY=%s)\n", getenv("DISPLAY"));
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, NULL);
    xcb_atom_t selection = intern(c, selection_name);
    xcb_atom_t utf8 = intern(c, "UTF8_STRING");
    xcb_atom_t property = intern(c, "TESMAR_SELECTION");
    xcb_convert_selection(c, window, selection, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    double deadline = now_ms() + timeout_ms;
    struct pollfd pfd = {.fd = xcb_get_file_descriptor(c), .events = POLLIN};
    for (;;) {
        xcb_generic_event_t *ev;
        while ((ev = xcb_poll_for_event(c)) != NULL) {
            if ((ev->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                xcb_selection_notify_event_t *sn = (xcb_selection_notify_event_t *)ev;
                if (sn->property == XCB_ATOM_NONE) {
                    fprintf(stderr, "tesmar_selection: %s has no owner, or its owner refused\n", selection_name);
                    free(ev);
                    return 3;
                }
                xcb_get_property_reply_t *r = xcb_get_property_reply(
                    c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), NULL);
                if (!r) {
                    free(ev);
                    return 1;
                }
                fwrite(xcb_get_property_value(r), 1, (size_t)xcb_get_property_value_length(r), stdout);
                free(r);
                free(ev);
                xcb_disconnect(c);
                return 0;
            }
            free(ev);
        }
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "tesmar_selection: lost the X connection\n");
            return 1;
        }
        double left = deadline - now_ms();
        if (left <= 0) {
            fprintf(stderr, "tesmar_selection: no answer for %s within %.0f ms\n", selection_name, timeout_ms);
            return 2;
        }
        poll(&pfd, 1, (int)left + 1);
    }
}
