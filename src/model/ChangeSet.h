#pragma once
// What one user edit did to the model, step by step in the order it happened: the rows it wrote
// (block, row, value before, value after) and the structural steps a row write does not describe
// (a scene switch, an EQ reset, the effect page's channel). ParamEditor produces it; the undo
// stack keeps it and hands it back to ParamEditor::Revert and ParamEditor::Reapply.
//
// The undo stack joins the change sets of one gesture (a drag, a held key) into one with Merge, and
// drops a gesture that ended where it began (NetUnchanged). A joined set reverts to the state
// before its first part and reapplies to the state after its last, as the parts one after the other
// would.

#include "model/ParamModel.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

// One row written.
struct RowChange
{
    BlockId block = BlockId::Current;
    int row = 0;
    uint16_t before = 0;
    uint16_t after = 0;
    bool forced = false; // written with force: sent to the box even though equal
    bool deferred = false; // queued without waking the sender (an EQ select row before its band)
    bool byStep = false; // a consequence of the structural step before it (an EQ reset's bands)

    bool operator==(const RowChange&) const = default;
};

// Both scene images as they were before a scene switch overwrote one of them.
struct SceneImages
{
    ParamBlock sing;
    ParamBlock disco;
};

// The current block's output section exchanged with a scene image (SwitchScene).
struct SceneSwitchStep
{
    bool toDisco = false;
    std::shared_ptr<const SceneImages> imagesBefore; // what undoing puts back into the images

    bool operator==(const SceneSwitchStep& o) const { return toDisco == o.toDisco; }
};

// The factory bands of an EQ group restored (ResetEqGroup); the rows it changed follow it as
// RowChanges marked byStep.
struct EqResetStep
{
    int group = 0;
    int side = 0;

    bool operator==(const EqResetStep&) const = default;
};

// The effect page's channel (a value of the model, no row).
struct EffectSelectionStep
{
    int before = 0;
    int after = 0;

    bool operator==(const EffectSelectionStep&) const = default;
};

using ChangeStep = std::variant<RowChange, SceneSwitchStep, EqResetStep, EffectSelectionStep>;

class ChangeSet
{
public:
    bool Empty() const { return m_steps.empty(); }
    const std::vector<ChangeStep>& Steps() const { return m_steps; }
    // Only the row records, in write order.
    std::vector<RowChange> Rows() const;

    void Add(ChangeStep step) { m_steps.push_back(std::move(step)); }

    // Appends what a later edit of the same gesture did. A plain row write (no step of structure
    // involved) of a row this set wrote already, with nothing but row writes since, updates that
    // record's `after` instead of adding one: a drag of a thousand moves keeps one record per row,
    // at the place of the row's first write.
    void Merge(const ChangeSet& later);
    // True when the set leaves every row as it found it and has no step of structure: undoing or
    // redoing it would change nothing.
    bool NetUnchanged() const;
    // The heap bytes the set holds: its step list, and the scene images it keeps for undoing a
    // scene switch (counted once per set, though sets may share them).
    size_t HeapBytes() const;

private:
    std::vector<ChangeStep> m_steps;
};
