/*
 * Runs each velvoxctl command against the box and prints its result as text lines or as one JSON
 * document. Each Run function checks its arguments first and returns ExitCode::Usage before any
 * link is made, so bad input sends nothing. Only then does it open a BoxLink through io.makeLink,
 * read or write, close the link and print from the link's model. Writes are staged per group and
 * flushed group by group by WriteGroups. With io.verify, VerifyRows or a command's own check reads
 * the box back and returns Refused on a mismatch; link failures map through ExitCodeOf, and diff
 * returns Differ when the sides differ.
 */
#include "cli/Commands.h"

#include "common/Link/BoxText.h"
#include "common/Link/WifiForm.h"
#include "compare/Compare.h"
#include "compare/SnapshotStore.h"
#include "eqtext/EqText.h"
#include "model/PageBindings.h"
#include "model/ParamCatalogue.h"
#include "model/ParamFacts.h"
#include "model/VolumeLimits.h"
#include "presets/AtomicFile.h"
#include "presets/ModeFile.h"
#include "presets/PcModeFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vlxcli {

namespace {

using json = nlohmann::ordered_json;

// Every JSON document starts from this, so "schema" is its first key; ordered_json prints keys in
// the order they are inserted, so the key order below is the printed order.
json Document()
{
    return json {{"schema", kJsonSchema}};
}

// Two-space indent and a closing newline; each command prints at most one document on success.
void Print(CommandIo& io, const json& doc)
{
    io.out << doc.dump(2) << "\n";
}

// The raw number and its worded form side by side; the text comes from ParamValueText and may be
// empty.
json ValueJson(int row, const ParamBlock& block)
{
    return json {{"value", GetParam(row, block)}, {"text", ParamValueText(row, block)}};
}

// NAME=VALUE (TEXT), or NAME=VALUE for a row without a text.
std::string ValueLine(int row, const ParamBlock& block)
{
    // g_ParamDesc is indexed by catalogue row, so `row` must be a valid row; callers pass rows
    // from FindParamByName, a binding or AllParamFacts. A row valued 12 whose text reads "on"
    // gives "NAME=12 (on)".
    std::string line = std::string(g_ParamDesc[static_cast<size_t>(row)].name) + "="
        + std::to_string(GetParam(row, block));
    if (const std::string text = ParamValueText(row, block); !text.empty())
        line += " (" + text + ")";
    return line;
}

// On failure the link is dropped and `code` holds Open's exit code for the caller to return as it
// is; on success `code` is Ok and the open link is returned, and the caller closes it.
std::unique_ptr<BoxLink> Connect(CommandIo& io, ExitCode& code)
{
    std::unique_ptr<BoxLink> link = io.makeLink();
    code = link->Open(io.err);
    if (code != ExitCode::Ok)
        return nullptr;
    return link;
}

// Base-10 from_chars over the whole view: "42" gives 42, while "", "42x", " 42" and "+42" give
// nullopt, as does a number too big for long. "-3" is accepted here and rejected by the callers'
// range checks.
std::optional<long> ParseWhole(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // text.empty() is tested after from_chars, which on an empty range reports invalid_argument
    // anyway; any unconsumed tail also fails.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// min 0, max 200 and no flags give "0..200"; with flags 255 it becomes "0..200 (with flag bits
// 0xFF)", the hex in upper case.
std::string RangeText(const ParamRange& range)
{
    std::string text = std::to_string(range.min) + ".." + std::to_string(range.max);
    if (range.flags != 0)
        text += " (with flag bits 0x" + [&] {
            std::ostringstream hex;
            hex << std::hex << std::uppercase << range.flags;
            return hex.str();
        }() + ")";
    return text;
}

// One checked NAME=VALUE; `name` is kept as the user typed it (a catalogue name or an alias) and
// `value` is stored as uint16_t once it has passed the range check.
struct Assignment
{
    std::string name;
    int row;
    uint16_t value;
};

// NAME=VALUE pairs, every one checked before anything is sent; `rowOf` resolves a name (the
// catalogue's, or a command's own aliases). Prints every fault; false when there was one.
bool ParseAssignments(CommandIo& io, const std::vector<std::string>& args,
    const std::function<std::optional<int>(std::string_view)>& rowOf, std::vector<Assignment>& out)
{
    // Every argument is checked even after a fault, so one run lists all bad arguments; `out`
    // still collects the good ones, and callers drop them when false comes back.
    bool good = true;
    for (const std::string& arg : args) {
        // Split at the first '=': "A=1=2" has the name "A" and the value "1=2", which ParseWhole
        // rejects.
        const size_t equals = arg.find('=');
        if (equals == std::string::npos) {
            io.err << "velvoxctl: " << arg << ": expected NAME=VALUE\n";
            good = false;
            continue;
        }
        const std::string name = arg.substr(0, equals);
        const std::optional<int> row = rowOf(name);
        if (!row) {
            io.err << "velvoxctl: unknown parameter " << name << " (velvoxctl list shows every name)\n";
            good = false;
            continue;
        }
        // The same rule get and dump keep: rows the box does not report are never written by hand
        // either.
        if (!FactsOf(*row).readFromBox) {
            io.err << "velvoxctl: " << name << " is the box's own bookkeeping: it is not set by hand\n";
            good = false;
            continue;
        }
        const std::optional<long> value = ParseWhole(std::string_view(arg).substr(equals + 1));
        const ParamRange& range = FactsOf(*row).range;
        // The negative test comes before the cast to uint32_t, since -1 would otherwise wrap to
        // 4294967295 before Contains sees it.
        if (!value || *value < 0 || !range.Contains(static_cast<uint32_t>(*value))) {
            io.err << "velvoxctl: " << arg << ": the value is not a whole number in " << RangeText(range)
                   << "\n";
            good = false;
            continue;
        }
        // Arguments stay in the order given, repeats included; the callers decide which value of a
        // repeated row counts.
        out.push_back(Assignment {name, *row, static_cast<uint16_t>(*value)});
    }
    return good;
}

// Writes rows through the link's parameter sender (CMD_SET_PARAMS frames of at most 11 records),
// one flush per group, so that a group reaches the box before the next one.
LinkResult WriteGroups(BoxLink& link, const std::vector<std::vector<RowValue>>& groups)
{
    // Each group is staged with SetParamDeferred and then flushed, so the next group's rows are
    // staged only after this group has been sent. The first failing flush returns at once: earlier
    // groups are already on the box and later ones are never sent.
    for (const std::vector<RowValue>& group : groups) {
        for (const RowValue& row : group)
            link.Model().SetParamDeferred(row.index, row.value);
        if (const LinkResult result = link.Facade().Sender().Flush(); !result)
            return result;
    }
    // Reached only when every group's flush succeeded.
    return LinkStatus::Ok;
}

// For a write that failed after some frames may have gone out; the box is not rolled back, so the
// message points the user at get.
void SayPartlyWritten(CommandIo& io, const char* what, LinkResult result)
{
    io.err << "velvoxctl: " << what << " failed part way: " << Describe(result)
           << "; the box may hold some of the new values (velvoxctl get shows what it holds)\n";
}

// Reads the box back and checks it holds every written value. Prints each that it does not.
ExitCode VerifyRows(CommandIo& io, BoxLink& link, const std::vector<RowValue>& written)
{
    // Without --verify the box is not read back and the write counts as done.
    if (!io.verify)
        return ExitCode::Ok;
    // ReadAll replaces the model's values with what the box reports, so the comparison below is
    // against the box and not against what was staged.
    if (const LinkResult read = link.ReadAll(); !read) {
        io.err << "velvoxctl: the values were sent, but reading them back failed: " << Describe(read) << "\n";
        return ExitCodeOf(read);
    }
    ExitCode code = ExitCode::Ok;
    // `written` must hold each row once with its final value, or an overwritten earlier value
    // would show as a false mismatch; every mismatch is printed and any one of them makes the
    // result Refused.
    for (const RowValue& row : written) {
        const uint16_t held = link.Model().GetParam(row.index);
        if (held != row.value) {
            io.err << "velvoxctl: " << g_ParamDesc[static_cast<size_t>(row.index)].name << ": the box holds "
                   << held << ", not " << row.value << "\n";
            code = ExitCode::Refused;
        }
    }
    return code;
}

// The rows of the assignments, and their results, as `set` and `volume-limit` print them.
void PrintRows(CommandIo& io, BoxLink& link, const std::vector<int>& rows)
{
    // The values come from the model's current block as the write, or the verifying read, left it;
    // callers have closed the link by now but the model stays readable through it.
    const ParamBlock& block = link.Model().Current();
    if (io.json) {
        json doc = Document();
        doc["parameters"] = json::object();
        for (const int row : rows)
            doc["parameters"][g_ParamDesc[static_cast<size_t>(row)].name] = ValueJson(row, block);
        // Tells a script whether the printed values were read back from the box or are the model's
        // after the write.
        doc["verified"] = io.verify;
        Print(io, doc);
        return;
    }
    for (const int row : rows)
        io.out << ValueLine(row, block) << "\n";
}

// True when the row is either member of any FilterMultiplier binding; it scans the whole binding
// table on each call.
bool IsMultiplierRow(int row)
{
    return std::any_of(AllBindings().begin(), AllBindings().end(), [row](const Binding& b) {
        return b.rule == BindingRule::FilterMultiplier && (b.first == row || b.second == row);
    });
}

// The size is taken before reading so an oversized or missing file is refused without being read;
// a directory or a missing path makes file_size report an error.
bool ReadFileText(const std::string& path, std::string& text)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxModeFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading to the end leaves eof and fail set, which is normal; only bad() marks a read error.
    return !in.bad();
}

// The words for each refusal of the Wi-Fi form; Ok and NothingToWrite have no message and give an
// empty string.
const char* WifiCheckText(WifiFormCheck check)
{
    switch (check) {
    case WifiFormCheck::NoName:
        return "the network name is empty";
    case WifiFormCheck::NameIllegal:
        return "the network name may hold printable ASCII characters only";
    case WifiFormCheck::NameTooLong:
        return "the network name is too long for the box: at most 20 bytes (a Chinese character takes 2)";
    case WifiFormCheck::NoPassword:
        return "the password is empty";
    case WifiFormCheck::PasswordIllegal:
        return "the password may hold printable ASCII characters only";
    case WifiFormCheck::PasswordTooLong:
        return "the password is too long for the box: at most 18 characters";
    case WifiFormCheck::NoAddress:
        return "--ip wants an IPv4 address such as 192.168.1.23";
    case WifiFormCheck::NoPort:
        return "--port wants a number 1 ... 65535";
    case WifiFormCheck::Ok:
    case WifiFormCheck::NothingToWrite:
        break;
    }
    return "";
}

// Ok on a USB link; on a Wi-Fi link it prints the reason and returns Usage. Callers call it only
// once OnWifi() is true, so there it always refuses.
ExitCode RequireUsb(CommandIo& io, BoxLink& link)
{
    if (!link.OnWifi())
        return ExitCode::Ok;
    io.err << "velvoxctl: the box's Wi-Fi module is set over USB only (leave out --wifi)\n";
    return ExitCode::Usage;
}

// The form is checked before a link exists, so a bad name or password never reaches the box.
// OnWifi() is asked before Open, so a Wi-Fi link is never opened for this. WriteWifiSettings' int
// is read as -1 for no answer (NoBox), 0 for refused (Refused) and any other value as success. The
// link is closed before the answer is judged, so it is closed in all three cases.
ExitCode WriteWifi(CommandIo& io, const WifiFormInput& input, const char* mode, const std::string& shownName)
{
    WifiRequest request;
    const WifiFormCheck check = CheckWifiForm(input, request);
    if (check != WifiFormCheck::Ok) {
        io.err << "velvoxctl: " << WifiCheckText(check) << "\n";
        return ExitCode::Usage;
    }
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = io.makeLink();
    if (link->OnWifi())
        return RequireUsb(io, *link);
    // Open's exit code is stored and tested in one step; anything but Ok ends the write with that
    // code.
    if (code = link->Open(io.err); code != ExitCode::Ok)
        return code;
    const int result = link->Facade().WriteWifiSettings(request);
    link->Close();
    if (result == -1) {
        io.err << "velvoxctl: the box did not answer the Wi-Fi settings\n";
        return ExitCode::NoBox;
    }
    if (result == 0) {
        io.err << "velvoxctl: the box's Wi-Fi module refused the settings\n";
        return ExitCode::Refused;
    }
    // The password is never printed, logged or put into the JSON document.
    if (io.json) {
        json doc = Document();
        doc["mode"] = mode;
        // shownName is the network name as the user typed it, not the encoded form sent to the
        // box.
        doc["name"] = shownName;
        Print(io, doc);
    } else {
        io.out << "wifi " << mode << " " << shownName << ": set\n";
    }
    return ExitCode::Ok;
}

// Position n of kAliases names row n of VolumeLimitRows(), so both lists must stay in the same
// order: "mic-limit" sits at position 3 and resolves to VolumeLimitRows()[3].param. The catalogue
// name of the same row is accepted as well, and any other name gives nullopt.
std::optional<int> VolumeLimitRowOf(std::string_view name)
{
    static constexpr std::array<const char*, kVolumeLimitRows> kAliases
        = {"music-start", "music-limit", "mic-start", "mic-limit", "effect-start", "effect-limit"};
    for (int n = 0; n < kVolumeLimitRows; ++n) {
        const int param = VolumeLimitRows()[static_cast<size_t>(n)].param;
        if (name == kAliases[static_cast<size_t>(n)] || name == g_ParamDesc[static_cast<size_t>(param)].name)
            return param;
    }
    return std::nullopt;
}

// The reverse lookup: the position of a parameter row within VolumeLimitRows(), or -1.
// RunVolumeLimit passes only rows VolumeLimitRowOf returned, so it always finds one.
int VolumeLimitIndexOf(int param)
{
    for (int n = 0; n < kVolumeLimitRows; ++n) {
        if (VolumeLimitRows()[static_cast<size_t>(n)].param == param)
            return n;
    }
    return -1;
}

// --- peq: the report of an EQ text import, worded for the terminal ---------------------------------

std::optional<eqtext::Channel> PeqChannel(CommandIo& io, const std::string& name)
{
    // On an unknown name every channel name from AllChannels() is listed on err, so the user sees
    // what is accepted.
    if (const std::optional<eqtext::Channel> channel = eqtext::ChannelByName(name))
        return channel;
    io.err << "velvoxctl: unknown channel " << name << "; the channels are";
    for (const eqtext::ChannelInfo& info : eqtext::AllChannels())
        io.err << " " << info.name;
    io.err << "\n";
    return std::nullopt;
}

// The file whole, or false when it cannot be read or is larger than an EQ text file can be.
bool ReadEqTextFile(CommandIo& io, const std::string& path, std::string& bytes)
{
    // is_regular_file turns away directories, devices and missing paths before file_size is asked.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const auto size = regular ? std::filesystem::file_size(path, error) : 0;
    if (!regular || error) {
        io.err << "velvoxctl: " << path << " cannot be read\n";
        return false;
    }
    // The size is checked before reading so a large file is never read into memory.
    if (size > eqtext::kMaxTextBytes) {
        io.err << "velvoxctl: " << path << " is " << size << " bytes; an EQ text file is at most "
               << eqtext::kMaxTextBytes << " bytes\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        io.err << "velvoxctl: " << path << " cannot be read\n";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is checked again after reading, which covers a file that grew after its size was
    // taken.
    if (in.bad() || bytes.size() > eqtext::kMaxTextBytes) {
        io.err << "velvoxctl: " << path << " cannot be read\n";
        return false;
    }
    return true;
}

// printf-style fixed notation: Fixed(3.14159, 2) gives "3.14" and Fixed(62.5, 0) gives "62" or
// "63" as printf rounds.
std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

// Always signed: Signed(2.5, 1) gives "+2.5" and Signed(-3, 1) gives "-3.0".
std::string Signed(double value, int decimals)
{
    std::string text = Fixed(value, decimals);
    // "-0.00" reads as an error where there is none.
    if (text.find_first_not_of("-0.") == std::string::npos)
        text = Fixed(0.0, decimals);
    return text.front() == '-' ? text : "+" + text;
}

// One decimal below 1 kHz and none above: 62.5 gives "62.5 Hz" and 1234.4 gives "1234 Hz".
std::string HzText(double hz)
{
    return Fixed(hz, hz < 1000.0 ? 1 : 0) + " Hz";
}

// Numbers for the JSON document, at the precision the box's tables have.
double Rounded(double value, int decimals)
{
    // Rounded(1.23456, 2): scale 100, 123.456 rounds to 123, giving 1.23.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // A negative value that rounds to zero yields -0.0, which compares equal to 0.0 and so is
    // returned as 0.0, keeping "-0" out of the JSON.
    return rounded == 0.0 ? 0.0 : rounded;
}

// Only 1, 2 and 3 have a name; every other mode, 0 included, is shown as "BYPASS".
const char* ModeName(int mode)
{
    switch (mode) {
    case 1:
        return "peak";
    case 2:
        return "low shelf";
    case 3:
        return "high shelf";
    default:
        return "BYPASS";
    }
}

// Indices 0 to 4 pick from kTypes; any other index, negatives included, falls to the fixed
// filter's name.
const char* FilterTypeName(int type)
{
    static constexpr std::array<const char*, 5> kTypes
        = {"Bessel 24dB", "Butterworth 24dB", "Link Riley 24dB", "User 12dB", "User 24dB"};
    if (type < 0 || type >= static_cast<int>(kTypes.size()))
        return "Butterworth 12dB"; // echo and reverb: one fixed filter
    return kTypes[static_cast<size_t>(type)];
}

// The stable identifiers of the JSON "outcome" field, kept apart from the worded report LineText
// gives.
const char* OutcomeName(eqtext::LineOutcome outcome)
{
    switch (outcome) {
    case eqtext::LineOutcome::Band:
        return "band";
    case eqtext::LineOutcome::BypassedBand:
        return "bypassed-band";
    case eqtext::LineOutcome::Filter:
        return "filter";
    case eqtext::LineOutcome::Merged:
        return "merged";
    case eqtext::LineOutcome::Dropped:
        return "dropped";
    case eqtext::LineOutcome::Preamp:
        return "preamp";
    case eqtext::LineOutcome::Ignored:
        return "ignored";
    case eqtext::LineOutcome::Malformed:
        return "malformed";
    }
    return "";
}

// JSON "target" identifiers; None has no identifier and gives an empty string.
const char* TargetName(eqtext::Target target)
{
    switch (target) {
    case eqtext::Target::Band:
        return "band";
    case eqtext::Target::HighPass:
        return "hpf";
    case eqtext::Target::LowPass:
        return "lpf";
    case eqtext::Target::None:
        break;
    }
    return "";
}

// JSON "reason" identifiers for dropped lines; None gives an empty string.
const char* DropReasonName(eqtext::DropReason reason)
{
    switch (reason) {
    case eqtext::DropReason::NoBandLeft:
        return "no-band-left";
    case eqtext::DropReason::TypeNotHeld:
        return "type-not-held";
    case eqtext::DropReason::FrequencyOutOfRange:
        return "frequency-out-of-range";
    case eqtext::DropReason::NoFilterLeft:
        return "no-filter-left";
    case eqtext::DropReason::FilterOff:
        return "filter-off";
    case eqtext::DropReason::None:
        break;
    }
    return "";
}

// The terminal wording of the same reasons DropReasonName gives as identifiers.
const char* DropReasonText(eqtext::DropReason reason)
{
    switch (reason) {
    case eqtext::DropReason::NoBandLeft:
        return "more filters than the channel has bands";
    case eqtext::DropReason::TypeNotHeld:
        return "the box has no band of this type";
    case eqtext::DropReason::FrequencyOutOfRange:
        return "the frequency is outside the box's range";
    case eqtext::DropReason::NoFilterLeft:
        return "the channel has one filter of this kind";
    case eqtext::DropReason::FilterOff:
        return "an OFF filter";
    case eqtext::DropReason::None:
        break;
    }
    return "";
}

// `detail` carries the token the parser stopped at, so the message shows it; an issue this switch
// does not name reads "does not read".
std::string IssueText(const eqtext::ParsedLine& line)
{
    switch (line.issue) {
    case eqtext::LineIssue::MissingState:
        return "ON or OFF missing";
    case eqtext::LineIssue::UnknownType:
        return "unknown type " + line.detail;
    case eqtext::LineIssue::MissingNumber:
        return line.detail + " without a number";
    case eqtext::LineIssue::NotANumber:
        return "not a number: " + line.detail;
    case eqtext::LineIssue::NotFinite:
        return "not a finite number: " + line.detail;
    case eqtext::LineIssue::UnknownField:
        return "unknown field " + line.detail;
    case eqtext::LineIssue::MissingFrequency:
        return "no Fc";
    case eqtext::LineIssue::MissingGain:
        return "no Gain";
    case eqtext::LineIssue::MissingQ:
        return "no Q or BW Oct";
    case eqtext::LineIssue::FrequencyNotPositive:
        return "frequency not above 0";
    case eqtext::LineIssue::GainAbsurd:
        return "gain beyond \u00b1100 dB";
    case eqtext::LineIssue::QAbsurd:
        return "Q, bandwidth or slope out of range: " + line.detail;
    case eqtext::LineIssue::DuplicateField:
        return line.detail + " given twice";
    case eqtext::LineIssue::None:
        break;
    }
    return "does not read";
}

std::string PlaceText(const eqtext::LineResult& line)
{
    // Bands are 0-based in the result and 1-based on screen: band 0 prints as "band 1". Any target
    // but Band and HighPass prints as "LPF".
    if (line.target == eqtext::Target::Band)
        return "band " + std::to_string(line.band + 1);
    return line.target == eqtext::Target::HighPass ? "HPF" : "LPF";
}

// What the box will hold for a placed line, and how far that is from the file.
std::string HeldText(const eqtext::LineResult& line)
{
    // For a band this reads like "1000 Hz -3.0 dB Q 1.41 peak (error +2.0 Hz, +0.05 dB, Q -0.01)";
    // frequency and gain errors carry one and two decimals, the Q error two.
    std::string text = HzText(line.boxFrequency);
    std::string error = Signed(line.FrequencyError(), 1) + " Hz";
    if (line.target == eqtext::Target::Band) {
        text += " " + Signed(line.boxGain, 1) + " dB Q " + Fixed(line.boxQ, 2) + " " + ModeName(line.mode);
        error += ", " + Signed(line.GainError(), 2) + " dB";
    } else {
        text += " " + Fixed(line.boxSlope, 0) + " dB/oct Q " + Fixed(line.boxQ, 2) + " "
            + FilterTypeName(line.filterType);
        // A changed slope is reported only when it differs, for example "slope 18 -> 24 dB/oct";
        // filters have no gain error.
        if (line.fileSlope != line.boxSlope)
            error += ", slope " + Fixed(line.fileSlope, 0) + " -> " + Fixed(line.boxSlope, 0) + " dB/oct";
    }
    error += ", Q " + Signed(line.QError(), 2);
    return text + " (error " + error + ")";
}

// One line of the report, after "line N: ".
std::string LineText(const eqtext::LineResult& line)
{
    // Band and Filter lines show where they landed and what the box will hold; Merged lines only
    // point back, since the line above carries the values.
    switch (line.outcome) {
    case eqtext::LineOutcome::Band:
    case eqtext::LineOutcome::Filter:
        return PlaceText(line) + ": " + HeldText(line);
    case eqtext::LineOutcome::BypassedBand:
        return PlaceText(line) + ": " + HeldText(line) + "; OFF in the file: kept as a bypassed band";
    case eqtext::LineOutcome::Merged:
        return PlaceText(line) + ": the second section of the 24 dB/oct filter above";
    case eqtext::LineOutcome::Dropped:
        return std::string("dropped: ") + DropReasonText(line.reason);
    case eqtext::LineOutcome::Preamp:
        return "preamp " + Signed(line.line.preamp, 1) + " dB: the box has no place for it";
    case eqtext::LineOutcome::Malformed:
        return "not read: " + IssueText(line.line);
    case eqtext::LineOutcome::Ignored:
        // An ignored line says why when it can: a comment, an empty slot, or the parser's own
        // detail.
        if (line.line.kind == eqtext::LineKind::Comment)
            return "ignored (comment)";
        if (line.line.kind == eqtext::LineKind::EmptySlot)
            return "ignored (empty slot)";
        if (!line.line.detail.empty())
            return "ignored (" + line.line.detail + ")";
        return "ignored";
    }
    return "";
}

json LineJson(const eqtext::LineResult& line)
{
    // Every line gets its number, its raw text and an outcome identifier; what else it carries
    // depends on the outcome.
    json doc {{"line", line.line.number}, {"text", line.line.text}, {"outcome", OutcomeName(line.outcome)}};
    // Merged counts as placed, so it gets a target and band, but the check further down leaves out
    // its file, box and error values, which belong to the line above.
    const bool placed = line.outcome == eqtext::LineOutcome::Band
        || line.outcome == eqtext::LineOutcome::BypassedBand || line.outcome == eqtext::LineOutcome::Filter
        || line.outcome == eqtext::LineOutcome::Merged;
    if (placed) {
        doc["target"] = TargetName(line.target);
        if (line.target == eqtext::Target::Band)
            doc["band"] = line.band + 1;
    }
    // Frequencies and gains carry 2 decimals, Q 3, slopes none. Bands carry gain and mode; filters
    // carry slope and type, with no slope error.
    if (placed && line.outcome != eqtext::LineOutcome::Merged) {
        const bool band = line.target == eqtext::Target::Band;
        json file {{"frequency", Rounded(line.fileFrequency, 2)}};
        json box {{"frequency", Rounded(line.boxFrequency, 2)}};
        json error {{"frequency", Rounded(line.FrequencyError(), 2)}};
        if (band) {
            file["gain"] = Rounded(line.fileGain, 2);
            box["gain"] = Rounded(line.boxGain, 2);
            error["gain"] = Rounded(line.GainError(), 2);
        } else {
            file["slope"] = Rounded(line.fileSlope, 0);
            box["slope"] = Rounded(line.boxSlope, 0);
        }
        file["q"] = Rounded(line.fileQ, 3);
        box["q"] = Rounded(line.boxQ, 3);
        error["q"] = Rounded(line.QError(), 3);
        if (band)
            box["mode"] = ModeName(line.mode);
        else
            box["type"] = FilterTypeName(line.filterType);
        doc["file"] = std::move(file);
        doc["box"] = std::move(box);
        doc["error"] = std::move(error);
    }
    // Only dropped lines carry a reason identifier; every line carries the same worded message the
    // text report prints.
    if (line.outcome == eqtext::LineOutcome::Dropped)
        doc["reason"] = DropReasonName(line.reason);
    doc["message"] = LineText(line);
    return doc;
}

void PrintImportReport(
    CommandIo& io, const std::string& channel, const eqtext::ImportResult& result, bool applied)
{
    // The result's bands are 0-based; they are shifted once here so both the JSON and the text
    // show 1-based numbers.
    std::vector<int> bypassed;
    for (const int band : result.bypassedBands)
        bypassed.push_back(band + 1);
    if (io.json) {
        json doc = Document();
        doc["channel"] = channel;
        json lines = json::array();
        for (const eqtext::LineResult& line : result.lines)
            lines.push_back(LineJson(line));
        doc["lines"] = std::move(lines);
        doc["bypassed"] = bypassed;
        // null rather than 0 when the file has no preamp line, so a 0 dB preamp stays
        // distinguishable from none.
        doc["preamp"] = result.hasPreamp ? json(Rounded(result.preamp, 2)) : json(nullptr);
        doc["applied"] = applied;
        Print(io, doc);
        return;
    }
    for (const eqtext::LineResult& line : result.lines)
        io.out << "line " << line.line.number << ": " << LineText(line) << "\n";
    io.out << "bands set to BYPASS:";
    // For bands 3 and 4 the line reads "bands set to BYPASS: 3, 4"; an empty list reads " none".
    if (bypassed.empty())
        io.out << " none";
    for (size_t i = 0; i < bypassed.size(); ++i)
        io.out << (i == 0 ? " " : ", ") << bypassed[i];
    io.out << "\n";
    if (result.highPassKept)
        io.out << "HPF: not in the file, left as it is\n";
    if (result.lowPassKept)
        io.out << "LPF: not in the file, left as it is\n";
    if (result.hasPreamp)
        io.out << "preamp: " << Signed(result.preamp, 1) << " dB, not written: the box has no preamp\n";
    else
        io.out << "preamp: none in the file\n";
    if (result.eqBypassed)
        io.out << "note: the channel's EQ PASS is on: the bands sound once it is off\n";
    if (result.replacedBytes)
        io.out << "note: some bytes of the file are not valid text and show as U+FFFD\n";
    // The closing line tells whether the box was written and, with --verify, read back, or that
    // this was a dry run.
    if (applied)
        io.out << channel << ": written to the box" << (io.verify ? " and read back" : "") << "\n";
    else
        io.out << "dry run: nothing written (--apply writes it)\n";
}

// --- diff: the sides and the lines ---------------------------------------------------------------

struct DiffSide
{
    // Kept as typed for messages and the summary; a `fromBox` side gets its settings from the box
    // read in RunDiff, the others from ResolveDiffSide.
    std::string label; // as given: box, slot:N, snapshot:ID or a file
    bool fromBox = false;
    vlxcompare::Settings settings;
};

std::string SnapshotFolderText(const CommandIo& io)
{
    // Used in messages, so an unknown folder is still worded rather than shown as an empty path.
    return io.snapshotFolder.empty() ? std::string("velvox's data folder (no HOME is set)")
                                     : io.snapshotFolder.string();
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a prefix longer than the text simply fails to match.
    return text.substr(0, prefix.size()) == prefix;
}

// Makes one side's settings, or prints why it cannot be had (false: exit 2, nothing sent).
bool ResolveDiffSide(CommandIo& io, DiffSide& side)
{
    // Labels are tried as "box", then "slot:", then "snapshot:", and anything else is a file path,
    // so a file called box has to be given with a path such as ./box.
    const std::string& label = side.label;
    if (label == "box") {
        side.fromBox = true;
        return true;
    }
    if (StartsWith(label, "slot:")) {
        // "slot:3" parses 3; "slot:", "slot:x" and "slot:17" get the numbering message.
        const std::optional<long> slot = ParseWhole(std::string_view(label).substr(5));
        if (!slot || *slot < 1 || *slot > kDeviceModeSlots) {
            io.err << "velvoxctl: " << label << ": device modes are numbered 1 ... 16\n";
            return false;
        }
        // The box hands out a device mode only by recalling it, which replaces what it plays; a
        // diff never changes the box.
        io.err
            << "velvoxctl: " << label << ": the box cannot show a device mode without recalling it, which "
            << "replaces its live settings, so diff does not read it. If that is acceptable: velvoxctl mode "
            << "recall " << *slot << " && velvoxctl save mode" << *slot << ".vxm, then diff that file\n";
        // A valid slot still fails: the message gives the recall-and-save commands as the way to
        // diff a device mode through a file.
        return false;
    }
    if (StartsWith(label, "snapshot:")) {
        const std::string id = label.substr(9);
        std::vector<vlxcompare::SnapshotInfo> found;
        // With no folder or an empty ID ("snapshot:") nothing is listed, and the not-found message
        // follows.
        if (!io.snapshotFolder.empty() && !id.empty()) {
            const vlxcompare::SnapshotStore store(io.snapshotFolder);
            for (const vlxcompare::SnapshotInfo& info : store.ListAll()) {
                // The ID is matched exactly across the snapshots of every box in the store, which
                // is how two hits can arise.
                if (info.id == id)
                    found.push_back(info);
            }
        }
        if (found.empty()) {
            io.err << "velvoxctl: no snapshot " << id << " in " << SnapshotFolderText(io)
                   << "; velvoxctl snapshots lists the IDs\n";
            return false;
        }
        if (found.size() > 1) {
            // IDs are times to the millisecond, unique per box: two boxes connected within the same one.
            io.err << "velvoxctl: snapshot " << id << " was taken of " << found.size()
                   << " boxes at once; move the other boxes' folders out of " << SnapshotFolderText(io)
                   << " to tell them apart\n";
            return false;
        }
        // A new store on the same folder loads the one match into this side's settings.
        const vlxcompare::StoreResult loaded
            = vlxcompare::SnapshotStore(io.snapshotFolder).Load(found.front(), side.settings);
        if (loaded != vlxcompare::StoreResult::Ok) {
            io.err << "velvoxctl: snapshot " << id
                   << " cannot be read: " << vlxcompare::StoreResultName(loaded) << "\n";
            return false;
        }
        return true;
    }
    std::string why;
    // Anything else is read as a settings file; `why` holds ReadSettingsFile's reason when it
    // fails.
    if (!vlxcompare::ReadSettingsFile(label, side.settings, why)) {
        io.err << "velvoxctl: " << label << ": " << why << "\n";
        return false;
    }
    return true;
}

// A part of a name as the pages show it: without the "&&" of a mnemonic and a trailing colon.
std::string NamePart(const char* text)
{
    // A null pointer gives an empty part instead of a crash on the std::string constructor.
    std::string part = text != nullptr ? text : "";
    // Each "&&" loses one '&', and the search resumes past the kept one: "A&&B" gives "A&B",
    // "&&&&" gives "&&".
    for (size_t at = part.find("&&"); at != std::string::npos; at = part.find("&&", at + 1))
        part.erase(at, 1);
    // Trailing colons and spaces go: "Gain: " gives "Gain".
    while (!part.empty() && (part.back() == ':' || part.back() == ' '))
        part.pop_back();
    return part;
}

// "Music · HPF · Frequency (L)": the engine's name with the page always first ("General" for the
// rows of no page) and without the scene, which the line gives in front.
std::string DiffRowName(const vlxcompare::DiffRow& row)
{
    std::string name = row.name;
    // Each suffix is removed at most once, " [Sing]" first, and only when the name is longer than
    // the suffix, so a name that is only the suffix is kept.
    for (const char* suffix : {" [Sing]", " [Disco]"}) {
        const std::string_view tail(suffix);
        if (name.size() > tail.size() && std::string_view(name).substr(name.size() - tail.size()) == tail)
            name.resize(name.size() - tail.size());
    }
    // Rows of kNoPage get their PageTitle and a middle dot in front; other rows keep the engine's
    // name as it stands after the scene suffix goes.
    if (row.page == kNoPage)
        name = std::string(vlxcompare::PageTitle(row.page)) + " \xC2\xB7 " + name; // " · "
    return name;
}

json DiffRowJson(const vlxcompare::DiffRow& row)
{
    // Any scene other than Sing and Disco is reported as "both".
    const char* scene = row.scene == vlxcompare::Scene::Sing ? "sing"
        : row.scene == vlxcompare::Scene::Disco              ? "disco"
                                                             : "both";
    std::string caption = NamePart(row.caption);
    // A band row's caption gets its 1-based band number in front: band 2 gives "Band 3 ...".
    if (row.band >= 0)
        caption = "Band " + std::to_string(row.band + 1) + " " + caption;
    // "parameter" is the catalogue name, the same one get and set accept, so a script can feed a
    // difference back to set.
    return json {{"scene", scene}, {"page", vlxcompare::PageTitle(row.page)}, {"group", NamePart(row.group)},
        {"caption", caption},
        {"channel", row.channel != nullptr ? json(NamePart(row.channel)) : json(nullptr)},
        {"name", DiffRowName(row)}, {"parameter", g_ParamDesc[static_cast<size_t>(row.row)].name},
        {"a", {{"value", row.valueA}, {"text", row.textA}}},
        {"b", {{"value", row.valueB}, {"text", row.textB}}}};
}

// "2 differences between box and room8.vxm (Sing 1, Disco 1)".
std::string DiffSummary(
    const std::vector<vlxcompare::DiffRow>& rows, const std::string& a, const std::string& b)
{
    if (rows.empty())
        return "no differences between " + a + " and " + b;
    // perScene is indexed by the scene's value, and names[] below lists both, Sing and Disco in
    // that order, so the two must agree with the Scene enumerators' values 0, 1 and 2.
    size_t perScene[3] = {0, 0, 0};
    for (const vlxcompare::DiffRow& row : rows)
        ++perScene[static_cast<size_t>(row.scene)];
    // Two Sing rows and one Disco row give "3 differences between box and a.vxm (Sing 2, Disco
    // 1)"; scenes with no rows are left out of the parentheses.
    std::string text = std::to_string(rows.size()) + (rows.size() == 1 ? " difference" : " differences")
        + " between " + a + " and " + b + " (";
    const char* names[3] = {"both scenes", "Sing", "Disco"};
    bool first = true;
    for (size_t n = 0; n < 3; ++n) {
        if (perScene[n] == 0)
            continue;
        text += (first ? "" : ", ") + std::string(names[n]) + " " + std::to_string(perScene[n]);
        first = false;
    }
    return text + ")";
}
} // namespace

// --- list ------------------------------------------------------------------------------------------

ExitCode RunList(CommandIo& io)
{
    // Each page's channels are collected by matching PageChannels() entries on the page index; the
    // parameters follow in AllParamFacts() order.
    if (io.json) {
        json doc = Document();
        json pages = json::array();
        for (const PageInfo& page : AllPages()) {
            json channels = json::array();
            for (const PageChannel& channel : PageChannels()) {
                if (channel.page == page.index)
                    channels.push_back(channel.name);
            }
            pages.push_back(
                {{"index", page.index}, {"caption", page.defaultTabName}, {"channels", channels}});
        }
        doc["pages"] = pages;
        json parameters = json::array();
        for (const ParamFacts& f : AllParamFacts()) {
            parameters.push_back({{"name", f.name}, {"page", f.pageCaption}, {"group", f.group},
                {"caption", f.caption}, {"channel", f.channel}, {"band", f.band}, {"min", f.range.min},
                {"max", f.range.max}, {"flags", f.range.flags}, {"flag", f.flagName}, {"unit", f.unit}});
        }
        doc["parameters"] = parameters;
        Print(io, doc);
        return ExitCode::Ok;
    }
    io.out << "# pages:";
    // Pages print 1-based: index 0 shows as "1=" and its tab name.
    for (const PageInfo& page : AllPages())
        io.out << " " << page.index + 1 << "=" << page.defaultTabName;
    io.out << "\n# name\tpage\tgroup\tcaption\tchannel\tband\trange\tunit\n";
    // One tab-separated line per parameter, matching the header above; the band column is 1-based
    // or empty when the row has no band.
    for (const ParamFacts& f : AllParamFacts()) {
        io.out << f.name << "\t" << f.pageCaption << "\t" << f.group << "\t" << f.caption << "\t" << f.channel
               << "\t" << (f.band >= 0 ? std::to_string(f.band + 1) : std::string()) << "\t"
               << RangeText(f.range) << "\t" << f.unit << "\n";
    }
    return ExitCode::Ok;
}

// --- get / set / dump ------------------------------------------------------------------------------

ExitCode RunGet(CommandIo& io, const std::vector<std::string>& names)
{
    // Every name is checked before the box is reached; one bad name fails the whole command with
    // Usage and no link is made.
    std::vector<int> rows;
    bool good = true;
    for (const std::string& name : names) {
        // A known row that is not read from the box gets its own message instead of the
        // unknown-name one.
        if (const std::optional<int> row = FindParamByName(name); row && !FactsOf(*row).readFromBox) {
            io.err << "velvoxctl: " << name << " is the box's own bookkeeping: the box never reports it\n";
            good = false;
        } else if (row) {
            rows.push_back(*row);
        } else {
            io.err << "velvoxctl: unknown parameter " << name << " (velvoxctl list shows every name)\n";
            good = false;
        }
    }
    if (!good)
        return ExitCode::Usage;
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // The values come from the model as the open left it, so the link can close before printing.
    link->Close();
    const ParamBlock& block = link->Model().Current();
    if (io.json) {
        json doc = Document();
        doc["parameters"] = json::object();
        for (const int row : rows)
            doc["parameters"][g_ParamDesc[static_cast<size_t>(row)].name] = ValueJson(row, block);
        Print(io, doc);
    } else {
        for (const int row : rows)
            io.out << ValueLine(row, block) << "\n";
    }
    return ExitCode::Ok;
}

ExitCode RunSet(CommandIo& io, const std::vector<std::string>& args)
{
    std::vector<Assignment> assignments;
    // FindParamByName resolves names, so set accepts catalogue names only, unlike volume-limit's
    // aliases.
    if (!ParseAssignments(io, args, FindParamByName, assignments))
        return ExitCode::Usage;
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // A filter's multiplier goes to the box ahead of its frequency index, as the window writes them
    // (one ascending flush would put FREQ before Multiple).
    std::vector<std::vector<RowValue>> groups(2);
    std::vector<RowValue> written;
    std::vector<int> rows;
    for (const Assignment& a : assignments) {
        // Group 0 holds the multiplier rows and group 1 the rest, so WriteGroups flushes every
        // multiplier before any frequency index.
        groups[IsMultiplierRow(a.row) ? 0 : 1].push_back(RowValue {a.row, a.value});
        written.push_back(RowValue {a.row, a.value});
        // `rows` keeps each row once, in the order first given, for printing; `written` keeps
        // every assignment.
        if (std::find(rows.begin(), rows.end(), a.row) == rows.end())
            rows.push_back(a.row);
    }
    // The last value given for a row is the one it keeps.
    std::vector<RowValue> expected;
    // Walking `written` backwards keeps the last value of each row: "A=1 B=2 A=3" gives A=3 then
    // B=2, and A=1 is skipped.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (std::none_of(
                expected.begin(), expected.end(), [&](const RowValue& r) { return r.index == it->index; }))
            expected.push_back(*it);
    }
    // A failed flush may leave the earlier group on the box; the message says so and the link's
    // code is returned.
    if (const LinkResult result = WriteGroups(*link, groups); !result) {
        SayPartlyWritten(io, "set", result);
        return ExitCodeOf(result);
    }
    // VerifyRows' code is stored and tested at once; with --verify off it is always Ok.
    if (code = VerifyRows(io, *link, expected); code != ExitCode::Ok)
        return code;
    link->Close();
    PrintRows(io, *link, rows);
    return ExitCode::Ok;
}

