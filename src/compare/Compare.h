#pragma once
// The differences between two settings of the box, and the records that take one side's values
// into the other. Plain C++20, no Qt: the compare window and the command-line tool both use it.
//
// Settings are both scenes. Only the output section (Main … SUR R) is kept per scene; every other
// row (inputs, effects, the master volumes, the system rows) is common to both scenes and is read
// from the block of the scene that is active. So a difference of a common row is one row
// (Scene::Common), a difference of an output row is one row per scene that differs.
//
// What is compared. Every catalogue row except the scene machinery (the four work-mode rows), the
// user mode, the key lock and the box's preset bookkeeping (RecallMode, SavetoMode); the passwords
// are no rows and are never compared. The volume limits and start volumes are compared but flagged
// (`volumeLimit`): the window shows them unticked. The rows behind the parameter bytes (volume
// limits) are compared only when both sides hold them: a PC-mode file keeps the parameter bytes
// only (up to the input gains), not the user mode, key lock and volume limits behind them.
//
// A row with flag bits is compared per field: a mix's level and its polarity, an effect level and
// its enable bit, an EQ select row's bypass ("EQ PASS") and the band being edited. Each field is a
// row of the result with the bits it covers (`mask`); writing it changes only those bits.
//
// Names and texts are as the pages show them, in English (the translator's source texts; the UI
// translates the parts): "Music · HPF · Frequency (L)", "437.0Hz". Rows come in page order (music,
// MIC, effect, main, center, SUB, SUR, then the rows of no page), catalogue order inside a page,
// Sing before Disco for the same row.
//
// Example (what the command-line tool's "diff A B" does):
//     vlxcompare::Settings a, b;
//     std::string why;
//     if (!vlxcompare::ReadSettingsFile("Stage.vxm", a, why)) { print(why); return 1; }
//     b = vlxcompare::FactorySettings();
//     const std::vector<vlxcompare::DiffRow> rows = vlxcompare::Compare(a, b);
//     for (const vlxcompare::DiffRow& row : rows)
//         print(row.name, row.textA, row.textB);
//     // Take every row of A into B (a window passes only the ticked ones):
//     vlxcompare::ApplyWrites(vlxcompare::PlanWrites(rows, vlxcompare::Side::A, b), b);

#include "model/PageBindings.h"
#include "model/ParamBlock.h"
#include "model/ParamModel.h"
#include "presets/ModeFile.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vlxcompare {

enum class Scene : uint8_t { Common, Sing, Disco };
// "Both", "Sing", "Disco" (source texts).
const char* SceneName(Scene scene);

// One whole setting of the box: both scene blocks, which one is active, and whether the system rows
// behind the parameter bytes are known (false for a PC-mode file).
struct Settings
{
    ParamBlock sing = FactoryDefaultBlock();
    ParamBlock disco = DiscoDefaultBlock();
    bool singActive = true;
    bool hasSystemRows = true;

    const ParamBlock& Active() const { return singActive ? sing : disco; }
    // The block a row of `scene` is read from (Common: the active scene's).
    const ParamBlock& BlockOf(Scene scene) const;
    ParamBlock& BlockOf(Scene scene);
    // The value of a catalogue row as the scene holds it (common rows from the active scene).
    uint16_t Value(Scene scene, int row) const;

    bool operator==(const Settings&) const = default;
};

// --- sources ------------------------------------------------------------------------------------
// What the model holds: the current block is the active scene's (by the scene number of
// MainWorkMode), the other scene comes from its image.
Settings SettingsFromModel(const ParamModel& model);
// A PC-mode file's content; no system rows.
Settings SettingsFromPcMode(const PcModeData& data);
// Two scene blocks as the box holds them (a read-all, a device-mode slot, a snapshot).
Settings SettingsFromBlocks(const ParamBlock& sing, const ParamBlock& disco, bool singActive);
// The box's factory settings: Sing active.
Settings FactorySettings();
// What a PC-mode file stores for `settings` (the parameter bytes of each scene and the active one).
PcModeData PcModeFromSettings(const Settings& settings);

// Reads a PC-mode file (.vxm or .mvlx) by the mode files' rules. False with a short English reason
// in `why` ("not a mode file: the Sing block is damaged"); `out` then is unchanged.
bool ReadSettingsFile(const std::filesystem::path& path, Settings& out, std::string& why);

// --- the comparison -----------------------------------------------------------------------------

struct DiffRow
{
    Scene scene = Scene::Common;
    int row = 0; // catalogue index
    uint16_t mask = 0xFFFF; // the bits of the row this difference covers
    uint16_t valueA = 0; // the row's whole values on each side
    uint16_t valueB = 0;
    std::string textA; // as the page shows the field
    std::string textB;

    // The parts of the name (English source texts; null where there is none).
    int page = kNoPage; // 0 … 6, or kNoPage
    const char* group = nullptr; // "HPF", "EQ", "Polarity", "Volume limit", …
    const char* caption
        = nullptr; // "Frequency", "Music Level", … (the catalogue name for rows no page shows)
    int band = -1; // an EQ band, 0-based; -1 for none
    const char* channel = nullptr; // "L", "R", "A", "B", "Echo", "Reverb", an input's name; null for none
    std::string name; // "Music · HPF · Frequency (L)", "Main output · EQ · Band 3 Gain (R)"

    bool volumeLimit = false; // a volume limit or start volume: shown, unticked by default
    bool TickedByDefault() const { return !volumeLimit; }
};

// Every difference between `a` and `b`, in page order.
std::vector<DiffRow> Compare(const Settings& a, const Settings& b);

// The page a row belongs to and the title of its group in the window: the page's tab name, or
// "General" for the rows of no page (the source texts).
const char* PageTitle(int page);

// --- writing the differences ----------------------------------------------------------------------

enum class Side : uint8_t { A, B };

// The records that make the destination hold the source side's values of the given rows. Each
// record is the destination's value with the bits of the row's ticked fields replaced by the
// source's, one record per catalogue row and scene, ascending. Common rows go with the
// destination's active scene: the box and the model keep them in the working block. So a Disco
// difference is only ever written into Disco.
struct WritePlan
{
    std::vector<RowValue> sing;
    std::vector<RowValue> disco;
    bool singActive = true; // the destination's active scene

    const std::vector<RowValue>& Active() const { return singActive ? sing : disco; }
    const std::vector<RowValue>& Inactive() const { return singActive ? disco : sing; }
    bool Empty() const { return sing.empty() && disco.empty(); }
    size_t Size() const { return sing.size() + disco.size(); }
};
// `rows` are rows of Compare(a, b); `from` names the source side; `destination` is the other side's
// settings (whose values the records keep outside the rows' bits).
WritePlan PlanWrites(std::span<const DiffRow> rows, Side from, const Settings& destination);
WritePlan PlanWrites(std::span<const DiffRow* const> rows, Side from, const Settings& destination);
// Stores a plan into settings (a document or file as destination).
void ApplyWrites(const WritePlan& plan, Settings& settings);

// The rows of `rows` whose destination side does not hold the source's bits in `actual` (what the
// box holds after a write): the rows that failed.
std::vector<size_t> FailedRows(std::span<const DiffRow* const> rows, Side from, const Settings& actual);

} // namespace vlxcompare
