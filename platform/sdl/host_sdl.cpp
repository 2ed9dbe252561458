// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The real host on SDL2: a full screen (or a window) showing the 800 x 600 page, keyboard
// and mouse events turned into the game's input, and the end of the program.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/page_scale.h"
#include "platform/sdl/host_sdl.h"
#include "platform/trace.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;  // renderer mode: the page as scaled, the rectangle's size
int texture_w = 0, texture_h = 0;
std::vector<uint32_t> staged;  // renderer mode: the output as scaled, before the upload
// Without a renderer the page is scaled straight into the window's own surface (MIT-SHM on
// X11); this needs no OpenGL, which costs time and memory at start-up and, on a software
// OpenGL, more per picture. GRABO_RENDERER=1 uses the renderer. Either way the page is
// scaled here (page_scale.h), so that both look the same and only changed rows cost time.
bool use_surface = false;
PageScaler scaler;
int page_width = 0;
int page_height = 0;
bool fullscreen = false;
// Full screen made by the host itself: on an X server without a window manager that does full
// screen nobody acts on SDL's request, so the window is put over the whole display instead.
bool covering = false;
// The window's size in pixels as the window system reports it (X11), 0 x 0 where that cannot
// be asked. SDL keeps its own idea, which stays wrong where a request is never answered
// (full screen without a window manager: SDL takes the window for the screen's size while it
// keeps its old one). Asked again at every window event and switch, and now and then.
int real_w = 0, real_h = 0;
constexpr double REAL_SIZE_INTERVAL = 0.25;
double last_real_size = -1.0;

// The pointer: relative mode (SDL keeps the real pointer in the window and hides it) only
// while the window has the focus and the player has not taken the pointer elsewhere; a click
// into the window takes it back. Where relative mode is refused (GRABO_RELATIVE=0 asks for
// that), the real pointer is the game's: its page position is fed in, and a placement by the
// game moves it.
bool relative_mouse = false;
bool relative_refused = false;
bool pointer_taken = true;  // the game starts with the pointer; focus leaving gives it back
int pointer_page_x = 400;   // refused mode: the game's pointer as last fed in
int pointer_page_y = 300;
// The level editor's free pointer (host_pointer_free): shown, never relative, its page
// position fed in.
bool pointer_free_mode = false;

double refresh_interval = 1.0 / 60.0;
// The layout: the scaler made for the output's size, with the page's place in it.
const PageRect& page_rect = scaler.rect;
double pixels_per_point_x = 1.0;  // HiDPI: renderer pixels per window coordinate
double pixels_per_point_y = 1.0;

// While the game spins through the last fraction of a millisecond before a deadline it calls
// the pump often; the window system is asked at most this often.
constexpr double PUMP_INTERVAL = 2e-3;
double last_pump = -1.0;

bool has_focus = false;
bool mouse_inside = false;

// The keys down; several share a set-1 code (both Shifts, cursor key and keypad digit), which
// input_hold_code keeps held while any of them is.
bool scancode_held[SDL_NUM_SCANCODES];
int mouse_mask = 0;  // the buttons down (the game's input holds short clicks back)

std::vector<uint32_t> shown_page;  // the page as last presented

