/*
 * Prints one line to stderr, passing the text's length along because a string_view need not end in
 * a null.
 */
#include "realtime/LogSink.h"

#include <cstdio>

namespace realtime {

void LogToStderr(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[room] %s: %.*s\n", engine::LogLevelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace realtime
