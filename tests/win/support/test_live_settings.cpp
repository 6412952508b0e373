#include "support/test_live_settings.h"

#include <atomic>
#include <map>
#include <mutex>

#include "core/live_settings.h"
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

void SetClickPoint(GameKey key, const std::wstring& x, const std::wstring& y) {
  std::lock_guard<TestMutex> lock(clickMutex);
  clickPoints[key] = {x, y};
}

}  // namespace test_settings

bool OldClientMode() { return oldClientMode; }

int KeyMode() { return keyMode; }

ClickPointText ClickPoint(GameKey key) {
  std::lock_guard<TestMutex> lock(clickMutex);
  auto it = clickPoints.find(key);
  return it == clickPoints.end() ? ClickPointText{L"0", L"0"} : it->second;
}
