// The mode file's bytes, what a reader accepts, and what a recall may change in the model.
#include "ReferenceHex.h"
#include "model/ParamModel.h"
#include "presets/ModeFile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <vector>

namespace {

// Blocks whose every byte says which block it came from, so a swapped scene shows at once.
ParamBlock Filled(uint8_t seed, uint8_t workMode)
{
    ParamBlock block;
    for (size_t i = 0; i < block.bytes.size(); ++i)
        block.bytes[i] = static_cast<uint8_t>(seed + i * 7);
    // The work-mode rows are written after the byte pattern, so they hold workMode, and that value
    // decides which scene the block counts as.
    for (const int row : kWorkModeRows)
        StoreParam(row, workMode, block);
    return block;
}

std::span<const uint8_t> Params(const ParamBlock& block)
{
    // Only the first kEffectBytes bytes of a block go into a scene's data value. The rest of the
    // block is never written to the file.
    return std::span<const uint8_t>(block.bytes.data(), kEffectBytes);
}

// The file as the format describes it, put together by hand.
std::string ExpectedFile(const char* sing, const ParamBlock& singBlock, const ParamBlock& discoBlock)
{
    // Sections come in the order mode, data, SingData, DiscoData. Each value line ends with one
    // newline, followed by two blank lines before the next header. The three leading bytes are the
    // UTF-8 byte-order mark.
    return std::string("\xEF\xBB\xBF") + "[mode]\n" + "sing = " + sing + "\n" + "\n\n" + "[data]\n"
        + "version = 2\n" + "\n\n" + "[SingData]\n" + "data = " + ReferenceHex(Params(singBlock)) + "\n"
        + "\n\n" + "[DiscoData]\n" + "data = " + ReferenceHex(Params(discoBlock)) + "\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. A text without from comes back unchanged.
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string ValueOf(const std::string& file, const std::string& section)
{
    const size_t header = file.find("[" + section + "]\ndata = ");
    // The searched header "[" + section + "]\ndata = " is section.size() + 10 characters long, so
    // for SingData the value starts 18 characters after the opening bracket and runs up to the
    // next newline.
    const size_t begin = header + section.size() + 10;
    return file.substr(begin, file.find('\n', begin) - begin);
}

SceneBytes SceneOf(const ParamBlock& block)
{
    SceneBytes scene;
    // Copies the leading scene.size() bytes, which is the part of a block that a scene read from
    // the file is compared against.
    std::copy_n(block.bytes.begin(), scene.size(), scene.begin());
    return scene;
}

} // namespace

TEST(ModeFile, SingActiveFileHasTheExactBytes)
{
    const ParamBlock current = Filled(1, 0x00);
    const ParamBlock singImage = Filled(2, 0x00);
    const ParamBlock discoImage = Filled(3, 0x01);

    const std::string file = WriteModeFileText(PcModeFromBlocks(current, singImage, discoImage));

    // With work mode 0 the current block is written as Sing, and singImage does not appear in the
    // file at all.
    EXPECT_EQ(file, ExpectedFile("true", current, discoImage));
    // There are 2790 hex digits per value: two for each parameter byte plus the two of the
    // trailing check byte, which ReferenceHex of an empty span gives alone.
    EXPECT_EQ(ValueOf(file, "SingData").size(), 2790u);
    EXPECT_EQ(ValueOf(file, "DiscoData").size(), 2790u);
}

TEST(ModeFile, DiscoActiveFileStoresTheCurrentBlockAsDiscoAndRecallsIt)
{
    const ParamBlock current = Filled(1, 0x81); // bit 7 is a flag; the scene number is 1
    const ParamBlock singImage = Filled(2, 0x00);
    const ParamBlock discoImage = Filled(3, 0x01);

    const std::string file = WriteModeFileText(PcModeFromBlocks(current, singImage, discoImage));
    // Disco is active, so the file holds singImage as Sing and the current block, not discoImage,
    // as Disco.
    EXPECT_EQ(file, ExpectedFile("false", singImage, current));

    PcModeData read;
    ASSERT_EQ(ReadModeFileText(file, read), ModeFileError::Ok);
    EXPECT_FALSE(read.singActive);
    EXPECT_EQ(read.disco, SceneOf(current));
    EXPECT_EQ(read.sing, SceneOf(singImage));
    const PcModeBlocks blocks = BlocksForWrite(read);
    EXPECT_EQ(SceneOf(blocks.current), SceneOf(current)); // the Disco block becomes the current one
}

TEST(ModeFile, FlagBitAloneStillMeansSing)
{
    // With 0x80 only the flag bit is set and the scene number is 0, so the block counts as Sing
    // and is stored as the Sing scene.
    const ParamBlock current = Filled(1, 0x80);
    const PcModeData data = PcModeFromBlocks(current, Filled(2, 0), Filled(3, 1));
    EXPECT_TRUE(data.singActive);
    EXPECT_EQ(data.sing, SceneOf(current));
}

TEST(ModeFile, SaveAfterSwitchingTheModelToDiscoTakesTheScenesFromTheModel)
{
    ParamModel model;
    // This edit is made while Sing is current, before the switch, so it must end up in the Sing
    // image.
    model.SetParam(epi_MainDelay_L, 1234);
    // After the switch, the work-mode rows are set to 1 and SubDelay is edited, all in the Disco
    // scene that the model now holds as current.
    model.SwitchScene(true);
    for (const int row : kWorkModeRows)
        model.SetParam(row, 1, true);
    model.SetParam(epi_SubDelay, 77);

    const PcModeData data = PcModeFromModel(model);
    EXPECT_FALSE(data.singActive);
    EXPECT_EQ(data.disco, SceneOf(model.Current()));
    EXPECT_EQ(data.sing, SceneOf(model.SingImage()));
    // The Sing block built for writing still holds the value set before the switch.
    EXPECT_EQ(GetParam(epi_MainDelay_L, BlocksForWrite(data).sing), 1234);
}

TEST(ModeFile, Version1IsReadAndCrLfLinesReadTheSame)
{
    const PcModeData data = PcModeFromBlocks(Filled(1, 1), Filled(2, 0), Filled(3, 1));
    const std::string file = WriteModeFileText(data);

    PcModeData read;
    // Only the version number changes, and a version 1 file must read to the same data as the
    // version 2 one.
    ASSERT_EQ(ReadModeFileText(Replaced(file, "version = 2", "version = 1"), read), ModeFileError::Ok);
    EXPECT_EQ(read, data);

    std::string crlf;
    // Every newline becomes CR LF, including the blank lines between sections.
    for (const char c : file)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    PcModeData crlfRead;
    ASSERT_EQ(ReadModeFileText(crlf, crlfRead), ModeFileError::Ok);
    EXPECT_EQ(crlfRead, data);

    // Without a byte-order mark, and with names in another case, as a hand-edited file may come.
    PcModeData plainRead;
    // substr(3) drops the three byte-order-mark bytes. Then one section name and one key are given
    // a different case.
    const std::string plain
        = Replaced(Replaced(file.substr(3), "[SingData]", "[SINGDATA]"), "sing =", "Sing =");
    ASSERT_EQ(ReadModeFileText(plain, plainRead), ModeFileError::Ok);
    EXPECT_EQ(plainRead, data);
}

TEST(ModeFile, WithoutModeSectionTheSingBlockIsCurrent)
{
    const std::string file = WriteModeFileText(PcModeFromBlocks(Filled(1, 1), Filled(2, 0), Filled(3, 1)));
    // Filled(1, 1) makes Disco active, so the written mode section reads "sing = false" and is cut
    // out whole.
    const std::string noMode = Replaced(file, "[mode]\nsing = false\n", "");
    ASSERT_EQ(noMode.find("[mode]"), std::string::npos);

    PcModeData read;
    ASSERT_EQ(ReadModeFileText(noMode, read), ModeFileError::Ok);
    // Without a mode section the reader takes Sing as active, and the Sing scene becomes the
    // current block.
    EXPECT_TRUE(read.singActive);
    EXPECT_EQ(SceneOf(BlocksForWrite(read).current), read.sing);
}

struct SingValue
{
    const char* stored;
    bool singActive;

