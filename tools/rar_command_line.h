#pragma once

#include <string>
#include <string_view>

// The four ways the RAR tool runs rar.exe.
enum class RarCommand {
    Add,         // a -ed -ep1
    Extract,     // x -y
    SetComment,  // c -inul -r, the comment read from a file (-z)
    AddQuiet,    // a -inul -r
};

// The whole command line: rar.exe's path in double quotes, the command's switches, the archive
// in double quotes, then the operand (files, destination folder or comment file) in double
// quotes. Nothing is escaped or trimmed: a folder's trailing backslash stands right before the
// closing quote, and an empty rarPath gives an empty pair of quotes where the program belongs.
[[nodiscard]] std::string BuildRarCommandLine(RarCommand command,
                                              std::string_view rarPath,
                                              std::string_view archive,
                                              std::string_view operand);
