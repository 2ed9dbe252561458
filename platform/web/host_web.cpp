// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The host in a web page: the 800 x 600 page on one canvas, keys and pointer from the page's
// events, the clock from performance.now(), and the waits that give the browser its turn.
// The game's loops never return to the browser; under ASYNCIFY every wait here unwinds them,
// lets the browser run its events and timers, and rewinds them where they were.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/page_scale.h"
#include "platform/web/host_web.h"

namespace {

int page_width = 0;
int page_height = 0;
bool screen_open = false;
double clock_start = 0.0;

// The canvas's place in CSS pixels and the page's scale in CSS pixels per page pixel.
double css_scale = 1.0;
double canvas_left = 0.0, canvas_top = 0.0;
// The level editor's free pointer (host_pointer_free): no pointer lock, its page position fed
// in.
bool pointer_free_mode = false;

bool has_focus = true;
bool mouse_inside = false;
bool pointer_locked = false;

// Several physical keys share a set-1 code (both Shifts, cursor key and keypad digit); the
// code stays held while any of them is.
std::vector<std::string> keys_held;  // KeyboardEvent.code of every key down
int mouse_mask = 0;

std::vector<uint32_t> shown_page;  // the page as last presented
std::vector<uint8_t> rgba;         // the same as the canvas takes it: R, G, B, A bytes
bool first_picture_shown = false;

// The game loop gives the browser its turn in host_wait_events; a loop that only reads the
// clock would freeze the tab, so the pump yields too once this long has passed without one.
constexpr double YIELD_AT_LEAST_EVERY = 0.1;
double last_yield = 0.0;

// Timers may fire a millisecond or more late, and browsers hold timers set from timers to at
// least 4 ms: a timer sleeps until this long before the deadline, and only when that leaves
// it at least the minimum; the last stretch is spent in short yields.
constexpr int TIMER_SLACK_MS = 2;
constexpr int TIMER_MINIMUM_MS = 4;

}  // namespace

// --- the page in the browser -------------------------------------------------------------

// clang-format off
EM_JS(void, web_place_canvas, (double x, double y, double w, double h), {
    var c = document.getElementById('canvas');
    c.style.left = x + 'px';
    c.style.top = y + 'px';
    c.style.width = w + 'px';
    c.style.height = h + 'px';
});

EM_JS(double, web_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, web_inner_width, (), { return window.innerWidth; });
EM_JS(int, web_inner_height, (), { return window.innerHeight; });

EM_JS(void, web_put_rows, (const uint8_t* pixels, int width, int top, int rows), {
    var c = document.getElementById('canvas');
    var g = c.getContext('2d', {alpha: false});
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + top * width * 4, rows * width * 4);
    g.putImageData(new ImageData(bytes, width, rows), 0, top);
});

EM_JS(void, web_note_first_picture, (), {
    // For measuring: milliseconds from the start of the page's navigation.
    Module.firstPictureMs = performance.now();
    console.log('graboglumps: first picture at ' + Module.firstPictureMs.toFixed(1) + ' ms');
});

EM_JS(void, web_toggle_fullscreen, (), {
    var d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
        (d.exitFullscreen || d.webkitExitFullscreen).call(d);
        return;
    }
    var e = d.documentElement;
    var request = e.requestFullscreen || e.webkitRequestFullscreen;
    if (!request) {
        console.warn('graboglumps: this browser has no full screen');
        return;
    }
    var p = request.call(e);
    if (p && p.catch) p.catch(function(err) { console.warn('graboglumps: no full screen: ' + err); });
});

EM_JS(void, web_request_pointer_lock, (), {
    var c = document.getElementById('canvas');
    if (document.pointerLockElement === c) return;
    if (!c.requestPointerLock) {
        if (!Module.noPointerLockSaid) console.warn('graboglumps: this browser has no pointer lock');
        Module.noPointerLockSaid = true;
        return;
    }
    var p = c.requestPointerLock();
    if (p && p.catch) p.catch(function() {});
});

// A sleep of `ms` milliseconds that input ends early (web_wake, from the event callbacks), as
// the seam asks of host_wait_events.
EM_ASYNC_JS(void, web_sleep_until_input, (int ms), {
    await new Promise(function(resolve) {
        var timer = setTimeout(function() { Module.wakeUp = null; resolve(); }, ms);
        Module.wakeUp = function() { clearTimeout(timer); Module.wakeUp = null; resolve(); };
    });
});
EM_JS(void, web_wake, (), { if (Module.wakeUp) Module.wakeUp(); });

