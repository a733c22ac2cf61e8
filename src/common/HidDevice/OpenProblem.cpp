/*
 * Works out why a present device cannot be opened. UdevRuleInstalled looks for the rule file by
 * name in each udev folder. ClassifyOpenError turns an open errno and that finding into a cause.
 * FindOpenProblem checks each enumerated device in order and reports the first one whose test open
 * fails.
 */
#include "common/HidDevice/OpenProblem.h"

#include "common/HidDevice/HidBackend.h"

#include <cerrno>
#include <system_error>

std::vector<std::filesystem::path> UdevRuleFolders()
{
    return {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
        "/lib/udev/rules.d"};
}

bool UdevRuleInstalled(const std::vector<std::filesystem::path>& folders, const std::string& name)
{
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // The error_code overload stops a missing or unreadable folder from throwing; such a
        // folder simply counts as not holding the file.
        if (std::filesystem::is_regular_file(folder / name, error))
            return true;
    }
    return false;
}

OpenProblemCause ClassifyOpenError(int error, bool ruleInstalled)
{
    if (error == EACCES || error == EPERM)
        return ruleInstalled ? OpenProblemCause::NotAtSeat : OpenProblemCause::NoRule;
    return OpenProblemCause::Other;
}

std::optional<OpenProblem> FindOpenProblem(
    IHidBackend& backend, uint16_t vendorId, uint16_t productId, bool ruleInstalled)
{
    for (const HidDeviceInfo& device : backend.Enumerate(vendorId, productId)) {
        const int error = backend.OpenError(device.path);
        if (error != 0)
            return OpenProblem {ClassifyOpenError(error, ruleInstalled), device.path, error};
    }
    return std::nullopt;
}
