/*
 * Turns the UTF-8 window definition text into WindowDefinition values, one line at a time. Parse
 * skips blank and comment lines, splits the rest with Tokenize, and hands the tokens out as typed
 * values through Values. The first token picks the path: a window heading, a control heading, an
 * `on` binding, or a setting of the current control or of the window. Any fault is thrown as Fault
 * and caught only in ParseWindowDefinitions, which writes it as "line N: reason". Checks that need
 * a whole window run in CheckWindow when the next window heading or the end of the text closes it,
 * and WindowLines lets those faults name the line they concern.
 */
#include "window/window_definitions.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <set>

namespace {

// `quoted` lets Values tell a word from a quoted text with the same letters, so `"yes"` in quotes
// is refused where a switch is expected.
struct Token {
    std::string text;
    bool quoted = false;
};

// Thrown on the first fault; it never leaves this file. `line` 0 is the line being read.
struct Fault {
    std::string reason;
    std::size_t line = 0;
};

// Splits one line into words and "quoted texts"; inside quotes \" and \\ stand for " and \.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (true) {
        // Lines are split on '\n' only, so '\r' is skipped as a separator here; this keeps CRLF
        // line ends out of the last token.
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        if (at == line.size()) {
            return tokens;
        }
        Token token;
        // A closing quote ends the token even when text follows it, so `"a"b` gives two tokens:
        // quoted a and word b. `""` gives a quoted empty token.
        if (line[at] == '"') {
            token.quoted = true;
            ++at;
            while (at < line.size() && line[at] != '"') {
                if (line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
                    ++at;
                }
                token.text += line[at++];
            }
            if (at == line.size()) {
                throw Fault{"a quoted text is not closed"};
            }
            ++at;
        } else {
            // An unquoted word ends only at white space, so a quote inside it, as in ab"c, is part
            // of the word.
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
                token.text += line[at++];
            }
        }
        tokens.push_back(std::move(token));
    }
}