// GRABO_TRACE=1 asks for the start-up and timing traces on stderr.
bool tracing() {
    static const bool on = [] {
        const char* v = SDL_getenv("GRABO_TRACE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

void read_real_size() {
    if (!x11_window_size(window, &real_w, &real_h)) real_w = real_h = 0;
    last_real_size = raw_clock();
}

// What SDL draws into, in pixels: the window's surface, or the renderer's output.
bool drawable_size(int* w, int* h) {
    if (use_surface) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
        SDL_GetWindowSizeInPixels(window, w, h);
#else
        SDL_GetWindowSize(window, w, h);
#endif
        return *w > 0 && *h > 0;
    }
    return renderer && SDL_GetRendererOutputSize(renderer, w, h) == 0;
}

// The size the page is laid out for, from what SDL draws into (drawable_w x drawable_h): the
// window's real size, where it is known, within that (what SDL shows of its drawing is its
// top-left corner when the window is smaller than SDL thinks).
void clip_to_window(int drawable_w, int drawable_h, int* w, int* h) {
    *w = real_w > 0 ? std::min(real_w, drawable_w) : drawable_w;
    *h = real_h > 0 ? std::min(real_h, drawable_h) : drawable_h;
}

// The size of the output in pixels: the page is laid out for it.
bool output_size(int* w, int* h) {
    int drawable_w = 0, drawable_h = 0;
    if (!drawable_size(&drawable_w, &drawable_h)) return false;
    clip_to_window(drawable_w, drawable_h, w, h);
    return true;
}

// The layout for what SDL draws into being drawable_w x drawable_h pixels. In renderer mode
// the texture follows the page's rectangle; false if it cannot be made.
bool update_layout(int drawable_w, int drawable_h) {
    int out_w = 0, out_h = 0;
    clip_to_window(drawable_w, drawable_h, &out_w, &out_h);
    int win_w = 0, win_h = 0;
    SDL_GetWindowSize(window, &win_w, &win_h);
    pixels_per_point_x = win_w > 0 && drawable_w > 0 ? double(drawable_w) / win_w : 1.0;
    pixels_per_point_y = win_h > 0 && drawable_h > 0 ? double(drawable_h) / win_h : 1.0;
    if (out_w == scaler.out_w && out_h == scaler.out_h) return true;
    page_scaler_setup(scaler, out_w, out_h, page_width, page_height);
    if (tracing())
        std::fprintf(stderr,
                     "graboglumps: layout %dx%d pixels in a %dx%d window (%dx%d as SDL has "
                     "it): page at %d,%d, %dx%d\n",
                     out_w, out_h, real_w, real_h, win_w, win_h, page_rect.x, page_rect.y,
                     page_rect.w, page_rect.h);
    if (use_surface) return true;
    staged.assign(size_t(std::max(out_w, 0)) * size_t(std::max(out_h, 0)), 0);
    if (texture && texture_w == page_rect.w && texture_h == page_rect.h) return true;
    if (texture) SDL_DestroyTexture(texture);
    // XRGB: the page's pixel layout with the alpha byte ignored, as the page defines it.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                page_rect.w, page_rect.h);
    texture_w = texture ? page_rect.w : 0;
    texture_h = texture ? page_rect.h : 0;
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

// Output rows [first, end) of the page as last presented, scaled into `out`.
void scale_rows(int first, int end, uint8_t* out, size_t pitch) {
    if (shown_page.size() != size_t(page_width) * size_t(page_height)) return;
    page_scale_rows(scaler, shown_page.data(), first, end, out, pitch);
}

// Surface mode: page rows top..bottom, scaled, into the surface at the page's place.
// Returns the output rows written as [first, end).
std::pair<int, int> copy_rows(SDL_Surface* surface, int top, int bottom) {
    const std::pair<int, int> rows = page_scaler_rows(scaler, top, bottom);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    scale_rows(rows.first, rows.second, static_cast<uint8_t*>(surface->pixels),
               size_t(surface->pitch));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return rows;
}

// Renderer mode: page rows top..bottom, scaled, into the texture.
void upload_rows(int top, int bottom) {
    const std::pair<int, int> rows = page_scaler_rows(scaler, top, bottom);
    if (!texture || rows.first >= rows.second) return;
    const size_t pitch = size_t(scaler.out_w) * sizeof(uint32_t);
    scale_rows(rows.first, rows.second, reinterpret_cast<uint8_t*>(staged.data()), pitch);
    const PageRect& r = page_rect;
    const SDL_Rect changed{0, rows.first - r.y, r.w, rows.second - rows.first};
    SDL_UpdateTexture(texture, &changed,
                      &staged[size_t(rows.first) * size_t(scaler.out_w) + size_t(r.x)], int(pitch));
}

void update_refresh() {
    SDL_DisplayMode mode;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refresh_interval = 1.0 / mode.refresh_rate;
    else
        refresh_interval = 1.0 / 60.0;
}

// Shows the texture, which holds the page as last presented and scaled.
void show_texture() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect dst{page_rect.x, page_rect.y, page_rect.w, page_rect.h};
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

// Shows the whole page as last presented. The layout is taken afresh each time: after a
// switch to or from full screen the window manager resizes the window a little later, and
// not always with an event of its own.
void redraw() {
    if (use_surface) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        update_layout(surface->w, surface->h);
        SDL_FillRect(surface, nullptr, 0);
        copy_rows(surface, 0, page_height - 1);
        SDL_UpdateWindowSurface(window);
        return;
    }
    int drawable_w = 0, drawable_h = 0;
    if (!renderer || !drawable_size(&drawable_w, &drawable_h) ||
        !update_layout(drawable_w, drawable_h))
        return;
    upload_rows(0, page_height - 1);
    show_texture();
}

// Full screen where no window manager makes it: the window put over its display.
bool cover_display() {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
    return true;
}

// Full screen on the desktop's own mode, or a window of the page's size in the middle of
// the display. A window manager is looked for at each switch: one may have come or gone.
void set_fullscreen(bool on) {
    if (on) {
        if (!x11_full_screen_by_window_manager(window)) {
            // SDL's request would only make SDL take the window for the screen's size.
            fullscreen = covering = cover_display();
        } else {
            fullscreen = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        }
    } else if (covering || SDL_SetWindowFullscreen(window, 0) == 0) {
        fullscreen = covering = false;
        SDL_SetWindowSize(window, page_width, page_height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void toggle_fullscreen() {
    set_fullscreen(!fullscreen);
    read_real_size();
    update_refresh();
    redraw();
}

void update_pointer() {
    // In relative mode SDL keeps the pointer inside the focused window.
    input_pointer_available(has_focus && (mouse_inside || relative_mouse));
}

void release_held() {
    std::memset(scancode_held, 0, sizeof scancode_held);
    mouse_mask = 0;
    pad_forget_all();
    input_release_all();
}

void key_pressed(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    const int k = key_from_hid(sc);
    if (key_control_char(k) == 13 && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) toggle_fullscreen();
        return;
    }
    // Ctrl with a letter of the keyboard's layout (the editor's Ctrl+S, Ctrl+Z, ...).
    if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && key.keysym.sym >= 'a' &&
        key.keysym.sym <= 'z')
        input_control_letter(int(key.keysym.sym));
    if (!key.repeat && !scancode_held[sc]) {
        scancode_held[sc] = true;
        input_hold_code(key_game_code(k), true);
    }
    // Typed keys repeat with the keyboard's auto-repeat; held state does not.
    const int control = key_control_char(k);
    if (control >= 0) input_push_char(control);
    const int extended = key_extended_code(k, (key.keysym.mod & KMOD_NUM) != 0);
    if (extended > 0) input_push_extended(extended);
}

void key_released(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES || !scancode_held[sc]) return;
    scancode_held[sc] = false;
    input_hold_code(key_game_code(key_from_hid(sc)), false);
}

// The page pixel under a window position (refused mode), inside the page.
void page_position(int wx, int wy, int* px, int* py) {
    const PageRect& r = page_rect;
    *px = page_pixel_at(wx, pixels_per_point_x, r.x, r.w, page_width);
    *py = page_pixel_at(wy, pixels_per_point_y, r.y, r.h, page_height);
}

void mouse_moved(const SDL_MouseMotionEvent& motion) {
    if (pointer_free_mode) {
        int px = 0, py = 0;
        page_position(motion.x, motion.y, &px, &py);
        input_mouse_position(px, py);
        return;
    }
    if (relative_refused) {
        int px = 0, py = 0;
        page_position(motion.x, motion.y, &px, &py);
        if (px != pointer_page_x || py != pointer_page_y)
            input_mouse_motion(px - pointer_page_x, py - pointer_page_y);
        pointer_page_x = px;
        pointer_page_y = py;
        return;
    }
    input_mouse_motion_scaled(motion.xrel * pixels_per_point_x / page_rect.scale,
                              motion.yrel * pixels_per_point_y / page_rect.scale);
}

int button_index(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Relative mode on or off; a refusal is final (and said once).
void set_relative(bool on) {
    if (pointer_free_mode) on = false;
    if (!relative_refused && on != relative_mouse) {
        if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0) {
            relative_mouse = on;
        } else if (on) {
            relative_refused = true;
            std::fprintf(stderr, "graboglumps: no relative pointer, it is moved instead: %s\n",
                         SDL_GetError());
        }
    }
    // Hidden while the game has the pointer; shown over the window when it is given back.
    SDL_ShowCursor((relative_mouse || relative_refused) && !pointer_free_mode ? SDL_DISABLE
                                                                               : SDL_ENABLE);
}

void button_event(const SDL_MouseButtonEvent& button) {
    const int i = button_index(button.button);
    if (i < 0) return;
    // A click into the window takes the pointer back; the game does not see that click.
    if (button.type == SDL_MOUSEBUTTONDOWN && has_focus && !pointer_taken && !pointer_free_mode) {
        pointer_taken = true;
        set_relative(true);
        update_pointer();
        return;
    }
    if (button.type == SDL_MOUSEBUTTONDOWN)
        mouse_mask |= 1 << i;
    else
        mouse_mask &= ~(1 << i);
    input_mouse_buttons(mouse_mask);
}

void close_requested() {
    if (input_close_request()) host_exit(0);
}

void window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            has_focus = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!has_focus) pointer_taken = false;
            set_relative(has_focus && pointer_taken);
            release_held();
            update_pointer();
            break;
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            mouse_inside = w.event == SDL_WINDOWEVENT_ENTER;
            update_pointer();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            read_real_size();
            update_refresh();
            redraw();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            // A window that grows is exposed anew, also when SDL already took it for the
            // new size and reports no resize.
            read_real_size();
            redraw();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            close_requested();
            break;
        default:
            break;
    }
}

