#pragma once
// The 24 stored screen images and their decoder. An image is a PackedScreen: four header bytes
// (top row, left column, bottom row, right column), a run-length stream of cells, one trailing
// byte. A display entry expands its image into a screen-shaped area (80 cells to a row) whose
// first element is row 1, column 1, and hands back the trailing byte.
#include <cstdint>
#include <span>
#include <string_view>

#include "pc/Machine.h"

namespace vyn {

// Expands `packed` into `destination` (row 1, column 1 at element 0; rows `columns` cells
// apart) and returns the trailing byte. Never reads past `packed` nor writes past
// `destination`, even for malformed data.
std::uint8_t UnpackScreen(std::span<const std::uint8_t> packed, std::span<std::uint16_t> destination, int columns);

// A display entry: asks the machine for the column count (video BIOS), expands the image into
// `destination` and stores the image's trailing byte into `trailing`.
using DisplayEntry = void (*)(Machine& machine, std::uint8_t& trailing, std::span<std::uint16_t> destination);

void InfoMenuScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void PriceScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void MusicTestMenuScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void TitleArtistEditorScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void MusicUtilityMenuScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void ScoreEntryScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void ViewerMenuScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void ParameterInputScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void RatingsKeyScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void WeightingScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void MusicTestTitleScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void StudyFilesMenuScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void QuestionEntryScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void VerbatimEntryScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void CrossTabScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void LogoScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void StudyTitleScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void PhoneMenuScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void PhonePrefixScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void GreatRatingsScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void BadRatingsScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void MusicTestSloganScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void StudySloganScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);
void AboutScreen(Machine&, std::uint8_t& trailing, std::span<std::uint16_t> destination);

// The catalogue in image order (0 InfoMenuScreen ... 23 AboutScreen), for --show and tests.
struct ScreenImage {
    std::string_view name;
    std::span<const std::uint8_t> packed;
    DisplayEntry entry;
};
std::span<const ScreenImage> screenCatalogue();
const ScreenImage* findScreen(std::string_view name);

}  // namespace vyn
