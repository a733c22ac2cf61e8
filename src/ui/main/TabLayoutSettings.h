#pragma once
// The channel tab strip as config.ini keeps it: section "TabOrder" gives each tab id (the page
// index, key in decimal) its position, "TabName" its name, "TabSel"/"index" the selected position.
// Reading follows the strip's insertion rule: tab ids are inserted 0..6 in turn, each at the number
// of already inserted tabs with a smaller stored position, so a file in which tabs share or skip
// positions still yields all seven tabs. Names are source texts; a missing or empty one reads as
// the page's default tab name. No Qt.

#include "model/PageBindings.h"

#include <array>
#include <string>
#include <vector>

class SettingsStore;

struct TabLayout
{
    std::vector<int> order; // tab ids by position (every page exactly once)
    std::array<std::string, kPageCount> names; // by tab id; never empty
    int selectedPosition = 0; // "TabSel"/"index" as stored (-1: none)
    // The tab id whose stored position equals the stored selection (the last such id), else 0.
    int selectedPage = 0;

    // The layout of a first start: pages in index order, default names, the first tab selected.
    static TabLayout Default();
    // The tab id at a position, or -1.
    int IdAt(int position) const;
};

class TabLayoutSettings
{
public:
    static TabLayout Read(const SettingsStore& settings);
    // Writes every tab's position and name and the selected position (the document only; the
    // caller saves it).
    static void Write(SettingsStore& settings, const TabLayout& layout);
    // The name a tab shows for a stored or typed name: the default name when it is empty.
    static std::string NameOrDefault(int tabId, const std::string& name);
};
