#pragma once
// An edit's name in the interface language: "Music HPF Frequency", "Main output Band 3 Gain",
// "Music Volume", "Disco" — the page's tab name, then the group (or the band), then the caption,
// each through the translator (context "mainWindow"); captions lose their trailing colon and
// their mnemonic ampersands. Empty for an edit nothing is known about.

#include "model/EditName.h"

#include <QString>

QString EditNameText(const EditName& name);
