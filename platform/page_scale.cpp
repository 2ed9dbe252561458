// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/page_scale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Scaling across a row gathers two page pixels for each output pixel: with AVX2, where the
// processor has it, eight at a time.
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define PAGE_SCALE_AVX2 1
#endif

namespace {

// Whether two rows of pixels are the same. The C library's memcmp, but in WebAssembly
// sixteen pixels at a time without a branch among them: Emscripten's memcmp goes byte by
// byte, and a whole unchanged page took it some 0.6 ms in the browser.
bool same_row(const uint32_t* a, const uint32_t* b, size_t n) {
#if defined(__EMSCRIPTEN__)
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        uint64_t diff = 0;
        for (size_t k = 0; k < 16; k += 2) {
            uint64_t x, y;
            std::memcpy(&x, a + i + k, 8);
            std::memcpy(&y, b + i + k, 8);
            diff |= x ^ y;
        }
        if (diff != 0) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
#else
    return std::memcmp(a, b, n * sizeof(uint32_t)) == 0;
#endif
}

}  // namespace

bool page_take_changed_rows(std::vector<uint32_t>& shown, const uint32_t* pixels, int page_w,
                            int page_h, int* top, int* bottom, int look_top, int look_bottom) {
    if (!pixels || page_w <= 0 || page_h <= 0) return false;
    const size_t row_pixels = size_t(page_w);
    const size_t row_bytes = row_pixels * sizeof(uint32_t);
    int t = std::max(look_top, 0), b = std::min(look_bottom, page_h - 1);
    if (shown.size() != row_pixels * size_t(page_h)) {
        t = 0;
        b = page_h - 1;
        shown.assign(pixels, pixels + row_pixels * size_t(page_h));
    } else {
        while (t <= b && same_row(&shown[size_t(t) * row_pixels], pixels + size_t(t) * row_pixels,
                                  row_pixels))
            ++t;
        if (t > b) return false;
        while (
            same_row(&shown[size_t(b) * row_pixels], pixels + size_t(b) * row_pixels, row_pixels))
            --b;
        std::memcpy(&shown[size_t(t) * row_pixels], pixels + size_t(t) * row_pixels,
                    size_t(b - t + 1) * row_bytes);
    }
    *top = t;
    *bottom = b;
    return true;
}

namespace {

// One axis: `length` output pixels showing `count` page pixels. Exact integer arithmetic, so
// that a pixel inside one page pixel never picks up a trace of its neighbour.
void make_table(int length, int count, std::vector<int32_t>& source,
                std::vector<uint16_t>& weight) {
    source.assign(size_t(std::max(length, 0)), 0);
    weight.assign(size_t(std::max(length, 0)), 0);
    const int64_t n = count, m = length;
    for (int64_t x = 0; x < m; ++x) {
        int64_t i = 0, w = 0;
        if (m >= n) {
            // Output pixel x covers page coordinates [x * n, (x + 1) * n) in units of 1/m page
            // pixel; page pixel i covers [i * m, (i + 1) * m). Across a seam the right page
            // pixel's share is what lies beyond it, out of the n units of the output pixel.
            i = x * n / m;
            const int64_t seam = (i + 1) * m;
            const int64_t end = (x + 1) * n;
            if (end > seam) w = ((end - seam) * 256 + n / 2) / n;
        } else {
            // Shrinking: the two page pixels whose centres are nearest the output pixel's
            // centre, in units of 1/(2m) page pixel.
            const int64_t pos = (2 * x + 1) * n - m;
            i = pos / (2 * m);
            w = (pos % (2 * m) * 256 + m) / (2 * m);
        }
        if (w >= 256) ++i, w = 0;
        if (i >= n - 1) i = n - 1, w = 0;
        source[size_t(x)] = int32_t(i);
        weight[size_t(x)] = uint16_t(w);
    }
}

// a and b mixed, b weighing w/256; each byte on its own (the alpha byte goes along).
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

#if PAGE_SCALE_AVX2
__attribute__((target("avx2"))) void blend_columns_avx2(const PageScaler& s, const uint32_t* src,
                                                        uint32_t* dst) {
    const int w = s.rect.w;
    const int32_t* column = s.column_source.data();
    const int32_t* next = s.column_next.data();
    const uint16_t* weight = s.column_weight.data();
    const __m256i zero = _mm256_setzero_si256();
    const __m256i whole = _mm256_set1_epi16(256);
    const int* page = reinterpret_cast<const int*>(src);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i a = _mm256_i32gather_epi32(
            page, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + x)), 4);
        const __m256i b = _mm256_i32gather_epi32(
            page, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + x)), 4);
        // Each pixel's weight in all four of its 16-bit lanes, in the order the byte
        // unpacking below takes the pixels (pixels 0, 1, 4, 5 low; 2, 3, 6, 7 high).
        __m256i wv =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + x)));
        wv = _mm256_or_si256(wv, _mm256_slli_epi32(wv, 16));
        const __m256i wlo = _mm256_unpacklo_epi32(wv, wv);
        const __m256i whi = _mm256_unpackhi_epi32(wv, wv);
        const __m256i lo = _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_sub_epi16(whole, wlo)),
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wlo));
        const __m256i hi = _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_sub_epi16(whole, whi)),
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), whi));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(dst + x),
            _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8)));
    }
    for (; x < w; ++x) dst[x] = blend(src[column[x]], src[next[x]], weight[x]);
}
#endif

