#pragma once
// The small virtual PC the demo runs on: memory at segment:offset (the BIOS data area and the
// 64 KiB of display memory), the few BIOS services and I/O ports the demo uses, the 18.2 Hz
// tick counter, the keyboard ring and the speaker, all on one emulated clock.
//
// Time moves in two ways only. spend(): work costs time (the cost table says how much).
// idle(): the program polls and found nothing new, so time jumps to the next moment at which
// something can change (a tick boundary, a scheduled event, input from the host).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/AdapterProfile.h"
#include "pc/CommandInterpreter.h"
#include "pc/CostTable.h"
#include "pc/EmulatedTime.h"
#include "pc/Folder.h"
#include "pc/FrameObserver.h"
#include "pc/Host.h"
#include "pc/Registers.h"
#include "pc/Speaker.h"
#include "pc/Subscription.h"

namespace vyn {

namespace bios {
inline constexpr std::uint16_t kDataSegment = 0x0040;
inline constexpr std::uint16_t kVideoMode = 0x49;
inline constexpr std::uint16_t kColumns = 0x4A;
inline constexpr std::uint16_t kPageSize = 0x4C;
inline constexpr std::uint16_t kPageStart = 0x4E;
inline constexpr std::uint16_t kCursorPositions = 0x50;  // 8 words: column low, row high
inline constexpr std::uint16_t kCursorShape = 0x60;
inline constexpr std::uint16_t kActivePage = 0x62;
inline constexpr std::uint16_t kControllerPort = 0x63;
inline constexpr std::uint16_t kTickCounter = 0x6C;
inline constexpr std::uint16_t kMidnightFlag = 0x70;
inline constexpr std::uint16_t kKeyboardHead = 0x1A;
inline constexpr std::uint16_t kKeyboardTail = 0x1C;
inline constexpr std::uint16_t kKeyboardStart = 0x1E;
inline constexpr std::uint16_t kKeyboardEnd = 0x3E;  // one past the last word of the ring
// Bit 5 of the cursor's start line (the high byte of kCursorShape) turns the cursor off.
inline constexpr std::uint8_t kCursorHidden = 0x20;
}  // namespace bios

// What the displayed page is made of: the generation of display memory and where the page
// starts in it. Two equal stamps mean the same picture (blinking aside); every output and host
// keeps one for what it showed last.
struct ScreenStamp {
    std::uint64_t generation = 0;
    std::uint32_t pageStart = 0;  // byte offset of the displayed page in display memory
    bool operator==(const ScreenStamp&) const = default;
};

class Machine {
public:
    // `clockStart`: seconds since midnight shown by the tick counter at emulated time 0.
    explicit Machine(const AdapterProfile& profile = defaultAdapterProfile(), double clockStart = 0.0,
                     const CostTable& costs = kAtCosts);

    void attach(Host& host);
    Host& host() { return *host_; }
    const AdapterProfile& profile() const { return *profile_; }
    const CostTable& costs() const { return costs_; }

