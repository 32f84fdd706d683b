/*
 * Sends each trace line to the one shared sink, or to stderr while that is empty.
 */
#include "base/log.h"

#include <cstdio>

namespace base {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(std::string_view line) {
    if (auto& s = sink()) {
        s(line);
        return;
    }
    // The length is passed because a string_view need not end in a zero.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace base
