#include "platform/forms/radio_group.h"

#include <algorithm>

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

// As the system's group box draws: the caption from this far in from the left edge, its
// etched frame two pixels wide. The items stand this far in from either side.
constexpr int CaptionLeft = 7;
constexpr int FrameLine = 2;
constexpr int ItemInset = 8;
constexpr int IndicatorSide = 13;   // the system's radio circle at 96 pixels per inch
constexpr int IndicatorMargin = 1;  // between the circle and the row's top and bottom
constexpr int CaptionGap = 5;       // between the circle and the caption

// How far the ink of text reaches above its baseline and below it, in the font selected.
struct Ink {
  int above = 0;
  int below = 0;
};

Ink inkOf(HDC dc, const std::wstring& text) {
  Ink ink;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (const wchar_t c : text) {
    GLYPHMETRICS glyph{};
    if (c == L' ' ||
        GetGlyphOutlineW(dc, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR)
      continue;
    ink.above = std::max(ink.above, static_cast<int>(glyph.gmptGlyphOrigin.y));
    ink.below = std::max(ink.below, static_cast<int>(glyph.gmBlackBoxY - glyph.gmptGlyphOrigin.y));
  }
  return ink;
}

struct RadioGroupNative : TControl::Native {
  RadioGroupNative(TForm& form, Rect bounds, const std::vector<std::string>& captions)
      : Native(form, win32::createChild(form, L"BUTTON", BS_GROUPBOX | WS_GROUP, 0, bounds),
               bounds) {
    // The items follow the box in the Z order, so that the box is drawn first and they on
    // it, and the first starts the group that the arrow keys move through.
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const DWORD style = BS_AUTORADIOBUTTON | BS_NOTIFY | (i == 0 ? WS_GROUP : 0);
      const HWND item = win32::createChild(form, L"BUTTON", style, 0, bounds);
      SetWindowTextW(item, win32::widen(captions[i]).c_str());
      win32::attach(item, this);
      items.push_back(item);
    }
  }
  ~RadioGroupNative() override {
    for (HWND item : items) DestroyWindow(item);
  }

  std::vector<HWND> windows() const override {
    std::vector<HWND> all{window};
    all.insert(all.end(), items.begin(), items.end());
    return all;
  }
  HWND focusWindow() const override { return items[static_cast<std::size_t>(selected())]; }

  void place() override {
    Native::place();
    arrangeItems();
  }
  void command(HWND from, int code) override;
  LRESULT customDraw(const NMCUSTOMDRAW& draw) override;

  int selected() const {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (SendMessageW(items[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i);
    return 0;
  }
  void select(int index) {
    for (std::size_t i = 0; i < items.size(); ++i)
      SendMessageW(items[i], BM_SETCHECK,
                   static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
    keepTabStopOnSelectedItem();
  }
  // The group is one stop of Tab, at its selected item.
  void keepTabStopOnSelectedItem() {
    const int index = selected();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const LONG_PTR style = GetWindowLongPtrW(items[i], GWL_STYLE);
      const LONG_PTR wanted =
          static_cast<int>(i) == index ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
      if (wanted != style) SetWindowLongPtrW(items[i], GWL_STYLE, wanted);
    }
  }
  TEXTMETRICW metrics() const;
  void arrangeItems();

  TRadioGroup* group = nullptr;
  std::vector<HWND> items;
  std::vector<RECT> rows;  // in the group's own screen pixels
};

TEXTMETRICW RadioGroupNative::metrics() const {
  TEXTMETRICW metrics{};
  const HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font.get());
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return metrics;
}

// The rows share the height between the caption and the frame's bottom line in equal
// steps, the remainder of the division left below the last, so that they neither overlap
// nor leave it, and every row draws alike.
void RadioGroupNative::arrangeItems() {
  const TForm::Native& owner = form.native();
  const RECT box = owner.toScreen(bounds);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  const int top = static_cast<int>(metrics().tmHeight) + 1;
  const int bottom = height - owner.toScreen(FrameLine) - 1;
  const int count = static_cast<int>(items.size());
  const int step = std::max(1, (bottom - top) / count);
  const int inset = owner.toScreen(ItemInset);
  rows.clear();
  for (int i = 0; i < count; ++i) {
    const RECT row{inset, top + i * step, width - inset, top + (i + 1) * step};
    rows.push_back(row);
    const HWND item = items[static_cast<std::size_t>(i)];
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetWindowPos(item, nullptr, box.left + row.left, box.top + row.top, row.right - row.left,
                 row.bottom - row.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(item, nullptr, TRUE);
  }
}

// Each row draws its item within itself, as the system's radio button would, but for its
// measures: the rows of a densely laid out group are lower than a line of the font, so the
// circle shrinks to the row and the caption's ink, not its line, is centred in it.
LRESULT RadioGroupNative::customDraw(const NMCUSTOMDRAW& draw) {
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  const HWND item = draw.hdr.hwndFrom;
  const TForm::Native& owner = form.native();
  const HDC dc = draw.hdc;
  RECT row{};
  GetClientRect(item, &row);
  FillRect(dc, &row, GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ previous = SelectObject(dc, font.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const std::wstring caption = win32::windowText(item);
  const Ink ink = inkOf(dc, caption);
  const int height = row.bottom;
  const int side = std::max(1, std::min({owner.toScreen(IndicatorSide), ink.above + ink.below - 1,
                                         height - 2 * owner.toScreen(IndicatorMargin)}));
  RECT circle{0, (height - side) / 2, side, (height - side) / 2 + side};
  const bool enabled = IsWindowEnabled(item);
  UINT state = DFCS_BUTTONRADIO;
  if (SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED) state |= DFCS_CHECKED;
  if (SendMessageW(item, BM_GETSTATE, 0, 0) & BST_PUSHED) state |= DFCS_PUSHED;
  if (!enabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &circle, DFC_BUTTON, state);

  const int left = side + owner.toScreen(CaptionGap);
  const int baseline = (height - ink.above - ink.below) / 2 + ink.above;
  const Font& drawn = ownFont ? *ownFont : owner.font;
  SetTextColor(dc, enabled ? win32::toColorRef(drawn.color) : GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, left, baseline - static_cast<int>(metrics.tmAscent), caption.c_str(),
           static_cast<int>(caption.size()));
  const bool focusShown = !(SendMessageW(item, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
  if ((draw.uItemState & CDIS_FOCUS) && focusShown) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    RECT focus{left - 2, 0, std::min(left + extent.cx + 2, row.right), height};
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, previous);
  return CDRF_SKIPDEFAULT;
}

void RadioGroupNative::command(HWND from, int code) {
  if (code != BN_CLICKED || from == window) return;
  if (SendMessageW(from, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  keepTabStopOnSelectedItem();
  if (group) form.runHandler(group->onClick);
}

RadioGroupNative& groupNative(const TRadioGroup& group) {
  return static_cast<RadioGroupNative&>(group.native());
}

}  // namespace

TRadioGroup::TRadioGroup(TForm& form, Rect bounds, const std::string& caption,
                         const std::vector<std::string>& items)
    : TControl(form, std::make_unique<RadioGroupNative>(form, bounds, items)),
      caption_(caption),
      items_(items) {
  RadioGroupNative& n = groupNative(*this);
  n.group = this;
  SetWindowTextW(n.window, win32::widen(caption).c_str());
  n.select(0);
}

TRadioGroup::~TRadioGroup() = default;

int TRadioGroup::itemIndex() const {
  return groupNative(*this).selected();
}

void TRadioGroup::setItemIndex(int index) {
  groupNative(*this).select(index);
}

Rect TRadioGroup::itemBounds(int index) const {
  const RadioGroupNative& n = groupNative(*this);
  const TForm::Native& owner = form().native();
  const RECT& row = n.rows[static_cast<std::size_t>(index)];
  return {owner.toUnits(row.left), owner.toUnits(row.top), owner.toUnits(row.right - row.left),
          owner.toUnits(row.bottom - row.top)};
}

// The ink of the caption, from the top of its capitals to its baseline.
Rect TRadioGroup::captionBounds() const {
  const RadioGroupNative& n = groupNative(*this);
  const TForm::Native& owner = form().native();
  const TEXTMETRICW metrics = n.metrics();
  const std::wstring text = win32::widen(caption_);
  SIZE extent{};
  const HDC dc = GetDC(n.window);
  const HGDIOBJ previous = SelectObject(dc, n.font.get());
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, previous);
  ReleaseDC(n.window, dc);
  const int top = static_cast<int>(metrics.tmInternalLeading);
  return {owner.toUnits(CaptionLeft), owner.toUnits(top), owner.toUnits(extent.cx),
          owner.toUnits(static_cast<int>(metrics.tmAscent) - top)};
}

Rect TRadioGroup::frameBounds() const {
  const TForm::Native& owner = form().native();
  const int top = owner.toUnits(static_cast<int>(groupNative(*this).metrics().tmHeight) / 2 - 1);
  return {0, top, bounds().width, bounds().height - top};
}

}  // namespace platform::forms
