/*
 * Turns a RAR command and three texts into one command line. Each command picks a head of switches
 * and a separator, which are placed between the quoted program path, the archive and the operand.
 */
#include "tools/rar_command_line.h"

namespace {

struct Fragments {
    std::string_view head;
    std::string_view separator;
};

Fragments FragmentsOf(RarCommand command) {
    switch (command) {
        case RarCommand::Add:
            return {" a -ed -ep1 \"", "\" \""};
        case RarCommand::Extract:
            return {" x -y \"", "\" \""};
        case RarCommand::SetComment:
            // The comment file's opening quote follows -z directly: the switch takes its file joined to it.
            return {" c -inul -r \"", "\" -z\""};
        case RarCommand::AddQuiet:
            return {" a -inul -r \"", "\" \""};
    }
    // Reached only by a value outside the four enumerators. Both fragments are then empty, so the
    // archive and the operand follow the quoted program directly, with no space between them,
    // closed by an unmatched quote.
    return {};
}

}  // namespace

std::string BuildRarCommandLine(RarCommand command,
                                std::string_view rarPath,
                                std::string_view archive,
                                std::string_view operand) {
    Fragments fragments = FragmentsOf(command);
    std::string line;
    line.reserve(rarPath.size() + archive.size() + operand.size() + 24);
    line += '"';
    line += rarPath;
    line += '"';
    line += fragments.head;
    line += archive;
    line += fragments.separator;
    line += operand;
    line += '"';
    return line;
}
