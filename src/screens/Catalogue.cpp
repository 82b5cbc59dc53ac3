// The 24 display entries and the catalogue in image order. The images are listed once, in
// VYN_SCREEN_IMAGES; their bytes come from the generated packed data, looked up by name, so
// that the catalogue builds while some art files are still being drawn (such an image has no
// bytes and expands to nothing).
#include <algorithm>
#include <array>

#include "screens/PackedImages.h"
#include "screens/Screens.h"

namespace vyn {
namespace {

#define VYN_SCREEN_IMAGES(X)                                                                                   \
    X(InfoMenuScreen) X(PriceScreen) X(MusicTestMenuScreen) X(TitleArtistEditorScreen) X(MusicUtilityMenuScreen) \
    X(ScoreEntryScreen) X(ViewerMenuScreen) X(ParameterInputScreen) X(RatingsKeyScreen) X(WeightingScreen)       \
    X(MusicTestTitleScreen) X(StudyFilesMenuScreen) X(QuestionEntryScreen) X(VerbatimEntryScreen)                \
    X(CrossTabScreen) X(LogoScreen) X(StudyTitleScreen) X(PhoneMenuScreen) X(PhonePrefixScreen)                  \
    X(GreatRatingsScreen) X(BadRatingsScreen) X(MusicTestSloganScreen) X(StudySloganScreen) X(AboutScreen)

std::span<const std::uint8_t> packedBytes(std::string_view name) {
    const auto images = packedImages();
    const auto it = std::find_if(images.begin(), images.end(), [&](const PackedImage& p) { return p.name == name; });
    return it == images.end() ? std::span<const std::uint8_t>{} : it->bytes;
}

// The decoder must take the row stride from the current text mode, as the stored images
// were expanded on whatever mode the PC was in.
int currentColumns(Machine& machine) {
    Registers r;
    r.ax = 0x0F00;
    return machine.int10(r).ah();
}

void display(std::string_view name, Machine& machine, std::uint8_t& trailing, std::span<std::uint16_t> destination) {
    trailing = UnpackScreen(findScreen(name)->packed, destination, currentColumns(machine));
}

}  // namespace

#define VYN_DISPLAY_ENTRY(name)                                                              \
    void name(Machine& machine, std::uint8_t& trailing, std::span<std::uint16_t> destination) { \
        display(#name, machine, trailing, destination);                                       \
    }
VYN_SCREEN_IMAGES(VYN_DISPLAY_ENTRY)
#undef VYN_DISPLAY_ENTRY

std::span<const ScreenImage> screenCatalogue() {
#define VYN_CATALOGUE_ROW(name) ScreenImage{#name, packedBytes(#name), &name},
    static const std::array catalogue{VYN_SCREEN_IMAGES(VYN_CATALOGUE_ROW)};
#undef VYN_CATALOGUE_ROW
    return catalogue;
}

const ScreenImage* findScreen(std::string_view name) {
    const auto images = screenCatalogue();
    const auto it = std::find_if(images.begin(), images.end(), [&](const ScreenImage& s) { return s.name == name; });
    return it == images.end() ? nullptr : &*it;
}

}  // namespace vyn
