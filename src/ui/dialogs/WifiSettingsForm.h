#pragma once
// The network dialog's words for the refusals of CheckWifiForm (common/Link/WifiForm.h), which
// decides what the dialog sends when the user presses OK.

#include "common/Link/WifiForm.h"

// The English source text of a refusal (translated in the dialog's context); null for Ok and
// NothingToWrite.
const char* WifiFormMessage(WifiFormCheck check);
