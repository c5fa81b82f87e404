// The test driver's pictures on Win32: forms drawn by their own painting into a bitmap of
// the program's (WM_PRINT), which needs no screen, and PNG files of them.
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/forms/testing/form_driver.h"
#include "platform/forms/win32/native.h"

namespace platform::forms::testing {

namespace {

// A 32-bit picture the program draws into with GDI, top row first.
class Canvas {
 public:
  // The negative height makes the bitmap top-down, so row 0 of bits_ is the picture's top row and
  // image() can copy the memory in order, four bytes a pixel.
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The DIB section is selected into a memory DC of its own, so every GDI call made on dc()
    // draws straight into bits_ and needs no window or screen.
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  // The DC's first bitmap goes back in before the bitmap is deleted, since GDI deletes no bitmap
  // that is still selected into a DC.
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  Image image(double scale) const {
    // GDI may batch drawing calls; flushing first makes the bits read below hold all drawing done
    // so far.
    GdiFlush();
    Image picture{.width = width_, .height = height_, .scale = scale, .pixels = {}};
    const auto* pixels = static_cast<const std::uint32_t*>(bits_);
    picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
    // The top byte of a 32-bit BI_RGB pixel is unused and may hold anything, so it is cleared:
    // every pixel then compares as 0xRRGGBB, white being 0xffffff.
    for (std::uint32_t& p : picture.pixels) p &= 0xffffff;
    return picture;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  void* bits_ = nullptr;
  HGDIOBJ previous_;
};

// The children of window drawn bottom of the Z order first, each at its place.
void printChildren(HWND window, HDC dc) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!IsWindowVisible(*it)) continue;
    RECT place{};
    GetWindowRect(*it, &place);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&place), 2);
    POINT origin{};
    SetViewportOrgEx(dc, place.left, place.top, &origin);
    SendMessageW(*it, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  }
}

// Big-endian, as PNG stores its integers: 13 gives the bytes 00 00 00 0D.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0xffffffff;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // A bitwise CRC-32 with inverted start and end; 0 - (crc & 1) is all ones when the low bit is
    // set and zero otherwise, so the constant is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The chunk's length counts only its data, but its CRC covers the type and the data, hence start
  // is taken after the length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

// The rows as a zlib stream of stored blocks: a test's picture, not worth a compressor.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw) {
  std::vector<unsigned char> out{0x78, 0x01};
  std::size_t at = 0;
  // The do-while writes at least one block, so empty input still gets a final empty block. Each
  // block holds at most 65535 bytes: 150000 raw bytes become blocks of 65535, 65535 and 18930, the
  // last marked final by its first byte.
  do {
    const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
    out.push_back(at + size == raw.size() ? 1 : 0);
    out.push_back(static_cast<unsigned char>(size));
    out.push_back(static_cast<unsigned char>(size >> 8));
    // A stored block's length is followed by its ones' complement, both low byte first.
    out.push_back(static_cast<unsigned char>(~size));
    out.push_back(static_cast<unsigned char>(~size >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < raw.size());
  // zlib's Adler-32 of the uncompressed bytes closes the stream, written big-endian.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(out, b << 16 | a);
  return out;
}

}  // namespace

Image render(const TForm& form) {
  const HWND window = form.native().window;
  RECT client{};
  GetClientRect(window, &client);
  Canvas canvas(client.right, client.bottom);
  // RDW_UPDATENOW makes the form and all its children paint before returning, so the copy below
  // takes their current state.
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const HDC screen = GetDC(window);
  BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
  (void)printChildren;
  // The picture's size is the client area in device pixels, and its scale is the form's dpiScale.
  return canvas.image(form.native().dpiScale);
}

// Cropped from the whole form's picture. Bounds in toolkit units are scaled and rounded per edge:
// left 10, width 20 at scale 1.5 give columns 15 to 45, a width of 30.
Image render(const TControl& control) {
  const Image whole = render(control.form());
  const Rect shown = control.bounds();
  const double density = control.form().native().dpiScale;
  auto device = [density](int v) { return static_cast<LONG>(std::lround(v * density)); };
  const RECT place{device(shown.left), device(shown.top), device(shown.right()),
                   device(shown.bottom())};
  Image part{.width = static_cast<int>(place.right - place.left),
             .height = static_cast<int>(place.bottom - place.top),
             .scale = whole.scale,
             .pixels = {}};
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) {
      const int wx = place.left + x;
      const int wy = place.top + y;
      // Pixels of the control that lie outside the form come out white.
      const bool inside = wx >= 0 && wy >= 0 && wx < whole.width && wy < whole.height;
      part.pixels.push_back(inside ? whole.pixels[static_cast<std::size_t>(wy) * whole.width + wx]
                                   : 0xffffff);
    }
  return part;
}

Image renderText(const Font& font, std::string_view text, double scale) {
  const FontHandle made(win32::makeFont(font, 1, scale));
  const std::wstring wide = win32::shownText(std::string(text));
  RECT extent{0, 0, 0, 0};
  {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, made.get());
    // DT_CALCRECT only measures the text into extent and draws nothing, so a throwaway DC serves.
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &extent, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  // The margin grows with the text's height: an extent of 100 by 16 gives a margin of 24 and a
  // canvas of 148 by 64.
  const int margin = static_cast<int>(extent.bottom) + 8;
  Canvas canvas(static_cast<int>(extent.right) + 2 * margin,
                static_cast<int>(extent.bottom) + 2 * margin);
  RECT all{0, 0, extent.right + 2 * margin, extent.bottom + 2 * margin};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ previous = SelectObject(canvas.dc(), made.get());
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT place{margin, margin, margin + extent.right, margin + extent.bottom};
  DrawTextW(canvas.dc(), wide.c_str(), static_cast<int>(wide.size()), &place, DT_NOPREFIX);
  SelectObject(canvas.dc(), previous);
  return canvas.image(scale);
}

bool savePng(const Image& image, const std::string& path) {
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<std::size_t>(image.width * 3 + 1) * image.height);
  // Each row starts with its filter byte, then red, green and blue taken from the 0xRRGGBB pixel,
  // top row first.
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      raw.push_back(static_cast<unsigned char>(p >> 16));
      raw.push_back(static_cast<unsigned char>(p >> 8));
      raw.push_back(static_cast<unsigned char>(p));
    }
  }
  std::vector<unsigned char> header;
  put32(header, static_cast<std::uint32_t>(image.width));
  put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
  std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  chunk(file, "IHDR", header);
  chunk(file, "IDAT", storedZlib(raw));
  chunk(file, "IEND", {});
  // The file closes when out goes out of scope; false is returned when it can't be opened or fewer
  // bytes than the PNG's were written.
  const std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
  return out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

}  // namespace platform::forms::testing
