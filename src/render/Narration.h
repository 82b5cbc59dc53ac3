#pragma once
// The show as text: from the frames of a run at their emulated times, the scenes as they
// begin and the speaker's changes, what a sighted viewer reads and a listener hears, as lines
// with their times. It is fed and never looks at the machine itself, so that every host and
// every output (transcript, captions, plain lines, the page's live region) tells the same.
//
// Feeding, from the run's observers, everything in the order of its emulated time:
//   sceneBegins(t, name)    as a scene begins (the names the show gives its host)
//   frame(t, page, monitor) whenever the displayed page may have changed: at every change or
//                           at most some a second; an unchanged page costs a comparison
//   speakerChanged(change)  every change of the speaker (Speaker::onChange)
//   advance(t)              at nextDecision(), if the feeder can wake then (a real-time loop's
//                           deadline, a recorder's next look); lines are decided at their own
//                           times either way, so a feeder that never calls it is told the
//                           same, with the next feed
//   finish(t)               once, when the run ends
// A run that begins at a later scene calls startWith() instead of its first frame.
// Reading, after any feed: takeLines() for the lines as they are told (transcript, plain
// lines, live region), takeCues() for the same lines once they have left the screen
// (captions, subtitles).
//
// What is told:
// - a heading when a scene begins ("Information menu");
// - each new or changed run of words once its block has settled: typed text once the typing
//   has ended, a panel's lines in reading order as one block, a menu's items as a list, a
//   PanelSight song line with its score zone in words;
// - the block-letter logo by name, once for as long as it stays ("VYN logo");
// - sounds that carry meaning: "[touch tones: 8 0 0 5 5 5 0 1 9 9]", "[tune]", "[tone]".
// What is not: lines made only of frames, blocks or shades, changes of colour or blinking
// alone, what a panel or a transition leaves of words already told, the clicks of typing.
//
// Settled means still: a block is told when its words have not changed for `settle` of
// emulated time and the rest of the screen has been still as long (a picture that comes in
// by a transition is told whole, in reading order, not in the order the transition uncovered
// it), or, while something else on the screen keeps moving, once it has waited `patience` on
// top. A rotating line (the closing's marquee) counts as still. Typing writes a character
// every 44 to 93 ms and a feature list a line every 82 ms, far inside half a second; the show's
// waits between steps are a second and more, so each step is told by itself, and a typed line
// once. What no reader sees is not read: a state of the screen that stands less than 40 ms
// (a row half rewritten, a transition's quick steps), or a character that is gone for less
// than 100 ms and comes back; so a feeder that looks 60 times a second and one that looks
// every millisecond are told the same (but where the screen moves faster than the slower one
// looks, as the puzzle's pieces do).
// A line's time is when it reached what it says; lines are given in the order of their
// times, held back while something undecided could come before them (a sound is decided half
// a second after its last note, but told as of its first).
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc/AdapterProfile.h"
#include "pc/Host.h"
#include "pc/Speaker.h"
#include "render/ScreenReading.h"
#include "render/SoundReading.h"

namespace vyn {

enum class NarrationKind { heading, text, list, sound };

struct NarratedLine {
    Time at;              // when it appeared (a sound: began)
    Time until = kNever;  // when it left the screen (a sound: ended); kNever while it stays
    NarrationKind kind;
    std::vector<std::string> lines;  // UTF-8; a block's lines, a list's items
    bool operator==(const NarratedLine&) const = default;
};

struct NarrationSettings {
    Time settle = kUnitsPerSecond / 2;
    Time patience = kUnitsPerSecond * 3 / 2;
    // Who reads: takeLines, takeCues (captions) or both. A line is kept until every reader
    // asked for has taken it, and for captions until its end is known.
    bool lines = true;
    bool cues = true;
};

class Narration {
public:
    explicit Narration(NarrationSettings settings = {});

