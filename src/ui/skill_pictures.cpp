// Simple pictures of our own for the four skills, drawn on a 34 x 34 grid that
// is scaled to the picture's size: a rod with its line (Fishing), a reel
// (Reeling), a fish between up and down arrows (Pumping), a burst (Fishing Shot).
#include "ui/skill_pictures.h"

#include <algorithm>

namespace {

// Grid positions run from 0 to 34, where 34 is the far edge. In an area 68 pixels wide, 17 lands
// 34 pixels from the left.
constexpr int kGrid = 34;

// Maps grid units to device pixels. Each axis has its own scale, so an area that is not square
// stretches the picture.
struct Canvas {
  HDC dc;
  RECT area;
  int X(int v) const { return area.left + MulDiv(v, area.right - area.left, kGrid); }
  int Y(int v) const { return area.top + MulDiv(v, area.bottom - area.top, kGrid); }
  // Line widths follow the horizontal scale only and never drop below one pixel: in an area 16
  // wide, width 1 rounds to 0 and is raised to 1.
  int W(int v) const { return (std::max)(1, MulDiv(v, area.right - area.left, kGrid)); }
};

void Line(const Canvas& c, COLORREF colour, int width, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, c.W(width), colour);
  HGDIOBJ old = SelectObject(c.dc, pen);
  MoveToEx(c.dc, c.X(x1), c.Y(y1), nullptr);
  LineTo(c.dc, c.X(x2), c.Y(y2));
  // The old pen goes back first, because GDI does not delete a pen that is still selected into a
  // device context.
  SelectObject(c.dc, old);
  DeleteObject(pen);
}

