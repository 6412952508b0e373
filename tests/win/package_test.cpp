// The release zip as a player gets it: package_test.sh unpacks it into an empty
// folder and names that folder and the version in the zip's name here; this
// program checks the unpacked Trawlex.exe's version and plays the pond with it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/version.h"
#include "support/trawlex_program.h"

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

}  // namespace
