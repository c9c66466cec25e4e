#include "app/background_tasks.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "app/drive_icons.h"
#include "runtime/files.h"
#include "runtime/terminate_process.h"
#include "runtime/threads.h"
#include "tools/process_tools.h"

namespace {

SRWLOCK lock = SRWLOCK_INIT;
CONDITION_VARIABLE deletionsEnded = CONDITION_VARIABLE_INIT;
std::vector<std::string> archivesToDelete;  // under `lock`
int folderDeletionsRunning = 0;             // under `lock`

}  // namespace

void DeleteArchiveFile() {
    std::vector<std::string> archives;
    AcquireSRWLockExclusive(&lock);
    archives = std::exchange(archivesToDelete, {});
    ReleaseSRWLockExclusive(&lock);
    for (const std::string& archive : archives) {
        static_cast<void>(RemoveFile(archive));
    }
}

void DeleteArchiveFileThread() {
    DeleteArchiveFile();
}

void DeleteIconFolder() {
    static_cast<void>(DeleteDirectory(kIconFolderToDelete));
}

void DeleteIconFolderThread() {
    DeleteIconFolder();
    AcquireSRWLockExclusive(&lock);
    --folderDeletionsRunning;
    ReleaseSRWLockExclusive(&lock);
    WakeAllConditionVariable(&deletionsEnded);
}

void StopExplorer() {
    const std::string name = "explorer.exe";
    if (ProcessExists(name)) {
        static_cast<void>(TerminateProcessByName(name));
    }
}

void StopExplorerThread() {
    StopExplorer();
}

void QueueArchiveForDeletion(const std::string& path) {
    AcquireSRWLockExclusive(&lock);
    archivesToDelete.push_back(path);
    ReleaseSRWLockExclusive(&lock);
}

bool StartIconFolderDeletion() {
    // Counted before the thread exists, so that an Apply right after cannot miss it.
    AcquireSRWLockExclusive(&lock);
    ++folderDeletionsRunning;
    ReleaseSRWLockExclusive(&lock);
    if (StartThread(DeleteIconFolderThread)) {
        return true;
    }
    AcquireSRWLockExclusive(&lock);
    --folderDeletionsRunning;
    ReleaseSRWLockExclusive(&lock);
    return false;
}

void WaitForIconFolderDeletions() {
    AcquireSRWLockExclusive(&lock);
    while (folderDeletionsRunning > 0) {
        SleepConditionVariableSRW(&deletionsEnded, &lock, INFINITE, 0);
    }
    ReleaseSRWLockExclusive(&lock);
}
