// The real host on SDL2: a full screen (or a window) showing the 800 x 600 page, keyboard
// and mouse events turned into the game's input, and the end of the program.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/sdl/host_sdl.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int page_width = 0;
int page_height = 0;
bool fullscreen = false;
bool relative_mouse = false;

double refresh_interval = 1.0 / 60.0;
PageRect page_rect{0, 0, 0, 0, 1.0};
int layout_out_w = 0;  // the renderer output the layout was made for
int layout_out_h = 0;
double pixels_per_point_x = 1.0;  // HiDPI: renderer pixels per window coordinate
double pixels_per_point_y = 1.0;

// The game calls the pump thousands of times a second; the window system is asked at most
// this often.
constexpr double PUMP_INTERVAL = 0.5e-3;
double last_pump = -1.0;

bool has_focus = false;
bool mouse_inside = false;

// Several physical keys share a set-1 code (both Shifts, cursor key and keypad digit); the
// code stays held while any of them is.
bool scancode_held[SDL_NUM_SCANCODES];
int code_held_count[128];
// A click shorter than the game's 0.1 s look would fall between two looks and be lost;
// a release is held back until the button has been down this long.
constexpr double MIN_CLICK = KEY_TAP_HOLD;
int mouse_mask = 0;
int release_pending = 0;
double button_pressed_at[3] = {};
double pump_time = 0.0;      // the clock at the current pump
double motion_rest_x = 0.0;  // page pixels of motion not yet passed on
double motion_rest_y = 0.0;

void update_layout() {
    if (!renderer) return;
    int out_w = 0, out_h = 0, win_w = 0, win_h = 0;
    if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0) return;
    SDL_GetWindowSize(window, &win_w, &win_h);
    layout_out_w = out_w;
    layout_out_h = out_h;
    page_rect = place_page(out_w, out_h, page_width, page_height);
    pixels_per_point_x = win_w > 0 ? double(out_w) / win_w : 1.0;
    pixels_per_point_y = win_h > 0 ? double(out_h) / win_h : 1.0;
}

void update_refresh() {
    SDL_DisplayMode mode;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refresh_interval = 1.0 / mode.refresh_rate;
    else
        refresh_interval = 1.0 / 60.0;
}

// Shows the texture, which always holds the page as last presented. The layout is taken
// afresh each time: after a switch to or from full screen the window manager resizes the
// window a little later, and not always with an event of its own.
void redraw() {
    if (!renderer) return;
    update_layout();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect dst{page_rect.x, page_rect.y, page_rect.w, page_rect.h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

void toggle_fullscreen() {
    if (fullscreen) {
        if (SDL_SetWindowFullscreen(window, 0) == 0) {
            fullscreen = false;
            SDL_SetWindowSize(window, page_width, page_height);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        fullscreen = true;
    }
    update_refresh();
    redraw();
}

void update_pointer() {
    // In relative mode SDL keeps the pointer inside the focused window.
    input_pointer_available(has_focus && (mouse_inside || relative_mouse));
}

void release_keys() {
    std::memset(scancode_held, 0, sizeof scancode_held);
    std::memset(code_held_count, 0, sizeof code_held_count);
    input_release_all();
}

void key_pressed(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) toggle_fullscreen();
        return;
    }
    if (!key.repeat && !scancode_held[sc]) {
        scancode_held[sc] = true;
        const int code = set1_code(sc);
        if (code > 0 && code_held_count[code]++ == 0) input_key_event(code, true);
    }
    // Typed keys repeat with the keyboard's auto-repeat; held state does not.
    const int control = control_char(sc);
    if (control >= 0) input_push_char(control);
    const int extended = extended_code(sc, (key.keysym.mod & KMOD_NUM) != 0);
    if (extended > 0) input_push_extended(extended);
}

void key_released(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES || !scancode_held[sc]) return;
    scancode_held[sc] = false;
    const int code = set1_code(sc);
    if (code > 0 && code_held_count[code] > 0 && --code_held_count[code] == 0)
        input_key_event(code, false);
}

