// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The real host on Windows, on the Win32 API alone: a borderless full-screen window (or an
// 800 x 600 window, Alt+Enter) showing the page through GDI, the keyboard's scan codes and
// typed characters, the pointer as a relative control, and the end of the program.
// Controllers are in host_gamepad.cpp.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/page_layout.h"
#include "platform/page_scale.h"
#include "platform/win32/host_win32.h"

namespace {

const wchar_t WINDOW_CLASS[] = L"GRABOGLUMPS";
constexpr int ICON_RESOURCE = 1;  // graboglumps.rc

HWND window = nullptr;
int page_width = 0;
int page_height = 0;
bool fullscreen = false;
double refresh_interval = 1.0 / 60.0;

// The client area's picture: a DIB section as large as the client, the scaled page inside
// it on black. Changed rows are scaled into it and copied to the window.
HDC picture_dc = nullptr;
HBITMAP picture_bitmap = nullptr;
HGDIOBJ picture_old_bitmap = nullptr;
uint8_t* picture_bits = nullptr;
int picture_w = 0;
int picture_h = 0;
bool picture_new = false;  // made since it was last shown whole
PageScaler scaler;
std::vector<uint32_t> shown_page;  // the page as last presented

// While the game spins through the last fraction of a millisecond before a deadline it calls
// the pump often; the message queue is read at most this often.
constexpr double PUMP_INTERVAL = 2e-3;
double last_pump = -1.0;

bool has_focus = false;
// Held keys by the game's key number (key_from_set1); several keys share a game code (both
// Shifts, cursor key and keypad digit), which input_hold_code keeps held while any of them is.
bool key_held[256];
int mouse_mask = 0;
bool pointer_centred = false;  // the pointer sits at the client's centre, where we put it
bool tracking_leave = false;   // the pointer's leaving the client is reported
// The level editor's free pointer (host_pointer_free): shown, never confined or centred, its
// page position fed in.
bool pointer_free_mode = false;
WCHAR high_surrogate = 0;

// --- the picture

void free_picture() {
    if (picture_dc) {
        SelectObject(picture_dc, picture_old_bitmap);
        DeleteDC(picture_dc);
    }
    if (picture_bitmap) DeleteObject(picture_bitmap);
    picture_dc = nullptr;
    picture_bitmap = nullptr;
    picture_bits = nullptr;
    picture_w = picture_h = 0;
}

// Scales page rows top..bottom (inclusive) of the shown page into the picture; returns the
// picture rows written as [first, end).
std::pair<int, int> scale_rows(int top, int bottom) {
    if (!picture_bits || shown_page.empty()) return {0, 0};
    const std::pair<int, int> rows = page_scaler_rows(scaler, top, bottom);
    page_scale_rows(scaler, shown_page.data(), rows.first, rows.second, picture_bits,
                    size_t(picture_w) * 4);
    return rows;
}

// A picture of the client's size, black, with the whole page scaled into it.
bool make_picture(int w, int h) {
    free_picture();
    if (w <= 0 || h <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first, as the page
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    picture_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    picture_dc = CreateCompatibleDC(nullptr);
    if (!picture_bitmap || !picture_dc || !bits) {
        if (picture_dc) DeleteDC(picture_dc);
        if (picture_bitmap) DeleteObject(picture_bitmap);
        picture_dc = nullptr;
        picture_bitmap = nullptr;
        return false;
    }
    picture_old_bitmap = SelectObject(picture_dc, picture_bitmap);
    picture_bits = static_cast<uint8_t*>(bits);
    picture_w = w;
    picture_h = h;
    std::memset(picture_bits, 0, size_t(w) * size_t(h) * 4);
    page_scaler_setup(scaler, w, h, page_width, page_height);
    scale_rows(0, page_height - 1);
    picture_new = true;
    return true;
}

// Copies picture rows [first, end) to the window. Under the desktop compositor (always on
// from Windows 8) the copy reaches the screen whole at the next composition, so it does not
// tear, and the game never waits for it.
void show_rows(HDC dc, int first, int end) {
    if (!picture_dc) return;
    if (picture_new) {
        first = 0;
        end = picture_h;
        picture_new = false;
    }
    if (end <= first) return;
    BitBlt(dc, 0, first, picture_w, end - first, picture_dc, 0, first, SRCCOPY);
}

// The picture follows the client's size; false while there is none (minimised).
bool picture_fits() {
    RECT client;
    if (!GetClientRect(window, &client)) return false;
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w == picture_w && h == picture_h && picture_dc) return true;
    return make_picture(w, h);
}

void redraw() {
    if (!window || !picture_fits()) return;
    HDC dc = GetDC(window);
    show_rows(dc, 0, picture_h);
    ReleaseDC(window, dc);
}

void update_refresh() {
    refresh_interval = 1.0 / 60.0;
    MONITORINFOEXW monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // 0 and 1 stand for the hardware's default rate.
    if (EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) &&
        mode.dmDisplayFrequency > 1)
        refresh_interval = 1.0 / mode.dmDisplayFrequency;
}

