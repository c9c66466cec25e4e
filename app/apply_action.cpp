#include "app/actions.h"

#include "app/background_tasks.h"
#include "app/drive_icons.h"
#include "app/icon_archive.h"
#include "app/program.h"
#include "app/progress.h"
#include "runtime/files.h"
#include "runtime/threads.h"

namespace {

// Whether the icon folder holds a.ico ... z.ico, as it must before any value names them.
bool IconsUnpacked() {
    for (int item = 1; item <= kDriveLetterCount; ++item) {
        if (!FileExists(kIconFolder + DriveLetter(item) + ".ico")) {
            return false;
        }
    }
    return true;
}

}  // namespace

void OnApplyClicked() {
    ShowProgressText(kApplyPreparingText);
    // The archive goes to a new file of its own in the user's temporary folder: a fixed name
    // would overwrite, and then delete, a file of the user's that has it.
    const std::string archive = CreateUniqueTempFile();
    const bool written = !archive.empty() && WriteFileBytes(archive, IconArchive());
    SleepMs(1000);
    ShowProgressPosition(6);

    WaitForIconFolderDeletions();
    if (written) {
        rarTool->Extract(archive, kIconFolder);
    }
    SleepMs(2000);
    if (!IconsUnpacked()) {
        // No value may name an icon that is not there: nothing is changed, and the user is told.
        StartArchiveDeletion(archive);
        ShowProgressText(rarTool->rarPath.empty() ? kNoRarText : kUnpackFailedText);
        return;
    }

    ShowProgressText(kApplyStartingText);
    ShowProgressPosition(13);
    StartArchiveDeletion(archive);
    RunItems(
        [](const std::string& letter) {
            return registryKeyTool->WriteText(DriveIconKeyPath(letter), "", DriveIconValueText(letter));
        },
        ApplyItemText, ApplyFailuresText);
    static_cast<void>(StartExplorerStop());
}
