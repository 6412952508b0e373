#include "trawlex_driver.h"

// After windows.h, which it needs.
#include <commctrl.h>
#include <winternl.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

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

// A few hundred bytes of the program's memory that nothing of it uses, for the
// messages of common controls that the system does not carry between processes:
// the control writes its answer there, and this process reads it. They are the
// slack after the end of a writable section of the program's image, up to its
// last page's end, found from the program's PEB and PE headers by reads of its
// memory alone. No thread of the program takes part: under Wine a program carries
// out a mapping or allocation asked from outside in a signal handler, and one
// caught inside the C library's malloc waits on its own lock for ever.
struct RemoteScratch {
  HANDLE process = nullptr;
  std::uintptr_t at = 0;  // an address in the program; 0 when none was found
  SIZE_T bytes = 0;

  explicit RemoteScratch(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, pid);
    if (process) Find();
  }
  ~RemoteScratch() {
    if (process) CloseHandle(process);
  }
  RemoteScratch(const RemoteScratch&) = delete;
  RemoteScratch& operator=(const RemoteScratch&) = delete;

  bool Ready() const { return at != 0; }
  // The program it lies in still runs: a window of another may come to have the
  // same handle.
  bool ProgramRuns() const { return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }
  bool Read(std::uintptr_t from, void* to, SIZE_T size) const {
    SIZE_T done = 0;
    return ReadProcessMemory(process, reinterpret_cast<const void*>(from), to, size, &done) &&
           done == size;
  }

 private:
  void Find() {
    using QueryFn = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query ||
        query(process, 0 /* ProcessBasicInformation */, &basic, sizeof basic, nullptr) < 0)
      return;
    // The PEB's ImageBaseAddress: after four bytes of flags and the mutant handle.
    std::uintptr_t image = 0;
    const auto peb = reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress);
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS nt{};
    if (!Read(peb + 2 * sizeof(void*), &image, sizeof image) || !Read(image, &dos, sizeof dos) ||
        !Read(image + static_cast<std::uintptr_t>(dos.e_lfanew), &nt, sizeof nt))
      return;
    const std::uintptr_t sections = image + static_cast<std::uintptr_t>(dos.e_lfanew) +
                                    offsetof(IMAGE_NT_HEADERS, OptionalHeader) +
                                    nt.FileHeader.SizeOfOptionalHeader;
    const DWORD page = nt.OptionalHeader.SectionAlignment;
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER h{};
      if (!Read(sections + i * sizeof h, &h, sizeof h)) return;
      if (!(h.Characteristics & IMAGE_SCN_MEM_WRITE) || page == 0) continue;
      const DWORD end = h.VirtualAddress + h.Misc.VirtualSize;
      const DWORD slack = (page - end % page) % page;
      if (slack > bytes) {
        at = image + end;
        bytes = slack;
      }
    }
  }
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

// The status bar's scratch, found once and kept while that bar, in a program
// that still runs, is the one asked. Guarded, for tests that ask from two threads.
struct StatusScratch {
  CRITICAL_SECTION lock;
  HWND bar = nullptr;
  std::unique_ptr<RemoteScratch> scratch;
  StatusScratch() { InitializeCriticalSection(&lock); }
};

StatusScratch& TheStatusScratch() {
  static StatusScratch s;
  return s;
}

}  // namespace

std::wstring StatusText(HWND trawlex) {
  HWND bar = TrawlexControl(trawlex, control_id::SB);
  StatusScratch& s = TheStatusScratch();
  EnterCriticalSection(&s.lock);
  if (s.bar != bar || !s.scratch || !s.scratch->ProgramRuns()) {
    s.scratch = std::make_unique<RemoteScratch>(bar);
    s.bar = bar;
  }
  std::wstring status;
  const SIZE_T chars = s.scratch->bytes / sizeof(wchar_t);
  const LRESULT length = s.scratch->Ready() ? Ask(bar, SB_GETTEXTLENGTHW, 1, 0) & 0xFFFF : 0;
  if (length > 0 && static_cast<SIZE_T>(length) < chars) {
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    if (Ask(bar, SB_GETTEXTW, 1, static_cast<LPARAM>(s.scratch->at)) > 0 &&
        s.scratch->Read(s.scratch->at, text.data(), text.size() * sizeof(wchar_t)))
      status.assign(text.data(), wcsnlen(text.data(), static_cast<std::size_t>(length)));
  }
  LeaveCriticalSection(&s.lock);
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
