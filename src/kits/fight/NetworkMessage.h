#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "kits/fight/GameState.h"

namespace kit::fight {

using Bytes = std::vector<std::uint8_t>;

enum class NetworkMessageType : std::uint8_t {
    InputBuffer = 0,
    RandomSeedSynchronization = 1,
    RandomSeedSynchronized = 2,
    Syncronization = 3,
    MergedInputBuffer = 4,
};

// The type's name; the decimal value for a byte that names no type.
std::string ToString(NetworkMessageType type);

// A fighting message that cannot be read or written: wrong type, too short, too long.
class MessageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No message is longer: a batch holds a few dozen frames, and a peer must not make us allocate
// what it likes.
inline constexpr std::size_t MaxMessageBytes = 16 * 1024;
// Type byte and frame.
inline constexpr std::size_t HeaderBytes = 9;
inline constexpr std::size_t GameStateBytes = 24;
inline constexpr std::size_t FrameInputBytes = 7;

// Little-endian writer of the fighting messages.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : _out(out) {}
    void U8(std::uint8_t v) { _out.push_back(v); }
    void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
    void U32(std::uint32_t v) { Raw(v, 4); }
    void I64(std::int64_t v) { Raw(static_cast<std::uint64_t>(v), 8); }
    void F32(float v);
    void State(const GameState& state);

private:
    void Raw(std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    Bytes& _out;
};

// Little-endian reader; every read checks the bytes left first and throws MessageError.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    std::size_t Remaining() const { return _bytes.size() - _at; }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Raw(1)); }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Raw(4)); }
    std::int64_t I64() { return static_cast<std::int64_t>(Raw(8)); }
    float F32();
    GameState State();
    // A count of entries of entryBytes each: refused when negative or when the entries cannot
    // all be in the bytes left.
    std::int32_t Count(std::size_t entryBytes);

private:
    std::uint64_t Raw(int width);
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

// The base of every fighting message: type byte, the kit frame it belongs to, then the payload of
// its class. Derived classes read and write their payload; Decode checks the type byte, the
// length and that nothing is left over.
template <class TData>
class NetworkMessage {
public:
    NetworkMessageType MessageType;
    std::int64_t CurrentFrame = 0;
    TData Data{};

    NetworkMessage(NetworkMessageType type, std::int64_t frame, TData data)
        : MessageType(type), CurrentFrame(frame), Data(std::move(data)) {}
    virtual ~NetworkMessage() = default;

    Bytes Serialize() const {
        Bytes out;
        ByteWriter writer(out);
        writer.U8(static_cast<std::uint8_t>(MessageType));
        writer.I64(CurrentFrame);
        AddToStream(writer, Data);
        if (out.size() > MaxMessageBytes) throw MessageError("The message is too long: " + std::to_string(out.size()));
        return out;
    }

protected:
    virtual void AddToStream(ByteWriter& writer, const TData& data) const = 0;

    // Reads the header of bytes for a message of type expected; the reader is left at the payload.
    static std::int64_t ReadHeader(ByteReader& reader, std::size_t size, NetworkMessageType expected) {
        if (size > MaxMessageBytes) throw MessageError("The message is too long: " + std::to_string(size));
        const auto type = static_cast<NetworkMessageType>(reader.U8());
        if (type != expected) {
            throw MessageError("The message type was " + ToString(type) + ", but it should have been " +
                               ToString(expected) + ".");
        }
        return reader.I64();
    }
    static void ExpectEnd(const ByteReader& reader) {
        if (reader.Remaining() != 0) {
            throw MessageError("The message has " + std::to_string(reader.Remaining()) + " bytes too many.");
        }
    }
};

}  // namespace kit::fight
