#include "app/actions.h"

#include "app/background_tasks.h"
#include "app/drive_icons.h"
#include "app/program.h"
#include "app/progress.h"

void OnRestoreClicked() {
    static_cast<void>(StartIconFolderDeletion());
    ShowProgressPosition(13);
    RunItems(
        [](const std::string& letter) {
            const std::string keyPath = DriveIconKeyPath(letter);
            static_cast<void>(registryKeyTool->DeleteValue(keyPath, ""));
            // Done when the value is gone afterwards, also when it was never there; the keys stay.
            return !registryKeyTool->Exists(keyPath, std::string());
        },
        RestoreItemText, RestoreFailuresText);
    static_cast<void>(StartExplorerStop());
}
