// Bytes the terminal renderer writes per frame: a whole screen changing (one picture replacing
// another, and the worst case of every cell in new colours) and a single cell changing. The
// counter bytes_per_frame is the figure; the time is how long building the frame takes.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "host/terminal/FrameRenderer.h"
#include "screens/Screens.h"

namespace {

using namespace vyn;
using namespace vyn::terminal;

Frame pictureFrame(std::string_view name) {
    std::vector<std::uint16_t> cells(2000);
    UnpackScreen(findScreen(name)->packed, cells, 80);
    std::vector<std::uint8_t> page(4000);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        page[2 * i] = static_cast<std::uint8_t>(cells[i]);
        page[2 * i + 1] = static_cast<std::uint8_t>(cells[i] >> 8);
    }
    Frame frame;
    composeFrame(page, Monitor::colour, true, frame);
    return frame;
}

Frame randomFrame(unsigned seed) {
    std::mt19937 random(seed);
    Frame frame;
    for (auto& c : frame)
        c = {static_cast<std::uint8_t>(33 + random() % 200), {vgaColour(static_cast<int>(random() % 16)), vgaColour(static_cast<int>(random() % 8)), false}};
    return frame;
}

TerminalCapabilities capabilitiesOf(const benchmark::State& state) {
    TerminalCapabilities caps = TerminalCapabilities::xterm();
    caps.colours = state.range(0) ? ColourDepth::direct : ColourDepth::sixteen;
    return caps;
}

// Alternates between two frames, so that every frame is a full change from the last.
void alternate(benchmark::State& state, const Frame& a, const Frame& b) {
    FrameRenderer renderer(capabilitiesOf(state));
    renderer.render(a);
    std::size_t bytes = 0, frames = 0;
    bool toB = true;
    for (auto _ : state) {
        const std::string out = renderer.render(toB ? b : a);
        benchmark::DoNotOptimize(out.data());
        bytes += out.size();
        ++frames;
        toB = !toB;
    }
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}

void FullScreenChangePictures(benchmark::State& state) {
    alternate(state, pictureFrame("InfoMenuScreen"), pictureFrame("PriceScreen"));
}

void FullScreenChangeEveryCellNewColours(benchmark::State& state) { alternate(state, randomFrame(1), randomFrame(2)); }

void OneCellChange(benchmark::State& state) {
    Frame a = pictureFrame("InfoMenuScreen");
    Frame b = a;
    b[12 * 80 + 40].code = static_cast<std::uint8_t>(b[12 * 80 + 40].code == 'X' ? 'Y' : 'X');
    alternate(state, a, b);
}

BENCHMARK(FullScreenChangePictures)->ArgName("truecolor")->Arg(0)->Arg(1);
BENCHMARK(FullScreenChangeEveryCellNewColours)->ArgName("truecolor")->Arg(0)->Arg(1);
BENCHMARK(OneCellChange)->ArgName("truecolor")->Arg(0)->Arg(1);

}  // namespace
