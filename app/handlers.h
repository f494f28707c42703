// The handlers the main window's events call.
#pragma once

namespace zt::app {

void OnMainWindowCreated();
void OnSetButtonClicked();
void OnClickTick();
void OnSecondsTick();

}  // namespace zt::app
