#include "platform/forms/check_box.h"

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

constexpr int CheckMarkSide = 13;  // at 96 pixels per inch
constexpr int TextOffset = 4;      // between the check mark and the caption

// The system's check box wraps its caption at spaces within its window (BS_MULTILINE) and
// toggles on a click anywhere on it; a screen reader reads its text whole.
struct CheckBoxNative : TControl::Native {
  CheckBoxNative(TForm& form, Rect bounds)
      : Native(
            form,
            win32::createChild(form, L"BUTTON",
                               BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP | WS_GROUP, 0, bounds),
            bounds) {}

  void place() override {
    Native::place();
    fitCaption();
  }
  // A caption that the system wraps into more lines than the box's height holds would be
  // cut: the box then grows to the right, by at most twice its check mark, until its own
  // measure of the caption fits.
  void fitCaption() {
    const TForm::Native& owner = form.native();
    const RECT place = owner.toScreen(bounds);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    auto fits = [&](int candidate) {
      SIZE ideal{candidate, 0};
      if (!SendMessageW(window, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
        ideal.cy = wrappedHeight(candidate - owner.toScreen(CheckMarkSide + TextOffset));
      return ideal.cy <= height;
    };
    if (fits(width)) return;
    const int limit = width + 2 * owner.toScreen(CheckMarkSide);
    for (int candidate = width + 1; candidate <= limit; ++candidate)
      if (fits(candidate)) {
        SetWindowPos(window, nullptr, 0, 0, candidate, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
      }
  }

  // Where the controls of version 6 are missing, which measure themselves: the caption's
  // height wrapped at width, as the system draws it.
  int wrappedHeight(int width) const {
    const std::wstring caption = win32::windowText(window);
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font.get());
    RECT extent{0, 0, width, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &extent,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent.bottom;
  }

  // The caption broken at spaces as the system wraps it within the box: a line takes words
  // while they fit beside the check mark.
  std::string shownLines() const override {
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - form.native().toScreen(CheckMarkSide + TextOffset);
    const std::wstring caption = win32::windowText(window);
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font.get());
    auto fits = [&](const std::wstring& line) {
      SIZE extent{};
      GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
      return extent.cx <= width;
    };
    std::wstring lines;
    std::wstring line;
    std::size_t start = 0;
    while (start < caption.size()) {
      std::size_t end = caption.find(L' ', start);
      if (end == std::wstring::npos) end = caption.size();
      const std::wstring word = caption.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;  // spaces count against no line
      const std::wstring longer = line.empty() ? word : line + L' ' + word;
      if (line.empty() || fits(longer)) {
        line = longer;
      } else {
        lines += line + L'\n';
        line = word;
      }
    }
    lines += line;
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return win32::narrow(lines);
  }

  void command(HWND /*from*/, int code) override {
    if (code == BN_CLICKED && box) form.runHandler(box->onClick);
  }

  TCheckBox* box = nullptr;
};

}  // namespace

TCheckBox::TCheckBox(TForm& form, Rect bounds, const std::string& caption)
    : TControl(form, std::make_unique<CheckBoxNative>(form, bounds)), caption_(caption) {
  auto& n = static_cast<CheckBoxNative&>(native());
  n.box = this;
  SetWindowTextW(n.window, win32::widen(caption).c_str());
  n.place();
}

TCheckBox::~TCheckBox() = default;

bool TCheckBox::checked() const {
  return SendMessageW(native().window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::setChecked(bool checked) {
  SendMessageW(native().window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace platform::forms
