// The company name in block letters of lower half blocks: data lines 338 to 350, the first
// 13 items of the data table. Twelve rows of exactly 80 characters; the thirteenth is empty.
#include "script/LogoData.h"

#include <array>

namespace vyn {
namespace {

constexpr std::array<DataLine, 13> kLogoLines{{
    {338, "\"         ▄▄▄▄            ▄▄▄▄   ▄▄▄▄            ▄▄▄▄   ▄▄▄▄         ▄▄▄▄        \""},
    {339, "\"          ▄▄▄▄          ▄▄▄▄     ▄▄▄▄          ▄▄▄▄    ▄▄▄▄▄        ▄▄▄▄        \""},
    {340, "\"          ▄▄▄▄          ▄▄▄▄       ▄▄▄▄      ▄▄▄▄      ▄▄▄▄▄▄       ▄▄▄▄        \""},
    {341, "\"           ▄▄▄▄        ▄▄▄▄         ▄▄▄▄    ▄▄▄▄       ▄▄▄▄▄▄▄▄     ▄▄▄▄        \""},
    {342, "\"            ▄▄▄▄      ▄▄▄▄           ▄▄▄▄  ▄▄▄▄        ▄▄▄▄ ▄▄▄▄    ▄▄▄▄        \""},
    {343, "\"             ▄▄▄▄    ▄▄▄▄              ▄▄▄▄▄▄          ▄▄▄▄  ▄▄▄▄   ▄▄▄▄        \""},
    {344, "\"             ▄▄▄▄    ▄▄▄▄               ▄▄▄▄           ▄▄▄▄   ▄▄▄▄  ▄▄▄▄        \""},
    {345, "\"              ▄▄▄▄  ▄▄▄▄                ▄▄▄▄           ▄▄▄▄    ▄▄▄▄ ▄▄▄▄        \""},
    {346, "\"               ▄▄▄▄▄▄▄▄                 ▄▄▄▄           ▄▄▄▄     ▄▄▄▄▄▄▄▄        \""},
    {347, "\"                ▄▄▄▄▄▄                  ▄▄▄▄           ▄▄▄▄       ▄▄▄▄▄▄        \""},
    {348, "\"                ▄▄▄▄▄▄                  ▄▄▄▄           ▄▄▄▄        ▄▄▄▄▄        \""},
    {349, "\"                 ▄▄▄▄                   ▄▄▄▄           ▄▄▄▄         ▄▄▄▄        \""},
    {350, "\"\""},
}};

}  // namespace

std::span<const DataLine> logoDataLines() { return kLogoLines; }

}  // namespace vyn
