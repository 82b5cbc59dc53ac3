#include "render/Narration.h"

#include <algorithm>
#include <iterator>

#include "render/SceneHeadings.h"

namespace vyn {
namespace {

// A line is taken for a rotating one when it is at least this long (the closing's marquee is
// 79 characters).
constexpr std::size_t kShortestRotation = 20;
// Blanks that part two phrases of a row (a table's columns, two texts side by side).
constexpr int kPhraseGap = 3;
// What is gone for less than this and comes back was never gone for a reader: a line printed
// again over a bar of blanks a few milliseconds after the bar.
constexpr Time kGlimpse = kUnitsPerSecond / 10;
// A state of the screen that stands less than this is passing, never read: a row half
// rewritten, the steps of a transition. It is longer than two frames of a feeder that looks 60
// times a second, so that such a feeder and one that looks every millisecond are told alike.
constexpr Time kGlance = kUnitsPerSecond / 25;

// The text of a rotating line as it reads when whole: turned so that its longest run of
// blanks falls at the ends, then trimmed. `outside` blanks lie round the part of the row that
// moves and lengthen the run that wraps round its ends.
std::string wholeRotation(const std::string& text, std::size_t outside) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(' ');
    std::size_t bestLength = first + (text.size() - 1 - last) + outside, bestEnd = std::string::npos;
    for (std::size_t i = first, run = 0; i <= last; ++i) {
        run = text[i] == ' ' ? run + 1 : 0;
        if (run > bestLength) {
            bestLength = run;
            bestEnd = i;
        }
    }
    std::string turned = bestEnd == std::string::npos ? text : text.substr(bestEnd + 1) + text.substr(0, bestEnd + 1);
    const auto from = turned.find_first_not_of(' ');
    const auto to = turned.find_last_not_of(' ');
    return turned.substr(from, to - from + 1);
}

// When `now` is `before` turned round (over the columns from the first to the last character
// either shows), the text it reads when whole, where that part of the row begins, and whether
// characters went round its ends (or only blanks did: the text shifted between its margins).
struct Turned {
    std::string text;
    std::size_t from;
    bool wrapped;
};
std::optional<Turned> wholeIfTurned(std::string_view before, std::string_view now) {
    const std::size_t a = std::min(before.find_first_not_of(' '), now.find_first_not_of(' '));
    if (a == std::string_view::npos) return std::nullopt;
    const std::size_t b = std::max(before.find_last_not_of(' ') + 1, now.find_last_not_of(' ') + 1);  // npos + 1 is 0
    if (b - a < kShortestRotation) return std::nullopt;
    const std::string was(before.substr(a, b - a)), is(now.substr(a, b - a));
    const std::size_t turn = (was + was).find(is);
    if (turn == std::string::npos) return std::nullopt;
    const auto blanks = [](std::string_view part) { return part.find_first_not_of(' ') == std::string_view::npos; };
    const bool wrapped = !blanks(std::string_view(was).substr(0, turn)) && !blanks(std::string_view(was).substr(turn));
    return Turned{wholeRotation(is, now.size() - is.size()), a, wrapped};
}

}  // namespace

Narration::Narration(NarrationSettings settings) : settings_(settings) {
    screen_.characters.fill(' ');
    screen_.attributes.fill(0x07);
    raw_ = screen_;
    rotationAnchor_.fill(-1);
    awaySince_.fill(kNever);
}

// What has settled belongs to the scene before (a key pressed on the menu begins a tour while
// the menu shows); what is still settling, to the one that begins (the menu brought back).
void Narration::sceneBegins(Time at, std::string_view scene) {
    now_ = at = std::max(at, now_);
    // The screen a scene begins with is no passing state.
    if (pending_) applyPending();
    advanceTo(at);
    decideScreen([&](const Candidate& c) { return standsStill(c, at); });
    floor_ = at;
    add({at, at, NarrationKind::heading, {sceneHeading(scene)}}, false);
}

