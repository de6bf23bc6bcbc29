#pragma once

// The scripted games run twice (CMakeLists.txt): on SDL's dummy display as
// it is, 1024x768, where the game shows its 800x600 table scaled by SDL; and,
// when SOLVANE_TEST_DESKTOP names a size such as 1100x768, on a desktop that
// SDL reports at that size (ReportedDesktop.cpp), with the larger pictures
// there, so that the game draws its table at the desktop's size and the
// scripts play on a scaled table with felt bars beside it.
constexpr const char* ReportedDesktopVariable = "SOLVANE_TEST_DESKTOP";

// The size asked for, as "WxH", or null when the desktop is SDL's own.
const char* reportedDesktop();
