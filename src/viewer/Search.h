#pragma once
// A search for a title or performer (or, in a saved report, any text): it stays when the user
// switches report, counts its matches ("2 of 5") and says when it starts again at the top.
// Letters match whatever their case, those of code page 437 (é É, ü Ü, ñ Ñ ...) too.
#include <optional>
#include <string>
#include <vector>

#include "viewer/Reports.h"

namespace vyn::viewer {

// A code page 437 character with the case of its letter set aside.
unsigned char foldCase(unsigned char c);
std::string foldCase(std::string_view text);
// A key that may be typed into the search: any character the PC shows but the controls.
bool typable(unsigned char c);

class Search {
public:
    void setPattern(std::string typed);
    bool active() const { return !typed_.empty(); }
    const std::string& typed() const { return typed_; }

    // The lines of `report` that match, in order.
    std::vector<int> matches(const Report& report) const;

    struct Found {
        int line;
        int index, of;   // the index-th of `of` matches, from 1
        bool wrapped;    // the search went past the last match and began again at the top
    };
    // The first match after line `after` (-1: from the top), going round to the top.
    std::optional<Found> next(const Report& report, int after) const;

private:
    std::string typed_;
    std::string folded_;
};

}  // namespace vyn::viewer
