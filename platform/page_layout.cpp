// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/page_layout.h"

#include <algorithm>
#include <cmath>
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

int page_pixel_at(int c, double per_point, int offset, int length, int count) {
    if (length <= 0 || count <= 0) return 0;
    const double p = std::floor((c * per_point - offset) * count / length);
    return int(std::clamp(p, 0.0, double(count - 1)));
}

int window_coordinate_at(int p, double per_point, int offset, int length, int count) {
    if (length <= 0 || count <= 0 || !(per_point > 0.0)) return 0;
    const double centre = (offset + (p + 0.5) * length / count) / per_point;
    int c = int(std::floor(centre));
    // The floor of the centre can fall on the pixel before where the centre is less than a
    // coordinate past the pixel's start.
    if (page_pixel_at(c, per_point, offset, length, count) < p &&
        page_pixel_at(c + 1, per_point, offset, length, count) == p)
        ++c;
    return c;
}

WindowSize window_client_size(int page_w, int page_h, double scale, int room_w, int room_h) {
    double s = scale > 1.0 ? scale : 1.0;
    if (page_w > 0 && page_h > 0) {
        const double fit = std::min(double(room_w) / page_w, double(room_h) / page_h);
        if (s > fit) s = std::max(fit, 1.0);
    }
    return {int(std::lround(page_w * s)), int(std::lround(page_h * s))};
}
