// Dialogs as the skin shows them: the strip their row of buttons sits in, and the message
// boxes the system builds, laid out again for the skin's room around their text.
#pragma once

#include <windows.h>

namespace zt::skinlib {

// Top of the strip that holds a dialog's buttons, in client coordinates; -1 when the dialog
// has no row of buttons below its content.
int DialogFooterTop(HWND dialog);
// At WM_INITDIALOG, once the system has laid the dialog out: a message box gets the same room
// above and below its text, its buttons a strip of their own; other dialogs stay as they are.
void RelayoutMessageBox(HWND box);

}  // namespace zt::skinlib
