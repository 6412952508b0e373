// Handlers that keep the display and the bar colour current.
#include <cstdint>
#include <string>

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
  SetLabelCaption(LabelID, L"ID окна - " + std::to_wstring(handle));
}
