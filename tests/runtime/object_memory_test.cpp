#include "runtime/object_memory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Counted {
    static inline int alive = 0;
    std::string text = "made";
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(ObjectMemoryTest, MakesAndFreesAnObject) {
    Counted* object = NewObject<Counted>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text, "made");
    EXPECT_EQ(Counted::alive, 1);
    FreeObject(object);
    EXPECT_EQ(Counted::alive, 0);
    FreeObject<Counted>(nullptr);
}

// With this header in sight, GDI's DeleteObject on a typed handle is still GDI's: it frees the
// bitmap, and does not take the handle for memory of ours.
TEST(ObjectMemoryTest, LeavesGdisDeleteObjectToGdi) {
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    DeleteObject(bitmap);
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "the bitmap is still there";
}

}  // namespace