ExitCode RunDump(CommandIo& io, const std::string& scene)
{
    // An empty scene means both; any other value is refused before a link is made.
    if (!scene.empty() && scene != "sing" && scene != "disco") {
        io.err << "velvoxctl: --scene takes sing or disco\n";
        return ExitCode::Usage;
    }
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    link->Close();
    const ParamModel& model = link->Model();
    // The active scene is taken from the main work mode row as the model holds it after the open.
    const bool singActive = (model.GetParam(epi_MainWorkMode) & 0x7F) == 0;
    // The active scene's values are the working block the box plays; the other one is its image.
    const ParamBlock& sing = singActive ? model.Current() : model.SingImage();
    const ParamBlock& disco = singActive ? model.DiscoImage() : model.Current();
    std::vector<std::pair<const char*, const ParamBlock*>> scenes;
    // Sing is listed before disco, in both the text and the JSON.
    if (scene.empty() || scene == "sing")
        scenes.emplace_back("sing", &sing);
    if (scene.empty() || scene == "disco")
        scenes.emplace_back("disco", &disco);
    if (io.json) {
        json doc = Document();
        doc["active"] = singActive ? "sing" : "disco";
        doc["scenes"] = json::object();
        for (const auto& [name, block] : scenes) {
            json values = json::object();
            for (const ParamFacts& f : AllParamFacts()) {
                // Only rows the box reports are dumped, the same rule get and set keep.
                if (f.readFromBox)
                    values[f.name] = ValueJson(f.row, *block);
            }
            doc["scenes"][name] = std::move(values);
        }
        Print(io, doc);
        return ExitCode::Ok;
    }
    std::string text;
    for (const auto& [name, block] : scenes) {
        // The [sing] and [disco] headers appear only when both scenes are printed, so a one-scene
        // dump stays plain NAME=VALUE lines.
        if (scenes.size() > 1)
            text += std::string("[") + name + "]\n";
        for (const ParamFacts& f : AllParamFacts()) {
            if (f.readFromBox)
                text += ValueLine(f.row, *block) + "\n";
        }
    }
    // The whole text is built first and written in one go.
    io.out << text;
    return ExitCode::Ok;
}

