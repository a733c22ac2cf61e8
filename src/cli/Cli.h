#pragma once
// velvoxctl's command line: the link options, the commands and their arguments (CLI11), --help
// for the tool and for each command, then the command. main() only hands it the arguments, the
// two streams and the program's seams; tests call it in-process with their own.

#include "cli/BoxLink.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace vlxcli {

// argv[0] is the program's name. Returns the exit code (ExitCode.h). A Wi-Fi password given as "-"
// is read as one line from `in` (null: standard input), so it stays out of the process list.
int RunVelvoxctl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
    const LinkSeams& seams = {}, std::istream* in = nullptr);

} // namespace vlxcli
