/*
 * Reads and writes the overlay's curve show flags: one boolean key per overlay curve number, in
 * the order of EqCurveSet::kOverlayCurveNumbers.
 */
#include "ui/main/eq/EqCurveShowSetting.h"

#include "common/Ini/SettingsStore.h"
#include "model/EqCurveSet.h"

#include <string>

EqCurveShowFlags LoadEqCurveShow(const SettingsStore& settings)
{
    EqCurveShowFlags shown {};
    for (size_t i = 0; i < shown.size(); ++i) {
        // The key is the curve number in decimal; a missing key gives false.
        const std::string key = std::to_string(EqCurveSet::kOverlayCurveNumbers[i]);
        shown[i] = settings.ReadBool(kEqCurveShowSection, key.c_str(), false);
    }
    return shown;
}

void StoreEqCurveShow(SettingsStore& settings, const EqCurveShowFlags& shown)
{
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string key = std::to_string(EqCurveSet::kOverlayCurveNumbers[i]);
        settings.WriteBool(kEqCurveShowSection, key.c_str(), shown[i]);
    }
}
