// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The host in a web page: the 800 x 600 page scaled into one canvas of the screen's own
// pixels, keys, typed text and pointer from the page's events, the clock from
// performance.now(), and the waits that give the browser its turn.
// The game's loops never return to the browser; under ASYNCIFY every wait here unwinds them,
// lets the browser run its events and timers, and rewinds them where they were.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/gamepad_web.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/page_scale.h"
#include "platform/screen.h"
#include "platform/timer_wait.h"
#include "platform/touch_layout.h"
#include "platform/touch_stick.h"
#include "platform/trace.h"
#include "platform/web/host_web.h"

namespace {

int page_width = 0;
int page_height = 0;
bool page_open = false;
double clock_start = 0.0;

// ?trace in the address: the timing trace (platform/trace.h) in the console. Its lines are
// kept and written while the game sleeps: a line written at once takes some 50 us of the game.
bool tracing = false;
std::string trace_kept;
constexpr size_t TRACE_KEPT_MOST = 1 << 20;

// The canvas covers the window and has the screen's own pixels (its CSS size times the
// device pixel ratio, as the browser counts them), so the browser shows it unscaled; the page
// is scaled into it here, by the desktop hosts' scaler, within an area of the canvas that
// leaves room for the touch screen's buttons where they are shown (platform/touch_layout.h).
PageScaler scaler;  // for the page's area: its output is the area, not the whole canvas
int canvas_w = 0, canvas_h = 0;
Box page_area{0, 0, 0, 0};
double css_scale = 1.0;             // CSS pixels per page pixel (pointer motion)
double page_left = 0.0;             // the page's left edge in CSS pixels (the free pointer)
double page_top = 0.0;              // and its top edge
std::vector<uint32_t> shown_page;   // the page as last presented, 0xAARRGGBB
std::vector<uint32_t> page_rgba;    // the same in the canvas's byte order (R, G, B, A), opaque
std::vector<uint32_t> canvas_rgba;  // the canvas's pixels, R, G, B, A bytes
bool first_picture_shown = false;

// The level editor's free pointer (host_pointer_free): no pointer lock, its page position fed
// in.
bool pointer_free_mode = false;

bool has_focus = true;
bool mouse_inside = false;
bool pointer_locked = false;
bool program_ended = false;

// Several physical keys share a set-1 code (both Shifts, cursor key and keypad digit); the
// code stays held while any of them is.
std::vector<std::string> keys_held;  // KeyboardEvent.code of every key down
int mouse_mask = 0;

// The click that takes the pointer (the pointer lock) is the browser's, as on the desktop: its
// press and release do not reach the game, nor does the second press of a double click begun
// with it (the double click switches full screen). Where the browser refuses the lock, clicks
// go to the game as they are (and still ask for it).
bool lock_refused = false;
bool taking_click = false;  // the latest first press took the pointer
int dropped_buttons = 0;    // buttons whose press was dropped: their release is dropped too

// The game reads a line: text that comes as text (input methods, on-screen keyboards) is
// gathered by a hidden field that has the focus meanwhile.
bool reading_line = false;

// A touch screen (a coarse pointer, or a first touch): the playfield is a stick
// (platform/touch_stick.h), Esc and the sound key are buttons beside the page, and the
// pointer counts as there (a tap is a click). The buttons' size and spacing in CSS pixels.
bool touch_screen = false;
double shown_width = 800.0;  // the page's width in CSS pixels: the stick's dead zone
constexpr double TOUCH_BUTTON = 64.0;
constexpr double TOUCH_GAP = 8.0;

// Gamepads are looked at as the game pumps, this often at most; until one has been seen,
// only now and then.
constexpr double PAD_LOOK_EVERY = 4e-3;
constexpr double PAD_SEARCH_EVERY = 0.25;
constexpr int PAD_MOST = 8;
constexpr int PAD_BUTTONS = 17, PAD_AXES = 4;
constexpr int PAD_NUMBERS = 5 + PAD_BUTTONS + PAD_AXES;  // per pad: see web_read_gamepads
double last_pad_look = -1.0;
bool pads_seen = false;

// The game loop gives the browser its turn in host_wait_events; a loop that only reads the
// clock would freeze the tab, so the pump yields too once this long has passed without one.
constexpr double YIELD_AT_LEAST_EVERY = 0.1;
double last_yield = 0.0;

// A wait sleeps on one timer, set early by about as much as the timer has lately been late,
// short waits are yielded (platform/timer_wait.h), and the game spins the last stretch. The
// browser draws a frame (after pixels went to the canvas) only in its turn, and drawing can
// take a millisecond or more: in a short wait it has a turn only while at least
// NO_FRAME_BEFORE is left, and should none fit in for long, the frame is drawn anyway, so that
// the page is seen to change.
constexpr double NO_FRAME_BEFORE = 3e-3;
constexpr double FRAME_AT_LEAST_EVERY = 0.05;
bool frame_due = false;  // pixels wait for a frame of the page since the last yield
double frame_due_since = 0.0;
TimerLateness timer_lateness;
bool fine_timer = false;  // the page's timer takes fractions of a millisecond
// A game that has not slept this long a sleep for SHOW_AFTER runs a show of short steps
// (TimerWaitAsk::in_show).
constexpr int LONG_SLEEP_MS = 10;
constexpr double SHOW_AFTER = 20e-3;
double long_sleep_ended = 0.0;

// Presents while a frame is due only gather the changed page rows: the browser shows none of
// them before that frame, so they go to the canvas together just before the next yield.
int pending_top = -1, pending_bottom = -1;  // page rows; -1: none
double put_cost = 0.0;  // how long scaling and putting took lately: a slowly falling maximum

}  // namespace

