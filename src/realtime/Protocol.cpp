/*
 * Converts messages and values to and from the wire's bytes, and splits "host:port" addresses.
 * Encoding goes from AppendFrame through the byte-table body to EncodeValue, which writes a tag
 * and visits the value with Encoder; nested containers come back to EncodeValue. Decoding takes
 * the same path through one Decoder per call, which carries the read position, the error and the
 * running cost. Encoder, Decoder and Sizer each spell out the same layout, so a change to a value
 * type has to be made in all three.
 */
#include "realtime/Protocol.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace realtime {

// There is no default case, so compilers that check enum switches can point out a missing name.
// The return after the switch serves bytes that name no operation, since DecodeMessage casts the
// first payload byte without checking it.
const char* ToString(Op op) {
    switch (op) {
        case Op::Hello:
            return "Hello";
        case Op::RegionMaster:
            return "RegionMaster";
        case Op::JoinLobby:
            return "JoinLobby";
        case Op::JoinOrCreate:
            return "JoinOrCreate";
        case Op::Rejoin:
            return "Rejoin";
        case Op::Leave:
            return "Leave";
        case Op::RaiseEvent:
            return "RaiseEvent";
        case Op::SetProperties:
            return "SetProperties";
        case Op::Ping:
            return "Ping";
        case Op::TransferView:
            return "TransferView";
        case Op::SyncView:
            return "SyncView";
        case Op::Welcome:
            return "Welcome";
        case Op::Refused:
            return "Refused";
        case Op::RegionMasterAddress:
            return "RegionMasterAddress";
        case Op::LobbyJoined:
            return "LobbyJoined";
        case Op::RoomJoined:
            return "RoomJoined";
        case Op::Event:
            return "Event";
        case Op::PropertiesChanged:
            return "PropertiesChanged";
        case Op::MasterChanged:
            return "MasterChanged";
        case Op::RoomLeft:
            return "RoomLeft";
        case Op::Pong:
            return "Pong";
        case Op::Error:
            return "Error";
        case Op::ViewOwnerChanged:
            return "ViewOwnerChanged";
        case Op::ViewSynced:
            return "ViewSynced";
    }
    return "unknown";
}

// A number outside the enum falls through to the last return, so the result is never null.
const char* ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "None";
        case ErrorCode::ProtocolVersion:
            return "ProtocolVersion";
        case ErrorCode::BadFrame:
            return "BadFrame";
        case ErrorCode::FrameTooLarge:
            return "FrameTooLarge";
        case ErrorCode::BadRequest:
            return "BadRequest";
        case ErrorCode::UnknownApplication:
            return "UnknownApplication";
        case ErrorCode::NotAllowed:
            return "NotAllowed";
        case ErrorCode::ReservedEventCode:
            return "ReservedEventCode";
        case ErrorCode::SlowConsumer:
            return "SlowConsumer";
        case ErrorCode::Kicked:
            return "Kicked";
        case ErrorCode::NotAuthenticated:
            return "NotAuthenticated";
        case ErrorCode::OverBudget:
            return "OverBudget";
        case ErrorCode::FrameTooSlow:
            return "FrameTooSlow";
        case ErrorCode::RoomFull:
            return "RoomFull";
        case ErrorCode::RoomClosed:
            return "RoomClosed";
        case ErrorCode::RoomNotFound:
            return "RoomNotFound";
        case ErrorCode::UserAlreadyInRoom:
            return "UserAlreadyInRoom";
        case ErrorCode::NotInRoom:
            return "NotInRoom";
        case ErrorCode::PlayerNotFound:
            return "PlayerNotFound";
        case ErrorCode::AlreadyInRoom:
            return "AlreadyInRoom";
        case ErrorCode::NotAdmitted:
            return "NotAdmitted";
    }
    return "unknown";
}

