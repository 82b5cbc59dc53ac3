#include "host/web/BrowserPage.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "host/web/WebKeys.h"
#include "pc/Keys.h"

// The page's script defines `VynPage` before the program starts (see index.html).
EM_JS(int, vyn_next_event, (char* key, int size), {
    const e = VynPage.nextEvent();
    if (!e) return -1;
    stringToUTF8(e.key || "", key, size);
    return e.kind | (e.shift ? 16 : 0) | (e.ctrl ? 32 : 0) | (e.alt ? 64 : 0);
});
EM_JS(void, vyn_present, (const void* pixels, int x, int y, int areaWidth, int areaHeight, int width, int height), {
    VynPage.present(new Uint8ClampedArray(HEAPU8.buffer, pixels, areaWidth * areaHeight * 4), x, y, areaWidth, areaHeight,
                    width, height);
});
EM_JS(int, vyn_picture_scale, (), { return VynPage.pictureScale(); });
EM_JS(void, vyn_keys_read, (const char* context), { VynPage.keysRead(UTF8ToString(context)); });
EM_JS(void, vyn_ended, (int status), { VynPage.ended(status); });
EM_JS(void, vyn_complain, (const char* text), { console.error(UTF8ToString(text)); });
// The page wakes the show early when an event comes (see VynPage.sleep).
EM_JS(void, vyn_sleep, (double milliseconds), {
    Asyncify.handleSleep((wakeUp) => VynPage.sleep(milliseconds, wakeUp));
});
EM_JS(int, vyn_sound_running, (), { return VynPage.soundRunning() ? 1 : 0; });
EM_JS(void, vyn_play, (const float* samples, int count), {
    VynPage.play(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
});
EM_JS(void, vyn_scene_started, (const char* name), { VynPage.sceneStarted(UTF8ToString(name)); });
EM_JS(void, vyn_offer_file, (const char* name, const char* contents, int size), {
    VynPage.offerFile(UTF8ToString(name), HEAPU8.slice(contents, contents + size));
});
// The lines of what was told, one to a line of `text`.
EM_JS(void, vyn_told, (const char* time, int heading, const char* text), {
    VynPage.told(UTF8ToString(time), heading !== 0, UTF8ToString(text).split("\n"));
});
EM_JS(char*, vyn_address_fragment, (), {
    const text = decodeURIComponent(location.hash.replace(/^#/, ""));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, vyn_chosen_test_size, (), {
    const test = VynPage.chosenTest();
    return test ? test.bytes.length : -1;
});
EM_JS(char*, vyn_chosen_test_name, (), {
    const name = VynPage.chosenTest().name;
    const size = lengthBytesUTF8(name) + 1;
    const out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
});
EM_JS(void, vyn_chosen_test_bytes, (char* out), { HEAPU8.set(VynPage.chosenTest().bytes, out); });
EM_JS(double, vyn_local_time_of_day, (), {
    const d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});

namespace vyn::web {
namespace {

// The kinds as the page's script numbers them.
constexpr int kKindMask = 15;
constexpr int kKeyEvent = 0, kHiddenEvent = 1, kShownEvent = 2, kNamedKeyEvent = 3, kRedrawEvent = 4;

}  // namespace

double BrowserPage::nowMilliseconds() { return emscripten_get_now(); }

void BrowserPage::sleep(double milliseconds) { vyn_sleep(milliseconds); }

std::vector<PageEvent> BrowserPage::takeEvents() {
    std::vector<PageEvent> events;
    std::array<char, 64> key{};
    for (int e; (e = vyn_next_event(key.data(), static_cast<int>(key.size()))) >= 0;) {
        switch (e & kKindMask) {
        case kHiddenEvent: events.push_back({PageEvent::Kind::hidden}); break;
        case kShownEvent: events.push_back({PageEvent::Kind::shown}); break;
        case kRedrawEvent: events.push_back({PageEvent::Kind::redraw}); break;
        case kKeyEvent:
            if (const auto stroke = keyStrokeFor({key.data(), (e & 16) != 0, (e & 32) != 0, (e & 64) != 0}))
                events.push_back({PageEvent::Kind::key, *stroke});
            break;
        case kNamedKeyEvent:  // a touch key, named as the PC's keys are
            if (const auto stroke = keyForName(key.data())) events.push_back({PageEvent::Kind::key, *stroke});
            else vyn_complain(("vyndemo: the page named no key of the PC: " + std::string(key.data())).c_str());
            break;
        default: break;
        }
    }
    return events;
}

void BrowserPage::present(std::span<const std::uint32_t> pixels, PictureArea area, int width, int height) {
    vyn_present(pixels.data(), area.x, area.y, area.width, area.height, width, height);
}

int BrowserPage::pictureScale() { return vyn_picture_scale(); }

void BrowserPage::keysRead(std::string_view context) { vyn_keys_read(std::string(context).c_str()); }

bool BrowserPage::soundRunning() { return vyn_sound_running() != 0; }

void BrowserPage::play(std::span<const float> samples) { vyn_play(samples.data(), static_cast<int>(samples.size())); }

void BrowserPage::sceneStarted(std::string_view name) { vyn_scene_started(std::string(name).c_str()); }

void BrowserPage::ended(int exitCode) { vyn_ended(exitCode); }

void BrowserPage::offerFile(std::string_view name, std::string_view contents) {
    vyn_offer_file(std::string(name).c_str(), contents.data(), static_cast<int>(contents.size()));
}

void BrowserPage::told(std::string_view time, bool heading, std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    vyn_told(std::string(time).c_str(), heading ? 1 : 0, text.c_str());
}

std::string addressFragment() {
    char* text = vyn_address_fragment();
    std::string fragment(text);
    free(text);
    return fragment;
}

std::optional<ChosenFile> chosenTest() {
    const int size = vyn_chosen_test_size();
    if (size < 0) return std::nullopt;
    ChosenFile test;
    char* name = vyn_chosen_test_name();
    test.name = name;
    free(name);
    test.contents.resize(static_cast<std::size_t>(size));
    if (size > 0) vyn_chosen_test_bytes(test.contents.data());
    return test;
}

double localTimeOfDay() { return vyn_local_time_of_day(); }

}  // namespace vyn::web
