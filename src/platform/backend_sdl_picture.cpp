// The picture on the X clipboard. SDL only carries text there, so the selection is asked for
// directly over a short-lived X connection of our own: PNG first, then BMP, the forms picture
// programs put on the X clipboard. Large pictures arrive in pieces (the INCR protocol).

// Our header first: X11 defines CurrentTime as a macro, which must not reach its declarations.
// clang-format off
#include "platform/services.h"
// clang-format on

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace tavixunit {
namespace {

constexpr auto kReplyWait = std::chrono::milliseconds(1000);  // an owner that says nothing by then has none
constexpr size_t kMaxTransfer = size_t{64} << 20;
constexpr int64_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = int64_t{4096} * 4096;

bool SizeAcceptable(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// One X connection and a hidden requestor window, closed on every way out.
class Requestor {
 public:
  Requestor() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    property_ = XInternAtom(display_, CurrentProgramIdentity().clipboard_property.c_str(), False);
  }
  ~Requestor() {
    if (display_ == nullptr) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  Requestor(const Requestor&) = delete;
  Requestor& operator=(const Requestor&) = delete;

  bool Ready() const { return display_ != nullptr; }
  Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }

  // The selection converted to target, as bytes (format 32 items are longs); false when refused.
  bool Fetch(Atom selection, Atom target, std::vector<uint8_t>& bytes, Atom& type) {
    bytes.clear();
    XConvertSelection(display_, selection, target, property_, window_, CurrentTime);
    XEvent event;
    if (!WaitFor(SelectionNotify, event)) return false;
    if (event.xselection.property == None) return false;
    // The owner's writes so far (the reply itself, or the INCR announcement) are old news: only
    // writes after our first read are pieces.
    while (XCheckTypedWindowEvent(display_, window_, PropertyNotify, &event)) {
    }
    int format = 0;
    if (!ReadProperty(bytes, type, format)) return false;
    if (type != Intern("INCR")) return true;
    // Piece by piece: each new value of the property is the next piece, an empty one the end.
    bytes.clear();
    for (;;) {
      if (!WaitFor(PropertyNotify, event)) return false;
      if (event.xproperty.atom != property_ || event.xproperty.state != PropertyNewValue) continue;
      std::vector<uint8_t> piece;
      if (!ReadProperty(piece, type, format)) return false;
      if (piece.empty()) return true;
      if (bytes.size() + piece.size() > kMaxTransfer) return false;
      bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
  }

 private:
  bool WaitFor(int type, XEvent& event) {
    const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
    while (std::chrono::steady_clock::now() < deadline) {
      if (XCheckTypedWindowEvent(display_, window_, type, &event)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // Reads and deletes the property (the deletion asks an INCR owner for the next piece).
  bool ReadProperty(std::vector<uint8_t>& bytes, Atom& type, int& format) {
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window_, property_, 0, static_cast<long>(kMaxTransfer / 4), True, AnyPropertyType,
                           &type, &format, &items, &after, &data) != Success) {
      return false;
    }
    const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    if (data != nullptr) {
      bytes.assign(data, data + items * unit);
      XFree(data);
    }
    return after == 0;
  }

  Display* display_ = nullptr;
  Window window_ = 0;
  Atom property_ = 0;
};

bool DecodePng(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
  png_image image{};  // libpng wants it zeroed
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
  if (!SizeAcceptable(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;
  pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  // A clipboard bitmap has no alpha: BGRA in memory is 0xAARRGGBB, and the alpha byte goes.
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFFu;
  width = static_cast<int32_t>(image.width);
  height = static_cast<int32_t>(image.height);
  return true;
}

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t k = 0; k < count; ++k) value |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
  return value;
}

// Uncompressed 24- and 32-bit BMP files, bottom-up or top-down.
bool DecodeBmp(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const size_t offset = LittleEndian(bytes, 10, 4);
  const auto w = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
  const auto signed_h = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
  const uint32_t bits = LittleEndian(bytes, 28, 2);
  const uint32_t compression = LittleEndian(bytes, 30, 4);
  const int64_t h = signed_h < 0 ? -int64_t{signed_h} : signed_h;
  if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3) || !SizeAcceptable(w, h)) return false;
  const size_t row_bytes = (static_cast<size_t>(w) * bits / 8 + 3) / 4 * 4;
  if (offset > bytes.size() || (bytes.size() - offset) / row_bytes < static_cast<size_t>(h)) return false;
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int64_t row = 0; row < h; ++row) {
    const int64_t file_row = signed_h < 0 ? row : h - 1 - row;
    const size_t from = offset + static_cast<size_t>(file_row) * row_bytes;
    for (int32_t x = 0; x < w; ++x) {
      pixels[static_cast<size_t>(row) * w + x] = LittleEndian(bytes, from + static_cast<size_t>(x) * bits / 8, 3);
    }
  }
  width = w;
  height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

bool ClipboardPicture(int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
  width = 0;
  height = 0;
  pixels.clear();
  Requestor requestor;
  if (!requestor.Ready()) return false;
  const Atom clipboard = requestor.Intern("CLIPBOARD");
  std::vector<uint8_t> bytes;
  Atom type = None;
  if (!requestor.Fetch(clipboard, requestor.Intern("TARGETS"), bytes, type) || type != XA_ATOM) return false;
  std::vector<Atom> offered(bytes.size() / sizeof(Atom));
  std::memcpy(offered.data(), bytes.data(), offered.size() * sizeof(Atom));
  const auto offers = [&offered](Atom target) {
    for (const Atom a : offered) {
      if (a == target) return true;
    }
    return false;
  };
  const Atom png = requestor.Intern("image/png");
  if (offers(png) && requestor.Fetch(clipboard, png, bytes, type) && DecodePng(bytes, width, height, pixels)) {
    return true;
  }
  for (const char* name : {"image/bmp", "image/x-bmp", "image/x-MS-bmp"}) {
    const Atom bmp = requestor.Intern(name);
    if (offers(bmp) && requestor.Fetch(clipboard, bmp, bytes, type) && DecodeBmp(bytes, width, height, pixels)) {
      return true;
    }
  }
  width = 0;
  height = 0;
  pixels.clear();
  return false;
}

}  // namespace tavixunit
