#include "app/VideoRecording.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "host/OutputTarget.h"

#if VYN_HAVE_FFMPEG
#include "host/record/ProgressLine.h"
#include "host/record/VideoRecorder.h"
#endif

namespace vyn {

#if VYN_HAVE_FFMPEG

namespace {

class FfmpegVideo final : public VideoRecording {
public:
    FfmpegVideo(bool progress, const std::string& path, const video::VideoSettings& settings, const video::VideoLook& look)
        : file_(path, settings), recorder_(file_, settings.fps, look), progress_(progress) {
        recorder_.onFrame = [this](const Machine& m, std::int64_t frames) {
            progress_.update(m.scene(), toSeconds(m.now()), frames);
        };
    }
    FrameObserver& observer() override { return recorder_; }
    void startAt(Time origin) override { recorder_.startAt(origin); }
    void speakerChanged(const SpeakerChange& change) override { recorder_.speakerChanged(change); }
    bool takesCaptions() const override { return file_.hasCaptions(); }
    void caption(const NarratedLine& cue) override { recorder_.caption(cue); }
    void finish(const Machine& machine) override { recorder_.finish(machine); }

private:
    video::VideoFile file_;
    video::VideoRecorder recorder_;
    ProgressLine progress_;
};

}  // namespace

std::unique_ptr<VideoRecording> startVideo(const Options& o, bool progress, std::string& error) {
    error = video::librariesMissing();
    if (!error.empty()) return nullptr;
    // The container is finished by going back to its start (an .mp4's index, a .webm's
    // cues): a video is a file, replaced whole, never a stream.
    struct stat st {};
    if (*o.videoFile == "-" || (::stat(o.videoFile->c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
        error = "cannot write " + quotedPath(*o.videoFile) + ": a video is written to a file, not to standard output, a FIFO or a device";
        return nullptr;
    }
    const video::VideoLook look{{.phosphor = o.phosphor}, o.scaling};
    // The size of a scaled raster, from one of the right size.
    const Raster blank{kRasterWidth, kRasterHeight, {}};
    const video::VideoSettings settings{scaledWidth(blank, o.scaling), scaledHeight(blank, o.scaling), o.fps};
    // A symbolic link is followed: the file it names is the one replaced.
    std::error_code ec;
    const std::string target = std::filesystem::is_symlink(*o.videoFile, ec) ? std::filesystem::weakly_canonical(*o.videoFile, ec).string() : *o.videoFile;
    try {
        return std::make_unique<FfmpegVideo>(progress, target, settings, look);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return nullptr;
    }
}

#else

std::unique_ptr<VideoRecording> startVideo(const Options&, bool, std::string& error) {
    error = "--video is not built in: this vyndemo was built without FFmpeg's libraries (libavcodec, libavformat, libavutil)";
    return nullptr;
}

#endif

}  // namespace vyn