// --- the page in the browser -------------------------------------------------------------

// clang-format off
EM_JS(int, web_trace_asked, (), {
    return /(^|[?&])trace(=|&|$)/.test(location.search.substring(1)) ? 1 : 0;
});

// The window's size in CSS pixels and the canvas's in the screen's own pixels: its CSS size
// times the ratio, or as the browser reports them for the canvas's box where it can (exact on
// fractional ratios; but not believed when further off than rounding, as under Chromium's
// emulation of another ratio).
EM_JS(void, web_output_size, (double* sizes), {
    var c = document.getElementById('canvas');
    var r = c.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    Module.layoutRatio = ratio;
    var p = [Math.round(r.width * ratio), Math.round(r.height * ratio)];
    var box = Module.canvasPixels;
    if (box && Math.abs(box[0] - r.width * ratio) <= 1 && Math.abs(box[1] - r.height * ratio) <= 1) p = box;
    HEAPF64[sizes >> 3] = p[0];
    HEAPF64[(sizes >> 3) + 1] = p[1];
    HEAPF64[(sizes >> 3) + 2] = r.width;
    HEAPF64[(sizes >> 3) + 3] = r.height;
});

EM_JS(void, web_watch_size, (), {
    var c = document.getElementById('canvas');
    if (!window.ResizeObserver) return;
    var observer = new ResizeObserver(function(entries) {
        var e = entries[entries.length - 1];
        var box = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
        Module.canvasPixels = box ? [box.inlineSize, box.blockSize] : null;
        _web_output_changed();
    });
    try {
        observer.observe(c, {box: 'device-pixel-content-box'});
    } catch (err) {
        observer.observe(c);
    }
});

// Whether the device pixel ratio is another than at the last layout. (It changes with the
// canvas's size in the screen's pixels, which the observer reports; but where it changes
// after the observer's and the resize's events, as under Chromium's emulation, only a look
// finds it.)
EM_JS(int, web_ratio_changed, (), {
    return (window.devicePixelRatio || 1) !== Module.layoutRatio ? 1 : 0;
});

EM_JS(void, web_size_canvas, (int w, int h), {
    var c = document.getElementById('canvas');
    if (c.width !== w) c.width = w;
    if (c.height !== h) c.height = h;
});

// The canvas's 2D context, made at the first use. It is desynchronized from the page's own
// drawing where the browser can: then the canvas is shown as it is drawn, without a frame of
// the page on the main thread (which took some 1.5 ms each time in Chromium).
// Module.canvasNeedsFrame: the browser shows the canvas only with such a frame, in its turn.
EM_JS(void, web_define_canvas_context, (), {
    Module.canvas2d = function() {
        if (Module.canvasContext) return Module.canvasContext;
        var c = document.getElementById('canvas');
        var g = Module.canvasContext = c.getContext('2d', {alpha: false, desynchronized: true});
        var settings = g.getContextAttributes ? g.getContextAttributes() : null;
        Module.canvasNeedsFrame = !(settings && settings.desynchronized);
        return g;
    };
});

// Rows first .. first + rows - 1 of the canvas, columns x .. x + w - 1, from its pixels
// (width pixels a row, R, G, B, A bytes). Returns 1 when they are shown only with a frame of
// the page.
EM_JS(int, web_put_rows, (const uint32_t* pixels, int width, int first, int rows, int x, int w), {
    var g = Module.canvas2d();
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + first * width * 4, rows * width * 4);
    g.putImageData(new ImageData(bytes, width, rows), 0, first, x, 0, w, rows);
    return Module.canvasNeedsFrame ? 1 : 0;
});

EM_JS(void, web_clear_canvas, (), {
    var c = document.getElementById('canvas');
    var g = Module.canvas2d();
    g.fillStyle = '#000';
    g.fillRect(0, 0, c.width, c.height);
});

// The touch screen's buttons at their places (CSS pixels: left, top, width, height of Esc's,
// then of the sound key's), or hidden.
EM_JS(void, web_place_buttons, (int shown, const double* at), {
    var place = function(id, k) {
        var b = document.getElementById(id);
        if (!b) return;
        b.style.left = HEAPF64[(at >> 3) + k] + 'px';
        b.style.top = HEAPF64[(at >> 3) + k + 1] + 'px';
        b.style.width = HEAPF64[(at >> 3) + k + 2] + 'px';
        b.style.height = HEAPF64[(at >> 3) + k + 3] + 'px';
    };
    var keys = document.getElementById('touch-keys');
    if (keys) keys.hidden = !shown;
    if (!shown) return;
    place('touch-escape', 0);
    place('touch-sound', 4);
});

