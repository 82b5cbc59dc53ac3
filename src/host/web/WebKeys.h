#pragma once
// A key of a browser's keyboard event (its `key` value and modifiers) as the PC's keyboard
// gives it. Names go through the same key table as the headless script and the terminal, so
// every host types the same scan codes and characters.
#include <optional>
#include <string_view>

#include "pc/Keys.h"

namespace vyn::web {

struct DomKey {
    std::string_view key;  // KeyboardEvent.key: "a", "A", "Enter", "ArrowUp", "F1", ...
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// nullopt for keys the PC has no use for (modifiers alone, media keys, composed text).
std::optional<KeyStroke> keyStrokeFor(const DomKey& key);

}  // namespace vyn::web
