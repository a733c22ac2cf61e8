#pragma once
// Keeps the box's settings as a snapshot after every connect that read them (SnapshotStore: per
// box, at most 50, atomic files under the data folder), so that the compare window's History can
// show what the box held and put it back. A store that cannot be written never holds up the
// connect: the first failure is logged, later ones are not, until a save succeeds again.

#include "common/Link/LinkSession.h"
#include "compare/SnapshotStore.h"

#include <filesystem>
#include <string>

class ParamModel;

class SnapshotKeeper
{
public:
    SnapshotKeeper(const ParamModel& model, std::filesystem::path folder);

    // The model has just read the box over `kind` (on Wi-Fi from `boxAddress`): keep what it holds.
    // False when it could not be kept.
    bool Keep(LinkKind kind, const std::string& boxAddress = {});
    const vlxcompare::SnapshotStore& Store() const { return m_store; }

private:
    const ParamModel& m_model;
    vlxcompare::SnapshotStore m_store;
    bool m_failureLogged = false;
};
