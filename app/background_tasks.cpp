/*
 * Runs background work on threads of their own: deleting Apply's temporary archives, deleting the
 * icon folder and ending Explorer. Folder deletions and Explorer stops each have a RunningTasks
 * counter. The counter rises before the thread starts and falls as the thread's last step, so a
 * waiter sees every task started before it waits. Archive paths pass through a locked list that
 * any deletion thread empties. Tests can set a hook that the counted threads call first.
 */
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

// Tasks of one kind that have been started and not yet ended.
class RunningTasks {
  public:
    // Counted before the thread exists, so that a wait right after the start cannot miss it.
    bool Start(void (*routine)()) {
        // If the thread cannot be made, the count is taken back, so a later wait does not block on
        // a task that never ran.
        Add(1);
        if (StartThread(routine)) {
            return true;
        }
        Add(-1);
        return false;
    }

    // Called by the task's thread as its last step.
    void Ended() { Add(-1); }

    // True once none runs; false when `limitMs` (INFINITE for no limit) passed first.
    bool WaitUntilNone(DWORD limitMs) {
        // With INFINITE the deadline is never read. Example: a limit of 2000 at tick 10,000 gives
        // a deadline of 12,000, and a wake at 11,500 with a task still running waits 500 ms more.
        const ULONGLONG deadline = GetTickCount64() + limitMs;
        AcquireSRWLockExclusive(&lock_);
        while (running_ > 0) {
            DWORD wait = INFINITE;
            if (limitMs != INFINITE) {
                const ULONGLONG now = GetTickCount64();
                if (now >= deadline) {
                    break;
                }
                wait = static_cast<DWORD>(deadline - now);
            }
            // The lock is released while sleeping and held again on return; a wake, a timeout or a
            // spurious return all loop back to recheck the count and the deadline.
            SleepConditionVariableSRW(&ended_, &lock_, wait, 0);
        }
        const bool none = running_ == 0;
        ReleaseSRWLockExclusive(&lock_);
        return none;
    }

  private:
    void Add(int change) {
        AcquireSRWLockExclusive(&lock_);
        running_ += change;
        ReleaseSRWLockExclusive(&lock_);
        // Wakes the waiters after every change, rises included; they act only once the count they
        // recheck is zero.
        WakeAllConditionVariable(&ended_);
    }

    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE ended_ = CONDITION_VARIABLE_INIT;
    int running_ = 0;  // under `lock_`
};

RunningTasks folderDeletions;
RunningTasks explorerStops;

SRWLOCK archivesLock = SRWLOCK_INIT;
std::vector<std::string> archivesToDelete;  // under `archivesLock`

void (*taskHook)(BackgroundTask task) = nullptr;

void RunHook(BackgroundTask task) {
    if (taskHook != nullptr) {
        taskHook(task);
    }
}

}  // namespace

void DeleteArchiveFile() {
    AcquireSRWLockExclusive(&archivesLock);
    // The list is swapped out under the lock and the files are removed outside it, so two deletion
    // threads never take the same path.
    std::vector<std::string> archives = std::exchange(archivesToDelete, {});
    ReleaseSRWLockExclusive(&archivesLock);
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
    RunHook(BackgroundTask::IconFolderDeletion);
    DeleteIconFolder();
    // Lowered only after the deletion returns, so a waiting Apply cannot unpack into a folder that
    // is still being removed.
    folderDeletions.Ended();
}

void StopExplorer() {
    const std::string name = "explorer.exe";
    if (ProcessExists(name)) {
        static_cast<void>(TerminateProcessByName(name));
    }
}

void StopExplorerThread() {
    RunHook(BackgroundTask::ExplorerStop);
    StopExplorer();
    explorerStops.Ended();
}

void StartArchiveDeletion(const std::string& path) {
    if (!path.empty()) {
        AcquireSRWLockExclusive(&archivesLock);
        archivesToDelete.push_back(path);
        ReleaseSRWLockExclusive(&archivesLock);
    }
    // Started even for an empty path, so the thread still clears any paths queued earlier.
    if (!StartThread(DeleteArchiveFileThread)) {
        DeleteArchiveFile();
    }
}

bool StartIconFolderDeletion() {
    return folderDeletions.Start(DeleteIconFolderThread);
}

void WaitForIconFolderDeletions() {
    static_cast<void>(folderDeletions.WaitUntilNone(INFINITE));
}

bool StartExplorerStop() {
    return explorerStops.Start(StopExplorerThread);
}

bool WaitForExplorerStops(unsigned long limitMs) {
    return explorerStops.WaitUntilNone(limitMs);
}

void SetBackgroundTaskHookForTesting(void (*hook)(BackgroundTask task)) {
    taskHook = hook;
}
