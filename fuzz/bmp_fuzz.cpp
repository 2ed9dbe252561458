// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: any bytes into bmp_decode_into. A failed decode must leave the image
// exactly as it was; the sanitizers catch every read outside the buffer.
#include <cstdint>
#include <cstdlib>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int32_t sizes[][2] = {{1, 1}, {40, 40}, {75, 58}, {10, 200}};
    constexpr uint32_t fill = 0x5A5A5A5Au;
    for (const auto& wh : sizes) {
        Image image = image_create(wh[0], wh[1], fill);
        if (bmp_decode_into(data, size, image)) continue;
        for (const uint32_t pixel : image.pixels)
            if (pixel != fill) std::abort();
    }
    return 0;
}
