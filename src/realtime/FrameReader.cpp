#include "realtime/FrameReader.h"

#include <cstring>
#include <span>

namespace realtime {

void FrameReader::Append(const std::uint8_t* data, std::size_t size) {
    if (_failed) return;
    // Drop what was consumed once it outweighs what is left, so the buffer never creeps.
    if (_start > 0 && _start >= _buffer.size() - _start) {
        _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(_start));
        _start = 0;
    }
    _buffer.insert(_buffer.end(), data, data + size);
}

FrameReader::Result FrameReader::Next(Message& message, std::string& error) {
    if (_failed) {
        error = "stream already failed";
        return Result::Malformed;
    }
    if (Buffered() < FrameHeaderSize) return Result::NeedMore;
    std::uint32_t length = 0;
    std::memcpy(&length, _buffer.data() + _start, sizeof length);
    if (length > _maxFrameSize) {
        _failed = true;
        error = "frame of " + std::to_string(length) + " bytes exceeds the cap of " + std::to_string(_maxFrameSize);
        return Result::TooLarge;
    }
    if (Buffered() - FrameHeaderSize < length) return Result::NeedMore;
    const std::span<const std::uint8_t> payload(_buffer.data() + _start + FrameHeaderSize, length);
    const bool ok = DecodeMessage(payload, message, error);
    _start += FrameHeaderSize + length;
    if (_start == _buffer.size()) {
        _buffer.clear();
        _start = 0;
    }
    if (!ok) {
        _failed = true;
        return Result::Malformed;
    }
    return Result::Frame;
}

void FrameReader::Clear() {
    _buffer.clear();
    _start = 0;
    _failed = false;
}

}  // namespace realtime