// --- save / load -----------------------------------------------------------------------------------

ExitCode RunSave(CommandIo& io, const std::string& file)
{
    // An empty file name is refused before the box is reached.
    if (file.empty()) {
        io.err << "velvoxctl: save needs a file name\n";
        return ExitCode::Usage;
    }
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    link->Close();
    // The file is built from the model as the open filled it, both scenes and which one is active.
    const PcModeData data = PcModeFromModel(link->Model());
    // WriteFileAtomically either replaces the file whole or reports failure, which ends the
    // command with Usage after the box was read.
    if (!WriteFileAtomically(file, WriteModeFileText(data))) {
        io.err << "velvoxctl: " << file << " cannot be written\n";
        return ExitCode::Usage;
    }
    if (io.json) {
        json doc = Document();
        doc["saved"] = file;
        doc["active"] = data.singActive ? "sing" : "disco";
        Print(io, doc);
    } else {
        io.out << "saved " << file << "\n";
    }
    return ExitCode::Ok;
}

ExitCode RunLoad(CommandIo& io, const std::string& file)
{
    std::string text;
    // The file is read and parsed before a link is made, so an unreadable or non-mode file sends
    // nothing.
    if (!ReadFileText(file, text)) {
        io.err << "velvoxctl: " << file << " cannot be read\n";
        return ExitCode::Usage;
    }
    PcModeData data;
    if (ReadModeFileText(text, data) != ModeFileError::Ok) {
        io.err << "velvoxctl: " << file << " is not a PC-mode file\n";
        return ExitCode::Usage;
    }
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // The program's PC-mode recall: both scenes into the working block, the box told it came from
    // the PC; the model keeps the PC's master volumes as it takes the preset in.
    const PcModeBlocks blocks = BlocksForWrite(data);
    // All three blocks go in one WriteBlocks call to the working block slot; a failure may leave
    // part of them on the box.
    if (const LinkResult result = link->Facade().WriteBlocks(
            blocks.current, blocks.sing, blocks.disco, kWorkingBlockSlot, kPcModeWriteNotify);
        !result) {
        SayPartlyWritten(io, "load", result);
        return ExitCodeOf(result);
    }
    if (io.verify) {
        // Copies of the images are taken before ReadAll, which replaces the model's values with
        // the box's.
        const ParamBlock sing = link->Model().SingImage();
        const ParamBlock disco = link->Model().DiscoImage();
        if (const LinkResult read = link->ReadAll(); !read) {
            io.err << "velvoxctl: the file was sent, but reading the box back failed: " << Describe(read)
                   << "\n";
            return ExitCodeOf(read);
        }
        const auto same = [](const ParamBlock& a, const ParamBlock& b) {
            // Only the first kEffectBytes bytes of each scene image are compared.
            return std::equal(a.bytes.begin(), a.bytes.begin() + kEffectBytes, b.bytes.begin());
        };
        // Either scene differing makes the load Refused, after the write itself went through.
        if (!same(sing, link->Model().SingImage()) || !same(disco, link->Model().DiscoImage())) {
            io.err << "velvoxctl: the box does not hold the file's settings after the load\n";
            return ExitCode::Refused;
        }
    }
    link->Close();
    if (io.json) {
        json doc = Document();
        doc["loaded"] = file;
        doc["verified"] = io.verify;
        Print(io, doc);
    } else {
        io.out << "loaded " << file << "\n";
    }
    return ExitCode::Ok;
}

