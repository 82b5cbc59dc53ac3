// Where a run may write: every output path is checked before the show, a bad one is refused
// with one line and exit code 2, and then nothing is created and nothing is changed. The
// devices are private copies made with mknod in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "host/OutputFile.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

namespace fs = std::filesystem;

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The folder the outputs are tried in: a script, a regular file and a link to each, a folder,
// a FIFO and, where the test may make device nodes, a private null device.
struct OutputFolder {
    OutputFolder() {
        writeText(at("script.txt"), "wait 1\n");
        writeText(at("old.txt"), "old contents\n");
        fs::create_symlink("old.txt", at("link"));
        fs::create_symlink("script.txt", at("script-link"));
        fs::create_symlink("missing/x", at("dangling"));
        fs::create_directory(at("sub"));
        EXPECT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
        hasDevice = ::mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    }
    std::string at(const std::string& name) const { return temp.path + "/" + name; }

    TempFolder temp;
    bool hasDevice = false;
};

// What the folder holds: each entry's type, and the contents of files and links.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const auto status = fs::symlink_status(e.path());
        struct stat s {};
        ::lstat(e.path().c_str(), &s);
        std::ostringstream what;
        what << static_cast<int>(status.type()) << " mode " << s.st_mode << " rdev " << s.st_rdev;
        if (fs::is_symlink(status)) what << " -> " << fs::read_symlink(e.path()).string();
        else if (fs::is_regular_file(status)) what << " " << readFile(e.path().string());
        entries[e.path().string()] = what.str();
    }
    return entries;
}

std::string replaced(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("{d}")) != std::string::npos;) text.replace(at, 3, folder);
    return text;
}

TEST(OutputPaths, ABadOutputIsRefusedBeforeTheShowAndNothingIsWritten) {
    const std::string longName(300, 'x');
    const struct {
        const char* what;
        std::vector<std::string> args;  // after --headless; {d} is the folder
        std::string message;            // the whole of standard error
    } cases[] = {
        {"same path twice", {"--dump", "{d}/new.txt", "--tones", "{d}/new.txt"},
         "vyndemo: --dump '{d}/new.txt' and --tones '{d}/new.txt' are the same file\n"},
        {"two spellings of one new file", {"--tones", "{d}/sub/../new.txt", "--wav", "{d}/new.txt"},
         "vyndemo: --tones '{d}/sub/../new.txt' and --wav '{d}/new.txt' are the same file\n"},
        {"a file and a link to it", {"--dump", "{d}/link", "--wav", "{d}/old.txt"},
         "vyndemo: --dump '{d}/link' and --wav '{d}/old.txt' are the same file\n"},
        {"standard output twice", {"--dump", "-", "--tones", "-"}, "vyndemo: --dump '-' and --tones '-' are the same file\n"},
        {"one FIFO twice", {"--tones", "{d}/fifo", "--wav", "{d}/fifo"},
         "vyndemo: --tones '{d}/fifo' and --wav '{d}/fifo' are the same file\n"},
        {"the script", {"--script", "{d}/script.txt", "--dump", "{d}/script.txt"},
         "vyndemo: --dump '{d}/script.txt' would overwrite the input --script '{d}/script.txt'\n"},
        {"a link to the script", {"--script", "{d}/script.txt", "--tones", "{d}/script-link"},
         "vyndemo: --tones '{d}/script-link' would overwrite the input --script '{d}/script.txt'\n"},
        {"a folder", {"--dump", "{d}/sub"}, "vyndemo: --dump '{d}/sub': is a folder\n"},
        {"a folder's name", {"--wav", "{d}/new/"}, "vyndemo: --wav '{d}/new/': names a folder, not a file\n"},
        {"an empty name", {"--tones", ""}, "vyndemo: --tones: the file name is empty\n"},
        {"a name too long", {"--dump", "{d}/" + longName}, "vyndemo: --dump '{d}/" + longName + "': the name is too long\n"},
        {"a missing folder", {"--wav", "{d}/missing/a.wav"},
         "vyndemo: --wav '{d}/missing/a.wav': the folder '{d}/missing' does not exist\n"},
        {"a link into a missing folder", {"--dump", "{d}/dangling"},
         "vyndemo: --dump '{d}/dangling': the folder '{d}/missing' does not exist\n"},
        {"a file as a folder", {"--dump", "{d}/old.txt/a"}, "vyndemo: --dump '{d}/old.txt/a': '{d}/old.txt' is not a folder\n"},
        {"a script dump into a folder", {"--keys", "wait 1\nwait 2 dump {d}/sub"},
         "vyndemo: script line 2: dump '{d}/sub': is a folder\n"},
        {"a script dump into a missing folder", {"--keys", "wait 1 dump {d}/missing/d.txt wait 9"},
         "vyndemo: script line 1: dump '{d}/missing/d.txt': the folder '{d}/missing' does not exist\n"},
        {"a script dump that is --dump", {"--keys", "dump {d}/d.txt", "--dump", "{d}/d.txt"},
         "vyndemo: --dump '{d}/d.txt' and script line 1: dump '{d}/d.txt' are the same file\n"},
        {"a script dump that is the script", {"--script", "{d}/script-dumps.txt"},
         "vyndemo: script line 1: dump '{d}/script-dumps.txt' would overwrite the input --script '{d}/script-dumps.txt'\n"},
    };
    for (const auto& c : cases) {
        OutputFolder folder;
        writeText(folder.at("script-dumps.txt"), "dump " + folder.at("script-dumps.txt") + "\n");
        const auto before = snapshot(folder.temp.path);
        std::vector<std::string> args{"--headless"};
        for (const std::string& a : c.args) args.push_back(replaced(a, folder.temp.path));
        const RunResult r = runVyndemo(args);
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_EQ(r.err, replaced(c.message, folder.temp.path)) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(snapshot(folder.temp.path), before) << c.what;
    }
}

