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
