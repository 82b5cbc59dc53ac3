#pragma once
// One output of the run (a dump, the tone log, the sound track, ...), written as the rules of
// OutputTarget say: a file is only replaced, all at once, when commit() is called; a device,
// FIFO, pipe or standard output is written as the bytes come. Streaming outputs write as they
// go, so that nothing the run makes has to be held whole in memory.
//
//   OutputFile out(path);   // throws OutputError ("cannot write 'PATH': reason")
//   out.write(bytes); ...   // buffered
//   out.commit();           // the file is there, complete
//
// An OutputFile destroyed without commit() abandons its output: a file being replaced stays
// as it was and no temporary file is left behind; nor is one after a signal that ends the
// process (TemporaryFile). A path that OutputPaths checked is written as it was checked.
//
// A file being replaced keeps the old one's permissions, owner and group. Where the new file
// could not have them all (we may not give it the owner or the group) or where the old one
// has other names (hard links, which a new file would leave holding the old contents), the
// new contents are made aside all the same and copied into the old file at commit(), with
// the catchable signals held off: the one file stays what every name leads to, its owner's.
//
// A container writer (a video) moves about in a file being replaced as in any seekable file:
//   out.tell(), out.seek(offset), out.write(bytes)   // writes at the position
//   out.size(), out.readAt(offset, data, n)          // reads back what was written
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/OutputTarget.h"
#include "host/TemporaryFile.h"

namespace vyn {

class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // At the position, which moves past the bytes (buffered while at the end).
    void write(std::string_view bytes);
    // Whether bytes already written can be written again (a header patched at the end): true
    // for a file being replaced, false for anything written in place.
    bool canRewrite() const { return target_.kind == OutputTarget::Kind::replaced; }
    // Only when canRewrite(): overwrites bytes at `offset` from the start; the position stays.
    void writeAt(std::uint64_t offset, std::string_view bytes);
    // Where the next write goes: the bytes written so far, unless seek() moved it.
    std::uint64_t tell() const { return position_; }
    // The length of what was written.
    std::uint64_t size() const;
    // Only when canRewrite() (false otherwise, and nothing moves): the next write goes to
    // `offset`; past the end leaves a gap of zeros.
    bool seek(std::uint64_t offset);
    // Only when canRewrite(): up to `count` bytes from `offset` of what was written; how many.
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t count);
    // What is buffered goes out now, for a reader that follows an output written in place as
    // it comes (a FIFO, a pipe); a file being replaced is only seen whole anyway.
    void flush();
    // Everything written out; a replaced file now holds the new contents. Throws OutputError.
    void commit();
    // Nothing more is written and a file being replaced keeps its old contents.
    void abandon();

    const std::string& path() const { return path_; }

private:
    void openInPlace();
    void openTemporary();
    void putInPlace();
    bool copyIntoReplacedFile();
    [[noreturn]] void fail(int err) const;
    void closeInPlace();

    std::string path_;  // as given, for messages
    OutputTarget target_;
    int fd_ = -1;
    std::optional<TemporaryFile> temp_;  // replaced: the new contents until commit
    bool copyIn_ = false;                // replaced: copied into the old file, not renamed over it
    std::string buffer_;                 // bytes that follow the first `flushed_` of the file
    std::uint64_t flushed_ = 0;
    std::uint64_t position_ = 0;
    bool done_ = false;
};

// The whole of `content` to `path`, committed.
void writeOutputFile(const std::string& path, std::string_view content);

}  // namespace vyn
