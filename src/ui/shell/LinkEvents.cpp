/*
 * Turns numbered window messages from the link into typed Qt signals. Post and Send hand each
 * message to the owned QtWindowMessageQueue. The queue emits windowMessage on this object's
 * thread, and Translate maps each number to at most one signal.
 */
#include "ui/shell/LinkEvents.h"

LinkEvents::LinkEvents(QObject* parent)
    : QObject(parent)
    , m_queue(this)
{
    // The queue lives on this object's thread and hands every message over there.
    connect(&m_queue, &QtWindowMessageQueue::windowMessage, this,
        [this](uint32_t msg, uintptr_t wParam, intptr_t lParam) { Translate(msg, wParam, lParam); });
}

LinkEvents::~LinkEvents()
{
    // Closing here ends delivery before the queue member is destroyed.
    Close();
}

void LinkEvents::Post(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    m_queue.PostMessage(msg, wParam, lParam);
}

intptr_t LinkEvents::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return m_queue.SendMessage(msg, wParam, lParam);
}

void LinkEvents::Close()
{
    m_queue.Close();
}

void LinkEvents::Translate(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    switch (msg) {
    case UM_LINK_STATE:
        // Only state 1 counts as open; 0 or any other value is reported as closed.
        emit linkStateChanged(lParam == 1);
        return;
    case UM_USB_STATE:
        emit usbStateClosed();
        return;
    case UM_VERSION_MISMATCH:
        emit versionMismatch();
        return;
    case UM_WIRELESS_ACCEPTED:
        emit wirelessAccepted();
        return;
    case UM_UI_UPDATE:
        // A UM_UI_UPDATE whose wParam matches none of the three codes emits nothing.
        if (wParam == UPDATE_ALL)
            emit blockChanged(BlockUpdate::All);
        else if (wParam == UPDATE_EQ_CURVE)
            emit blockChanged(BlockUpdate::EqCurve);
        else if (wParam == UPDATE_SPDIF)
            emit blockChanged(BlockUpdate::Spdif);
        return;
    case UM_EQ_DISPLAY:
        emit eqDisplayChanged();
        return;
    default:
        return; // UM_RESERVED and the rest: accepted, nothing to say
    }
}
