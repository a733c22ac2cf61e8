#pragma once
// velvoxctl in a venue: `rooms` lists the connected boxes, and --all runs one command on every
// connected box, a bounded number at a time, with one line (or one JSON entry) per room.

#include "cli/Commands.h"
#include "cli/VenueLink.h"

#include <functional>

namespace vlxcli {

// How many rooms --all and rooms work on at once.
inline constexpr size_t kRoomsAtOnce = 8;

// Waits until `expect` boxes are connected (0: the whole time-out), then lists every connected box:
// address, room name, current device mode, scene and master volumes. NoBox when none connected;
// Refused when a box could not be read.
ExitCode RunRooms(CommandIo& io, VenueLink& venue, int expect);

// Waits as RunRooms does, then runs `command` on every connected box; `command` gets a CommandIo
// whose link is that box's. Ok only when every room succeeded (and `expect` boxes came); NoBox
// when none connected; Refused otherwise.
ExitCode RunOnEveryRoom(
    CommandIo& io, VenueLink& venue, int expect, const std::function<ExitCode(CommandIo&)>& command);

} // namespace vlxcli