// --- device modes ----------------------------------------------------------------------------------

ExitCode RunModeList(CommandIo& io)
{
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // The names are read after the open and before the link closes; a failure returns the link's
    // code.
    if (const LinkResult result = link->Facade().ReadModeNames(); !result) {
        io.err << "velvoxctl: reading the device modes failed: " << Describe(result) << "\n";
        return ExitCodeOf(result);
    }
    link->Close();
    const ParamModel& model = link->Model();
    // `current` is 0-based like the slots; both print 1-based, the current slot marked with '*' in
    // the text.
    const int current = model.CurrentDeviceMode();
    json modes = json::array();
    for (int slot = 0; slot < kDeviceModeSlots; ++slot) {
        const DeviceModeName& raw = model.DeviceModeNames()[static_cast<size_t>(slot)];
        const std::string name = ShownModeName(std::string_view(raw.data(), raw.size()));
        if (io.json)
            modes.push_back({{"slot", slot + 1}, {"name", name}, {"current", slot == current}});
        else
            io.out << (slot == current ? "*" : " ") << slot + 1 << "\t" << name << "\n";
    }
    if (io.json) {
        json doc = Document();
        doc["current"] = current + 1;
        doc["modes"] = modes;
        Print(io, doc);
    }
    return ExitCode::Ok;
}

