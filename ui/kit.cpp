#include "ui/kit.h"

#include "ui/gdiplus_api.h"

namespace {

ULONG_PTR token = 0;

}  // namespace

bool StartKit() {
    if (token != 0) {
        return true;
    }
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
}

void StopKit() {
    if (token != 0) {
        Gdiplus::GdiplusShutdown(token);
        token = 0;
    }
}

bool KitStarted() {
    return token != 0;
}
