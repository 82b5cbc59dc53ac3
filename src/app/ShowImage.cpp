#include "app/ShowImage.h"

#include <span>

#include "screens/Screens.h"
#include "toolkit/Pc.h"

namespace vyn {

std::string imageListText() {
    std::string out;
    for (const auto& image : screenCatalogue()) out += std::string(image.name) + "\n";
    return out;
}

std::optional<ProgramBody> showImageBody(std::string_view name) {
    const ScreenImage* image = findScreen(name);
    if (!image) return std::nullopt;
    return [image](Demo& demo) {
        // The picture buffer layout the scenes use: cells from element 2.
        CellBuffer picture(kPictureSize, 0);
        const std::span<std::uint16_t> cells = std::span(picture).subspan(2);
        std::uint8_t trailing = 0;
        image->entry(demo.machine(), trailing, cells);
        demo.toolkit().PasteArea(1, 1, 25, 80, 80, cells);
        demo.toolkit().GetKey();
    };
}

}  // namespace vyn
