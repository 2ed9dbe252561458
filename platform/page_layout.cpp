#include "platform/page_layout.h"

#include <algorithm>

PageRect place_page(int out_w, int out_h, int page_w, int page_h) {
    if (out_w <= 0 || out_h <= 0 || page_w <= 0 || page_h <= 0) return {0, 0, page_w, page_h, 1.0};
    // A whole multiple keeps every page pixel the same size; take it unless it would leave
    // much of the screen unused (800 x 600 on 1920 x 1080 is better stretched to 1.8x).
    const double fit = std::min(double(out_w) / page_w, double(out_h) / page_h);
    const int whole = std::min(out_w / page_w, out_h / page_h);
    const double scale = (whole >= 1 && whole >= 0.8 * fit) ? double(whole) : fit;
    const int w = std::max(1, int(page_w * scale));
    const int h = std::max(1, int(page_h * scale));
    return {(out_w - w) / 2, (out_h - h) / 2, w, h, scale};
}
