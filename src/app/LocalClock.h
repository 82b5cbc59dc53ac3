#pragma once
// The live hosts' PC has its clock set to the local time of day, as DOS set it at boot.

namespace vyn {

// Seconds since local midnight, now.
double localTimeOfDay();

}  // namespace vyn
