#include "tools/registry_key_tool.h"

#include "runtime/fatal_error.h"
#include "runtime/registry_root_code.h"
#include "runtime/unique_handle.h"

namespace {

// KEY_READ | KEY_WRITE, asked for on the root and on the sub-key alike.
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;
static_assert(kReadWrite == 0x2001F);

}  // namespace

bool RegistryKeyTool::WriteValueUnderRoot(int rootCode,
                                          const std::string& subKey,
                                          const std::string& valueName,
                                          const Bytes& data,
                                          DWORD valueType) {
    HKEY rootKey = RootKeyByCode(rootCode);
    if (rootKey == nullptr) {
        RaiseRuntimeError(kChoiceIndexError, kChoiceIndexErrorMessage);
    }
    // A handle of our own on the root, so that the access asked for applies to it too.
    UniqueKey root;
    if (RegOpenKeyExA(rootKey, "", 0, kReadWrite, root.put()) != ERROR_SUCCESS) {
        return false;
    }
    UniqueKey key;
    if (RegCreateKeyExA(root.get(), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr, key.put(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The bytes go as they are, whatever the type: a text without its NUL is stored without one.
    return RegSetValueExA(key.get(), valueName.c_str(), 0, valueType, data.empty() ? nullptr : data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    // `key` closes before `root`.
}
