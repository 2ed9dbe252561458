#include "platform/page_layout.h"

#include <algorithm>
#include <cstdint>

PageRect place_page(int out_w, int out_h, int page_w, int page_h) {
    if (out_w <= 0 || out_h <= 0 || page_w <= 0 || page_h <= 0) return {0, 0, page_w, page_h, 1.0};
    // A whole multiple shows every page pixel as a block of the same size; it is taken with
    // black borders when it fills the output nearly as well as the largest fit. Else the page
    // fills the output, drawn sharp-bilinear (page_scale.h): still every page pixel the same
    // size, only the seams between them blended (800 x 600 on 1920 x 1080 becomes 1.8x).
    const int whole = std::min(out_w / page_w, out_h / page_h);
    int w = 0, h = 0;
    if (int64_t(out_w) * page_h <= int64_t(out_h) * page_w) {
        w = out_w;  // the width limits the fit
        h = int(int64_t(out_w) * page_h / page_w);
    } else {
        h = out_h;
        w = int(int64_t(out_h) * page_w / page_h);
    }
    if (whole >= 1 && int64_t(whole) * page_w * 10 >= int64_t(w) * 9) {
        w = whole * page_w;
        h = whole * page_h;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(out_w - w) / 2, (out_h - h) / 2, w, h, double(w) / page_w};
}