// --- full screen and window

RECT monitor_rect(bool work_area) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return work_area ? monitor.rcWork : monitor.rcMonitor;
}

// The window's dots per inch (96 at a scale setting of 100 %) and the frame around a drawing
// area at that scale: per monitor from Windows 10 1607 on, looked up at run time so that
// older versions still start (they get the system's setting).
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Call>
Call user32_call(const char* name) {
    // (Through void (*)(), which stands for any function type.)
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

UINT window_dpi() {
    static const auto get = user32_call<GetDpiForWindowCall>("GetDpiForWindow");
    int dpi = 0;
    if (get) {
        dpi = int(get(window));
    } else {
        HDC screen = GetDC(nullptr);
        dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

void add_frame(RECT& r, DWORD style, UINT dpi) {
    static const auto adjust =
        user32_call<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
    if (!adjust || !adjust(&r, style, FALSE, 0, dpi)) AdjustWindowRectEx(&r, style, FALSE, 0);
}

constexpr DWORD WINDOWED_STYLE = WS_OVERLAPPEDWINDOW;
constexpr DWORD FULLSCREEN_STYLE = WS_POPUP;

// Full screen is put back when something else (a window manager finishing an earlier switch
// late) changes the window; a few times per switch, so as never to fight it for ever.
constexpr UINT MESSAGE_REPLACE = WM_APP + 1;
constexpr int MOST_REPAIRS = 3;
int fullscreen_repairs = 0;

bool covers_monitor() {
    RECT w;
    const RECT m = monitor_rect(false);
    return GetWindowRect(window, &w) && EqualRect(&w, &m);
}

// Full screen: a borderless window over the whole monitor, in the desktop's own mode.
// Window: a client area of the page's size times the monitor's scale setting (800 x 600 at
// 100 %, as large as fits where that is too large), centred in the monitor's work area.
void place_window(bool full) {
    fullscreen = full;
    RECT r;
    DWORD style;
    if (full) {
        style = FULLSCREEN_STYLE;
        r = monitor_rect(false);
    } else {
        style = WINDOWED_STYLE;
        const RECT work = monitor_rect(true);
        const UINT dpi = window_dpi();
        RECT no_client{0, 0, 0, 0};
        add_frame(no_client, style, dpi);
        const int frame_w = no_client.right - no_client.left;
        const int frame_h = no_client.bottom - no_client.top;
        const WindowSize client =
            window_client_size(page_width, page_height, double(dpi) / USER_DEFAULT_SCREEN_DPI,
                               work.right - work.left - frame_w, work.bottom - work.top - frame_h);
        RECT frame{0, 0, client.w, client.h};
        add_frame(frame, style, dpi);
        const int w = frame.right - frame.left;
        const int h = frame.bottom - frame.top;
        r.left = work.left + std::max(0L, (work.right - work.left - w) / 2);
        r.top = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
        r.right = r.left + w;
        r.bottom = r.top + h;
    }
    SetWindowLongPtrW(window, GWL_STYLE, LONG_PTR(style | WS_VISIBLE));
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    update_refresh();
}

// --- the pointer: hidden, and put back at the client's centre after every move, so that
// only its motion counts. Confined to the window in full screen.

POINT client_centre() {
    RECT client;
    GetClientRect(window, &client);
    POINT p{(client.right - client.left) / 2, (client.bottom - client.top) / 2};
    return p;
}

void centre_pointer() {
    POINT p = client_centre();
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
    pointer_centred = true;
}

// In full screen the pointer stays inside the window while it has the focus.
void confine_pointer() {
    if (has_focus && fullscreen) {
        RECT r;
        GetWindowRect(window, &r);
        ClipCursor(&r);
    } else {
        ClipCursor(nullptr);
    }
}

// The focus came or went, or the window switched between full screen and window. (Not at
// every size change: a warp then could swallow a motion on its way.)
void update_pointer() {
    if (pointer_free_mode) {
        input_pointer_available(has_focus);
        ClipCursor(nullptr);
        return;
    }
    input_pointer_available(has_focus);
    confine_pointer();
    if (has_focus) centre_pointer();
}

bool pointer_in_client() {
    POINT screen, p;
    RECT client;
    if (!GetCursorPos(&screen) || WindowFromPoint(screen) != window) return false;
    p = screen;
    return ScreenToClient(window, &p) && GetClientRect(window, &client) && PtInRect(&client, p);
}

void mouse_moved(LPARAM lparam) {
    if (!has_focus) return;
    if (!tracking_leave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        tracking_leave = TrackMouseEvent(&track) != 0;
    }
    const int x = short(LOWORD(lparam));
    const int y = short(HIWORD(lparam));
    if (pointer_free_mode) {
        const PageRect& r = scaler.rect;
        input_mouse_position(page_pixel_at(x, 1.0, r.x, r.w, page_width),
                             page_pixel_at(y, 1.0, r.y, r.h, page_height));
        return;
    }
    const POINT centre = client_centre();
    if (x == centre.x && y == centre.y) return;
    // The first move after the pointer came back from elsewhere only centres it.
    if (pointer_centred) {
        const double scale = scaler.rect.scale > 0.0 ? scaler.rect.scale : 1.0;
        input_mouse_motion_scaled((x - centre.x) / scale, (y - centre.y) / scale);
    }
    centre_pointer();
}

// --- Windows' accessibility shortcuts: five taps on Shift (the key that skips a level)
// would open the Sticky Keys question over the game, holding the right Shift the Filter Keys
// one, holding Num Lock the Toggle Keys one. While the game has the focus these shortcuts
// are off, as Microsoft's guidance for games says, unless the player uses the feature
// itself; the player's own setting is back when the focus goes and at every end of the
// program. The change is for this session only, never written to the player's profile, so
// not even a crash that skips the restoring keeps it past logging off.

template <typename Keys>
struct Shortcut {
    UINT get, set;
    DWORD feature_on;  // the feature itself is on: the player uses it, it stays as it is
    Keys found;        // the player's setting, read when the game takes the focus
    bool changed;      // the shortcut is off by the game's doing

    void allow(bool allow) {
        if (allow) {
            if (changed && SystemParametersInfoW(set, sizeof(Keys), &found, 0)) changed = false;
            return;
        }
        if (changed) return;
        found = Keys{};
        found.cbSize = sizeof(Keys);
        if (!SystemParametersInfoW(get, sizeof(Keys), &found, 0)) return;
        // The hot key and its question have the same flags in all three kinds.
        constexpr DWORD HOTKEY = SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;
        if ((found.dwFlags & feature_on) || !(found.dwFlags & HOTKEY)) return;
        Keys off = found;
        off.dwFlags &= ~HOTKEY;
        changed = SystemParametersInfoW(set, sizeof(Keys), &off, 0) != 0;
    }
};
Shortcut<STICKYKEYS> sticky_keys{SPI_GETSTICKYKEYS, SPI_SETSTICKYKEYS, SKF_STICKYKEYSON, {}, false};
Shortcut<FILTERKEYS> filter_keys{SPI_GETFILTERKEYS, SPI_SETFILTERKEYS, FKF_FILTERKEYSON, {}, false};
Shortcut<TOGGLEKEYS> toggle_keys{SPI_GETTOGGLEKEYS, SPI_SETTOGGLEKEYS, TKF_TOGGLEKEYSON, {}, false};

void allow_shortcuts(bool allow) {
    sticky_keys.allow(allow);
    filter_keys.allow(allow);
    toggle_keys.allow(allow);
}

LONG WINAPI crashed(EXCEPTION_POINTERS*) {
    allow_shortcuts(true);
    return EXCEPTION_CONTINUE_SEARCH;
}

// --- keys

void release_held() {
    std::memset(key_held, 0, sizeof key_held);
    mouse_mask = 0;
    input_release_all();
    gamepads_forget();
}

// The key of a key message: the set-1 scan code in bits 16..23 of lparam, the extended flag
// in bit 24.
int key_of(LPARAM lparam) {
    return key_from_set1(int((lparam >> 16) & 0xFF), ((lparam >> 24) & 1) != 0);
}

// True when the key press was taken (Alt+Enter).
bool key_pressed(LPARAM lparam) {
    const int k = key_of(lparam);
    const bool repeat = (lparam & (1 << 30)) != 0;
    const bool alt = (lparam & (1 << 29)) != 0;
    if (key_control_char(k) == 13 && alt) {
        if (!repeat) {
            place_window(!fullscreen);
            fullscreen_repairs = 0;
            update_pointer();
        }
        return true;
    }
    if (k <= 0 || k >= 256) return false;
    if (!key_held[k]) {
        key_held[k] = true;
        input_hold_code(key_game_code(k), true);
    }
    // Typed keys repeat with the keyboard's auto-repeat; held state does not.
    const int control = key_control_char(k);
    if (control >= 0) input_push_char(control);
    const int extended = key_extended_code(k, (GetKeyState(VK_NUMLOCK) & 1) != 0);
    if (extended > 0) input_push_extended(extended);
    return false;
}

void key_released(LPARAM lparam) {
    const int k = key_of(lparam);
    if (k <= 0 || k >= 256 || !key_held[k]) return;
    key_held[k] = false;
    input_hold_code(key_game_code(k), false);
}

// A typed character (UTF-16). Control characters come with their keys instead.
void char_typed(WCHAR c) {
    if (c >= 0xD800 && c <= 0xDBFF) {
        high_surrogate = c;
        return;
    }
    uint32_t code = c;
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!high_surrogate) return;
        code = 0x10000u + ((uint32_t(high_surrogate) - 0xD800u) << 10) + (c - 0xDC00u);
    }
    high_surrogate = 0;
    // Ctrl with a letter types its control character (the editor's Ctrl+S, Ctrl+Z, ...).
    if (code >= 1 && code <= 26 && (GetKeyState(VK_CONTROL) & 0x8000))
        input_control_letter(int('a' + code - 1));
    if (code < 32 || code == 127) return;
    const int cp437 = unicode_to_cp437(code);
    if (cp437 >= 0) input_push_char(cp437);
}

void close_requested() {
    if (input_close_request()) host_exit(0);
}

void focus_changed(bool focus) {
    has_focus = focus;
    release_held();
    update_pointer();
    allow_shortcuts(!focus);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (key_pressed(lparam)) return 0;
            // Alt+F4 closes the window through the default handling.
            if (message == WM_SYSKEYDOWN && wparam == VK_F4) break;
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            key_released(lparam);
            return 0;
        case WM_CHAR:
            char_typed(WCHAR(wparam));
            return 0;
        case WM_SYSCHAR:
            return 0;  // Alt with a key types nothing (and would beep)
        case WM_SYSCOMMAND:
            // Alt and F10 would open the (absent) window menu and stop the game meanwhile.
            if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_MOUSEMOVE:
            mouse_moved(lparam);
            return 0;
        case WM_MOUSELEAVE:
            tracking_leave = false;
            // (Also reported, late, when the window changed under a pointer that stayed.)
            if (!pointer_in_client()) pointer_centred = false;
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            mouse_mask = ((wparam & MK_LBUTTON) ? 1 : 0) | ((wparam & MK_RBUTTON) ? 2 : 0) |
                         ((wparam & MK_MBUTTON) ? 4 : 0);
            input_mouse_buttons(mouse_mask);
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            const int steps = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
            if (message == WM_MOUSEWHEEL)
                input_mouse_wheel(0, steps);
            else
                input_mouse_wheel(steps, 0);
            return 0;
        }
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                SetCursor(pointer_free_mode ? LoadCursor(nullptr, IDC_ARROW) : nullptr);
                return TRUE;
            }
            break;
        case WM_SETFOCUS:
            focus_changed(true);
            return 0;
        case WM_KILLFOCUS:
            focus_changed(false);
            return 0;
        case WM_DISPLAYCHANGE:
            // A new desktop mode: full screen covers the monitor as it is now.
            if (fullscreen) place_window(true);
            [[fallthrough]];
        case WM_SIZE:
            if (fullscreen && wparam != SIZE_MINIMIZED && !covers_monitor() &&
                fullscreen_repairs++ < MOST_REPAIRS)
                PostMessageW(hwnd, MESSAGE_REPLACE, 0, 0);
            update_refresh();
            confine_pointer();
            redraw();
            return 0;
        case MESSAGE_REPLACE:
            if (fullscreen && !IsIconic(hwnd) && !covers_monitor()) place_window(true);
            return 0;
        case WM_DEVICECHANGE:
            // (Sent to every window when devices come or go: perhaps a controller.)
            gamepads_search_soon();
            break;
        case WM_DPICHANGED:
            // Moved to a monitor with another scale setting (or the setting changed): a
            // window takes the size Windows suggests, so the page looks as large as before;
            // full screen covers its monitor.
            if (fullscreen) {
                place_window(true);
            } else {
                const RECT* r = reinterpret_cast<const RECT*>(lparam);
                SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            if (picture_fits())
                show_rows(dc, paint.rcPaint.top, std::min<int>(paint.rcPaint.bottom, picture_h));
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the picture covers the whole client
        case WM_CLOSE:
            close_requested();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // The session ends: no program may stay.
            if (wparam) {
                input_close_request();
                host_exit(0);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void close_video() {
    ClipCursor(nullptr);
    free_picture();
    if (window) DestroyWindow(window);
    window = nullptr;
}

}  // namespace

bool host_open_screen(int width, int height) {
    if (window) return true;
    page_width = width;
    page_height = height;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ICON_RESOURCE));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = nullptr;
    wc.lpszClassName = WINDOW_CLASS;
    if (!RegisterClassExW(&wc)) {
        std::fprintf(stderr, "graboglumps: no display: cannot register the window class\n");
        return false;
    }
    window = CreateWindowExW(0, WINDOW_CLASS, L"GRABOGLUMPS", FULLSCREEN_STYLE, 0, 0, width, height,
                             nullptr, nullptr, instance, nullptr);
    if (!window) {
        std::fprintf(stderr, "graboglumps: no display: cannot open a window\n");
        return false;
    }
    SetUnhandledExceptionFilter(crashed);
    place_window(true);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    has_focus = GetFocus() == window;
    update_pointer();
    allow_shortcuts(!has_focus);
    gamepads_open();
    redraw();
    return true;
}

