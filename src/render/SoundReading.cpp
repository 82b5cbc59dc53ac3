#include "render/SoundReading.h"

#include <array>
#include <cmath>
#include <utility>

namespace vyn {
namespace {

constexpr double kHighestAudibleHz = 15000;
constexpr Time kHeldNote = kUnitsPerTick * 3 / 4;  // a tune's notes last a tick or more
constexpr Time kToneTurn = kUnitsPerTick;          // a digit's column tone follows its row tone at once
constexpr double kPitchTolerance = 0.015;          // the timer's divisor rounds the pitch a little

constexpr std::array<double, 4> kRowHz{697, 770, 852, 941};
constexpr std::array<double, 3> kColumnHz{1209, 1336, 1477};
constexpr std::array<std::array<char, 3>, 4> kKeypad{{{'1', '2', '3'}, {'4', '5', '6'}, {'7', '8', '9'}, {'*', '0', '#'}}};

template <std::size_t N>
std::optional<std::size_t> pitchIn(const std::array<double, N>& table, double hz) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::abs(hz - table[i]) <= table[i] * kPitchTolerance) return i;
    return std::nullopt;
}

bool audible(double hz) { return hz > 0 && hz <= kHighestAudibleHz; }

}  // namespace

void SoundReading::change(const SpeakerChange& c) {
    advance(c.at);
    if (sounding_) {
        Note ended = *sounding_;
        ended.end = c.at;
        sounding_.reset();
        noteEnded(ended);
    }
    if (c.divisor != 0) sounding_ = Note{c.at, c.at, c.hz()};
}

void SoundReading::noteEnded(const Note& note) {
    if (!audible(note.hz)) return;  // a rest: the silent dashes of the number, the clicks' pauses
    if (note.end - note.start < kHeldNote) {
        if (!held_.empty()) tell();  // an effect cuts the sound short
        return;
    }
    held_.push_back(note);
}

Time SoundReading::nextDecision() const {
    if (held_.empty() || (sounding_ && audible(sounding_->hz))) return kNever;
    return held_.back().end + kSoundGap;
}

void SoundReading::advance(Time at) {
    if (nextDecision() <= at) tell();
}

std::optional<Time> SoundReading::undecidedSince() const {
    if (!held_.empty()) return held_.front().start;
    if (sounding_ && audible(sounding_->hz)) return sounding_->start;
    return std::nullopt;
}

void SoundReading::finish(Time at) {
    if (sounding_) change({at, 0});
    if (!held_.empty()) tell();
}

void SoundReading::tell() {
    std::string digits;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const auto row = pitchIn(kRowHz, held_[i].hz);
        if (!row || i + 1 >= held_.size()) continue;
        const auto column = pitchIn(kColumnHz, held_[i + 1].hz);
        if (!column || held_[i + 1].start - held_[i].end > kToneTurn) continue;
        if (!digits.empty()) digits.push_back(' ');
        digits.push_back(kKeypad[*row][*column]);
        ++i;
    }
    std::string words = !digits.empty() ? "[touch tones: " + digits + "]" : held_.size() > 1 ? "[tune]" : "[tone]";
    told_.push_back({held_.front().start, held_.back().end, std::move(words)});
    held_.clear();
}

std::vector<HeardSound> SoundReading::take() { return std::exchange(told_, {}); }

}  // namespace vyn
