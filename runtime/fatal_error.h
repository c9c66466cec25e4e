#pragma once

#include <optional>
#include <string>
#include <string_view>

// Run-time error 9: a choice among a fixed set of cases got an index outside it.
inline constexpr int kChoiceIndexError = 9;
inline constexpr std::wstring_view kChoiceIndexErrorMessage =
    L"\u201C多项选择\u201D命令的索引值参数小于零或超出了所提供参数表范围";

// The text of the run-time error box: "运行时出错!" and an empty line, then the code and an
// empty line when there is a code, then the message when there is one (an empty message is
// none). Lines end in CR LF.
[[nodiscard]] std::wstring RuntimeErrorText(std::optional<int> code, std::wstring_view message);

// Shows the run-time error box (caption "错误", stop icon), then ends the process with exit
// code -1. The exit routines are dropped unrun: the state they would clean up is not sound.
[[noreturn]] void RaiseRuntimeError(std::optional<int> code, std::wstring_view message = {});
