#pragma once
// A small strict JSON reader for tests that check files the program writes (casts): objects,
// arrays, strings (escapes and UTF-8 checked), numbers, true, false, null. Throws
// std::runtime_error with the offset of the first fault.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vyn::test {

struct Json;
using JsonArray = std::vector<Json>;
using JsonObject = std::map<std::string, Json>;

struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> value;

    bool isNumber() const { return std::holds_alternative<double>(value); }
    bool isString() const { return std::holds_alternative<std::string>(value); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<JsonArray>>(value); }
    bool isObject() const { return std::holds_alternative<std::shared_ptr<JsonObject>>(value); }
    double number() const { return std::get<double>(value); }
    const std::string& string() const { return std::get<std::string>(value); }
    const JsonArray& array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
    const JsonObject& object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
    // The member `name` of an object; throws when there is none.
    const Json& operator[](const std::string& name) const;
};

// One whole JSON text (white space around it allowed, nothing else).
Json parseJson(std::string_view text);

}  // namespace vyn::test
