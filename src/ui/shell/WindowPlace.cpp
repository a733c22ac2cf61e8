/*
 * Keeps the main window's place in the settings' Window section. Saving writes the window's
 * unmaximised rectangle and its maximised flag. Restoring reads them back and refuses a missing or
 * oversized size, or a place whose top edge no screen shows, before it moves the window.
 */
#include "ui/shell/WindowPlace.h"

#include "common/Ini/SettingsStore.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace vlxui {

namespace {

constexpr const char* kSection = "Window";
// How much of the window's top edge a screen must show for the place to be usable: enough to
// grab it and move it.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 20;

// The place is usable when one screen's available area holds the whole strip at the window's
// top-left corner: 100 pixels wide, or the window's width if narrower, by 20 high.
bool Reachable(const QRect& place)
{
    const QRect grab(place.left(), place.top(), qMin(kGrabWidth, place.width()), kGrabHeight);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(grab))
            return true;
    }
    return false;
}

} // namespace

void SaveWindowPlace(const QWidget& window, SettingsStore& settings)
{
    const QRect place = window.isMaximized() ? window.normalGeometry() : window.geometry();
    settings.WriteInt(kSection, "X", place.x());
    settings.WriteInt(kSection, "Y", place.y());
    settings.WriteInt(kSection, "Width", place.width());
    settings.WriteInt(kSection, "Height", place.height());
    settings.WriteBool(kSection, "Maximized", window.isMaximized());
}

bool RestoreWindowPlace(QWidget& window, const SettingsStore& settings)
{
    const long width = settings.ReadInt(kSection, "Width", 0);
    const long height = settings.ReadInt(kSection, "Height", 0);
    // When nothing is stored, the sizes read as 0 and fail here. The 100000 cap keeps the int
    // casts below in range.
    if (width <= 0 || height <= 0 || width > 100000 || height > 100000)
        return false;
    const QRect place(static_cast<int>(settings.ReadInt(kSection, "X", 0)),
        static_cast<int>(settings.ReadInt(kSection, "Y", 0)), static_cast<int>(width),
        static_cast<int>(height));
    if (!Reachable(place))
        return false;
    window.setGeometry(place); // the window's minimum size still holds
    // The maximised state is set after setGeometry, so the stored rectangle becomes the size the
    // window returns to.
    if (settings.ReadBool(kSection, "Maximized", false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

} // namespace vlxui
