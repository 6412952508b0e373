// The window at 144 DPI: the system's dots per inch set in this Wine prefix's
// registry for the time of the test, then the real program started; its window
// and controls come out one and a half times their 96-DPI size.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/trawlex_program.h"
#include "ui/control_ids.h"

namespace {

// Sets the user's LogPixels while it lives, and puts back what was there.
struct LogPixelsSetting {
  HKEY key = nullptr;
  bool had = false;
  DWORD previous = 0;

  explicit LogPixelsSetting(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    DWORD size = sizeof previous;
    had = RegQueryValueExW(key, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous),
                           &size) == ERROR_SUCCESS;
    RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                   sizeof dpi);
  }
  ~LogPixelsSetting() {
    if (!key) return;
    if (had) {
      RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous),
                     sizeof previous);
    } else {
      RegDeleteValueW(key, L"LogPixels");
    }
    RegCloseKey(key);
  }
};

int At144(int v) { return MulDiv(v, 144, 96); }

TEST(MainWindowDpi, At144DpiTheClientAreaAndEveryPlaceScaleByOneAndAHalf) {
  LogPixelsSetting setting(144);
  ASSERT_NE(setting.key, nullptr);
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());

  RECT client{};
  GetClientRect(program.window, &client);
  EXPECT_EQ(client.right, 648);
  EXPECT_EQ(client.bottom, 450);

  const struct {
    int id, x, y, width, height;
  } places[] = {
      {control_id::ClientCheck, 8, 8, 121, 17},
      {control_id::NameForL2, 8, 72, 225, 21},
      {control_id::L2Proc, 8, 112, 225, 21},
      {control_id::BStart, 239, 222, 185, 25},
      {control_id::GroupBox1, 239, 8, 185, 194},
      {control_id::JvImage10, 239 + 88, 8 + 101, 34, 34},
      {control_id::CB3, 239 + 128, 8 + 101, 17, 17},
      {control_id::SB, 0, 281, 432, 19},
  };
  for (const auto& p : places) {
    const RECT r = program.Place(p.id);
    EXPECT_EQ(r.left, At144(p.x)) << p.id;
    EXPECT_EQ(r.top, At144(p.y)) << p.id;
    EXPECT_EQ(r.right - r.left, At144(p.width)) << p.id;
    EXPECT_EQ(r.bottom - r.top, At144(p.height)) << p.id;
  }
  const RECT label = program.Place(control_id::LabelID);
  EXPECT_EQ(label.left, At144(8));
  EXPECT_EQ(label.top, At144(256));
  EXPECT_EQ(program.Close(), 0);
}

}  // namespace