// Polygon joins the last corner to the first, so the grid list names each corner once.
void Shape(const Canvas& c, COLORREF fill, COLORREF edge, const POINT* grid, int n) {
  POINT pts[16];
  for (int i = 0; i < n && i < 16; ++i) pts[i] = {c.X(grid[i].x), c.Y(grid[i].y)};
  HBRUSH brush = CreateSolidBrush(fill);
  // This edge stays one pixel wide at any size, while the edge of a Disc grows with the picture.
  HPEN pen = CreatePen(PS_SOLID, 1, edge);
  HGDIOBJ oldBrush = SelectObject(c.dc, brush);
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  Polygon(c.dc, pts, n);
  SelectObject(c.dc, oldBrush);
  SelectObject(c.dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// The two points are opposite corners of the box around the ellipse, not a centre and a radius.
void Disc(const Canvas& c, COLORREF fill, COLORREF edge, int x1, int y1, int x2, int y2) {
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, c.W(2), edge);
  HGDIOBJ oldBrush = SelectObject(c.dc, brush);
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  Ellipse(c.dc, c.X(x1), c.Y(y1), c.X(x2), c.Y(y2));
  SelectObject(c.dc, oldBrush);
  SelectObject(c.dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void Background(const Canvas& c, COLORREF top, COLORREF bottom) {
  // A sky-to-water fill in a few bands, then a frame.
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by kBands - 1 makes the first band exactly top and the last exactly bottom. Red
    // from 150 to 30 gives 133 in the second band: 150 - 120 / 7.
    const auto mix = [&](int a, int b) { return a + (b - a) * i / (kBands - 1); };
    HBRUSH brush = CreateSolidBrush(RGB(mix(GetRValue(top), GetRValue(bottom)),
                                        mix(GetGValue(top), GetGValue(bottom)),
                                        mix(GetBValue(top), GetBValue(bottom))));
    // The edges fall at 0, 4, 8, 12, 17, 21, 25, 29 and 34. Each band ends where the next begins,
    // so rounding leaves no gap.
    RECT band{c.area.left, c.Y(i * kGrid / kBands), c.area.right, c.Y((i + 1) * kGrid / kBands)};
    FillRect(c.dc, &band, brush);
    DeleteObject(brush);
  }
  // Drawn after the bands, which would otherwise paint over it.
  HBRUSH frame = CreateSolidBrush(RGB(40, 40, 40));
  FrameRect(c.dc, &c.area, frame);
  DeleteObject(frame);
}

const COLORREF kWater = RGB(30, 90, 160);
const COLORREF kSky = RGB(150, 200, 240);

// Later strokes cover earlier ones, so the float comes last to sit on top of the line.
void DrawFishing(const Canvas& c) {
  Background(c, kSky, kWater);
  Line(c, RGB(110, 60, 20), 3, 4, 30, 26, 5);                     // rod
  Line(c, RGB(250, 250, 250), 1, 26, 5, 26, 24);                  // line
  Line(c, RGB(220, 220, 220), 2, 26, 24, 26, 28);                 // hook shank
  Line(c, RGB(220, 220, 220), 2, 26, 28, 22, 27);                 // hook bend
  Disc(c, RGB(230, 40, 40), RGB(255, 255, 255), 24, 17, 29, 22);  // float
}

void DrawReeling(const Canvas& c) {
  Background(c, kSky, kWater);
  Disc(c, RGB(200, 200, 210), RGB(60, 60, 70), 6, 6, 28, 28);
  Disc(c, RGB(90, 90, 100), RGB(60, 60, 70), 13, 13, 21, 21);
  // The four spokes run from just inside the rim to the edge of the hub, around the centre at (17,
  // 17).
  Line(c, RGB(60, 60, 70), 2, 17, 7, 17, 13);
  Line(c, RGB(60, 60, 70), 2, 17, 21, 17, 27);
  Line(c, RGB(60, 60, 70), 2, 7, 17, 13, 17);
  Line(c, RGB(60, 60, 70), 2, 21, 17, 27, 17);
  Line(c, RGB(240, 200, 60), 3, 26, 26, 31, 31);  // handle
}

void DrawPumping(const Canvas& c) {
  Background(c, kSky, kWater);
  const POINT fish[] = {{7, 17}, {13, 12}, {21, 13}, {25, 17}, {21, 21}, {13, 22}};
  Shape(c, RGB(240, 170, 40), RGB(120, 70, 0), fish, 6);
  // The tail starts at (25, 17), the corner where the body ends, so the two shapes touch.
  const POINT tail[] = {{25, 17}, {30, 13}, {30, 21}};
  Shape(c, RGB(240, 170, 40), RGB(120, 70, 0), tail, 3);
  const POINT up[] = {{17, 1}, {23, 8}, {11, 8}};
  Shape(c, RGB(60, 200, 60), RGB(0, 90, 0), up, 3);
  // The up arrow mirrored about the middle row: y becomes 34 - y, so 1 turns into 33 and 8 into
  // 26.
  const POINT down[] = {{17, 33}, {23, 26}, {11, 26}};
  Shape(c, RGB(60, 200, 60), RGB(0, 90, 0), down, 3);
}

void DrawShot(const Canvas& c) {
  Background(c, RGB(250, 230, 150), RGB(200, 60, 30));
  // Outer tips and inner notches alternate, six of each. Their order around the centre makes the
  // star.
  const POINT burst[] = {{17, 2},  {20, 12}, {31, 9}, {23, 17}, {32, 25}, {20, 22},
                         {17, 32}, {14, 22}, {2, 25}, {11, 17}, {3, 9},   {14, 12}};
  Shape(c, RGB(255, 240, 60), RGB(180, 40, 0), burst, 12);
  Disc(c, RGB(255, 255, 255), RGB(255, 200, 0), 13, 13, 21, 21);
}

}  // namespace

// A value outside the four draws nothing. The pens and brushes selected before the call are
// selected again when it returns.
void DrawSkillPicture(HDC dc, RECT area, SkillPicture picture) {
  const Canvas c{dc, area};
  switch (picture) {
    case SkillPicture::Fishing:
      DrawFishing(c);
      break;
    case SkillPicture::Reeling:
      DrawReeling(c);
      break;
    case SkillPicture::Pumping:
      DrawPumping(c);
      break;
    case SkillPicture::Shot:
      DrawShot(c);
      break;
  }
}