// The pointer leads into params, so use it before the table changes or the message is decoded into
// again.
const Value* Message::Find(std::uint8_t key) const {
    auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

// Returns a copy, so the text stays usable after the message is gone.
std::string Message::Text(std::uint8_t key, std::string_view fallback) const {
    const auto* v = Get<std::string>(key);
    return v ? *v : std::string(fallback);
}

std::int32_t Message::Int(std::uint8_t key, std::int32_t fallback) const {
    const auto* v = Get<std::int32_t>(key);
    return v ? *v : fallback;
}

bool Message::Flag(std::uint8_t key, bool fallback) const {
    const auto* v = Get<bool>(key);
    return v ? *v : fallback;
}

namespace {

// Appends the raw bytes of a number. It copies with memcpy because the write position can be any
// offset, such as 5 after a header and an operation byte, where storing an int directly would be
// misaligned.
template <class T>
void Put(std::vector<std::uint8_t>& out, T v) {
    static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
    // Grow, then copy in place: at -O3 g++ 12 reports a false overflow for a range insert into a
    // vector it can see is empty.
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
}

// Fixes counts at four bytes, the width TakeCount reads back.
void PutCount(std::vector<std::uint8_t>& out, std::size_t n) { Put(out, static_cast<std::uint32_t>(n)); }

void PutText(std::vector<std::uint8_t>& out, std::string_view s) {
    PutCount(out, s.size());
    out.insert(out.end(), s.begin(), s.end());
}

// Declared ahead because the two need each other: Encoder calls it for nested byte tables, and it
// encodes its values through EncodeValue and so Encoder.
void EncodeByteTableBody(const ByteTable& table, std::vector<std::uint8_t>& out);

// Writes a value's body only; EncodeValue has already written the tag. Null adds nothing, as its
// tag says it all. Elements of Array and the tables carry their own tags, while IntArray and
// FloatArray hold bare numbers.
struct Encoder {
    std::vector<std::uint8_t>& out;
    void operator()(std::monostate) const {}
    void operator()(bool v) const { out.push_back(v ? 1 : 0); }
    void operator()(std::uint8_t v) const { out.push_back(v); }
    void operator()(std::int32_t v) const { Put(out, v); }
    void operator()(std::int64_t v) const { Put(out, v); }
    void operator()(float v) const { Put(out, v); }
    void operator()(double v) const { Put(out, v); }
    void operator()(const std::string& v) const { PutText(out, v); }
    void operator()(const Bytes& v) const {
        PutCount(out, v.size());
        out.insert(out.end(), v.begin(), v.end());
    }
    void operator()(const Array& v) const {
        PutCount(out, v.size());
        for (const auto& x : v) EncodeValue(x, out);
    }
    void operator()(const IntArray& v) const {
        PutCount(out, v.size());
        for (auto x : v) Put(out, x);
    }
    void operator()(const FloatArray& v) const {
        PutCount(out, v.size());
        for (auto x : v) Put(out, x);
    }
    void operator()(const Table& v) const {
        PutCount(out, v.size());
        for (const auto& [k, x] : v) {
            PutText(out, k);
            EncodeValue(x, out);
        }
    }
    void operator()(const ByteTable& v) const { EncodeByteTableBody(v, out); }
};

// Writes no tag, so it serves both a message's parameters, which have none on the wire, and a
// nested byte table, whose tag is already out.
void EncodeByteTableBody(const ByteTable& table, std::vector<std::uint8_t>& out) {
    PutCount(out, table.size());
    for (const auto& [k, x] : table) {
        out.push_back(k);
        EncodeValue(x, out);
    }
}

// Rough heap cost of decoded values, for the per-frame budget.
constexpr std::size_t NodeCost = 64;  // a map node beside its value

// Reads values off a borrowed span, which must outlive the decoder, as must the error string. Each
// reading method returns false on failure, and the caller then has to stop, because the position
// may be in the middle of a value.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, std::string& error, const DecodeLimits& limits = {})
        : _p(bytes.data()), _left(bytes.size()), _error(error), _limits(limits) {}

    // Set only by Charge, which lets DecodeMessage tell a costly frame from a malformed one.
    bool overBudget = false;

    bool AtEnd() const { return _left == 0; }

    // Returns false so that a caller can report and leave in one statement. The first reason
    // stays; later ones are ignored.
    bool Fail(std::string reason) {
        if (_error.empty()) _error = std::move(reason);
        return false;
    }

    // Checks the length before touching the bytes, then moves _p and _left together. memcpy is
    // used because fields are not aligned in the payload.
    template <class T>
    bool Take(T& v) {
        if (_left < sizeof(T)) return Fail("truncated " + std::to_string(sizeof(T)) + "-byte field");
        std::memcpy(&v, _p, sizeof(T));
        _p += sizeof(T);
        _left -= sizeof(T);
        return true;
    }

    // A count whose elements take at least `minEach` bytes each must fit in what is left.
    bool TakeCount(std::size_t& n, std::size_t minEach) {
        std::uint32_t raw = 0;
        if (!Take(raw)) return false;
        // Dividing keeps the check free of overflow. With 10 bytes left and 4 per element, 10 / 4
        // allows 2, so a count of 3 fails.
        if (minEach > 0 && raw > _left / minEach)
            return Fail("count " + std::to_string(raw) + " exceeds the " + std::to_string(_left) + " bytes left");
        n = raw;
        return true;
    }

    // Hands out a pointer into the input without copying, valid only while the input lives;
    // callers copy from it at once.
    bool TakeBytes(std::size_t n, const std::uint8_t*& at) {
        if (n > _left) return Fail("truncated byte string");
        at = _p;
        _p += n;
        _left -= n;
        return true;
    }

    bool TakeText(std::string& s) {
        std::size_t n = 0;
        const std::uint8_t* at = nullptr;
        // The cost is charged between finding the bytes and copying them, so a text over budget is
        // refused before the string allocates.
        if (!TakeCount(n, 1) || !TakeBytes(n, at) || !Charge(0, n)) return false;
        s.assign(reinterpret_cast<const char*>(at), n);
        return true;
    }

    bool ByteTableBody(ByteTable& table, int depth) {
        std::size_t n = 0;
        // The smallest entry is 2 bytes: the key and the tag of a null.
        if (!TakeCount(n, 2)) return false;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t key = 0;
            Value v;
            if (!Take(key) || !Charge(0, NodeCost) || !Any(v, depth)) return false;
            // emplace leaves an existing entry alone and reports it, so a repeated key ends the
            // decoding instead of silently losing one of the values.
            if (!table.emplace(key, std::move(v)).second) return Fail("duplicate key " + std::to_string(key));
        }
        return true;
    }

    // Decodes one tagged value and is the point where the recursion meets: containers call back
    // here for each element. The result is assigned only once the whole value has been read, so a
    // failure leaves the caller's value as it was.
    bool Any(Value& value, int depth) {
        std::uint8_t tag = 0;
        if (!Take(tag)) return false;
        // Containers count themselves as well as their elements: an Array of three ints adds 4
        // values. An IntArray of three adds 1, and its numbers are charged as bytes in Numbers.
        if (!Charge(1, sizeof(Value))) return false;
        switch (static_cast<ValueType>(tag)) {
            case ValueType::Null:
                value = Value();
                return true;
            case ValueType::Bool: {
                std::uint8_t b = 0;
                if (!Take(b)) return false;
                // Read as a byte and checked first, since copying anything but 0 or 1 into a bool
                // would be undefined.
                if (b > 1) return Fail("bool byte " + std::to_string(b));
                value = Value(b == 1);
                return true;
            }
            case ValueType::Byte:
                return Scalar<std::uint8_t>(value);
            case ValueType::Int:
                return Scalar<std::int32_t>(value);
            case ValueType::Long:
                return Scalar<std::int64_t>(value);
            case ValueType::Float:
                return Scalar<float>(value);
            case ValueType::Double:
                return Scalar<double>(value);
            case ValueType::Text: {
                std::string s;
                if (!TakeText(s)) return false;
                value = Value(std::move(s));
                return true;
            }
            case ValueType::Bytes: {
                std::size_t n = 0;
                const std::uint8_t* at = nullptr;
                if (!TakeCount(n, 1) || !TakeBytes(n, at) || !Charge(0, n)) return false;
                value = Value(Bytes(at, at + n));
                return true;
            }
            case ValueType::IntArray:
                return Numbers<std::int32_t>(value);
            case ValueType::FloatArray:
                return Numbers<float>(value);
            case ValueType::Array:
            case ValueType::Table:
            case ValueType::ByteTable:
                // A parameter's value starts at depth 0 and each container passes its children one
                // more, so 32 containers can sit inside one another and the 33rd fails here. This
                // bounds the recursion and with it the stack.
                if (depth >= MaxDepth) return Fail("values nested deeper than " + std::to_string(MaxDepth));
                return Container(static_cast<ValueType>(tag), value, depth + 1);
        }
        // Reached by tags that match no case; every case above returns.
        return Fail("unknown value tag " + std::to_string(tag));
    }

private:
    // Counted before the memory is taken, so a frame over budget stops early.
    bool Charge(std::size_t values, std::size_t bytes) {
        // Both totals run for the decoder's whole life, so they cover the frame and not one value.
        // Reaching a limit exactly is allowed: with maxValues at 3, the fourth value fails.
        _values += values;
        _bytes += bytes;
        if (_limits.maxValues > 0 && _values > _limits.maxValues) {
            overBudget = true;
            return Fail("frame holds over " + std::to_string(_limits.maxValues) + " values");
        }
        if (_limits.maxDecodedBytes > 0 && _bytes > _limits.maxDecodedBytes) {
            overBudget = true;
            return Fail("frame decodes into over " + std::to_string(_limits.maxDecodedBytes) + " bytes");
        }
        return true;
    }

    template <class T>
    bool Scalar(Value& value) {
        T v{};
        if (!Take(v)) return false;
        value = Value(v);
        return true;
    }

    template <class T>
    bool Numbers(Value& value) {
        std::size_t n = 0;
        if (!TakeCount(n, sizeof(T)) || !Charge(0, n * sizeof(T))) return false;
        std::vector<T> v(n);
        // TakeCount has already made sure that n * sizeof(T) bytes are left, so no further check
        // is needed. The test for zero keeps a possibly null data() of an empty vector away from
        // memcpy.
        if (n > 0) std::memcpy(v.data(), _p, n * sizeof(T));
        _p += n * sizeof(T);
        _left -= n * sizeof(T);
        value = Value(std::move(v));
        return true;
    }

    // Any has already raised the depth, so it goes on to the elements unchanged. Each container is
    // built in a local and moved into value when complete.
    bool Container(ValueType type, Value& value, int depth) {
        if (type == ValueType::ByteTable) {
            ByteTable t;
            if (!ByteTableBody(t, depth)) return false;
            value = Value(std::move(t));
            return true;
        }
        std::size_t n = 0;
        if (type == ValueType::Array) {
            if (!TakeCount(n, 1)) return false;
            // No reserve: a count is only trusted as far as elements actually decode.
            Array a;
            for (std::size_t i = 0; i < n; ++i) {
                Value v;
                if (!Any(v, depth)) return false;
                a.push_back(std::move(v));
            }
            value = Value(std::move(a));
            return true;
        }
        // The smallest entry is 5 bytes: a 4-byte length for an empty key and the tag of a null.
        if (!TakeCount(n, 5)) return false;
        Table t;
        for (std::size_t i = 0; i < n; ++i) {
            std::string key;
            Value v;
            if (!Charge(0, NodeCost) || !TakeText(key) || !Any(v, depth)) return false;
            // The key is copied, not moved, because the error text still needs it when emplace
            // refuses.
            if (!t.emplace(key, std::move(v)).second) return Fail("duplicate key \"" + key + "\"");
        }
        value = Value(std::move(t));
        return true;
    }

    // _p and _left always advance by the same amount, so _p + _left stays at the end of the input.
    const std::uint8_t* _p;
    std::size_t _left;
    std::string& _error;
    // Held by value because the constructor's default argument is a temporary.
    DecodeLimits _limits;
    std::size_t _values = 0;
    std::size_t _bytes = 0;
};

