#pragma once
// What the web host needs of the page it runs in: its clock, a way to give the browser its
// turn (the show's waits block; the page must not), the events that came meanwhile, somewhere
// to put the picture, the sound and the show's text. The page of a browser is one of these;
// tests use another.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Keys.h"

namespace vyn::web {

struct PageEvent {
    enum class Kind {
        key,     // a keystroke for the PC
        hidden,  // the tab went out of sight: the show holds
        shown,   // and came back
        redraw,  // the page's place for the picture asks for another multiple (pictureScale)
    };
    Kind kind;
    KeyStroke key{};
    bool operator==(const PageEvent&) const = default;
};

// A part of the picture, in its dots from the top left corner.
struct PictureArea {
    int x, y, width, height;
    bool operator==(const PictureArea&) const = default;
};

class Page {
public:
    virtual ~Page() = default;

    // The page's steady clock, in milliseconds.
    virtual double nowMilliseconds() = 0;
    // Returns to the browser for about this long (0: only for its pending work), or until an
    // event arrives; the events wait in takeEvents().
    virtual void sleep(double milliseconds) = 0;
    virtual std::vector<PageEvent> takeEvents() = 0;
    // What changed of the picture, `width` x `height` dots in all: `pixels` holds `area` of it,
    // row after row, as 0xAABBGGRR (the byte order of a canvas's image data). The first frame,
    // and the first after the picture's size changed, is the whole picture.
    virtual void present(std::span<const std::uint32_t> pixels, PictureArea area, int width, int height) = 0;
    // The whole multiple of the monitor's 4:3 picture (720 x 540) that the page's area for it
    // holds in the screen's own dots, at least 1: the picture is made that size and the page
    // scales it smoothly the rest of the way.
    virtual int pictureScale() = 0;
    // The keys the program reads now, by the name it gives them ("menu", "timed", ...; "" for
    // none), for the page's touch keys.
    virtual void keysRead(std::string_view context) = 0;
    // Whether the page's sound runs yet (browsers start it only after a key or a click).
    virtual bool soundRunning() = 0;
    // The next samples for the sound (48 kHz, -1 to 1), to be heard as soon as they can be.
    virtual void play(std::span<const float> samples) = 0;
    // The scene that began, for the page's title.
    virtual void sceneStarted(std::string_view name) = 0;
    // A file the PC made (a printed report), handed to the visitor as a download.
    virtual void offerFile(std::string_view name, std::string_view contents) = 0;
    // The show's text as it is told (render/Narration.h), for the page's live region and its
    // Text view: a scene's heading, or the lines of a text, a list or a sound, with the time
    // the transcript gives it ("[0:14.3]").
    virtual void told(std::string_view time, bool heading, std::span<const std::string> lines) = 0;
};

}  // namespace vyn::web
