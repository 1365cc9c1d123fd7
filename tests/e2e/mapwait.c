// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a command and reports how long it took until its first window was mapped, and drawn.
 *
 *   tesmar_mapwait [--kill] [--any-window] [--damage] [--timeout SECONDS] -- COMMAND [ARG...]
 *
 * On success prints one shell-readable line on stdout and exits 0:
 *   map_ms=123.456 pid=4242 window=0x00a00003
 *   map_ms=123.456 damage_ms=125.789 pid=4242 window=0x00a00003      (with --damage)
 * map_ms runs from just before fork() to the MapNotify of the first window whose _NET_WM_PID is the
 * child's pid (with --any-window: of the first window mapped among those created after the start,
 * which under a window manager may be a frame). damage_ms runs to the first DAMAGE event on that window:
 * the moment its first contents reached the screen. The child keeps
 * running unless --kill is given. The child's stdout is sent to stderr, so that a caller reading our
 * stdout through a pipe is not held open by the child.
 * Exit status: 2 on a timeout, 3 if the child exited before mapping a window, 1 on other errors.
 */
#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "xtool.h"

/* The window's _NET_WM_PID, or 0 when it has none (or is gone). */
static uint32_t window_pid(xcb_connection_t *c, xcb_window_t w, xcb_atom_t net_wm_pid)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
    uint32_t pid = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        memcpy(&pid, xcb_get_property_value(r), sizeof pid);
    free(r);
    return pid;
}

/* Ends the child: SIGTERM, then SIGKILL if it is still there after two seconds. */
static void end_child(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child)
            return;
        struct timespec ten_ms = {0, 10 * 1000 * 1000};
        nanosleep(&ten_ms, NULL);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

static void usage(void)
{
    fprintf(stderr,
            "usage: tesmar_mapwait [--kill] [--any-window] [--damage] [--timeout SECONDS] -- COMMAND [ARG...]\n");
    exit(1);
}

int main(int argc, char **argv)
{
    bool kill_after = false;
    bool any_window = false;
    bool damage = false;
    double timeout_ms = 30000.0;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--kill") == 0)
            kill_after = true;
        else if (strcmp(argv[i], "--any-window") == 0)
            any_window = true;
        else if (strcmp(argv[i], "--damage") == 0)
            damage = true;
        else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout_ms = atof(argv[++i]) * 1000.0;
        else if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else
            usage();
    }
    if (i >= argc)
        usage();
    char **command = argv + i;

    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "tesmar_mapwait: cannot connect to the X server (DISPLAY=%s)\n", getenv("DISPLAY"));
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_atom_t net_wm_pid = intern(c, "_NET_WM_PID");
    uint8_t damage_event = 0;
    if (damage) {
        const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (!ext || !ext->present) {
            fprintf(stderr, "tesmar_mapwait: the X server has no DAMAGE extension\n");
            return 1;
        }
        damage_event = ext->first_event + XCB_DAMAGE_NOTIFY;
        /* The extension answers nothing before its version has been asked. */
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    }

    /* The selection must be in force before the child can create anything, hence the checked round trip. */
    uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *err =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &root_mask));
    if (err) {
        fprintf(stderr, "tesmar_mapwait: cannot select events on the root window (error %d)\n", err->error_code);
        return 1;
    }

    double start = now_ms();
    pid_t child = fork();
    if (child < 0) {
        perror("tesmar_mapwait: fork");
        return 1;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(c));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        fprintf(stderr, "tesmar_mapwait: cannot run %s: %s\n", command[0], strerror(errno));
        _exit(127);
    }

    /* A client window is created as a child of the root; a window manager then reparents it into a frame
     * and maps it there, out of sight of the root's substructure events. So every new top-level window is
     * watched by itself as well, and its own MapNotify counts wherever it has been moved to. With --damage
     * each one gets a damage object at once, before anything can be drawn into it. */
    xcb_window_t created[1024];
    double drawn_at[1024];
    size_t n_created = 0;
    xcb_window_t mapped = XCB_NONE; /* the child's window, once mapped */
    double mapped_at = 0;
    int status = 0;
    double deadline = start + timeout_ms;
    struct pollfd pfd = {.fd = xcb_get_file_descriptor(c), .events = POLLIN};
    for (;;) {
        xcb_generic_event_t *ev;
        while ((ev = xcb_poll_for_event(c)) != NULL) {
            uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                xcb_create_notify_event_t *cn = (xcb_create_notify_event_t *)ev;
                if (cn->parent == root) {
                    if (n_created < sizeof created / sizeof created[0]) {
                        drawn_at[n_created] = -1;
                        created[n_created++] = cn->window;
                    }
                    uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(c, cn->window, XCB_CW_EVENT_MASK, &mask);
                    if (damage)
                        xcb_damage_create(c, xcb_generate_id(c), cn->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(c);
                }
            } else if (damage && type == damage_event) {
                xcb_damage_notify_event_t *dn = (xcb_damage_notify_event_t *)ev;
                double at = now_ms();
                for (size_t k = 0; k < n_created; ++k)
                    if (created[k] == dn->drawable && drawn_at[k] < 0)
                        drawn_at[k] = at;
            } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
                xcb_map_notify_event_t *mn = (xcb_map_notify_event_t *)ev;
                /* Our own selection on the window delivers it with event == window; the root's copy has
                 * event == root. Either one is the moment it was mapped. */
                double at = now_ms();
                bool is_new = false;
                for (size_t k = 0; k < n_created && !is_new; ++k)
                    is_new = created[k] == mn->window;
                if (is_new && (any_window || window_pid(c, mn->window, net_wm_pid) == (uint32_t)child)) {
                    mapped = mn->window;
                    mapped_at = at;
                }
            }
            /* Errors (a window that was gone before we could select on it) are expected and ignored. */
            free(ev);
        }
        if (mapped != XCB_NONE) {
            double drawn = -1;
            for (size_t k = 0; k < n_created; ++k)
                if (created[k] == mapped)
                    drawn = drawn_at[k];
            if (!damage || drawn >= 0) {
                if (damage)
                    printf("map_ms=%.3f damage_ms=%.3f pid=%ld window=0x%08x\n", mapped_at - start, drawn - start,
                           (long)child, mapped);
                else
                    printf("map_ms=%.3f pid=%ld window=0x%08x\n", mapped_at - start, (long)child, mapped);
                fflush(stdout);
                xcb_disconnect(c);
                if (kill_after)
                    end_child(child);
                return 0;
            }
        }
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "tesmar_mapwait: lost the X connection\n");
            end_child(child);
            return 1;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "tesmar_mapwait: %s exited (status %d) before mapping a window\n", command[0],
                    WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            return 3;
        }
        double left = deadline - now_ms();
        if (left <= 0) {
            fprintf(stderr, "tesmar_mapwait: no window %s within %.0f ms\n", mapped ? "drawn" : "mapped", timeout_ms);
            end_child(child);
            return 2;
        }
        /* The poll is bounded so that the child's exit is noticed even when no X event comes. */
        poll(&pfd, 1, left < 20 ? (int)left + 1 : 20);
    }
}
