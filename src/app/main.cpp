// Program start-up: one copy per Windows session, the application window, the
// main window, and the message loop until that window is closed.
#include <windows.h>

#include "app/mutex.h"
#include "platform/program_exit.h"
#include "ui/application_window.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"
#include "ui/window_globals.h"

namespace {

constexpr wchar_t kMutexName[] = L"Trawlex.v.1.0";
constexpr wchar_t kApplicationTitle[] = L"Trawlex v.1.0";

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MutexInitialization();
  if (!IsSingleInstance(kMutexName)) {
    // Another copy runs: leave silently, without a window, and leave it alone.
    MutexFinalization();
    return 0;
  }
  CreateApplicationWindow(kApplicationTitle);
  MainWindow = TTrawlex::Create(ApplicationWindow);
  RunMessageLoop();
  MutexFinalization();
  // Ended here, while every window still exists: the fishing thread is neither
  // stopped nor waited for, and whatever it reads of the window at this moment
  // is still there.
  platform::EndProgram(0);
}