    // PrintTo makes gtest show the stored word, not raw struct bytes, when it reports a case.
    friend void PrintTo(const SingValue& c, std::ostream* os) { *os << c.stored; }
};

class ModeFileSingFlag : public ::testing::TestWithParam<SingValue>
{
};

// SimpleIni's boolean with the default true: unknown words and an empty value mean Sing.
TEST_P(ModeFileSingFlag, ReadsAsASimpleIniBooleanDefaultingToSing)
{
    // Work mode 0 makes the file say "sing = true", which each case then replaces with its own
    // value.
    const std::string file = WriteModeFileText(PcModeFromBlocks(Filled(1, 0), Filled(2, 0), Filled(3, 1)));
    PcModeData read;
    ASSERT_EQ(
        ReadModeFileText(Replaced(file, "sing = true", std::string("sing = ") + GetParam().stored), read),
        ModeFileError::Ok);
    EXPECT_EQ(read.singActive, GetParam().singActive);
}

INSTANTIATE_TEST_SUITE_P(Values, ModeFileSingFlag,
    ::testing::Values(SingValue {"true", true}, SingValue {"false", false}, SingValue {"FALSE", false},
        SingValue {"0", false}, SingValue {"no", false}, SingValue {"off", false}, SingValue {"1", true},
        SingValue {"on", true}, SingValue {"", true}, SingValue {"maybe", true}));

struct BadFile
{
    // what names the case. from and to are the text to replace and its replacement, where
    // "SINGHEX" stands for the whole Sing hex value and "ONE-DIGIT-CHANGED" and "LOWER-CASE" stand
    // for values derived from it.
    const char* what;
    std::string from;
    std::string to;
    ModeFileError error;

    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }
};