void host_present(const uint32_t* pixels) {
    if (!pixels || !window) return;
    int top = 0, bottom = 0;
    // The game marks the page changed whenever it draws, even when it draws the same
    // picture again: only rows that really changed are shown.
    if (!page_take_changed_rows(shown_page, pixels, page_width, page_height, &top, &bottom)) return;
    if (!picture_fits()) return;
    const std::pair<int, int> rows = scale_rows(top, bottom);
    HDC dc = GetDC(window);
    show_rows(dc, rows.first, rows.second);
    ReleaseDC(window, dc);
}

double host_refresh_interval() {
    return refresh_interval;
}

void pump_now() {
    last_pump = -1.0;
}

void host_pump_events() {
    const double now = raw_clock();
    if (last_pump >= 0.0 && now - last_pump < PUMP_INTERVAL) return;
    last_pump = now;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            input_close_request();
            host_exit(0);
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Controllers count only for the window that has the focus, as the keys do.
    if (has_focus) gamepads_poll();
}

void host_mouse_placed(int, int) {
    // The pointer is relative: the game's own position is all there is (the input code has
    // dropped the motion not yet passed on).
}

void host_text_input(bool) {
    // Typed text, input methods' included, comes as WM_CHAR all the time.
}

void host_pointer_free(bool free) {
    pointer_free_mode = free;
    pointer_centred = false;
    if (window) update_pointer();
}

void host_unsaved_work(bool) {
    // The window's close request reaches the program, which asks.
}

void host_exit(int code) {
    allow_shortcuts(true);
    PlaySoundA(nullptr, nullptr, 0);
    close_video();
    std::fflush(nullptr);
    std::exit(code);
}
