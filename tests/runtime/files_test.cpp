/*
 * Checks that FileExists finds files and folders by full name, and by relative name once
 * ScopedCurrentDirectory has moved into the scratch folder. A missing name, a missing parent
 * folder or an empty name gives false.
 */
#include "runtime/files.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

TEST(FileExistsTest, FindsFilesAndFoldersByFullAndRelativeName) {
    ScratchFolder scratch;
    ASSERT_TRUE(WriteWholeFile(scratch / "rar.exe", "x"));
    ASSERT_TRUE(MakeFolders(scratch / "Win RAR"));

    EXPECT_TRUE(FileExists(scratch / "rar.exe"));
    EXPECT_TRUE(FileExists(scratch / "Win RAR"));
    EXPECT_FALSE(FileExists(scratch / "unrar.exe"));
    EXPECT_FALSE(FileExists(scratch / "missing\\rar.exe"));
    EXPECT_FALSE(FileExists(""));

    ScopedCurrentDirectory inScratch(scratch.Path());
    EXPECT_TRUE(FileExists("rar.exe"));
    EXPECT_TRUE(FileExists("Win RAR"));
    EXPECT_FALSE(FileExists("unrar.exe"));
}

}  // namespace
