/*
 * Keeps a test's settings in globals and answers the live-settings getters from them. Nothing
 * resets these between tests, so a value stays until it is set again. The flags are atomics, while
 * the caption map needs the lock in both setter and getter.
 */
#include "support/test_live_settings.h"

#include <atomic>
#include <map>
#include <mutex>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "platform/game_window.h"
#include "support/test_thread.h"

namespace {

std::atomic<bool> oldClientMode{false};
std::atomic<int> keyMode{-1};
TestMutex clickMutex;
std::map<GameKey, ClickPointText> clickPoints;

}  // namespace

namespace test_settings {

void SetOldClientMode(bool on) { oldClientMode = on; }

void SetKeyMode(int mode) { keyMode = mode; }

void SetClickPoint(GameKey key, const std::wstring& x, const std::wstring& y, WindowHandle game) {
  std::lock_guard<TestMutex> lock(clickMutex);
  clickPoints[key] = {x, y};
  // A skill key's origin goes to the slot counted from kFishing, so kFishing itself takes slot 0.
  if (game::IsSkill(key))
    ClickOrigins[key - game::kFishing].Store(platform::ClientAreaOf(game).origin);
}

}  // namespace test_settings

bool OldClientMode() { return oldClientMode; }

int KeyMode() { return keyMode; }

ClickPointText ClickPoint(GameKey key) {
  std::lock_guard<TestMutex> lock(clickMutex);
  auto it = clickPoints.find(key);
  return it == clickPoints.end() ? ClickPointText{L"0", L"0"} : it->second;
}
