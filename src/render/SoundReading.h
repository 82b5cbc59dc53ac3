#pragma once
// The sounds a listener is told of, from the speaker's changes: notes held for a tick or more
// (a tune, the viewer's refusal) and the touch tones of a dialled number, recognised from
// their row and column tones one after the other. The clicks of typing, the rising sweeps and
// the chirps of the feature lists are all shorter than a tick: effects, not news.
#include <optional>
#include <string>
#include <vector>

#include "pc/Host.h"
#include "pc/Speaker.h"

namespace vyn {

struct HeardSound {
    Time at;     // its first note began
    Time until;  // its last note ended
    std::string words;  // "[touch tones: 8 0 0 5]", "[tune]" or "[tone]"
};

class SoundReading {
public:
    // Every change of the speaker, in the order of their times.
    void change(const SpeakerChange& change);
    // Nothing more sounded until `at`: a sound whose last note ended long enough before is told.
    void advance(Time at);
    // When the sound being heard is told if nothing more sounds (kNever: none, or a note is
    // still sounding).
    Time nextDecision() const;
    // The earliest time a sound not yet told can have begun at; nothing when none can be.
    std::optional<Time> undecidedSince() const;
    // The run ended at `at`: what is being heard is told as it stands.
    void finish(Time at);
    // What has been told since the last take, in order.
    std::vector<HeardSound> take();

private:
    struct Note {
        Time start, end;
        double hz;
    };
    void noteEnded(const Note& note);
    void tell();

    std::optional<Note> sounding_;  // end unknown yet
    std::vector<Note> held_;        // the notes of the sound being heard
    std::vector<HeardSound> told_;
};

// A sound's notes fall silent for this long before it is told: the gaps of a dialled number
// (the dashes are silent digits) stay inside one sound.
inline constexpr Time kSoundGap = kUnitsPerSecond / 2;

}  // namespace vyn
