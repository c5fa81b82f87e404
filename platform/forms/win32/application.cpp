#include "platform/forms/application.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/forms/win32/native.h"

namespace platform::forms {

namespace {

HICON icons[2] = {nullptr, nullptr};  // large, small

}  // namespace

namespace win32 {

HICON programIcon(bool small) {
  return icons[small ? 1 : 0];
}

void handleMessage(MSG& msg) {
  const HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root && formOf(root) && IsDialogMessageW(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace win32

// Windows always has a screen.
std::optional<std::string> missingDisplayReason() {
  return std::nullopt;
}

struct TApplication::Native {};

// The system's own texts (the field's context menu, the buttons of a message box) follow
// the user's language of Windows; the program has none to install.
TApplication::TApplication(const std::string& programName) : native_(std::make_unique<Native>()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (applicationTitle().empty()) setApplicationTitle(programName);
}

TApplication::~TApplication() {
  mainForm_.reset();
}

// The icon is one of the program's resources, named iconName.
void TApplication::setDesktopIdentity(const std::string& /*desktopName*/,
                                      const std::string& iconName) {
  const std::wstring name = win32::widen(iconName);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  icons[0] =
      static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                    GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  icons[1] = static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON),
                                           GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

int TApplication::run() {
  mainForm_->show();
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) win32::handleMessage(msg);
  return got == 0 ? static_cast<int>(msg.wParam) : 1;
}

}  // namespace platform::forms
