#include "CastFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vyn::test {

CastFile readCast(const std::string& text) {
    CastFile cast;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            const Json j = parseJson(line);
            if (number == 1) {
                EXPECT_TRUE(j.isObject()) << "the header is not an object";
                cast.header = j;
                continue;
            }
            if (!j.isArray() || j.array().size() != 3 || !j.array()[0].isNumber() || !j.array()[1].isString() ||
                !j.array()[2].isString()) {
                ADD_FAILURE() << "line " << number << " is not [time, code, data]: " << line;
                continue;
            }
            cast.events.push_back({j.array()[0].number(), j.array()[1].string(), j.array()[2].string()});
        } catch (const std::exception& e) {
            ADD_FAILURE() << "line " << number << ": " << e.what();
        }
    }
    return cast;
}

std::string outputUntil(const CastFile& cast, double until) {
    std::string out;
    for (const CastEvent& e : cast.events)
        if (e.code == "o" && e.time <= until) out += e.data;
    return out;
}

}  // namespace vyn::test

std::string vyn::test::outputBefore(const CastFile& cast, std::size_t index) {
    std::string out;
    for (std::size_t i = 0; i < index && i < cast.events.size(); ++i)
        if (cast.events[i].code == "o") out += cast.events[i].data;
    return out;
}
