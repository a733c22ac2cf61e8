/*
 * Picks one of three translated messages by the problem's cause and fills in the device node. For
 * the general case it also fills in the system's text for the error number.
 */
#include "app/OpenProblemText.h"

#include "ui/shell/Tr.h"

#include <QtGlobal>

#include <cstring>

QString OpenProblemText(const OpenProblem& problem)
{
    const QString path = QString::fromStdString(problem.path);
    switch (problem.cause) {
    case OpenProblemCause::NoRule:
        // QT_TRANSLATE_NOOP only marks the text for extraction under the empty context and yields
        // it unchanged for Tr.
        return vlxui::Tr(QT_TRANSLATE_NOOP("",
                             "A box is connected by USB (%1), but this user may not open it: the udev rule "
                             "is not installed. Install the velvox package, or run\n"
                             "velvox --print-udev-rules | sudo tee /etc/udev/rules.d/70-velvox.rules\n"
                             "then plug the box in again."))
            .arg(path);
    case OpenProblemCause::NotAtSeat:
        return vlxui::Tr(QT_TRANSLATE_NOOP("",
                             "A box is connected by USB (%1), but this user may not open it. The udev rule "
                             "is installed and gives the box to the user at the seat only: log in at this "
                             "computer's own screen and keyboard (not over SSH or in a session switched "
                             "away from), then plug the box in again."))
            .arg(path);
    // Other leaves the switch for the general text below, as does any value not listed.
    case OpenProblemCause::Other:
        break;
    }
    return vlxui::Tr(
        QT_TRANSLATE_NOOP(
            "", "A box is connected by USB (%1), but it cannot be opened: %2. Plug the box in again."))
        .arg(path, QString::fromLocal8Bit(std::strerror(problem.error)));
}
