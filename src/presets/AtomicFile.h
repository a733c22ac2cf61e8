#pragma once
// Replacing a file so that it never holds half of its new content: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is renamed over the
// target in one step.

#include <filesystem>
#include <string_view>

// False on any failure; the target then keeps its old content (or stays missing) and the temporary
// file is removed. The temporary file's name starts with "." and ends with ".tmp".
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);
