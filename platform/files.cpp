// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Text files of items read and written through the one file slot (file number 1).
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/data.h"
#include "platform/host.h"

static std::string game_root;

// The game's paths have backslashes; hosts get them with slashes, which Windows takes as
// well as its own.
std::string map_path(const std::string& game_path) {
    std::string p = game_path;
    for (char& c : p)
        if (c == '\\') c = '/';
    // The game's own paths are relative; an absolute one (a level file the editor was given)
    // stays where it is.
    const bool absolute = (!p.empty() && p[0] == '/') ||
                          (p.size() >= 3 && p[1] == ':' && p[2] == '/');
    return game_root.empty() || absolute ? p : game_root + "/" + p;
}
void set_game_root(const std::string& folder) {
    game_root = folder;
}

// ---------------------------------------------------------------------------------------
// The item reader

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}

void skip_blanks(ItemReader& r) {
    while (r.pos < r.bytes.size() && is_blank(r.bytes[r.pos])) ++r.pos;
}

// LF, CR LF and a lone CR are each one line end.
bool take_line_end(ItemReader& r) {
    const size_t n = r.bytes.size();
    if (r.pos >= n) return false;
    if (r.bytes[r.pos] == '\n') {
        ++r.pos;
        return true;
    }
    if (r.bytes[r.pos] == '\r') {
        ++r.pos;
        if (r.pos < n && r.bytes[r.pos] == '\n') ++r.pos;
        return true;
    }
    return false;
}

// Collects the next item and consumes the one separator that belongs to it.
std::string collect_item(ItemReader& r, bool number) {
    const size_t limit = number ? NUMBER_ITEM_LIMIT : STRING_ITEM_LIMIT;
    const size_t n = r.bytes.size();
    if (r.pos > n) r.pos = n;
    skip_blanks(r);
    std::string text;
    bool quoted = false;
    if (r.pos < n && r.bytes[r.pos] == '"') {
        quoted = true;
        ++r.pos;
    }
    while (r.pos < n) {
        const char c = r.bytes[r.pos];
        // A line end ends the item even inside quotes, so a lost quote cannot swallow the file.
        if (is_line_end(c)) {
            take_line_end(r);
            return text;
        }
        if (quoted) {
            if (c == '"') {
                ++r.pos;
                quoted = false;
                if (!number) break;
                continue;
            }
        } else {
            if (c == ',') {
                ++r.pos;
                return text;
            }
            if (number && is_blank(c)) break;
        }
        if (text.size() >= limit) break;
        text += c;
        ++r.pos;
    }
    // Ended at a blank, a closing quote, the length limit or the end: a comma or line end
    // after further blanks still belongs to this item.
    skip_blanks(r);
    if (r.pos < n && r.bytes[r.pos] == ',')
        ++r.pos;
    else
        take_line_end(r);
    return text;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int32_t clamp_to_int32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

// A decimal fraction rounded to the nearest integer, halves to the even neighbour. Worked
// on the digits themselves, so no floating point rounding or locale gets in the way.
int32_t parse_fraction(const std::string& text, size_t i) {
    const size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;  // integer and fraction digits together
    int64_t point = 0;   // digits before the decimal point
    while (i < n && is_digit(text[i])) {
        digits += text[i++];
        ++point;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) digits += text[i++];
    }
    if (digits.empty()) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        bool exp_negative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) exp_negative = text[j++] == '-';
        int64_t exponent = 0;
        while (j < n && is_digit(text[j])) {
            if (exponent < 1000000000) exponent = exponent * 10 + (text[j] - '0');
            ++j;
        }
        point += exp_negative ? -exponent : exponent;
    }
    // value = 0.digits x 10^point, with leading and trailing zeros dropped
    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    if (first == digits.size()) return 0;
    digits = digits.substr(first);
    point -= int64_t(first);
    while (digits.back() == '0') digits.pop_back();

    if (point > 10) return negative ? INT32_MIN : INT32_MAX;
    int64_t whole = 0;
    for (int64_t k = 0; k < point; ++k)
        whole = whole * 10 + (k < int64_t(digits.size()) ? digits[size_t(k)] - '0' : 0);
    // The fraction's first digit and whether anything follows it decide the rounding.
    bool round_up = false;
    if (point >= 0 && int64_t(digits.size()) > point) {
        const int first_fraction = digits[size_t(point)] - '0';
        const bool more = int64_t(digits.size()) > point + 1;
        if (first_fraction > 5 || (first_fraction == 5 && (more || whole % 2 == 1)))
            round_up = true;
    }
    if (round_up) ++whole;
    return clamp_to_int32(negative ? -whole : whole);
}

}  // namespace

