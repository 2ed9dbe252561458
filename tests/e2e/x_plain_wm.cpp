// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The plainest window manager: it lets every window map and move and size itself as it asks,
// and ignores everything else, requests for full screen included, as the old window managers
// without the EWMH conventions do (twm, for one). With --fixed it does not even let windows
// move or change their size: they stay as they were mapped. Runs until it is killed; says
// "ready" once it manages the screen.
//   x_plain_wm [--fixed]
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstring>

namespace {

bool other_manager = false;

// A window may be gone before its request is granted; that is no reason to stop.
int ignore_error(Display*, XErrorEvent* error) {
    if (error->request_code == X_ChangeWindowAttributes && error->error_code == BadAccess)
        other_manager = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool fixed = argc == 2 && std::strcmp(argv[1], "--fixed") == 0;
    if (argc > 2 || (argc == 2 && !fixed)) {
        std::fprintf(stderr, "usage: x_plain_wm [--fixed]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_plain_wm: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (other_manager) {
        std::fprintf(stderr, "x_plain_wm: another window manager runs\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            XMapWindow(display, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest && !fixed) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = request.x;
            changes.y = request.y;
            changes.width = request.width;
            changes.height = request.height;
            changes.border_width = request.border_width;
            changes.sibling = request.above;
            changes.stack_mode = request.detail;
            XConfigureWindow(display, request.window, unsigned(request.value_mask), &changes);
        }
    }
}