// A state of the screen is taken once it has stood for a glance: one that the next frame
// replaces sooner (a row half rewritten, a bar of blanks just before the text printed over it)
// was never shown whole. Colours alone changing (the logo's cycling) make no new state.
void Narration::frame(Time at, std::span<const std::uint8_t> page, Monitor monitor) {
    now_ = at = std::max(at, now_);
    advanceTo(at);
    if (lastMonitor_ == monitor && std::equal(page.begin(), page.end(), lastPage_.begin(), lastPage_.end())) return;
    lastPage_.assign(page.begin(), page.end());
    lastMonitor_ = monitor;
    const ReadableScreen read = readScreen(page, monitor);
    if (pending_ && read.characters == pending_->read.characters) {
        pending_->read.attributes = read.attributes;
    } else {
        if (pending_) passed();
        if (read.characters == raw_.characters) take(stabilised(read), at);  // back as it was, or recoloured
        else pending_ = Pending{at, read};
    }
    advanceTo(at);
}

// A state replaced before it stood a glance is not read, but the screen moved: what it touched
// has not stood still (a row held as turning excepted: its steps are written a character at a
// time).
void Narration::passed() {
    const Time at = pending_->at;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenCells); ++i) {
        const std::size_t row = i / kScreenColumns;
        if (pending_->read.characters[i] == raw_.characters[i] || rotationAnchor_[row] >= 0) continue;
        changedAt_[i] = std::max(changedAt_[i], at);
        rowChangedAt_[row] = std::max(rowChangedAt_[row], at);
        screenChangedAt_ = std::max(screenChangedAt_, at);
    }
    pending_.reset();
    for (Candidate& c : candidates_) c.lastChange = std::max(c.lastChange, c.logo ? logoChange() : lastChange(c.pieces));
}

void Narration::applyPending() {
    decideUpTo(pending_->at);
    const Pending taken = std::move(*pending_);
    pending_.reset();
    take(stabilised(taken.read), taken.at);
}

// Decisions go up to `at`, or while a state of the screen waits to be taken, up to when it
// came.
void Narration::advanceTo(Time at) {
    if (pending_ && at >= pending_->at + kGlance) applyPending();
    decideUpTo(pending_ ? std::min(at, pending_->at) : at);
}

void Narration::startWith(Time at, std::span<const std::uint8_t> page, Monitor monitor, Time shownSince) {
    frame(std::min(shownSince, at), page, monitor);
    now_ = at;
    advanceTo(at);
    log_.clear();
    open_.clear();
    owner_.fill(0);
    awaySince_.fill(kNever);
    away_.clear();
    logoLine_ = 0;
}

void Narration::speakerChanged(const SpeakerChange& change) {
    const Time at = now_ = std::max(change.at, now_);
    advanceTo(at);
    sound_.change({at, change.divisor});
    collectSounds();
}

void Narration::advance(Time at) {
    now_ = std::max(at, now_);
    advanceTo(now_);
}

void Narration::finish(Time at) {
    now_ = at = std::max(at, now_);
    if (pending_) applyPending();  // what the run ends on stays
    decideUpTo(at);
    decideScreen([](const Candidate&) { return true; });
    settleAbsences(kNever - kGlimpse);
    sound_.finish(at);
    collectSounds();
    for (auto& [id, entry] : open_) entry->line.until = std::max(at, entry->line.at);
    open_.clear();
    finished_ = true;
}

// --- the screen ------------------------------------------------------------------------------