PadButton pad_button_of(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::south;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::east;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::west;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::north;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::dpad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::dpad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::dpad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::dpad_right;
        default:
            return PadButton::other;
    }
}

PadAxis pad_axis_of(uint8_t axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::left_x;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::left_y;
        default:
            return PadAxis::other;
    }
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            close_requested();
            break;
        case SDL_WINDOWEVENT:
            window_event(e.window);
            break;
        case SDL_KEYDOWN:
            key_pressed(e.key);
            break;
        case SDL_KEYUP:
            key_released(e.key);
            break;
        case SDL_TEXTINPUT:
            for (const char c : utf8_to_cp437(e.text.text))
                input_push_char(static_cast<unsigned char>(c));
            break;
        case SDL_MOUSEMOTION:
            mouse_moved(e.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button_event(e.button);
            break;
        case SDL_MOUSEWHEEL: {
            const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            input_mouse_wheel(flip * e.wheel.x, flip * e.wheel.y);
            break;
        }
        case SDL_DISPLAYEVENT:
            update_refresh();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Opened once: the events of an open controller arrive by themselves.
            if (!SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(e.cdevice.which)))
                SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            pad_deliver(pad_removed(e.cdevice.which), input_hold_code);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad_deliver(pad_button(e.cbutton.which, pad_button_of(e.cbutton.button),
                                   e.cbutton.state == SDL_PRESSED),
                        input_hold_code);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pad_deliver(pad_axis(e.caxis.which, pad_axis_of(e.caxis.axis), e.caxis.value),
                        input_hold_code);
            break;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED:
            if (!e.adevice.iscapture) sound_device_changed(e.type == SDL_AUDIODEVICEADDED);
            break;
        default:
            break;
    }
}

