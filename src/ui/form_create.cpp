// The main window's creation handler: shared-state defaults, the read-only
// key-mode field, and last the fishing thread.
#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/thread_fishing.h"
#include "ui/main_window.h"
#include "ui/window_globals.h"

void TTrawlex::FormCreate() {
  Write(KeybdSequence, 0);
  Write(HpBarColor, game::kHpBarColor);
  // The key mode is chosen from the list only: its text field refuses typing.
  SendMessageW(GetWindow(CBKeyPost, GW_CHILD), EM_SETREADONLY, 1, 0);
  HpBarPos.Store({-1, -1});
  // Resumed last, so its first pass sees every value above.
  FishingThread = new TFishing();
  FishingThread->FreeOnTerminate = true;
  FishingThread->Start();
}