void mouse_moved(const SDL_MouseMotionEvent& motion) {
    motion_rest_x += motion.xrel * pixels_per_point_x / page_rect.scale;
    motion_rest_y += motion.yrel * pixels_per_point_y / page_rect.scale;
    const int dx = int(std::trunc(motion_rest_x));
    const int dy = int(std::trunc(motion_rest_y));
    motion_rest_x -= dx;
    motion_rest_y -= dy;
    if (dx != 0 || dy != 0) input_mouse_motion(dx, dy);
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

void set_buttons(int mask) {
    if (mask == mouse_mask) return;
    mouse_mask = mask;
    input_mouse_buttons(mask);
}

void button_event(const SDL_MouseButtonEvent& button) {
    const int i = button_index(button.button);
    if (i < 0) return;
    const int bit = 1 << i;
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        button_pressed_at[i] = pump_time;
        release_pending &= ~bit;
        set_buttons(mouse_mask | bit);
    } else if (pump_time - button_pressed_at[i] < MIN_CLICK) {
        release_pending |= bit;
    } else {
        set_buttons(mouse_mask & ~bit);
    }
}

void release_held_back_buttons() {
    for (int i = 0; i < 3; ++i) {
        const int bit = 1 << i;
        if ((release_pending & bit) && pump_time - button_pressed_at[i] >= MIN_CLICK) {
            release_pending &= ~bit;
            set_buttons(mouse_mask & ~bit);
        }
    }
}

void close_requested() {
    input_push_extended(EXT_CLOSE);
    host_exit(0);
}

void window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            has_focus = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            release_keys();
            release_pending = 0;
            set_buttons(0);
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
            update_refresh();
            redraw();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            redraw();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            close_requested();
            break;
        default:
            break;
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
        case SDL_DISPLAYEVENT:
            update_refresh();
            break;
        default:
            break;
    }
}

bool create_renderer() {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    // XRGB: the page's pixel layout with the alpha byte ignored, as the page defines it.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                page_width, page_height);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

void close_video() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

}  // namespace

bool host_open_screen(int width, int height) {
    if (window) return true;
    page_width = width;
    page_height = height;
    // The game busy-waits its own timing; a vsync wait inside presenting would stretch it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Motion is scaled to page pixels here, not by the renderer.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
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
    const Uint32 common = SDL_WINDOW_ALLOW_HIGHDPI;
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
    SDL_ShowCursor(SDL_DISABLE);
    relative_mouse = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    update_layout();
    update_refresh();
    const Uint32 flags = SDL_GetWindowFlags(window);
    has_focus = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    mouse_inside = (flags & SDL_WINDOW_MOUSE_FOCUS) != 0;
    update_pointer();
    return true;
}

void host_present(const uint32_t* pixels) {
    if (!texture || !pixels) return;
    SDL_UpdateTexture(texture, nullptr, pixels, page_width * int(sizeof(uint32_t)));
    redraw();
}

double host_refresh_interval() {
    return refresh_interval;
}

void host_pump_events() {
    if (!window) return;
    const double now = raw_clock();
    if (last_pump >= 0.0 && now - last_pump < PUMP_INTERVAL) return;
    last_pump = now;
    pump_time = now;
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < n; ++i) handle_event(events[i]);
    if (release_pending) release_held_back_buttons();
    // A size change that came without an event (window manager, full screen switch).
    int out_w = 0, out_h = 0;
    if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) == 0 &&
        (out_w != layout_out_w || out_h != layout_out_h))
        redraw();
}

void host_mouse_placed(int, int) {
    // Relative mode moves no real pointer; only the motion not yet passed on is dropped.
    motion_rest_x = 0.0;
    motion_rest_y = 0.0;
    if (window) SDL_ShowCursor(SDL_DISABLE);
}

void host_exit(int code) {
    sound_close();
    close_video();
    SDL_Quit();
    std::fflush(nullptr);
    std::exit(code);
}