ExitCode RunModeRecall(CommandIo& io, int slot)
{
    // Slots are 1 to 16 for the user and 0 to 15 for the facade, so slot - 1 is passed.
    if (slot < 1 || slot > kDeviceModeSlots) {
        io.err << "velvoxctl: device modes are numbered 1 ... 16\n";
        return ExitCode::Usage;
    }
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    if (const LinkResult result = link->Facade().RecallMode(slot - 1); !result) {
        io.err << "velvoxctl: recalling device mode " << slot << " failed: " << Describe(result) << "\n";
        return ExitCodeOf(result);
    }
    link->Close();
    if (io.json) {
        json doc = Document();
        doc["recalled"] = slot;
        Print(io, doc);
    } else {
        io.out << "recalled device mode " << slot << "\n";
    }
    return ExitCode::Ok;
}

ExitCode RunModeSave(CommandIo& io, int slot, const std::string& name)
{
    if (slot < 1 || slot > kDeviceModeSlots) {
        io.err << "velvoxctl: device modes are numbered 1 ... 16\n";
        return ExitCode::Usage;
    }
    std::string bytes;
    // The name is checked and turned into box bytes before a link is made, so a bad name sends
    // nothing.
    switch (PrepareBoxName(name, kBoxModeNameChars, bytes)) {
    case BoxNameCheck::Empty:
        io.err << "velvoxctl: the name is empty\n";
        return ExitCode::Usage;
    case BoxNameCheck::IllegalCharacters:
        io.err << "velvoxctl: a device mode's name may hold printable ASCII characters only\n";
        return ExitCode::Usage;
    case BoxNameCheck::Ok:
        break;
    }
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // As in the program: the box keeps device modes only for its administrator.
    if (!link->Facade().IsAdminMode()) {
        io.err << "velvoxctl: the box is in user mode: switch it to administrator mode (velvox, main menu) "
                  "to save device modes\n";
        return ExitCode::Refused;
    }
    // Saving and naming are two requests; a naming failure is reported apart because the slot
    // already holds the saved settings by then.
    if (const LinkResult result = link->Facade().SaveToModeSlot(slot - 1); !result) {
        io.err << "velvoxctl: saving device mode " << slot << " failed: " << Describe(result) << "\n";
        return ExitCodeOf(result);
    }
    if (const LinkResult result = link->Facade().NameModeSlot(bytes, slot - 1); !result) {
        io.err << "velvoxctl: device mode " << slot
               << " was saved, but naming it failed: " << Describe(result) << "\n";
        return ExitCodeOf(result);
    }
    link->Close();
    if (io.json) {
        json doc = Document();
        doc["saved"] = slot;
        // The prepared box bytes are printed, not the name as typed, so the output shows what the
        // box holds.
        doc["name"] = bytes;
        Print(io, doc);
    } else {
        io.out << "saved device mode " << slot << " " << bytes << "\n";
    }
    return ExitCode::Ok;
}