// A row that shows the last frame's row turned by some places is a marquee moving on: it is
// held at one place, whole, so that it reads as still. A step that only shifts it between
// blank margins (its gap passing the ends) is a turn too once the row has turned or shifted
// the step before; a text that moved once (a page turn putting the same line a column over)
// has changed.
ReadableScreen Narration::stabilised(const ReadableScreen& next) {
    ReadableScreen held = next;
    for (int r = 0; r < kScreenRows; ++r) {
        int& anchor = rotationAnchor_[static_cast<std::size_t>(r)];
        std::string_view shown;
        std::string turned;
        if (raw_.row(r) == next.row(r)) {
            if (anchor >= 0) shown = screen_.row(r);
        } else if (const auto whole = wholeIfTurned(raw_.row(r), next.row(r));
                   whole && (whole->wrapped || anchor >= 0 || shifted_[static_cast<std::size_t>(r)])) {
            if (anchor < 0) anchor = static_cast<int>(whole->from);
            turned.assign(kScreenColumns, ' ');
            turned.replace(static_cast<std::size_t>(anchor), std::string::npos, whole->text.substr(0, turned.size() - static_cast<std::size_t>(anchor)));
            turned.resize(kScreenColumns, ' ');
            shown = turned;
        } else {
            anchor = -1;
            shifted_[static_cast<std::size_t>(r)] = whole.has_value();
        }
        if (!shown.empty()) std::copy(shown.begin(), shown.end(), held.characters.begin() + r * kScreenColumns);
    }
    raw_ = next;
    return held;
}

// A character told that has been gone for a glimpse is gone: what comes there later is news,
// and the line it was told in left the screen when it went.
void Narration::settleAbsences(Time at) {
    std::erase_if(away_, [&](std::size_t i) {
        if (awaySince_[i] == kNever) return true;
        if (awaySince_[i] + kGlimpse > at) return false;
        if (owner_[i] != 0) end(owner_[i], awaySince_[i]);
        owner_[i] = 0;
        told_[i] = 0;
        awaySince_[i] = kNever;
        return true;
    });
}

void Narration::take(const ReadableScreen& next, Time at) {
    settleAbsences(at);
    bool changed = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenCells); ++i) {
        if (next.characters[i] == screen_.characters[i]) continue;
        changed = true;
        changedAt_[i] = at;
        rowChangedAt_[i / kScreenColumns] = at;
        if (told_[i] == 0) continue;
        if (next.characters[i] == told_[i]) {
            awaySince_[i] = kNever;  // back after a moment: still what was told
        } else if (awaySince_[i] == kNever) {
            awaySince_[i] = at;
            away_.push_back(i);
        }
    }
    const bool recoloured = next.attributes != screen_.attributes;
    screen_ = next;
    if (changed) screenChangedAt_ = at;
    if (!changed && !recoloured) return;

    pieces_ = readPieces(screen_);
    markScoreZones(screen_, pieces_);
    const auto blocks = groupBlocks(screen_, pieces_);
    logo_ = findLogo(screen_);
    if (!logo_ && logoTold_) {
        logoTold_ = false;
        end(logoLine_, at);
    }
    candidates_.clear();
    bool logoPlaced = !logo_ || logoTold_;
    for (const auto& block : blocks) {
        const ScreenPiece& first = pieces_[block.front()];
        if (!logoPlaced && (first.row > logo_->top || (first.row == logo_->top && first.first > logo_->left))) {
            candidates_.push_back({{}, true, logoChange()});
            logoPlaced = true;
        }
        std::vector<std::size_t> untold;
        std::copy_if(block.begin(), block.end(), std::back_inserter(untold), [&](std::size_t i) { return !told(pieces_[i]); });
        if (!untold.empty()) candidates_.push_back({std::move(untold), false, lastChange(block)});
    }
    if (!logoPlaced) candidates_.push_back({{}, true, logoChange()});
}

Time Narration::logoChange() const {
    Time last = 0;
    for (int r = logo_->top; r <= logo_->bottom; ++r)
        for (int c = 0; c < kScreenColumns; ++c) last = std::max(last, changedAt_[static_cast<std::size_t>(r * kScreenColumns + c)]);
    return last;
}

Time Narration::lastChange(const std::vector<std::size_t>& pieces) const {
    Time last = 0;
    for (const std::size_t i : pieces) {
        const ScreenPiece& p = pieces_[i];
        for (int c = p.first; c <= p.last; ++c) last = std::max(last, changedAt_[static_cast<std::size_t>(p.row * kScreenColumns + c)]);
    }
    return last;
}

