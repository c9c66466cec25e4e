#include "ui/label_ex.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/kit.h"

namespace {

// A label makes its font when it is made, which needs GDI+ running.
class LabelExTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartKit()); }
    static void TearDownTestSuite() { StopKit(); }

    static LabelExSettings WithText(const wchar_t* text) {
        LabelExSettings settings;
        settings.text = text;
        return settings;
    }
};

TEST_F(LabelExTest, TextWritesReportWhetherTheTextChanged) {
    LabelEx label(369172152, ControlPlace{16, 69, 544, 32}, WithText(L""));
    ASSERT_EQ(label.Text(), L"");

    // One label, written in turn: each step starts where the one before left it.
    const struct {
        int index;
        PropertyValue value;
        const wchar_t* text;
        bool changed;
    } writes[] = {
        {8, std::wstring(L""), L"", false},
        {8, std::wstring(L"正在释放图标 3/26"), L"正在释放图标 3/26", true},
        {8, std::wstring(L"正在释放图标 3/26"), L"正在释放图标 3/26", false},
        {8, 42, L"42", true},  // a number is shown as its decimal text
        {8, std::wstring(L"42"), L"42", false},
        {8, -7, L"-7", true},
        {8, std::wstring(L""), L"", true},
        // Other properties leave the text alone.
        {7, std::wstring(L"other"), L"", false},
        {0, 5, L"", false},
    };
    for (const auto& [index, value, text, changed] : writes) {
        EXPECT_EQ(label.WriteProperty(index, value), changed) << index << " " << testing::PrintToString(value);
        EXPECT_EQ(label.Text(), text) << index;
    }
}

}  // namespace
