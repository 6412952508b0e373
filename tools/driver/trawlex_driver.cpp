#include "trawlex_driver.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

// Reads wait at most this long for the program to answer (it does not while a
// Start searches the screen).
constexpr UINT kAnswerMs = 10000;

LRESULT Ask(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_NORMAL, kAnswerMs, &result)) return 0;
  return static_cast<LRESULT>(result);
}

struct MainWindowSearch {
  DWORD pid;
  HWND found;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

BOOL CALLBACK VisitForMainWindow(HWND window, LPARAM data) {
  auto& s = *reinterpret_cast<MainWindowSearch*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if ((s.pid == 0 || pid == s.pid) && ClassOf(window) == kMainWindowClass) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

struct BoxSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK VisitForMessageBox(HWND window, LPARAM data) {
  auto& s = *reinterpret_cast<BoxSearch*>(data);
  if (GetWindow(window, GW_OWNER) == s.owner && ClassOf(window) == L"#32770" &&
      IsWindowVisible(window)) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

// A buffer that the program and this process both see: one section mapped here
// and into the program's address space, for the messages of common controls that
// the system does not carry between processes. The control writes into its own
// view and the text appears in ours, without reading the other process's memory,
// which fails where the program runs under a user-mode emulator (its addresses
// are not where the emulator keeps them).
using MapViewFn = LONG(NTAPI*)(HANDLE section, HANDLE process, void** base, ULONG_PTR zeroBits,
                               SIZE_T commit, LARGE_INTEGER* offset, SIZE_T* size, int inherit,
                               ULONG allocation, ULONG protect);
// The view is not passed on to the program's children.
constexpr int kViewUnmap = 2;

template <typename Fn>
Fn NtFunction(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

struct SharedBuffer {
  HANDLE process = nullptr;
  HANDLE section = nullptr;
  void* local = nullptr;   // this process's view
  void* remote = nullptr;  // the program's view, an address in its space
  SharedBuffer(HWND window, SIZE_T bytes) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, pid);
    section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                 static_cast<DWORD>(bytes), nullptr);
    const auto mapView = NtFunction<MapViewFn>("NtMapViewOfSection");
    if (!process || !section || !mapView) return;
    // Under Wine the program maps the view itself, in a signal handler when its
    // thread is busy: caught inside the C library's malloc, it waits on itself
    // for ever. A thread waiting for its messages takes the request safely.
    WaitForInputIdle(process, kAnswerMs);
    local = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, bytes);
    SIZE_T size = 0;
    if (mapView(section, process, &remote, 0, 0, nullptr, &size, kViewUnmap, 0, PAGE_READWRITE) < 0)
      remote = nullptr;
  }
  // The program's view stays: unmapping it would be one more request its thread
  // must carry out, and a program that ends takes it along.
  ~SharedBuffer() {
    if (local) UnmapViewOfFile(local);
    if (section) CloseHandle(section);
    if (process) CloseHandle(process);
  }
  bool Ready() const { return local && remote; }
  // The program it was mapped into still runs: a window of another may come to
  // have the same handle.
  bool ProgramRuns() const { return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }
  SharedBuffer(const SharedBuffer&) = delete;
  SharedBuffer& operator=(const SharedBuffer&) = delete;
};

int XLabelId(int cell) { return control_id::XFishing + 4 * cell; }
int YLabelId(int cell) { return control_id::YFishing + 4 * cell; }
int BoxId(int cell) { return control_id::CB0 + cell; }

void Notify(HWND trawlex, int id, int code) {
  Ask(trawlex, WM_COMMAND, MAKEWPARAM(id, code),
      reinterpret_cast<LPARAM>(TrawlexControl(trawlex, id)));
}

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

}  // namespace

unsigned WaitBound(unsigned timeoutMs) {
  static const unsigned factor = [] {
    const wchar_t* text = _wgetenv(L"TRAWLEX_TIME_FACTOR");
    const long f = text ? std::wcstol(text, nullptr, 10) : 1;
    return f >= 1 && f <= 100 ? static_cast<unsigned>(f) : 1u;
  }();
  return timeoutMs > UINT_MAX / factor ? UINT_MAX : timeoutMs * factor;
}

