// Focus cues (the dotted focus ring) the way Windows users know them: hidden while only the
// mouse has been used, shown as soon as the keyboard moves the focus, and from then on kept
// for that window. The state is the top-level window's UI state (WM_CHANGEUISTATE /
// WM_QUERYUISTATE, UISF_HIDEFOCUS), and the skin's own note of it; the painters read it there.
#pragma once

#include <windows.h>

namespace zt::skinlib {

// Looks at a message on its way to a skinned window and notes mouse or keyboard use.
void NoteInput(HWND w, UINT msg, WPARAM wp, LPARAM lp);
// True when the window's top-level window hides its focus cues.
bool FocusCuesHidden(HWND w);
// A new dialog starts the way the last input left things, as system dialogs do.
void InitialiseFocusCues(HWND top);

}  // namespace zt::skinlib