// Bad names beside a device node: refused, and the node stays the device it was.
TEST(OutputPaths, ADeviceSharedOrBesideABadNameStaysADevice) {
    OutputFolder folder;
    if (!folder.hasDevice) GTEST_SKIP() << "device nodes cannot be made here";
    const auto before = snapshot(folder.temp.path);
    const std::string d = folder.temp.path;
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--dump", d + "/null", "--wav", d + "/null"}, "vyndemo: --dump '" + d + "/null' and --wav '" + d + "/null' are the same file\n"},
        {{"--tones", d + "/null", "--dump", d + "/sub"}, "vyndemo: --dump '" + d + "/sub': is a folder\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = runVyndemo(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(snapshot(d), before);
    }
}

// The screen after the same short run, as written to a plain new file.
std::string referenceDump(const std::string& keys) {
    TempFolder t;
    const RunResult r = runVyndemo({"--headless", "--keys", keys, "--dump", t.file("d.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return readFile(t.file("d.txt"));
}

// Everything the same run can be written to: each gets the dump and stays what it was.
TEST(OutputPaths, EachKindOfPathGetsTheOutputTheWayItShould) {
    const std::string keys = "wait 2";
    const std::string dump = referenceDump(keys);
    ASSERT_GT(dump.size(), 2000u);
    const auto run = [&](const std::string& path) {
        const RunResult r = runVyndemo({"--headless", "--keys", keys, "--dump", path});
        EXPECT_EQ(r.exitCode, 0) << path << ": " << r.err;
        EXPECT_EQ(r.err, "") << path;
        return r;
    };

    {  // a new file, with the usual permissions, and nothing else left in the folder
        OutputFolder folder;
        const auto before = snapshot(folder.temp.path);
        run(folder.at("new.txt"));
        EXPECT_EQ(readFile(folder.at("new.txt")), dump);
        auto after = snapshot(folder.temp.path);
        after.erase(folder.at("new.txt"));
        EXPECT_EQ(after, before);
    }
    {  // an existing file: replaced, keeping its permissions
        OutputFolder folder;
        ::chmod(folder.at("old.txt").c_str(), 0640);
        run(folder.at("old.txt"));
        EXPECT_EQ(readFile(folder.at("old.txt")), dump);
        EXPECT_EQ(fs::status(folder.at("old.txt")).permissions(), fs::perms(0640));
    }
    {  // a symlink: it stays, and its target gets the contents
        OutputFolder folder;
        run(folder.at("link"));
        EXPECT_TRUE(fs::is_symlink(folder.at("link")));
        EXPECT_EQ(fs::read_symlink(folder.at("link")), "old.txt");
        EXPECT_EQ(readFile(folder.at("old.txt")), dump);
    }
    {  // a symlink to a file not made yet: the file is made where it points
        OutputFolder folder;
        fs::create_symlink("sub/made.txt", folder.at("later"));
        run(folder.at("later"));
        EXPECT_TRUE(fs::is_symlink(folder.at("later")));
        EXPECT_EQ(readFile(folder.at("sub/made.txt")), dump);
    }
    {  // a FIFO: written in place for its reader, and still a FIFO
        OutputFolder folder;
        std::string read;
        std::thread reader([&] { read = readFile(folder.at("fifo")); });
        run(folder.at("fifo"));
        reader.join();
        EXPECT_EQ(read, dump);
        EXPECT_TRUE(fs::is_fifo(folder.at("fifo")));
    }
    {  // standard output
        EXPECT_EQ(run("-").out, dump);
    }
    {  // a device: written in place, and still the same device
        OutputFolder folder;
        if (folder.hasDevice) {
            const auto before = snapshot(folder.temp.path);
            run(folder.at("null"));
            EXPECT_EQ(snapshot(folder.temp.path), before);
        }
    }
    {  // the script's dumps may come back to one file, each replacing the one before
        OutputFolder folder;
        const std::string d = folder.at("checkpoint.txt");
        const RunResult r = runVyndemo({"--headless", "--keys", "wait 1 dump " + d + " wait 1 dump " + d});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const RunResult once = runVyndemo({"--headless", "--keys", "wait 2 dump " + folder.at("once.txt")});
        EXPECT_EQ(once.exitCode, 0) << once.err;
        EXPECT_EQ(readFile(d), readFile(folder.at("once.txt")));
    }
}

}  // namespace
}  // namespace vyn::test
