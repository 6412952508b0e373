// Handlers that keep the display and the bar colour current.
#include <cstdint>
#include <cwchar>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "ui/live_settings_source.h"
#include "ui/main_window.h"

void TTrawlex::ClientCheckClick() {
  const bool ticked = SendMessageW(ClientCheck, BM_GETCHECK, 0, 0) == BST_CHECKED;
  PublishOldClientMode(ticked);
  Write(HpBarColor, ticked ? game::kOldHpBarColor : game::kHpBarColor);
}

void TTrawlex::Timer1Timer() {
  // Unsigned, so a handle with its top bit set never shows negative.
  const std::uint32_t handle = Read(TargetWnd);
  wchar_t caption[32];
  std::swprintf(caption, 32, L"ID окна - %lu", static_cast<unsigned long>(handle));
  // Only a new text is set: the label neither flickers nor is refitted each tick.
  wchar_t shown[32] = {};
  GetWindowTextW(LabelID, shown, 32);
  if (std::wcscmp(caption, shown) != 0) SetLabelCaption(LabelID, caption);
}
