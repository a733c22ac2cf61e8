#pragma once
// The link's window messages, translated once into typed Qt signals. LinkEvents is the link
// facade's window sink (IWindowSink): the core posts or sends its numbered messages
// (common/Link/WindowMessages.h) from any thread; each one arrives on the thread LinkEvents lives on
// (the UI thread) and comes out as one of the signals below, to receivers connected there.
//
// Post returns at once; Send returns when the signal's receivers have run — directly when it is
// called on the UI thread (the disconnect notification's UPDATE_ALL comes that way), else by
// waiting for the UI thread. Close() ends delivery: queued messages are dropped, a waiting sender
// is released, later messages go nowhere.
//
//   UM_LINK_STATE (lParam = the box's state)     linkStateChanged(lParam == 1)
//   UM_USB_STATE                                 usbStateClosed()
//   UM_VERSION_MISMATCH                          versionMismatch()
//   UM_WIRELESS_ACCEPTED                         wirelessAccepted()
//   UM_UI_UPDATE (wParam UPDATE_ALL / _EQ_CURVE / _SPDIF)   blockChanged(BlockUpdate)
//   UM_EQ_DISPLAY                                eqDisplayChanged()
//   UM_RESERVED and every other number           nothing

#include "common/Link/WindowSink.h"
#include "ui/shell/QtWindowMessageQueue.h"

#include <QObject>

#include <cstdint>

class LinkEvents final : public QObject, public IWindowSink
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkEvents)
public:
    // What an UM_UI_UPDATE asks the window to refresh.
    enum class BlockUpdate {
        All, // every control from the parameter block (UPDATE_ALL)
        EqCurve, // the EQ graph (UPDATE_EQ_CURVE)
        Spdif, // the S/PDIF indicator (UPDATE_SPDIF)
    };
    Q_ENUM(BlockUpdate)

    explicit LinkEvents(QObject* parent = nullptr);
    ~LinkEvents() override;

    // IWindowSink, any thread.
    void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
    intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

    // Stops delivery for good (the window is closing). Thread-safe.
    void Close();

signals:
    // The box reported its link state, or closed its wireless connection (open = false).
    void linkStateChanged(bool open);
    // The box says its USB link was closed.
    void usbStateClosed();
    // The box accepted the link but speaks another protocol version.
    void versionMismatch();
    // A box connected to the PC's wireless server.
    void wirelessAccepted();
    void blockChanged(LinkEvents::BlockUpdate what);
    // The EQ curve display settings changed.
    void eqDisplayChanged();

private:
    void Translate(uint32_t msg, uintptr_t wParam, intptr_t lParam);

    QtWindowMessageQueue m_queue;
};