// A yield that comes back as soon as the browser has run what is pending, without the
// minimum delay that browsers put on timers set from timers.
EM_ASYNC_JS(void, web_yield, (), {
    if (!Module.yieldChannel) {
        Module.yieldChannel = new MessageChannel();
        Module.yieldWaiters = [];
        Module.yieldChannel.port1.onmessage = function() { Module.yieldWaiters.shift()(); };
    }
    await new Promise(function(resolve) {
        Module.yieldWaiters.push(resolve);
        Module.yieldChannel.port2.postMessage(0);
    });
});

// The end of the program: a black page, no sound, no pointer lock, no full screen; a key or a
// click starts the game anew. Never returns.
EM_ASYNC_JS(void, web_end_page, (), {
    var c = document.getElementById('canvas');
    c.getContext('2d', {alpha: false}).fillRect(0, 0, c.width, c.height);
    if (document.pointerLockElement && document.exitPointerLock) document.exitPointerLock();
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
    Module.programEnded = true;
    await new Promise(function(resolve) {
        function again(e) {
            if (e.repeat) return;
            window.removeEventListener('keydown', again, true);
            window.removeEventListener('mousedown', again, true);
            resolve();
        }
        window.addEventListener('keydown', again, true);
        window.addEventListener('mousedown', again, true);
    });
    location.reload();
    await new Promise(function() {});
});
// clang-format on

// --- layout and presenting ---------------------------------------------------------------

