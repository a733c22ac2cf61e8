/*
 * Holds one edit's steps as a variant list. Rows filters out the row records. Merge folds a later
 * set of the same gesture into this one: a plain row write updates an open record for that row,
 * and any other step is appended and closes the earlier records. NetUnchanged compares each row's
 * first `before` with its last `after`. HeapBytes estimates the memory the set holds.
 */
#include "model/ChangeSet.h"

#include <algorithm>

std::vector<RowChange> ChangeSet::Rows() const
{
    std::vector<RowChange> rows;
    for (const ChangeStep& step : m_steps) {
        if (const auto* row = std::get_if<RowChange>(&step))
            rows.push_back(*row);
    }
    return rows;
}

namespace {

bool IsPlainRow(const ChangeStep& step)
{
    const auto* row = std::get_if<RowChange>(&step);
    return row != nullptr && !row->byStep;
}

bool SameRow(const RowChange& a, const RowChange& b)
{
    return a.block == b.block && a.row == b.row;
}

} // namespace

void ChangeSet::Merge(const ChangeSet& later)
{
    // The records that may still take a later value: the plain rows since the last step of structure.
    size_t openFrom = m_steps.size();
    // Walks back over trailing plain rows: for [row A, reset, byStep row B, row C], openFrom stops
    // at row C, so only C can absorb later writes.
    while (openFrom > 0 && IsPlainRow(m_steps[openFrom - 1]))
        --openFrom;
    for (const ChangeStep& step : later.m_steps) {
        if (!IsPlainRow(step)) {
            m_steps.push_back(step);
            // A structural step closes every earlier record, so a later write of the same row
            // after it gets its own record and reverts in order.
            openFrom = m_steps.size();
            continue;
        }
        const RowChange& change = std::get<RowChange>(step);
        // Only the open region is searched; every step in it is a plain row, so std::get cannot
        // fail.
        auto same = std::find_if(m_steps.begin() + static_cast<std::ptrdiff_t>(openFrom), m_steps.end(),
            [&](const ChangeStep& s) { return SameRow(std::get<RowChange>(s), change); });
        if (same == m_steps.end()) {
            m_steps.push_back(step);
            continue;
        }
        RowChange& kept = std::get<RowChange>(*same);
        // The record keeps its first `before`. `forced` sticks once any write was forced, and
        // `deferred` holds only if both writes were deferred.
        kept.after = change.after;
        kept.forced = kept.forced || change.forced;
        kept.deferred = kept.deferred && change.deferred;
    }
}

bool ChangeSet::NetUnchanged() const
{
    std::vector<const RowChange*> firsts;
    for (const ChangeStep& step : m_steps) {
        // Any structural or byStep step makes the set count as a change; an empty set counts as
        // unchanged.
        if (!IsPlainRow(step))
            return false;
        const RowChange& change = std::get<RowChange>(step);
        if (std::none_of(
                firsts.begin(), firsts.end(), [&](const RowChange* f) { return SameRow(*f, change); }))
            firsts.push_back(&change);
    }
    // Each row ends with the `after` of its last record and began with the `before` of its first.
    for (const RowChange* first : firsts) {
        // The reverse search finds the row's last record. A row written 0→3 and then 3→0 ends
        // where it began.
        const auto last = std::find_if(m_steps.rbegin(), m_steps.rend(),
            [&](const ChangeStep& s) { return SameRow(std::get<RowChange>(s), *first); });
        if (std::get<RowChange>(*last).after != first->before)
            return false;
    }
    return true;
}

size_t ChangeSet::HeapBytes() const
{
    // Capacity counts reserved slots as well as used ones.
    size_t bytes = m_steps.capacity() * sizeof(ChangeStep);
    for (const ChangeStep& step : m_steps) {
        if (const auto* scene = std::get_if<SceneSwitchStep>(&step); scene != nullptr && scene->imagesBefore)
            bytes += sizeof(SceneImages);
    }
    return bytes;
}
