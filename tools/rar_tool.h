#pragma once

#include <memory>
#include <string>

// Runs rar.exe, the command-line tool of an installed WinRAR, found once by Initialize. Each run
// operation hides rar.exe's window and returns only after it has ended, or at once when it
// cannot be started (when none was found, for one); what rar.exe did is not looked at.
//
// The operations are virtual, in this fixed order; Initialize reaches FindRarFolder through
// the object.
class RarTool {
  public:
    RarTool() = default;
    RarTool(const RarTool&) = default;
    RarTool& operator=(const RarTool&) = default;

    // Sets rarPath: the folder FindRarFolder gives followed by "rar.exe", or empty when it
    // gives none. Called once, right after the object is made.
    void Initialize();

    // 0. Releases rarPath; the owner frees the object after.
    virtual void Destroy();
    // 1. A new tool with its own copy of rarPath.
    virtual std::unique_ptr<RarTool> Copy() const;
    // 2. The folder, with its trailing backslash, of the file that WinRAR's registered icon
    //    (HKEY_CLASSES_ROOT\WinRAR\DefaultIcon) names, when that folder holds rar.exe; else "".
    //    The text is cut at its last backslash and taken as it is: not unquoted, not trimmed.
    virtual std::string FindRarFolder() const;
    // 3-6. Add `files` (a name or mask) to `archive`; unpack `archive` into the folder
    //      `destination`; set `archive`'s comment from `commentFile`; add `files` quietly,
    //      recursing into folders.
    virtual void Add(const std::string& files, const std::string& archive) const;
    virtual void Extract(const std::string& archive, const std::string& destination) const;
    virtual void SetComment(const std::string& archive, const std::string& commentFile) const;
    virtual void AddQuiet(const std::string& archive, const std::string& files) const;

    // Declared after the operations so that it does not shift their places in the table.
    virtual ~RarTool() = default;

    // The full path of rar.exe, or empty when none was found.
    std::string rarPath;
};