namespace {

void update_layout() {
    // Laid out in device pixels, so that whole multiples are whole on the screen; the canvas
    // keeps its 800 x 600 pixels and the browser scales them without smoothing.
    const double ratio = web_device_pixel_ratio();
    const int out_w = int(std::lround(web_inner_width() * ratio));
    const int out_h = int(std::lround(web_inner_height() * ratio));
    const PageRect r = place_page(out_w, out_h, page_width, page_height);
    css_scale = r.scale / ratio;
    canvas_left = r.x / ratio;
    canvas_top = r.y / ratio;
    web_place_canvas(r.x / ratio, r.y / ratio, r.w / ratio, r.h / ratio);
}

void update_pointer() {
    input_pointer_available(has_focus && (pointer_locked || mouse_inside));
}

void release_held() {
    keys_held.clear();
    mouse_mask = 0;
    input_release_all();
}

// Whether the text is exactly one character (a typed key, not a name like "ArrowUp").
bool is_one_character(const char* utf8) {
    const size_t n = std::strlen(utf8);
    if (n == 0) return false;
    const unsigned char c = static_cast<unsigned char>(utf8[0]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return n == length;
}

EM_BOOL key_down_event(int, const EmscriptenKeyboardEvent* e, void*) {
    web_audio_unlock();
    web_wake();
    const int k = key_from_dom_code(e->code);
    // Keys the browser wants for itself pass through: with Ctrl or Meta, and the function
    // keys (reload, full screen, developer tools); the game still sees them.
    bool browser_keys = e->ctrlKey || e->metaKey || std::strncmp(e->code, "F", 1) == 0;
    // The editor takes Ctrl with a letter (of the keyboard's layout) and F1 to F10.
    if (input_control_letters_wanted()) {
        const char letter = e->key[0] | 0x20;
        if (e->ctrlKey && !e->altKey && letter >= 'a' && letter <= 'z' && e->key[1] == 0) {
            // Ctrl+V goes on to the browser too: only its paste event hands the page the
            // clipboard.
            if (input_control_letter(letter) && letter != 'v') browser_keys = false;
        }
        if (key_extended_code(k, true) >= EXT_F1 && key_extended_code(k, true) <= EXT_F10)
            browser_keys = false;
    }
    if (key_control_char(k) == 13 && e->altKey) {
        if (!e->repeat) web_toggle_fullscreen();
        return true;
    }
    if (k != 0 && !e->repeat &&
        std::find(keys_held.begin(), keys_held.end(), e->code) == keys_held.end()) {
        keys_held.push_back(e->code);
        input_hold_code(key_game_code(k), true);
    }
    // Typed keys repeat with the keyboard's auto-repeat; held state does not.
    const int control = key_control_char(k);
    if (control >= 0) input_push_char(control);
    // The keypad's keys name a digit with NumLock on and a direction with it off.
    const bool num_lock = std::strncmp(e->code, "Numpad", 6) != 0 || is_one_character(e->key);
    const int extended = key_extended_code(k, num_lock);
    if (extended > 0) input_push_extended(extended);
    if (control < 0 && is_one_character(e->key) && !(e->ctrlKey && !e->altKey) && !e->metaKey)
        for (const char c : utf8_to_cp437(e->key)) input_push_char(static_cast<unsigned char>(c));
    return (k != 0 || is_one_character(e->key)) && !browser_keys;
}

EM_BOOL key_up_event(int, const EmscriptenKeyboardEvent* e, void*) {
    web_wake();
    const auto held = std::find(keys_held.begin(), keys_held.end(), e->code);
    if (held == keys_held.end()) return false;
    keys_held.erase(held);
    input_hold_code(key_game_code(key_from_dom_code(e->code)), false);
    return false;
}

EM_BOOL mouse_move_event(int, const EmscriptenMouseEvent* e, void*) {
    web_wake();
    if (!mouse_inside) {
        mouse_inside = true;
        update_pointer();
    }
    if (pointer_free_mode) {
        input_mouse_position(int(std::floor((e->clientX - canvas_left) / css_scale)),
                             int(std::floor((e->clientY - canvas_top) / css_scale)));
        return false;
    }
    input_mouse_motion_scaled(e->movementX / css_scale, e->movementY / css_scale);
    return false;
}

int button_bit(unsigned short button) {
    switch (button) {
        case 0:
            return 1;  // left
        case 2:
            return 2;  // right
        case 1:
            return 4;  // middle
        default:
            return 0;
    }
}

// A click into the canvas takes the pointer as a relative control.
EM_BOOL canvas_click_event(int, const EmscriptenMouseEvent*, void*) {
    if (!pointer_free_mode) web_request_pointer_lock();
    return false;
}

EM_BOOL mouse_button_event(int type, const EmscriptenMouseEvent* e, void*) {
    web_wake();
    const int bit = button_bit(e->button);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        web_audio_unlock();
        mouse_inside = true;
        update_pointer();
        mouse_mask |= bit;
    } else {
        mouse_mask &= ~bit;
    }
    input_mouse_buttons(mouse_mask);
    return false;
}

EM_BOOL mouse_leave_event(int, const EmscriptenMouseEvent*, void*) {
    mouse_inside = false;
    update_pointer();
    return false;
}

EM_BOOL wheel_event(int, const EmscriptenWheelEvent* e, void*) {
    web_wake();
    // Lines or pixels, a step of the wheel either way.
    const auto step = [](double d) { return d > 0 ? -1 : d < 0 ? 1 : 0; };
    input_mouse_wheel(-step(e->deltaX), step(e->deltaY));
    return pointer_free_mode;
}

EM_BOOL double_click_event(int, const EmscriptenMouseEvent*, void*) {
    if (pointer_free_mode) return false;
    web_toggle_fullscreen();
    return true;
}

EM_BOOL focus_event(int type, const EmscriptenFocusEvent*, void*) {
    has_focus = type == EMSCRIPTEN_EVENT_FOCUS;
    release_held();
    update_pointer();
    return false;
}

EM_BOOL pointer_lock_event(int, const EmscriptenPointerlockChangeEvent* e, void*) {
    pointer_locked = e->isActive;
    input_forget_motion_rest();
    update_pointer();
    return false;
}

EM_BOOL resize_event(int, const EmscriptenUiEvent*, void*) {
    update_layout();
    return false;
}

void listen() {
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* doc = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(win, nullptr, true, key_down_event);
    emscripten_set_keyup_callback(win, nullptr, true, key_up_event);
    emscripten_set_mousemove_callback(doc, nullptr, true, mouse_move_event);
    emscripten_set_mousedown_callback("#canvas", nullptr, true, canvas_click_event);
    emscripten_set_mousedown_callback(doc, nullptr, true, mouse_button_event);
    emscripten_set_mouseup_callback(doc, nullptr, true, mouse_button_event);
    emscripten_set_mouseleave_callback("body", nullptr, true, mouse_leave_event);
    emscripten_set_dblclick_callback("#canvas", nullptr, true, double_click_event);
    emscripten_set_wheel_callback("#canvas", nullptr, true, wheel_event);
    emscripten_set_focus_callback(win, nullptr, true, focus_event);
    emscripten_set_blur_callback(win, nullptr, true, focus_event);
    emscripten_set_pointerlockchange_callback(doc, nullptr, true, pointer_lock_event);
    emscripten_set_resize_callback(win, nullptr, true, resize_event);
}

}  // namespace

