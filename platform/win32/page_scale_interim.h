// Until the shared page scaler is in: whole-page nearest-neighbour scaling with the same calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/page_layout.h"

struct PageScaler {
    PageRect rect;
    int page_w, page_h;
};
inline bool page_take_changed_rows(std::vector<uint32_t>& shown, const uint32_t* pixels,
                                   int page_w, int page_h, int* top, int* bottom) {
    const size_t n = size_t(page_w) * size_t(page_h);
    if (shown.size() == n && std::memcmp(shown.data(), pixels, n * 4) == 0) return false;
    shown.assign(pixels, pixels + n);
    *top = 0;
    *bottom = page_h - 1;
    return true;
}
inline void page_scaler_setup(PageScaler& s, int out_w, int out_h, int page_w, int page_h) {
    s.rect = place_page(out_w, out_h, page_w, page_h);
    s.page_w = page_w;
    s.page_h = page_h;
}
inline std::pair<int, int> page_scaler_rows(const PageScaler& s, int, int) {
    return {s.rect.y, s.rect.y + s.rect.h};
}
inline void page_scale_rows(const PageScaler& s, const uint32_t* page, int first, int end,
                            uint8_t* out, size_t pitch) {
    for (int oy = first; oy < end; ++oy) {
        const int sy = int(int64_t(oy - s.rect.y) * s.page_h / s.rect.h);
        uint32_t* dst = reinterpret_cast<uint32_t*>(out + size_t(oy) * pitch) + s.rect.x;
        for (int i = 0; i < s.rect.w; ++i)
            dst[i] = page[size_t(sy) * size_t(s.page_w) + size_t(int64_t(i) * s.page_w / s.rect.w)];
    }
}