    // --- memory ---------------------------------------------------------------------------
    // Display memory, which nearly every access is, takes a short way here; the BIOS data area
    // and the rest of the address space go through address().
    std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) {
        const std::uint32_t at = videoIndex(segment, offset);
        if (at >= kVideoSize) return peekElsewhere(segment, offset);
        spend(costs_.videoAccess);
        return video_[at];
    }
    void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
        const std::uint32_t at = videoIndex(segment, offset);
        if (at >= kVideoSize) return pokeElsewhere(segment, offset, value);
        spend(costs_.videoAccess);
        touched(at, at);
        video_[at] = value;
    }
    // A word is two bytes at offset and offset + 1 in the same segment (the offset wraps).
    std::uint16_t peekWord(std::uint16_t segment, std::uint16_t offset) {
        const std::uint32_t at = videoIndex(segment, offset);
        if (at >= kVideoSize - 1 || offset == 0xFFFF) return peekWordElsewhere(segment, offset);
        spend(costs_.videoAccess);
        return static_cast<std::uint16_t>(video_[at] | video_[at + 1] << 8);
    }
    void pokeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
        const std::uint32_t at = videoIndex(segment, offset);
        if (at >= kVideoSize - 1 || offset == 0xFFFF) return pokeWordElsewhere(segment, offset, value);
        spend(costs_.videoAccess);
        touched(at, at + 1);
        std::uint8_t* const cell = video_.data() + at;  // once: a byte store could alias video_
        cell[0] = static_cast<std::uint8_t>(value);
        cell[1] = static_cast<std::uint8_t>(value >> 8);
    }
    // Spans of cells at memory speed, exactly as the same cells one access at a time: each cell
    // (or byte) costs one access (two for a move: it is read, then written), and where a
    // checkpoint falls inside a span the cells before it are in place, the rest not yet, as
    // they would be. Cells are 16-bit words at offset, offset + 2, ... of one segment.
    // Into display memory: cells[i] at offset + 2i.
    void pokeCells(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint16_t> cells);
    // Out of it: cells[i] from offset + 2i.
    void peekCells(std::uint16_t segment, std::uint16_t offset, std::span<std::uint16_t> cells);
    // `count` copies of one cell.
    void fillCells(std::uint16_t segment, std::uint16_t offset, std::size_t count, std::uint16_t cell);
    // One byte into every second byte: the characters (even offset) or the attributes (odd) of
    // `count` cells.
    void fillCellBytes(std::uint16_t segment, std::uint16_t offset, std::size_t count, std::uint8_t value);
    // `count` cells from `from` to `to` in one segment, each read and then written; backwards
    // takes the last cell first (a move towards higher offsets), else the first.
    void moveCells(std::uint16_t segment, std::uint16_t to, std::uint16_t from, std::size_t count, bool backwards);
    // Display memory as the adapter shows it, without cost (hosts, dumps, tests).
    std::span<const std::uint8_t> videoMemory() const { return video_; }
    // Display memory to prepare a screen without emulated cost (tests).
    std::span<std::uint8_t> videoMemoryForSetUp();
    // The 4000 bytes of the page the adapter is displaying now.
    std::span<const std::uint8_t> displayedPage() const;
    // What the displayed page is made of now.
    ScreenStamp screenStamp() const { return {videoGeneration_, displayedPageStart()}; }
    // Whether row `row` (0 to 24) of the displayed page may look different from when `since`
    // was taken (another page shown counts as every row changed).
    bool rowChangedSince(int row, const ScreenStamp& since) const;
    std::uint8_t biosByte(std::uint16_t offset) const { return bios_[offset]; }
    std::uint16_t biosWord(std::uint16_t offset) const {
        return static_cast<std::uint16_t>(bios_[offset] | bios_[offset + 1] << 8);
    }
    // Every write to display memory bumps this; hosts redraw when it moved.
    std::uint64_t videoGeneration() const { return videoGeneration_; }

    // --- BIOS services ----------------------------------------------------------------------
    Registers int10(Registers in);
    Registers int16(Registers in);
    // Whether the hardware cursor is on (its shape does not have the "off" bit).
    bool cursorVisible() const { return (bios_[bios::kCursorShape + 1] & bios::kCursorHidden) == 0; }
    // The cell (0-based) where the cursor shows on the displayed page: none while it is off or
    // placed outside the screen.
    struct CursorCell {
        int row, column;
        bool operator==(const CursorCell&) const = default;
    };
    std::optional<CursorCell> visibleCursor() const;
    // The cursor off, as a program's runtime leaves it before the program's first statement
    // (the show draws its own cursor where it types): part of loading, so it costs nothing.
    void hideCursorAtStart() { bios_[bios::kCursorShape + 1] |= bios::kCursorHidden; }

    // --- I/O ports ----------------------------------------------------------------------------
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);
    // A port write made by an interrupt handler as of the current (event) time: no cost.
    void interruptOut(std::uint16_t port, std::uint8_t value);
    const Speaker& speaker() const { return speaker_; }
    Speaker& speaker() { return speaker_; }

    // --- disk and programs --------------------------------------------------------------------
    // The current folder, kept by the host; nullptr while there is none (nothing can be saved).
    void attachFolder(Folder& folder) { folder_ = &folder; }
    Folder* folder() { return folder_; }
    // The DOS service that creates a new file (and fails when one of that name exists), with
    // what goes into it.
    NewFile createNewFile(const std::string& name, std::string_view contents);
    CommandInterpreter& programs() { return programs_; }

    // --- keyboard (the host's side) ---------------------------------------------------------
    // What the keyboard interrupt does with a keystroke: into the BIOS ring, or dropped when
    // the ring is full. Returns whether the key was kept.
    bool pressKey(std::uint8_t scanCode, std::uint8_t ascii);
    bool keyWaiting() const { return biosWord(bios::kKeyboardHead) != biosWord(bios::kKeyboardTail); }

    // --- the show's scenes -----------------------------------------------------------------
    // The program names the scene it begins; the observers and the host are told.
    void startScene(std::string_view name);
    // The scene begun last; empty before the first.
    std::string_view scene() const { return scene_; }

    // --- observers ----------------------------------------------------------------------------
    // `observer` is shown the machine at the times it asks for (FrameObserver), from now until
    // the subscription goes; it looks once at once.
    [[nodiscard]] Subscription observe(FrameObserver& observer);

    // --- time ---------------------------------------------------------------------------------
    Time now() const { return now_; }
    void spend(Time cost) {
        now_ += cost;
        if (now_ >= checkpoint_) checkpoint();
    }
    void idle();
    // Move time forward to `t` (hosts only). Observers look on the way, at their own times.
    void advanceTo(Time t);
    // Ticks since midnight, as the BIOS counter shows them now.
    std::uint32_t ticksSinceMidnight() const;
    // Whether the program looked at anything that moves with time (the tick counter, a status
    // port) between its last wait and this one: if not, nothing it can see changes with the
    // ticks, and a host may let this wait last until an event fires (nextFiring) or input comes.
    bool waitWatchesTime() const { return waitWatchesTime_; }
    // The first moment at which a scheduled event fires (kNever: none is scheduled).
    Time nextFiring() const;
    // Ticks since time 0, never wrapping.
    std::int64_t ticksElapsed() const { return now_ / kUnitsPerTick; }

    // Something the machine does by itself at time `at` (the timer interrupt stopping a tone,
    // a test pressing a key). It runs once emulated time has passed `at`, with now() == at.
    using EventId = std::uint64_t;
    EventId schedule(Time at, std::function<void()> action);
    void cancel(EventId id);
    // Ask for a fresh checkpoint (hosts call this when nextCheck() changed).
    void recheck();