// Whether every character of the run was told as it stands: a blank is no news (a letter
// covered by a blank leaves less of what was told, not something new).
bool Narration::told(const ScreenPiece& p) const { return toldBetween(p.row, p.first, p.last); }

bool Narration::toldBetween(int row, int first, int last) const {
    for (int c = first; c <= last; ++c) {
        const auto i = static_cast<std::size_t>(row * kScreenColumns + c);
        if (screen_.characters[i] != ' ' && told_[i] != screen_.characters[i]) return false;
    }
    return true;
}

// The cells of what was just told; a line told before in some of them has been told again
// in a longer one, and ends.
void Narration::markTold(const std::vector<std::size_t>& pieces, std::uint64_t owner, Time at) {
    for (const std::size_t index : pieces) {
        const ScreenPiece& p = pieces_[index];
        for (int c = p.first; c <= p.last; ++c) {
            const auto i = static_cast<std::size_t>(p.row * kScreenColumns + c);
            if (owner_[i] != 0 && owner_[i] != owner) end(owner_[i], at);
            told_[i] = screen_.characters[i];
            owner_[i] = owner;
            awaySince_[i] = kNever;
        }
    }
}

// A run told again because of new words in it: the phrases at its ends that were told
// already and stand unchanged are left out (another text that happens to share the row),
// except a label just before new words ("How many numbers to generate:     500").
ScreenPiece Narration::newPhrases(const ScreenPiece& p) const {
    std::vector<std::pair<int, int>> phrases;  // first and last columns
    int start = p.first, blanks = 0;
    for (int c = p.first; c <= p.last; ++c) {
        if (screen_.character(p.row, c) == ' ') {
            ++blanks;
            continue;
        }
        if (blanks >= kPhraseGap) {
            phrases.emplace_back(start, c - blanks - 1);
            start = c;
        }
        blanks = 0;
    }
    phrases.emplace_back(start, p.last);
    const auto wasTold = [&](const std::pair<int, int>& phrase) { return toldBetween(p.row, phrase.first, phrase.second); };
    std::size_t from = 0, to = phrases.size();
    while (from + 1 < to && wasTold(phrases[from])) {
        const bool label = screen_.character(p.row, phrases[from].second) == ':' && !wasTold(phrases[from + 1]);
        if (label) break;
        ++from;
    }
    while (to > from + 1 && wasTold(phrases[to - 1])) --to;
    if (from == 0 && to == phrases.size()) return p;
    ScreenPiece kept = p;
    kept.first = phrases[from].first;
    kept.last = phrases[to - 1].second;
    kept.codes = p.codes.substr(static_cast<std::size_t>(kept.first - p.first), static_cast<std::size_t>(kept.last - kept.first + 1));
    return kept;
}

Time Narration::decisionTime(const Candidate& c) const {
    return std::min(screenChangedAt_ + settings_.settle, c.lastChange + settings_.settle + settings_.patience);
}

Time Narration::nextDecision() const {
    if (finished_) return kNever;
    Time next = sound_.nextDecision();
    for (const Candidate& c : candidates_) next = std::min(next, decisionTime(c));
    // Nothing after a state that waits to be taken is decided before it is taken.
    if (pending_ && next > pending_->at) next = pending_->at + kGlance;
    return next;
}

void Narration::decideUpTo(Time at) {
    settleAbsences(at);
    while (!finished_) {
        Time screen = kNever;
        for (const Candidate& c : candidates_) screen = std::min(screen, decisionTime(c));
        const Time sound = sound_.nextDecision();
        if (std::min(screen, sound) > at) break;
        if (sound <= screen) {
            sound_.advance(sound);
            collectSounds();
        } else {
            decideScreen([&](const Candidate& c) { return settled(c, screen); });
        }
    }
}

