/*
 * Keeps each box's settings as small text files, one subfolder per box named by a hash of the box
 * key, and reads them back. Save turns Settings into text with SnapshotText, writes it atomically
 * under a time-based id, then lists the folder again and deletes entries past the keep limit. List
 * and ListAll parse only the header lines of each file to build newest-first entries, while Load
 * and ReadSnapshotFile parse the whole file and decode both blocks. SnapshotText and
 * ReadSnapshotText define the one format both paths share: a magic line, then key=value lines.
 */
#include "compare/SnapshotStore.h"

#include "presets/AtomicFile.h"
#include "presets/BlockHex.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace vlxcompare {
namespace {

// The first line of every snapshot; ReadSnapshotText rejects text whose first line differs from it
// in any way, a trailing carriage return included.
constexpr const char* kMagic = "velvox-snapshot 1";
// A snapshot keeps each block up to the last catalogue row: never the passwords behind it.
constexpr size_t kSnapshotBlockBytes = kCatalogueBytes;
// ReadFile skips any file larger than this before reading a byte, so a stray large file with the
// snapshot extension is never loaded into memory.
constexpr std::uintmax_t kMaxSnapshotFileBytes = 64 * 1024;

// Each byte is XORed into the hash, which is then multiplied with unsigned 64-bit wraparound, so
// the same key text always gives the same folder name.
uint64_t Fnv1a(std::string_view text)
{
    uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Control characters and the '|' separator become spaces, so a name cannot add a separator of its
// own or put a newline into the one-line box= entry. The check is on the unsigned value, so bytes
// at or above 0x80 are kept.
std::string Clean(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == '|' ? ' ' : c);
    return out;
}

// "20261214-043005-123": sorts as the time does.
std::string IdTime(int64_t unixMs)
{
    // Example: unixMs 1000123 gives 1000 seconds and 123 ms, so the id is "19700101-001640-123";
    // every field has a fixed width.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1,
        utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMs % 1000));
    return text;
}

// The size is checked first, and any stat error or a file over the cap fails. On success `text`
// holds the raw bytes; on failure it is left as it was.
bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSnapshotFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Newest time comes first. Equal times fall back to the id in descending order, so "…-123-2",
// saved in the same millisecond, comes before "…-123".
bool NewestFirst(const SnapshotInfo& x, const SnapshotInfo& y)
{
    return x.unixMs != y.unixMs ? x.unixMs > y.unixMs : x.id > y.id;
}

// Only hex that decodes to exactly kSnapshotBlockBytes is accepted. The block is reset to a
// default ParamBlock before the copy, so the bytes behind the catalogue come from that default and
// not from what `block` held.
bool DecodeBlock(std::string_view hex, ParamBlock& block)
{
    DecodedBlockHex decoded;
    if (DecodeBlockHex(hex, decoded) != BlockHexError::Ok || decoded.count != kSnapshotBlockBytes)
        return false;
    block = ParamBlock {};
    std::copy_n(decoded.bytes.begin(), decoded.count, block.bytes.begin());
    return true;
}

} // namespace

// Example: address "usb" with names "Sing" and "Party" gives "usb|Sing|Party"; the order of
// modeNames is part of the key.
std::string BoxKey::Text() const
{
    std::string text = Clean(address);
    for (const std::string& name : modeNames)
        text += "|" + Clean(name);
    return text;
}

// Sixteen zero-padded hex digits plus the terminating NUL fit the 20-byte buffer, so every folder
// name is exactly 16 characters.
std::string BoxKey::FolderName() const
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a(Text())));
    return text;
}

// Each name is a fixed-width field. The copy is cut at the first NUL, or kept whole when there is
// none because find returns npos, and then trailing spaces are dropped. So "Club" padded with
// spaces or NULs gives "Club"; leading spaces stay.
BoxKey BoxKeyOf(std::string address, const DeviceModeNameTable& names)
{
    BoxKey key {std::move(address), {}};
    for (const DeviceModeName& name : names) {
        std::string text(name.data(), kDeviceModeNameChars);
        text.resize(std::min(text.find('\0'), text.size()));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        key.modeNames.push_back(text);
    }
    return key;
}

const char* StoreResultName(StoreResult result)
{
    switch (result) {
    case StoreResult::Ok:
        return "ok";
    case StoreResult::CannotWrite:
        return "cannot write";
    case StoreResult::NotFound:
        return "not found";
    case StoreResult::Damaged:
        return "damaged";
    }
    return "?";
}

