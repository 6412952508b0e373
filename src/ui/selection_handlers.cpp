// Choosing the game window: from the window list, or by pointing with Ctrl+A.
#include "ui/main_window.h"

void TTrawlex::L2ProcDropDown() {}

void TTrawlex::L2ProcChange() {}

void TTrawlex::CtrlA1Click() {}