std::wstring Wide(const std::string& utf8) {
    // An empty input has to return early, because the measuring call fails on a zero length and
    // would otherwise be reported as invalid UTF-8.
    if (utf8.empty()) {
        return {};
    }
    // The first call only measures. With MB_ERR_INVALID_CHARS a bad sequence makes it return 0
    // instead of being replaced, which turns into the fault below.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) {
        throw Fault{"a text is not valid UTF-8"};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// The values of one setting line, read left to right.
class Values {
  public:
    // Keeps a reference to `tokens`, so it must not outlive that vector; in Parse both are locals
    // of the same loop pass.
    Values(const std::vector<Token>& tokens, std::size_t first) : tokens_(tokens), next_(first) {}

    // from_chars takes a leading '-' but not '+' or spaces. `stop != end` refuses trailing text
    // such as 12px, and a value too big for int32 also counts as "not a whole number". For
    // example, with low 1, "0" gives "0 is out of range".
    std::int32_t Number(std::int32_t low = INT32_MIN, std::int32_t high = INT32_MAX) {
        const Token& token = Take(false);
        std::int32_t value = 0;
        const char* end = token.text.data() + token.text.size();
        auto [stop, status] = std::from_chars(token.text.data(), end, value);
        if (status != std::errc() || stop != end) {
            throw Fault{"'" + token.text + "' is not a whole number"};
        }
        if (value < low || value > high) {
            throw Fault{token.text + " is out of range"};
        }
        return value;
    }
    // The range 0..255 keeps the narrowing cast from losing anything.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Number(0, 255)); }
    std::string Word() { return Take(false).text; }
    std::wstring Text() { return Wide(Take(true).text); }
    bool Switch() {
        const std::string word = Word();
        if (word == "yes" || word == "on") {
            return true;
        }
        if (word == "no" || word == "off") {
            return false;
        }
        throw Fault{"'" + word + "' is neither yes/on nor no/off"};
    }
    // Bytes are read in the order red, green, blue, then alpha if asked for; without alpha the
    // colour is opaque. For example, `text-colour 255 0 0` gives red with alpha 255.
    Rgba Colour(bool withAlpha) {
        Rgba colour;
        colour.red = Byte();
        colour.green = Byte();
        colour.blue = Byte();
        colour.alpha = withAlpha ? Byte() : 255;
        return colour;
    }
    [[nodiscard]] bool More() const { return next_ < tokens_.size(); }
    // Called after every non-blank line, so a value left over, as in `size 300 200 5`, is a fault.
    void End() const {
        if (More()) {
            throw Fault{"unexpected '" + tokens_[next_].text + "'"};
        }
    }

  private:
    const Token& Take(bool quoted) {
        if (!More()) {
            throw Fault{"a value is missing"};
        }
        const Token& token = tokens_[next_++];
        if (token.quoted != quoted) {
            throw Fault{quoted ? "'" + token.text + "' must be a quoted text" : "a quoted text is not expected here"};
        }
        return token;
    }

    const std::vector<Token>& tokens_;
    std::size_t next_;
};

// Shared by every kind that has text. It returns false for a key it does not know, so the caller
// then tries its own keys.
bool ReadTextStyle(const std::string& key, Values& values, TextStyle& style) {
    if (key == "font") {
        style.face = values.Text();
        style.pixels = values.Number(1, 1000);
        // A font line clears all four flags, so a later font line replaces an earlier one rather
        // than adding to it. "regular" is accepted and sets nothing, and a style word may repeat.
        style.bold = style.italic = style.underline = style.strikeout = false;
        while (values.More()) {
            const std::string word = values.Word();
            if (word == "bold") {
                style.bold = true;
            } else if (word == "italic") {
                style.italic = true;
            } else if (word == "underline") {
                style.underline = true;
            } else if (word == "strikeout") {
                style.strikeout = true;
            } else if (word != "regular") {
                throw Fault{"unknown font style '" + word + "'"};
            }
        }
    } else if (key == "text-colour") {
        style.colour = values.Colour(false);
    } else if (key == "text-alpha") {
        style.alpha = values.Byte();
    } else if (key == "glow") {
        style.glow = values.Colour(true);
    } else {
        return false;
    }
    return true;
}

// Each kind has one skin; the line must name exactly that number.
void CheckSkin(Values& values, int builtIn) {
    if (values.Number() != builtIn) {
        throw Fault{"this kind of control has only its built-in skin " + std::to_string(builtIn)};
    }
}

bool ReadSetting(const std::string& key, Values& values, WindowExSettings& settings) {
    // The font keys go to the caption's style before the window's own keys are tried.
    if (ReadTextStyle(key, values, settings.captionStyle)) {
        return true;
    }
    if (key == "caption") {
        settings.caption = values.Text();
    } else if (key == "icon") {
        const std::string word = values.Word();
        if (word != "program" && word != "none") {
            throw Fault{"an icon is 'program' or 'none'"};
        }
        settings.programIcon = word == "program";
    } else if (key == "border-type") {
        settings.borderType = values.Number(0, 3);
    } else if (key == "window-opacity") {
        settings.windowOpacity = values.Byte();
    } else if (key == "skin") {
        CheckSkin(values, kWindowExSkin);
    } else if (key == "caption-buttons") {
        // The list is cleared first, so `caption-buttons` with no words leaves no buttons. Buttons
        // keep the order given, and a repeated word adds a second button.
        settings.captionButtons.clear();
        while (values.More()) {
            const std::string word = values.Word();
            if (word == "minimize") {
                settings.captionButtons.push_back(CaptionButton::Minimize);
            } else if (word == "maximize") {
                settings.captionButtons.push_back(CaptionButton::Maximize);
            } else if (word == "close") {
                settings.captionButtons.push_back(CaptionButton::Close);
            } else {
                throw Fault{"unknown caption button '" + word + "'"};
            }
        }
    } else {
        return false;
    }
    return true;
}

bool ReadSetting(const std::string& key, Values& values, ButtonExSettings& settings) {
    if (ReadTextStyle(key, values, settings.captionStyle)) {
        return true;
    }
    if (key == "caption") {
        settings.caption = values.Text();
    } else if (key == "skin") {
        CheckSkin(values, kButtonExSkin);
    } else {
        return false;
    }
    return true;
}

bool ReadSetting(const std::string& key, Values& values, LabelExSettings& settings) {
    if (ReadTextStyle(key, values, settings.style)) {
        return true;
    }
    if (key == "text") {
        settings.text = values.Text();
    } else if (key == "align") {
        settings.alignment = values.Number(0, 8);
    } else if (key == "word-wrap") {
        settings.wordWrap = values.Switch();
    } else if (key == "background") {
        settings.background = values.Colour(true);
    } else if (key == "hover-colours") {
        // Only `off` or `no` is accepted; a switch that turns this on is a fault.
        if (values.Switch()) {
            throw Fault{"labels of this kit have no hover colours"};
        }
    } else {
        return false;
    }
    return true;
}

bool ReadSetting(const std::string& key, Values& values, ProgressbarExSettings& settings) {
    if (key == "position") {
        settings.position = values.Number();
    } else if (key == "range") {
        settings.minimum = values.Number();
        settings.maximum = values.Number();
        // The maximum must be strictly above the minimum, so `range 5 5` is refused.
        if (settings.maximum <= settings.minimum) {
            throw Fault{"a range ends above its start"};
        }
    } else if (key == "vertical") {
        settings.vertical = values.Switch();
    } else if (key == "reversed") {
        settings.reversed = values.Switch();
    } else if (key == "skin") {
        CheckSkin(values, kProgressbarExSkin);
    } else {
        return false;
    }
    return true;
}

// Shared by every kind of control, and tried before the kind's own settings. Width and height must
// be at least 0, while left and top may be negative.
bool ReadPlace(const std::string& key, Values& values, ControlPlace& place) {
    if (key == "place") {
        place.left = values.Number();
        place.top = values.Number();
        place.width = values.Number(0);
        place.height = values.Number(0);
    } else if (key == "visible") {
        place.visible = values.Switch();
    } else if (key == "enabled") {
        place.enabled = values.Switch();
    } else if (key == "opacity") {
        place.opacity = values.Byte();
    } else {
        return false;
    }
    return true;
}

// Reached only while no control heading has been read in the current window. After the first
// control, every setting line goes to a control.
bool ReadWindowSetting(const std::string& key, Values& values, WindowDefinition& window) {
    if (key == "size") {
        window.width = values.Number(1);
        window.height = values.Number(1);
    } else if (key == "stored-position") {
        window.storedLeft = values.Number();
        window.storedTop = values.Number();
    } else if (key == "start-position") {
        const std::string word = values.Word();
        if (word != "centred" && word != "stored") {
            throw Fault{"a start position is 'centred' or 'stored'"};
        }
        window.centred = word == "centred";
    } else if (key == "border") {
        const std::string word = values.Word();
        if (word == "fixed") {
            window.border = WindowBorder::Fixed;
        } else if (word == "sizable") {
            window.border = WindowBorder::Sizable;
        } else if (word == "none") {
            window.border = WindowBorder::None;
        } else {
            throw Fault{"a border is 'fixed', 'sizable' or 'none'"};
        }
    } else if (key == "minimize-box") {
        window.minimizeBox = values.Switch();
    } else if (key == "maximize-box") {
        window.maximizeBox = values.Switch();
    } else if (key == "system-menu") {
        window.systemMenu = values.Switch();
    } else if (key == "title") {
        window.title = values.Text();
    } else if (key == "menu") {
        if (values.Word() != "none") {
            throw Fault{"windows of this program have no menu"};
        }
    } else {
        return false;
    }
    return true;
}

// A new control of `kind` holds the kit's defaults.
void SetDefaultSettings(const std::string& kind, ControlSettings& settings) {
    // Kind names are case-sensitive; the chosen variant alternative starts out
    // default-constructed.
    if (kind == "WindowEx") {
        settings.emplace<WindowExSettings>();
    } else if (kind == "ButtonEx") {
        settings.emplace<ButtonExSettings>();
    } else if (kind == "LabelEx") {
        settings.emplace<LabelExSettings>();
    } else if (kind == "ProgressbarEx") {
        settings.emplace<ProgressbarExSettings>();
    } else {
        throw Fault{"unknown kind of control '" + kind + "'"};
    }
}

// The events that each kind of control raises.
bool Raises(const ControlSettings& settings, std::int32_t event) {
    // WindowEx and ProgressbarEx raise nothing here, so any binding to them fails in CheckWindow.
    if (std::holds_alternative<ButtonExSettings>(settings)) {
        return event == kClickEvent;
    }
    if (std::holds_alternative<LabelExSettings>(settings)) {
        return event == kPressEvent || event == kDoubleClickEvent;
    }
    return false;
}

// Where the current window's parts were read, for faults found once the window is complete.
struct WindowLines {
    std::size_t window = 0;
    std::vector<std::size_t> controls;  // each control's heading, in the window's order
    std::vector<std::size_t> events;    // each binding, in the window's order
    std::set<std::int32_t> placed;      // controls that have a place
};

// Runs once the window is closed, so the text read after it is already gone. The line stored with
// each fault points at the window heading, the control heading or the binding it concerns.
void CheckWindow(const WindowDefinition& window, const WindowLines& lines) {
    if (window.width <= 0 || window.height <= 0) {
        throw Fault{"window " + std::to_string(window.number) + " has no size", lines.window};
    }
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        // `lines.controls` lines up with `window.controls` by index, because Parse pushes to both
        // for each control heading.
        if (!lines.placed.contains(window.controls[i].number)) {
            throw Fault{"control " + std::to_string(window.controls[i].number) + " has no place", lines.controls[i]};
        }
    }
    for (std::size_t i = 0; i < window.events.size(); ++i) {
        const EventBinding& binding = window.events[i];
        // Bindings are checked against the finished window, so an `on` line may come before the
        // control it names.
        auto control = std::find_if(window.controls.begin(), window.controls.end(),
                                    [&](const ControlDefinition& c) { return c.number == binding.control; });
        if (control == window.controls.end()) {
            throw Fault{"an event is bound to control " + std::to_string(binding.control) + ", which is not there",
                        lines.events[i]};
        }
        if (!Raises(control->settings, binding.event)) {
            throw Fault{
                "control " + std::to_string(binding.control) + " raises no event " + std::to_string(binding.event),
                lines.events[i]};
        }
    }
}

