#pragma once
// velvoxctl's exit codes: scripts branch on them, so their numbers never change.

namespace vlxcli {

enum class ExitCode : int {
    Ok = 0, // done
    Differ = 1, // diff: the two sides differ
    Usage = 2, // bad usage or bad input (unknown name, value out of range, unreadable file): nothing sent
    NoBox = 3, // no box within the time-out, or the link failed
    Refused = 4, // the box refused, or does not hold what was written
};

inline int ToInt(ExitCode code)
{
    return static_cast<int>(code);
}

} // namespace vlxcli