int32_t parse_number_item(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i < text.size() && text[i] != '&' && text.find_first_of(".eEdD", i) != std::string::npos)
        return parse_fraction(text, i);
    return data_parse_int(text);
}

std::string read_number_item_text(ItemReader& reader) {
    return collect_item(reader, true);
}

int32_t read_int_item(ItemReader& reader) {
    return parse_number_item(read_number_item_text(reader));
}

std::string read_string_item(ItemReader& reader) {
    return collect_item(reader, false);
}

// ---------------------------------------------------------------------------------------
// File number 1

namespace {

enum class SlotMode { closed, input, append, replace };

struct FileSlot {
    SlotMode mode = SlotMode::closed;
    ItemReader reader;
    FILE* out = nullptr;
    bool write_failed = false;
    std::string target;     // the file written (replace: the one to put in place)
    std::string temporary;  // replace: the file being written
};

FileSlot slot;

void write_bytes(const std::string& bytes) {
    if (!slot.out) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), slot.out) != bytes.size())
        slot.write_failed = true;
}

// What POSIX and Windows do differently: opening (Windows: binary, not inherited), writing
// through to the disk, and putting a new file in place of an old one in one step (POSIX's
// rename replaces; the Windows C runtime's refuses to, so MoveFileEx does it there).
#ifdef _WIN32
constexpr int OPEN_FLAGS = O_BINARY | O_NOINHERIT;

int flush_to_disk(FILE* f) {
    return _commit(_fileno(f));
}

// A virus scanner, an indexer or a synced folder may hold either file for a moment: a
// refusal for sharing or access is tried again for up to half a second.
constexpr ULONGLONG REPLACE_PATIENCE_MS = 500;
constexpr DWORD REPLACE_RETRY_MS = 10;

bool put_in_place(const std::string& from, const std::string& to) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (MoveFileExA(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
            return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                          error == ERROR_LOCK_VIOLATION;
        if (!held || GetTickCount64() - start >= REPLACE_PATIENCE_MS) return false;
        Sleep(REPLACE_RETRY_MS);
    }
}
#else
constexpr int OPEN_FLAGS = O_CLOEXEC;

int flush_to_disk(FILE* f) {
    return fsync(fileno(f));
}

// Makes a rename inside `file`'s folder durable.
void sync_folder_of(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool put_in_place(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    sync_folder_of(to);
    return true;
}
#endif

}  // namespace

bool read_host_file(const std::string& host_path, std::string& out, size_t limit) {
    out.clear();
    // Only regular files: a folder, a pipe or a device would read as garbage or block.
#ifdef O_NONBLOCK
    const int fd = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | OPEN_FLAGS);
#else
    const int fd = open(host_path.c_str(), O_RDONLY | OPEN_FLAGS);
#endif
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    while (out.size() < limit) {
        const size_t want = std::min(sizeof buffer, limit - out.size());
        const ssize_t got = read(fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        out.append(buffer, size_t(got));
    }
    close(fd);
    if (!ok) out.clear();
    return ok;
}

bool file_open_input(const std::string& path) {
    file_close();
    slot.mode = SlotMode::input;
    slot.reader = ItemReader();
    const std::string host_path = map_path(path);
    // A missing file reads like an empty one: every item 0 or "".
    const bool found = read_host_file(host_path, slot.reader.bytes, INPUT_FILE_LIMIT + 1);
    if (found && slot.reader.bytes.size() > INPUT_FILE_LIMIT) {
        std::fprintf(stderr, "graboglumps: %s is larger than %zu bytes; reading only those\n",
                     host_path.c_str(), INPUT_FILE_LIMIT);
        slot.reader.bytes.resize(INPUT_FILE_LIMIT);
    }
    return found;
}

