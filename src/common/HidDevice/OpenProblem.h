#pragma once
// Why a box that is present cannot be opened, and what fixes it. The box's hidraw node belongs to
// root; the udev rule 70-velvox.rules tags it "uaccess", and logind then gives the user of the
// active local session (the user at the seat) an access list entry. So a refusal means either the
// rule is not installed, or it is and this user is not at the seat (logged in over SSH, a session
// switched away from) or the box was plugged in before the rule existed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class IHidBackend;

enum class OpenProblemCause {
    NoRule, // permission refused and the rule is in none of udev's folders
    NotAtSeat, // permission refused although the rule is installed
    Other, // any other error (the node vanished, the device is busy, …)
};

struct OpenProblem
{
    OpenProblemCause cause = OpenProblemCause::Other;
    std::string path; // "/dev/hidraw3"
    int error = 0; // errno of the open
};

// The folders udev reads rules from, system administrator's first.
std::vector<std::filesystem::path> UdevRuleFolders();

// True when a file of this name is in one of the folders.
bool UdevRuleInstalled(const std::vector<std::filesystem::path>& folders, const std::string& name);

// The cause of one failed open.
OpenProblemCause ClassifyOpenError(int error, bool ruleInstalled);

// The first present device with these ids that the backend cannot open, with the cause; nothing
// when every such device opens (or none is present).
std::optional<OpenProblem> FindOpenProblem(
    IHidBackend& backend, uint16_t vendorId, uint16_t productId, bool ruleInstalled);
