#pragma once

#include "realtime/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace realtime {

// Cuts a byte stream into frames and decodes them. After a failure the stream is unusable:
// the caller ends the connection.
class FrameReader {
public:
    enum class Result { NeedMore, Frame, TooLarge, Malformed, OverBudget };

    explicit FrameReader(std::size_t maxFrameSize = DefaultMaxFrameSize) : _maxFrameSize(maxFrameSize) {}

    void SetMaxFrameSize(std::size_t size) { _maxFrameSize = size; }
    void SetDecodeLimits(const DecodeLimits& limits) { _limits = limits; }
    std::size_t MaxFrameSize() const { return _maxFrameSize; }

    void Append(const std::uint8_t* data, std::size_t size);
    // On TooLarge, Malformed and OverBudget `error` says why.
    Result Next(Message& message, std::string& error);
    void Clear();
    std::size_t Buffered() const { return _buffer.size() - _start; }

private:
    std::vector<std::uint8_t> _buffer;
    std::size_t _start = 0;
    std::size_t _maxFrameSize;
    DecodeLimits _limits;
    bool _failed = false;
};

}  // namespace realtime
