/*
 * A virtual key or a client point becomes a Press through one shared index, which picks the skill,
 * its logged name and, for clicks, the button rectangle. The tables here and kSkillButtons must
 * therefore keep the same order. When nothing matches, both functions return false and leave `out`
 * as it was.
 */
#include "pond_input.h"

#include "pond_geometry.h"

namespace pond {

namespace {

constexpr Skill kSkills[kSkillCount] = {Skill::kFishing, Skill::kReeling, Skill::kPumping,
                                        Skill::kShot};
constexpr const char* kFunctionKeyNames[kSkillCount] = {"F1", "F2", "F3", "F4"};
constexpr const char* kDigitNames[kSkillCount] = {"1", "2", "3", "4"};
constexpr unsigned kVkF1 = 0x70;
constexpr unsigned kVkDigit1 = 0x31;

}  // namespace

bool PressForKey(unsigned virtual_key, Press& out) {
  // 0x72 gives index 2, hence Pumping logged as "F3".
  if (virtual_key >= kVkF1 && virtual_key < kVkF1 + kSkillCount) {
    out = {kSkills[virtual_key - kVkF1], kFunctionKeyNames[virtual_key - kVkF1]};
    return true;
  }
  if (virtual_key >= kVkDigit1 && virtual_key < kVkDigit1 + kSkillCount) {
    out = {kSkills[virtual_key - kVkDigit1], kDigitNames[virtual_key - kVkDigit1]};
    return true;
  }
  return false;
}

bool PressForClick(int x, int y, Press& out) {
  for (int i = 0; i < kSkillCount; ++i) {
    if (kSkillButtons[i].Contains(x, y)) {
      out = {kSkills[i], kFunctionKeyNames[i]};
      return true;
    }
  }
  return false;
}

}  // namespace pond
