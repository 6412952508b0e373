/*
 * Filters a window snapshot into titles and handles that share an index.
 */
#include "ui/game_window_list.h"

GameWindowList ListGameWindows(const std::vector<TopLevelWindow>& windows, WindowHandle appWindow,
                               const std::wstring& name) {
  GameWindowList list;
  for (const TopLevelWindow& w : windows) {
    // The number of titles is also the next free slot, so this check keeps the write below inside
    // the array.
    if (list.titles.size() == list.slots.size()) break;
    if (w.handle == appWindow || !w.visible || w.owner != 0) continue;
    std::wstring title = w.title.substr(0, kMaxTitleLength);
    if (!name.empty() && title.find(name) == std::wstring::npos) continue;
    list.slots[list.titles.size()] = w.handle;
    list.titles.push_back(std::move(title));
  }
  return list;
}
