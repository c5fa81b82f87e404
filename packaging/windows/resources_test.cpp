// The resources of the game's Windows programs, read back by this program, which links the
// same ones: the version in Russian, the icon at each size, and what the manifest asks of
// Windows (the common controls of version 6, scaling by each monitor's DPI).
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::wstring ownPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path;
}

std::vector<char> versionInfo() {
  const std::wstring path = ownPath();
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  if (info.empty() || !GetFileVersionInfoW(path.c_str(), 0, info.size(), info.data())) return {};
  return info;
}

std::wstring versionText(const std::vector<char>& info, const std::wstring& name) {
  const std::wstring query = L"\\StringFileInfo\\041904B0\\" + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return L"(none)";
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST(Resources, NameTheGameInRussianWithTheProjectsVersion) {
  const std::vector<char> info = versionInfo();
  ASSERT_FALSE(info.empty()) << "no version resource";
  EXPECT_EQ(versionText(info, L"FileDescription"), L"Игра 1/10");
  EXPECT_EQ(versionText(info, L"ProductName"), L"Игра 1/10");
  EXPECT_EQ(versionText(info, L"OriginalFilename"), L"game110.exe");
  const std::string version = GAME110_VERSION;
  EXPECT_EQ(versionText(info, L"ProductVersion"), std::wstring(version.begin(), version.end()));

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(GAME110_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(minor, major));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, patch));
}

// The icon of each size the shell shows (a window's caption, the task bar, Explorer's views)
// is drawn at that size rather than scaled from another.
TEST(Resources, CarryTheIconAtEachSizeTheShellShows) {
  HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr) << "no icon";
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(nullptr, group)));
  for (int size : {16, 24, 32, 48, 64}) {
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC icon = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_NE(icon, nullptr) << size;
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, icon)));
    EXPECT_EQ(header->biWidth, size) << "the icon of " << size << " pixels";
  }
}

// The system loads comctl32.dll from the side-by-side assembly of version 6 that the
// manifest names (Wine's reports itself as version 5 all the same), not from system32.
TEST(Manifest, AsksForTheCommonControlsOfVersion6) {
  HMODULE controls = LoadLibraryW(L"comctl32.dll");
  ASSERT_NE(controls, nullptr);
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(controls, path.data(), MAX_PATH));
  CharLowerW(path.data());
  EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."), path.npos)
      << std::string(path.begin(), path.end());
}

// A setting of the manifest's windowsSettings as the system read it, or "(none)".
std::wstring windowsSetting(const wchar_t* schema, const wchar_t* name) {
  wchar_t value[100] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, nullptr, schema, name, value, std::size(value), &written))
    return L"(none)";
  return value;
}

// Per-monitor scaling of the second version where Windows has it (10 from 1703 on), of
// the first on 8.1. Wine reports the process aware of each monitor's DPI whatever the
// manifest says, so the settings are read as the system parsed them, too.
TEST(Manifest, ScalesByEachMonitorsDpi) {
  EXPECT_EQ(
      windowsSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
      L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(windowsSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
            L"true/pm");
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace
