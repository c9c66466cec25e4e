#include "tools/rar_tool.h"

#include "runtime/ansi_text.h"
#include "runtime/files.h"
#include "runtime/registry_text.h"
#include "runtime/run_program.h"
#include "tools/rar_command_line.h"

namespace {

constexpr int kClassesRoot = 1;
// The trailing backslash makes it name the key's default value.
constexpr char kWinRarIconPath[] = "WinRAR\\DefaultIcon\\";
constexpr char kRarFileName[] = "rar.exe";

void Run(RarCommand command, const std::string& rarPath, const std::string& archive, const std::string& operand) {
    // Whether rar.exe started, and how it ended, is not this tool's to report.
    static_cast<void>(RunProgram(BuildRarCommandLine(command, rarPath, archive, operand), true, kShowHidden));
}

}  // namespace

void RarTool::Initialize() {
    rarPath = FindRarFolder();
    if (!rarPath.empty()) {
        rarPath += kRarFileName;
    }
}

void RarTool::Destroy() {
    std::string().swap(rarPath);
}

std::unique_ptr<RarTool> RarTool::Copy() const {
    return std::make_unique<RarTool>(*this);
}

std::string RarTool::FindRarFolder() const {
    // A DefaultIcon value names the icon's file, often followed by ",index": the file is
    // WinRAR.exe, and rar.exe lies beside it.
    std::string iconText = GetRegistryText(kClassesRoot, kWinRarIconPath, "");
    std::size_t backslash = FindLastBackslash(iconText);
    std::string folder = backslash == std::string::npos ? std::string() : iconText.substr(0, backslash + 1);
    // With no folder the test below looks in the current directory; what it finds there is
    // not taken all the same.
    if (FileExists(folder + kRarFileName) && !folder.empty()) {
        return folder;
    }
    return {};
}

void RarTool::Add(const std::string& files, const std::string& archive) const {
    Run(RarCommand::Add, rarPath, archive, files);
}

void RarTool::Extract(const std::string& archive, const std::string& destination) const {
    Run(RarCommand::Extract, rarPath, archive, destination);
}

void RarTool::SetComment(const std::string& archive, const std::string& commentFile) const {
    Run(RarCommand::SetComment, rarPath, archive, commentFile);
}

void RarTool::AddQuiet(const std::string& archive, const std::string& files) const {
    Run(RarCommand::AddQuiet, rarPath, archive, files);
}