bool host_open_screen(int width, int height) {
    if (screen_open) return true;
    screen_open = true;
    page_width = width;
    page_height = height;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    has_focus = EM_ASM_INT({ return document.hasFocus() ? 1 : 0; }) != 0;
    listen();
    update_layout();
    update_pointer();
    return true;
}

void host_present(const uint32_t* pixels) {
    if (!pixels || !screen_open) return;
    // The game marks the page changed whenever it draws, even the same picture again: only
    // rows that really changed go to the canvas, and an unchanged page not at all.
    const size_t row_pixels = size_t(page_width);
    int top = 0, bottom = 0;
    if (!page_take_changed_rows(shown_page, pixels, page_width, page_height, &top, &bottom)) return;
    bool any_colour = false;
    for (size_t i = size_t(top) * row_pixels; i < size_t(bottom + 1) * row_pixels; ++i) {
        const uint32_t p = pixels[i];
        uint8_t* out = &rgba[i * 4];
        out[0] = uint8_t(p >> 16);
        out[1] = uint8_t(p >> 8);
        out[2] = uint8_t(p);
        any_colour = any_colour || (p & 0x00FFFFFFu) != 0;
    }
    web_put_rows(rgba.data(), page_width, top, bottom - top + 1);
    if (any_colour && !first_picture_shown) {
        first_picture_shown = true;
        web_note_first_picture();
    }
}

double host_refresh_interval() {
    return 1.0 / 60.0;
}

double host_clock() {
    return (emscripten_get_now() - clock_start) * 1e-3;
}

// Events arrive through the callbacks above while the game waits; here only the guard
// against a loop that never waits.
void host_pump_events() {
    if (host_clock() - last_yield > YIELD_AT_LEAST_EVERY) host_wait_events(1e-3);
}

// The callbacks take an event into the input state as it comes; a key or the pointer also
// ends the sleep early, so that a program waiting for input sees it at once.
void host_wait_events(double seconds) {
    if (!(seconds > 0.0)) return;
    if (seconds > 1.0) seconds = 1.0;
    const int ms = int(seconds * 1000.0) - TIMER_SLACK_MS;
    if (ms >= TIMER_MINIMUM_MS)
        web_sleep_until_input(ms);
    else
        web_yield();
    last_yield = host_clock();
}

void host_sleep(double seconds) {
    if (!(seconds > 0.0)) return;
    const int ms = int(std::lround(std::min(seconds, 10.0) * 1000.0));
    if (ms >= 1)
        emscripten_sleep(unsigned(ms));
    else
        web_yield();
    last_yield = host_clock();
}

void host_mouse_placed(int, int) {
    // A relative control moves no real pointer (the input code has dropped the motion not yet
    // passed on).
}

// clang-format off
EM_JS(void, web_free_pointer, (), {
    if (document.pointerLockElement && document.exitPointerLock) document.exitPointerLock();
    var c = document.getElementById('canvas');
    c.style.cursor = 'default';
    // The right button is the editor's, not the browser's menu.
    c.oncontextmenu = function(e) { e.preventDefault(); };
});
EM_JS(void, web_unsaved_work, (int unsaved), {
    if (!Module.askBeforeLeaving) {
        Module.askBeforeLeaving = true;
        window.addEventListener('beforeunload', function(e) {
            if (!Module.unsavedWork) return;
            e.preventDefault();
            e.returnValue = true;
        });
    }
    Module.unsavedWork = unsaved != 0;
});
// clang-format on

void host_pointer_free(bool free) {
    pointer_free_mode = free;
    if (free) web_free_pointer();
    input_forget_motion_rest();
    update_pointer();
}

void host_unsaved_work(bool unsaved) {
    web_unsaved_work(unsaved ? 1 : 0);
}

void host_exit(int) {
    web_sound_stop();
    web_end_page();
    __builtin_unreachable();
}

void web_clock_start() {
    clock_start = emscripten_get_now();
    last_yield = 0.0;
}