// Computes body sizes without encoding, and has to agree with Encoder byte for byte. The leading 4
// in the container sizes is the count. An IntArray of three numbers gives 4 + 12 = 16, and
// EncodedSize adds 1 for the tag.
struct Sizer {
    std::size_t operator()(std::monostate) const { return 0; }
    std::size_t operator()(bool) const { return 1; }
    std::size_t operator()(std::uint8_t) const { return 1; }
    std::size_t operator()(std::int32_t) const { return 4; }
    std::size_t operator()(std::int64_t) const { return 8; }
    std::size_t operator()(float) const { return 4; }
    std::size_t operator()(double) const { return 8; }
    std::size_t operator()(const std::string& v) const { return 4 + v.size(); }
    std::size_t operator()(const Bytes& v) const { return 4 + v.size(); }
    std::size_t operator()(const Array& v) const {
        std::size_t n = 4;
        for (const auto& x : v) n += EncodedSize(x);
        return n;
    }
    std::size_t operator()(const IntArray& v) const { return 4 + 4 * v.size(); }
    std::size_t operator()(const FloatArray& v) const { return 4 + 4 * v.size(); }
    // The Table overload includes the tag, which the Value overload adds again, so one is taken
    // off here.
    std::size_t operator()(const Table& v) const { return EncodedSize(v) - 1; }
    std::size_t operator()(const ByteTable& v) const {
        std::size_t n = 4;
        for (const auto& [_, x] : v) n += 1 + EncodedSize(x);
        return n;
    }
};

}  // namespace

