// Inside the SDL host: what its files share. The pure pieces (key tables, text conversion,
// page placement) are also called directly by the tests.
#pragma once
#include <SDL_scancode.h>

#include <cstdint>
#include <string>

// PC set-1 make code of a physical key (the gray keys share the keypad's codes, as on the
// PC), or 0 for a key the game has no code for.
int set1_code(SDL_Scancode scancode);

// Second character of the extended key that a press enters into the key queue, or 0.
// With NumLock off the keypad's digits act as the gray cursor block.
int extended_code(SDL_Scancode scancode, bool num_lock);

// Control character that a press enters into the key queue (Backspace 8, Tab 9, Enter 13,
// Esc 27), or -1.
int control_char(SDL_Scancode scancode);

// Code page 437 bytes of UTF-8 text; characters CP437 lacks and malformed bytes are dropped.
std::string utf8_to_cp437(const std::string& utf8);

// Where a page of page_w x page_h goes in an output of out_w x out_h pixels: centred, aspect
// kept, the largest whole multiple that fits when it fills most of the output, else the
// largest uniform scale that fits.
struct PageRect {
    int x, y, w, h;
    double scale;  // output pixels per page pixel
};
PageRect place_page(int out_w, int out_h, int page_w, int page_h);

// Seconds since program start.
double raw_clock();

// Waits up to `ms` milliseconds for a window-system event and handles it; false when none came
// (or there is no window: then it just sleeps).
bool host_event_wait(int ms);

// Opens the audio device once (quietly silent without one); closes it at the end.
void sound_open();
void sound_close();
