// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#else
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tests/test_support.h"

namespace {

// Reads items from `bytes`: 'i' an int, 's' a string, each shown as text.
std::vector<std::string> read_items(const std::string& bytes, const std::string& kinds) {
    ItemReader r;
    r.bytes = bytes;
    std::vector<std::string> got;
    for (char k : kinds)
        got.push_back(k == 'i' ? std::to_string(read_int_item(r)) : read_string_item(r));
    return got;
}

using Items = std::vector<std::string>;

}  // namespace

TEST(ItemReader, SeparatorsAndEmptyItems) {
    struct Case {
        const char* bytes;
        const char* kinds;
        Items want;
    } cases[] = {
        {"4,5,\n6", "iiiii", {"4", "5", "0", "6", "0"}},
        {"1,\n2", "iii", {"1", "0", "2"}},
        {"1,\r\n2", "iii", {"1", "0", "2"}},
        {"1,\r2", "iii", {"1", "0", "2"}},
        // comma, line ends of all three kinds, and blanks separate alike
        {"1,2\n3\r\n4\r5 6\t7", "iiiiiii", {"1", "2", "3", "4", "5", "6", "7"}},
        // blanks then one comma or one line end are a single separator
        {"   42  ,7", "ii", {"42", "7"}},
        {"1  \r\n2 \t ,3", "iii", {"1", "2", "3"}},
        {"1\n\n2", "iii", {"1", "0", "2"}},  // an empty line is an item
        {"1 ,,2", "iii", {"1", "0", "2"}},
        // a string keeps inner blanks; quotes protect commas; after the closing quote the
        // rest up to the separator stays for the next read
        {"hello world,x", "ss", {"hello world", "x"}},
        {"\"a, b\" ,\"\"\r\n", "sss", {"a, b", "", ""}},
        {"\"ab\"cd,e", "sss", {"ab", "cd", "e"}},
        {"  \"abc\"\r\n1250\r\n", "sis", {"abc", "1250", ""}},
        {"\"unclosed\n7", "si", {"unclosed", "7"}},  // a line end ends even a quoted part
        // a quoted part of a number only groups characters
        {"\"1 2\" 3", "ii", {"1", "3"}},
        // the end of the file: 0 and "" for ever
        {"", "isi", {"0", "", "0"}},
        {"9", "iis", {"9", "0", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_items(c.bytes, c.kinds), c.want) << c.bytes;
}

TEST(ItemReader, NumberConversion) {
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {
        {"-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&o17", 15},
        {"&O17", 15},
        {"&b101", 5},
        {"&B101", 5},
        {"&HFFFFFFFF", -1},
        {"&HDE", 222},
        {"&", 0},
        {"&12", 0},
        {"-&H10", 0},
        {"3.5", 4},
        {"2.5", 2},
        {"-2.5", -2},
        {"-3.5", -4},
        {"0.5", 0},
        {"1.5", 2},
        {"2.51", 3},
        {"2.4999", 2},
        {".5", 0},
        {".6", 1},
        {"1E3", 1000},
        {"1d2", 100},
        {"25e-1", 2},
        {"35E-1", 4},
        {"1.5e1", 15},
        {"1e", 1},
        {"1.5x9", 2},
        {"e5", 0},
        {"2147483647", INT32_MAX},
        {"9999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
        {"1e999999999999", INT32_MAX},
        {"1e-99999999", 0},
        {"0.000e5", 0},
        {"2147483647.5", INT32_MAX},
        {"-2147483648.4", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_number_item(c.text), c.want) << c.text;
}

TEST(ItemReader, LengthLimitsEndTheItem) {
    // 67 characters make a number item; the rest is the next item.
    const std::string digits = std::string(66, '0') + "12";  // 68 characters
    EXPECT_EQ(read_items(digits + ",5", "iii"), (Items{"1", "2", "5"}));
    // 4096 characters make a string item.
    const std::string long_name = std::string(4096, 'a') + "bc,d";
    const Items got = read_items(long_name, "sss");
    EXPECT_EQ(got[0], std::string(4096, 'a'));
    EXPECT_EQ(got[1], "bc");
    EXPECT_EQ(got[2], "d");
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all();
        root = make_game_folder();
    }
    void TearDown() override {
        files_reset();
        chmod((root + "/Data").c_str(), 0755);
        std::filesystem::remove_all(root);
        set_game_root("");
    }
    std::string root;
};

TEST_F(Files, WritesQuotedNamesAndNumbersWithCrLf) {
    file_open_append("Data\\High.dat");
    file_write_string("abc");
    file_write_int(1250);
    file_write_string("");
    file_write_int(-7);
    file_close();
    const std::string bytes = read_file(root + "/Data/High.dat");
    EXPECT_EQ(bytes, std::string("\"abc\"\r\n1250\r\n\"\"\r\n-7\r\n"));
    EXPECT_EQ(bytes.substr(0, 13),
              std::string({34, 97, 98, 99, 34, 13, 10, 49, 50, 53, 48, 13, 10}));
    EXPECT_EQ(fake_host::files_written(), std::vector<std::string>{root + "/Data/High.dat"});

    // Appending adds to the end; reading gives the items back.
    file_open_append("Data\\High.dat");
    file_write_string("x, \"y\"");
    file_close();
    file_open_input("Data\\High.dat");
    EXPECT_EQ(file_read_string(), "abc");
    EXPECT_EQ(file_read_int(), 1250);
    EXPECT_EQ(file_read_string(), "");
    EXPECT_EQ(file_read_int(), -7);
    EXPECT_EQ(file_read_string(), "x, ");  // written unescaped, read back as the rules give
    file_close();
}

TEST_F(Files, MissingFileAndClosedSlotReadAsTheEnd) {
    EXPECT_FALSE(file_open_input("Data\\l01.dat"));
    EXPECT_EQ(file_read_int(), 0);
    EXPECT_EQ(file_read_string(), "");
    file_close();
    EXPECT_EQ(file_read_int(), 0);
    file_write_int(5);  // nothing open: lost, harmless

    // A folder or a pipe where a file is expected reads as missing, without waiting.
    EXPECT_FALSE(file_open_input("Data"));
    EXPECT_EQ(file_read_int(), 0);
#ifndef _WIN32
    mkfifo((root + "/Data/l02.dat").c_str(), 0644);
    EXPECT_FALSE(file_open_input("Data\\l02.dat"));
    EXPECT_EQ(file_read_int(), 0);
#endif
}

TEST_F(Files, OpeningAgainClosesThePreviousFile) {
    write_file(root + "/Data/l01.dat", "1,2,3");
    file_open_append("Data\\out.dat");
    file_write_int(4);
    EXPECT_TRUE(file_open_input("Data\\l01.dat"));  // closes and flushes out.dat
    EXPECT_EQ(read_file(root + "/Data/out.dat"), "4\r\n");
    EXPECT_EQ(file_read_int(), 1);
    file_open_input("Data\\l01.dat");  // starts from the beginning again
    EXPECT_EQ(file_read_int(), 1);
    file_write_int(9);  // open for reading: not written
    file_close();
    EXPECT_EQ(read_file(root + "/Data/l01.dat"), "1,2,3");
}

TEST_F(Files, DeleteRemovesAndIgnoresFailure) {
    write_file(root + "/Data/High.dat", "x");
    file_delete("Data\\High.dat");
    EXPECT_NE(access((root + "/Data/High.dat").c_str(), F_OK), 0);
    file_delete("Data\\High.dat");  // missing: nothing happens
    file_delete("Data");            // a folder: left in place
    EXPECT_EQ(access((root + "/Data").c_str(), F_OK), 0);
}

// Over an existing file too: the Windows C runtime's rename would refuse that.
TEST_F(Files, ReplacePutsTheNewFileInPlaceOnlyWhenComplete) {
    const std::string target = root + "/Data/High.dat";
    write_file(target, "old");
    file_open_replace("Data\\High.dat");
    file_write_string("new");
    EXPECT_EQ(read_file(target), "old");  // untouched until the close
    EXPECT_TRUE(fake_host::files_written().empty());
    EXPECT_TRUE(file_close());
    EXPECT_EQ(read_file(target), "\"new\"\r\n");
    EXPECT_NE(access(temporary_path_of(target, current_process_id()).c_str(), F_OK), 0);
    // The host hears of the file once it is in place (the browser keeps it then).
    EXPECT_EQ(fake_host::files_written(), std::vector<std::string>{target});

    // Creates the file when there was none.
    file_delete("Data\\High.dat");
    file_open_replace("Data\\High.dat");
    file_write_int(3);
    file_close();
    EXPECT_EQ(read_file(target), "3\r\n");
}

TEST_F(Files, ReplaceKeepsTheOldFileWhenTheNewOneCannotBeMade) {
    const std::string target = root + "/Data/High.dat";
    write_file(target, "old");
    // The temporary file cannot be created: its name is taken by a folder.
    const std::string temporary = temporary_path_of(target, current_process_id());
    std::filesystem::create_directory(temporary);
    file_open_replace("Data\\High.dat");
    file_write_string("new");
    EXPECT_FALSE(file_close());
    EXPECT_EQ(read_file(target), "old");
    EXPECT_TRUE(fake_host::files_written().empty());
    std::filesystem::remove(temporary);

#ifndef _WIN32
    // A read-only folder (root may write anyway, so only checked for other users).
    if (geteuid() != 0) {
        chmod((root + "/Data").c_str(), 0555);
        file_open_replace("Data\\High.dat");
        file_write_string("new");
        file_close();
        EXPECT_EQ(read_file(target), "old");
        chmod((root + "/Data").c_str(), 0755);
    }
#endif
}

#ifndef _WIN32
TEST_F(Files, ReplaceKeepsTheOldFileWhenAWriteFails) {
    const std::string target = root + "/Data/High.dat";
    write_file(target, "old");
    // A file size limit makes the writes fail as a full disk would.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    file_open_replace("Data\\High.dat");
    for (int i = 0; i < 10; ++i) file_write_string("a name longer than the limit");
    EXPECT_FALSE(file_close());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_handler);
    EXPECT_EQ(read_file(target), "old");
    EXPECT_NE(access(temporary_path_of(target, current_process_id()).c_str(), F_OK), 0);
    EXPECT_TRUE(fake_host::files_written().empty());
}
#endif

#ifdef _WIN32
// A virus scanner or a synced folder holding the list for a moment does not cost the save;
// held for longer, the old file stays and no temporary file is left behind.
TEST_F(Files, ReplaceWaitsForAFileHeldOpenForAMoment) {
    const std::string target = root + "/Data/High.dat";
    write_file(target, "old");
    // Open with others allowed to read only, as a scanner opens it.
    const auto hold = [&] { return _sopen(target.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYWR); };
    int held = hold();
    ASSERT_GE(held, 0);
    std::thread letting_go([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        _close(held);
    });
    file_open_replace("Data\\High.dat");
    file_write_string("new");
    file_close();
    letting_go.join();
    EXPECT_EQ(read_file(target), "\"new\"\r\n");
    EXPECT_EQ(fake_host::files_written(), std::vector<std::string>{target});

    held = hold();
    ASSERT_GE(held, 0);
    file_open_replace("Data\\High.dat");
    file_write_string("newer");
    file_close();
    _close(held);
    EXPECT_EQ(read_file(target), "\"new\"\r\n");
    EXPECT_EQ(fake_host::files_written().size(), 1u);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/Data"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"High.dat"});
}
#endif

// Two copies of the game saving at once each write a temporary file of their own: a file by
// the name of another process's (or the one name all copies used before) is left alone.
TEST_F(Files, ReplaceWritesATemporaryFileOfItsOwnProcess) {
    const std::string target = root + "/Data/High.dat";
    EXPECT_EQ(temporary_path_of(target, 1234), target + ".1234.tmp");
    const std::string others[] = {target + ".tmp",
                                  temporary_path_of(target, current_process_id() + 1)};
    for (const std::string& other : others) write_file(other, "another copy, half written");
    file_open_replace("Data\\High.dat");
    file_write_string("new");
    EXPECT_TRUE(std::filesystem::exists(temporary_path_of(target, current_process_id())));
    EXPECT_TRUE(file_close());
    EXPECT_EQ(read_file(target), "\"new\"\r\n");
    for (const std::string& other : others)
        EXPECT_EQ(read_file(other), "another copy, half written") << other;
}

// Before a file is read again the host may fetch it from lasting storage (the browser); it
// gets the path the file is read from.
TEST_F(Files, RefreshHandsTheHostThePathToRead) {
    file_refresh("Data\\High.dat");
    EXPECT_EQ(fake_host::files_refreshed(), std::vector<std::string>{root + "/Data/High.dat"});
    EXPECT_TRUE(fake_host::files_written().empty());
}

TEST_F(Files, InputIsCutAtTheSizeLimit) {
    // A file one item past the limit: the items up to the limit read, then the end.
    std::string bytes(INPUT_FILE_LIMIT - 2, ' ');
    bytes += "7,8";
    write_file(root + "/Data/big.dat", bytes);
    file_open_input("Data\\big.dat");
    EXPECT_EQ(file_read_int(), 7);
    EXPECT_EQ(file_read_int(), 0);
}
