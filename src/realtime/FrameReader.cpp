/*
 * Turns a byte stream that arrives in arbitrary pieces into whole messages. Append adds received
 * bytes at the end of one buffer, and Next decodes one length-prefixed frame from its front, so a
 * caller repeats Next until it asks for more. A start offset marks the consumed bytes, and a
 * failure flag blocks both methods until Clear.
 */
#include "realtime/FrameReader.h"

#include <cstring>
#include <span>

namespace realtime {

namespace {
constexpr std::size_t KeptCapacity = 64 * 1024;
}  // namespace

void FrameReader::Append(const std::uint8_t* data, std::size_t size) {
    if (_failed) return;
    // Drop what was consumed once it outweighs what is left, so the buffer never creeps.
    if (_start > 0 && _start >= _buffer.size() - _start) {
        // With 100 bytes held and 60 consumed, the remaining 40 move to the front; with 40
        // consumed nothing moves yet.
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
    // Checked before waiting for the payload, so an oversized frame is refused from its header
    // alone.
    if (length > _maxFrameSize) {
        _failed = true;
        error = "frame of " + std::to_string(length) + " bytes exceeds the cap of " + std::to_string(_maxFrameSize);
        return Result::TooLarge;
    }
    if (Buffered() - FrameHeaderSize < length) return Result::NeedMore;
    const std::span<const std::uint8_t> payload(_buffer.data() + _start + FrameHeaderSize, length);
    bool overBudget = false;
    const bool ok = DecodeMessage(payload, message, error, _limits, &overBudget);
    _start += FrameHeaderSize + length;
    if (_start == _buffer.size()) {
        _buffer.clear();
        _start = 0;
        // A big frame's room is not kept for the small ones after it.
        if (_buffer.capacity() > KeptCapacity) _buffer.shrink_to_fit();
    }
    if (!ok) {
        _failed = true;
        return overBudget ? Result::OverBudget : Result::Malformed;
    }
    return Result::Frame;
}

void FrameReader::Clear() {
    _buffer.clear();
    if (_buffer.capacity() > KeptCapacity) _buffer.shrink_to_fit();
    _start = 0;
    _failed = false;
}

}  // namespace realtime
