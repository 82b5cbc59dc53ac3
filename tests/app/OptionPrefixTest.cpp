// A long option may be shortened as GNU tools allow: a prefix that only one option has (or that
// is an option's whole name) means that option; a prefix several share is refused, naming them
// all in the order --help lists them. The cases are made from the option table itself, so that
// an option added later is covered, and so is every prefix it makes ambiguous.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Options.h"

namespace vyn::test {
namespace {

struct Meaning {
    std::vector<std::string> options;  // every long option the prefix begins, in table order
    bool exact = false;                // the prefix is an option's whole name
};

// Every prefix of every long option, with the options it begins.
std::map<std::string, Meaning> everyPrefix() {
    std::map<std::string, Meaning> prefixes;
    for (const LongOption& option : longOptions())
        for (std::size_t length = 1; length <= option.name.size(); ++length) prefixes[std::string(option.name.substr(0, length))];
    for (auto& [prefix, meaning] : prefixes)
        for (const LongOption& option : longOptions())
            if (option.name.starts_with(prefix)) {
                meaning.options.emplace_back(option.name);
                meaning.exact = meaning.exact || option.name == prefix;
            }
    return prefixes;
}

// A value the option takes, found by trying the full name with a few plain ones.
std::string valueFor(const LongOption& option) {
    for (const char* value : {"1", "30", "16", "menu", "green", "vga", "09:00:00"}) {
        try {
            parseOptions({"--" + std::string(option.name), value});
            return value;
        } catch (const OptionsError&) {
        }
    }
    ADD_FAILURE() << "no value here that --" << option.name << " takes: add one";
    return "";
}

LongOption named(const std::string& name) {
    for (const LongOption& option : longOptions())
        if (option.name == name) return option;
    throw std::logic_error(name);
}

TEST(OptionPrefix, APrefixOfOneOptionOrAWholeNameMeansThatOption) {
    int unique = 0;
    for (const auto& [prefix, meaning] : everyPrefix()) {
        if (meaning.options.size() != 1 && !meaning.exact) continue;
        ++unique;
        const LongOption option = named(meaning.exact ? prefix : meaning.options.front());
        SCOPED_TRACE("--" + prefix + " for --" + std::string(option.name));
        std::vector<std::vector<std::string>> forms{{"--" + prefix}};
        if (option.takesValue) {
            const std::string value = valueFor(option);
            forms = {{"--" + prefix, value}, {"--" + prefix + "=" + value}};
        }
        for (const auto& args : forms) {
            try {
                const Options o = parseOptions(args);
                EXPECT_EQ(o.given, std::vector<std::string>{std::string(option.name)});
                EXPECT_EQ(o.commandTail, "");
            } catch (const OptionsError& e) {
                ADD_FAILURE() << args.back() << ": " << e.message;
            }
        }
    }
    EXPECT_GT(unique, static_cast<int>(longOptions().size()));
}

TEST(OptionPrefix, APrefixOfSeveralOptionsIsRefusedNamingThemAll) {
    int ambiguous = 0;
    for (const auto& [prefix, meaning] : everyPrefix()) {
        if (meaning.options.size() == 1 || meaning.exact) continue;
        ++ambiguous;
        std::string expected = "option '--" + prefix + "' is ambiguous; possibilities:";
        for (const std::string& name : meaning.options) expected += " '--" + name + "'";
        for (const std::string& word : {"--" + prefix, "--" + prefix + "=1"}) {
            try {
                parseOptions({word, "1"});
                ADD_FAILURE() << word << " was taken";
            } catch (const OptionsError& e) {
                EXPECT_EQ(e.message, expected) << word;
            }
        }
    }
    EXPECT_GT(ambiguous, 0);
}

TEST(OptionPrefix, APrefixCarriesItsValueToTheOption) {
    EXPECT_EQ(parseOptions({"--wi"}).given, std::vector<std::string>{"window"});
    EXPECT_EQ(parseOptions({"--sta", "menu"}).start, Scene::menu);
    EXPECT_EQ(parseOptions({"--cast", "c"}).castFile, "c");  // a whole name is never a prefix of another
    EXPECT_EQ(parseOptions({"--ti", "5"}).timeout, 5);
    EXPECT_TRUE(parseOptions({"--list"}).listScenes);
}

TEST(OptionPrefix, ASwitchGivenAValueOrAnOptionWithoutOneIsNamedInFull) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--mu=yes"}, "--mute takes no value"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--du"}, "--dump needs a value"},
        {{"--sta"}, "--start needs a value"},
    };
    for (const auto& c : cases) {
        try {
            parseOptions(c.args);
            ADD_FAILURE() << c.args[0] << " was taken";
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

}  // namespace
}  // namespace vyn::test
