#include "model/ChangeSet.h"

std::vector<RowChange> ChangeSet::Rows() const
{
    std::vector<RowChange> rows;
    for (const ChangeStep& step : m_steps) {
        if (const auto* row = std::get_if<RowChange>(&step))
            rows.push_back(*row);
    }
    return rows;
}