void file_open_append(const std::string& path) {
    file_close();
    slot.mode = SlotMode::append;
    const std::string host_path = map_path(path);
    slot.target = host_path;
    slot.out = std::fopen(host_path.c_str(), "ab");
    if (!slot.out) std::fprintf(stderr, "graboglumps: cannot write %s\n", host_path.c_str());
}

std::string temporary_path_of(const std::string& host_path, long process_id) {
    return host_path + "." + std::to_string(process_id) + ".tmp";
}

long current_process_id() {
#ifdef _WIN32
    return long(GetCurrentProcessId());
#else
    return long(getpid());
#endif
}

void file_refresh(const std::string& path) {
    host_file_refresh(map_path(path).c_str());
}

void file_open_replace(const std::string& path) {
    file_close();
    slot.mode = SlotMode::replace;
    slot.target = map_path(path);
    slot.temporary = temporary_path_of(slot.target, current_process_id());
    const int fd = open(slot.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | OPEN_FLAGS, 0666);
    if (fd >= 0) slot.out = fdopen(fd, "wb");
    if (!slot.out) {
        if (fd >= 0) close(fd);
        slot.write_failed = true;
        std::fprintf(stderr, "graboglumps: cannot write %s; %s stays as it was\n",
                     slot.temporary.c_str(), slot.target.c_str());
    }
}

void file_skip_byte_order_mark() {
    ItemReader& r = slot.reader;
    if (slot.mode == SlotMode::input && r.pos == 0 && r.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        r.pos = 3;
}

int32_t file_read_int() {
    if (slot.mode != SlotMode::input) return 0;
    return read_int_item(slot.reader);
}

void file_skip_items(int64_t count) {
    if (slot.mode != SlotMode::input) return;
    // Every item takes at least one byte, so this ends with the file however large `count`.
    ItemReader& r = slot.reader;
    for (int64_t i = 0; i < count && r.pos < r.bytes.size(); ++i) read_number_item_text(r);
}

std::string file_read_string() {
    if (slot.mode != SlotMode::input) return std::string();
    return read_string_item(slot.reader);
}

void file_write_string(const std::string& text) {
    write_bytes("\"" + text + "\"\r\n");
}

void file_write_int(int32_t value) {
    write_bytes(std::to_string(value) + "\r\n");
}

void file_write_bytes(const std::string& bytes) {
    write_bytes(bytes);
}

bool file_close() {
    bool ok = true;
    switch (slot.mode) {
        case SlotMode::closed:
        case SlotMode::input:
            break;
        case SlotMode::append:
            ok = slot.out != nullptr;
            if (slot.out) {
                const bool failed = slot.write_failed || std::ferror(slot.out) != 0;
                if (std::fclose(slot.out) != 0 || failed) {
                    std::fprintf(stderr, "graboglumps: writing a file failed\n");
                    ok = false;
                } else {
                    host_file_written(slot.target.c_str());
                }
            }
            break;
        case SlotMode::replace: {
            ok = slot.out && !slot.write_failed;
            if (slot.out) {
                ok = ok && std::fflush(slot.out) == 0 && !std::ferror(slot.out);
                ok = ok && flush_to_disk(slot.out) == 0;
                ok = std::fclose(slot.out) == 0 && ok;
                ok = ok && put_in_place(slot.temporary, slot.target);
                if (ok) {
                    host_file_written(slot.target.c_str());
                } else {
                    std::remove(slot.temporary.c_str());
                    std::fprintf(stderr, "graboglumps: writing %s failed; the old file is kept\n",
                                 slot.target.c_str());
                }
            }
            break;
        }
    }
    slot = FileSlot();
    return ok;
}

// unlink, not remove: a folder of that name is never taken away.
void file_delete(const std::string& path) {
    unlink(map_path(path).c_str());
}

void files_reset() {
    file_close();
}