// For tests: the page's rectangle and the area it was placed in, in the canvas's pixels.
EM_JS(void, web_note_layout, (const int* rect), {
    Module.pageRect = Array.from(HEAP32.subarray(rect >> 2, (rect >> 2) + 4));
    Module.pageArea = Array.from(HEAP32.subarray((rect >> 2) + 4, (rect >> 2) + 8));
});

// For tests: the page as last presented, at its own size (base64 of R, G, B, A bytes).
EM_JS(void, web_offer_page, (const uint32_t* pixels, int width, int height), {
    Module.pageShot = function() {
        var bytes = HEAPU8.subarray(pixels, pixels + width * height * 4);
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return {width: width, height: height, rgba: btoa(text)};
    };
});

// The browser's gamepads now: for each (at most `most`) its index, whether it is connected,
// whether its mapping is the standard one, how many buttons and axes follow, then 17
// buttons (1 pressed) and 4 axes; the count of pads, or -1 without a Gamepad API.
EM_JS(int, web_read_gamepads, (double* out, int most), {
    if (!navigator.getGamepads) return -1;
    var list;
    try {
        list = navigator.getGamepads() || [];
    } catch (e) {
        return -1;  // not allowed in this page
    }
    var n = 0;
    for (var i = 0; i < list.length && n < most; ++i) {
        var p = list[i];
        if (!p) continue;
        var o = (out >> 3) + n * 26;
        var buttons = Math.min(p.buttons.length, 17), axes = Math.min(p.axes.length, 4);
        HEAPF64[o] = p.index;
        HEAPF64[o + 1] = p.connected ? 1 : 0;
        HEAPF64[o + 2] = p.mapping === 'standard' ? 1 : 0;
        HEAPF64[o + 3] = buttons;
        HEAPF64[o + 4] = axes;
        for (var b = 0; b < buttons; ++b) {
            var button = p.buttons[b];
            HEAPF64[o + 5 + b] = (typeof button === 'object' ? button.pressed : button > 0.5) ? 1 : 0;
        }
        for (var a = 0; a < axes; ++a) HEAPF64[o + 22 + a] = +p.axes[a];
        ++n;
    }
    return n;
});

// A gamepad came or went (browsers tell of one once it has been used in the page). While
// pads are there they are also looked at every frame, so that a short press that begins
// and ends while the game sleeps is seen too.
EM_JS(void, web_listen_gamepads, (), {
    window.addEventListener('gamepadconnected', function() { _web_gamepad_event(); });
    window.addEventListener('gamepaddisconnected', function() { _web_gamepad_event(); });
    var frame = function() {
        if (!Module.padFrames) return;
        _web_gamepad_frame();
        requestAnimationFrame(frame);
    };
    Module.padFramesOn = function(on) {
        if (on && !Module.padFrames) requestAnimationFrame(frame);
        Module.padFrames = on;
    };
});
EM_JS(void, web_gamepad_frames, (int on), { Module.padFramesOn(on !== 0); });

EM_JS(void, web_console_log, (const char* text), { console.log(UTF8ToString(text)); });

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

// Asks for the pointer lock; 0 when there is nothing to ask (locked already, or no lock in
// this browser).
EM_JS(int, web_request_pointer_lock, (), {
    var c = document.getElementById('canvas');
    if (document.pointerLockElement === c) return 0;
    if (!c.requestPointerLock) {
        if (!Module.noPointerLockSaid) console.warn('graboglumps: this browser has no pointer lock');
        Module.noPointerLockSaid = true;
        return 0;
    }
    var p = c.requestPointerLock();
    if (p && p.catch) p.catch(function() {});
    return 1;
});

EM_JS(void, web_say_lock_refused, (), {
    if (!Module.lockRefusedSaid)
        console.warn('graboglumps: the browser refused the pointer lock; clicks go to the game');
    Module.lockRefusedSaid = true;
});

