// The four skill pictures of the click-point cells, drawn in code to any size.
#pragma once

#include <windows.h>

enum class SkillPicture { Fishing, Reeling, Pumping, Shot };

void DrawSkillPicture(HDC dc, RECT area, SkillPicture picture);