// The window's surface when it holds 32-bit pixels laid out as the page's. The format is
// asked before the surface is taken: a window that has handed out its surface refuses a
// renderer from SDL 2.28 on.
bool use_window_surface() {
    const char* force = SDL_getenv("GRABO_RENDERER");
    if (force && *force && std::strcmp(force, "0") != 0) return false;
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    const Uint32 f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

bool create_renderer() {
    use_surface = use_window_surface();
    if (use_surface) return true;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    int drawable_w = 0, drawable_h = 0;
    return drawable_size(&drawable_w, &drawable_h) && update_layout(drawable_w, drawable_h);
}

void close_video() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    texture_w = texture_h = 0;
    scaler = PageScaler();
    fullscreen = covering = false;
    real_w = real_h = 0;
}

}  // namespace

bool host_open_screen(int width, int height) {
    if (window) return true;
    trace_enable(tracing());
    page_width = width;
    page_height = height;
    // The game busy-waits its own timing; a vsync wait inside presenting would stretch it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window's surface is made with the window system's own means, not with OpenGL:
    // probing OpenGL alone takes longer than the whole rest of the start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Motion is scaled to page pixels here, not by the renderer.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    // SDL's own handlers would turn Ctrl+C and SIGTERM into a quit event, which nothing reads
    // without a display: they end the program at once instead (the high score list is saved
    // whenever it changes).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sound_open();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "graboglumps: no display: %s\n", SDL_GetError());
        return false;
    }
    // With no display SDL falls back to drawing off screen, where no one sees the page and
    // no key or pointer ever arrives: that is no display, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        std::fprintf(stderr, "graboglumps: no display\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Made hidden, so that full screen is in place when the window first shows: asked of the
    // window manager (SDL does that when it shows the window), or, where none makes it, made
    // here. The renderer comes first: for OpenGL SDL makes the window anew, at its first place.
    const Uint32 common = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow("GRABOGLUMPS", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, common | SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreen = window != nullptr;
    if (!window)
        window = SDL_CreateWindow("GRABOGLUMPS", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, common);
    if (!window || !create_renderer()) {
        std::fprintf(stderr, "graboglumps: no display: %s\n", SDL_GetError());
        close_video();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (fullscreen && !x11_full_screen_by_window_manager(window)) {
        SDL_SetWindowFullscreen(window, 0);
        fullscreen = false;
        set_fullscreen(true);
    }
    SDL_ShowWindow(window);
    read_real_size();
    if (use_surface) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window))
            update_layout(surface->w, surface->h);
    }
    update_refresh();
    const Uint32 flags = SDL_GetWindowFlags(window);
    has_focus = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    mouse_inside = (flags & SDL_WINDOW_MOUSE_FOCUS) != 0;
    const char* relative = SDL_getenv("GRABO_RELATIVE");
    relative_refused = relative && std::strcmp(relative, "0") == 0;
    // Asked for before the focus comes: SDL applies it when the window gets the focus.
    set_relative(true);
    update_pointer();
    // Controllers present now and plugged in later come as device events. SDL would poll
    // them every millisecond while the game waits for its next deadline; they are read at
    // each pump instead, which is at the latest when the game looks at its keys.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "graboglumps: no game controllers: %s\n", SDL_GetError());
    return true;
}