// Which press of a series this is (2 for the second of a double click), noted as the press
// passes the window on its way down, before the game's handlers see it. The hidden field's
// text goes to the game as code points.
EM_JS(void, web_listen_page, (), {
    window.addEventListener('mousedown', function(e) { Module.pressCount = e.detail; }, true);
    var f = document.getElementById('typing');
    if (!f) return;
    var take = function() {
        var text = f.value;
        f.value = "";
        if (!text) return;
        if (text.normalize) text = text.normalize('NFC');
        for (var ch of text) _web_text_typed(ch.codePointAt(0));
    };
    // An input method's text counts when it is committed, not while it is composed.
    f.addEventListener('input', function(e) { if (!e.isComposing) take(); });
    f.addEventListener('compositionend', take);
    // On-screen keyboards send Enter and Backspace as keys of no known place (the window's
    // handler has taken those of a real keyboard already), or as edits of the field.
    f.addEventListener('keydown', function(e) {
        if (e.defaultPrevented || e.isComposing) return;
        var code = e.key === 'Enter' ? 13 : e.key === 'Backspace' ? 8 : 0;
        if (!code) return;
        e.preventDefault();
        _web_line_key(code);
    });
    f.addEventListener('beforeinput', function(e) {
        var code = e.inputType === 'deleteContentBackward' ? 8
                 : e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph' ? 13 : 0;
        if (!code) return;
        e.preventDefault();
        _web_line_key(code);
    });

    // Touch screens: fingers on the playfield go to the stick, the buttons are keys. A
    // coarse pointer shows the buttons at once, anything else its first touch. (The level
    // editor's free pointer takes touches as the browser's mouse events.)
    var touchOn = function() {
        if (Module.touchScreen) return;
        Module.touchScreen = true;
        _web_touch_screen();
    };
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) touchOn();
    var onButton = function(e) { return e.target && e.target.closest && e.target.closest('.touch-key'); };
    var stick = function(kind) {
        return function(e) {
            if (e.pointerType !== 'touch' || Module.freePointer || Module.programEnded) return;
            touchOn();
            if (onButton(e)) return;
            e.preventDefault();
            _web_touch(kind, e.pointerId, e.clientX, e.clientY);
            // The on-screen keyboard opens only on the player's own gesture, as a touch's end
            // is: a tap while a line is read brings it back should it have been closed.
            if (kind === 2 && Module.readingLine && document.activeElement !== f)
                f.focus({preventScroll: true});
        };
    };
    window.addEventListener('pointerdown', stick(0), true);
    window.addEventListener('pointermove', stick(1), true);
    window.addEventListener('pointerup', stick(2), true);
    window.addEventListener('pointercancel', stick(3), true);
    // No mouse events, clicks or focus changes made up from touches: the touches are the
    // game's already (and a made-up click would ask for the pointer lock).
    window.addEventListener('touchstart', function(e) {
        if (!Module.freePointer) e.preventDefault();
    }, {capture: true, passive: false});
    // No menu on a long press or a right click: the page is the game's.
    window.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    Array.prototype.forEach.call(document.querySelectorAll('.touch-key'), function(b) {
        var which = b.id === 'touch-escape' ? 0 : 1;
        var up = function() { b.classList.remove('pressed'); };
        b.addEventListener('pointerdown', function(e) {
            // (Also keeps the browser from making mouse events and moving the focus.)
            e.preventDefault();
            b.classList.add('pressed');
            _web_touch_key(which, 1);
        });
        b.addEventListener('pointerup', function() { up(); _web_touch_key(which, 0); });
        b.addEventListener('pointercancel', up);
        b.addEventListener('pointerleave', up);
    });
});

EM_JS(int, web_press_count, (), { return Module.pressCount || 1; });

EM_JS(void, web_typing_field, (int on), {
    Module.readingLine = on !== 0;
    var f = document.getElementById('typing');
    if (!f) return;
    f.value = "";
    if (on) f.focus({preventScroll: true});
    else if (document.activeElement === f) f.blur();
});

// A sleep of `ms` milliseconds that input ends early (web_wake, from the event callbacks), as
// the seam asks of host_wait_events. Returns 1 when the timer ended it, 0 when input did.
// A cross-origin isolated page (the service worker makes the game's pages so) has a fine
// timer: `Atomics.waitAsync` on a cell of shared memory that nothing writes, whose timeout
// is any fraction of a millisecond; input hands the cell a notify, which ends it at once.
// The browser holds back its timers while the page is hidden (to one a second), but not this
// one: a hidden page sleeps on the timer below, as any page does.
// Elsewhere `ms` is whole: browsers hold a timer set from a timer's task to 4 ms at least
// once such tasks nest five deep, as they do when every wait of the game is a timer; the
// scheduler's delayed tasks are not held so; where it is missing, the timer's end is passed
// on through a message, and the game goes on outside the timer's task. (A timer whose sleep
// input ended finds another sleep's number and does nothing: cancelling through a
// TaskController costs more.) The timer starts once the game's stack is unwound: it then
// ends that much later, and the game spins that much less before its deadline.
EM_ASYNC_JS(int, web_sleep_until_input, (double ms), {
    Module.sleeps = (Module.sleeps || 0) + 1;
    var number = Module.sleeps;
    return await new Promise(function(resolve) {
        var done = function(byTimer) {
            if (Module.sleeping !== number) return;
            Module.sleeping = 0;
            Module.wakeUp = null;
            resolve(byTimer);
        };
        var timerEnded = function() { done(1); };
        Module.sleeping = number;
        Module.wakeUp = function() {
            done(0);
            if (Module.fineTimerCell) Atomics.notify(Module.fineTimerCell, 0);
        };
        queueMicrotask(function() {
            if (Module.sleeping !== number) return;
            if (Module.fineTimerCell && !document.hidden) {
                var wait = Atomics.waitAsync(Module.fineTimerCell, 0, 0, ms);
                if (wait.async) wait.value.then(timerEnded);
                else timerEnded();
                return;
            }
            if (window.scheduler && scheduler.postTask) {
                scheduler.postTask(timerEnded, {delay: ms});
                return;
            }
            if (!Module.timerChannel) {
                Module.timerChannel = new MessageChannel();
                Module.timerEnds = [];
                Module.timerChannel.port1.onmessage = function() { Module.timerEnds.shift()(); };
            }
            setTimeout(function() {
                Module.timerEnds.push(timerEnded);
                Module.timerChannel.port2.postMessage(0);
            }, ms);
        });
    });
});
// Whether the page has the fine timer (see above); 1 if so.
EM_JS(int, web_fine_timer, (), {
    if (!Module.fineTimerCell && self.crossOriginIsolated && typeof Atomics.waitAsync === 'function') {
        try {
            Module.fineTimerCell = new Int32Array(new SharedArrayBuffer(4));
        } catch (e) {
        }
    }
    return Module.fineTimerCell ? 1 : 0;
});
// Input ends the sleep in a task of its own, right after the event's: the event's handlers
// return at once, and the game runs on outside them.
EM_JS(void, web_wake, (), {
    if (!Module.wakeUp || Module.wakePosted) return;
    if (!Module.wakeChannel) {
        Module.wakeChannel = new MessageChannel();
        Module.wakeChannel.port1.onmessage = function() {
            Module.wakePosted = false;
            if (Module.wakeUp) Module.wakeUp();
        };
    }
    Module.wakePosted = true;
    Module.wakeChannel.port2.postMessage(0);
});

