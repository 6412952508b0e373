// Handlers that keep the display and the bar colour current.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "fishing/game_window_state.h"
#include "ui/live_settings_source.h"
#include "ui/main_window.h"
#include "ui/status_texts.h"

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
  ShowGameWindowState();
}

namespace {

using namespace status_text;

// The texts that say how fishing goes, one swapped for another as it changes.
constexpr const wchar_t* kFishingTexts[] = {kFishing,          kFishingPaused,  kGameMinimised,
                                            kFishingOutOfView, kFishingCovered, kFishingCoveredByUs,
                                            kButtonCovered,    kGameElevated};

// The game out of sight first: then nothing is read at all.
const wchar_t* FishingText() {
  switch (Read(FishingHeld)) {
    case FishingHold::Minimised:
      return kGameMinimised;
    case FishingHold::OutOfView:
      return kFishingOutOfView;
    case FishingHold::Covered:
      return kFishingCovered;
    case FishingHold::CoveredByUs:
      return kFishingCoveredByUs;
    case FishingHold::GameElevated:
      return kGameElevated;
    case FishingHold::None:
      break;
  }
  if (InputHeldBack(KeyMode())) return kFishingPaused;
  if (KeyMode() == 8 && Read(SkillButtonCovered)) return kButtonCovered;
  return kFishing;
}

bool IsFishingText(const std::wstring& text) {
  for (const wchar_t* t : kFishingTexts) {
    if (text == t) return true;
  }
  return false;
}

std::wstring StatusOf(HWND bar) {
  // The message writes the whole text, however long: the buffer is made to fit.
  std::wstring text(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 1, 0)) + 1u, L'\0');
  SendMessageW(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

}  // namespace

void TTrawlex::ShowGameWindowState() {
  if (!fishingShown_) return;
  if (!IsFishingOn()) {
    // Only the fishing thread ends fishing behind the window's back: when the game
    // window has gone, or when casts open no fishing window.
    fishingShown_ = false;
    SetWindowTextW(BStart, button_caption::kStart);
    SetStatusText(Read(FishingEnded) == FishingEnd::NoFishingWindow ? kNoFishingWindow
                                                                    : kGameClosed);
    return;
  }
  // Only the fishing texts are swapped: any other text a handler has set since
  // Start stays.
  const std::wstring shown = StatusOf(SB);
  const wchar_t* now = FishingText();
  if (IsFishingText(shown) && shown != now) SetStatusText(now);
}
