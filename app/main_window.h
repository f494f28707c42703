// The main window: loading it with its controls, its keys, and access to its controls.
#pragma once

#include <windows.h>

#include <cstdint>

#include "app/layout.h"

namespace zt::app {

// Hotkey actions on other threads wake the main thread with it to take the click period they
// stored (hotkey_actions.h); its parameters mean nothing.
constexpr UINT kSetClickPeriodMessage = WM_APP + 1;

using EventHandler = void (*)();

// What the window's events run, handed in by the module that wires the program together, so
// the window depends on none of them. Null entries do nothing.
struct MainWindowEvents {
  EventHandler created = nullptr;             // the controls are made, the window still hidden
  EventHandler controls[kControlCount] = {};  // by ControlId: a button's click, a timer's tick
};

// Creates the window and its controls, runs events.created while still hidden, shows the
// window. False when the window could not be created.
bool LoadMainWindow(const MainWindowEvents& events);

struct ClickRunState;  // click_run.h

// Null, and ControlHandle's null, when there is no main window.
HWND MainWindowHandle();
HWND ControlHandle(ControlId id);
// Part of the window's state, so a new window starts with a fresh one.
ClickRunState* MainWindowClickRun();
// The font the window's texts are in before any scaling (see GuiFont).
HFONT MainWindowBaseFont();

// Esc and Tab handling for a message on its way to the main window or one of its controls;
// true when the message has been consumed.
bool PreTranslateMainWindowKey(const MSG& msg);

}  // namespace zt::app
