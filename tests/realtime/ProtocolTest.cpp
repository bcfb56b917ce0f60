/*
 * Tests the wire format from single values up to framed messages, and the parsing of host and port
 * text. Values are encoded and decoded again, then cut short, malformed or randomly edited, and a
 * failed decode must come with an error text. FrameReader is then fed streams in which a four-byte
 * length precedes each payload, with the length checked against a cap. The helpers near the top
 * build raw bytes by hand, so the tests can produce input that the encoder would not write.
 */
#include "realtime/FrameReader.h"
#include "realtime/Protocol.h"
#include "realtime/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace realtime {

namespace {

std::vector<std::uint8_t> Encode(const Value& value) {
    std::vector<std::uint8_t> out;
    EncodeValue(value, out);
    return out;
}

TEST(ValueCodec, EveryTypeRoundTrips) {
    for (const Value& v : testing_support::SampleValues()) {
        Value back;
        std::string error;
        // An assertion rather than an expectation, because back holds nothing worth comparing
        // after a failed decode.
        ASSERT_TRUE(DecodeValue(Encode(v), back, error)) << Describe(v) << ": " << error;
        EXPECT_EQ(back, v);
        EXPECT_EQ(back.Type(), v.Type());
    }
}

TEST(ValueCodec, IntegerTypesStayDistinct) {
    // The receiver must see the type that was sent, not just the number.
    EXPECT_NE(Value(std::uint8_t{1}), Value(std::int32_t{1}));
    EXPECT_NE(Value(std::int32_t{1}), Value(std::int64_t{1}));
    EXPECT_EQ(Value("text").Type(), ValueType::Text);  // not bool, despite the pointer
}

TEST(ValueCodec, EveryTruncationFailsCleanly) {
    for (const Value& v : testing_support::SampleValues()) {
        const auto bytes = Encode(v);
        // Short encodings are cut at each length. Those over 1000 bytes are sampled every 997
        // bytes to keep the run short. The loop stops before the full size, since the uncut bytes
        // are valid.
        const std::size_t step = bytes.size() > 1000 ? 997 : 1;
        for (std::size_t n = 0; n < bytes.size(); n += step) {
            Value back;
            std::string error;
            EXPECT_FALSE(DecodeValue(std::span(bytes.data(), n), back, error)) << Describe(v) << " cut at " << n;
            EXPECT_FALSE(error.empty());
        }
    }
}

// Takes ints so that tags, counts and characters can be mixed in one list; each is narrowed to its
// low 8 bits.
std::vector<std::uint8_t> ByteList(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// Each level is an array tag with a four-byte count of 1, low byte first, and a null sits in the
// innermost one. Nested(2) is therefore 2 * 5 + 1 = 11 bytes.
std::vector<std::uint8_t> Nested(int depth) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < depth; ++i) {
        const auto head = ByteList({static_cast<int>(ValueType::Array), 1, 0, 0, 0});
        out.insert(out.end(), head.begin(), head.end());
    }
    out.push_back(static_cast<std::uint8_t>(ValueType::Null));
    return out;
}

