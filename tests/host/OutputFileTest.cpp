// The writer every output goes through: a file is replaced only on commit, all at once; an
// abandoned output leaves the old file and no temporary file behind; a replaced file keeps its
// permissions, owner, group and other names; a container writer can move about in it.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "host/OutputFile.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputFile, TheOldFileStaysWholeUntilCommitAndNoTemporaryFileIsLeft) {
    TempFolder t;
    const std::string path = t.file("out.txt");
    writeOutputFile(path, "old");
    const std::string big(300 * 1024, 'n');  // several buffers' worth
    {
        OutputFile out(path);
        out.write(big);
        EXPECT_EQ(readFile(path), "old");
        EXPECT_EQ(namesIn(t.path), std::vector<std::string>{"out.txt"});
        out.commit();
    }
    EXPECT_EQ(readFile(path), big);
    EXPECT_EQ(namesIn(t.path), std::vector<std::string>{"out.txt"});
}

TEST(OutputFile, AnAbandonedOutputChangesNothing) {
    TempFolder t;
    const std::string path = t.file("out.txt");
    writeOutputFile(path, "old");
    {
        OutputFile out(path);
        out.write(std::string(200 * 1024, 'x'));
        out.abandon();
    }
    {
        OutputFile dropped(path);  // gone without commit, as when the run stops on an error
        dropped.write("new");
    }
    {
        OutputFile fresh(t.file("never.txt"));
        fresh.write("new");
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(namesIn(t.path), std::vector<std::string>{"out.txt"});
}

TEST(OutputFile, AFileBeingReplacedCanHaveItsStartWrittenAgain) {
    TempFolder t;
    const std::string path = t.file("out.bin");
    OutputFile out(path);
    ASSERT_TRUE(out.canRewrite());
    out.write("HEAD");
    out.write(std::string(100 * 1024, 'b'));
    out.writeAt(0, "head");
    out.write("tail");
    out.commit();
    const std::string f = readFile(path);
    EXPECT_EQ(f.substr(0, 4), "head");
    EXPECT_EQ(f.size(), 4 + 100 * 1024 + 4u);
    EXPECT_EQ(f.substr(f.size() - 4), "tail");
}

TEST(OutputFile, ANewFileGetsTheUsualPermissions) {
    TempFolder t;
    const mode_t old = ::umask(022);
    writeOutputFile(t.file("a"), "x");
    ::umask(077);
    writeOutputFile(t.file("b"), "x");
    ::umask(old);
    EXPECT_EQ(fs::status(t.file("a")).permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(t.file("b")).permissions(), fs::perms(0600));
}

TEST(OutputFile, WhatCannotBeWrittenIsNamedWithItsReason) {
    TempFolder t;
    fs::create_directory(t.file("sub"));
    const struct {
        std::string path, message;
    } cases[] = {
        {t.file("sub"), "cannot write '" + t.file("sub") + "': is a folder"},
        {t.file("no/x"), "cannot write '" + t.file("no/x") + "': the folder '" + t.file("no") + "' does not exist"},
        {t.file("a\nb/c"), "cannot write '" + t.file("a\\x0Ab/c") + "': the folder '" + t.file("a\\x0Ab") + "' does not exist"},
    };
    for (const auto& c : cases) {
        try {
            OutputFile out(c.path);
            ADD_FAILURE() << c.path << " was taken";
        } catch (const OutputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Runs `work` in a child process as user and group `id`; whether it returned true there.
bool asUser(unsigned id, const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool became = ::setgroups(0, nullptr) == 0 && ::setresgid(id, id, id) == 0 && ::setresuid(id, id, id) == 0;
        ::_exit(became && work() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OutputFile, AReplacedFileKeepsItsPermissionsOwnerGroupAndOtherNames) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        mode_t mode;
        unsigned owner, group;  // 0: the test's own
        bool secondName;
        unsigned writer;  // 0: the test itself; else the user that writes the output
    } cases[] = {
        {"a private file", 0600, 0, 0, false, 0},
        {"a file for its group", 0640, 0, 0, false, 0},
        {"a file with another name", 0644, 0, 0, true, 0},
        {"another user's file", 0640, 4242, 4343, false, 0},
        {"another user's file with another name", 0604, 4242, 4343, true, 0},
        // Written by a user who may not give a new file that owner: the old file takes the
        // new contents itself.
        {"a file its writer may not give away", 0666, 4242, 4343, false, 4444},
    };
    for (const auto& c : cases) {
        if ((c.owner || c.writer) && !root) continue;  // only root can set such files up
        TempFolder t;
        ::chmod(t.path.c_str(), 0777);
        const std::string path = t.file("out.txt"), other = t.file("other-name.txt");
        writeOutputFile(path, "old");
        ASSERT_TRUE(!c.secondName || ::link(path.c_str(), other.c_str()) == 0);
        ASSERT_TRUE(!c.owner || ::chown(path.c_str(), c.owner, c.group) == 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        struct stat before {};
        ::stat(path.c_str(), &before);
        const auto write = [&] {
            try {
                writeOutputFile(path, "new contents");
                return true;
            } catch (const std::exception&) {
                return false;
            }
        };
        ASSERT_TRUE(c.writer ? asUser(c.writer, write) : write()) << c.what;
        struct stat after {};
        ::stat(path.c_str(), &after);
        EXPECT_EQ(readFile(path), "new contents") << c.what;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.what;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
        EXPECT_EQ(after.st_nlink, before.st_nlink) << c.what;
        if (c.secondName) {
            EXPECT_EQ(readFile(other), "new contents") << c.what;
        }
        std::vector<std::string> names{"out.txt"};
        if (c.secondName) names.insert(names.begin(), "other-name.txt");
        EXPECT_EQ(namesIn(t.path), names) << c.what;
    }
}

// What a video's container writer does: leaves room for an index, writes the frames, goes back
// to fill the index in and reads back what it wrote to move it.
TEST(OutputFile, AContainerWriterMovesAboutInTheFileItReplaces) {
    TempFolder t;
    const std::string path = t.file("out.mp4");
    writeOutputFile(path, "old");
    OutputFile out(path);
    out.write("????");
    const std::string frames(200 * 1024, 'f');
    out.write(frames);
    EXPECT_EQ(out.tell(), 4 + frames.size());
    ASSERT_TRUE(out.seek(0));
    out.write("moov");
    EXPECT_EQ(out.tell(), 4u);
    EXPECT_EQ(out.size(), 4 + frames.size());
    ASSERT_TRUE(out.seek(out.size()));
    out.write("tail");
    char back[4] = {};
    EXPECT_EQ(out.readAt(0, back, 4), 4u);
    EXPECT_EQ(std::string(back, 4), "moov");
    EXPECT_EQ(out.readAt(out.size() - 2, back, 4), 2u);
    EXPECT_EQ(std::string(back, 2), "il");
    ASSERT_TRUE(out.seek(out.size() + 2));  // past the end: a gap of zeros
    out.write("!");
    EXPECT_EQ(readFile(path), "old");
    out.commit();
    EXPECT_EQ(readFile(path), "moov" + frames + "tail" + std::string(2, '\0') + "!");
}

TEST(OutputFile, AStreamWrittenInPlaceCannotBeMovedAbout) {
    TempFolder t;
    const std::string fifo = t.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] { read = readFile(fifo); });
    {
        OutputFile out(fifo);
        EXPECT_FALSE(out.canRewrite());
        out.write("abc");
        EXPECT_EQ(out.tell(), 3u);
        EXPECT_FALSE(out.seek(0));
        out.write("def");
        out.commit();
    }
    reader.join();
    EXPECT_EQ(read, "abcdef");
}

}  // namespace
}  // namespace vyn::test
