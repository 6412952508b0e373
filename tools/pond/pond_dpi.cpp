#include "pond_dpi.h"

namespace pond {

namespace {

// DPI_AWARENESS_CONTEXT and its values, which older headers lack.
using DpiContext = HANDLE;
const DpiContext kPerMonitorAware = reinterpret_cast<DpiContext>(-3);
const DpiContext kPerMonitorAwareV2 = reinterpret_cast<DpiContext>(-4);
constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_DPI_AWARENESS

template <typename Fn>
Fn Lookup(const wchar_t* module, const char* name) {
  HMODULE m = GetModuleHandleW(module);
  if (!m) m = LoadLibraryW(module);
  return m ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

}  // namespace

bool DeclareDpiAware() {
  // Windows 10 1703 and later; per-monitor v1 on 1607.
  using SetProcessContext = BOOL(WINAPI*)(DpiContext);
  if (auto set = Lookup<SetProcessContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    if (set(kPerMonitorAwareV2) || set(kPerMonitorAware)) return true;
  }
  // Windows 8.1.
  using SetProcessAwareness = HRESULT(WINAPI*)(int);
  if (auto set = Lookup<SetProcessAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
    return SUCCEEDED(set(kProcessPerMonitorDpiAware));
  }
  return false;
}

POINT InScreenPixels(HWND hwnd, POINT logical) {
  // Windows 8.1 and later map the point through the scale of the window's
  // monitor; it is left as it is where the window is not stretched.
  using LogicalToPhysical = BOOL(WINAPI*)(HWND, POINT*);
  static const auto to_physical =
      Lookup<LogicalToPhysical>(L"user32.dll", "LogicalToPhysicalPointForPerMonitorDPI");
  POINT physical = logical;
  if (to_physical && to_physical(hwnd, &physical)) return physical;
  return logical;
}

POINT ShownScreenPoint(HWND hwnd, PondPoint p) {
  POINT s{p.x, p.y};
  ClientToScreen(hwnd, &s);
  return InScreenPixels(hwnd, s);
}

}  // namespace pond
