#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/byte_buffer.h"

// The registry, named by one text: "HKEY_LOCAL_MACHINE\SOFTWARE\...". Every operation opens
// its key afresh and closes it before it returns; the object itself holds nothing.
//
// The operations are virtual, in this fixed order, and reach each other only through the
// object (never by a direct call): a derived tool sees every key that any operation opens.
class RegistryKeyTool {
  public:
    RegistryKeyTool() = default;
    RegistryKeyTool(const RegistryKeyTool&) = default;
    RegistryKeyTool& operator=(const RegistryKeyTool&) = default;

    // 0. Releases what the object holds, which is nothing; the owner frees the object after.
    virtual void Destroy();
    // 1. A new tool; there is nothing to copy but the operations.
    virtual std::unique_ptr<RegistryKeyTool> Copy() const;
    // 2. The key named by `keyPath`, created (with the keys above it) when `create` is set, or
    //    nullptr when the root name is none of the five or the system refuses. The caller
    //    closes it.
    virtual HKEY OpenKeyByPath(const std::string& keyPath, bool create = false);
    // 3. Fills `names` with the direct sub-keys' names; their count, or -1 when the key does
    //    not open. Pending window messages are handled after each name.
    virtual int EnumSubkeys(const std::string& keyPath, TextArray& names);
    // 4. Fills the three arrays, one entry per value that could be read; the count, or -1
    //    when the key does not open.
    virtual int EnumValues(const std::string& keyPath,
                           TextArray& names,
                           std::vector<Bytes>& data,
                           std::vector<std::int32_t>& types);
    // 5. A text naming the type of the first value called `valueName`.
    virtual std::string DescribeValueType(const std::string& keyPath, const std::string& valueName);
    // 6. Whether the key opens and, when a value name is given, that value is present.
    virtual bool Exists(const std::string& keyPath, const std::optional<std::string>& valueName = std::nullopt);
    // 7. Writes the key's changes to disk.
    virtual bool Flush(const std::string& keyPath);
    // 8. Stores exactly `data` with `valueType` (REG_NONE when left out), creating the key.
    virtual bool WriteValue(const std::string& keyPath,
                            const std::string& valueName,
                            const Bytes& data,
                            DWORD valueType = REG_NONE);
    // 9. The value's bytes, empty when the key or the value cannot be read; the stored type
    //    goes to `valueType` when given.
    virtual Bytes ReadValue(const std::string& keyPath, const std::string& valueName, DWORD* valueType = nullptr);
    // 10. Stores `data` under a root named by its code: 1 HKEY_CLASSES_ROOT, 2
    //     HKEY_CURRENT_CONFIG, 3 HKEY_CURRENT_USER, 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS.
    //     Any other code is a fatal run-time error.
    virtual bool WriteValueUnderRoot(int rootCode,
                                     const std::string& subKey,
                                     const std::string& valueName,
                                     const Bytes& data,
                                     DWORD valueType = REG_SZ);
    // 11-20. One write and one read per value type; they convert and hand the work to
    //        WriteValue and ReadValue. Reads give 0, empty bytes or "" when nothing is read.
    virtual bool WriteDword(const std::string& keyPath, const std::string& valueName, std::int32_t value);
    virtual std::int32_t ReadDword(const std::string& keyPath, const std::string& valueName);
    virtual bool WriteBinary(const std::string& keyPath, const std::string& valueName, const Bytes& value);
    virtual Bytes ReadBinary(const std::string& keyPath, const std::string& valueName);
    virtual bool WriteText(const std::string& keyPath, const std::string& valueName, const std::string& text);
    virtual std::string ReadText(const std::string& keyPath, const std::string& valueName);
    // Lines separated by CR LF.
    virtual bool WriteMultiText(const std::string& keyPath, const std::string& valueName, const std::string& text);
    virtual std::string ReadMultiText(const std::string& keyPath, const std::string& valueName);
    virtual bool WriteExpandText(const std::string& keyPath, const std::string& valueName, const std::string& text);
    virtual std::string ReadExpandText(const std::string& keyPath, const std::string& valueName);
    // 21. Deletes the key and every key below it, deepest first. A path ending in a backslash
    //     is refused, so a root key is never deleted.
    virtual bool DeleteKeyTree(const std::string& keyPath);
    // 22. Removes one value; the key stays.
    virtual bool DeleteValue(const std::string& keyPath, const std::string& valueName);

    // Declared after the operations so that it does not shift their places in the table.
    virtual ~RegistryKeyTool() = default;
};
