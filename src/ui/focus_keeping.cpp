// Keyboard focus kept as a dialog keeps it: the control that had it when the
// window went inactive or left the screen (as during a Start) gets it back when
// the window is active again, so Space or Enter act on it without a Tab first.
#include "ui/control_ids.h"
#include "ui/main_window.h"

bool TTrawlex::FormActivate(WPARAM state) {
  if (LOWORD(state) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(Handle, focus)) activeControl_ = focus;
    return false;
  }
  if (!activeControl_ || !IsWindow(activeControl_) || !IsChild(Handle, activeControl_))
    return false;
  SetFocus(activeControl_);
  return true;
}

LRESULT TTrawlex::DefaultButton() const {
  // Enter presses Start while it has the focus, as a dialog's focused button.
  if (GetFocus() != BStart) return 0;
  return MAKELRESULT(control_id::BStart, DC_HASDEFID);
}
