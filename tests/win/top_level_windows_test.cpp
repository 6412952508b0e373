// Walking the top-level windows, as the window list does, over windows this test
// makes: visible or not, owned or not, in a known Z-order.
#include "platform/top_level_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/window_handle_win.h"
#include "support/plain_windows.h"
#include "ui/game_window_list.h"

namespace {

TEST(TopLevelWindows, ListsVisibleUnownedWindowsByName_TopmostFirst) {
  PlainWindows w;
  const std::wstring name = L"Walk Lineage II";
  HWND first = w.Make(L"[first] " + name, true);
  HWND second = w.Make(L"[second] " + name, true);
  HWND third = w.Make(name + L" [third]", true);
  HWND hidden = w.Make(name + L" hidden", false);
  HWND owned = w.Make(name + L" owned", true, first);
  HWND app = w.Make(name + L" app", true);
  HWND longTitle = w.Make(std::wstring(250, L'x') + name, true);
  for (HWND h : w.made) ASSERT_NE(h, nullptr);
  // Z-order from the top: first, third, second (then the rest, made earlier or later).
  ToTop(second);
  ToTop(third);
  ToTop(first);

  const std::vector<TopLevelWindow> all = platform::TopLevelWindows(FromHwnd(second));
  // From any top-level window, or from none, the same walk.
  const auto handles = [](const std::vector<TopLevelWindow>& windows) {
    std::vector<WindowHandle> out;
    for (const TopLevelWindow& t : windows) out.push_back(t.handle);
    return out;
  };
  EXPECT_EQ(handles(all), handles(platform::TopLevelWindows(0)));
  const auto find = [&](HWND h) -> const TopLevelWindow* {
    for (const TopLevelWindow& t : all)
      if (t.handle == FromHwnd(h)) return &t;
    return nullptr;
  };
  ASSERT_NE(find(hidden), nullptr);
  EXPECT_FALSE(find(hidden)->visible);
  ASSERT_NE(find(owned), nullptr);
  EXPECT_EQ(find(owned)->owner, FromHwnd(first));
  ASSERT_NE(find(longTitle), nullptr);
  EXPECT_EQ(find(longTitle)->title, std::wstring(250, L'x') + L"Walk ");

  const GameWindowList list = ListGameWindows(all, FromHwnd(app), name);
  EXPECT_EQ(list.titles, (std::vector<std::wstring>{L"[first] " + name, name + L" [third]",
                                                    L"[second] " + name}));
  ASSERT_GE(list.titles.size(), 3u);
  EXPECT_EQ(list.slots[0], FromHwnd(first));
  EXPECT_EQ(list.slots[1], FromHwnd(third));
  EXPECT_EQ(list.slots[2], FromHwnd(second));
}

}  // namespace