namespace {

// GRABO_TRACE=1: the wall-clock time at which the first picture (the first page that is
// not all black) is presented goes to stderr, for measuring the start-up time.
void trace_first_picture(const uint32_t* pixels, size_t count) {
    static bool reported = false;
    if (!tracing() || reported) return;
    for (size_t i = 0; i < count; ++i)
        if (pixels[i] & 0x00FFFFFFu) {
            reported = true;
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "graboglumps: first picture at %lld.%09ld\n",
                         static_cast<long long>(now.tv_sec), now.tv_nsec);
            return;
        }
}

}  // namespace

void host_present(const uint32_t* pixels) {
    if (!pixels || !window || !(use_surface || renderer)) return;
    // The game marks the page changed whenever it draws, even when it draws the same
    // picture again (the menu does so all the time): only rows that really changed are
    // scaled and sent, and an unchanged page is not presented at all.
    int top = 0, bottom = 0;
    if (!page_take_changed_rows(shown_page, pixels, page_width, page_height, &top, &bottom)) return;
    if (use_surface) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        int out_w = 0, out_h = 0;
        clip_to_window(surface->w, surface->h, &out_w, &out_h);
        if (out_w != scaler.out_w || out_h != scaler.out_h) {
            redraw();
        } else {
            const std::pair<int, int> out = copy_rows(surface, top, bottom);
            const SDL_Rect changed{page_rect.x, out.first, page_rect.w, out.second - out.first};
            if (changed.h > 0) SDL_UpdateWindowSurfaceRects(window, &changed, 1);
        }
    } else {
        int out_w = 0, out_h = 0;
        if (!output_size(&out_w, &out_h) || out_w != scaler.out_w || out_h != scaler.out_h) {
            redraw();
        } else {
            upload_rows(top, bottom);
            show_texture();
        }
    }
    trace_first_picture(pixels, size_t(page_width) * size_t(page_height));
}