std::size_t EncodedSize(const Value& value) { return 1 + std::visit(Sizer{}, value.Raw()); }

// Counts the tag and the count first, then each entry's key length, key and tagged value. For one
// entry "ab" holding an int: 5 + 4 + 2 + 5 = 16.
std::size_t EncodedSize(const Table& table) {
    std::size_t n = 1 + 4;
    for (const auto& [k, x] : table) n += 4 + k.size() + EncodedSize(x);
    return n;
}

void EncodeValue(const Value& value, std::vector<std::uint8_t>& out) {
    out.push_back(static_cast<std::uint8_t>(value.Type()));
    std::visit(Encoder{out}, value.Raw());
}

// The length is unknown until the body is encoded, so a zero holds its place and is overwritten at
// the end. Sizes are taken from start, which lets frames be appended one after another to the same
// buffer. Without parameters the payload is the operation byte and a 4-byte count: length 5, 9
// bytes in all.
void AppendFrame(const Message& message, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    Put<std::uint32_t>(out, 0);
    out.push_back(static_cast<std::uint8_t>(message.op));
    EncodeByteTableBody(message.params, out);
    const auto length = static_cast<std::uint32_t>(out.size() - start - FrameHeaderSize);
    // Located through out.data() again, because the buffer may have moved while it grew.
    std::memcpy(out.data() + start, &length, sizeof length);
}