struct BadInput {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

TEST(ValueCodec, MalformedInputIsRefusedWithAReason) {
    const auto text = static_cast<int>(ValueType::Text);
    const auto array = static_cast<int>(ValueType::Array);
    const auto ints = static_cast<int>(ValueType::IntArray);
    const auto table = static_cast<int>(ValueType::Table);
    // Counts are checked against the bytes that are left: the text claims 10 bytes and has 1, and
    // the int array claims 2 ints, or 8 bytes, and has 4. The table holds two entries, each made
    // of key length 1, 'k' and a one-byte value, so the second key repeats the first. In the
    // trailing case the first zero is already a whole value.
    const BadInput cases[] = {
        {"empty", {}, "truncated"},
        {"unknown tag", ByteList({99}), "unknown value tag 99"},
        {"bool other than 0 or 1", ByteList({static_cast<int>(ValueType::Bool), 2}), "bool byte 2"},
        {"text longer than the input", ByteList({text, 10, 0, 0, 0, 'a'}), "exceeds"},
        {"huge array count", ByteList({array, 0xff, 0xff, 0xff, 0xff}), "exceeds"},
        {"int array count beyond the bytes", ByteList({ints, 2, 0, 0, 0, 1, 0, 0, 0}), "exceeds"},
        {"duplicate table key", ByteList({table, 2, 0, 0, 0, 1, 0, 0, 0, 'k', 0, 1, 0, 0, 0, 'k', 0}), "duplicate key"},
        {"trailing bytes", ByteList({0, 0}), "trailing"},
        {"nested too deep", Nested(MaxDepth + 1), "nested deeper"},
    };
    for (const auto& c : cases) {
        Value v;
        std::string error;
        EXPECT_FALSE(DecodeValue(c.bytes, v, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    Value v;
    std::string error;
    // The limit is inclusive: MaxDepth levels pass, while one more was refused above.
    EXPECT_TRUE(DecodeValue(Nested(MaxDepth), v, error)) << error;
}

TEST(ValueCodec, MutatedMessagesNeverCrash) {
    // Valid messages with bytes changed, dropped or inserted reach far deeper than random noise.
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const Value& v : testing_support::SampleValues()) {
        std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(Op::RaiseEvent)};
        EncodeValue(Value(ByteTable{{Key::Content, v}, {Key::EventCode, std::uint8_t{1}}}), payload);
        // Index 0 is the operation and index 1 the tag that EncodeValue wrote for the table.
        // Without this step the decoder would take the tag for the first byte of the entry count.
        payload.erase(payload.begin() + 1);  // a body is a byte table without its tag
        // Large samples are left out so that copying a seed 30000 times stays cheap.
        if (payload.size() < 4096) seeds.push_back(std::move(payload));
    }
    // A fixed seed gives the same edits on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    int decoded = 0, refused = 0;
    for (int i = 0; i < 30000; ++i) {
        auto bytes = seeds[rng() % seeds.size()];
        // Makes one to three edits. Erasing can empty the message, and the loop must then stop,
        // because the next modulo would divide by zero.
        for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0 && !bytes.empty(); --edits) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 3) {
                case 0:
                    bytes[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1:
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
                    break;
            }
        }
        Message m;
        std::string error;
        if (DecodeMessage(bytes, m, error)) {
            ++decoded;
        } else {
            ++refused;
            EXPECT_FALSE(error.empty());
        }
    }
    // Both outcomes must occur. If nothing decoded, the seeds would be broken; if nothing was
    // refused, the edits would not be testing the error paths.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

TEST(FrameReader, ReassemblesFramesFedByteByByte) {
    Message a{Op::RaiseEvent, {{Key::EventCode, std::uint8_t{3}}, {Key::Content, Value("first")}}};
    Message b{Op::Ping, {{Key::ClientTime, 1.5}}};
    auto stream = EncodeFrame(a);
    const auto second = EncodeFrame(b);
    stream.insert(stream.end(), second.begin(), second.end());

    FrameReader reader;
    std::vector<Message> got;
    // The loop asks for frames after each byte, so most calls see an incomplete frame and must
    // leave its bytes in place. The two messages must come out in order with nothing left in the
    // buffer.
    for (std::uint8_t byte : stream) {
        reader.Append(&byte, 1);
        Message m;
        std::string error;
        while (reader.Next(m, error) == FrameReader::Result::Frame) got.push_back(m);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].op, Op::RaiseEvent);
    EXPECT_EQ(got[0].params, a.params);
    EXPECT_EQ(got[1].params, b.params);
    EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(FrameReader, RefusesOversizeFrameFromItsHeaderAlone) {
    FrameReader reader(1024);
    const std::uint32_t length = 1025;
    std::uint8_t header[4];
    std::memcpy(header, &length, 4);
    reader.Append(header, 4);  // no body sent: the header is enough to refuse
    Message m;
    std::string error;
    EXPECT_EQ(reader.Next(m, error), FrameReader::Result::TooLarge);
    EXPECT_NE(error.find("exceeds the cap of 1024"), std::string::npos) << error;
    // The stream stays failed: nothing after it is read as frames.
    const auto good = EncodeFrame(Message{Op::Ping, {}});
    reader.Append(good.data(), good.size());
    // The Ping appended here is valid by itself. With the oversize body never skipped, the reader
    // has no known frame boundary to resume from.
    EXPECT_NE(reader.Next(m, error), FrameReader::Result::Frame);
}

TEST(FrameReader, FrameExactlyAtTheCapPasses) {
    Message m{Op::RaiseEvent, {{Key::Content, Value(Bytes(1000, 1))}}};
    const auto frame = EncodeFrame(m);
    // The cap applies to the payload without its header, and a payload of just that size is
    // allowed.
    FrameReader reader(frame.size() - FrameHeaderSize);
    reader.Append(frame.data(), frame.size());
    Message got;
    std::string error;
    EXPECT_EQ(reader.Next(got, error), FrameReader::Result::Frame) << error;
}

TEST(FrameReader, EmptyAndUndecodableFramesAreMalformed) {
    // The first payload has no operation byte at all. The second has operation 1 followed by two
    // bytes, too few for the four-byte entry count of its table.
    for (const auto& payload : {ByteList({}), ByteList({1, 5, 0})}) {
        std::vector<std::uint8_t> stream(4);
        const auto length = static_cast<std::uint32_t>(payload.size());
        std::memcpy(stream.data(), &length, 4);
        stream.insert(stream.end(), payload.begin(), payload.end());
        FrameReader reader;
        reader.Append(stream.data(), stream.size());
        Message m;
        std::string error;
        EXPECT_EQ(reader.Next(m, error), FrameReader::Result::Malformed);
        EXPECT_FALSE(error.empty());
    }
}

TEST(ParseAddress, AcceptsHostPortAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    // Square brackets are needed around an IPv6 host and are removed from the result; without them
    // "::1:80" does not show where the host ends. Ports run from 1 to 65535, and no characters may
    // follow the digits.
    const Case cases[] = {
        {"127.0.0.1:5055", true, "127.0.0.1", 5055},
        {"rooms.example:1", true, "rooms.example", 1},
        {"[::1]:65535", true, "::1", 65535},
        {"127.0.0.1", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {":80", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:80x", false, "", 0},
        {"::1:80", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseAddress(c.text);
        // Must be fatal, since the lines below read through parsed when a result is expected.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
    }
}

}  // namespace
}  // namespace realtime
