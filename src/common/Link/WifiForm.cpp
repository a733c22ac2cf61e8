/*
 * Turns the dialog's typed values into a CMD_WIFI_SET request. CheckWifiForm zeroes the request
 * and hands it to the access-point or station check by mode. It zeroes the request again on any
 * refusal, so no half-filled request leaves. Each check returns its first refusal before writing
 * any field.
 */
#include "common/Link/WifiForm.h"

#include "common/Link/BoxText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

bool IsPrintableAscii(std::string_view text)
{
    // Only bytes 0x20 to 0x7E pass, so any UTF-8 letter of two or more bytes makes the text
    // illegal. An empty text passes, so callers test for emptiness first.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
}

// A decimal number of at most `maxDigits` digits and nothing else.
std::optional<int> ParseNumber(std::string_view text, size_t maxDigits)
{
    // The length test runs before parsing, so with maxDigits 3 the text "1000" is refused
    // outright. Trailing non-digits leave end short of the text's end, so "12a" is refused too.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template<size_t N> void CopyField(char (&field)[N], std::string_view bytes)
{
    // Copies at most N bytes and adds no terminator. A text that fills the field has no zero after
    // it, and a shorter one relies on the field having been zeroed by CheckWifiForm.
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N));
}

// A typed name or password for the box: trimmed, present, printable ASCII, and fitting its field.
WifiFormCheck CheckTyped(std::string_view text, size_t fieldBytes, bool isPassword, std::string& out)
{
    // Trimming first means the presence, character and size tests judge what would be sent. A name
    // of only spaces counts as missing.
    const std::string_view trimmed = TrimBoxInput(text);
    if (trimmed.empty())
        return isPassword ? WifiFormCheck::NoPassword : WifiFormCheck::NoName;
    if (!IsPrintableAscii(trimmed))
        return isPassword ? WifiFormCheck::PasswordIllegal : WifiFormCheck::NameIllegal;
    if (trimmed.size() > fieldBytes)
        return isPassword ? WifiFormCheck::PasswordTooLong : WifiFormCheck::NameTooLong;
    out = std::string(trimmed);
    return WifiFormCheck::Ok;
}

WifiFormCheck CheckAccessPoint(const WifiFormInput& input, WifiRequest& request)
{
    std::string name;
    std::string password;
    WifiFormCheck check = CheckTyped(input.apName, sizeof(request.name), false, name);
    // The password is checked only with its switch on. With the switch off, the password stays
    // empty and its field stays zeroed.
    if (check == WifiFormCheck::Ok && input.apPasswordOn)
        check = CheckTyped(input.apPassword, sizeof(request.password), true, password);
    if (check != WifiFormCheck::Ok)
        return check;
    request.flag = 0; // a new access point keeps nothing of an earlier station
    request.mode = 0;
    CopyField(request.name, name);
    CopyField(request.password, password);
    return WifiFormCheck::Ok;
}

// The address as dotted text, or nothing when a field is empty or above 255 or all are 0.
std::optional<std::string> AddressText(const std::array<std::string, 4>& fields)
{
    std::string text;
    bool allZero = true;
    for (const std::string& field : fields) {
        const std::optional<int> value = ParseNumber(TrimBoxInput(field), 3);
        if (!value || *value > 255)
            return std::nullopt;
        allZero = allZero && *value == 0;
        text += (text.empty() ? "" : ".") + std::to_string(*value);
    }
    if (allZero)
        return std::nullopt;
    return text;
}

WifiFormCheck CheckStation(const WifiFormInput& input, WifiRequest& request)
{
    std::string password;
    if (!input.stationConnected) {
        // The network's name is whatever bytes it has; only its presence and size are checked.
        if (TrimBoxInput(input.stationName).empty())
            return WifiFormCheck::NoName;
        // The size test uses the untrimmed bytes, since those are what gets copied.
        if (input.stationName.size() > sizeof(request.name))
            return WifiFormCheck::NameTooLong;
        const WifiFormCheck check
            = CheckTyped(input.stationPassword, sizeof(request.password), true, password);
        if (check != WifiFormCheck::Ok)
            return check;
    }
    std::optional<std::string> address;
    std::optional<int> port;
    if (input.setIp) {
        address = AddressText(input.ipFields);
        if (!address)
            return WifiFormCheck::NoAddress;
        // The port may have up to five digits and is then range-checked: "70000" parses but is
        // refused, and so is "0".
        port = ParseNumber(TrimBoxInput(input.port), 5);
        if (!port || *port < 1 || *port > 65535)
            return WifiFormCheck::NoPort;
    } else if (input.stationConnected) {
        return WifiFormCheck::NothingToWrite;
    }
    // Flag 1 keeps the module's current network, so the name and password are copied only when the
    // flag is clear.
    request.flag = input.stationConnected ? 1 : 0;
    request.mode = 1;
    if (!input.stationConnected) {
        CopyField(request.name, input.stationName);
        CopyField(request.password, password);
    }
    if (address) {
        CopyField(request.ip, *address);
        CopyField(request.port, std::to_string(*port));
    }
    return WifiFormCheck::Ok;
}

} // namespace

WifiFormCheck CheckWifiForm(const WifiFormInput& input, WifiRequest& request)
{
    // Zeroing first matters because CopyField leaves each field's tail untouched.
    request = WifiRequest {};
    const WifiFormCheck check
        = input.mode == 0 ? CheckAccessPoint(input, request) : CheckStation(input, request);
    if (check != WifiFormCheck::Ok)
        request = WifiRequest {};
    return check;
}
