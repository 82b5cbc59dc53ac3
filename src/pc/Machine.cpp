#include "pc/Machine.h"

#include <algorithm>
#include <cmath>

#include "pc/ProgramExit.h"

namespace vyn {
namespace {

// Without a host nothing can stop a program that waits for ever; a day of emulated time is
// far beyond any test and keeps such a mistake from hanging the suite.
constexpr Time kHostlessLimit = 24 * 3600 * kUnitsPerSecond;

}  // namespace

Machine::Machine(const AdapterProfile& profile, double clockStart, const CostTable& costs)
    : profile_(&profile), costs_(costs), video_(kVideoSize) {
    clockStartTicks_ = static_cast<std::int64_t>(std::floor(clockStart * kPitHz / 65536.0)) % kTicksPerDay;
    // Power-on state of an 80 x 25 text mode: blank cells in light grey on black.
    for (std::uint32_t i = 0; i < kVideoSize; i += 2) {
        video_[i] = ' ';
        video_[i + 1] = 0x07;
    }
    auto setWord = [this](std::uint16_t off, std::uint16_t v) {
        bios_[off] = static_cast<std::uint8_t>(v);
        bios_[off + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    bios_[bios::kVideoMode] = profile.monochromeController() ? 7 : 3;
    setWord(bios::kColumns, 80);
    setWord(bios::kPageSize, 4096);
    setWord(bios::kCursorShape, profile.monochromeController() ? 0x0B0C : 0x0607);
    bios_[bios::kControllerPort] = profile.controllerByte;
    bios_[bios::kControllerPort + 1] = 0x03;
    setWord(bios::kKeyboardHead, bios::kKeyboardStart);
    setWord(bios::kKeyboardTail, bios::kKeyboardStart);
    setWord(0x80, bios::kKeyboardStart);  // the AT BIOS's own record of where the ring lies
    setWord(0x82, bios::kKeyboardEnd);
    recheck();
}

void Machine::attach(Host& host) {
    host_ = &host;
    recheck();
}

void Machine::startScene(std::string_view name) {
    scene_ = name;
    // The host first: a run that begins at this scene attaches its observers there.
    if (host_) host_->sceneStarted(*this, name);
    observers_.forEach([&](FrameObserver* o) { o->sceneStarted(*this, name); });
}

NewFile Machine::createNewFile(const std::string& name, std::string_view contents) {
    spend(costs_.fileCreate + costs_.fileByte * static_cast<Time>(contents.size()));
    return folder_ ? folder_->createNew(name, contents) : NewFile::failed;
}

Subscription Machine::observe(FrameObserver& observer) {
    Subscription subscription = observers_.add(&observer);
    observer.look(*this);
    lookDue_ = std::min(lookDue_, std::max(observer.nextLook(), now_ + 1));
    recheck();
    return subscription;
}

// --- memory -------------------------------------------------------------------------------

std::uint8_t* Machine::address(std::uint16_t segment, std::uint16_t offset, bool& isVideo) {
    const std::uint32_t linear = (static_cast<std::uint32_t>(segment) * 16 + offset) & 0xFFFFF;
    isVideo = false;
    if (linear >= 0x400 && linear < 0x500) {
        const std::uint32_t off = linear - 0x400;
        if (off >= bios::kTickCounter && off <= bios::kMidnightFlag) {
            lookedAtTime_ = true;
            const std::uint32_t ticks = ticksSinceMidnight();
            for (int i = 0; i < 4; ++i) bios_[bios::kTickCounter + i] = static_cast<std::uint8_t>(ticks >> (8 * i));
            const std::int64_t days = (clockStartTicks_ + ticksElapsed()) / kTicksPerDay;
            bios_[bios::kMidnightFlag] = days > 0 ? 1 : 0;
        }
        return &bios_[off];
    }
    if (linear >= kVideoBase && linear < kVideoBase + kVideoSize) {
        isVideo = true;
        return &video_[linear - kVideoBase];
    }
    return nullptr;
}

std::uint8_t Machine::peekElsewhere(std::uint16_t segment, std::uint16_t offset) {
    bool isVideo;
    const std::uint8_t* p = address(segment, offset, isVideo);
    if (isVideo) spend(costs_.videoAccess);
    return p ? *p : 0;
}

void Machine::pokeElsewhere(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    bool isVideo;
    std::uint8_t* p = address(segment, offset, isVideo);
    if (!p) return;
    if (isVideo) {
        spend(costs_.videoAccess);
        const auto at = static_cast<std::uint32_t>(p - video_.data());
        touched(at, at);
    }
    *p = value;
}

std::uint16_t Machine::peekWordElsewhere(std::uint16_t segment, std::uint16_t offset) {
    bool isVideo;
    const std::uint8_t* lo = address(segment, offset, isVideo);
    bool dummy;
    const std::uint8_t* hi = address(segment, static_cast<std::uint16_t>(offset + 1), dummy);
    if (isVideo) spend(costs_.videoAccess);
    return static_cast<std::uint16_t>((lo ? *lo : 0) | (hi ? *hi : 0) << 8);
}

void Machine::pokeWordElsewhere(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    bool isVideo;
    std::uint8_t* lo = address(segment, offset, isVideo);
    bool dummy;
    std::uint8_t* hi = address(segment, static_cast<std::uint16_t>(offset + 1), dummy);
    if (isVideo) {
        spend(costs_.videoAccess);
        const auto at = static_cast<std::uint32_t>(lo - video_.data());
        touched(at, std::min(at + 1, kVideoSize - 1));
    }
    if (lo) *lo = static_cast<std::uint8_t>(value);
    if (hi) *hi = static_cast<std::uint8_t>(value >> 8);
}

std::span<std::uint8_t> Machine::videoMemoryForSetUp() {
    const std::uint64_t g = ++videoGeneration_;
    chunkGeneration_.fill(g);
    return video_;
}

std::uint32_t Machine::displayedPageStart() const {
    const std::uint32_t base = static_cast<std::uint32_t>(profile_->displaySegment()) * 16 - kVideoBase;
    return (base + static_cast<std::uint32_t>(bios_[bios::kActivePage]) * biosWord(bios::kPageSize)) % kVideoSize;
}

std::span<const std::uint8_t> Machine::displayedPage() const {
    const std::uint32_t start = displayedPageStart();
    const std::uint32_t size = std::min<std::uint32_t>(4000, kVideoSize - start);
    return std::span<const std::uint8_t>(video_).subspan(start, size);
}

bool Machine::rowChangedSince(int row, const ScreenStamp& since) const {
    const std::uint32_t start = displayedPageStart();
    if (start != since.pageStart) return true;
    if (since.generation == videoGeneration_) return false;
    const std::uint32_t first = start + static_cast<std::uint32_t>(row) * 160;
    for (std::uint32_t chunk = first >> kChunkShift; chunk <= (first + 159) >> kChunkShift; ++chunk)
        if (chunkGeneration_[chunk % kChunks] > since.generation) return true;
    return false;
}

// --- time ---------------------------------------------------------------------------------

std::uint32_t Machine::ticksSinceMidnight() const {
    return static_cast<std::uint32_t>((clockStartTicks_ + ticksElapsed()) % kTicksPerDay);
}

void Machine::idle() {
    waitWatchesTime_ = lookedAtTime_;
    lookedAtTime_ = false;
    Time target = nextTickBoundary(now_);
    for (const auto& e : events_)
        if (e.at > now_) target = std::min(target, e.at);
    if (host_) {
        host_->idle(*this, target);
    } else {
        if (now_ > kHostlessLimit) throw RunStopped{ExitCode::runtimeError, "emulated time ran past a day without a host"};
        advanceTo(target);
    }
}

void Machine::advanceTo(Time t) {
    while (lookDue_ <= t && lookDue_ > now_) {
        now_ = lookDue_;
        fireDue();
        lookAll();
    }
    if (t > now_) now_ = t;
    fireDue();
    if (now_ >= lookDue_) lookAll();
    recheck();
}

Machine::EventId Machine::schedule(Time at, std::function<void()> action) {
    const EventId id = nextEventId_++;
    events_.push_back({at, id, std::move(action)});
    recheck();
    return id;
}

void Machine::cancel(EventId id) {
    std::erase_if(events_, [id](const Event& e) { return e.id == id; });
    recheck();
}

Time Machine::nextFiring() const {
    Time next = kNever;
    for (const auto& e : events_) next = std::min(next, std::max(e.at + 1, now_ + 1));
    return next;
}

Time Machine::nextEventTime() const {
    Time next = kNever;
    for (const auto& e : events_) next = std::min(next, e.at);
    return next;
}

void Machine::recheck() {
    const Time event = nextEventTime();
    checkpoint_ = std::min(event == kNever ? kNever : event + 1, lookDue_);
    if (host_) checkpoint_ = std::min(checkpoint_, host_->nextCheck(*this));
}

// Observers look at their own times only: what they do never moves a check of the host's.
void Machine::lookAll() {
    Time next = kNever;
    observers_.forEach([&](FrameObserver* o) {
        if (o->nextLook() <= now_) o->look(*this);
        next = std::min(next, o->nextLook());
    });
    lookDue_ = next <= now_ ? now_ + 1 : next;
}

void Machine::fireDue() {
    // Earliest first; an event runs as of its own time, like an interrupt that came then.
    for (;;) {
        auto due = events_.end();
        for (auto it = events_.begin(); it != events_.end(); ++it)
            if (it->at < now_ && (due == events_.end() || it->at < due->at)) due = it;
        if (due == events_.end()) return;
        Event e = std::move(*due);
        events_.erase(due);
        const Time resume = now_;
        now_ = e.at;
        e.action();
        now_ = std::max(now_, resume);
    }
}

void Machine::checkpoint() {
    fireDue();
    if (now_ >= lookDue_) lookAll();
    if (host_ && now_ >= host_->nextCheck(*this)) host_->busy(*this);
    recheck();
}

}  // namespace vyn
