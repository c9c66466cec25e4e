#pragma once

#include <cstdint>
#include <string>

// The program's one window and the controls that its code addresses, by the numbers under which
// the window definitions keep them.
inline constexpr std::int32_t kMainWindow = 1375797249;
inline constexpr std::int32_t kProgressBar = 369172151;    // 进度条EX1
inline constexpr std::int32_t kProgressLabel = 369172152;  // 标签_进度
inline constexpr std::int32_t kApplyButton = 369164296;    // 按钮_开启
inline constexpr std::int32_t kRestoreButton = 369164297;  // 按钮_关闭
inline constexpr std::int32_t kSiteLink = 369164301;       // 标签EX1
inline constexpr std::int32_t kWindowFrame = 369164290;    // 窗口EX1

// The maker's web page: the link label shows it after its name and opens it when pressed.
extern const std::string siteAddress;

// The link label was pressed: opens the maker's web page.
void OnSiteLinkClicked(int argument1, int argument2);
