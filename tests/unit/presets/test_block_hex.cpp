// The block hex text: what a writer produces and which texts a reader refuses.
#include "ReferenceHex.h"
#include "presets/BlockHex.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

namespace {

// Bytes counting up from 7 and wrapping after 255 as uint8_t, so Ramp(3) is {7, 8, 9}.
std::vector<uint8_t> Ramp(size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t {7});
    return bytes;
}

} // namespace

TEST(BlockHex, EncodesUpperCaseDigitsAndTheCheckByte)
{
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    EXPECT_EQ(EncodeBlockHex(abc), "616263B9"); // the frame check of "abc" is 0xB9

    // 1394 bytes plus one check byte give 1395 * 2 = 2790 digits, the size kBlockHexChars must
    // equal.
    const std::vector<uint8_t> block = Ramp(1394);
    const std::string text = EncodeBlockHex(block);
    EXPECT_EQ(text.size(), kBlockHexChars);
    // ReferenceHex builds the text independently, so a shared mistake with the encoder is not
    // hidden.
    EXPECT_EQ(text, ReferenceHex(block));
}

TEST(BlockHex, DecodesWhatItEncodesUpTo1414Bytes)
{
    // Zero bytes leave only the check byte's two digits; 1414 is the largest count accepted, since
    // 1415 is refused below.
    for (const size_t count : {size_t {0}, size_t {1}, size_t {1394}, size_t {1414}}) {
        const std::vector<uint8_t> bytes = Ramp(count);
        DecodedBlockHex decoded;
        ASSERT_EQ(DecodeBlockHex(ReferenceHex(bytes), decoded), BlockHexError::Ok) << count;
        ASSERT_EQ(decoded.count, count);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), decoded.bytes.begin()));
    }
}

struct BadText
{
    const char* what;
    std::string text;
    BlockHexError error;

    friend void PrintTo(const BadText& c, std::ostream* os) { *os << c.what; }
};

class BlockHexRefusals : public ::testing::TestWithParam<BadText>
{
};

TEST_P(BlockHexRefusals, RefusesAndDecodesNothing)
{
    DecodedBlockHex decoded;
    // Preset to a nonzero count so the test shows that a refusal resets it to 0.
    decoded.count = 99;
    EXPECT_EQ(DecodeBlockHex(GetParam().text, decoded), GetParam().error);
    EXPECT_EQ(decoded.count, 0u);
}

namespace {

// A valid 2790-digit text that each bad case alters.
std::string Good()
{
    return ReferenceHex(Ramp(1394));
}

std::string WithChar(std::string text, size_t at, char c)
{
    text[at] = c;
    return text;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Index 2789 is the last digit, the low half of the check byte, and a length of 2789 is odd; a
// changed digit becomes 0, or 1 if it already was 0, so it always differs.
INSTANTIATE_TEST_SUITE_P(Texts, BlockHexRefusals,
    ::testing::Values(BadText {"empty", "", BlockHexError::Empty},
        BadText {"odd length", Good().substr(0, 2789), BlockHexError::OddLength},
        BadText {"1415 bytes and a check byte", ReferenceHex(Ramp(1415)), BlockHexError::TooLong},
        BadText {"one digit changed", WithChar(Good(), 100, Good()[100] == '0' ? '1' : '0'),
            BlockHexError::BadCheck},
        BadText {"check byte changed", WithChar(Good(), 2789, Good()[2789] == '0' ? '1' : '0'),
            BlockHexError::BadCheck},
        BadText {"lower-case letters", Lowered(Good()), BlockHexError::BadDigit},
        BadText {"a G", WithChar(Good(), 10, 'G'), BlockHexError::BadDigit},
        BadText {"a space", WithChar(Good(), 10, ' '), BlockHexError::BadDigit},
        BadText {"a sign", "+1FF", BlockHexError::BadDigit}),
    [](const auto& param) {
        // Characters other than letters and digits become underscores so each case gets a valid
        // test name.
        std::string name = param.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
