#pragma once

// Accessibility of the custom widgets: one QAccessibleInterface per widget class (slider
// with its value, buttons with caption, checked state and a press action, tab strip as a
// page-tab list, band thumbs with band and position, the EQ graph as a chart of its thumbs, progress bar, IP
// address control, animation and hint window). Every widget constructor calls Install(); the factory is
// installed once per process.
namespace WidgetAccessibility {
void Install();
} // namespace WidgetAccessibility
