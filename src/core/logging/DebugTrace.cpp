#include "core/logging/DebugTrace.h"

#include <cstdio>

namespace quor::core {

namespace {
DebugTrace::Sink& sink()
{
    static DebugTrace::Sink current;
    return current;
}
} // namespace

void DebugTrace::write(const std::string& line)
{
    if (sink()) {
        // A copy: the sink may replace itself while it runs.
        auto current = sink();
        current(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void DebugTrace::write(std::initializer_list<std::string_view> items)
{
    std::string line;
    bool first = true;
    for (const auto item : items) {
        if (!first) {
            line += ' ';
        }
        line += item;
        first = false;
    }
    write(line);
}

void DebugTrace::setSink(Sink sink_)
{
    sink() = std::move(sink_);
}

} // namespace quor::core
