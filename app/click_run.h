// The click run: the state the button, the click timer and the seconds timer share.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "lookup/window_lookup.h"

namespace zt::app {

// What the click run keeps between its ticks.
struct ClickRunState {
  std::int32_t elapsedSeconds = 0;  // ticks of the seconds timer since the last button click
  // Looked up once when the window is created; NoMatchingWindow() when there is none.
  HWND targetWindow = NoMatchingWindow();
  bool boxShown = false;  // the 完成 box is up
};

class MainWindow;  // main_window.h

// The handlers the creation wiring gives the main window: 按钮1 clicked, 时钟1 and 时钟2 ticks.
// Each is handed the window whose event it is, and works on that window's controls and state.
void OnSetButtonClicked(MainWindow& window);
void OnClickTick(MainWindow& window);
void OnSecondsTick(MainWindow& window);

// "已经运行：" + count + "秒"
std::string ElapsedLabelText(std::int32_t seconds);

constexpr std::int32_t kSecondsPeriod = 1000;
constexpr std::int32_t kButtonClickPeriod = 456;
constexpr std::int32_t kClickX = 700;
constexpr std::int32_t kClickY = 491;

}  // namespace zt::app
