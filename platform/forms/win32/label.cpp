#include "platform/forms/label.h"

#include <algorithm>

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
    if (sizing == TLabel::Sizing::AutoSize) fitText();
    Native::place();
  }

  // The width of the longest line and the height of all lines, in pixels of design, as the
  // system draws them. An empty caption measures as a space: one line high.
  void fitText() {
    const TForm::Native& owner = form.native();
    const FontHandle measured(win32::makeFont(ownFont ? *ownFont : owner.font, owner.scale));
    std::wstring text = win32::shownText(caption);
    if (text.empty()) text = L" ";
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, measured.get());
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    // Rounded up, so that the window at the scale holds all of the text.
    bounds.width = std::max(1, static_cast<int>((extent.right + owner.scale - 1) / owner.scale));
    bounds.height = std::max(1, static_cast<int>((extent.bottom + owner.scale - 1) / owner.scale));
  }

  TLabel::Sizing sizing;
  std::string caption;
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
