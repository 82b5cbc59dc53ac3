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
    void present(std::span<const std::uint32_t> pixels, int width, int height) override {
        EXPECT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
        ++frames;
    }
    bool soundRunning() override { return sound; }
    void play(std::span<const float> s) override { samples += s.size(); }
    void sceneStarted(std::string_view) override {}
    std::vector<std::string> offered;
    void offerFile(std::string_view name, std::string_view) override { offered.emplace_back(name); }
};

}  // namespace vyn::web
