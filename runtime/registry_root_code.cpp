/*
 * Maps codes 1 to 5 onto the predefined registry root handles by one switch; zero, negative or
 * larger codes give nullptr.
 */
#include "runtime/registry_root_code.h"

HKEY RootKeyByCode(int code) noexcept {
    switch (code) {
        case 1:
            return HKEY_CLASSES_ROOT;
        case 2:
            return HKEY_CURRENT_CONFIG;
        case 3:
            return HKEY_CURRENT_USER;
        case 4:
            return HKEY_LOCAL_MACHINE;
        case 5:
            return HKEY_USERS;
        default:
            return nullptr;
    }
}
