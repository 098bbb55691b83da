// The main window as other parts of the program reach it, and its message box.
#pragma once

#include <windows.h>

#include "foundation/EString.h"

HWND GetMainWindow();
// The main frame registers itself when built and clears this when destroyed.
void SetMainWindow(HWND window);

// The product's name from the resources, for captions.
EString AppProductName();

// A message box over the main window with the product caption; IDCANCEL when
// there is no main window to own it.
int AppMessageBox(const EString& text, UINT type);

// Every message box of the program: over `owner`, with the product caption,
// its long runs wrapped (WrapLongRuns) so that a long path keeps the box within
// the screen, and a ModalScope while it is shown.
int ShowMessageBox(HWND owner, const EString& text, UINT type);
