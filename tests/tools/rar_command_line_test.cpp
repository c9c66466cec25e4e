/*
 * Checks BuildRarCommandLine against a table of exact expected lines, one parameterized case per
 * LineCase. Each case supplies the command, the rar path, the archive and the operand, and the
 * single test compares the joined string with the expected one byte for byte. Together the cases
 * fix which switches each RarCommand puts after the quoted program. They also show that the pieces
 * are quoted as given, with no escaping, trimming or code-page handling.
 */
#include "tools/rar_command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the table; name also becomes the test's own name through the generator lambda passed
// to INSTANTIATE_TEST_SUITE_P.
struct LineCase {
    const char* name;
    RarCommand command;
    std::string rarPath;
    std::string archive;
    std::string operand;
    std::string expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class RarCommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(RarCommandLineTest, JoinsItsPiecesWithNothingAddedOrChanged) {
    const LineCase& c = GetParam();
    EXPECT_EQ(BuildRarCommandLine(c.command, c.rarPath, c.archive, c.operand), c.expected);
}

// A program path with a blank in it, so the quotes around it matter to whatever parses the line.
const char kRar[] = "C:\\Program Files\\WinRAR\\rar.exe";

// SetComment is the one command whose operand follows -z with no blank between; every other
// command ends with a blank and the quoted operand.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RarCommandLineTest,
    testing::Values(
        // The unpacking of the icons: the folder's backslash stands right before the last quote.
        LineCase{"Extract", RarCommand::Extract, kRar, "c:\\1.rar", "c:\\Windows\\diskicon\\",
                 "\"C:\\Program Files\\WinRAR\\rar.exe\" x -y \"c:\\1.rar\" \"c:\\Windows\\diskicon\\\""},
        LineCase{"Add", RarCommand::Add, kRar, "c:\\icons.rar", "c:\\icons\\*.ico",
                 "\"C:\\Program Files\\WinRAR\\rar.exe\" a -ed -ep1 \"c:\\icons.rar\" \"c:\\icons\\*.ico\""},
        LineCase{"SetComment", RarCommand::SetComment, kRar, "c:\\icons.rar", "c:\\comment.txt",
                 "\"C:\\Program Files\\WinRAR\\rar.exe\" c -inul -r \"c:\\icons.rar\" -z\"c:\\comment.txt\""},
        LineCase{"AddQuiet", RarCommand::AddQuiet, kRar, "c:\\icons.rar", "c:\\icons\\",
                 "\"C:\\Program Files\\WinRAR\\rar.exe\" a -inul -r \"c:\\icons.rar\" \"c:\\icons\\\""},
        // No rar.exe found: the program is an empty pair of quotes, which nothing can start.
        LineCase{"NoRar", RarCommand::Extract, "", "c:\\1.rar", "c:\\Windows\\diskicon\\",
                 "\"\" x -y \"c:\\1.rar\" \"c:\\Windows\\diskicon\\\""},
        LineCase{"EmptyArguments", RarCommand::Add, "rar.exe", "", "", "\"rar.exe\" a -ed -ep1 \"\" \"\""},
        LineCase{"NothingEscapedOrTrimmed", RarCommand::Extract, " r\"ar ", " a\"b ", "\tc ",
                 "\" r\"ar \" x -y \" a\"b \" \"\tc \""},
        LineCase{"DoubleByteText", RarCommand::Extract, "D:\\\xD5\x5C\\rar.exe", "\xB1\xED.rar", "\xD5\x5C\\",
                 "\"D:\\\xD5\x5C\\rar.exe\" x -y \"\xB1\xED.rar\" \"\xD5\x5C\\\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
