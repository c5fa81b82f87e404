#include "platform/forms/label.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

// A static text that never takes an & for a mnemonic; a fixed one wraps words, an auto-sized
// one never.
DWORD labelStyle(TLabel::Sizing sizing) {
  return SS_NOPREFIX | (sizing == TLabel::Sizing::Fixed ? SS_LEFT : SS_LEFTNOWORDWRAP);
}

struct LabelNative : TControl::Native {
  LabelNative(TForm& form, Rect bounds, TLabel::Sizing sizing)
      : Native(form, win32::createChild(form, L"STATIC", labelStyle(sizing), 0, bounds), bounds),
        sizing(sizing) {}

  void place() override {
    Native::place();
    if (sizing == TLabel::Sizing::AutoSize) fitText();
  }
  Rect shown() const override {
    if (sizing != TLabel::Sizing::AutoSize) return Native::shown();
    const Rect design = Native::shown();
    return {design.left, design.top, measured.width, measured.height};
  }
  Size natural() const override { return measured; }

  // The width of the longest line and the height of all lines, as the system draws them,
  // from the label's top-left corner. An empty caption measures as a space: one line high.
  void fitText() {
    const TForm::Native& owner = form.native();
    std::wstring text = win32::shownText(caption);
    if (text.empty()) text = L" ";
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font.get());
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    SetWindowPos(window, nullptr, 0, 0, extent.right, extent.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Rounded up, so that what is read back holds all of the text.
    auto units = [&owner](LONG v) {
      return std::max(1, static_cast<int>(std::ceil(v / owner.dpiScale - 1e-9)));
    };
    measured = {units(extent.right), units(extent.bottom)};
  }

  TLabel::Sizing sizing;
  std::string caption;
  Size measured;  // in the toolkit's pixels
};

LabelNative& labelNative(const TLabel& label) {
  return static_cast<LabelNative&>(label.native());
}

}  // namespace

TLabel::TLabel(TForm& form, Rect bounds, Sizing sizing)
    : TControl(form, std::make_unique<LabelNative>(form, bounds, sizing)), sizing_(sizing) {}

TLabel::~TLabel() = default;

void TLabel::setCaption(std::string caption) {
  caption_ = std::move(caption);
  LabelNative& n = labelNative(*this);
  n.caption = caption_;
  SetWindowTextW(n.window, win32::shownText(caption_).c_str());
  if (sizing_ == Sizing::AutoSize) n.place();
  for (const auto& listener : captionListeners_) listener();
}

void TLabel::setFocusControl(TControl& control) {
  control.native().labelledBy = this;
  // Just before the control in the Z order, where a screen reader looks for its name.
  const HWND label = native().window;
  const HWND field = control.native().windows().front();
  const HWND before = GetWindow(field, GW_HWNDPREV);
  if (before != label)
    SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TLabel::addCaptionListener(std::function<void()> listener) {
  captionListeners_.push_back(std::move(listener));
}

}  // namespace platform::forms