// A yield that comes back as soon as the browser has run what is pending, without the
// minimum delay that browsers put on timers set from timers.
EM_ASYNC_JS(void, web_yield, (), {
    Module.yields = (Module.yields || 0) + 1;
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
            window.removeEventListener('touchend', again, true);
            resolve();
        }
        window.addEventListener('keydown', again, true);
        window.addEventListener('mousedown', again, true);
        window.addEventListener('touchend', again, true);
    });
    location.reload();
    await new Promise(function() {});
});
// clang-format on

// --- layout and presenting ---------------------------------------------------------------

namespace {

void write_trace_kept() {
    if (trace_kept.empty()) return;
    trace_kept.pop_back();  // the last line end
    web_console_log(trace_kept.c_str());
    trace_kept.clear();
}

void keep_trace_line(const char* line) {
    trace_kept += line;
    trace_kept += '\n';
    if (trace_kept.size() > TRACE_KEPT_MOST) write_trace_kept();
}

// Rows [first, end) of the page's area, from the page as last presented.
void put_rows(int first, int end) {
    if (end <= first) return;
    uint32_t* area = canvas_rgba.data() + size_t(page_area.y) * size_t(canvas_w) + page_area.x;
    page_scale_rows(scaler, page_rgba.data(), first, end, reinterpret_cast<uint8_t*>(area),
                    size_t(canvas_w) * 4);
    if (!web_put_rows(canvas_rgba.data(), canvas_w, page_area.y + first, end - first,
                      page_area.x + scaler.rect.x, scaler.rect.w))
        return;
    if (!frame_due) frame_due_since = host_clock();
    frame_due = true;
}

// Page rows top..bottom to the canvas.
void put_page_rows(int top, int bottom) {
    const double start = host_clock();
    const std::pair<int, int> rows = page_scaler_rows(scaler, top, bottom);
    put_rows(rows.first, rows.second);
    put_cost = std::max(host_clock() - start, put_cost * 0.9);
}

void put_pending() {
    if (pending_top < 0) return;
    put_page_rows(pending_top, pending_bottom);
    pending_top = pending_bottom = -1;
}

void update_layout() {
    double sizes[4] = {0, 0, 0, 0};
    web_output_size(sizes);
    const int out_w = std::max(int(sizes[0]), 1);
    const int out_h = std::max(int(sizes[1]), 1);
    // CSS pixels per screen pixel, across and down.
    const double css_x = sizes[2] > 0 ? sizes[2] / out_w : 1.0;
    const double css_y = sizes[3] > 0 ? sizes[3] / out_h : 1.0;
    const int button = touch_screen ? int(std::lround(TOUCH_BUTTON / css_x)) : 0;
    const TouchLayout t = touch_layout(out_w, out_h, page_width, page_height, button,
                                       int(std::lround(TOUCH_GAP / css_x)));
    const bool resized = out_w != canvas_w || out_h != canvas_h;
    if (resized || t.area.x != page_area.x || t.area.y != page_area.y || t.area.w != page_area.w ||
        t.area.h != page_area.h) {
        page_area = t.area;
        page_scaler_setup(scaler, t.area.w, t.area.h, page_width, page_height);
        // A new size clears the canvas to black: the borders stay so, the page is drawn anew.
        if (resized) {
            canvas_w = out_w;
            canvas_h = out_h;
            web_size_canvas(out_w, out_h);
        } else {
            web_clear_canvas();
        }
        canvas_rgba.assign(size_t(out_w) * size_t(out_h), 0xFF000000u);
        if (tracing)
            std::fprintf(stderr,
                         "graboglumps: layout %dx%d pixels in a %.0fx%.0f window: page at "
                         "%d,%d, %dx%d\n",
                         out_w, out_h, sizes[2], sizes[3], t.page.x, t.page.y, t.page.w, t.page.h);
        const int noted[8] = {t.page.x, t.page.y, t.page.w, t.page.h,
                              t.area.x, t.area.y, t.area.w, t.area.h};
        web_note_layout(noted);
        if (!page_rgba.empty()) {
            const std::pair<int, int> rows = page_scaler_rows(scaler, 0, page_height - 1);
            put_rows(rows.first, rows.second);
            pending_top = pending_bottom = -1;
        }
    }
    css_scale = scaler.rect.scale * css_x;
    page_left = t.page.x * css_x;
    page_top = t.page.y * css_y;
    shown_width = t.page.w * css_x;
    const double buttons[8] = {t.escape.x * css_x, t.escape.y * css_y, t.escape.w * css_x,
                               t.escape.h * css_y, t.sound.x * css_x,  t.sound.y * css_y,
                               t.sound.w * css_x,  t.sound.h * css_y};
    web_place_buttons(touch_screen ? 1 : 0, buttons);
}

void update_pointer() {
    // On a touch screen the pointer is always there: a tap is a click where it stands.
    input_pointer_available(has_focus && (pointer_locked || mouse_inside || touch_screen));
}

void release_held() {
    keys_held.clear();
    mouse_mask = 0;
    dropped_buttons = 0;
    input_release_all();
    pad_forget_all();
    pad_web_forget();
    touch_forget();
}

// What the touch stick, a touch screen's button or a gamepad gives goes in as keys do (the
// input's clock brought up to date first: the game may sleep while the browser runs this).
void deliver(const PadEvents& events) {
    if (events.empty()) return;
    input_set_time(host_clock());
    pad_deliver(events, input_hold_code);
    web_wake();
}

void look_at_gamepads() {
    const double now = host_clock();
    if (now - last_pad_look < (pads_seen ? PAD_LOOK_EVERY : PAD_SEARCH_EVERY)) return;
    last_pad_look = now;
    static double numbers[PAD_MOST * PAD_NUMBERS];
    const int n = web_read_gamepads(numbers, PAD_MOST);
    if (n < 0) return;
    static std::vector<WebPadSnapshot> pads;
    pads.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double* p = numbers + i * PAD_NUMBERS;
        WebPadSnapshot& s = pads[size_t(i)];
        s.index = int(p[0]);
        s.connected = p[1] != 0.0;
        s.standard = p[2] != 0.0;
        s.buttons.assign(size_t(std::clamp(int(p[3]), 0, PAD_BUTTONS)), false);
        for (size_t b = 0; b < s.buttons.size(); ++b) s.buttons[b] = p[5 + b] != 0.0;
        s.axes.assign(p + 5 + PAD_BUTTONS,
                      p + 5 + PAD_BUTTONS + std::clamp(int(p[4]), 0, PAD_AXES));
    }
    if ((n > 0) != pads_seen) web_gamepad_frames(n > 0 ? 1 : 0);
    pads_seen = n > 0;
    deliver(pad_web_look(pads));
}