    // Feeding, in the order of the times (a frame stamped before what was fed last counts as
    // of then). Between two frames the screen is taken to stand as the first showed it.
    void sceneBegins(Time at, std::string_view scene);
    // The displayed page's 4000 bytes (character, attribute) as the monitor shows them from `at` on.
    void frame(Time at, std::span<const std::uint8_t> page, Monitor monitor);
    // Instead of the first frame (and before any other feed), for a run that begins part way
    // through the show: the screen as it finds it at `at`, shown since `shownSince`. What
    // would have settled on it by `at` is taken as told already (a run from the start told it
    // before), the rest is told as it settles, so that both runs tell the same from there on.
    void startWith(Time at, std::span<const std::uint8_t> page, Monitor monitor, Time shownSince);
    void speakerChanged(const SpeakerChange& change);
    // Nothing new until `at`: what has settled by then is told.
    void advance(Time at);
    // When the narration next decides something if nothing new comes (kNever: nothing waits).
    // Calling advance() then tells it at once; calling it later tells the same, later.
    Time nextDecision() const;
    // The run ended at `at`: everything waiting is told as it stands, and every line ends.
    void finish(Time at);

    // Reading. Lines as they are told, in the order of their times (a line is held back while
    // something not yet decided could come before it); each is given once.
    std::vector<NarratedLine> takeLines();
    // Lines whose end is known, in the same order, each once: captions. Scene headings are
    // not among them (they are not on the screen).
    std::vector<NarratedLine> takeCues();

private:
    struct Candidate {  // a block with something untold
        std::vector<std::size_t> pieces;
        bool logo;
        Time lastChange;
    };
    struct Entry {
        NarratedLine line;
        std::uint64_t id;
        bool lineTaken = false;
        bool cueTaken = false;
    };
    using Log = std::list<Entry>;

    void advanceTo(Time at);
    void applyPending();
    void passed();
    Time logoChange() const;
    void decideUpTo(Time at);
    void decideScreen(const std::function<bool(const Candidate&)>& chosen);
    bool settled(const Candidate& c, Time at) const;
    bool standsStill(const Candidate& c, Time at) const;
    ScreenPiece newPhrases(const ScreenPiece& piece) const;
    void take(const ReadableScreen& next, Time at);
    Time decisionTime(const Candidate& c) const;
    Time lastChange(const std::vector<std::size_t>& pieces) const;
    bool told(const ScreenPiece& piece) const;
    bool toldBetween(int row, int first, int last) const;
    void settleAbsences(Time at);
    void markTold(const std::vector<std::size_t>& pieces, std::uint64_t owner, Time at);
    std::uint64_t add(NarratedLine line, bool open);
    void end(std::uint64_t id, Time at);
    void collectSounds();
    Time releaseBound() const;
    // The lines this reader (its flag in each entry) has not taken and that can be told now;
    // `onceGone`: only those that have left the screen (the captions' cues).
    std::vector<NarratedLine> release(bool Entry::*taken, bool onceGone);
    void prune();
    ReadableScreen stabilised(const ReadableScreen& next);

    NarrationSettings settings_;
    Time now_ = 0;
    Time floor_ = 0;  // no screen line is older than the scene it is told in
    bool finished_ = false;

    // The screen as read, with rotating lines held still.
    ReadableScreen screen_;
    ReadableScreen raw_;  // the last frame as it came
    std::vector<std::uint8_t> lastPage_;  // the page fed last
    std::optional<Monitor> lastMonitor_;
    struct Pending {  // a state that has not stood a glance yet
        Time at;
        ReadableScreen read;
    };
    std::optional<Pending> pending_;
    std::array<int, kScreenRows> rotationAnchor_;  // where a turning row is held; -1 none
    std::array<bool, kScreenRows> shifted_{};      // the row's last change shifted it
    std::array<Time, kScreenCells> changedAt_{};
    std::array<Time, kScreenRows> rowChangedAt_{};
    Time screenChangedAt_ = 0;
    std::array<std::uint8_t, kScreenCells> told_{};   // what was told in each cell; 0 nothing
    std::array<std::uint64_t, kScreenCells> owner_{};  // the open line each cell was told in
    std::array<Time, kScreenCells> awaySince_;          // since when a cell has not shown what was told
    std::vector<std::size_t> away_;                     // the cells that may have


    std::vector<ScreenPiece> pieces_;
    std::optional<LogoArea> logo_;
    bool logoTold_ = false;
    std::uint64_t logoLine_ = 0;
    std::vector<Candidate> candidates_;  // in reading order

    SoundReading sound_;
    Log log_;  // in the order of (at, id)
    std::unordered_map<std::uint64_t, Log::iterator> open_;
    std::uint64_t nextId_ = 1;
};

}  // namespace vyn
