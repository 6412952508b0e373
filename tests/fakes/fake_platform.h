// The recording stand-in for the platform layer and the window's live settings,
// linked into host tests in place of the Win32 bodies.
//
// - A virtual clock: platform::Sleep logs the pause and advances the clock at once,
//   running every scripted event that falls due on the way (so does a read of the
//   screen that has a price); platform::MonotonicMs tells it.
// - A scripted screen: a background colour, pixels set for ever or from a virtual
//   time on, CLR_INVALID outside the screen's rectangle. It is the virtual screen,
//   for pixel reads and screen copies alike.
// - A log of every platform call (and every KeyMode read) with its arguments.
// - Live settings that a test sets.
// - TThread runs Execute on a std::thread; WaitForThreads joins them all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_scale.h"
#include "core/types.h"
#include "platform/direct_post.h"
#include "platform/game_window.h"
#include "platform/top_level_windows.h"

namespace fake {

struct Call {
  std::int64_t at;   // virtual ms when the call was made
  std::string what;  // e.g. "PostWindowMessage(0x7, 0x100, 0x71, 0x0)"
};

// Forgets every call, event and pixel; the clock restarts at 0 and the screen is
// 1920 x 1080 of background colour 0. Live settings go back to "no window".
void Reset();

std::int64_t Now();

// The calls made since the last Reset or ClearLog, in order.
std::vector<Call> Log();
void ClearLog();
// Only the calls whose text starts with prefix, as text.
std::vector<std::string> Calls(const std::string& prefix = "");

// Screen.
void SetScreenSize(std::int32_t width, std::int32_t height);
// Top-left corner of the virtual screen (negative with a monitor left of or above
// the primary one); 0, 0 by default.
void SetScreenOrigin(std::int32_t left, std::int32_t top);
void SetBackground(Color c);
void SetPixel(Point p, Color c);
// length pixels from p to the right.
void SetRow(Point p, int length, Color c);
// Reads of the screen so far: pixel reads and copies alike, each one read.
std::uint64_t ScreenReads();
// What each read of the screen costs on the virtual clock (0 by default), as a
// compositor makes every read wait for a frame.
void SetScreenReadCost(std::int64_t ms);

// Runs fn on the caller's thread when the clock reaches at (or passes it).
void At(std::int64_t at, std::function<void()> fn);
// Runs fn right after the given number of screen reads has been made in total.
void AfterReads(std::uint64_t reads, std::function<void()> fn);
// Runs fn on the caller's thread with every message posted from now on, right
// after it is recorded: a game behind the fake screen learns its keys so.
void OnPostedMessage(
    std::function<void(WindowHandle, std::uint32_t, std::uint32_t, std::uint32_t)> fn);
// Stops a runaway test: past this virtual time, Sleep aborts the process.
void SetTimeLimit(std::int64_t ms);
// Real time each virtual Sleep also takes, for tests where two threads meet.
void SetRealSleepMicros(int us);
// Sleep as on a player's Windows machine: with windowsTimer, each pause ends at
// the system timer's next tick (every 15.625 ms) at or after it was due; then
// 0..lateMs more (drawn from seed), as on a CPU the game keeps busy.
void SetSleepWakeUps(bool windowsTimer, int lateMs, std::uint64_t seed = 1);

// Live settings.
void SetOldClientMode(bool on);
void SetKeyMode(int mode);
void SetClickPoint(GameKey key, std::wstring x, std::wstring y);

// Platform answers.
void SetOemKeyScan(std::uint16_t character, std::uint32_t result);
void SetVirtualKeyScanCode(std::uint32_t virtualKey, std::uint32_t scanCode);
// std::nullopt: the program's folder cannot be learnt.
void SetProgramDirectory(std::optional<std::wstring> dir);
// What QuerySystemInfo reports; by default a 32-bit process on 64-bit Windows 10.
void SetSystemInfo(platform::SystemInfo info);
// What TopLevelWindows reports, whatever window it starts from.
void SetTopLevelWindows(std::vector<TopLevelWindow> windows);
// The window in front (0 by default, none).
void SetForegroundWindow(WindowHandle window);
// Every window but 0 exists until it is closed here.
void CloseWindow(WindowHandle window);
// Where the window's client area shows now. Unset: at origin 0, 0, holding every
// point of the plane.
void SetClientArea(WindowHandle window, platform::ClientArea area);
// The top-level window that shows the point p; unset: the window in front.
void SetWindowAt(Point p, WindowHandle window);
// The window is one of the program's own (none is by default).
void SetOwnWindow(WindowHandle window);

// Messages to the window, sent or posted, fail with this system error code (0:
// they go through, as by default); a refused one reaches no OnPostedMessage.
void SetMessageError(WindowHandle window, std::uint32_t error);
// The integrity level of the window's process, and this program's own; unknown
// (std::nullopt) by default, as on Windows XP.
void SetIntegrityLevel(WindowHandle window, std::optional<std::uint32_t> level);
void SetOwnIntegrityLevel(std::optional<std::uint32_t> level);

// What ReadGameWindowDpi reports; 96 everywhere by default.
void SetGameWindowDpi(GameWindowDpi dpi);

// Joins every thread started through TThread::Start.
void WaitForThreads();

}  // namespace fake
