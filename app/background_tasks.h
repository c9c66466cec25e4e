#pragma once

#include <string>

// The three background tasks that the actions start, each on a thread of its own, and the little
// they must share with the actions.

// Deletes the temporary archives that Apply has handed over once unpacked.
void DeleteArchiveFile();
void DeleteArchiveFileThread();

// Deletes the icon folder with everything in it.
void DeleteIconFolder();
void DeleteIconFolderThread();

// Ends the running Explorer, the first "explorer.exe" of the user's own session; Windows starts
// a new one, which reads the drive icons afresh. Nothing starts it again here.
void StopExplorer();
void StopExplorerThread();

// Hands Apply's temporary archive (none when `path` is empty) to DeleteArchiveFileThread and
// starts it. Only once rar.exe is done with the archive: the task deletes every archive handed
// over so far, and a task left over from an earlier Apply may run at any time. When no thread can
// be made the archives are deleted here and now: none may stay in the user's temporary folder.
void StartArchiveDeletion(const std::string& path);

// Starts DeleteIconFolderThread, counted until it has ended; false when no thread could be made.
bool StartIconFolderDeletion();
// Returns once every icon folder deletion started so far has ended: an Apply unpacks only then,
// or a late deletion could remove the icons it has just unpacked.
void WaitForIconFolderDeletions();

// Starts StopExplorerThread, counted until it has ended; false when no thread could be made.
bool StartExplorerStop();
// Waits until every Explorer stop started so far has ended, at most `limitMs` milliseconds. True
// when none is left running.
bool WaitForExplorerStops(unsigned long limitMs);

// How long the program's end waits for an Explorer stop that is still running.
inline constexpr unsigned long kExplorerStopGraceMs = 2000;

// For tests of the tasks' timing: with a hook set, the thread of an icon folder deletion or an
// Explorer stop calls it with the task's kind before doing its work. nullptr removes it.
enum class BackgroundTask { IconFolderDeletion, ExplorerStop };
void SetBackgroundTaskHookForTesting(void (*hook)(BackgroundTask task));