class ModeFileRefusals : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(ModeFileRefusals, RefusedAndTheOutputKept)
{
    const ParamBlock sing = Filled(2, 0);
    // The current block equals the Sing image, so Sing is active and its data value is the hex of
    // sing.
    std::string file = WriteModeFileText(PcModeFromBlocks(sing, sing, Filled(3, 1)));
    const std::string singHex = ValueOf(file, "SingData");
    const std::string& from = GetParam().from == "SINGHEX" ? singHex : GetParam().from;
    std::string to = GetParam().to;
    if (to == "ONE-DIGIT-CHANGED")
        to = singHex.substr(0, 40) + (singHex[40] == '5' ? '6' : '5') + singHex.substr(41);
    else if (to == "LOWER-CASE") {
        to = singHex;
        // Lower-case hex holds the same bytes as the written value, yet the reader still refuses
        // it.
        std::transform(
            to.begin(), to.end(), to.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    }
    file = Replaced(file, from, to);

    PcModeData untouched;
    // The output is preset to values that no read of this file would give, so any partial write
    // into it shows in the comparison below.
    untouched.singActive = false;
    untouched.sing.fill(0x5A);
    PcModeData read = untouched;
    EXPECT_EQ(ReadModeFileText(file, read), GetParam().error);
    // A refused file must leave the output exactly as it was before the call.
    EXPECT_EQ(read, untouched);
}

namespace {

const std::string kJustACheckByte = ReferenceHex(std::span<const uint8_t>()); // "FF"
// 697 bytes is half of the 1394 parameter bytes that the 2790 digits carry, and it is still
// refused as short.
const std::string kHalfABlock = ReferenceHex(std::vector<uint8_t>(697, 0x11));

} // namespace

// Each case edits one written file in one of these ways: changed or lower-case Sing digits; an
// empty or missing DiscoData section; a Sing value that is too short; a version outside 1 and 2, a
// non-numeric version, or no version key. The lambda names each test after what.
INSTANTIATE_TEST_SUITE_P(Files, ModeFileRefusals,
    ::testing::Values(BadFile {"OneDigitChanged", "SINGHEX", "ONE-DIGIT-CHANGED", ModeFileError::BadSingText},
        BadFile {"LowerCaseHex", "SINGHEX", "LOWER-CASE", ModeFileError::BadSingText},
        BadFile {"EmptyDiscoData",
            "[DiscoData]\ndata = ", "[DiscoData]\ndata = \n[x]\ny = ", ModeFileError::BadDiscoText},
        BadFile {"NoDiscoData", "[DiscoData]", "[Other]", ModeFileError::BadDiscoText},
        BadFile {"JustACheckByte", "SINGHEX", kJustACheckByte, ModeFileError::ShortSingBlock},
        BadFile {"HalfABlock", "SINGHEX", kHalfABlock, ModeFileError::ShortSingBlock},
        BadFile {"Version3", "version = 2", "version = 3", ModeFileError::BadVersion},
        BadFile {"Version0", "version = 2", "version = 0", ModeFileError::BadVersion},
        BadFile {"VersionText", "version = 2", "version = two", ModeFileError::BadVersion},
        BadFile {"NoVersion", "version = 2", "release = 2", ModeFileError::BadVersion}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(ModeFile, GarbageAndEmptyTextsAreNoModeFiles)
{
    PcModeData read;
    // Text with no version key is refused as BadVersion, whether it is empty or garbage.
    EXPECT_EQ(ReadModeFileText("", read), ModeFileError::BadVersion);
    // The explicit length 18 keeps the leading NUL byte in the string, where a plain literal would
    // end.
    EXPECT_EQ(
        ReadModeFileText(std::string("\0\xFF\xFE[data]\nversion", 18), read), ModeFileError::BadVersion);
    // Only versions 1 and 2 count. Section and key names match in any case, and CR LF lines are
    // accepted.
    EXPECT_FALSE(HasModeFileVersion("[data]\nversion = 3\n"));
    EXPECT_TRUE(HasModeFileVersion("[DATA]\r\nVersion = 1\r\n"));
}

// A text longer than the parameters (up to 1414 bytes) is accepted, but what lies behind byte 1393
// never reaches the model: a recall keeps the PC's system rows, passwords and master volumes.
TEST(ModeFile, BytesBeyondTheParametersNeverReachTheModel)
{
    ParamBlock wide = Filled(9, 0);
    // Bytes past the parameters are set to 0xEE, so any of them that leaked into the model would
    // show.
    std::fill(wide.bytes.begin() + kEffectBytes, wide.bytes.end(), uint8_t {0xEE});
    // The value covers the whole kParamBlockSize block, which is longer than the kEffectBytes that
    // the writer puts out.
    const std::string wideHex = ReferenceHex(std::span<const uint8_t>(wide.bytes.data(), kParamBlockSize));
    std::string file = WriteModeFileText(PcModeFromBlocks(Filled(1, 0), Filled(1, 0), Filled(3, 1)));
    file = Replaced(file, ValueOf(file, "SingData"), wideHex);

    PcModeData read;
    ASSERT_EQ(ReadModeFileText(file, read), ModeFileError::Ok);
    EXPECT_EQ(read.sing, SceneOf(wide));

    ParamModel model;
    const std::array<uint8_t, 6> admin = {1, 2, 3, 4, 5, 6};
    const std::array<uint8_t, 4> key = {9, 8, 7, 6};
    // Passwords and music volume are set in the model before the import, so the loop below can see
    // that they survive it.
    model.StorePasswords(admin, key);
    model.SetParam(epi_Musicvolume, 44);
    const ParamBlock before = model.Current();

    const PcModeBlocks blocks = BlocksForWrite(read);
    model.ImportForWrite(blocks.current, blocks.sing, blocks.disco);

    // Every byte from kEffectBytes to the end of the block must be unchanged by the import.
    for (int offset = kEffectBytes; offset < kParamBlockSize; ++offset)
        ASSERT_EQ(
            model.Current().bytes[static_cast<size_t>(offset)], before.bytes[static_cast<size_t>(offset)])
            << "offset " << offset;
    EXPECT_EQ(model.GetParam(epi_Musicvolume), 44);
    // A parameter inside the effect bytes does come from the file.
    EXPECT_EQ(model.GetParam(epi_MicA_Vol), GetParam(epi_MicA_Vol, wide));
}
