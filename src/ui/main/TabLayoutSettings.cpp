/*
 * Loads and stores the tab strip's layout through SettingsStore. Read rebuilds the order from each
 * tab id's stored position and resolves the selected page. Write stores the position and name of
 * each page id in the order, then the selected position. Default gives the first-start layout, and
 * IdAt gives a bounds-checked lookup by position.
 */
#include "ui/main/TabLayoutSettings.h"

#include "common/Ini/SettingsStore.h"

#include <algorithm>

namespace {

constexpr const char* kOrderSection = "TabOrder";
constexpr const char* kNameSection = "TabName";
constexpr const char* kSelectionSection = "TabSel";
constexpr const char* kSelectionKey = "index";

} // namespace

TabLayout TabLayout::Default()
{
    TabLayout layout;
    for (int id = 0; id < kPageCount; ++id) {
        layout.order.push_back(id);
        layout.names[static_cast<size_t>(id)] = PageAt(id).defaultTabName;
    }
    return layout;
}

int TabLayout::IdAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(order.size()))
        return -1;
    return order[static_cast<size_t>(position)];
}

std::string TabLayoutSettings::NameOrDefault(int tabId, const std::string& name)
{
    // A non-empty name is kept as stored, and an id outside the pages returns the name unchanged,
    // even when it is empty.
    if (!name.empty() || !IsPageIndex(tabId))
        return name;
    return PageAt(tabId).defaultTabName;
}

TabLayout TabLayoutSettings::Read(const SettingsStore& settings)
{
    TabLayout layout;
    layout.selectedPosition = static_cast<int>(settings.ReadInt(kSelectionSection, kSelectionKey, 0));
    std::vector<long> storedPositions; // of the tabs inserted so far, in insertion order
    for (int id = 0; id < kPageCount; ++id) {
        const std::string key = std::to_string(id);
        const long position = settings.ReadInt(kOrderSection, key.c_str(), id);
        layout.names[static_cast<size_t>(id)]
            = NameOrDefault(id, settings.ReadText(kNameSection, key.c_str()));
        // Ties count as not smaller, so a later id lands before an earlier one with the same
        // position. For stored positions 0→2, 1→0, 2→2, the order grows as [0], then [1,0], then
        // [1,2,0].
        const auto before = std::count_if(storedPositions.begin(), storedPositions.end(),
            [position](long other) { return other < position; });
        layout.order.insert(layout.order.begin() + before, id);
        storedPositions.push_back(position);
        // The loop goes on after a match, so the last id with that position wins; with no match
        // the page stays 0.
        if (position == layout.selectedPosition)
            layout.selectedPage = id;
    }
    return layout;
}

void TabLayoutSettings::Write(SettingsStore& settings, const TabLayout& layout)
{
    for (int position = 0; position < static_cast<int>(layout.order.size()); ++position) {
        const int id = layout.order[static_cast<size_t>(position)];
        // Ids outside the pages are skipped, so they write no position or name.
        if (!IsPageIndex(id))
            continue;
        const std::string key = std::to_string(id);
        settings.WriteInt(kOrderSection, key.c_str(), position);
        settings.WriteText(kNameSection, key.c_str(), layout.names[static_cast<size_t>(id)]);
    }
    settings.WriteInt(kSelectionSection, kSelectionKey, layout.selectedPosition);
}