// --- the box's Wi-Fi module ------------------------------------------------------------------------

ExitCode RunWifiShow(CommandIo& io)
{
    std::unique_ptr<BoxLink> link = io.makeLink();
    // A Wi-Fi link is refused before it is opened.
    if (link->OnWifi())
        return RequireUsb(io, *link);
    if (const ExitCode code = link->Open(io.err); code != ExitCode::Ok)
        return code;
    LinkFacade& facade = link->Facade();
    const uint8_t state = facade.ReadWifiState();
    // The scan list's result is checked; the state byte is taken as it comes, and a nonzero state
    // means a network is joined.
    const LinkResult scanned = facade.ReadWifiScanList();
    if (!scanned) {
        io.err << "velvoxctl: reading the Wi-Fi module failed: " << Describe(scanned) << "\n";
        return ExitCodeOf(scanned);
    }
    // The joined network's name is asked for only when the state says there is one; otherwise it
    // stays empty.
    const std::string current = state != 0 ? DecodeBoxText(facade.ReadWifiCurrent()) : std::string();
    link->Close();
    std::vector<std::string> networks;
    // The scan list is read from the facade after the link has closed. Entries whose first byte is
    // NUL are empty slots and are skipped; strnlen bounds each name to its entry so a name filling
    // the entry with no terminator still ends there.
    for (const auto& entry : facade.WifiScanList()) {
        if (entry[0] != '\0')
            networks.push_back(
                DecodeBoxText(std::string_view(entry.data(), strnlen(entry.data(), entry.size()))));
    }
    if (io.json) {
        json doc = Document();
        doc["connected"] = state != 0;
        doc["network"] = current;
        doc["networks"] = networks;
        Print(io, doc);
        return ExitCode::Ok;
    }
    // The current network is named only when connected; the network list follows, one per indented
    // line, and an empty scan prints a bare "networks:".
    io.out << "state: " << (state != 0 ? "connected to " + current : std::string("on no network")) << "\n";
    io.out << "networks:";
    for (const std::string& network : networks)
        io.out << "\n  " << network;
    io.out << "\n";
    return ExitCode::Ok;
}

