#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/kit_settings.h"

// The stored definitions of the program's windows: each window's own settings, its controls in
// the order they are made, with every setting, and which handler each control event runs.
//
// They are kept as UTF-8 text, one setting a line; '#' starts a comment line. A window begins
// with `window NUMBER "NAME"`, each of its controls with `control NUMBER KIND "NAME"`, and the
// lines below a heading set what it leaves at the kit's defaults:
//
//   window 1 "Main"                       control 7 LabelEx "Status"
//       size 300 200                          place 10 10 200 20
//       title "Hello"                         text "Ready"
//   on 7 4 OnStatusPressed                    font "宋体" 12 regular
//
// `on CONTROL EVENT HANDLER` binds an event of a control of the current window to a handler of
// the program, by the handler's name.

using ControlSettings = std::variant<WindowExSettings, ButtonExSettings, LabelExSettings, ProgressbarExSettings>;

struct ControlDefinition {
    std::int32_t number = 0;
    std::wstring name;
    ControlPlace place;
    ControlSettings settings;
};

struct EventBinding {
    std::int32_t control = 0;
    std::int32_t event = 0;
    std::string handler;
};

enum class WindowBorder { None, Fixed, Sizable };

struct WindowDefinition {
    std::int32_t number = 0;
    std::wstring name;
    int width = 0;
    int height = 0;
    int storedLeft = 0;
    int storedTop = 0;
    bool centred = false;  // on the primary screen, instead of at the stored position
    WindowBorder border = WindowBorder::Fixed;
    bool minimizeBox = true;
    bool maximizeBox = true;
    bool systemMenu = true;
    std::wstring title;
    std::vector<ControlDefinition> controls;
    std::vector<EventBinding> events;
};

// The windows that `text` defines, or nullopt with the line and the reason of the first fault in
// `error`. Every window has a size and a unique number; its controls have places and numbers
// unique within it; every binding names a control of its window and an event that control
// raises.
[[nodiscard]] std::optional<std::vector<WindowDefinition>> ParseWindowDefinitions(std::string_view text,
                                                                                  std::string& error);
