#pragma once

#include <string>

namespace Gdiplus {
class FontFamily;
}  // namespace Gdiplus

// The kit draws with GDI+, which has to be started once per process before the first control is
// made, and stopped after the last is gone.
[[nodiscard]] bool StartKit();
void StopKit();
[[nodiscard]] bool KitStarted();

// The family of `face`, looked up once for the whole kit and kept until StopKit. GDI+ draws
// nothing at all with a family it cannot find, where GDI would quietly pick another: a face the
// system lacks falls back to the same face under its English name, then to any sans serif.
[[nodiscard]] const Gdiplus::FontFamily* KitFontFamily(const std::wstring& face);
