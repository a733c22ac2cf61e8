#pragma once
// The seven channel pages of the main window, in page-index order: the page's object name and the
// default name of its tab (an untranslated source text), one row per page of the binding table.
// No Qt: the tab settings use it too.

#include "model/PageBindings.h"

#include <array>
#include <cstddef>

struct PageRow
{
    const char* pageName;
    const char* defaultTabName;
};

inline constexpr std::array<PageRow, kPageCount> kPageRows {{
    {"tab_page_music", "Music"},
    {"tab_page_mic", "MIC"},
    {"tab_page_effect", "Effect"},
    {"tab_page_main", "Main output"},
    {"tab_page_center", "Center"},
    {"tab_page_sub", "SUB output"},
    {"tab_page_sur", "SUR output"},
}};

constexpr const std::array<PageRow, kPageRows.size()>& PageRows()
{
    return kPageRows;
}

constexpr bool IsPageIndex(int index)
{
    return index >= 0 && index < kPageCount;
}
