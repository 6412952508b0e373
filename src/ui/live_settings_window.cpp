// The live settings of the program with its main window.
//
// The fishing thread must never reach a control that is being destroyed. Reads
// therefore go through values the window's thread keeps: the tick state and the
// click-point captions are copies it updates whenever the controls change, and the
// key mode is a message to the main window, which the window's thread answers by
// asking the combo, only while the window is alive. Once the window is gone
// (PublishMainWindow(nullptr) in its WM_DESTROY), every read gives its "no window"
// value. The program itself ends the process while the window still exists.
#include <atomic>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "ui/caption_copy.h"
#include "ui/live_settings_source.h"

namespace {

std::atomic<HWND> liveWindow{nullptr};
std::atomic<bool> oldClientMode{false};
CaptionCopy clickCaptions[4][2];

int SkillIndex(GameKey key) {
  return game::IsSkill(key) ? static_cast<int>(key - game::kFishing) : -1;
}

}  // namespace

void PublishMainWindow(HWND window) { liveWindow.store(window, std::memory_order_release); }

void PublishOldClientMode(bool ticked) { oldClientMode.store(ticked, std::memory_order_relaxed); }

void PublishClickPointCaption(GameKey key, bool isY, const std::wstring& caption) {
  const int skill = SkillIndex(key);
  if (skill >= 0) StoreCaption(clickCaptions[skill][isY ? 1 : 0], caption);
}

bool OldClientMode() {
  if (!liveWindow.load(std::memory_order_acquire)) return false;
  return oldClientMode.load(std::memory_order_relaxed);
}

int KeyMode() {
  HWND window = liveWindow.load(std::memory_order_acquire);
  if (!window) return -1;
  return static_cast<int>(SendMessageW(window, kKeyModeQuery, 0, 0)) - 1;
}

ClickPointText ClickPoint(GameKey key) {
  const int skill = SkillIndex(key);
  if (skill < 0 || !liveWindow.load(std::memory_order_acquire)) return {L"0", L"0"};
  return {LoadCaption(clickCaptions[skill][0]), LoadCaption(clickCaptions[skill][1])};
}
