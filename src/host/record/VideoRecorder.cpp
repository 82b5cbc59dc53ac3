#include "host/record/VideoRecorder.h"

#include <algorithm>
#include <stdexcept>

#include "render/SoundTrack.h"

namespace vyn::video {
namespace {

constexpr std::int64_t kSoundBlock = 1024;

}  // namespace

VideoRecorder::VideoRecorder(VideoFile& file, int fps, const VideoLook& look) : file_(file), fps_(fps), look_(look) {}

void VideoRecorder::frame(const Machine& m) {
    if (shown_ && shown_->stamp == m.screenStamp() && m.now() < shown_->until) {
        file_.samePicture();
    } else {
        redraw(m);
        if (look_.scaling.scale == 1 && !look_.scaling.aspect) file_.picture(raster_.pixels);
        else file_.picture(scaleRaster(raster_, look_.scaling).pixels);
        shown_ = Shown{m.screenStamp(), nextRasterChange(m, m.now())};
    }
    ++next_;
    if (onFrame) onFrame(m, next_);
}

void VideoRecorder::redraw(const Machine& m) {
    constexpr int kRows = kRasterHeight / kCellHeight;
    constexpr std::size_t kRowBytes = 2 * kRasterWidth / kCellWidth;
    const auto page = m.displayedPage();
    // Where the cursor is matters only while it shows (bit 5 of its start line hides it).
    std::vector<std::uint8_t> cursor{m.biosByte(bios::kCursorShape), m.biosByte(bios::kCursorShape + 1)};
    if (!(cursor[1] & 0x20))
        for (std::uint16_t at = bios::kCursorPositions; at <= bios::kActivePage; ++at) cursor.push_back(m.biosByte(at));
    const bool whole = !drawn_ || drawn_->shown != page.data() || drawn_->page.size() != page.size() || drawn_->cursor != cursor ||
                       m.now() >= drawn_->until;
    if (whole && raster_.pixels.empty()) {
        raster_ = renderRaster(m, look_.raster);
    } else if (whole) {
        renderRasterRows(m, look_.raster, 0, kRows - 1, raster_);
    } else {
        for (int row = 0; row < kRows; ++row) {
            const std::size_t at = static_cast<std::size_t>(row) * kRowBytes;
            const std::size_t n = std::min(kRowBytes, page.size() - std::min(page.size(), at));
            if (n > 0 && std::equal(page.begin() + static_cast<std::ptrdiff_t>(at), page.begin() + static_cast<std::ptrdiff_t>(at + n),
                                    drawn_->page.begin() + static_cast<std::ptrdiff_t>(at)))
                continue;
            renderRasterRows(m, look_.raster, row, row, raster_);
        }
    }
    drawn_ = Drawn{std::vector<std::uint8_t>(page.begin(), page.end()), page.data(), std::move(cursor), nextRasterChange(m, m.now())};
}

// The samples that no later change can alter.
void VideoRecorder::soundUntil(std::int64_t sampleEnd) {
    if (!file_.hasSound()) return;
    while (synth_.position() < sampleEnd) {
        samples_.resize(static_cast<std::size_t>(std::min(kSoundBlock, sampleEnd - synth_.position())));
        synth_.render(samples_);
        file_.sound(samples_);
    }
}

void VideoRecorder::look(const Machine& m) {
    if (failure_) return;
    try {
        record(m);
    } catch (const std::runtime_error& e) {
        failure_ = e.what();
    }
}

void VideoRecorder::record(const Machine& m) {
    while (frameTime(next_) <= m.now()) frame(m);
    // Samples whose changes have all come: those before the current time less the reach of
    // a change's edge.
    std::int64_t end = synth_.position();
    while (audio::SpeakerSynth::changesNeededBefore(end + kSoundBlock) <= m.now() - origin_) end += kSoundBlock;
    soundUntil(end);
}

void VideoRecorder::finish(const Machine& m) {
    if (failure_) throw std::runtime_error(*failure_);
    record(m);
    if (file_.hasSound()) {
        synth_.change({m.now() - origin_, 0});
        soundUntil(audio::soundTrackLength(m.now() - origin_));
    }
    file_.finish();
}

}  // namespace vyn::video
