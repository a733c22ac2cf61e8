#pragma once
// What the network dialog (and velvoxctl's `wifi ap` / `wifi sta`) sends to the box's Wi-Fi module,
// decided without any widget: the checks of the typed values in the order the dialog reports them,
// and the CMD_WIFI_SET payload they make. The dialog words the refusals (WifiSettingsForm.h).
//
// Every text must fit its field whole: a name or a password that is too long is refused, never cut
// (a cut password would lock the user out of the access point). Access-point names and every
// password are printable ASCII; a station's network name is sent as the bytes it has (the raw bytes
// of a network picked from the scan list, or a typed name in the box's code page).

#include "common/Link/Frame.h"

#include <array>
#include <string>

// The longest password the request holds; the password edits take no more.
inline constexpr int kWifiPasswordBytes = static_cast<int>(sizeof(WifiRequest::password));
inline constexpr int kWifiNameFieldBytes = static_cast<int>(sizeof(WifiRequest::name));

struct WifiFormInput
{
    int mode = 0; // 0 access point, 1 station
    // Access point: the name and, with the switch on, the password, as typed (UTF-8).
    std::string apName;
    bool apPasswordOn = false;
    std::string apPassword;
    // Station: the view shows the module as connected (the request's flag: the network is kept).
    bool stationConnected = false;
    std::string stationName; // the bytes to send (see above)
    std::string stationPassword; // as typed (UTF-8)
    bool setIp = false;
    std::array<std::string, 4> ipFields; // the address control's four texts
    std::string port; // as typed
};

enum class WifiFormCheck {
    Ok, // `request` is ready to send
    NothingToWrite, // the connected station view without "Set IP": nothing changes
    NoName, // "Please input Wifi name"
    NameIllegal, // "Name contains illegal charactors"
    NameTooLong, // the name does not fit its 20 bytes
    NoPassword, // "Please input Wifi password"
    PasswordIllegal, // "Password contains illegal charactors"
    PasswordTooLong, // the password does not fit its 18 bytes
    NoAddress, // "Please input ip addrress": a field empty or above 255, or 0.0.0.0
    NoPort, // "Please input target port": empty, or not a number 1 … 65535
};

// Checks the input and, on Ok, fills `request` (zeroed first). An access-point request always
// carries flag 0; a station request carries the connected view's flag, the name and password only
// when the flag is clear, the address and port texts only with "Set IP".
WifiFormCheck CheckWifiForm(const WifiFormInput& input, WifiRequest& request);
