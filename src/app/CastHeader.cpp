#include "app/CastHeader.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace vyn {

cast::Header castHeader(int columns, int rows, const char* term, std::optional<double> idleLimit) {
    cast::Header h;
    h.width = columns;
    h.height = rows;
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    const long long fixed = epoch ? std::strtoll(epoch, &end, 10) : 0;
    h.timestamp = epoch && *epoch && end && *end == '\0' ? fixed : static_cast<long long>(std::time(nullptr));
    h.idleTimeLimit = idleLimit;
    h.title = "vyndemo";
    h.term = term && *term ? term : "xterm-256color";
    const char* shell = std::getenv("SHELL");
    h.shell = shell && *shell ? shell : "/bin/sh";
    return h;
}

}  // namespace vyn
