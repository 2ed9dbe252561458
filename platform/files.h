// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Text files of items, file number 1, and game paths.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Maps a game path ("Data\High.dat") to a host path below the game's root folder; an
// absolute path ("/home/...", "C:\...") stays as it is.
std::string map_path(const std::string& game_path);
// The folder that game paths are relative to; "" is the working directory (tests change it).
void set_game_root(const std::string& folder);

// Opens a file for reading; false when there is no such file or it cannot be read, which
// then reads like an empty file.
bool file_open_input(const std::string& path);
void file_open_append(const std::string& path);
// Opens a new file beside `path` (named by temporary_path_of, unique to this process, so that
// two copies of the game saving at once never write into each other's file); file_close
// then puts it in place of `path` in one step, so that a crash or a full disk never leaves a
// half-written file at `path`.
void file_open_replace(const std::string& path);
// The file that file_open_replace writes for the host path `host_path` in the process
// `process_id`: "High.dat" -> "High.dat.1234.tmp".
std::string temporary_path_of(const std::string& host_path, long process_id);
long current_process_id();
// Brings `path` up to date before it is read again: another copy of the game may have
// written it, and where files last elsewhere (the browser) that copy's file is fetched here.
void file_refresh(const std::string& path);
// Steps over a UTF-8 byte-order mark at the very start of the open input file, as an editor
// may put there.
void file_skip_byte_order_mark();
int32_t file_read_int();
// Reads and drops up to `count` number items, stopping at the end of the file.
void file_skip_items(int64_t count);
std::string file_read_string();
void file_write_string(const std::string& text);
void file_write_int(int32_t value);
// Writes the bytes as they are (a whole level file).
void file_write_bytes(const std::string& bytes);
// Closes the open file; false when a file being written could not be completed (or, for
// file_open_replace, put in place), which has been reported on stderr.
bool file_close();
void file_delete(const std::string& path);

// Reads a whole host file, at most `limit` bytes; false when it cannot be opened.
bool read_host_file(const std::string& host_path, std::string& out, size_t limit);

void files_reset();

// --- the item reader, pure: file_read_int and file_read_string run it over the open file ---

constexpr size_t NUMBER_ITEM_LIMIT = 67;
constexpr size_t STRING_ITEM_LIMIT = 4096;
// An input file is read whole into memory, at most this many bytes (more: a warning, cut).
constexpr size_t INPUT_FILE_LIMIT = size_t(16) << 20;

struct ItemReader {
    std::string bytes;
    size_t pos = 0;
};
int32_t read_int_item(ItemReader& reader);
// The next number item's text as read_int_item sees it before parse_number_item.
std::string read_number_item_text(ItemReader& reader);
std::string read_string_item(ItemReader& reader);
// A number item's text as a value: &H/&O/&B integers, decimal integers, and decimal
// fractions (point, E or D) rounded to the nearest integer, halves to even.
int32_t parse_number_item(const std::string& text);
