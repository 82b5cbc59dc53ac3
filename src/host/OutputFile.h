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
// as it was and no temporary file is left behind.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/OutputTarget.h"

namespace vyn {

class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void write(std::string_view bytes);
    // Whether bytes already written can be written again (a header patched at the end): true
    // for a file being replaced, false for anything written in place.
    bool canRewrite() const { return target_.kind == OutputTarget::Kind::replaced; }
    // Only when canRewrite(): overwrites bytes at `offset` from the start.
    void writeAt(std::uint64_t offset, std::string_view bytes);
    // Everything written out; a replaced file now holds the new contents. Throws OutputError.
    void commit();
    // Nothing more is written and a file being replaced keeps its old contents.
    void abandon();

    const std::string& path() const { return path_; }

private:
    void flush();
    void openTemporary();
    void putInPlace();
    [[noreturn]] void fail(int err) const;
    void close();

    std::string path_;  // as given, for messages
    OutputTarget target_;
    int fd_ = -1;
    std::string tempName_;  // a named temporary file, when the folder has no unnamed ones
    std::string buffer_;
    bool done_ = false;
};

// The whole of `content` to `path`, committed.
void writeOutputFile(const std::string& path, std::string_view content);

}  // namespace vyn