std::vector<std::uint8_t> EncodeFrame(const Message& message) {
    std::vector<std::uint8_t> frame;
    AppendFrame(message, frame);
    return frame;
}

bool DecodeValue(std::span<const std::uint8_t> bytes, Value& value, std::string& error) {
    // Decoder keeps a reason that is already set, so text left from an earlier call would hide the
    // new one.
    error.clear();
    // Default limits are zero, which means no budget; only the input's length and MaxDepth bound
    // the work.
    Decoder d(bytes, error);
    if (!d.Any(value, 0)) return false;
    if (!d.AtEnd()) return d.Fail("trailing bytes after the value");
    return true;
}

bool DecodeMessage(std::span<const std::uint8_t> payload, Message& message, std::string& error,
                   const DecodeLimits& limits, bool* overBudget) {
    error.clear();
    if (overBudget) *overBudget = false;
    if (payload.empty()) {
        error = "empty frame";
        return false;
    }
    message.op = static_cast<Op>(payload[0]);
    message.params.clear();
    // Parameters start right after the operation byte and, unlike a nested byte table, have no
    // tag, so decoding enters at ByteTableBody instead of Any.
    Decoder d(payload.subspan(1), error, limits);
    if (!d.ByteTableBody(message.params, 0)) {
        if (overBudget) *overBudget = d.overBudget;
        // What was decoded before the budget stopped it goes now, not with the next frame.
        message.params.clear();
        return false;
    }
    if (!d.AtEnd()) return d.Fail("trailing bytes after the message");
    return true;
}

// Splits the text without resolving the host. In "[::1]:80" the bracket closes at 4, so the host
// is characters 1 to 3 and the port starts at 6.
std::optional<HostPort> ParseAddress(std::string_view address) {
    HostPort result;
    std::string_view portText;
    if (!address.empty() && address.front() == '[') {
        const auto close = address.find(']');
        if (close == std::string_view::npos || close + 1 >= address.size() || address[close + 1] != ':')
            return std::nullopt;
        result.host = std::string(address.substr(1, close - 1));
        portText = address.substr(close + 2);
    } else {
        const auto colon = address.rfind(':');
        if (colon == std::string_view::npos) return std::nullopt;
        result.host = std::string(address.substr(0, colon));
        portText = address.substr(colon + 1);
        // The split is at the last colon, so another one in the host means an IPv6 literal without
        // brackets, such as "::1:80", where host and port cannot be told apart.
        if (result.host.find(':') != std::string::npos) return std::nullopt;
    }
    if (result.host.empty() || portText.empty()) return std::nullopt;
    unsigned port = 0;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars takes no sign or leading space and stops at the first non-digit, so the end check
    // refuses "80x". The number is parsed wider than 16 bits so that 70000 is refused here and not
    // wrapped to 4464 by the cast.
    if (ec != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535) return std::nullopt;
    result.port = static_cast<std::uint16_t>(port);
    return result;
}

}  // namespace realtime
