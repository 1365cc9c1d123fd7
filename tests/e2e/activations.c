// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
/* The requests for the keyboard focus that programs send the window manager, written down as they pass.
 *
 *   tesmar_activations
 *       prints "ready" once it watches, then for each _NET_ACTIVE_WINDOW message sent to the root window:
 *       request WINDOW SOURCE TIME      (window as 0x%08x; source 1 an application, 2 a pager; X server time)
 *       and runs until it is killed or the display goes.
 *   tesmar_activations --announce ID NAME
 *       tells the window manager that a launch with the startup id ID of the program NAME began (the
 *       startup-notification "new:" message a launcher sends), and exits.
 * Every line is flushed at once.
 */
#define _POSIX_C_SOURCE 200809L

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <xcb/xcb.h>

#include "xtool.h"

static void announce(xcb_connection_t *c, xcb_window_t root, const char *id, const char *name)
{
    char text[512];
    const int length = snprintf(text, sizeof text, "new: ID=\"%s\" NAME=\"%s\" BIN=\"%s\" SCREEN=0", id, name, name);
    if (length < 0 || (size_t)length >= sizeof text) {
        fprintf(stderr, "tesmar_activations: the id is too long\n");
        exit(1);
    }
    const xcb_atom_t begin = intern(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = intern(c, "_NET_STARTUP_INFO");
    /* In pieces of 20 bytes, the terminating zero byte included. */
    for (int sent = 0; sent <= length; sent += 20) {
        xcb_client_message_event_t event;
        memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? begin : more;
        const int piece = length + 1 - sent < 20 ? length + 1 - sent : 20;
        memcpy(event.data.data8, text + sent, (size_t)piece);
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, (const char *)&event);
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
}

int main(int argc, char **argv)
{
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "tesmar_activations: cannot connect to the X server (DISPLAY=%s)\n", getenv("DISPLAY"));
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (argc == 4 && strcmp(argv[1], "--announce") == 0) {
        announce(c, root, argv[2], argv[3]);
        xcb_disconnect(c);
        return 0;
    }
    if (argc != 1) {
        fprintf(stderr, "usage: tesmar_activations [--announce ID NAME]\n");
        return 1;
    }
    const xcb_atom_t active = intern(c, "_NET_ACTIVE_WINDOW");
    /* Programs send the request to the root with substructure masks (EWMH), some with the structure one. */
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_generic_error_t *err =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (err) {
        fprintf(stderr, "tesmar_activations: cannot select events on the root window (error %d)\n", err->error_code);
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    xcb_generic_event_t *ev;
    while ((ev = xcb_wait_for_event(c)) != NULL) {
        if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const xcb_client_message_event_t *m = (const xcb_client_message_event_t *)ev;
            if (m->type == active && m->format == 32) {
                printf("request 0x%08x %u %u\n", m->window, m->data.data32[0], m->data.data32[1]);
                fflush(stdout);
            }
        }
        free(ev);
    }
    return 0;
}
