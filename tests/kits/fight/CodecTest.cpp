/*
 * Pins the wire format of the fight messages by comparing what they serialize with bytes written
 * out by hand, and by decoding those bytes again. GoldenBatch holds the bytes and Entry builds the
 * matching objects, so a mistake shared by writer and reader still shows. The refusal tests damage
 * copies of the golden bytes at fixed offsets, so a change of layout must be carried into
 * GoldenBatch and those offsets together. Game states are also checked for equality, hash and
 * text, apart from any bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "kits/fight/InputBufferMessage.h"
#include "kits/fight/MergedInputBufferMessage.h"
#include "kits/fight/SynchronizationMessage.h"

namespace kit::fight {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that a braced list can hold values such as 0xFF without casts. Each is cut to its
// low 8 bits.
void Append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}

// A batch of two input messages for frames 120 and 121, each with one entry (3 frames, right,
// light punch) and a zero state, written byte by byte from the wire layout.
Bytes GoldenBatch() {
    // The size adds up as 9 for the header, 4 for the entry count and 43 for each entry (8 frame,
    // 16 position and score, 8 state frame, 4 input count, 7 input): 9 + 4 + 2 * 43 = 99.
    Bytes out;
    Append(out, {4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // type, frame -1
    Append(out, {2, 0, 0, 0});                                         // two entries
    // Both frames fit in one byte, so the low byte followed by seven zeros is the whole 64-bit
    // number. A frame of 256 or more could not be written this way.
    for (int frame : {120, 121}) {
        Append(out, {frame, 0, 0, 0, 0, 0, 0, 0});      // entry frame
        for (int i = 0; i < 16; ++i) out.push_back(0);  // x, y, z, score
        Append(out, {frame, 0, 0, 0, 0, 0, 0, 0});      // state's network frame
        Append(out, {1, 0, 0, 0});                      // one input
        Append(out, {3, 1, 0, 16, 0, 0, 0});            // count 3, horizontal +1, vertical 0, Button1
    }
    return out;
}

// The frame goes into both the message and its state, as the golden bytes repeat it.
InputBufferMessage Entry(std::int64_t frame) {
    GameState state;
    state.NetworkFrame = frame;
    return InputBufferMessage(frame, FrameInputsData{state, std::vector<FrameInput>{{3, 1, 0, Button1}}});
}

TEST(FightCodec, BatchOfTwoMessagesIsTheNinetyNineBytesOfTheWireLayout) {
    const MergedInputBufferMessage batch(-1, {Entry(120), Entry(121)});
    const Bytes bytes = batch.Serialize();
    EXPECT_EQ(bytes.size(), 99u);
    EXPECT_EQ(bytes, GoldenBatch());

    const auto decoded = MergedInputBufferMessage::Decode(GoldenBatch());
    EXPECT_EQ(decoded.CurrentFrame, -1);
    ASSERT_EQ(decoded.Data.size(), 2u);
    EXPECT_EQ(decoded.Data[1].CurrentFrame, 121);
    EXPECT_EQ(decoded.Data[1].MessageType, NetworkMessageType::InputBuffer);
    ASSERT_TRUE(decoded.Data[1].Data.FrameInputs);
    // at() throws on an empty list, so a lost input fails the test instead of reading past the
    // end.
    const FrameInput& input = decoded.Data[1].Data.FrameInputs->at(0);
    EXPECT_EQ(input.Count, 3);
    EXPECT_EQ(input.horizontal, 1);
    EXPECT_EQ(input.vertical, 0);
    EXPECT_EQ(input.buttons, Button1);
}

TEST(FightCodec, ValuesAreLittleEndianAndAxesUseTheirWireCodes) {
    GameState state{{1.5f, 0.0f, -2.0f}, 1000.0f, 0x0102030405060708};
    const SynchronizationMessage sync(-2, state);
    const Bytes bytes = sync.Serialize();
    Bytes want;
    // Type 3, then -2 as a 64-bit two's complement number with its low byte first.
    Append(want, {3, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Position and then score as 32-bit floats: 1.5 is 0x3FC00000, -2 is 0xC0000000 and 1000 is
    // 0x447A0000, each low byte first.
    Append(want, {0, 0, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0x7A, 0x44});
    Append(want, {8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(bytes, want);

    const InputBufferMessage input(5, FrameInputsData{{}, std::vector<FrameInput>{{1, -1, 1, Start | Back}}});
    const Bytes inputBytes = input.Serialize();
    // Header 9, state 24, input count 4 and one input of 7 bytes.
    ASSERT_EQ(inputBytes.size(), 9u + 24 + 4 + 7);
    // The count 1, then code 2 for -1 and code 1 for +1, then the button bits 0x00010002 low byte
    // first.
    EXPECT_EQ(Bytes(inputBytes.end() - 7, inputBytes.end()), (Bytes{1, 2, 1, 2, 0, 1, 0}));

    // A list that was never set is written as a count of 0, so on the wire it looks the same as an
    // empty one.
    const InputBufferMessage missing(0, FrameInputsData{});
    const Bytes missingBytes = missing.Serialize();
    EXPECT_EQ(Bytes(missingBytes.end() - 4, missingBytes.end()), (Bytes{0, 0, 0, 0}));
}

TEST(FightCodec, AnAxisBeyondOneCannotBeWrittenOrRead) {
    // The raw value 2 must be refused, because as a wire code 2 means -1 and the peer would read
    // the opposite direction.
    const InputBufferMessage bad(0, FrameInputsData{{}, std::vector<FrameInput>{{1, 2, 0, 0}}});
    // The inner catch checks the text and throws again, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                bad.Serialize();
            } catch (const MessageError& e) {
                EXPECT_STREQ(e.what(), "Invalid axis raw");
                throw;
            }
        },
        MessageError);
    Bytes bytes = GoldenBatch();
    // The offset skips header, entry count, entry frame, state, input count and the input's own
    // count byte, giving 50. The codes are 0, 1 and 2, so 3 is the first invalid one.
    bytes[9 + 4 + 8 + 24 + 4 + 1] = 3;  // first entry's horizontal byte
    EXPECT_THROW(MergedInputBufferMessage::Decode(bytes), MessageError);
}

TEST(FightCodec, ALoneInputMessageDecodedAsABatchNamesBothTypes) {
    const Bytes lone = Entry(7).Serialize();
    try {
        MergedInputBufferMessage::Decode(lone);
        FAIL() << "decoded a type-0 message as a batch";
    } catch (const MessageError& e) {
        EXPECT_STREQ(e.what(), "The message type was InputBuffer, but it should have been MergedInputBuffer.");
    }
    // The same bytes decode as their own type, which shows that the type alone caused the refusal.
    EXPECT_NO_THROW(InputBufferMessage::Decode(lone));
}

TEST(FightCodec, ShortLongAndMiscountedMessagesAreRefused) {
    const Bytes golden = GoldenBatch();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header only half there", Bytes(golden.begin(), golden.begin() + 5)});
    cases.push_back({"last byte missing", Bytes(golden.begin(), golden.end() - 1)});
    Bytes extra = golden;
    extra.push_back(0);
    cases.push_back({"a byte too many", extra});
    Bytes huge = golden;
    // The count must be checked against the bytes left before it is used to reserve room, since a
    // failed allocation would not be a MessageError.
    huge[9] = 0xFF, huge[10] = 0xFF, huge[11] = 0xFF, huge[12] = 0x7F;  // 2^31 - 1 entries
    cases.push_back({"entry count beyond the bytes", huge});
    Bytes negative = golden;
    // Byte 12 is the top byte of the entry count, so its high bit turns the 2 into a negative
    // number.
    negative[12] = 0x80;
    cases.push_back({"negative entry count", negative});
    Bytes inputs = golden;
    // Offset 45 is the low byte of the first input count. 200 inputs would need 1400 bytes, far
    // more than follow.
    inputs[9 + 4 + 8 + 24] = 200;  // first entry claims 200 inputs
    cases.push_back({"input count beyond the bytes", inputs});
    // Starts as a well-formed batch without entries and is padded with zeros to one byte over the
    // limit.
    Bytes oversized = {4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    oversized.resize(MaxMessageBytes + 1);
    cases.push_back({"longer than any message", oversized});
    for (const Case& c : cases) {
        EXPECT_THROW(MergedInputBufferMessage::Decode(c.bytes), MessageError) << c.what;
    }
}

TEST(FightCodec, GameStatesAreEqualAndHashAlikeByFrameAlone) {
    const GameState a{{1, 2, 3}, 10, 42};
    const GameState b{{9, 9, 9}, 500, 42};
    const GameState c{{1, 2, 3}, 10, 43};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_FALSE(a == c);
    // a and b fall together despite their different positions and scores, leaving frames 42 and
    // 43.
    std::unordered_set<GameState, GameStateHash> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(GameState({}).ToString(), "[GameState | position = (0, 0, 0) | network frame = 0 | score = 0]");
}

}  // namespace
}  // namespace kit::fight
