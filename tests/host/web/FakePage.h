#pragma once
// A page whose clock moves only when the host gives the browser a turn: a turn ends early at the
// next event the page will have queued, as a browser's does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "host/web/Page.h"

namespace vyn::web {

class FakePage final : public Page {
public:
    double clock = 1000;  // the page was open for a second before the show began
    int turns = 0;
    double longestTurn = 0;
    int frames = 0;
    std::size_t samples = 0;
    bool sound = false;
    std::multimap<double, PageEvent> pending;  // what the page will have queued by then

    double nowMilliseconds() override { return clock; }
    // As the browser's page: an event ends the turn early.
    void sleep(double ms) override {
        ++turns;
        longestTurn = std::max(longestTurn, ms);
        const double until = clock + ms;
        clock = !pending.empty() && pending.begin()->first < until ? std::max(clock, pending.begin()->first) : until;
    }
    std::vector<PageEvent> takeEvents() override {
        std::vector<PageEvent> due;
        while (!pending.empty() && pending.begin()->first <= clock) {
            due.push_back(pending.begin()->second);
            pending.erase(pending.begin());
        }
        return due;
    }
    // The canvas: what the areas sent have made of it.
    int scale = 1;
    int width = 0, height = 0;
    std::vector<std::uint32_t> canvas;
    std::vector<PictureArea> areas;
    void present(std::span<const std::uint32_t> pixels, PictureArea area, int w, int h) override {
        ++frames;
        areas.push_back(area);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
        if (w != width || h != height) {
            EXPECT_EQ(area, (PictureArea{0, 0, w, h})) << "a picture of a new size comes whole";
            width = w;
            height = h;
            canvas.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        }
        ASSERT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= w && area.y + area.height <= h);
        for (int y = 0; y < area.height; ++y)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.width, area.width,
                        canvas.begin() + static_cast<std::ptrdiff_t>(area.y + y) * w + area.x);
    }
    int pictureScale() override { return scale; }
    std::vector<std::string> keys;
    void keysRead(std::string_view context) override { keys.emplace_back(context); }
    bool soundRunning() override { return sound; }
    void play(std::span<const float> s) override { samples += s.size(); }
    void sceneStarted(std::string_view) override {}
    std::vector<std::string> offered;
    void offerFile(std::string_view name, std::string_view) override { offered.emplace_back(name); }
    struct Told {
        double at;  // the page's clock when it was told
        std::string time;
        bool heading;
        std::vector<std::string> lines;
    };
    std::vector<Told> toldLines;
    void told(std::string_view time, bool heading, std::span<const std::string> lines) override {
        toldLines.push_back({clock, std::string(time), heading, {lines.begin(), lines.end()}});
    }
};

}  // namespace vyn::web
