#pragma once
// The status strip along the bottom of the main window: the link (USB, or Wi-Fi with the box's
// address), the scene (Sing / Disco), the box's current device mode, the key lock and the user
// mode, each a text label with an accessible name, so the state reads at a glance and to a screen
// reader. It shows what StatusFactsOf reads off the link and the model; the window refreshes it
// when the link, the model or a device job says something changed.
//
// In venue mode the link field is a flat button (object name "status_link_rooms", reachable with
// Tab, pressed with Space or by assistive technology) that opens the Rooms window; with a room
// tuned it names it: "Wi-Fi · Room 12 (127.0.0.5)", and says so when that box has gone offline.

#include <QString>
#include <QWidget>

#include <array>
#include <string>

class LinkFacade;
class ParamModel;
class QLabel;
class QPushButton;

// What the strip shows, read off the link facade and the model.
struct StatusFacts
{
    bool linkOpen = false;
    bool wireless = false;
    std::string boxAddress; // Wi-Fi only; empty when unknown
    bool disco = false;
    std::string deviceMode; // the current device mode's name; empty when the names are not loaded
    bool keyLocked = false;
    bool administrator = false;
    // The offline document's caption ("Stage.vxm *") while one stands in for the box; then the
    // link reads "Offline: Stage.vxm *" and the box's fields (device mode, keys, user mode) are hidden.
    std::string document;
    // Venue mode is on: the link field opens the Rooms window.
    bool venue = false;
    // The room the window tunes ("Room 12 (127.0.0.5)"); empty: none.
    std::string room;
    // The tuned room's box is connected to the venue (its link to the window may still be closed).
    bool roomOnline = false;

    bool operator==(const StatusFacts&) const = default;
};

// `boxAddress` comes from the wireless link (the facade does not know it).
StatusFacts StatusFactsOf(const LinkFacade& facade, const ParamModel& model, std::string boxAddress);

class StatusStrip final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusStrip)
public:
    enum Field { Link, Scene, DeviceMode, KeyLock, UserMode, FieldCount };

    explicit StatusStrip(QWidget* parent);

    void Show(const StatusFacts& facts);
    void Retranslate() { Show(m_facts); }
    // The label of one field (tests, and the accessibility tree).
    QLabel* Label(Field field) const { return m_labels[field]; }
    // The link field as venue mode shows it.
    QPushButton* RoomsButton() const { return m_rooms; }

signals:
    // The link field was pressed in venue mode.
    void roomsRequested();

private:
    void SetField(Field field, const QString& text, bool shown = true);

    std::array<QLabel*, FieldCount> m_labels {};
    QPushButton* m_rooms = nullptr;
    StatusFacts m_facts;
};