bool WaitFor(const std::function<bool()>& cond, unsigned timeoutMs) {
  const DWORD bound = WaitBound(timeoutMs);
  const DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    if (GetTickCount() - start >= bound) return cond();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
}

HWND FindTrawlexWindow(DWORD pid, unsigned timeoutMs) {
  MainWindowSearch s{pid, nullptr};
  WaitFor(
      [&] {
        EnumWindows(VisitForMainWindow, reinterpret_cast<LPARAM>(&s));
        return s.found && IsWindowVisible(s.found);
      },
      timeoutMs);
  return s.found;
}

void MoveTrawlexWindow(HWND trawlex, POINT screenPoint) {
  SetWindowPos(trawlex, nullptr, screenPoint.x, screenPoint.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ParkTrawlexAtTheRightEdge(HWND trawlex) {
  RECT r{};
  GetWindowRect(trawlex, &r);
  MoveTrawlexWindow(trawlex, {GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left), r.top});
}

HWND TrawlexControl(HWND trawlex, int id) { return GetDlgItem(trawlex, id); }

std::wstring ControlText(HWND control) {
  wchar_t text[512] = {};
  Ask(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return text;
}

namespace {

constexpr SIZE_T kStatusChars = 256;

// The status bar's buffer, mapped into its program once and kept while that bar
// is the one asked: each mapping or unmapping is a request the program's own
// thread carries out (see SharedBuffer), which polling the status at every turn
// made thousands of times a test. Guarded, for tests that ask from two threads.
struct StatusBuffer {
  CRITICAL_SECTION lock;
  HWND bar = nullptr;
  std::unique_ptr<SharedBuffer> shared;
  StatusBuffer() { InitializeCriticalSection(&lock); }
};

StatusBuffer& TheStatusBuffer() {
  static StatusBuffer b;
  return b;
}

}  // namespace

std::wstring StatusText(HWND trawlex) {
  HWND bar = TrawlexControl(trawlex, control_id::SB);
  StatusBuffer& b = TheStatusBuffer();
  EnterCriticalSection(&b.lock);
  if (b.bar != bar || !b.shared || !b.shared->Ready() || !b.shared->ProgramRuns()) {
    b.shared.reset();  // its view unmapped first
    b.shared = std::make_unique<SharedBuffer>(bar, kStatusChars * sizeof(wchar_t));
    b.bar = bar;
  }
  std::wstring status;
  const LRESULT length = b.shared->Ready() ? Ask(bar, SB_GETTEXTLENGTHW, 1, 0) & 0xFFFF : 0;
  if (length > 0 && static_cast<SIZE_T>(length) < kStatusChars) {
    auto* text = static_cast<wchar_t*>(b.shared->local);
    text[0] = L'\0';
    Ask(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(b.shared->remote));
    status.assign(text, text + wcsnlen(text, static_cast<std::size_t>(length)));
  }
  LeaveCriticalSection(&b.lock);
  return status;
}

std::wstring ButtonCaption(HWND trawlex) {
  return ControlText(TrawlexControl(trawlex, control_id::BStart));
}

bool WaitForStatus(HWND trawlex, const std::wstring& text, unsigned timeoutMs) {
  return WaitFor([&] { return StatusText(trawlex) == text; }, timeoutMs);
}

void SetWindowNameFilter(HWND trawlex, const std::wstring& text) {
  Ask(TrawlexControl(trawlex, control_id::NameForL2), WM_SETTEXT, 0,
      reinterpret_cast<LPARAM>(text.c_str()));
}

void SetPauseText(HWND trawlex, const std::wstring& text) {
  Ask(TrawlexControl(trawlex, control_id::ServerDelay), WM_SETTEXT, 0,
      reinterpret_cast<LPARAM>(text.c_str()));
}

bool IsTicked(HWND trawlex, int boxId) {
  return Ask(TrawlexControl(trawlex, boxId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetTicked(HWND trawlex, int boxId, bool ticked) {
  if (IsTicked(trawlex, boxId) != ticked) Ask(TrawlexControl(trawlex, boxId), BM_CLICK, 0, 0);
}

std::vector<std::wstring> OpenWindowList(HWND trawlex) {
  HWND list = TrawlexControl(trawlex, control_id::L2Proc);
  // Dropping the list down tells the program, which refills it first.
  Ask(list, CB_SHOWDROPDOWN, TRUE, 0);
  std::vector<std::wstring> entries;
  const LRESULT count = Ask(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t title[256] = {};
    if (Ask(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 256)
      Ask(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(title));
    entries.emplace_back(title);
  }
  return entries;
}

void CloseWindowList(HWND trawlex) {
  Ask(TrawlexControl(trawlex, control_id::L2Proc), CB_SHOWDROPDOWN, FALSE, 0);
}

void ChooseListEntry(HWND trawlex, int index) {
  CloseWindowList(trawlex);
  Ask(TrawlexControl(trawlex, control_id::L2Proc), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  Notify(trawlex, control_id::L2Proc, CBN_SELCHANGE);
}

int ChooseGameWindow(HWND trawlex, const std::wstring& titlePart) {
  const std::vector<std::wstring> entries = OpenWindowList(trawlex);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].find(titlePart) == std::wstring::npos) continue;
    ChooseListEntry(trawlex, static_cast<int>(i));
    return static_cast<int>(i);
  }
  CloseWindowList(trawlex);
  return -1;
}

void ChooseKeyMode(HWND trawlex, int index) {
  Ask(TrawlexControl(trawlex, control_id::CBKeyPost), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  Notify(trawlex, control_id::CBKeyPost, CBN_SELCHANGE);
}

void PressStart(HWND trawlex) {
  // Posted: the press may open a modal message box, which a sent click would
  // wait for.
  PostMessageW(TrawlexControl(trawlex, control_id::BStart), BM_CLICK, 0, 0);
}

std::wstring StartAndWait(HWND trawlex, unsigned timeoutMs) {
  PressStart(trawlex);
  std::wstring status;
  WaitFor(
      [&] {
        status = StatusText(trawlex);
        return status == status_text::kFishing || status == status_text::kBarNotFound;
      },
      timeoutMs);
  return status;
}

HWND FindMessageBox(HWND trawlex, unsigned timeoutMs) {
  BoxSearch s{trawlex, nullptr};
  WaitFor(
      [&] {
        EnumWindows(VisitForMessageBox, reinterpret_cast<LPARAM>(&s));
        return s.found != nullptr;
      },
      timeoutMs);
  return s.found;
}

std::wstring MessageBoxText(HWND box) {
  // The message is the dialog's static text with the id 0xFFFF.
  return ControlText(GetDlgItem(box, 0xFFFF));
}

void DismissMessageBox(HWND box) { PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }

bool PressCtrlAAt(HWND trawlex, POINT screenPoint) {
  if (!SetCursorPos(screenPoint.x, screenPoint.y)) return false;
  SetForegroundWindow(trawlex);
  if (!WaitFor([&] { return GetForegroundWindow() == trawlex; }, 5000)) return false;
  INPUT keys[] = {Key(VK_CONTROL, false), Key('A', false), Key('A', true), Key(VK_CONTROL, true)};
  return SendInput(4, keys, sizeof(INPUT)) == 4;
}

bool CaptureClickPoint(HWND trawlex, int cell, POINT screenPoint) {
  for (int c = 0; c < 4; ++c) SetTicked(trawlex, BoxId(c), c == cell);
  const std::wstring x = std::to_wstring(screenPoint.x), y = std::to_wstring(screenPoint.y);
  const auto shown = [&] {
    return ClickPointX(trawlex, cell) == x && ClickPointY(trawlex, cell) == y;
  };
  // On a busy system Trawlex may not come to the front in time, or lose it before
  // the keys arrive: a press at the same point again captures the same point.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (PressCtrlAAt(trawlex, screenPoint) && WaitFor(shown, 5000)) return true;
  }
  return false;
}

std::wstring ClickPointX(HWND trawlex, int cell) {
  return ControlText(TrawlexControl(trawlex, XLabelId(cell)));
}

std::wstring ClickPointY(HWND trawlex, int cell) {
  return ControlText(TrawlexControl(trawlex, YLabelId(cell)));
}