// Whether the text is exactly one character (a typed key, not a name like "ArrowUp").
bool is_one_character(const char* utf8) {
    const size_t n = std::strlen(utf8);
    if (n == 0) return false;
    const unsigned char c = static_cast<unsigned char>(utf8[0]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return n == length;
}

// The key code of a keydown that belongs to an input method's composition.
constexpr unsigned long COMPOSING_KEY_CODE = 229;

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
    // A key that an input method composes with (a dead key for an accent too) is left to the
    // input method: the text comes when the composition ends.
    const bool composing = e->keyCode == COMPOSING_KEY_CODE || std::strcmp(e->key, "Dead") == 0;
    const bool typed = control < 0 && !composing && is_one_character(e->key) &&
                       !(e->ctrlKey && !e->altKey) && !e->metaKey;
    if (typed)
        for (const char c : utf8_to_cp437(e->key)) input_push_char(static_cast<unsigned char>(c));
    // Taken keys are not the browser's: a typed one would reach the hidden field once more.
    return (k != 0 || typed) && !browser_keys && !composing;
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
        input_mouse_position(int(std::floor((e->clientX - page_left) / css_scale)),
                             int(std::floor((e->clientY - page_top) / css_scale)));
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

// The canvas covers the whole window: every press is on it.
EM_BOOL mouse_button_event(int type, const EmscriptenMouseEvent* e, void*) {
    if (program_ended) return false;
    web_wake();
    const int bit = button_bit(e->button);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        web_audio_unlock();
        mouse_inside = true;
        update_pointer();
        // (The editor's free pointer takes no lock: its clicks are all its own.)
        if (pointer_free_mode) {
            taking_click = false;
        } else if (web_press_count() <= 1) {
            const bool asked = !pointer_locked && web_request_pointer_lock();
            taking_click = asked && !lock_refused;
        }
        // While a line is read the hidden field keeps the focus (no default action).
        if (taking_click) {
            dropped_buttons |= bit;
            return reading_line;
        }
        dropped_buttons &= ~bit;  // (a dropped press whose release never came)
        mouse_mask |= bit;
        input_mouse_buttons(mouse_mask);
        return reading_line;
    }
    if (dropped_buttons & bit) {
        dropped_buttons &= ~bit;
        return false;
    }
    mouse_mask &= ~bit;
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

// Full screen on a double click that took the pointer; with the pointer taken a double
// click is two clicks of the game's (and the editor's free pointer takes no full screen).
EM_BOOL double_click_event(int, const EmscriptenMouseEvent*, void*) {
    if (!taking_click || program_ended || pointer_free_mode) return false;
    web_toggle_fullscreen();
    return true;
}

// The window's own focus (the canvas and the hidden field passing the focus between them
// are not the page losing it).
EM_BOOL focus_event(int type, const EmscriptenFocusEvent* e, void*) {
    if (std::strcmp(e->nodeName, "#window") != 0) return false;
    has_focus = type == EMSCRIPTEN_EVENT_FOCUS;
    release_held();
    update_pointer();
    return false;
}

EM_BOOL pointer_lock_event(int, const EmscriptenPointerlockChangeEvent* e, void*) {
    pointer_locked = e->isActive;
    if (pointer_locked) lock_refused = false;
    input_forget_motion_rest();
    update_pointer();
    return false;
}

EM_BOOL pointer_lock_error_event(int, const void*, void*) {
    lock_refused = true;
    web_say_lock_refused();
    return false;
}

EM_BOOL resize_event(int, const EmscriptenUiEvent*, void*) {
    update_layout();
    return false;
}

void listen() {
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* doc = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    web_listen_page();
    emscripten_set_keydown_callback(win, nullptr, true, key_down_event);
    emscripten_set_keyup_callback(win, nullptr, true, key_up_event);
    emscripten_set_mousemove_callback(doc, nullptr, true, mouse_move_event);
    emscripten_set_mousedown_callback(doc, nullptr, true, mouse_button_event);
    emscripten_set_mouseup_callback(doc, nullptr, true, mouse_button_event);
    emscripten_set_mouseleave_callback("body", nullptr, true, mouse_leave_event);
    emscripten_set_dblclick_callback("#canvas", nullptr, true, double_click_event);
    emscripten_set_wheel_callback("#canvas", nullptr, true, wheel_event);
    emscripten_set_focus_callback(win, nullptr, true, focus_event);
    emscripten_set_blur_callback(win, nullptr, true, focus_event);
    emscripten_set_pointerlockchange_callback(doc, nullptr, true, pointer_lock_event);
    emscripten_set_pointerlockerror_callback(doc, nullptr, true, pointer_lock_error_event);
    emscripten_set_resize_callback(win, nullptr, true, resize_event);
    web_watch_size();
}

}  // namespace

