#include "app/actions.h"

#include "app/background_tasks.h"
#include "app/drive_icons.h"
#include "app/program.h"
#include "app/progress.h"
#include "runtime/threads.h"

void OnRestoreClicked() {
    static_cast<void>(StartIconFolderDeletion());
    ShowProgressPosition(13);
    int failed = 0;
    for (int item = 1; item <= kDriveLetterCount; ++item) {
        const std::string keyPath = DriveIconKeyPath(DriveLetter(item));
        static_cast<void>(registryKeyTool->DeleteValue(keyPath, ""));
        // Done when the value is gone afterwards, also when it was never there; the keys stay.
        const bool gone = !registryKeyTool->Exists(keyPath, std::string());
        failed += gone ? 0 : 1;
        ShowProgressText(RestoreItemText(item, gone));
        ShowProgressPosition(ItemProgress(item));
        SleepMs(100);
    }
    // An item's failure shows only until the next item's text: the last text must tell of it.
    if (failed > 0) {
        ShowProgressText(RestoreFailuresText(failed));
    }
    static_cast<void>(StartExplorerStop());
}
