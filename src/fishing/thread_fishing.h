// The fishing thread: plays the fishing mini-game from screen pixels for as long
// as the program runs.
#pragma once

#include "platform/thread.h"

class TFishing : public TThread {
 protected:
  void Execute() override;
};