double host_refresh_interval() {
    return refresh_interval;
}

void host_pump_events() {
    if (!window) return;
    const double now = raw_clock();
    if (last_pump >= 0.0 && now - last_pump < PUMP_INTERVAL) return;
    last_pump = now;
    SDL_GameControllerUpdate();
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < n; ++i) handle_event(events[i]);
    // A size change that came without an event (window manager, full screen switch).
    if (now - last_real_size >= REAL_SIZE_INTERVAL) read_real_size();
    int out_w = 0, out_h = 0;
    if (output_size(&out_w, &out_h) && (out_w != scaler.out_w || out_h != scaler.out_h)) redraw();
}

bool host_event_wait(int ms) {
    if (!window) {
        SDL_Delay(Uint32(ms));
        return false;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return false;
    handle_event(e);
    last_pump = -1.0;  // the events behind it are taken at the next pump, not 2 ms later
    return true;
}

void host_mouse_placed(int x, int y) {
    // Relative mode moves no real pointer (the input code has dropped the motion not yet
    // passed on).
    pointer_page_x = x;
    pointer_page_y = y;
    if (!window || !relative_refused || !has_focus || !pointer_taken) return;
    // Without relative mode the real pointer goes where the game put its own, so that it
    // never rests at a screen edge; the motion this makes lands on the page pixel already
    // fed in, and passes on nothing.
    const PageRect& r = page_rect;
    const int wx = window_coordinate_at(x, pixels_per_point_x, r.x, r.w, page_width);
    const int wy = window_coordinate_at(y, pixels_per_point_y, r.y, r.h, page_height);
    SDL_WarpMouseInWindow(window, wx, wy);
}

void host_text_input(bool) {
    // SDL delivers typed text (SDL_TEXTINPUT, input methods included) all the time.
}

void host_pointer_free(bool free) {
    pointer_free_mode = free;
    if (!free) pointer_taken = true;
    if (window) {
        if (free && relative_mouse) {
            SDL_SetRelativeMouseMode(SDL_FALSE);
            relative_mouse = false;
        }
        set_relative(has_focus && pointer_taken);
        // The pointer is where the system shows it.
        if (free) {
            int wx = 0, wy = 0, px = 0, py = 0;
            SDL_GetMouseState(&wx, &wy);
            page_position(wx, wy, &px, &py);
            input_mouse_position(px, py);
        }
        update_pointer();
    }
}

void host_unsaved_work(bool) {
    // The window's close request reaches the program, which asks.
}

void host_exit(int code) {
    sound_close();
    close_video();
    SDL_Quit();
    std::fflush(nullptr);
    std::exit(code);
}
