/*
 * Starts and stops GDI+ once per process through a shared startup token, and caches one font
 * family per face name until StopKit.
 */
#include "ui/kit.h"

#include "ui/gdiplus_api.h"

#include <initializer_list>
#include <map>
#include <memory>

namespace {

// This is zero while GDI+ is not started; StartKit returns at once when it is set.
ULONG_PTR token = 0;

// Looking a family up by name is slow: every font of a face shares one.
std::map<std::wstring, std::unique_ptr<Gdiplus::FontFamily>>& Families() {
    static std::map<std::wstring, std::unique_ptr<Gdiplus::FontFamily>> families;
    return families;
}

}  // namespace

bool StartKit() {
    if (token != 0) {
        return true;
    }
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
}

void StopKit() {
    // GDI+ objects must go before GDI+ itself.
    Families().clear();
    if (token != 0) {
        Gdiplus::GdiplusShutdown(token);
        token = 0;
    }
}

bool KitStarted() {
    return token != 0;
}

const Gdiplus::FontFamily* KitFontFamily(const std::wstring& face) {
    // operator[] adds an empty entry on the first lookup of a face.
    std::unique_ptr<Gdiplus::FontFamily>& family = Families()[face];
    if (!family) {
        // Each candidate replaces the one before it in the entry, and the first available one is
        // kept.
        for (const wchar_t* name : {face.c_str(), L"SimSun", L"NSimSun"}) {
            family = std::make_unique<Gdiplus::FontFamily>(name);
            if (family->IsAvailable()) {
                return family.get();
            }
        }
        // When no candidate is available, the entry owns a clone of the generic sans serif.
        family.reset(Gdiplus::FontFamily::GenericSansSerif()->Clone());
    }
    return family.get();
}
