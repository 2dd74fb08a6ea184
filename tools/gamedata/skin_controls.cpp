// The skin's control pictures: caption buttons, small buttons, check boxes, key marks, flags.
#include <algorithm>
#include <cmath>

#include "gamedata/art.h"
#include "gamedata/font.h"
#include "gamedata/skin_theme.h"

namespace gamedata {

using namespace skin;

namespace {

// Antialiased shapes are painted over the colour they will be shown on; pixels the shape does not
// touch at all become see-through.
Image OnBackdrop(int32_t w, int32_t h, Colour backdrop, const Distance& outline,
                 const std::function<void(Image&)>& paint) {
  // Starting from the backdrop colour lets the soft edge pixels blend towards what will surround
  // the picture, so no foreign fringe shows there.
  Image image(w, h, backdrop);
  paint(image);
  // The cut comes after painting and uses the outline alone, so anything the callback paints
  // beyond it is lost. Callers therefore pass the same shape they fill first.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (outline(x, y) >= 0.5) image.At(x, y) = kSeeThrough;
  return image;
}

// The whole caption button at a given width; the caps and the middle are cut from it.
Image CaptionButton(const Theme& t, bool pressed, int32_t width) {
  // Pixel centres lie on whole coordinates, so a box from -0.5 to width - 0.5 covers columns 0 to
  // width - 1 exactly. With 23 rows, y1 is 22.5.
  const double x1 = width - 0.5, y1 = kCaptionButtonRows - 0.5;
  const auto body = [=](double x, double y) { return BoxDistance(x, y, -0.5, -0.5, x1, y1, 6.5); };
  // The resting face ends at y = 19, which leaves a thick strip of rim below it as a raised lip.
  // The pressed face further down reaches 21.5, so the lip nearly vanishes.
  const auto face = [=](double x, double y) { return BoxDistance(x, y, 0.5, 0.5, x1 - 1, y1 - 3.5, 5.5); };
  return OnBackdrop(width, kCaptionButtonRows, t.background, body, [&](Image& image) {
    PaintShape(image, body, pressed ? Shade(t.rim, 0.85) : t.rim);
    if (pressed) {
      // Pressed in: a light face with the shadow along its top.
      const auto inner = [=](double x, double y) { return BoxDistance(x, y, 0.5, 0.5, x1 - 1, y1 - 1, 5.5); };
      PaintShaded(image, inner, [&](int32_t, int32_t y) { return Mix(t.pressed_top, t.pressed_bottom, y / 22.0); });
      // The first term is negative from the face's edge to two pixels inside it, and the second
      // keeps only the part above y = 4. Together they leave a shadow along the top and round the
      // upper corners.
      PaintShape(
          image, [&](double x, double y) { return std::max(std::abs(inner(x, y) + 1) - 1, y - 4.0); },
          Shade(t.pressed_bottom, 0.8));
      return;
    }
    PaintShaded(image, face, [&](int32_t, int32_t y) { return Mix(t.face_top, t.face_bottom, y / 19.0); });
    // A thin line centred one pixel inside the face's edge, about 1.2 pixels wide, and stopped at
    // y = 9 so that only the upper half catches light.
    PaintShape(
        image, [&](double x, double y) { return std::max(std::abs(face(x, y) + 1) - 0.6, y - 9.0); },
        Shade(t.face_top, 1.3));
  });
}

// Both caps and the middle come from one picture, 8 + 8 + 8 = 24 columns wide, so their rims and
// gradients meet without a step.
std::vector<SkinPiece> CaptionPieces(const Theme& t, bool pressed) {
  const int32_t cap = kCaptionCapWidth, width = 2 * cap + kCaptionMiddleWidth;
  const Image whole = CaptionButton(t, pressed, width);
  Image middle(kCaptionMiddleWidth, kCaptionButtonRows, 0);
  // Column 10 lies past the rounded corner, where colour changes only with y. Repeating it makes
  // every column of the middle the same, so it can be stretched without a visible seam.
  for (int32_t y = 0; y < middle.height; ++y)
    for (int32_t x = 0; x < middle.width; ++x) middle.At(x, y) = whole.At(cap + 2, y);
  const std::string suffix = pressed ? "light" : "";
  return {{"btncleft" + suffix, false, Crop(whole, 0, 0, cap, kCaptionButtonRows)},
          {"btncright" + suffix, false, Crop(whole, width - cap, 0, cap, kCaptionButtonRows)},
          {"btncmain" + suffix, false, middle}};
}

// Small round BUTTON pictures, shown over black (the button's block is filled black first).
Image SmallButton(const Theme& t, int32_t state) {
  const int32_t s = 21;
  // The disc reaches from -0.3 to 20.3 on both axes, so it just fits the 21 pixels without being
  // clipped.
  const auto disc = [](double x, double y) { return CircleDistance(x, y, 10, 10, 10.3); };
  return OnBackdrop(s, s, Rgb(0, 0, 0), disc, [&](Image& image) {
    PaintShape(image, disc, t.rim);
    const Colour top = state == 2 ? Shade(t.gold, 1.3) : t.gold, bottom = Shade(t.rim, 0.9);
    // State 3 swaps the ends of the gradient, dark above and light below, which makes the button
    // look pushed in. State 2 keeps the direction but starts from a brighter gold.
    PaintShaded(
        image, [](double x, double y) { return CircleDistance(x, y, 10, 10, 8.4); },
        [&](int32_t, int32_t y) { return state == 3 ? Mix(bottom, top, y / 20.0) : Mix(top, bottom, y / 20.0); });
    PaintShape(
        image, [](double x, double y) { return CircleDistance(x, y, 10, 10, 3.2); },
        state == 3 ? Shade(t.rim, 0.6) : Shade(t.gold, 1.4));
  });
}

// CHECKBOX pictures: empty, hovered, ticked; shown straight on the window's background.
Image CheckBox(const Theme& t, int32_t state) {
  const int32_t s = 15;
  const auto box = [](double x, double y) { return BoxDistance(x, y, -0.5, -0.5, 14.5, 14.5, 3.5); };
  return OnBackdrop(s, s, t.background, box, [&](Image& image) {
    PaintShape(image, box, t.rim);
    PaintShaded(
        image, [](double x, double y) { return BoxDistance(x, y, 1, 1, 13, 13, 2.5); },
        [&](int32_t, int32_t y) {
          // Only the hovered state changes the face; the ticked box has the resting face with the
          // mark added on top.
          return state == 2 ? Mix(Shade(t.face_top, 1.1), t.pressed_top, y / 14.0)
                            : Mix(t.face_top, t.face_bottom, y / 14.0);
        });
    if (state == 3)
      PaintShape(
          image,
          [](double x, double y) {
            // Taking the smaller distance joins the two strokes into one shape that meets at (6,
            // 10.5). Painted one by one, their soft edges would blend twice at the elbow.
            return std::min(SegmentDistance(x, y, {3.5, 7.5}, {6, 10.5}, 1.25),
                            SegmentDistance(x, y, {6, 10.5}, {11.5, 3.5}, 1.25));
          },
          t.close_bottom);
  });
}

// A key cap with a word on it, for the modifier marks shown over black.
Image KeyCap(const Theme& t, const std::string& word, int32_t min_width) {
  const GlyphMask text = RenderText(Typeface::kSansBold, 10, word);
  // The text is measured first because the cap grows with it: four pixels are left on each side,
  // and min_width keeps the single letters from giving narrower caps.
  const int32_t w = std::max(min_width, text.advance + 8), h = 15;
  const auto cap = [=](double x, double y) { return BoxDistance(x, y, -0.5, -0.5, w - 0.5, h - 0.5, 3.0); };
  return OnBackdrop(w, h, Rgb(0, 0, 0), cap, [&](Image& image) {
    PaintShape(image, cap, Shade(t.key_face, 0.55));
    // The face stops two pixels above the cap's lower edge but only one from the other sides, so
    // the darker colour shows as a lip underneath.
    PaintShaded(
        image, [=](double x, double y) { return BoxDistance(x, y, 0.5, 0.5, w - 1.5, h - 2.5, 2.5); },
        [&](int32_t, int32_t y) { return Mix(Shade(t.key_face, 1.1), Shade(t.key_face, 0.9), y / 12.0); });
    DrawMask(image, text, (w - text.advance) / 2, 10, t.key_text);
  });
}

Image ArrowKey(const Theme& t, int32_t direction) {  // 0 down, 1 up, 2 left, 3 right
  const auto cap = [](double x, double y) { return BoxDistance(x, y, -0.5, -0.5, 15.5, 15.5, 3.0); };
  return OnBackdrop(16, 16, t.background, cap, [&](Image& image) {
    PaintShape(image, cap, t.rim);
    PaintShaded(
        image, [](double x, double y) { return BoxDistance(x, y, 0.5, 0.5, 14.5, 14.5, 2.5); },
        [&](int32_t, int32_t y) { return Mix(t.face_top, t.face_bottom, y / 15.0); });
    // The arrow is defined pointing down and turned about (7.5, 8). For direction 2 the tip (7.5,
    // 10.5) has dx = 0 and dy = 2.5, so it lands at (5, 8), pointing left.
    std::vector<Point> tri = {{4, 5.5}, {11, 5.5}, {7.5, 10.5}};
    for (Point& p : tri) {
      // The offsets are taken before p is overwritten. Direction 0 matches none of the tests and
      // keeps the points as they are.
      const double dx = p.x - 7.5, dy = p.y - 8;
      if (direction == 1) p = {7.5 - dx, 8 - dy};
      if (direction == 2) p = {7.5 - dy, 8 + dx};
      if (direction == 3) p = {7.5 + dy, 8 - dx};
    }
    PaintShape(
        image, [&](double x, double y) { return PolygonDistance(x, y, tri); }, t.outline);
  });
}

// Flags are drawn four times larger and boxed down, which smooths the stripes and crosses.
Image Flag(bool greek) {
  constexpr int32_t k = 4, w = 20 * k, h = 13 * k;
  Image big(w, h, Rgb(255, 255, 255));
  if (greek) {
    const Colour blue = Rgb(13, 94, 175);
    // The 52 rows fall into nine stripes numbered 0 to 8, each five or six rows high. Even numbers
    // are blue, so blue is both the first and the last stripe.
    for (int32_t y = 0; y < h; ++y)
      if ((y * 9 / h) % 2 == 0) FillRect(big, 0, y, w - 1, y, blue);
    // The canton is 28 pixels square. Row 28 still belongs to stripe 4, which is blue, so no white
    // line opens below it.
    const int32_t canton = 5 * h / 9;
    FillRect(big, 0, 0, canton - 1, canton - 1, blue);
    const int32_t bar = h / 9;
    FillRect(big, 0, 2 * h / 9, canton - 1, 2 * h / 9 + bar - 1, Rgb(255, 255, 255));
    FillRect(big, 2 * h / 9, 0, 2 * h / 9 + bar - 1, canton - 1, Rgb(255, 255, 255));
  } else {
    big = Image(w, h, Rgb(1, 33, 105));
    const Colour red = Rgb(200, 16, 46), white = Rgb(255, 255, 255);
    const double diag = h * 0.1;
    // The white diagonals go down first and the narrower red ones follow on the same centre lines,
    // leaving a white margin on both sides.
    PaintShape(
        big,
        [&](double x, double y) {
          return std::min(SegmentDistance(x, y, {0, 0}, {w, h}, diag * 1.5),
                          SegmentDistance(x, y, {w, 0}, {0, h}, diag * 1.5));
        },
        white);
    PaintShape(
        big,
        [&](double x, double y) {
          return std::min(SegmentDistance(x, y, {0, 0}, {w, h}, diag * 0.6),
                          SegmentDistance(x, y, {w, 0}, {0, h}, diag * 0.6));
        },
        red);
    // Both white bars must precede both red ones, or a white bar would cut through the red cross.
    // White fills rows 17 to 34 and red rows 20 to 31, which leaves three white rows on each side;
    // the upright bars leave three columns likewise.
    FillRect(big, 0, h / 3, w - 1, h - h / 3 - 1, white);
    FillRect(big, w / 2 - h / 6, 0, w / 2 + h / 6 - 1, h - 1, white);
    FillRect(big, 0, 2 * h / 5, w - 1, h - 2 * h / 5 - 1, red);
    FillRect(big, w / 2 - h / 10, 0, w / 2 + h / 10 - 1, h - 1, red);
  }
  // The edge is added after scaling so that it is one whole pixel wide in the final 20 x 13
  // picture.
  Image flag = ScaleDown(big, k);
  // A thin dark edge keeps the white stripes apart from a light background.
  for (int32_t x = 0; x < flag.width; ++x) {
    flag.At(x, 0) = Mix(flag.At(x, 0), Rgb(40, 40, 40), 0.5);
    flag.At(x, flag.height - 1) = Mix(flag.At(x, flag.height - 1), Rgb(40, 40, 40), 0.5);
  }
  for (int32_t y = 0; y < flag.height; ++y) {
    // Corner pixels were already darkened by the loop over x, so they are mixed twice and come out
    // darker than the rest of the edge.
    flag.At(0, y) = Mix(flag.At(0, y), Rgb(40, 40, 40), 0.5);
    flag.At(flag.width - 1, y) = Mix(flag.At(flag.width - 1, y), Rgb(40, 40, 40), 0.5);
  }
  return flag;
}

Image PlusMark(const Theme& t) {
  // The height matches that of the key caps, and the strokes cross at (4, 7), the centre of the
  // picture.
  Image image(9, 15, Rgb(0, 0, 0));
  PaintShape(
      image,
      [](double x, double y) {
        return std::min(SegmentDistance(x, y, {1.5, 7}, {6.5, 7}, 0.9), SegmentDistance(x, y, {4, 4.5}, {4, 9.5}, 0.9));
      },
      t.key_face);
  // There is no outline to cut along here, so pixels still exactly black count as untouched. This
  // relies on key_face not being black; a black one would make the whole mark disappear.
  for (Colour& c : image.pixels)
    if (c == Rgb(0, 0, 0)) c = kSeeThrough;
  return image;
}

}  // namespace

std::vector<SkinPiece> ControlPieces(const Theme& t) {
  // The numbers in the names of the btns and chks pieces are the state passed to the drawing
  // function, and they start at 1.
  std::vector<SkinPiece> p = {
      {"guiuppercase", false, KeyCap(t, "A", 16)},
      {"guilowercase", false, KeyCap(t, "a", 16)},
      {"guicontrol", false, KeyCap(t, "Ctrl", 0)},
      {"wnddn", false, ArrowKey(t, 0)},
      {"wndup", false, ArrowKey(t, 1)},
      {"wndlt", false, ArrowKey(t, 2)},
      {"wndrt", false, ArrowKey(t, 3)},
      {"guishift", false, KeyCap(t, "Shift", 0)},
      {"guialt", false, KeyCap(t, "Alt", 0)},
      {"guiplus", false, PlusMark(t)},
      {"btns1", false, SmallButton(t, 1)},
      {"btns2", false, SmallButton(t, 2)},
      {"btns3", false, SmallButton(t, 3)},
      {"chks1", false, CheckBox(t, 1)},
      {"chks2", false, CheckBox(t, 2)},
      {"chks3", false, CheckBox(t, 3)},
      {"gr", false, Flag(true)},
      {"uk", false, Flag(false)},
  };
  // The resting pieces are added before the pressed ones. The returned vector lives until its loop
  // ends, so its pictures can be moved out instead of copied.
  for (bool pressed : {false, true})
    for (SkinPiece& piece : CaptionPieces(t, pressed)) p.push_back(std::move(piece));
  return p;
}

}  // namespace gamedata