// One page row scaled across the rectangle's width.
void scale_row(const PageScaler& s, const uint32_t* src, uint32_t* dst) {
    const int w = s.rect.w;
    if (w == s.page_w) {
        std::memcpy(dst, src, size_t(w) * sizeof(uint32_t));
        return;
    }
    const int32_t* column = s.column_source.data();
    if (!s.columns_blend) {
        for (int x = 0; x < w; ++x) dst[x] = src[column[x]];
        return;
    }
#if PAGE_SCALE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && s.simd) {
        blend_columns_avx2(s, src, dst);
        return;
    }
#endif
    const uint16_t* weight = s.column_weight.data();
    for (int x = 0; x < w; ++x) {
        const uint32_t a = src[column[x]];
        dst[x] = weight[x] ? blend(a, src[column[x] + 1], weight[x]) : a;
    }
}

// Two rows of n pixels mixed, b weighing w/256; four pixels at a time where SSE2 is there.
void blend_rows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* dst, int n, bool simd) {
    (void)simd;
    int i = 0;
#if defined(__SSE2__)
    const __m128i wb = _mm_set1_epi16(int16_t(w));
    const __m128i wa = _mm_set1_epi16(int16_t(256 - w));
    const __m128i zero = _mm_setzero_si128();
    for (; simd && i + 4 <= n; i += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
#endif
    for (; i < n; ++i) dst[i] = blend(a[i], b[i], w);
}

}  // namespace

void page_scaler_setup(PageScaler& s, int out_w, int out_h, int page_w, int page_h) {
    s.rect = place_page(out_w, out_h, page_w, page_h);
    s.out_w = out_w;
    s.out_h = out_h;
    s.page_w = page_w;
    s.page_h = page_h;
    make_table(s.rect.w, page_w, s.column_source, s.column_weight);
    make_table(s.rect.h, page_h, s.row_source, s.row_weight);
    s.column_next.resize(s.column_source.size());
    for (size_t x = 0; x < s.column_source.size(); ++x)
        s.column_next[x] = s.column_source[x] + (s.column_weight[x] ? 1 : 0);
    s.columns_blend = std::any_of(s.column_weight.begin(), s.column_weight.end(),
                                  [](uint16_t w) { return w != 0; });
}

namespace {

bool fits(const PageScaler& s) {
    const PageRect& r = s.rect;
    return s.page_w > 0 && s.page_h > 0 && r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 &&
           r.x + r.w <= s.out_w && r.y + r.h <= s.out_h && s.column_source.size() == size_t(r.w) &&
           s.row_source.size() == size_t(r.h);
}

}  // namespace

std::pair<int, int> page_scaler_rows(const PageScaler& s, int top, int bottom) {
    if (!fits(s) || top > bottom) return {0, 0};
    const int32_t* src = s.row_source.data();
    const uint16_t* weight = s.row_weight.data();
    const int h = s.rect.h;
    // Rows are in page order: the first that shows page row `top` (or blends it in) and the
    // first that lies wholly below page row `bottom`.
    int lo = 0, hi = h;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (src[mid] + (weight[mid] ? 1 : 0) < top)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int first = lo;
    hi = h;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (src[mid] <= bottom)
            lo = mid + 1;
        else
            hi = mid;
    }
    return {s.rect.y + first, s.rect.y + std::max(first, lo)};
}

void page_scale_rows(const PageScaler& s, const uint32_t* page, int first, int end, uint8_t* out,
                     size_t pitch_bytes) {
    if (!page || !out || !fits(s)) return;
    const PageRect& r = s.rect;
    first = std::max(first, r.y);
    end = std::min(end, r.y + r.h);
    if (first >= end) return;
    const size_t row_bytes = size_t(r.w) * sizeof(uint32_t);
    // The last two page rows scaled across, kept while output rows still show them.
    thread_local std::vector<uint32_t> scratch;
    scratch.resize(2 * size_t(r.w));
    uint32_t* cached[2] = {scratch.data(), scratch.data() + r.w};
    int cached_row[2] = {-1, -1};
    const auto scaled = [&](int py) -> const uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (cached_row[k] == py) return cached[k];
        // Replace the older one: rows come in order, so that is the one with the lower row.
        const int k = cached_row[0] < cached_row[1] ? 0 : 1;
        scale_row(s, page + size_t(py) * size_t(s.page_w), cached[k]);
        cached_row[k] = py;
        return cached[k];
    };
    for (int oy = first; oy < end; ++oy) {
        const int ry = oy - r.y;
        const int py = s.row_source[size_t(ry)];
        const uint32_t w = s.row_weight[size_t(ry)];
        uint8_t* dst = out + size_t(oy) * pitch_bytes + size_t(r.x) * sizeof(uint32_t);
        const uint32_t* a = scaled(py);
        if (w == 0) {
            std::memcpy(dst, a, row_bytes);
        } else {
            const uint32_t* b = scaled(py + 1);
            blend_rows(a, b, w, reinterpret_cast<uint32_t*>(dst), r.w, s.simd);
        }
    }
}
