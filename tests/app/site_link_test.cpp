// The link label opens the maker's page through the shell. A small program of the test's,
// registered in the test prefix for the address's scheme, stands in for the browser and logs
// every address it is asked to open: no network, no browser.
#include <windows.h>

#include <gtest/gtest.h>

#include "main_window_test_support.h"
#include "runtime/unique_handle.h"

namespace {

const std::string kAddress = DRIVEICONS_SITE_ADDRESS;
const POINT kLink = CentreOf(kLinkArea);

// The command that opens the address's scheme, replaced for one test and put back after.
class SchemeHandler {
  public:
    SchemeHandler(const std::string& scheme, const std::string& command)
        : key_("Software\\Classes\\" + scheme + "\\shell\\open\\command") {
        UniqueKey key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS) {
            char old[1024] = {};
            DWORD size = sizeof(old) - 1;
            if (RegQueryValueExA(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) ==
                ERROR_SUCCESS) {
                old_ = std::string(old);
            }
        }
        Set(command);
    }
    ~SchemeHandler() {
        if (old_) {
            Set(*old_);
        } else {
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, key_.c_str());
        }
    }
    SchemeHandler(const SchemeHandler&) = delete;
    SchemeHandler& operator=(const SchemeHandler&) = delete;

  private:
    void Set(const std::string& command) {
        UniqueKey key;
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.put(), nullptr),
            ERROR_SUCCESS);
        RegSetValueExA(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
    }

    std::string key_;
    std::optional<std::string> old_;
};

class SiteLinkTest : public MainWindowTest {
  protected:
    void SetUp() override {
        const std::string scheme = kAddress.substr(0, kAddress.find(':'));
        // Built up by appending: GCC 12 takes "x" + std::string&& here for an overlapping copy.
        std::string command = "\"";
        command.append(WinePathOf(DRIVEICONS_OPEN_LOGGER)).append("\" \"").append(opened).append("\" \"%1\"");
        handler.emplace(scheme, command);
        StartProgram();
    }

    // Waits until `count` addresses were opened, and a while longer for any more.
    std::vector<std::string> OpenedOnceCountReaches(std::size_t count) {
        WaitForLines(opened, [count](const auto& lines) { return lines.size() >= count; });
        Sleep(1500);
        return LinesOf(opened);
    }

    std::string opened = scratch / "opened.log";
    std::optional<SchemeHandler> handler;
};

TEST_F(SiteLinkTest, APressOpensTheSiteOnce) {
    ASSERT_TRUE(program->Press(kLink.x, kLink.y));
    EXPECT_EQ(OpenedOnceCountReaches(1), std::vector<std::string>{kAddress}) << "opened before the release";
    ASSERT_TRUE(program->Release(kLink.x, kLink.y));

    // A double-click opens it once more, and a third press again.
    Sleep(700);
    ASSERT_TRUE(program->Click(kLink.x, kLink.y, 2));
    EXPECT_EQ(OpenedOnceCountReaches(2).size(), 2u);
    Sleep(700);
    ASSERT_TRUE(program->Click(kLink.x, kLink.y, 3));
    EXPECT_EQ(OpenedOnceCountReaches(4), std::vector<std::string>(4, kAddress));
}

}  // namespace