ExitCode RunWifiAp(CommandIo& io, const std::string& name, const std::string& password)
{
    WifiFormInput input;
    // Access point mode; an empty password leaves apPasswordOn false, and the name goes to the
    // form as typed for CheckWifiForm to judge.
    input.mode = 0;
    input.apName = name;
    input.apPasswordOn = !password.empty();
    input.apPassword = password;
    return WriteWifi(io, input, "ap", name);
}

ExitCode RunWifiStation(CommandIo& io, const std::string& name, const std::string& password,
    const std::optional<std::string>& ip, const std::optional<std::string>& port)
{
    WifiFormInput input;
    input.mode = 1;
    input.stationConnected = false;
    // The station name is trimmed and encoded to box text before the form check sees it.
    input.stationName = EncodeBoxText(TrimBoxInput(name));
    input.stationPassword = password;
    // --ip and --port are all or nothing: one without the other is refused before the box is
    // reached.
    if (ip || port) {
        if (!ip || !port) {
            io.err << "velvoxctl: --ip and --port go together\n";
            return ExitCode::Usage;
        }
        input.setIp = true;
        std::string_view rest = *ip;
        // The address is split at dots into ipFields. If ipFields holds four entries, "10.0.1"
        // fills three, leaves the fourth empty and breaks; "1.2.3.4.5" leaves "5" in `rest`.
        for (size_t i = 0; i < input.ipFields.size(); ++i) {
            const size_t dot = rest.find('.');
            input.ipFields[i] = std::string(rest.substr(0, dot));
            rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
            if (dot == std::string_view::npos && i + 1 < input.ipFields.size())
                break; // too few fields: the empty ones fail the check
        }
        // Clearing the first field makes CheckWifiForm refuse an address with too many parts, as
        // it does the empty fields of too few.
        if (!rest.empty())
            input.ipFields[0].clear(); // too many fields
        input.port = *port;
    }
    return WriteWifi(io, input, "sta", name);
}

// --- key lock, volume limits -----------------------------------------------------------------------

ExitCode RunLock(CommandIo& io, bool locked)
{
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // The lock is sent once; without --verify the command reports success on the send alone.
    if (const LinkResult result = link->Facade().SetKeyLock(locked); !result) {
        io.err << "velvoxctl: setting the key lock failed: " << Describe(result) << "\n";
        return ExitCodeOf(result);
    }
    if (io.verify) {
        if (const LinkResult read = link->ReadAll(); !read) {
            io.err << "velvoxctl: the key lock was sent, but reading it back failed: " << Describe(read)
                   << "\n";
            return ExitCodeOf(read);
        }
        // After ReadAll the facade reports the box's lock state, and a mismatch is Refused.
        if (link->Facade().IsKeyLocked() != locked) {
            io.err << "velvoxctl: the box's keys are still " << (locked ? "unlocked" : "locked") << "\n";
            return ExitCode::Refused;
        }
    }
    link->Close();
    if (io.json) {
        json doc = Document();
        doc["locked"] = locked;
        Print(io, doc);
    } else {
        io.out << (locked ? "keys locked" : "keys unlocked") << "\n";
    }
    return ExitCode::Ok;
}

