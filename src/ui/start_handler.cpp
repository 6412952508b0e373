// Start and Stop of fishing.
#include "ui/main_window.h"

void TTrawlex::BStartClick() {}
