// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the SDL host asks the X server itself: SDL keeps its own idea of the window's size,
// which goes wrong where no window manager answers its full-screen request.
#include "platform/sdl/host_sdl.h"

#include <SDL.h>

#if GRABO_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>
#endif

namespace {

#if GRABO_X11
// The X connection and window behind an SDL window; false when it is not on X11.
bool x11_of(SDL_Window* window, Display** display, Window* xwindow) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return *display != nullptr;
}

int x_errors = 0;
int count_x_error(Display*, XErrorEvent*) {
    ++x_errors;
    return 0;
}

// A property holding a list of 32-bit values of the given type (windows, atoms).
bool read_list(Display* display, Window w, Atom property, Atom type,
               std::vector<unsigned long>& out) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, property, 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) != Success)
        return false;
    const bool ok = data && actual == type && format == 32;
    if (ok) {
        // Xlib hands out 32-bit items as longs.
        const long* items = reinterpret_cast<const long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return ok;
}

// The window manager's announcement (EWMH) that it does full screen: the root names a
// supporting window that names itself (a window manager gone leaves a stale name behind),
// and the supported states include full screen.
bool announces_full_screen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    std::vector<unsigned long> named, self, supported;
    // Asking a window that is gone is an X error, which would end the program.
    XSync(display, False);
    x_errors = 0;
    const auto previous = XSetErrorHandler(count_x_error);
    const bool read =
        read_list(display, root, check, XA_WINDOW, named) && named.size() == 1 &&
        read_list(display, Window(named[0]), check, XA_WINDOW, self) && self.size() == 1 &&
        self[0] == named[0] &&
        read_list(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, supported);
    XSync(display, False);
    XSetErrorHandler(previous);
    const unsigned long full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    return read && x_errors == 0 &&
           std::find(supported.begin(), supported.end(), full) != supported.end();
}
#endif

}  // namespace

bool x11_window_size(SDL_Window* window, int* w, int* h) {
#if GRABO_X11
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes;
    if (!x11_of(window, &display, &xwindow) || !XGetWindowAttributes(display, xwindow, &attributes))
        return false;
    *w = attributes.width;
    *h = attributes.height;
    return *w > 0 && *h > 0;
#else
    (void)window, (void)w, (void)h;
    return false;
#endif
}

bool x11_full_screen_by_window_manager(SDL_Window* window) {
#if GRABO_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11_of(window, &display, &xwindow)) return true;
    // A window manager, whatever kind, is the one client that redirects the root window's
    // children; the union of all clients' event masks on the root shows it.
    XWindowAttributes root;
    if (!XGetWindowAttributes(display, DefaultRootWindow(display), &root)) return true;
    return (root.all_event_masks & SubstructureRedirectMask) && announces_full_screen(display);
#else
    (void)window;
    return true;
#endif
}
