// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the page goes on a screen or window of any size. Pure arithmetic that every host
// shares.
#pragma once

// Where a page of page_w x page_h goes in an output of out_w x out_h pixels: centred, aspect
// kept, the largest whole multiple that fits when it reaches at least nine tenths of the
// largest fit, else the largest fit (drawn sharp-bilinear, see page_scale.h).
struct PageRect {
    int x, y, w, h;
    double scale;  // output pixels per page pixel
};
PageRect place_page(int out_w, int out_h, int page_w, int page_h);

// One axis of a window position, in the window system's coordinates (on a HiDPI display
// `per_point` output pixels each), with the page's rectangle starting at output pixel
// `offset` and `length` pixels long for `count` page pixels: the page pixel under
// coordinate c, inside the page...
int page_pixel_at(int c, double per_point, int offset, int length, int count);
// ... and the coordinate over page pixel p: the one nearest its centre that reads back as p,
// wherever one does (a page pixel of at least one coordinate's size).
int window_coordinate_at(int p, double per_point, int offset, int length, int count);

// The drawing area of a window showing the page at `scale` output pixels per page pixel (the
// monitor's scale setting: 1.5 at 150 %), smaller with its aspect kept where the room for it
// (the work area less the window's frame) is smaller, but never below the page's own size.
struct WindowSize {
    int w, h;
};
WindowSize window_client_size(int page_w, int page_h, double scale, int room_w, int room_h);
