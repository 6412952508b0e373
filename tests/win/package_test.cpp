// The release zip as a player gets it: package_test.sh unpacks it into an empty
// folder and names that folder and the version in the zip's name here; this
// program checks the unpacked Trawlex.exe's version and plays the pond with it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/version.h"
#include "support/child_process.h"
#include "support/pond_session.h"
#include "support/wait_until.h"
#include "trawlex_driver.h"
#include "ui/status_texts.h"

namespace {

std::wstring Env(const wchar_t* name) {
  const wchar_t* v = _wgetenv(name);
  return v ? v : L"";
}

// The unpacked folder, with a trailing backslash.
std::wstring PackageDir() {
  std::wstring dir = Env(L"TRAWLEX_PACKAGE_DIR");
  if (!dir.empty() && dir.back() != L'\\') dir += L'\\';
  return dir;
}

class Package : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(PackageDir().empty()) << "run by package_test.sh, which unpacks the zip";
  }
};

TEST_F(Package, VersionResourceShowsTheVersionOfTheZipName) {
  const std::wstring version = Env(L"TRAWLEX_PACKAGE_VERSION");
  // The zip's name and the caption both come from version.h.
  EXPECT_EQ(version, TRAWLEX_VERSION_WTEXT);

  const std::wstring exe = PackageDir() + L"Trawlex.exe";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                               std::to_wstring(LOWORD(fixed->dwFileVersionMS));
  EXPECT_EQ(numbers, version);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  for (const wchar_t* name : {L"\\StringFileInfo\\041904B0\\FileVersion",
                              L"\\StringFileInfo\\041904B0\\ProductVersion"}) {
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), name, reinterpret_cast<void**>(&text), &length))
        << name;
    EXPECT_EQ(std::wstring(text), version) << name;
  }
}

// Key mode 5 hands every key to Kestrel.exe, which Trawlex starts from its own
// folder. This program's current folder holds nothing but the zip and the
// unpacked folder, so no other Kestrel.exe is near: keys reach the pond only
// through the one that came in the zip.
TEST_F(Package, UnpackedProgramShowsItsWindowAndMode5PlaysThroughTheKestrelBesideIt) {
  std::wstring parent = PackageDir();
  parent.resize(parent.rfind(L'\\', parent.size() - 2));
  ASSERT_TRUE(SetCurrentDirectoryW(parent.c_str()));

  // Trawlex is open before the fish bites: on a slow machine its start alone can
  // outlast a fish's fight, and then Start would find no bar.
  ChildProcess trawlex;
  ASSERT_TRUE(trawlex.Start(PackageDir() + L"Trawlex.exe", L""));
  HWND window = FindTrawlexWindow(trawlex.pid, 20000);
  ASSERT_NE(window, nullptr) << "no main window";
  PondSession pond;
  std::string error;
  ASSERT_TRUE(pond.Start(L"--seed 3 --hooked --duration 120", error)) << error;
  EXPECT_TRUE(IsWindowVisible(window));
  wchar_t caption[200] = {};
  GetWindowTextW(window, caption, 200);
  EXPECT_NE(std::wstring(caption).find(L"v." TRAWLEX_VERSION_WTEXT), std::wstring::npos);

  ASSERT_GE(ChooseGameWindow(window, L"Lineage II"), 0);
  ChooseKeyMode(window, 5);
  ASSERT_EQ(StartAndWait(window, 60000), status_text::kFishing);
  // A skill answers the hooked fish, or a cast follows the end of its fight.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::string log = pond.Log();
        return log.find(" skill ") != std::string::npos || log.find(" cast") != std::string::npos;
      },
      60000))
      << pond.Log();
  PressStart(window);  // Stop
  EXPECT_TRUE(WaitFor([&] { return ButtonCaption(window) == button_caption::kStart; }, 10000));
  {
    // The companions below are found as this finds Trawlex.exe itself.
    const std::vector<HANDLE> running = ProcessesRunningFrom(PackageDir());
    EXPECT_FALSE(running.empty()) << "Trawlex.exe not seen running from the zip's folder";
    CloseAll(running);
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(trawlex.WaitForExit(10000), 0);

  // A Kestrel.exe that Trawlex started for one of its last keys may still be on
  // its way (a slow machine takes seconds to start each one, and they queue up).
  // Each must end by itself, and before the folder it runs from is taken away:
  // one that lives on holds the test's output open, and the test would never be
  // seen to end.
  const DWORD closed = GetTickCount();
  std::size_t afterClose = 0;
  const bool allEnded = WaitUntilNoneRunsFrom(PackageDir(), 60000, &afterClose);
  std::printf("%zu companion(s) still running when Trawlex had closed; %s after %lu ms\n",
              afterClose, allEnded ? "all ended" : "some still running",
              static_cast<unsigned long>(GetTickCount() - closed));
  EXPECT_TRUE(allEnded) << "a companion from the zip's folder is still running";
}

}  // namespace