// This uses the same UTC breakdown as IdTime but drops the milliseconds: 1000123 ms gives
// "1970-01-01 00:16:40".
std::string SnapshotTimeText(int64_t unixMs)
{
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
        utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Only the first kSnapshotBlockBytes of each block are written, so the file never carries the
// bytes behind the catalogue.
std::string SnapshotText(const BoxKey& box, const Settings& settings, int64_t unixMs)
{
    std::string text = kMagic;
    text += "\nbox=" + box.Text();
    text += "\ntime=" + std::to_string(unixMs);
    text += std::string("\nactive=") + (settings.singActive ? "sing" : "disco");
    text += "\nsing="
        + EncodeBlockHex(std::span<const uint8_t>(settings.sing.bytes.data(), kSnapshotBlockBytes));
    text += "\ndisco="
        + EncodeBlockHex(std::span<const uint8_t>(settings.disco.bytes.data(), kSnapshotBlockBytes));
    text += "\n";
    return text;
}

// After the magic line, lines without '=' and unknown keys are skipped, and a repeated key keeps
// its last value. All five keys must be present and valid. With `settings` null the blocks are not
// decoded at all. `info` receives only box and time, never id or path, and is written only on
// success.
bool ReadSnapshotText(std::string_view text, SnapshotInfo& info, Settings* settings)
{
    std::string_view rest = text;
    auto nextLine = [&rest]() {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
        return line;
    };
    if (nextLine() != kMagic)
        return false;
    SnapshotInfo read;
    Settings blocks;
    bool haveTime = false, haveActive = false, haveSing = false, haveDisco = false, haveBox = false;
    while (!rest.empty()) {
        const std::string_view line = nextLine();
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (key == "box") {
            read.box = std::string(value);
            haveBox = true;
        } else if (key == "time") {
            const std::string digits(value);
            char* end = nullptr;
            read.unixMs = std::strtoll(digits.c_str(), &end, 10);
            // The time is valid only when the whole value is consumed as a decimal and is not
            // negative; "12a" or an empty value fails.
            haveTime = !digits.empty() && end != nullptr && *end == '\0' && read.unixMs >= 0;
        } else if (key == "active") {
            haveActive = value == "sing" || value == "disco";
            // A value other than "sing" or "disco" leaves the key missing; any value except "sing"
            // makes Disco active.
            blocks.singActive = value == "sing";
        } else if (key == "sing") {
            haveSing = settings == nullptr || DecodeBlock(value, blocks.sing);
        } else if (key == "disco") {
            haveDisco = settings == nullptr || DecodeBlock(value, blocks.disco);
        }
    }
    if (!(haveTime && haveActive && haveSing && haveDisco && haveBox))
        return false;
    // A snapshot holds both blocks up to the catalogue's end, so the system rows count as known,
    // unlike a PC-mode file.
    blocks.hasSystemRows = true;
    info.box = read.box;
    info.unixMs = read.unixMs;
    if (settings != nullptr)
        *settings = blocks;
    return true;
}

// A keep count of zero is raised to one, so a save never deletes every snapshot of its box.
SnapshotStore::SnapshotStore(std::filesystem::path folder, size_t keepPerBox)
    : m_folder(std::move(folder))
    , m_keep(std::max<size_t>(keepPerBox, 1))
{ }

StoreResult SnapshotStore::Save(
    const BoxKey& box, const Settings& settings, int64_t unixMs, SnapshotInfo* saved) const
{
    // Creates the box's folder on the first save; a failure here returns before anything is
    // written.
    const std::filesystem::path folder = m_folder / box.FolderName();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return StoreResult::CannotWrite;
    // Two connects within one millisecond keep two snapshots.
    std::string id = IdTime(unixMs);
    // If the id is taken, "-2", "-3", … are tried after the time part until a name is free. An
    // error from exists ends the search with the current id.
    for (int n = 2; std::filesystem::exists(folder / (id + kSnapshotExtension), ec); ++n)
        id = IdTime(unixMs) + "-" + std::to_string(n);
    const std::filesystem::path path = folder / (id + kSnapshotExtension);
    if (!WriteFileAtomically(path, SnapshotText(box, settings, unixMs)))
        return StoreResult::CannotWrite;
    if (saved != nullptr)
        *saved = SnapshotInfo {id, unixMs, box.Text(), path};

    // Pruning lists the folder again after the write, newest first, and deletes from index m_keep
    // on, so the m_keep newest by time survive. A failed removal is ignored and Save still returns
    // Ok.
    std::vector<SnapshotInfo> all = ListFolder(folder);
    for (size_t i = m_keep; i < all.size(); ++i)
        std::filesystem::remove(all[i].path, ec); // a file that stays is removed by a later save
    return StoreResult::Ok;
}

std::vector<SnapshotInfo> SnapshotStore::ListFolder(const std::filesystem::path& folder) const
{
    std::vector<SnapshotInfo> list;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields an empty list. An error while advancing
    // stops the scan with what was found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != kSnapshotExtension || !it->is_regular_file(ec))
            continue;
        std::string text;
        SnapshotInfo info;
        // Only the header is parsed here, so a file whose block hex is bad still appears in the
        // list and later fails in Load as Damaged.
        if (!ReadFile(path, text) || !ReadSnapshotText(text, info, nullptr))
            continue;
        // The id and path come from the file's own name, not from its content.
        info.id = path.stem().string();
        info.path = path;
        list.push_back(std::move(info));
    }
    std::sort(list.begin(), list.end(), NewestFirst);
    return list;
}

std::vector<SnapshotInfo> SnapshotStore::List(const BoxKey& box) const
{
    return ListFolder(m_folder / box.FolderName());
}

std::vector<SnapshotInfo> SnapshotStore::ListAll() const
{
    std::vector<SnapshotInfo> all;
    std::error_code ec;
    // Every subfolder is treated as one box's folder. Their lists are merged and sorted again, so
    // the result is newest first across all boxes.
    for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec))
            continue;
        std::vector<SnapshotInfo> one = ListFolder(it->path());
        all.insert(all.end(), one.begin(), one.end());
    }
    std::sort(all.begin(), all.end(), NewestFirst);
    return all;
}

StoreResult SnapshotStore::Load(const SnapshotInfo& info, Settings& out) const
{
    std::error_code ec;
    // Existence is checked first, so a deleted file reports NotFound and any other read or parse
    // failure reports Damaged.
    if (!std::filesystem::exists(info.path, ec))
        return StoreResult::NotFound;
    return ReadSnapshotFile(info.path, out) ? StoreResult::Ok : StoreResult::Damaged;
}

bool ReadSnapshotFile(const std::filesystem::path& path, Settings& out)
{
    std::string text;
    SnapshotInfo read;
    // Parses into a local Settings, so `out` changes only when the whole file, both blocks
    // included, reads correctly.
    Settings settings;
    if (!ReadFile(path, text) || !ReadSnapshotText(text, read, &settings))
        return false;
    out = settings;
    return true;
}

} // namespace vlxcompare
