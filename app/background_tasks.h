#pragma once

#include <string>

// The three background tasks that the actions start, each on a thread of its own that nobody
// waits for, and the little they must share with the actions.

// Deletes the temporary archives that Apply wrote and has unpacked.
void DeleteArchiveFile();
void DeleteArchiveFileThread();

// Deletes the icon folder with everything in it.
void DeleteIconFolder();
void DeleteIconFolderThread();

// Ends the running Explorer, the first "explorer.exe" of the user's own session; Windows starts
// a new one, which reads the drive icons afresh. Nothing starts it again here.
void StopExplorer();
void StopExplorerThread();

// An archive for DeleteArchiveFile to delete: its name is made anew by each Apply.
void QueueArchiveForDeletion(const std::string& path);

// Starts DeleteIconFolderThread, counted until it has ended; false when no thread could be made.
bool StartIconFolderDeletion();
// Returns once every icon folder deletion started so far has ended: an Apply unpacks only then,
// or a late deletion could remove the icons it has just unpacked.
void WaitForIconFolderDeletions();
