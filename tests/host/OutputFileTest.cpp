// The writer every output goes through: a file is replaced only on commit, all at once; an
// abandoned output leaves the old file and no temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace vyn::test
