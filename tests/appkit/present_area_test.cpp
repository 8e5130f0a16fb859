// What a window tells the host may have changed when it presents: every
// pixel that differs from the previous present lies inside it, whatever drew
// it (a redraw, a clip that is no box, a transform off whole pixels, drawing
// from outside a redraw), and it is no bigger than what was drawn.
#include <cstring>

#include "appkit_fixture.h"
#include "cg/cg_context.h"
#include "cg/ns_graphics_context.h"

namespace {

CGContextRef Current() { return NSGraphicsContext::currentContext()->graphicsPort(); }

// A view that paints all of its area itself, so the window lays no white
// background under it.
class OpaqueView : public RecordingView {
 public:
  using RecordingView::RecordingView;
  bool isOpaque() const override { return true; }
};

// The pixels of a surface, row after row.
std::vector<std::uint32_t> Pixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    std::memcpy(&out[std::size_t(y) * w], cairo_image_surface_get_data(s) + y * stride, w * 4u);
  }
  return out;
}

struct Scene {
  const char* what;
  // Run after a first full present: marks views or draws.
  void (*act)(RecordingView* content, RecordingView* sub, CGContextRef captured);
  // The changed box the window must report at scale 1, in points of the
  // flipped content; scaled for scale 2. Negative width: only checked to
  // hold every changed pixel and to stay inside the opaque view.
  host::PixelRect want;
};

void SetBlue(RecordingView*) {
  CGContextSetRGBFillColor(Current(), 0, 0, 1, 1);
  CGContextFillRect(Current(), CGRectMake(-100, -100, 300, 300));
}

const Scene kScenes[] = {
    {"the subview alone redrawn",
     [](RecordingView*, RecordingView* sub, CGContextRef) {
       sub->on_draw = SetBlue;
       sub->setNeedsDisplay(true);
     },
     {10, 5, 8, 6}},
    {"a subview marked that draws nothing new: its white background is drawn again",
     [](RecordingView*, RecordingView* sub, CGContextRef) { sub->setNeedsDisplay(true); },
     {10, 5, 8, 6}},
    {"an opaque view that paints nothing",
     [](RecordingView* content, RecordingView*, CGContextRef) {
       content->subviews()[1]->setNeedsDisplay(true);
     },
     {0, 0, 0, 0}},
    {"drawing from outside a redraw, then the subview",
     [](RecordingView*, RecordingView* sub, CGContextRef captured) {
       // The context is still in the state of the last view drawn: the
       // opaque one at (30, 20).
       CGContextSetRGBFillColor(captured, 1, 0, 0, 1);
       CGContextFillRect(captured, CGRectMake(0, 0, 3, 3));
       sub->setNeedsDisplay(true);
     },
     {10, 5, 23, 18}},
    {"a clip that is an ellipse",
     [](RecordingView* content, RecordingView*, CGContextRef) {
       auto* opaque = static_cast<RecordingView*>(content->subviews()[1].get());
       opaque->on_draw = [](RecordingView*) {
         CGContextMoveToPoint(Current(), 1, 1);
         CGContextAddCurveToPoint(Current(), 6, 1, 6, 5, 3, 5);
         CGContextClosePath(Current());
         CGContextClip(Current());
         SetBlue(nullptr);
       };
       opaque->setNeedsDisplay(true);
     },
     {-1, 0, -1, 0}},
    {"a transform off whole pixels and a shadow",
     [](RecordingView* content, RecordingView*, CGContextRef) {
       auto* opaque = static_cast<RecordingView*>(content->subviews()[1].get());
       opaque->on_draw = [](RecordingView*) {
         CGContextTranslateCTM(Current(), 0.3f, 0.6f);
         CGContextScaleCTM(Current(), 0.7f, 0.7f);
         CGContextSetShadow(Current(), CGSizeMake(2, -2), 1);
         CGContextSetRGBFillColor(Current(), 0, 0.5f, 0, 1);
         CGContextFillRect(Current(), CGRectMake(1, 1, 4, 4));
       };
       opaque->setNeedsDisplay(true);
     },
     {-1, 0, -1, 0}},
    {"the whole content redrawn",
     [](RecordingView* content, RecordingView*, CGContextRef) {
       content->on_draw = SetBlue;
       content->setNeedsDisplay(true);
     },
     {0, 0, 40, 30}},
};

class PresentAreaTest : public AppkitTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { install_host(GetParam()); }
};

TEST_P(PresentAreaTest, ThePresentHoldsEveryChangedPixelAndNoMoreThanWasDrawn) {
  const int scale = GetParam();
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.what);
    NSWindow* window = make_window(0, 0, 40, 30);
    RecordingView* content =
        SetContentView(window, make<RecordingView>(NSRect{0, 0, 1, 1}, true, nullptr));
    RecordingView* sub =
        AddSubview(content, make<RecordingView>(NSRect{10, 5, 8, 6}, true, nullptr));
    AddSubview(content, make<OpaqueView>(NSRect{30, 20, 4, 4}, true, nullptr));
    static CGContextRef captured;
    captured = nullptr;
    content->on_draw = [](RecordingView*) { captured = Current(); };
    window->display();
    const auto* state = host_->window(window->host_window());
    const host::PixelRect all{0, 0, 40 * scale, 30 * scale};
    EXPECT_EQ(state->changed.width, all.width) << "the first present is whole";
    const std::vector<std::uint32_t> before = Pixels(window->backing_surface());

    scene.act(content, sub, captured);
    const int presents = state->presents;
    window->displayIfNeeded();
    ASSERT_EQ(state->presents, presents + 1);
    const host::PixelRect changed = state->changed;
    const std::vector<std::uint32_t> after = Pixels(window->backing_surface());
    for (int y = 0; y < all.height; ++y) {
      for (int x = 0; x < all.width; ++x) {
        const bool inside = x >= changed.x && x < changed.x + changed.width && y >= changed.y &&
                            y < changed.y + changed.height;
        if (!inside) {
          ASSERT_EQ(after[y * all.width + x], before[y * all.width + x])
              << "pixel " << x << "," << y << " changed outside the box";
        }
      }
    }
    if (scene.want.width >= 0) {
      EXPECT_EQ(changed.x, scene.want.x * scale);
      EXPECT_EQ(changed.y, scene.want.y * scale);
      EXPECT_EQ(changed.width, scene.want.width * scale);
      EXPECT_EQ(changed.height, scene.want.height * scale);
    } else {
      // No bigger than the opaque view, which clips it.
      EXPECT_GE(changed.x, 30 * scale);
      EXPECT_GE(changed.y, 20 * scale);
      EXPECT_LE(changed.x + changed.width, 34 * scale);
      EXPECT_LE(changed.y + changed.height, 24 * scale);
    }
    window->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, PresentAreaTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "scale" + std::to_string(info.param);
                         });

}  // namespace
