// Operations whose place in the table is fixed but which are not built yet. Each gives its
// failure result, so that a caller is never told that something happened.
#include "tools/registry_key_tool.h"

int RegistryKeyTool::EnumSubkeys(const std::string&, TextArray& names) {
    names.clear();
    return -1;
}

int RegistryKeyTool::EnumValues(const std::string&,
                                TextArray& names,
                                std::vector<Bytes>& data,
                                std::vector<std::int32_t>& types) {
    names.clear();
    data.clear();
    types.clear();
    return -1;
}

std::string RegistryKeyTool::DescribeValueType(const std::string&, const std::string&) {
    return {};
}

bool RegistryKeyTool::WriteValueUnderRoot(int, const std::string&, const std::string&, const Bytes&, DWORD) {
    return false;
}

bool RegistryKeyTool::DeleteKeyTree(const std::string&) {
    return false;
}
