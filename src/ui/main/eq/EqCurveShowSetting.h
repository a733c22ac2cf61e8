#pragma once
// Which output curves the EQ graph's overlay may show: section "EQCurveShowSetting" of config.ini,
// one key per curve number ("30", "31", "40", "50", "60", "61"), "true" or "false"; a missing key
// reads as false. No Qt.

#include <array>

class SettingsStore;

inline constexpr const char* kEqCurveShowSection = "EQCurveShowSetting";
using EqCurveShowFlags = std::array<bool, 6>; // in the order of EqCurveSet::kOverlayCurveNumbers

EqCurveShowFlags LoadEqCurveShow(const SettingsStore& settings);
void StoreEqCurveShow(SettingsStore& settings, const EqCurveShowFlags& shown);
