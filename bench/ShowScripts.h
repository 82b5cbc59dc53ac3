#pragma once
// The whole show (about 404 emulated seconds, through to Esc in the closing), as the benchmarks
// run it: once with every menu choice taken as soon as `waitfor` sees the menu back, and once
// with the same keys at the fixed times at which that run took them.
namespace vyn::bench {

inline constexpr const char* kKeysFoundWithWaitfor =
    "wait 1 key Space waitfor \"INFORMATION MENU\" "
    "key 1 wait 1 waitfor \"INFORMATION MENU\" "
    "key 2 wait 1 waitfor \"INFORMATION MENU\" "
    "key 3 wait 1 waitfor \"Press Any Key\" key Esc wait 1 waitfor \"INFORMATION MENU\" "
    "key 4 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
    "key 5 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
    "key q waitfor \"Esc to quit\" key Esc wait 5";

// The emulated seconds at which each waitfor above is met.
inline constexpr const char* kKeysAtFixedTimes =
    "wait 1 key Space at 79.390058 "
    "key 1 wait 1 at 269.211641 "
    "key 2 wait 1 at 389.893797 "
    "key 3 wait 1 at 391.256223 key Esc wait 1 at 392.277215 "
    "key 4 wait 2 key x wait 1 at 395.298112 "
    "key 5 wait 2 key x wait 1 at 398.449947 "
    "key q at 404.302002 key Esc wait 5";

}  // namespace vyn::bench