// The canvas's box changed its size in the screen's pixels (the window, the zoom, the
// display's pixel ratio).
extern "C" EMSCRIPTEN_KEEPALIVE void web_output_changed() {
    if (page_open) update_layout();
}

// A character of the hidden field's text, while the game reads a line; into the key queue
// as a typed key's.
extern "C" EMSCRIPTEN_KEEPALIVE void web_text_typed(int code_point) {
    if (!reading_line || code_point < 0) return;
    const int c = unicode_to_cp437(uint32_t(code_point));
    if (c >= 0) input_push_char(c);
    web_wake();
}

// Enter or Backspace from an on-screen keyboard, while the game reads a line.
extern "C" EMSCRIPTEN_KEEPALIVE void web_line_key(int code) {
    if (!reading_line) return;
    input_push_char(code);
    web_wake();
}

// A touch screen: a coarse pointer, or the first touch. The buttons make room for
// themselves beside the page.
extern "C" EMSCRIPTEN_KEEPALIVE void web_touch_screen() {
    if (touch_screen) return;
    touch_screen = true;
    update_pointer();
    if (page_open) update_layout();
}

// A finger on the playfield went down (0), moved (1), lifted (2), or the browser took it
// over (3); at (x, y) in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void web_touch(int kind, int id, double x, double y) {
    if (!page_open || program_ended) return;
    const double now = host_clock();
    TouchEvents out;
    switch (kind) {
        case 0:
            out = touch_down(id, x, y, now);
            break;
        case 1:
            out = touch_move(id, x, y, shown_width);
            break;
        case 2:
            web_audio_unlock();  // (the end of a touch lets a page start its sound)
            out = touch_up(id, x, y, shown_width, now);
            break;
        default:
            out = touch_cancel();
            break;
    }
    deliver(out.keys);
    if (out.click) {
        // The left button pressed and let go where the pointer stands, as a click is.
        input_set_time(now);
        input_mouse_buttons(mouse_mask | 1);
        input_mouse_buttons(mouse_mask);
        web_wake();
    }
}

// A touch screen's button went down or up: Esc (0) or the sound key (1). Each touch is one
// tap of the key (the game sees it at its next look), so that a thumb resting on the sound
// button a moment longer does not switch the sound twice.
extern "C" EMSCRIPTEN_KEEPALIVE void web_touch_key(int which, int down) {
    if (!down) {
        web_audio_unlock();
        return;
    }
    if (program_ended) return;
    if (which == 0)
        deliver(
            {{PadEvent::held, SC_ESCAPE}, {PadEvent::typed, 27}, {PadEvent::released, SC_ESCAPE}});
    else
        deliver({{PadEvent::held, SC_S}, {PadEvent::released, SC_S}});
}

