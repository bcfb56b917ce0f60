#include <string>

#include <gtest/gtest.h>

#include "engine/Hex.h"

namespace {

using engine::Hex;

TEST(Hex, EncodesEachByteAsTwoDigitsInTheCaseAsked) {
    const std::string bytes("\x00\x0f\xa5\xff", 4);
    EXPECT_EQ(Hex::Encode(bytes, Hex::Case::Lower), "000fa5ff");
    EXPECT_EQ(Hex::Encode(bytes, Hex::Case::Upper), "000FA5FF");
    EXPECT_EQ(Hex::Encode(std::string_view(), Hex::Case::Upper), "");
    EXPECT_EQ(Hex::Decode("000fA5Ff"), bytes);
}

TEST(Hex, DecodeRefusesWhatIsNoEvenRunOfDigits) {
    for (std::string_view bad : {"0", "abc", "0g", "zz", " 00", "00\n"}) {
        EXPECT_FALSE(Hex::Decode(bad)) << bad;
    }
    EXPECT_EQ(Hex::Decode(""), "");
}

}  // namespace
