// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The high score list on disk survives a save that is cut off or cannot be completed: the
// process killed between writing the new list and putting it in place, a leftover temporary
// file, a temporary file that cannot be made, a full disk, a missing folder; and two
// processes saving at the same time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "frontend/high_scores.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

void set_list(const std::string& prefix, int32_t top) {
    for (int i = 1; i <= 10; ++i) {
        high_score_name[i] = prefix + std::to_string(i);
        high_score_points[i] = top - 10 * i;
    }
}

// The list in memory is the one set with `prefix` and `top`.
void expect_list(const std::string& prefix, int32_t top) {
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(high_score_name[i], prefix + std::to_string(i)) << "entry " << i;
        EXPECT_EQ(high_score_points[i], top - 10 * i) << "entry " << i;
    }
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class HighScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all();
        root = make_game_folder();
        file = root + "/Data/High.dat";
        temporary = temporary_path_of(file, current_process_id());
        set_list("old", 1000);
        save_high_scores();
        saved = read_file(file);
        ASSERT_FALSE(saved.empty());
    }
    // The old list is still on disk, whole, and loads as it was.
    void expect_old_list_kept() {
        EXPECT_EQ(read_file(file), saved);
        high_scores_reset();
        load_high_scores();
        expect_list("old", 1000);
    }
    std::string root, file, temporary, saved;
};

}  // namespace

TEST_F(HighScoreFile, SaveKilledBeforeTheRenameKeepsTheOldListAndTheLeftoverIsHarmless) {
    // A child process writes half of a new list and is killed before the file is closed.
    // Its temporary file is named after it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        set_list("new", 5000);
        file_open_replace("Data\\High.dat");
        file_write_string("new1");
        file_write_int(4990);
        std::fflush(nullptr);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string leftover = temporary_path_of(file, long(child));
    ASSERT_TRUE(exists(leftover));  // the cut-off save left its partial file
    expect_old_list_kept();

    // The next save puts a whole list in place; the leftover is never read.
    set_list("next", 3000);
    save_high_scores();
    EXPECT_FALSE(exists(temporary));
    high_scores_reset();
    load_high_scores();
    expect_list("next", 3000);
}

// Two processes save at the same time: each writes its own temporary file and puts it in
// place whole, so the file holds one of the two lists, never a mix. (With one temporary
// name for all, the second opened the first's file anew, put it in place, and the first went
// on writing into what was then the list.)
TEST_F(HighScoreFile, TwoProcessesSavingAtOnceLeaveOneWholeList) {
    int to_child[2], to_parent[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    char byte = 0;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Begins its save, lets the parent save whole, then finishes its own.
        set_list("child", 7000);
        file_open_replace("Data\\High.dat");
        file_write_string(high_score_name[1]);
        file_write_int(high_score_points[1]);
        std::fflush(nullptr);
        if (write(to_parent[1], "1", 1) != 1 || read(to_child[0], &byte, 1) != 1) _exit(2);
        for (int i = 2; i <= 10; ++i) {
            file_write_string(high_score_name[i]);
            file_write_int(high_score_points[i]);
        }
        _exit(file_close() ? 0 : 1);
    }
    ASSERT_EQ(read(to_parent[0], &byte, 1), 1);
    set_list("parent", 9000);
    save_high_scores();
    ASSERT_EQ(write(to_child[1], "1", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (int fd : {to_child[0], to_child[1], to_parent[0], to_parent[1]}) close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's save failed";
    // The child put its list in place last: that list, whole, twenty lines.
    const std::string bytes = read_file(file);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 20) << bytes;
    high_scores_reset();
    load_high_scores();
    expect_list("child", 7000);
}

TEST_F(HighScoreFile, LeftoverTemporaryFileIsNeverRead) {
    // Garbage and a whole foreign list: neither may replace the list at start.
    for (const std::string& leftover :
         {std::string("\"evil\"\r\n99999\r\n"), std::string(70000, '\xff'), std::string()}) {
        write_file(temporary, leftover);
        expect_old_list_kept();
    }
}

TEST_F(HighScoreFile, SaveThatCannotCompleteKeepsTheOldList) {
    struct Case {
        const char* what;
        void (*make)(const std::string& temporary);
        void (*undo)(const std::string& temporary);
    };
    const Case cases[] = {
        // Running as root, a read-only folder would still be written; a folder in the way
        // of the temporary file stops its creation for every user.
        {"temporary file cannot be made", [](const std::string& t) { mkdir(t.c_str(), 0755); },
         [](const std::string& t) { rmdir(t.c_str()); }},
        // Every write fails with "no space left on device".
        {"disk full", [](const std::string& t) { ASSERT_EQ(symlink("/dev/full", t.c_str()), 0); },
         [](const std::string& t) { unlink(t.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat info;
        if (std::string(c.what) == "disk full" && stat("/dev/full", &info) != 0) continue;
        c.make(temporary);
        set_list("new", 5000);
        save_high_scores();
        expect_list("new", 5000);  // the game plays on with the list in memory
        expect_old_list_kept();
        c.undo(temporary);
    }
}

TEST_F(HighScoreFile, MissingDataFolderLoadsAnEmptyListAndSavesNothing) {
    unlink(file.c_str());
    ASSERT_EQ(rmdir((root + "/Data").c_str()), 0);
    load_high_scores();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(high_score_points[i], 0);
    set_list("new", 5000);
    save_high_scores();
    EXPECT_FALSE(exists(root + "/Data"));
}
