#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Texts are byte strings in the system's ANSI code page; a Bytes is a counted run of raw bytes.
using Bytes = std::vector<std::uint8_t>;
using TextArray = std::vector<std::string>;
