// Fuzz entry over the mode-file reader: the INI document loaded from the file's bytes and the
// block hex texts in it. Input: a whole mode file. Whatever it holds, the reader must neither crash
// nor accept a file that does not write back to the same preset, and the hex decoder must only
// accept the one canonical text of what it decodes.
#include "presets/BlockHex.h"
#include "presets/ModeFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    PcModeData read;
    const ModeFileError error = ReadModeFileText(text, read);
    if (error == ModeFileError::Ok) {
        if (!HasModeFileVersion(text))
            std::abort();
        PcModeData again;
        if (ReadModeFileText(WriteModeFileText(read), again) != ModeFileError::Ok || !(again == read))
            std::abort();
    }

    DecodedBlockHex decoded;
    if (DecodeBlockHex(text, decoded) == BlockHexError::Ok) {
        if (decoded.count > kMaxBlockHexBytes
            || EncodeBlockHex(std::span<const uint8_t>(decoded.bytes.data(), decoded.count)) != text)
            std::abort();
    } else if (decoded.count != 0) {
        std::abort();
    }
    return 0;
}