bool Narration::settled(const Candidate& c, Time at) const { return c.lastChange + settings_.settle <= at; }

bool Narration::standsStill(const Candidate& c, Time at) const {
    Time last = 0;
    const auto row = [&](int r) { last = std::max(last, rowChangedAt_[static_cast<std::size_t>(r)]); };
    if (c.logo)
        for (int r = logo_->top; r <= logo_->bottom; ++r) row(r);
    for (const std::size_t i : c.pieces) row(pieces_[i].row);
    return last + settings_.settle <= at;
}

// The blocks chosen are told together, in reading order; their times never go back,
// so a picture's blocks keep the order a reader takes them in.
void Narration::decideScreen(const std::function<bool(const Candidate&)>& chosen) {
    std::vector<Candidate> waiting;
    Time previous = floor_;
    for (Candidate& c : candidates_) {
        if (!chosen(c)) {
            waiting.push_back(std::move(c));
            continue;
        }
        const Time when = std::max({c.lastChange, floor_, previous});
        previous = when;
        if (c.logo) {
            logoLine_ = add({when, kNever, NarrationKind::text, {std::string(kLogoName)}}, true);
            logoTold_ = true;
            continue;
        }
        // Each piece is told, and its cells taken as told, as far as it is new.
        for (const std::size_t i : c.pieces) pieces_[i] = newPhrases(pieces_[i]);
        for (ReadingPart& part : shapeBlock(pieces_, c.pieces)) {
            const std::uint64_t id = add({when, kNever, part.list ? NarrationKind::list : NarrationKind::text, std::move(part.lines)}, true);
            markTold(part.pieces, settings_.cues ? id : 0, when);
        }
    }
    candidates_ = std::move(waiting);
}

// --- the sound -----------------------------------------------------------------------------

void Narration::collectSounds() {
    for (HeardSound& s : sound_.take()) add({s.at, s.until, NarrationKind::sound, {std::move(s.words)}}, false);
}

// --- the lines told --------------------------------------------------------------------------

std::uint64_t Narration::add(NarratedLine line, bool open) {
    const std::uint64_t id = nextId_++;
    auto at = log_.end();
    while (at != log_.begin() && std::prev(at)->line.at > line.at) --at;
    const bool cue = settings_.cues && line.kind != NarrationKind::heading;
    const auto it = log_.insert(at, Entry{std::move(line), id, !settings_.lines, !cue});
    if (open && cue) open_.emplace(id, it);
    return id;
}

void Narration::end(std::uint64_t id, Time at) {
    const auto it = open_.find(id);
    if (it == open_.end()) return;
    it->second->line.until = std::max(at, it->second->line.at);
    open_.erase(it);
}

// Nothing told later can be older than this: a block not yet settled is told as of its last
// change at the earliest (and not before the scene it is in), a sound as of its first note.
Time Narration::releaseBound() const {
    if (finished_) return kNever;
    Time bound = kNever;
    for (const Candidate& c : candidates_) bound = std::min(bound, std::max(c.lastChange, floor_));
    if (const auto since = sound_.undecidedSince()) bound = std::min(bound, *since);
    if (pending_) bound = std::min(bound, std::max(pending_->at, floor_));
    return bound;
}

std::vector<NarratedLine> Narration::takeLines() { return release(&Entry::lineTaken, false); }

std::vector<NarratedLine> Narration::takeCues() { return release(&Entry::cueTaken, true); }

std::vector<NarratedLine> Narration::release(bool Entry::*taken, bool onceGone) {
    const Time bound = releaseBound();
    std::vector<NarratedLine> lines;
    for (Entry& e : log_) {
        if (e.*taken) continue;
        if (e.line.at > bound || (onceGone && e.line.until == kNever)) break;
        e.*taken = true;
        lines.push_back(e.line);
    }
    prune();
    return lines;
}

void Narration::prune() {
    while (!log_.empty() && log_.front().lineTaken && log_.front().cueTaken) log_.pop_front();
}

}  // namespace vyn
