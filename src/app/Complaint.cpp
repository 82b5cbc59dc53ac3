#include "app/Complaint.h"

#include <iostream>

namespace vyn {

void complain(std::string_view line) { std::cerr << "vyndemo: " << line << "\n" << std::flush; }

void warn(std::string_view line) { std::cerr << "vyndemo: warning: " << line << "\n" << std::flush; }

}  // namespace vyn
