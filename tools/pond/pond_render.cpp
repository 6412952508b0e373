/*
 * Paints a frame back to front with GDI fills, each layer covering the one below: water, rippled
 * panel, empty bar track, the bar's filled part, and the skill buttons last. Ripple and bar
 * colours come from pond_picture.h, so both sides must keep the same layering.
 */
#include "pond_render.h"

#include "pond_picture.h"

namespace pond {

namespace {

// FillRect leaves out the right and bottom edges, so adjoining runs meet without overlap. Deleting
// the brush each time keeps handles from piling up over the frames.
void Fill(HDC dc, const PondRect& r, Colour colour) {
  const RECT rect{r.left, r.top, r.right, r.bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void DrawButton(HDC dc, const PondRect& r, const wchar_t* label, HFONT font) {
  Fill(dc, r, kButtonEdgeColour);
  Fill(dc, PondRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kButtonColour);
  RECT text{r.left, r.top, r.right, r.bottom};
  // The old font goes back at the end, so the label font is not left selected in the DC when its
  // owner deletes it.
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kButtonTextColour);
  DrawTextW(dc, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old_font);
}

// Band by band across the panel, then the calm places over them.
void DrawRipples(HDC dc, int phase, const ClientLook& look) {
  for (int y = kPanel.top; y < kPanel.bottom;) {
    // With a band of 10 and phase 3, the fills cover panel rows 0-2, 3-12, 13-22 and so on, the
    // last cut at the panel's bottom.
    const Colour colour = RippleColour(phase, y);
    int end = y + 1;
    while (end < kPanel.bottom && RippleColour(phase, end) == colour) ++end;
    Fill(dc, PondRect{kPanel.left, y, kPanel.right, end}, colour);
    y = end;
  }
  Fill(dc, WatchSquare(look.watch), kPanelColour);
  Fill(dc, kBarCalm, kPanelColour);
}

// Run by run of one colour, as pond_picture.h shades it: one fill for a flat bar,
// one a pixel for a gradient.
void DrawBar(HDC dc, const Scene& view, const ClientLook& look) {
  // A length of 0 puts the end at the start, so nothing is filled and the track stays empty.
  const int end = kBarLeft.x + view.length;
  for (int x = kBarLeft.x; x < end;) {
    const Colour colour = BarColourAt(view, look, x);
    int next = x + 1;
    while (next < end && BarColourAt(view, look, next) == colour) ++next;
    Fill(dc, PondRect{x, kBarTrack.top, next, kBarTrack.bottom}, colour);
    x = next;
  }
}

}  // namespace

HFONT CreateLabelFont() {
  return CreateFontW(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

void DrawFrame(HDC dc, const Scene& view, const ClientLook& look, HFONT label_font) {
  Fill(dc, PondRect{0, 0, kClientWidth, kClientHeight}, kWaterColour);
  if (view.panel) {
    DrawRipples(dc, view.ripple, look);
    if (view.bar) {
      Fill(dc, kBarTrack, kEmptyBarColour);
      DrawBar(dc, view, look);
    }
  }
  static const wchar_t* const kLabels[kSkillCount] = {L"F1", L"F2", L"F3", L"F4"};
  for (int i = 0; i < kSkillCount; ++i) DrawButton(dc, kSkillButtons[i], kLabels[i], label_font);
}

}  // namespace pond