ExitCode RunVolumeLimit(CommandIo& io, const std::vector<std::string>& args)
{
    std::vector<Assignment> assignments;
    // VolumeLimitRowOf accepts the six aliases and the matching catalogue names only; every other
    // row is refused here.
    if (!ParseAssignments(io, args, VolumeLimitRowOf, assignments))
        return ExitCode::Usage;
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // The volume limit window's rule, move by move on the box's values: a start stops at its
    // limit, a limit below its start takes the start down first; then the master volumes above
    // their new limits come down to them.
    ParamBlock block = link->Model().Current();
    std::vector<std::vector<RowValue>> groups;
    std::vector<int> rows;
    for (const Assignment& a : assignments) {
        std::vector<RowValue> move = VolumeLimitMove(VolumeLimitIndexOf(a.row), a.value, block);
        for (const RowValue& row : move) {
            // Each move is stored into the copy so the next assignment, and the lowering after the
            // loop, work from it.
            StoreParam(row.index, row.value, block);
            if (std::find(rows.begin(), rows.end(), row.index) == rows.end())
                rows.push_back(row.index);
        }
        // A move with nothing to change adds no group, so no empty flush is sent for it.
        if (!move.empty())
            groups.push_back(std::move(move));
        // The assigned row is printed even when its move was empty.
        if (std::find(rows.begin(), rows.end(), a.row) == rows.end())
            rows.push_back(a.row);
    }
    // The master volumes are checked against the limits as all assignments left them, and their
    // lowering goes last as a group of its own.
    std::vector<RowValue> lowered = VolumesLoweredToLimits(block);
    for (const RowValue& row : lowered) {
        StoreParam(row.index, row.value, block);
        rows.push_back(row.index);
    }
    if (!lowered.empty())
        groups.push_back(std::move(lowered));
    if (const LinkResult result = WriteGroups(*link, groups); !result) {
        SayPartlyWritten(io, "volume-limit", result);
        return ExitCodeOf(result);
    }
    std::vector<RowValue> expected;
    // The expected values are the copy's final ones, so a row moved twice is checked against its
    // last value.
    for (const int row : rows)
        expected.push_back(RowValue {row, GetParam(row, block)});
    if (code = VerifyRows(io, *link, expected); code != ExitCode::Ok)
        return code;
    link->Close();
    PrintRows(io, *link, rows);
    return ExitCode::Ok;
}

// --- peq -------------------------------------------------------------------------------------------

ExitCode RunPeqExport(CommandIo& io, const std::string& channelName)
{
    // An unknown channel is refused before a link is made.
    const std::optional<eqtext::Channel> channel = PeqChannel(io, channelName);
    if (!channel)
        return ExitCode::Usage;
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    link->Close();
    // The export text comes from the model's current block as the open left it; in JSON it is
    // carried as one string.
    const std::string text = eqtext::Export(*channel, link->Model().Current());
    if (io.json) {
        json doc = Document();
        doc["channel"] = channelName;
        doc["text"] = text;
        Print(io, doc);
    } else {
        io.out << text;
    }
    return ExitCode::Ok;
}

ExitCode RunPeqImport(CommandIo& io, const std::string& file, const std::string& channelName, bool apply)
{
    // The channel and the file are both checked before the box is reached.
    const std::optional<eqtext::Channel> channel = PeqChannel(io, channelName);
    if (!channel)
        return ExitCode::Usage;
    std::string bytes;
    if (!ReadEqTextFile(io, file, bytes))
        return ExitCode::Usage;
    ExitCode code = ExitCode::Ok;
    std::unique_ptr<BoxLink> link = Connect(io, code);
    if (!link)
        return code;
    // The report is of the box as it is now: the bands the file does not use and the filters it
    // leaves alone depend on what the box holds.
    const eqtext::ImportResult result = eqtext::Import(bytes, *channel, link->Model().Current());
    // A dry run closes the link without writing and prints the same report with applied false.
    if (!apply) {
        link->Close();
        PrintImportReport(io, channelName, result, false);
        return ExitCode::Ok;
    }
    // A filter's multiplier goes to the box ahead of its frequency index, as the window writes
    // them (one ascending flush would put FREQ before Multiple).
    std::vector<std::vector<RowValue>> groups(2);
    std::vector<RowValue> expected;
    for (const RowValue& row : result.rows) {
        // Multiplier rows go to group 0 so they are flushed before the frequency rows in group 1.
        groups[IsMultiplierRow(row.index) ? 0 : 1].push_back(row);
        // A row written twice keeps its first slot in `expected` with the later value: [X=5, Y=1,
        // X=7] gives X=7, Y=1.
        const auto held = std::find_if(
            expected.begin(), expected.end(), [&](const RowValue& r) { return r.index == row.index; });
        if (held == expected.end())
            expected.push_back(row);
        else
            held->value = row.value; // the last value written is the one the row keeps
    }
    if (const LinkResult written = WriteGroups(*link, groups); !written) {
        SayPartlyWritten(io, "peq import", written);
        return ExitCodeOf(written);
    }
    if (code = VerifyRows(io, *link, expected); code != ExitCode::Ok)
        return code;
    link->Close();
    // The report printed after a write is the one made before it, from the box's values at import
    // time.
    PrintImportReport(io, channelName, result, true);
    return ExitCode::Ok;
}

// --- diff / snapshots --------------------------------------------------------------------------------

ExitCode RunDiff(CommandIo& io, const std::string& a, const std::string& b)
{
    // Side 0 is A and side 1 is B; A's values print on the left of each difference.
    DiffSide sides[2];
    // Both sides are checked before the box is reached: a bad file, slot or snapshot sends nothing.
    for (int n = 0; n < 2; ++n) {
        sides[n].label = n == 0 ? a : b;
        if (!ResolveDiffSide(io, sides[n]))
            return ExitCode::Usage;
    }
    // The box is connected only when a side names it; file and snapshot diffs make no link.
    if (sides[0].fromBox || sides[1].fromBox) {
        ExitCode code = ExitCode::Ok;
        std::unique_ptr<BoxLink> link = Connect(io, code);
        if (!link)
            return code;
        link->Close();
        // One read serves both sides when the box is A and B.
        const vlxcompare::Settings box = vlxcompare::SettingsFromModel(link->Model());
        for (DiffSide& side : sides) {
            if (side.fromBox)
                side.settings = box;
        }
    }
    // Compare runs once on both settings; an empty result means the sides match.
    const std::vector<vlxcompare::DiffRow> rows = vlxcompare::Compare(sides[0].settings, sides[1].settings);
    if (io.json) {
        json doc = Document();
        doc["a"] = a;
        doc["b"] = b;
        json differences = json::array();
        for (const vlxcompare::DiffRow& row : rows)
            differences.push_back(DiffRowJson(row));
        doc["differences"] = std::move(differences);
        Print(io, doc);
    } else {
        for (const vlxcompare::DiffRow& row : rows) {
            // Each line reads "[scene] name: A's text → B's text", followed by the summary line.
            io.out << "[" << vlxcompare::SceneName(row.scene) << "] " << DiffRowName(row) << ": " << row.textA
                   << " \xE2\x86\x92 " << row.textB << "\n"; // " → "
        }
        io.out << DiffSummary(rows, a, b) << "\n";
    }
    // Differ lets scripts tell "the sides differ" from success without parsing the output.
    return rows.empty() ? ExitCode::Ok : ExitCode::Differ;
}

ExitCode RunSnapshots(CommandIo& io)
{
    // Without a folder the list is empty and no store is opened.
    const std::vector<vlxcompare::SnapshotInfo> all = io.snapshotFolder.empty()
        ? std::vector<vlxcompare::SnapshotInfo>()
        : vlxcompare::SnapshotStore(io.snapshotFolder).ListAll();
    if (io.json) {
        json doc = Document();
        // The folder is printed even when empty; then no folder was known.
        doc["folder"] = io.snapshotFolder.string();
        json list = json::array();
        for (const vlxcompare::SnapshotInfo& info : all) {
            list.push_back(
                {{"id", info.id}, {"time", vlxcompare::SnapshotTimeText(info.unixMs)}, {"box", info.box}});
        }
        doc["snapshots"] = std::move(list);
        Print(io, doc);
        return ExitCode::Ok;
    }
    for (const vlxcompare::SnapshotInfo& info : all)
        io.out << info.id << "\t" << vlxcompare::SnapshotTimeText(info.unixMs) << "\t" << info.box << "\n";
    // An empty list is a note on err, not a failure: the exit code stays Ok.
    if (all.empty())
        io.err << "velvoxctl: no snapshots in " << SnapshotFolderText(io)
               << " (velvox keeps one at every connect)\n";
    return ExitCode::Ok;
}

} // namespace vlxcli
