// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// BMP decoding: bytes in, pixels out. Pure; image_load_bmp adds the file read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/screen.h"

// Decodes a BMP file held in memory into the top-left corner of `image` (clipped to the
// image; the image's size never changes). Returns false, leaving the image untouched,
// for anything it cannot decode. Never reads outside `data[0..size)`.
bool bmp_decode_into(const uint8_t* data, size_t size, Image& image);

// Loads the file at the game path (backslashes allowed) into the image.
bool image_load_bmp(const std::string& path, Image& image);
