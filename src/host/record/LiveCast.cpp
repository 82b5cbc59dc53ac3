#include "host/record/LiveCast.h"

namespace vyn::cast {

double LiveCast::secondsAt(terminal::Wall at) const { return std::chrono::duration<double>(at - start_).count(); }

void LiveCast::started(terminal::Wall at, terminal::TerminalSize size) {
    start_ = at;
    header_.width = size.columns;
    header_.height = size.rows;
    cast_.emplace(header_);
}

void LiveCast::resized(terminal::Wall at, terminal::TerminalSize size) {
    if (cast_) cast_->resize(secondsAt(at), size.columns, size.rows);
}

void LiveCast::sent(terminal::Wall at, std::string_view bytes) {
    if (cast_) cast_->output(secondsAt(at), bytes);
}

void LiveCast::sceneStarted(terminal::Wall at, std::string_view name) {
    if (cast_) cast_->marker(secondsAt(at), name);
}

}  // namespace vyn::cast
