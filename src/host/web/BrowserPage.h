#pragma once
// The page of a browser, as the web host sees it: the page's script (index.html) keeps the
// events, draws the canvas and feeds the sound; this side only calls it.
#include <optional>
#include <string>

#include "host/web/Page.h"

namespace vyn::web {

class BrowserPage final : public Page {
public:
    double nowMilliseconds() override;
    void sleep(double milliseconds) override;
    std::vector<PageEvent> takeEvents() override;
    void present(std::span<const std::uint32_t> pixels, PictureArea area, int width, int height) override;
    int pictureScale() override;
    void keysRead(std::string_view context) override;
    bool soundRunning() override;
    void play(std::span<const float> samples) override;
    void sceneStarted(std::string_view name) override;
    void offerFile(std::string_view name, std::string_view contents) override;
    // The program ended with this exit code: the page says so and offers to begin again.
    void ended(int exitCode);
    void told(std::string_view time, bool heading, std::span<const std::string> lines) override;
};

// The part of the page's address after '#', for the scene to start at ("" when none).
std::string addressFragment();
// A music test the visitor chose in the page for PanelSight: kept by the page for the visit
// (its tab), so that the page can begin again with the viewer on it.
struct ChosenFile {
    std::string name, contents;
};
std::optional<ChosenFile> chosenTest();
// The seconds since local midnight by the browser's clock.
double localTimeOfDay();

}  // namespace vyn::web
