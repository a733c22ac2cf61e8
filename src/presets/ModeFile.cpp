/*
 * Converts between a PC-mode preset and the INI text of a mode file, and between a preset and the
 * model's parameter blocks. A preset holds the parameter bytes of both scenes and which scene is
 * active. A save takes the active scene from the current block and the other scene from its image,
 * then encodes both. A load checks the version, then decodes Sing before Disco, and fills `out`
 * only when both succeed. BlocksForWrite turns a preset back into the three blocks a recall
 * writes.
 */
#include "presets/ModeFile.h"

#include "common/Ini/IniDocument.h"
#include "model/ParamModel.h"
#include "presets/BlockHex.h"

#include <algorithm>

namespace {

constexpr const char* kModeSection = "mode";
constexpr const char* kSingKey = "sing";
constexpr const char* kDataSection = "data";
constexpr const char* kVersionKey = "version";
constexpr const char* kSingSection = "SingData";
constexpr const char* kDiscoSection = "DiscoData";
constexpr const char* kBlockKey = "data";

SceneBytes SceneOf(const ParamBlock& block)
{
    SceneBytes scene {};
    // Takes only the first kEffectBytes bytes of the block; the rest of the block is not stored.
    std::copy_n(block.bytes.begin(), scene.size(), scene.begin());
    return scene;
}

ParamBlock BlockOf(const SceneBytes& scene)
{
    // The bytes behind the scene keep whatever a default ParamBlock holds.
    ParamBlock block;
    std::copy(scene.begin(), scene.end(), block.bytes.begin());
    return block;
}

bool IsKnownVersion(const IniDocument& doc)
{
    // A missing version reads as 0, so the file is refused.
    const long version = doc.GetInt(kDataSection, kVersionKey, 0);
    return version == 1 || version == 2;
}

enum class SceneRead { Ok, BadText, Short };

// Only the parameter bytes are taken; bytes a longer text holds beyond them are dropped.
SceneRead ReadScene(const IniDocument& doc, const char* section, SceneBytes& scene)
{
    DecodedBlockHex decoded;
    // A missing key gives an empty text, which DecodeBlockHex reports as Empty, so the scene
    // counts as BadText.
    const std::string text = doc.GetText(section, kBlockKey).value_or(std::string());
    if (DecodeBlockHex(text, decoded) != BlockHexError::Ok)
        return SceneRead::BadText;
    // A valid text of 1000 bytes is Short. Texts of 1394 up to 1414 bytes are accepted.
    if (decoded.count < scene.size())
        return SceneRead::Short;
    std::copy_n(decoded.bytes.begin(), scene.size(), scene.begin());
    return SceneRead::Ok;
}

} // namespace

PcModeData PcModeFromBlocks(
    const ParamBlock& current, const ParamBlock& singImage, const ParamBlock& discoImage)
{
    PcModeData data;
    // Only the low 7 bits count: 0x80 still means Sing, and 0x01 means Disco.
    data.singActive = (GetParam(epi_MainWorkMode, current) & 0x7F) == 0;
    data.sing = SceneOf(data.singActive ? current : singImage);
    data.disco = SceneOf(data.singActive ? discoImage : current);
    return data;
}

PcModeData PcModeFromModel(const ParamModel& model)
{
    return PcModeFromBlocks(model.Current(), model.SingImage(), model.DiscoImage());
}

PcModeBlocks BlocksForWrite(const PcModeData& data)
{
    PcModeBlocks blocks {
        BlockOf(data.singActive ? data.sing : data.disco), BlockOf(data.sing), BlockOf(data.disco)};
    return blocks;
}

std::string WriteModeFileText(const PcModeData& data)
{
    IniDocument doc;
    doc.SetBool(kModeSection, kSingKey, data.singActive);
    doc.SetInt(kDataSection, kVersionKey, kModeFileVersion);
    doc.SetText(kSingSection, kBlockKey, EncodeBlockHex(data.sing));
    doc.SetText(kDiscoSection, kBlockKey, EncodeBlockHex(data.disco));
    return doc.SaveToText();
}

ModeFileError ReadModeFileText(std::string_view text, PcModeData& out)
{
    IniDocument doc;
    doc.LoadText(text);
    if (!IsKnownVersion(doc))
        return ModeFileError::BadVersion;

    PcModeData data;
    // A file without mode/sing loads with Sing active.
    data.singActive = doc.GetBool(kModeSection, kSingKey, true);
    // Sing is checked first, so a file that is bad in both scenes reports the Sing error.
    switch (ReadScene(doc, kSingSection, data.sing)) {
    case SceneRead::BadText:
        return ModeFileError::BadSingText;
    case SceneRead::Short:
        return ModeFileError::ShortSingBlock;
    case SceneRead::Ok:
        break;
    }
    switch (ReadScene(doc, kDiscoSection, data.disco)) {
    case SceneRead::BadText:
        return ModeFileError::BadDiscoText;
    case SceneRead::Short:
        return ModeFileError::ShortDiscoBlock;
    case SceneRead::Ok:
        break;
    }
    // `out` is written only here, after both scenes have decoded.
    out = data;
    return ModeFileError::Ok;
}

// Checks only the version; the blocks are checked when the file is read.
bool HasModeFileVersion(std::string_view text)
{
    IniDocument doc;
    doc.LoadText(text);
    return IsKnownVersion(doc);
}
