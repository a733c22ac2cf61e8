#pragma once
// What an edit is called where the user sees it (the undo and redo buttons' tooltips): the page it
// belongs to, the group of its control where captions repeat ("HPF"), the control's caption, and
// the band of an EQ band edit. The parts are the binding table's English source texts; the UI
// translates them (context "mainWindow") and puts the page's tab name in front.
//
// A control's name comes from its binding row. A change set's name comes from its first step that
// says something: a scene switch is "Sing" or "Disco", an EQ reset "EQ Reset" on its page, a
// work-mode row "Auto" or "Manual", a radio's row the radio whose value it took, a band row the
// band's field, a volume limit "Volume limit", any other bound row its control. An EQ select
// row written before its band (deferred) names nothing by itself.

#include "model/ChangeSet.h"
#include "model/PageBindings.h"

struct EditName
{
    int page = kNoPage; // 0 … 6, kNoPage for the volume bar, the work mode and rows of no page
    const char* group = nullptr; // e.g. "HPF", "Volume", "EQ"; null for none
    const char* caption = nullptr; // e.g. "Frequency"; null: nothing known about the edit
    int band = -1; // an EQ band 0 …, -1 for none

    bool Known() const { return caption != nullptr; }
    bool operator==(const EditName&) const = default;
};

// The name of a bound control (unknown for an id that is not bound).
EditName NameOfControl(int widgetId);
// The name of what a change set did (unknown when no step names anything).
EditName NameOfEdit(const ChangeSet& changes);
