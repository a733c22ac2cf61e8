#pragma once
// The seven channel pages of the main window, in page-index order: the page's object name and the
// default name of its tab (an untranslated source text). The page count comes from this table and
// from nowhere else. No Qt: the tab settings use it too.

#include <array>
#include <cstddef>

struct PageRow
{
    const char* pageName;
    const char* defaultTabName;
};

inline constexpr std::array<PageRow, 7> kPageRows {{
    {"tab_page_music", "Music"},
    {"tab_page_mic", "MIC"},
    {"tab_page_effect", "Effect"},
    {"tab_page_main", "Main output"},
    {"tab_page_center", "Center"},
    {"tab_page_sub", "SUB output"},
    {"tab_page_sur", "SUR output"},
}};

inline constexpr int kPageCount = static_cast<int>(kPageRows.size());

constexpr const std::array<PageRow, kPageRows.size()>& PageRows()
{
    return kPageRows;
}

constexpr bool IsPageIndex(int index)
{
    return index >= 0 && index < kPageCount;
}
