// Which key or click means which skill.
#pragma once

#include "pond_game.h"

namespace pond {

struct Press {
  Skill skill;
  const char* name;  // as logged: F1..F4 or 1..4
};

// WM_KEYDOWN's virtual key: F1..F4 and the digit keys 1..4. False for any other.
bool PressForKey(unsigned virtual_key, Press& out);

// A left click at a client point: the skill button under it, if any.
bool PressForClick(int x, int y, Press& out);

}  // namespace pond
