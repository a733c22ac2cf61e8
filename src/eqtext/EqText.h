#pragma once
// Parametric EQ as EqualizerAPO text (REW, AutoEq) for one EQ channel of the box:
//
//     const eqtext::ImportResult r = eqtext::Import(fileBytes, eqtext::Channel::MainL, block);
//     // show r.lines; on the user's word: editor.WriteRows(r.rows) — one edit, one undo step
//     const std::string text = eqtext::Export(eqtext::Channel::MainL, block);
//
// The parser (EqTextParser.h), the mapping onto the box (EqTextMapping.h), the writer
// (EqTextWriter.h), the channel names (EqTextChannels.h) and the curves (EqTextResponse.h).

#include "eqtext/EqTextChannels.h"
#include "eqtext/EqTextMapping.h"
#include "eqtext/EqTextParser.h"
#include "eqtext/EqTextResponse.h"
#include "eqtext/EqTextWriter.h"
