// The headless script parser, key names included, on any text: it either refuses the text with
// a line and column inside it, or gives steps whose times stay in the emulated clock's range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "host/headless/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        double end = 0;
        for (const vyn::ScriptStep& step : vyn::parseScript(text)) {
            if (step.seconds < 0 || step.seconds > vyn::kLongestWait) std::abort();
            if (step.kind == vyn::ScriptStep::Kind::wait) end += step.seconds;
            if (step.kind == vyn::ScriptStep::Kind::at && step.seconds > end) end = step.seconds;
            if (end > vyn::kLongestScript) std::abort();
            if (step.kind == vyn::ScriptStep::Kind::key && step.keys.size() != 1) std::abort();
        }
    } catch (const vyn::ScriptError& e) {
        if (e.line < 1 || e.column < 1 || static_cast<std::size_t>(e.line) > size + 1) std::abort();
    }
    return 0;
}
