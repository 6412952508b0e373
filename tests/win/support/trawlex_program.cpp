/*
 * Starts the program, finds its main window by walking the top-level windows for a matching
 * process id and class, and reads its controls through window messages and calls. Start must
 * succeed before Close or Place, since both work on the window it stored. HeldWindowThread stands
 * apart and needs just a window handle.
 */
#include "support/trawlex_program.h"

#include "support/wait_until.h"
#include "ui/control_ids.h"

namespace {

struct Search {
  DWORD pid;
  HWND found;
  int count;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM data) {
  auto& s = *reinterpret_cast<Search*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == s.pid && ClassOf(hwnd) == kMainWindowClass) {
    s.found = hwnd;
    ++s.count;
  }
  // Going on after a match makes count complete; found ends as the last match visited.
  return TRUE;
}

}  // namespace

int CountMainWindows(DWORD pid) {
  Search s{pid, nullptr, 0};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.count;
}

HWND FindMainWindow(DWORD pid) {
  Search s{pid, nullptr, 0};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::wstring WindowText(HWND hwnd) {
  // Asked of the control itself: GetWindowText of another program's control
  // gives only the caption the system keeps, which edits do not use.
  wchar_t buf[512] = {};
  // The 512 includes the closing null, so longer text is cut to 511 characters.
  SendMessageW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buf));
  return buf;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buf[256] = {};
  GetClassNameW(hwnd, buf, 256);
  return buf;
}

bool TrawlexProgram::Start() {
  if (!process.Start(TestProgramDirectory() + L"Trawlex.exe", L"")) {
    startError = GetLastError();
    return false;
  }
  // The result is not used: a window found but still hidden after the bound counts as a start.
  WaitUntil(
      [&] {
        window = FindMainWindow(process.pid);
        return window && IsWindowVisible(window);
      },
      20000);
  return window != nullptr;
}

std::string TrawlexProgram::WhyNoWindow() {
  if (!process.process)
    return "Trawlex.exe could not be started, error " + std::to_string(startError);
  // A zero timeout only looks: -1 here means the process is still running.
  const long code = process.WaitForExit(0);
  if (code == -1) return "Trawlex runs, but showed no main window";
  // A second copy leaves at once with 0.
  return "Trawlex ended without a main window, exit code " + std::to_string(code) +
         " (0: another copy was running in this session)";
}

long TrawlexProgram::Close(unsigned timeoutMs) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  return process.WaitForExit(timeoutMs);
}

RECT TrawlexProgram::Place(int id) const {
  RECT r{};
  GetWindowRect(Control(id), &r);
  // A RECT is passed as its two corner points; the null source window means screen coordinates.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HeldWindowThread::HeldWindowThread(HWND window) {
  thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE,
                      GetWindowThreadProcessId(window, nullptr));
  // On failure held stays false, but an opened handle is kept for the destructor to close.
  if (!thread || SuspendThread(thread) == static_cast<DWORD>(-1)) return;
  // Asking for its registers waits until the thread has really stopped.
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(thread, &context);
  held = true;
}

HeldWindowThread::~HeldWindowThread() {
  // Resuming only when held undoes exactly the one suspension made here.
  if (held) ResumeThread(thread);
  if (thread) CloseHandle(thread);
}
