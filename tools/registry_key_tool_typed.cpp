/*
 * Each typed write turns a program value into registry bytes with a converter from
 * registry_value_forms and passes them to WriteValue with a matching REG_* type. Each read
 * converts the bytes ReadValue returns. The type reported into storedType is never compared with
 * the one expected, so a read converts whatever bytes the value holds.
 */
#include "tools/registry_key_tool.h"

#include "tools/registry_value_forms.h"

bool RegistryKeyTool::WriteDword(const std::string& keyPath, const std::string& valueName, std::int32_t value) {
    // -1 is stored as FF FF FF FF.
    return WriteValue(keyPath, valueName, DwordToBytes(value), REG_DWORD);
}

std::int32_t RegistryKeyTool::ReadDword(const std::string& keyPath, const std::string& valueName) {
    DWORD storedType = 0;
    // A two-byte value 01 02 reads as 513, because missing high bytes count as zero.
    return BytesToDword(ReadValue(keyPath, valueName, &storedType));
}

bool RegistryKeyTool::WriteBinary(const std::string& keyPath, const std::string& valueName, const Bytes& value) {
    return WriteValue(keyPath, valueName, value, REG_BINARY);
}

Bytes RegistryKeyTool::ReadBinary(const std::string& keyPath, const std::string& valueName) {
    DWORD storedType = 0;
    return ReadValue(keyPath, valueName, &storedType);
}

bool RegistryKeyTool::WriteText(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    return WriteValue(keyPath, valueName, TextToBytes(text), REG_SZ);
}

std::string RegistryKeyTool::ReadText(const std::string& keyPath, const std::string& valueName) {
    DWORD storedType = 0;
    return BytesToText(ReadValue(keyPath, valueName, &storedType));
}

bool RegistryKeyTool::WriteMultiText(const std::string& keyPath,
                                     const std::string& valueName,
                                     const std::string& text) {
    // "a\r\nb" is stored as a, NUL, b, NUL, NUL.
    return WriteValue(keyPath, valueName, MultiTextToBytes(text), REG_MULTI_SZ);
}

std::string RegistryKeyTool::ReadMultiText(const std::string& keyPath, const std::string& valueName) {
    DWORD storedType = 0;
    // Reading that back gives a CR LF b CR LF CR LF, because the closing NULs become line breaks
    // too.
    return BytesToMultiText(ReadValue(keyPath, valueName, &storedType));
}

bool RegistryKeyTool::WriteExpandText(const std::string& keyPath,
                                      const std::string& valueName,
                                      const std::string& text) {
    // These are the same bytes as WriteText; only the type differs.
    return WriteValue(keyPath, valueName, TextToBytes(text), REG_EXPAND_SZ);
}

std::string RegistryKeyTool::ReadExpandText(const std::string& keyPath, const std::string& valueName) {
    DWORD storedType = 0;
    // The text comes back as stored, with nothing in it expanded.
    return BytesToText(ReadValue(keyPath, valueName, &storedType));
}
