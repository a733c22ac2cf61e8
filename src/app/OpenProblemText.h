#pragma once
// What the program says of a box that is attached but cannot be opened, in the interface language.

#include "common/HidDevice/OpenProblem.h"

#include <QString>

// The cause, its fix and the device node, translated in the context without a name.
QString OpenProblemText(const OpenProblem& problem);