private:
    struct Event {
        Time at;
        EventId id;
        std::function<void()> action;
    };

    static constexpr std::uint32_t kVideoBase = 0xB0000;
    static constexpr std::uint32_t kVideoSize = 0x10000;
    // Where segment:offset lies in display memory; kVideoSize or more when outside it.
    static std::uint32_t videoIndex(std::uint16_t segment, std::uint16_t offset) {
        return ((static_cast<std::uint32_t>(segment) * 16 + offset) & 0xFFFFF) - kVideoBase;
    }
    // Display memory from byte `first` to byte `last` was written.
    void touched(std::uint32_t first, std::uint32_t last) {
        const std::uint64_t g = ++videoGeneration_;
        chunkGeneration_[first >> kChunkShift] = g;
        chunkGeneration_[(last >> kChunkShift) & (kChunks - 1)] = g;
    }
    std::uint32_t displayedPageStart() const;
    std::uint8_t* address(std::uint16_t segment, std::uint16_t offset, bool& isVideo);
    std::uint8_t peekElsewhere(std::uint16_t segment, std::uint16_t offset);
    void pokeElsewhere(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    std::uint16_t peekWordElsewhere(std::uint16_t segment, std::uint16_t offset);
    void pokeWordElsewhere(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
    // Where `bytes` bytes from segment:offset lie in display memory, when all of them do without
    // the offset wrapping; kVideoSize otherwise.
    static std::uint32_t videoSpan(std::uint16_t segment, std::uint16_t offset, std::size_t bytes);
    // `n` cells (or one byte of each) from byte `first` on were written.
    void touchedItems(std::uint32_t first, std::size_t n);
    // How many of `count` items, each costing `itemCost`, end before the checkpoint.
    std::size_t itemsBeforeCheckpoint(std::size_t count, Time itemCost) const;
    // `count` items: runs of them at once (`fast(first, n)`) while no checkpoint falls inside,
    // the item that reaches one the slow way (`slow(i)`, access by access); every one the slow
    // way unless they lie in display memory as `oneRun`.
    template <typename Fast, typename Slow>
    void inSpans(bool oneRun, std::size_t count, Time itemCost, Fast fast, Slow slow);
    void checkpoint();
    void noKeyWaiting();
    void lookAll();
    void fireDue();
    Time nextEventTime() const;
    std::uint8_t statusPort(bool colour) const;
    void applyOut(std::uint16_t port, std::uint8_t value);
    std::uint16_t nextRingSlot(std::uint16_t slot) const;

    const AdapterProfile* profile_;
    CostTable costs_;
    Host* host_ = nullptr;
    Time now_ = 0;
    Time checkpoint_ = 0;
    std::int64_t clockStartTicks_;
    std::array<std::uint8_t, 256> bios_{};
    std::vector<std::uint8_t> video_;
    std::uint64_t videoGeneration_ = 0;
    // The generation of the last write to each 128-byte stretch of display memory: a row of
    // text lies across two or three of them.
    static constexpr std::uint32_t kChunkShift = 7;
    static constexpr std::uint32_t kChunks = kVideoSize >> kChunkShift;
    std::array<std::uint64_t, kChunks> chunkGeneration_{};
    mutable bool lookedAtTime_ = true;
    bool waitWatchesTime_ = true;
    Speaker speaker_;
    std::vector<Event> events_;
    EventId nextEventId_ = 1;
    std::string scene_;
    CommandInterpreter programs_;
    Folder* folder_ = nullptr;
    Subscribers<FrameObserver*> observers_;
    Time lookDue_ = kNever;

public:
    // --- what the program reads ---------------------------------------------------------------
    // The program names the keys it reads from here on; the host is told.
    void readingKeys(std::string_view context);
    // The keys named last; empty before the first and when the program reads none.
    std::string_view keysContext() const { return keysContext_; }

private:
    std::string keysContext_;
};

}  // namespace vyn
