/*
 * Maps each refusal of CheckWifiForm to an English source text. QT_TRANSLATE_NOOP marks these
 * texts for collection in the "XML_SETNETWORK" translation context, but the function returns them
 * untranslated; the dialog translates them when it shows them.
 */
#include "ui/dialogs/WifiSettingsForm.h"

#include <QtGlobal>

const char* WifiFormMessage(WifiFormCheck check)
{
    switch (check) {
    case WifiFormCheck::NoName:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK", "Please input Wifi name");
    case WifiFormCheck::NameIllegal:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK", "Name contains illegal charactors");
    case WifiFormCheck::NameTooLong:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK",
            "The Wifi name is too long for the box: at most 20 bytes (a Chinese character takes 2)");
    case WifiFormCheck::NoPassword:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK", "Please input Wifi password");
    case WifiFormCheck::PasswordIllegal:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK", "Password contains illegal charactors");
    case WifiFormCheck::PasswordTooLong:
        return QT_TRANSLATE_NOOP(
            "XML_SETNETWORK", "The password is too long for the box: at most 18 characters");
    case WifiFormCheck::NoAddress:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK", "Please input ip addrress");
    case WifiFormCheck::NoPort:
        return QT_TRANSLATE_NOOP("XML_SETNETWORK", "Please input target port");
    // Ok and NothingToWrite need no message; they fall through to the final return, which also
    // gives null for any value outside the listed enumerators.
    case WifiFormCheck::Ok:
    case WifiFormCheck::NothingToWrite:
        break;
    }
    return nullptr;
}
