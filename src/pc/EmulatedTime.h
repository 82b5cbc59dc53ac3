#pragma once
// One integer time base for the whole program: thousandths of a cycle of the PC's 1193182 Hz
// timer input. A clock tick (65536 timer cycles) is then an exact integer, so tick boundaries
// never drift, and the small costs of the 1990 AT cost table can still be expressed finely.
#include <cstdint>

namespace vyn {

using Time = std::int64_t;

inline constexpr std::int64_t kPitHz = 1193182;
inline constexpr Time kUnitsPerPitCycle = 1000;
inline constexpr Time kUnitsPerSecond = kPitHz * kUnitsPerPitCycle;
inline constexpr Time kUnitsPerTick = 65536 * kUnitsPerPitCycle;
// A time that never comes.
inline constexpr Time kNever = INT64_MAX;
// The BIOS tick counter wraps to 0 at midnight when it reaches this value (24 h of ticks).
inline constexpr std::int64_t kTicksPerDay = 0x1800B0;

constexpr Time fromSeconds(double s) { return static_cast<Time>(s * static_cast<double>(kUnitsPerSecond) + 0.5); }
constexpr Time fromMicroseconds(double us) { return fromSeconds(us / 1e6); }
constexpr Time fromTicks(double ticks) { return static_cast<Time>(ticks * static_cast<double>(kUnitsPerTick) + 0.5); }
constexpr double toSeconds(Time t) { return static_cast<double>(t) / static_cast<double>(kUnitsPerSecond); }
constexpr double toTicks(Time t) { return static_cast<double>(t) / static_cast<double>(kUnitsPerTick); }

// The first tick boundary strictly after t.
constexpr Time nextTickBoundary(Time t) { return (t / kUnitsPerTick + 1) * kUnitsPerTick; }

}  // namespace vyn