// A gamepad came or went: a look at once.
extern "C" EMSCRIPTEN_KEEPALIVE void web_gamepad_event() {
    if (!page_open || program_ended) return;
    last_pad_look = -1.0;
    look_at_gamepads();
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_gamepad_frame() {
    if (page_open && !program_ended) look_at_gamepads();
}

bool host_open_screen(int width, int height) {
    if (page_open) return true;
    page_open = true;
    tracing = web_trace_asked() != 0;
    fine_timer = web_fine_timer() != 0;
    trace_enable(tracing, keep_trace_line);
    page_width = width;
    page_height = height;
    has_focus = EM_ASM_INT({ return document.hasFocus() ? 1 : 0; }) != 0;
    web_define_canvas_context();
    listen();
    web_listen_gamepads();
    update_layout();
    update_pointer();
    return true;
}

void host_present(const uint32_t* pixels) {
    if (!pixels || !page_open) return;
    // The game marks the page changed whenever it draws, even the same picture again: only
    // rows that really changed are scaled and go to the canvas, an unchanged page not at all.
    // Only the rows drawn on since the last present are compared (the menu redraws its
    // marker ten times a second: a whole page took some 0.4 ms).
    int top = 0, bottom = 0;
    if (!page_take_changed_rows(shown_page, pixels, page_width, page_height, &top, &bottom,
                                screen_drawn_top, screen_drawn_bottom))
        return;
    const size_t row_pixels = size_t(page_width);
    if (page_rgba.size() != row_pixels * size_t(page_height)) {
        page_rgba.resize(row_pixels * size_t(page_height));
        web_offer_page(page_rgba.data(), page_width, page_height);
    }
    bool any_colour = false;
    for (size_t i = size_t(top) * row_pixels; i < size_t(bottom + 1) * row_pixels; ++i) {
        const uint32_t p = pixels[i];
        page_rgba[i] = 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
        any_colour = any_colour || (p & 0x00FFFFFFu) != 0;
    }
    if (frame_due) {
        pending_top = pending_top < 0 ? top : std::min(pending_top, top);
        pending_bottom = std::max(pending_bottom, bottom);
    } else {
        put_page_rows(top, bottom);
    }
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

namespace {

// The browser has had its turn: it drew any frame that was due.
void turn_taken() {
    last_yield = host_clock();
    frame_due = false;
}

// The browser's turn now, without a delay; rows waiting for it go to the canvas first.
void take_turn() {
    put_pending();
    web_yield();
    turn_taken();
}

// Asleep on the timer for `ms` milliseconds, or until input; how late the timer fired is
// noted for the next sleeps.
void sleep_on_timer(double ms) {
    const double asleep = host_clock();
    if (web_sleep_until_input(ms))
        timer_lateness_note(timer_lateness, host_clock() - asleep - ms * 1e-3);
    turn_taken();
    if (ms >= LONG_SLEEP_MS) long_sleep_ended = last_yield;
}

// Whether the browser must have its turn however short the wait: the game has not given it
// one for long, or pixels have waited long for their frame.
bool turn_overdue(double now) {
    return now - last_yield > YIELD_AT_LEAST_EVERY ||
           (frame_due && now - frame_due_since > FRAME_AT_LEAST_EVERY);
}

}  // namespace

// Events arrive through the callbacks above while the game waits; here the gamepads, which
// the browser only shows when asked, and the guard against a loop that never waits.
void host_pump_events() {
    look_at_gamepads();
    if (turn_overdue(host_clock())) take_turn();
}

// The callbacks take an event into the input state as it comes; a key or the pointer also
// ends the sleep early, so that a program waiting for input sees it at once.
void host_wait_events(double seconds) {
    if (!(seconds > 0.0)) return;
    const double now = host_clock();
    const double end = now + std::min(seconds, 1.0);
    TimerWaitAsk ask;
    ask.seconds = end - now;
    // The game spins IDLE_SPIN before each deadline itself: a timer late by no more still
    // wakes it in time.
    ask.lead = timer_lead(timer_lateness, IDLE_SPIN, fine_timer);
    ask.fine = fine_timer;
    ask.frame_due = frame_due;
    ask.frame_before = NO_FRAME_BEFORE + (pending_top >= 0 ? put_cost : 0.0);
    ask.turn_overdue = turn_overdue(now);
    ask.in_show = now - long_sleep_ended > SHOW_AFTER;
    TimerWaitPlan plan = timer_wait_plan(ask);
    if (plan.kind == TimerWaitPlan::yield) take_turn();
    if (plan.kind != TimerWaitPlan::sleep) return;
    // What can wait for a sleep is done first, and the sleep is the shorter for it (the game
    // spins the rest, should too little be left for the timer).
    put_pending();
    write_trace_kept();
    if (web_ratio_changed()) update_layout();
    ask.seconds = end - host_clock();
    plan = timer_wait_plan(ask);
    if (plan.kind == TimerWaitPlan::sleep)
        sleep_on_timer(plan.ms);
    else if (plan.kind == TimerWaitPlan::yield)
        take_turn();
}

void host_sleep(double seconds) {
    if (!(seconds > 0.0)) return;
    const int ms = int(std::lround(std::min(seconds, 10.0) * 1000.0));
    put_pending();
    write_trace_kept();
    if (web_ratio_changed()) update_layout();
    if (ms >= 1)
        emscripten_sleep(unsigned(ms));
    else
        web_yield();
    turn_taken();
}

void host_mouse_placed(int, int) {
    // A relative control moves no real pointer (the input code has dropped the motion not yet
    // passed on).
}

void host_text_input(bool reading) {
    reading_line = reading;
    web_typing_field(reading ? 1 : 0);
}

// clang-format off
EM_JS(void, web_free_pointer, (), {
    Module.freePointer = true;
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
    program_ended = true;
    write_trace_kept();
    web_sound_stop();
    web_end_page();
    __builtin_unreachable();
}

void web_clock_start() {
    clock_start = emscripten_get_now();
    last_yield = 0.0;
}