bool IsBlankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

std::vector<WindowDefinition> Parse(std::string_view text, std::size_t& lineNumber) {
    std::vector<WindowDefinition> windows;
    WindowLines lines;
    ControlDefinition* control = nullptr;
    // Checks the window just ended, then starts fresh line records for the next one. At the end of
    // the text `lines.window` is set as well, but it is no longer read.
    auto finishWindow = [&] {
        if (!windows.empty()) {
            CheckWindow(windows.back(), lines);
        }
        lines = WindowLines{};
        lines.window = lineNumber;
    };
    std::size_t start = 0;
    // `<=` makes the text after the last '\n' a line too. A trailing newline gives a final empty
    // line, which is skipped, and empty text parses to no windows.
    while (start <= text.size()) {
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A comment may hold anything, a lone quote too: it is never split into words.
        if (IsBlankOrComment(line)) {
            continue;
        }
        const std::vector<Token> tokens = Tokenize(line);
        // Blank lines were skipped and an open quote throws, so every line here has at least one
        // token. A line holding only `""` gives an empty key, which ends as an unknown setting.
        const std::string& key = tokens[0].text;
        Values values(tokens, 1);
        if (key == "window") {
            finishWindow();
            WindowDefinition window;
            window.number = values.Number();
            window.name = values.Text();
            for (const WindowDefinition& other : windows) {
                if (other.number == window.number) {
                    throw Fault{"window " + std::to_string(window.number) + " is defined twice"};
                }
            }
            windows.push_back(std::move(window));
            // Clearing the current control sends the lines after a window heading to the window's
            // settings until the first control heading.
            control = nullptr;
        } else if (windows.empty()) {
            throw Fault{"'" + key + "' before the first window"};
        } else if (key == "control") {
            WindowDefinition& window = windows.back();
            ControlDefinition added;
            added.number = values.Number();
            // The kind sits between the number and the name, as in `control 7 LabelEx "Status"`.
            SetDefaultSettings(values.Word(), added.settings);
            added.name = values.Text();
            for (const ControlDefinition& other : window.controls) {
                if (other.number == added.number) {
                    throw Fault{"control " + std::to_string(added.number) + " is defined twice"};
                }
            }
            // The pointer always names the last control. A later emplace_back may move the vector,
            // but it assigns the pointer again, so a moved element is never reached.
            control = &window.controls.emplace_back(std::move(added));
            lines.controls.push_back(lineNumber);
        } else if (key == "on") {
            EventBinding binding;
            binding.control = values.Number();
            binding.event = values.Number();
            binding.handler = values.Word();
            windows.back().events.push_back(std::move(binding));
            lines.events.push_back(lineNumber);
        } else if (control != nullptr) {
            // `||` stops at ReadPlace when it knows the key; otherwise std::visit calls the
            // ReadSetting overload for the kind held in the variant.
            const bool known =
                ReadPlace(key, values, control->place) ||
                std::visit([&](auto& settings) { return ReadSetting(key, values, settings); }, control->settings);
            if (!known) {
                throw Fault{"unknown control setting '" + key + "'"};
            }
            // Only `place` marks a control as placed; `visible`, `enabled` or `opacity` alone do
            // not.
            if (key == "place") {
                lines.placed.insert(control->number);
            }
        } else if (!ReadWindowSetting(key, values, windows.back())) {
            throw Fault{"unknown window setting '" + key + "'"};
        }
        values.End();
    }
    // Closes the last window, so its checks run too.
    finishWindow();
    return windows;
}

}  // namespace

std::optional<std::vector<WindowDefinition>> ParseWindowDefinitions(std::string_view text, std::string& error) {
    std::size_t lineNumber = 0;
    try {
        return Parse(text, lineNumber);
    } catch (const Fault& fault) {
        // Faults from CheckWindow carry their own line. Every other fault takes the line being
        // read, which is lineNumber.
        error = "line " + std::to_string(fault.line != 0 ? fault.line : lineNumber) + ": " + fault.reason;
        return std::nullopt;
    }
}
