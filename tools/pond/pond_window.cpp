#include "pond_window.h"

#include <windowsx.h>

#include <cstdio>
#include <string>

#include "pond_dpi.h"
#include "pond_input.h"
#include "pond_picture.h"
#include "pond_render.h"

namespace pond {

namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockMs = 20;
// How long to wait for the first frame to reach the screen before saying ready anyway.
constexpr std::uint32_t kReadyWaitMs = 3000;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

PondApp* AppOf(HWND hwnd) {
  return reinterpret_cast<PondApp*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

POINT ScreenPoint(HWND hwnd, PondPoint p) {
  POINT s{p.x, p.y};
  ClientToScreen(hwnd, &s);
  return s;
}

// Redraws the back buffer only when the picture changes, so a reader of the
// screen sees each frame either whole or not yet.
void Refresh(PondApp& app) {
  Scene view = View(app.game, Now(app));
  if (view.panel) view.ripple = RipplePhase(Now(app));
  if (view == app.shown) return;
  app.shown = view;
  DrawFrame(app.back_dc, view, app.look, app.label_font);
  InvalidateRect(app.hwnd, nullptr, FALSE);
}

void Advance(PondApp& app) {
  Events events;
  const std::uint32_t now = Now(app);
  Tick(app.game, now, events);
  LogEvents(app.log, now, events);
  Refresh(app);
}

void OnPress(PondApp& app, const Press& press, const char* via, LPARAM lparam) {
  const std::uint32_t now = Now(app);
  char line[96];
  std::snprintf(line, sizeof line, "key %s via=%s lparam=0x%08lX", press.name, via,
                static_cast<unsigned long>(static_cast<DWORD>(lparam)));
  LogEvent(app.log, now, line);
  Events events;
  PressKey(app.game, press.skill, now, events);
  LogEvents(app.log, now, events);
  Refresh(app);
}

// The screen is read in its own pixels, which on a stretched window are not the
// pond's: the point is mapped by the system, not by ClientToScreen.
bool OnScreen(const PondApp& app, HDC screen, PondPoint p) {
  const POINT s = ShownScreenPoint(app.hwnd, p);
  return GetPixel(screen, s.x, s.y) == ExpectedColourAt(app.shown, app.look, p.x, p.y);
}

// "ready" once the current frame can be read off the screen (or after a bound).
// The points it names are the pond's own, logical ones.
void CheckReady(PondApp& app) {
  if (app.ready) return;
  const PondPoint watch = app.look.watch;
  HDC screen = GetDC(nullptr);
  // A pixel in from the bar's corner: a stretched window blends its edges.
  const bool visible =
      OnScreen(app, screen, {kBarLeft.x + 1, kBarLeft.y + 1}) && OnScreen(app, screen, watch);
  ReleaseDC(nullptr, screen);
  const std::uint32_t now = Now(app);
  if (!visible && now - app.shown_at < kReadyWaitMs) return;
  app.ready = true;
  const POINT bar = ScreenPoint(app.hwnd, kBarLeft);
  const POINT w = ScreenPoint(app.hwnd, watch);
  char line[96];
  std::snprintf(line, sizeof line, "ready bar=%ld,%ld watch=%ld,%ld old=%d", bar.x, bar.y, w.x, w.y,
                app.options.old_client ? 1 : 0);
  LogEvent(app.log, now, line);
}

bool CreateBackBuffer(PondApp& app, HWND hwnd) {
  HDC window_dc = GetDC(hwnd);
  app.back_dc = CreateCompatibleDC(window_dc);
  app.back_bitmap = CreateCompatibleBitmap(window_dc, kClientWidth, kClientHeight);
  ReleaseDC(hwnd, window_dc);
  if (!app.back_dc || !app.back_bitmap) return false;
  app.first_bitmap = SelectObject(app.back_dc, app.back_bitmap);
  app.label_font = CreateLabelFont();
  app.shown = View(app.game, Now(app));
  DrawFrame(app.back_dc, app.shown, app.look, app.label_font);
  return true;
}

void FreeBackBuffer(PondApp& app) {
  if (app.back_dc) {
    SelectObject(app.back_dc, app.first_bitmap);
    DeleteDC(app.back_dc);
  }
  if (app.back_bitmap) DeleteObject(app.back_bitmap);
  if (app.label_font) DeleteObject(app.label_font);
  app.back_dc = nullptr;
  app.back_bitmap = nullptr;
  app.label_font = nullptr;
}

LRESULT CALLBACK PondProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  PondApp* app = AppOf(hwnd);
  if (!app) return DefWindowProcW(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE:
      app->hwnd = hwnd;
      return CreateBackBuffer(*app, hwnd) ? 0 : -1;
    case WM_ERASEBKGND:
      return 1;  // the frame covers everything; erasing first would flash water
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      BitBlt(dc, 0, 0, kClientWidth, kClientHeight, app->back_dc, 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_KEYDOWN: {
      // Each WM_KEYDOWN is one press, whatever its repeat and previous-state bits say.
      Press press;
      if (!PressForKey(static_cast<unsigned>(wparam), press)) break;
      OnPress(*app, press, "keydown", lparam);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      Press press;
      const int x = GET_X_LPARAM(lparam);
      const int y = GET_Y_LPARAM(lparam);
      if (PressForClick(x, y, press)) {
        OnPress(*app, press, "click", 0);
      } else {
        // Logged so that a click that missed every button can be told from none.
        LogEvent(app->log, Now(*app),
                 "click missed at " + std::to_string(x) + "," + std::to_string(y));
      }
      return 0;
    }
    case WM_TIMER:
      if (wparam != kClockTimer) break;
      Advance(*app);
      CheckReady(*app);
      if (app->options.duration_ms && Now(*app) >= app->options.duration_ms) PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      // Ends the message loop without destroying the window first: under Wine that
      // alone can take seconds, and the summary should come at once.
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd, kClockTimer);
      FreeBackBuffer(*app);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

std::uint32_t Now(const PondApp& app) { return GetTickCount() - app.start_tick; }

bool CreatePondWindow(PondApp& app, HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PondProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc)) return false;

  const int x = app.options.pos_x;
  const int y = app.options.pos_y;
  RECT r{x, y, x + kClientWidth, y + kClientHeight};
  AdjustWindowRectEx(&r, kStyle, FALSE, 0);
  HWND hwnd = CreateWindowExW(0, kWindowClass, kWindowTitle, kStyle, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, &app);
  if (!hwnd) return false;
  // Should the frame come out another size than AdjustWindowRectEx said, move it so
  // the client corner lands where asked all the same.
  POINT corner{0, 0};
  ClientToScreen(hwnd, &corner);
  if (corner.x != x || corner.y != y) {
    SetWindowPos(hwnd, nullptr, r.left + x - corner.x, r.top + y - corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  // A fish already on the line starts its fight once the window is up: on a slow
  // machine showing the first window can take seconds, and a fish fighting unseen
  // meanwhile would be halfway to escaping before anyone could see its bar.
  if (app.options.hooked) {
    Events events;
    const std::uint32_t now = Now(app);
    StartHooked(app.game, now, events);
    LogEvents(app.log, now, events);
    Refresh(app);
    UpdateWindow(hwnd);
  }
  app.shown_at = Now(app);
  SetTimer(hwnd, kClockTimer, kClockMs, nullptr);
  return true;
}

}  // namespace pond
