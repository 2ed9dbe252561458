// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The seam between the game and the machine. Everything the game needs of the host
// (clock, input events, showing the page, sound, ending the program) passes through here.
// Each host implements every call: platform/sdl/ for Linux desktops, platform/win32/ for
// Windows, platform/web/ for the browser, tests/fake_host.cpp for tests, fuzz/stub_host.cpp
// for fuzz targets.
// No SDL type ever appears in this header.
#pragma once
#include <cstdint>
#include <string>

// Opens the display for a page of width x height pixels. Returns false when no display
// can be had; the game then runs on without one, drawing into the page only.
bool host_open_screen(int width, int height);

// Shows the page: width x height pixels, row by row, 0xAARRGGBB (alpha ignored). Only the
// rows screen_drawn_top..screen_drawn_bottom (platform/screen.h) can differ from the page of
// the last call; a host may look for changes there alone.
void host_present(const uint32_t* pixels);

// How often the page is presented while it is unlocked (the display's refresh period).
double host_refresh_interval();

// Seconds since program start, monotonic, sub-millisecond resolution. Never sleeps: the game
// polls it, and waits through host_wait_events when nothing is due.
double host_clock();

// Blocks for at most `seconds` (> 0), or until a window-system event (key, pointer, expose,
// resize, focus, close) is ready for host_pump_events, whichever comes first. This is where an
// idle game gives the processor away; it may return early, and must not return more than a
// fraction of a millisecond late (clock_idle_until spins the last stretch itself).
void host_wait_events(double seconds);

// Delivers pending window-system events to the input state (the input_* calls of
// platform/input.h). A close request pushes extended key 107 and then ends the program,
// unless the program takes close requests itself (input_close_request says which).
void host_pump_events();

// Sleeps about the given time (waits that are allowed to take time: line input, pauses).
void host_sleep(double seconds);

// The pointer has been placed at (x, y) by the game and is hidden from now on.
void host_mouse_placed(int x, int y);

// The game reads a typed line (read_line) from now on (true), or no longer (false). A host
// whose text can come from elsewhere than key presses (a browser's input methods and
// on-screen keyboards) gathers it for the key queue meanwhile; the others do nothing.
void host_text_input(bool reading);

// The system's clipboard, for the level editor's links (UTF-8 text). host_clipboard_put
// offers the text to other programs; false when the host cannot. host_clipboard_text is the
// text the clipboard holds, or "" when it holds none. A browser hands a page the clipboard
// only in a paste event: there it is the text of the last paste (Ctrl+V) into the page.
bool host_clipboard_put(const std::string& utf8);
std::string host_clipboard_text();

// Starts a WAV file (path with '/' separators), cutting off the sound that plays.
// Returns at once; failures are silent.
void host_sound_play(const char* path);

// A file the game wrote is complete and in place at `path` (the host path it was opened
// with). Hosts whose files do not last by themselves (the browser) keep it here; the others
// do nothing.
void host_file_written(const char* path);

// The game is about to read `path` (a host path as above) again, and another copy of the game
// (another process, another browser tab) may have written it meanwhile. Hosts whose files do
// not last by themselves (the browser) bring the file kept in lasting storage back to `path`
// here, where there is one; the others do nothing, their file is the lasting one.
void host_file_refresh(const char* path);

// The system's short alert sound (line input: Delete at the end of the text).
void host_alert();

// The level editor's pointer: with `free` the system's pointer is shown and moves freely
// over the page, and the host feeds its page position with input_mouse_position; without,
// the pointer is the game's relative control again (hidden, motion fed as motion).
void host_pointer_free(bool free);

// Whether the program holds work that leaving would lose. Hosts whose window can be closed
// without asking the program (the browser's tab) ask the player first while it does; the
// others do nothing (their close request reaches the program, see input_close_request).
void host_unsaved_work(bool unsaved);

// Gives the display back and ends the process with the exit code.
[[noreturn]] void host_exit(int code);
