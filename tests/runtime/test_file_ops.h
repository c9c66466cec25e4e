#pragma once

#include <optional>
#include <string>
#include <string_view>

// Plain file and folder operations for the tests and for the helper programs they start.
// Paths are byte strings for the A functions, like the code under test.

// The path with one backslash at its end.
std::string WithTrailingBackslash(std::string path);

// The folder of the running test program, with its trailing backslash: the helper programs
// are built beside it.
std::string ProgramFolder();

// The DOS path under which Wine shows a Linux path: "/work/x" is "Z:\work\x".
std::string WinePathOf(const std::string& unixPath);

bool WriteWholeFile(const std::string& path, std::string_view bytes);
std::optional<std::string> ReadWholeFile(const std::string& path);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
// Creates the folder and any missing folder above it.
bool MakeFolders(const std::string& path);
void RemoveTree(const std::string& path);
