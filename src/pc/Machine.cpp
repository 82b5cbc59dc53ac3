#include "pc/Machine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// --- spans of cells -------------------------------------------------------------------------

std::uint32_t Machine::videoSpan(std::uint16_t segment, std::uint16_t offset, std::size_t bytes) {
    const std::uint32_t at = videoIndex(segment, offset);
    if (bytes == 0 || static_cast<std::size_t>(offset) + bytes > 0x10000 || at >= kVideoSize || at + bytes > kVideoSize) return kVideoSize;
    return at;
}

std::size_t Machine::itemsBeforeCheckpoint(std::size_t count, Time itemCost) const {
    // Item i ends at now + (i + 1) * cost; its accesses reach no checkpoint while that is
    // before it.
    if (checkpoint_ <= now_) return 0;
    if (itemCost <= 0) return count;
    return static_cast<std::size_t>(std::min<Time>(static_cast<Time>(count), (checkpoint_ - now_ - 1) / itemCost));
}

// As `n` writes one after another would record them. Each piece of display memory that a write
// reaches keeps the generation of the span's last write rather than of its own last one: no
// one looks between the writes of a span (a look comes only at a checkpoint, which ends one),
// so either answers every rowChangedSince() alike.
void Machine::touchedItems(std::uint32_t first, std::size_t n) {
    if (n == 0) return;
    videoGeneration_ += n;
    const std::uint32_t last = first + 2 * static_cast<std::uint32_t>(n - 1) + 1;
    for (std::uint32_t chunk = first >> kChunkShift; chunk <= (last >> kChunkShift) && chunk < kChunks; ++chunk)
        chunkGeneration_[chunk] = videoGeneration_;
}

template <typename Fast, typename Slow>
void Machine::inSpans(bool oneRun, std::size_t count, Time itemCost, Fast fast, Slow slow) {
    if (!oneRun) {
        for (std::size_t i = 0; i < count; ++i) slow(i);
        return;
    }
    std::size_t done = 0;
    while (done < count) {
        const std::size_t n = itemsBeforeCheckpoint(count - done, itemCost);
        if (n > 0) {
            fast(done, n);
            now_ += static_cast<Time>(n) * itemCost;
            done += n;
        }
        if (done < count) slow(done++);
    }
}

void Machine::pokeCells(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint16_t> cells) {
    const std::uint32_t at = videoSpan(segment, offset, 2 * cells.size());
    const auto offsetOf = [offset](std::size_t i) { return static_cast<std::uint16_t>(offset + 2 * i); };
    inSpans(
        at < kVideoSize, cells.size(), costs_.videoAccess,
        [&](std::size_t first, std::size_t n) {
            std::uint8_t* out = video_.data() + at + 2 * first;
            touchedItems(at + 2 * static_cast<std::uint32_t>(first), n);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, cells.data() + first, 2 * n);
            } else {
                for (std::size_t i = first; i < first + n; ++i, out += 2) {
                    out[0] = static_cast<std::uint8_t>(cells[i]);
                    out[1] = static_cast<std::uint8_t>(cells[i] >> 8);
                }
            }
        },
        [&](std::size_t i) { pokeWord(segment, offsetOf(i), cells[i]); });
}

void Machine::peekCells(std::uint16_t segment, std::uint16_t offset, std::span<std::uint16_t> cells) {
    const std::uint32_t at = videoSpan(segment, offset, 2 * cells.size());
    const auto offsetOf = [offset](std::size_t i) { return static_cast<std::uint16_t>(offset + 2 * i); };
    inSpans(
        at < kVideoSize, cells.size(), costs_.videoAccess,
        [&](std::size_t first, std::size_t n) {
            const std::uint8_t* in = video_.data() + at + 2 * first;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(cells.data() + first, in, 2 * n);
            } else {
                for (std::size_t i = first; i < first + n; ++i, in += 2) cells[i] = static_cast<std::uint16_t>(in[0] | in[1] << 8);
            }
        },
        [&](std::size_t i) { cells[i] = peekWord(segment, offsetOf(i)); });
}

void Machine::fillCells(std::uint16_t segment, std::uint16_t offset, std::size_t count, std::uint16_t cell) {
    const std::uint32_t at = videoSpan(segment, offset, 2 * count);
    const auto offsetOf = [offset](std::size_t i) { return static_cast<std::uint16_t>(offset + 2 * i); };
    inSpans(
        at < kVideoSize, count, costs_.videoAccess,
        [&](std::size_t first, std::size_t n) {
            std::uint8_t* out = video_.data() + at + 2 * first;
            touchedItems(at + 2 * static_cast<std::uint32_t>(first), n);
            for (std::size_t i = 0; i < n; ++i, out += 2) {
                out[0] = static_cast<std::uint8_t>(cell);
                out[1] = static_cast<std::uint8_t>(cell >> 8);
            }
        },
        [&](std::size_t i) { pokeWord(segment, offsetOf(i), cell); });
}

void Machine::fillCellBytes(std::uint16_t segment, std::uint16_t offset, std::size_t count, std::uint8_t value) {
    const std::uint32_t at = count ? videoSpan(segment, offset, 2 * count - 1) : kVideoSize;
    const auto offsetOf = [offset](std::size_t i) { return static_cast<std::uint16_t>(offset + 2 * i); };
    inSpans(
        at < kVideoSize, count, costs_.videoAccess,
        [&](std::size_t first, std::size_t n) {
            std::uint8_t* out = video_.data() + at + 2 * first;
            touchedItems(at + 2 * static_cast<std::uint32_t>(first), n);
            for (std::size_t i = 0; i < n; ++i, out += 2) *out = value;
        },
        [&](std::size_t i) { poke(segment, offsetOf(i), value); });
}

void Machine::moveCells(std::uint16_t segment, std::uint16_t to, std::uint16_t from, std::size_t count, bool backwards) {
    const std::uint32_t target = videoSpan(segment, to, 2 * count), source = videoSpan(segment, from, 2 * count);
    // The i-th cell moved: the first or, backwards, the last but i.
    const auto nth = [count, backwards](std::size_t i) { return backwards ? count - 1 - i : i; };
    const auto moveOne = [&](std::size_t i) {
        const std::size_t k = nth(i);
        const std::uint16_t cell = peekWord(segment, static_cast<std::uint16_t>(from + 2 * k));
        pokeWord(segment, static_cast<std::uint16_t>(to + 2 * k), cell);
    };
    // A move whose order of work reads cells it already overwrote is done as it is written.
    const bool clobbers = backwards ? to < from && to + 2 * count > from : to > from && from + 2 * count > to;
    inSpans(
        target < kVideoSize && source < kVideoSize && !clobbers, count, 2 * costs_.videoAccess,
        [&](std::size_t first, std::size_t n) {
            // Cells first to first + n - 1 in the order of work: memmove keeps what that order
            // keeps (no cell overwritten before it was read).
            const std::size_t lowest = backwards ? count - first - n : first;
            std::memmove(video_.data() + target + 2 * lowest, video_.data() + source + 2 * lowest, 2 * n);
            touchedItems(target + 2 * static_cast<std::uint32_t>(lowest), n);
        },
        moveOne);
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
        recheck();  // what the host did may have moved its next check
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

// --- what the program reads ---------------------------------------------------------------

void Machine::readingKeys(std::string_view context) {
    keysContext_ = context;
    if (host_) host_->keysRead(*this, context);
}

}  // namespace vyn
