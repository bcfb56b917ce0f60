#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// A device's log. Every entry is kept in memory (the oldest dropped beyond the memory limit) so
// tests can read what was logged; stderr gets the entries at or above its level when turned on.
// Never write secrets (passwords, session ids, keys) here.
class Log {
public:
    Log() = default;

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // True when some kept entry contains text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    const std::deque<LogEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    void SetStderr(bool on, LogLevel minimum = LogLevel::Info) {
        _stderr = on;
        _stderrLevel = minimum;
    }
    // Prefix for stderr lines, to tell devices apart.
    void SetName(std::string name) { _name = std::move(name); }
    void SetMemoryLimit(std::size_t entries);

    // Extra sinks.
    Event<const LogEntry&>& Written() { return _written; }

private:
    std::deque<LogEntry> _entries;
    std::size_t _memoryLimit = 10000;
    bool _stderr = false;
    LogLevel _stderrLevel = LogLevel::Info;
    std::string _name;
    Event<const LogEntry&> _written;
};

}  // namespace engine
