#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (_memoryLimit == 0) {
        _entries.clear();
    } else {
        while (_entries.size() >= _memoryLimit) _entries.pop_front();
        _entries.push_back({level, std::string(text)});
    }
    if (_stderr && level >= _stderrLevel) {
        if (_name.empty()) {
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        } else {
            std::fprintf(stderr, "%s [%s] %.*s\n", _name.c_str(), LogLevelName(level), static_cast<int>(text.size()),
                         text.data());
        }
    }
    if (_written.HasListeners()) _written.Raise(LogEntry{level, std::string(text)});
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [text](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

bool Log::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [level, text](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

std::size_t Log::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [level](const LogEntry& e) { return e.level == level; }));
}

void Log::SetMemoryLimit(std::size_t entries) {
    _memoryLimit = entries;
    while (_entries.size() > _memoryLimit) _entries.pop_front();
}

}  // namespace engine
