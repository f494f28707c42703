// The main window: loading it with its controls, its keys, and what its events are handed.
#pragma once

#include <windows.h>

#include <cstdint>

#include "app/layout.h"

namespace zt::app {

// Hotkey actions on other threads wake the main thread with it to take the click period they
// stored (hotkey_actions.h); its parameters mean nothing.
constexpr UINT kSetClickPeriodMessage = WM_APP + 1;

struct ClickRunState;  // click_run.h

// The window an event belongs to: its controls and what lives as long as it does. An event
// runs only while its window exists, so it is handed the window rather than look for one.
class MainWindow {
 public:
  HWND Handle() const;
  HWND Control(ControlId id) const;
  // Part of the window's state, so a new window starts with a fresh one.
  ClickRunState& ClickRun();
  // The font the window's texts are in before any scaling (see GuiFont).
  HFONT BaseFont() const;

 protected:
  MainWindow() = default;
  ~MainWindow() = default;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
};

using EventHandler = void (*)(MainWindow& window);

// What the window's events run, handed in by the module that wires the program together, so
// the window depends on none of them. Null entries do nothing.
struct MainWindowEvents {
  EventHandler created = nullptr;             // the controls are made, the window still hidden
  EventHandler controls[kControlCount] = {};  // by ControlId: a button's click, a timer's tick
};

// Creates the window and its controls, runs events.created while still hidden, shows the
// window. The window, or null when it could not be created.
HWND LoadMainWindow(const MainWindowEvents& events);

// The main window behind a handle; null for a handle that is no main window of this process
// (or one already destroyed).
MainWindow* MainWindowOf(HWND w);

// The window the hotkey threads hand their periods to; null when there is none, and the
// period is then dropped.
HWND MainWindowHandle();

// Esc and Tab handling for a message on its way to a main window or one of its controls;
// true when the message has been consumed.
bool PreTranslateMainWindowKey(const MSG& msg);

}  // namespace zt::app
