#include "ui/window_font.h"

#include <cwchar>

namespace {

// Faces in order of preference. Where "MS Sans Serif" is a bitmap font of a
// Western code page it draws no Cyrillic; its TrueType twin and Tahoma come next.
constexpr const wchar_t* kFaces[] = {L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma",
                                     L"MS Shell Dlg 2"};
// Letters of every text of the window that a face without Cyrillic would lack.
constexpr wchar_t kProbe[] = L"ЙйОокнСтарХП\u2116";

HFONT CreateFace(const wchar_t* face, UINT dpi, bool bold) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

// The face exists under that name and draws every probe letter.
bool DrawsCyrillic(HFONT font, const wchar_t* face) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t realised[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, realised);
  bool ok = _wcsicmp(realised, face) == 0;
  if (ok) {
    constexpr int n = static_cast<int>(sizeof kProbe / sizeof kProbe[0]) - 1;
    WORD glyphs[n];
    ok = GetGlyphIndicesW(dc, kProbe, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == n;
    for (int i = 0; ok && i < n; ++i) ok = glyphs[i] != 0xFFFF;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return ok;
}

}  // namespace

HFONT CreateWindowFont(UINT dpi, bool bold) {
  for (const wchar_t* face : kFaces) {
    HFONT font = CreateFace(face, dpi, bold);
    if (font && DrawsCyrillic(font, face)) return font;
    if (font) DeleteObject(font);
  }
  return CreateFace(kFaces[0], dpi, bold);
}
