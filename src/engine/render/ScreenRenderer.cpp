/*
 * Draws a device's scene into a cairo image in memory: the background first, then the world
 * renderers as the main camera sees them, then the object trees with their interface graphics on
 * top. Both lists are sorted by sorting order, with ties in the order objects are visited. State
 * keeps the surface, fonts, textures and label layouts from frame to frame, while each drawing
 * step sets its own matrix and clip between a save and a restore. The functions that read pixels
 * show what the last Draw left, and have nothing to show until one has succeeded.
 */
#include "engine/render/ScreenRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Utf8.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::render {

namespace {

// How a widget that cannot be used shows: greyed and half transparent.
constexpr Color kDisabledTint{0.784f, 0.784f, 0.784f, 0.502f};
// A world label without a font size uses this one.
constexpr int kDefaultMeshFontSize = 13;
// Glyphs larger than this are not drawn: no screen shows them whole, and cairo refuses sizes far
// beyond.
constexpr double kMaxGlyphSize = 4096.0;

// NaN fails both comparisons, so it counts as not drawable.
bool Drawable(double size) { return size > 0.0 && size <= kMaxGlyphSize; }

// A position in the picture's pixels, y down from the top edge.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

// One renderer waiting to be drawn. seq is the order of the visit and settles equal sorting
// orders, which std::sort alone would leave in no fixed order.
struct WorldItem {
    int order = 0;
    std::size_t seq = 0;
    const Renderer* renderer = nullptr;
};

// The same for an object without a parent, whose whole tree is drawn in one go.
struct RootItem {
    int order = 0;
    std::size_t seq = 0;
    GameObject* root = nullptr;
};

// A label's layout, kept while its markup and cell sizes stay the same.
struct LabelLayout {
    // The markup, cell, line and width together are the key: Layout rebuilds the rest as soon as
    // one of them differs from the label's present values.
    std::string markup;
    float cell = 0.0f;
    float line = 0.0f;
    float width = 0.0f;
    // One box per character of the parsed text, under the same index as its style.
    std::vector<text::CharacterBox> boxes;
    // 0 means not laid out yet; Layout stores at least 1.
    std::size_t lines = 0;
    std::vector<float> lineWidth;  // up to the last drawn character
    std::vector<char> lineTagged;  // placed by its own alignment tag
    // The frame that last used this layout. Draw discards entries whose number is not the current
    // one.
    std::uint64_t seen = 0;
};

// Lets PaintPattern skip its second pass. Alpha is left out because it is applied separately.
bool IsWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// The rectangle's local space, (0, 0) at its top-left corner, x right and y down, in the
// picture's pixels. False when the rectangle covers nothing (no size, scaled to nothing).
bool RectMatrix(const RectTransform& rect, double screenHeight, cairo_matrix_t& m, double& w, double& h) {
    const Rect r = rect.GetRect();
    w = r.width;
    h = r.height;
    // Written as a negated test so that a NaN size is refused too.
    if (!(w > 0.0 && h > 0.0)) return false;
    const auto corners = rect.GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const Vec3 topLeft = corners[1];
    // Picture pixels moved per local unit along the top edge, then down the left edge. A rectangle
    // 200 wide whose upper corners lie 400 apart gives ax = 2; rotation shows up as a non-zero ay
    // and dx.
    const double ax = (corners[2].x - topLeft.x) / w;
    const double ay = (corners[2].y - topLeft.y) / w;
    const double dx = (corners[0].x - topLeft.x) / h;
    const double dy = (corners[0].y - topLeft.y) / h;
    // A zero determinant means the edges are parallel or have collapsed. cairo cannot invert such
    // a matrix, and setting it would put the context into an error state that lasts.
    if (std::fabs(ax * dy - ay * dx) < 1e-12) return false;
    // World y runs up and picture y runs down, hence the negated y terms. With a screen height of
    // 1080, a top edge at y = 1000 lands on picture row 80.
    cairo_matrix_init(&m, ax, -ay, dx, -dy, topLeft.x, screenHeight - topLeft.y);
    return std::isfinite(m.xx) && std::isfinite(m.yy) && std::isfinite(m.x0) && std::isfinite(m.y0);
}

// What a selectable's state does to the graphic that shows it.
Color TintFor(const ui::Graphic& graphic) {
    // Looks at the graphic's own object and its parent, no further. A selectable that names a
    // target affects that graphic alone; one without a target affects only graphics on its own
    // object. So a caption under a disabled button keeps its colour unless it is the button's
    // target.
    int depth = 0;
    for (const GameObject* owner = &graphic.GetGameObject(); owner && depth < 2; owner = owner->Parent(), ++depth) {
        const auto* selectable = owner->GetComponent<ui::Selectable>();
        if (!selectable) continue;
        const ui::Graphic* target = selectable->TargetGraphic();
        if (target == &graphic || (!target && depth == 0)) {
            return selectable->IsInteractable() ? Color::White() : kDisabledTint;
        }
    }
    return Color::White();
}

}  // namespace

struct ScreenRenderer::State {
    // fonts reads the folder from options, not from o, which has been moved from by then. This
    // needs options to be declared before fonts, since members are built in declaration order.
    explicit State(RenderOptions o) : options(std::move(o)), fonts(options.fontFolder) { glyphs.reserve(256); }
    ~State() { Release(); }

    RenderOptions options;
    FontSet fonts;
    TextureCache textures;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t frame = 0;
    bool fontErrorLogged = false;
    // The last size cairo refused, so that repeated frames of that size do not fill the log.
    int refusedWidth = 0;
    int refusedHeight = 0;
    std::vector<WorldItem> world;
    std::vector<RootItem> roots;
    // Viewports of the scroll views on the path from the root to the object being drawn. Used as a
    // stack: DrawObject cuts it back to its earlier length on leaving.
    std::vector<const RectTransform*> viewports;
    // Glyphs collected for the current run and not yet sent to cairo. Their positions are in the
    // space of the matrix set at the time, so they must be flushed before it changes.
    std::vector<cairo_glyph_t> glyphs;
    // Keyed by address, which is why entries of labels that were not drawn are dropped at the end
    // of each frame.
    std::unordered_map<const ui::Text*, LabelLayout> layouts;

    // Glyphs of one face, size and colour are sent to cairo together.
    struct GlyphRun {
        cairo_font_face_t* face = nullptr;
        double size = 0.0;
        double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
        bool Same(const GlyphRun& o) const {
            return face == o.face && size == o.size && r == o.r && g == o.g && b == o.b && a == o.a;
        }
    };
    GlyphRun run;

    // Can be called repeatedly. Zeroing the size keeps Width and Height in step with the missing
    // picture.
    void Release() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        cr = nullptr;
        surface = nullptr;
        width = height = 0;
    }

    // False (logged once per size) when cairo cannot make a picture of that size.
    bool EnsureSurface(Device& device, int w, int h) {
        // A context that went wrong stays wrong in cairo: start it afresh rather than draw nothing
        // from then on.
        if (cr && cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            device.Log().Error(std::string("screen: drawing failed (") + cairo_status_to_string(cairo_status(cr)) +
                               "); starting the picture afresh");
            Release();
        }
        if (surface && w == width && h == height) return true;
        Release();
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // cairo returns an error surface rather than null, so the status has to be tested, and
        // even the failed surface has to be destroyed. The previous picture has already been
        // released here, so after a refusal there is none.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            if (refusedWidth != w || refusedHeight != h) {
                device.Log().Error("screen: no picture of " + std::to_string(w) + "x" + std::to_string(h) + " (" +
                                   cairo_status_to_string(cairo_surface_status(surface)) + ")");
            }
            refusedWidth = w;
            refusedHeight = h;
            cairo_surface_destroy(surface);
            surface = nullptr;
            return false;
        }
        cr = cairo_create(surface);
        width = w;
        height = h;
        return true;
    }

    void Draw(Device& device) {
        const Screen& screen = Screen::Of(device);
        if (!EnsureSurface(device, screen.Width(), screen.Height())) return;
        // The first frame is number 1, which keeps it apart from the 0 of a layout not yet used.
        ++frame;
        if (!fonts.Loaded() && !fontErrorLogged) {
            device.Log().Error("screen: " + fonts.Error() + "; labels are not drawn");
            fontErrorLogged = true;
        }
        // The context is reused between frames, so the matrix and clip are put back to a known
        // start.
        cairo_identity_matrix(cr);
        cairo_reset_clip(cr);
        // SOURCE replaces the old pixels, alpha included. With OVER, a translucent background
        // would let the previous frame show through.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        const Color bg = options.background;
        cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        DrawWorld(device);
        DrawCanvases(device);
        // cairo may hold back drawing; the pixels are read directly through Data and PixelAt, so
        // it has to be finished first.
        cairo_surface_flush(surface);
        // Forgets labels that were hidden, removed or otherwise not laid out in this frame. erase
        // returns the next entry, so the loop advances only when it keeps one.
        for (auto it = layouts.begin(); it != layouts.end();) {
            it = it->second.seen == frame ? std::next(it) : layouts.erase(it);
        }
        textures.Sweep();
    }

    // --- the world ---

    static const Camera* MainCamera(Device& device) {
        // Takes the first enabled camera on an active object with the main camera tag. The visit
        // cannot be stopped early, so once one is found the remaining objects are passed over at
        // the top of the callback. A tagged object whose camera is disabled does not end the
        // search.
        const Camera* found = nullptr;
        device.ForEachObject([&](const GameObject& object) {
            if (found || !object.ActiveInHierarchy() || !object.CompareTag(Camera::kMainCameraTag)) return;
            for (const auto& component : object.Components()) {
                const auto* camera = dynamic_cast<const Camera*>(component.get());
                if (camera && camera->Enabled()) {
                    found = camera;
                    return;
                }
            }
        });
        return found;
    }

    // Turns world points into picture pixels. sx and sy bridge the camera's pixel size and the
    // picture's: a camera 960 wide on a picture 1920 wide gives sx = 2.
    struct View {
        const Camera* camera = nullptr;
        double sx = 1.0;
        double sy = 1.0;
        double height = 0.0;
        // False for a point behind a perspective camera.
        bool ToPicture(Vec3 world, Point& out) const {
            const Vec3 s = camera->WorldToScreenPoint(world);
            // Projecting a point behind the eye would mirror it into view. An orthographic camera
            // has no such point, so its depth is not tested.
            if (!camera->Orthographic() && !(s.z > 0.0f)) return false;
            out = {s.x * sx, height - s.y * sy};
            return std::isfinite(out.x) && std::isfinite(out.y);
        }
    };

    void DrawWorld(Device& device) {
        const Camera* camera = MainCamera(device);
        // Without a camera the world is left out, but the canvases are still drawn.
        if (!camera) return;
        View view{camera, static_cast<double>(width) / camera->PixelWidth(),
                  static_cast<double>(height) / camera->PixelHeight(), static_cast<double>(height)};
        world.clear();
        std::size_t seq = 0;
        device.ForEachObject([&](const GameObject& object) {
            if (!object.ActiveInHierarchy()) return;
            for (const auto& component : object.Components()) {
                const auto* renderer = dynamic_cast<const Renderer*>(component.get());
                if (renderer && renderer->Enabled()) world.push_back({renderer->SortingOrder(), seq++, renderer});
            }
        });
        // Lower orders are painted first and so end up underneath.
        std::sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.seq < b.seq;
        });
        for (const WorldItem& item : world) {
            // The functions below change the matrix, clip and operator and may return at any
            // point; the restore after them undoes it all in one place. A renderer of another type
            // draws nothing.
            cairo_save(cr);
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer)) {
                DrawSprite(*sprite, view);
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(item.renderer)) {
                DrawLine(*line, view);
            } else if (const auto* mesh = dynamic_cast<const TextMesh*>(item.renderer)) {
                DrawTextMesh(*mesh, view);
            }
            cairo_restore(cr);
        }
    }

    void DrawSprite(const SpriteRenderer& renderer, const View& view) {
        const auto& sprite = renderer.GetSprite();
        if (!sprite) return;
        cairo_pattern_t* pattern = textures.Pattern(sprite->GetTexture());
        if (!pattern) return;
        const SpriteRect r = sprite->Rect();
        if (!(r.width > 0.0f && r.height > 0.0f)) return;
        // Size in local units: 64 pixels at 32 pixels per unit make 2.
        const float w = r.width / renderer.PixelsPerUnit();
        const float h = r.height / renderer.PixelsPerUnit();
        const Vec2 pivot = sprite->Pivot();
        const Transform& transform = renderer.GetTransform();
        // (u, v) are fractions of the sprite's rectangle from its top-left corner.
        auto place = [&](float u, float v, Point& out) {
            float x = (u - pivot.x) * w;
            float y = (1.0f - v - pivot.y) * h;
            if (renderer.FlipX()) x = -x;
            if (renderer.FlipY()) y = -y;
            return view.ToPicture(transform.TransformPoint({x, y, 0.0f}), out);
        };
        // Three projected corners define the mapping, and the fourth follows as in a
        // parallelogram. A sprite tilted away from a perspective camera therefore keeps parallel
        // edges. If one of the three has no place in the picture, the sprite is skipped whole.
        Point origin, right, down;
        if (!place(0, 0, origin) || !place(1, 0, right) || !place(0, 1, down)) return;
        cairo_matrix_t m;
        // One unit of this space is one sprite pixel, which is why PaintPattern is given the
        // sprite's own size below.
        cairo_matrix_init(&m, (right.x - origin.x) / r.width, (right.y - origin.y) / r.width,
                          (down.x - origin.x) / r.height, (down.y - origin.y) / r.height, origin.x, origin.y);
        if (std::fabs(m.xx * m.yy - m.xy * m.yx) < 1e-12) return;
        cairo_set_matrix(cr, &m);
        const int textureHeight = sprite->GetTexture()->Height();
        // The sprite's rectangle counts y from the bottom of the texture, the pattern from the
        // top. In a texture 256 high, a sprite 64 high at y = 0 starts at row 192.
        PaintPattern(pattern, r.width, r.height, r.x, textureHeight - r.y - r.height, r.width, r.height,
                     renderer.GetColor(), renderer.GetColor().a);
    }

    // Paints the source rectangle (sx, sy, sw, sh; top-down texture pixels) of a texture over
    // (0, 0, w, h) of the current space, tinted by colour and faded by alpha.
    void PaintPattern(cairo_pattern_t* pattern, double w, double h, double sx, double sy, double sw, double sh,
                      Color colour, double alpha) {
        // An empty source would also make the pattern's matrix impossible to invert.
        if (!(alpha > 0.0) || !(sw > 0.0) || !(sh > 0.0)) return;
        cairo_matrix_t pm;
        // A pattern matrix goes from the drawing space to the texture, the reverse of what one
        // might expect. A source 64 wide painted over 128 needs a scale of 0.5: x = 128 reads
        // texture column sx + 64.
        cairo_matrix_init_scale(&pm, sw / w, sh / h);
        pm.x0 = sx;
        pm.y0 = sy;
        cairo_pattern_set_matrix(pattern, &pm);
        cairo_rectangle(cr, 0, 0, w, h);
        // Keeps the neighbouring sprites of a shared texture out. The clip stays in force after
        // this function, so callers wrap the call in a save and restore.
        cairo_clip(cr);
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
        if (!IsWhite(colour)) {
            // The tint multiplies what was just painted, where the texture covers.
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, std::min(alpha, 1.0));
            // The texture itself is the mask, so its transparent parts leave the tint off what
            // lies behind.
            cairo_mask(cr, pattern);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
    }

    void DrawLine(const LineRenderer& line, const View& view) {
        const auto& positions = line.Positions();
        const std::size_t count = positions.size();
        if (count < 2) return;
        const Transform& transform = line.GetTransform();
        const Vec3 right = view.camera->GetTransform().Right();
        auto world = [&](std::size_t i) {
            return line.UseWorldSpace() ? positions[i] : transform.TransformPoint(positions[i]);
        };
        // A loop has one segment more, from the last point back to the first: 4 points give 4
        // segments, and the modulo below turns index 4 into 0.
        const std::size_t segments = line.Loop() ? count : count - 1;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (std::size_t s = 0; s < segments; ++s) {
            const Vec3 a = world(s);
            const Vec3 b = world((s + 1) % count);
            // Width and colour are constant along a segment, taken at its middle: with two
            // segments t is 0.25 and 0.75.
            const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            const float widthWorld = line.StartWidth() + (line.EndWidth() - line.StartWidth()) * t;
            Point pa, pb, edge;
            // The width in pixels is found by projecting a second point, offset from the start by
            // the world width along the camera's right. A segment that cannot be projected is left
            // out while the others are still drawn.
            if (!view.ToPicture(a, pa) || !view.ToPicture(b, pb) || !view.ToPicture(a + right * widthWorld, edge))
                continue;
            const double pixels = std::hypot(edge.x - pa.x, edge.y - pa.y);
            if (!(pixels > 0.0)) continue;
            const Color c = Color::Lerp(line.StartColor(), line.EndColor(), t);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            cairo_set_line_width(cr, pixels);
            cairo_move_to(cr, pa.x, pa.y);
            cairo_line_to(cr, pb.x, pb.y);
            cairo_stroke(cr);
        }
    }

    void DrawTextMesh(const TextMesh& mesh, const View& view) {
        if (!fonts.Loaded() || mesh.Text().empty()) return;
        const Transform& transform = mesh.GetTransform();
        const Vec3 position = transform.Position();
        const int fontSize = mesh.FontSize() > 0 ? mesh.FontSize() : kDefaultMeshFontSize;
        // Only the position and the vertical scale of the object count; its rotation is not
        // applied, so the text stays upright in the picture. A font size of 13 with a character
        // size of 0.1 and a scale of 1 is 1.3 units high.
        const float worldHeight = static_cast<float>(fontSize) * mesh.CharacterSize() * transform.LossyScale().y;
        Point at, top;
        if (!view.ToPicture(position, at) ||
            !view.ToPicture(position + view.camera->GetTransform().Up() * worldHeight, top))
            return;
        // The height is measured along the camera's up direction, so it shrinks with distance
        // under a perspective camera. Text of half a pixel or less is dropped.
        const double size = std::hypot(top.x - at.x, top.y - at.y);
        if (!(size > 0.5) || !Drawable(size)) return;
        // Lines and their lengths in characters.
        std::size_t lines = 1, longest = 0, current = 0;
        Utf8::ForEach(mesh.Text(), [&](const Utf8::Char& c, std::size_t) {
            if (c.code == U'\n') {
                ++lines;
                current = 0;
            } else {
                longest = std::max(longest, ++current);
            }
        });
        // The anchor is read as a 3 by 3 grid, row by row from the upper left: 4 gives 0.5 and
        // 0.5, the centre, and 8 gives 1 and 1, the lower right.
        const auto anchor = static_cast<int>(mesh.GetAnchor());
        const double hFraction = (anchor % 3) * 0.5;
        const double vFraction = (anchor / 3) * 0.5;
        const double cell = size * 0.5;
        // The block is placed by its longest line; shorter lines start at the same left edge.
        const double left = at.x - static_cast<double>(longest) * cell * hFraction;
        const double topY = at.y - static_cast<double>(lines) * size * vFraction;
        const Color c = mesh.GetColor();
        BeginRun(fonts.Face(FontSet::kRegular), size, c.r, c.g, c.b, c.a);
        std::size_t line = 0, column = 0;
        Utf8::ForEach(mesh.Text(), [&](const Utf8::Char& ch, std::size_t) {
            if (ch.code == U'\n') {
                ++line;
                column = 0;
                return;
            }
            // Blanks draw nothing but still take up a column.
            if (ch.code != U' ' && ch.code != U'\t') {
                // The baseline lies half a capital's height below the middle of the line, which
                // centres capitals in it. At size 100 and a cap height of 0.73 that is 50 + 36.5 =
                // 86.5 below the top of the line.
                glyphs.push_back({fonts.Glyph(FontSet::kRegular, ch.code), left + static_cast<double>(column) * cell,
                                  topY + (static_cast<double>(line) + 0.5) * size + size * fonts.CapHeight() * 0.5});
            }
            ++column;
        });
        // Sent now, because the caller restores the context next and the run would then be drawn
        // in another state.
        FlushGlyphs();
    }

    // --- glyphs ---

    void BeginRun(cairo_font_face_t* face, double size, double r, double g, double b, double a) {
        // To be called before glyphs are added. It flushes the pending ones only when face, size
        // or colour changes, so a label in one style reaches cairo in a single call.
        GlyphRun next{face, size, r, g, b, a};
        if (!glyphs.empty() && next.Same(run)) return;
        FlushGlyphs();
        run = next;
    }

    void FlushGlyphs() {
        if (glyphs.empty()) return;
        // Glyphs without a face, or fully transparent, are discarded; the list is emptied either
        // way.
        if (run.face && run.a > 0.0) {
            cairo_set_font_face(cr, run.face);
            cairo_matrix_t fm;
            // Only the horizontal scale is squeezed, so that each advance fills half the size; the
            // height stays as asked.
            cairo_matrix_init(&fm, run.size * fonts.CellScale(), 0, 0, run.size, 0, 0);
            cairo_set_font_matrix(cr, &fm);
            cairo_set_source_rgba(cr, run.r, run.g, run.b, std::min(run.a, 1.0));
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        }
        glyphs.clear();
    }

    // --- canvases ---

    void DrawCanvases(Device& device) {
        roots.clear();
        std::size_t seq = 0;
        device.ForEachObject([&](GameObject& object) {
            if (object.Parent()) return;
            const auto* canvas = object.GetComponent<ui::Canvas>();
            // A root without a canvas is sorted as order 0. Canvases further down the tree do not
            // affect the order, since only roots are listed.
            roots.push_back({canvas ? canvas->SortingOrder() : 0, seq++, &object});
        });
        std::sort(roots.begin(), roots.end(), [](const RootItem& a, const RootItem& b) {
            return a.order != b.order ? a.order < b.order : a.seq < b.seq;
        });
        for (const RootItem& item : roots) {
            viewports.clear();
            DrawObject(*item.root);
        }
    }

    // Draws an object, then its children over it. An inactive object hides its whole subtree,
    // whereas one that merely covers nothing still has its children drawn, unless it is a
    // viewport.
    void DrawObject(const GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        const RectTransform* rect = RectTransform::Of(object);
        const std::size_t viewportMark = viewports.size();
        bool clipped = false;
        if (rect) {
            // Pushed before the test below, so an object that is its own scroll view's viewport is
            // clipped as well.
            for (const auto& component : object.Components()) {
                const auto* scroll = dynamic_cast<const ui::ScrollRect*>(component.get());
                if (scroll && scroll->Enabled() && scroll->Viewport()) viewports.push_back(scroll->Viewport());
            }
            cairo_matrix_t m;
            double w = 0.0, h = 0.0;
            const bool placed = RectMatrix(*rect, height, m, w, h);
            if (std::find(viewports.begin(), viewports.end(), rect) != viewports.end()) {
                // A scroll view shows its content only within its viewport.
                if (!placed) {
                    // Nothing was saved in the context yet, so this early way out only has to put
                    // the viewport stack back. Content in a viewport without area stays hidden.
                    viewports.resize(viewportMark);
                    return;
                }
                cairo_save(cr);
                clipped = true;
                cairo_set_matrix(cr, &m);
                cairo_rectangle(cr, 0, 0, w, h);
                // cairo keeps the path in picture pixels once it is laid down, so resetting the
                // matrix does not move it. The clip covers this object's own graphics and all its
                // descendants, and narrows the clip of an outer scroll view.
                cairo_identity_matrix(cr);
                cairo_clip(cr);
            }
            if (placed) DrawComponents(object, m, w, h);
        }
        for (const GameObject* child : object.Children()) DrawObject(*child);
        viewports.resize(viewportMark);
        // Lifts the clip only after the children, so that siblings are drawn without it.
        if (clipped) cairo_restore(cr);
    }

    void DrawComponents(const GameObject& object, const cairo_matrix_t& m, double w, double h) {
        // Negative stands for not known yet. The value depends on the object alone, so its
        // components share one lookup and objects with nothing to draw skip it.
        float groupAlpha = -1.0f;  // worked out once something is drawn
        auto alphaOfGroups = [&] {
            if (groupAlpha < 0.0f) groupAlpha = ui::CanvasGroup::EffectiveAlpha(object);
            return groupAlpha;
        };
        for (const auto& component : object.Components()) {
            const Component* c = component.get();
            if (const auto* graphic = dynamic_cast<const ui::Graphic*>(c)) {
                if (!graphic->Enabled()) continue;
                const float groups = alphaOfGroups();
                // Returning, not continuing, is right here: the groups hide the object's other
                // components just as much.
                if (!(groups > 0.0f)) return;
                const Color tint = TintFor(*graphic);
                cairo_save(cr);
                cairo_set_matrix(cr, &m);
                if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) {
                    DrawImage(*image, w, h, tint, groups);
                } else if (const auto* raw = dynamic_cast<const ui::RawImage*>(graphic)) {
                    DrawRawImage(*raw, w, h, tint, groups);
                } else if (const auto* label = dynamic_cast<const ui::Text*>(graphic)) {
                    DrawLabel(*label, w, h, tint, groups);
                }
                cairo_restore(cr);
            } else if (const auto* toggle = dynamic_cast<const ui::Toggle*>(c)) {
                if (!toggle->Enabled()) continue;
                const float groups = alphaOfGroups();
                if (!(groups > 0.0f)) return;
                cairo_save(cr);
                cairo_set_matrix(cr, &m);
                DrawToggleBox(*toggle, h, groups);
                cairo_restore(cr);
            }
        }
    }

    void DrawImage(const ui::Image& image, double w, double h, Color tint, float groups) {
        const Color colour = image.GetColor() * tint;
        // Own alpha, tint and groups multiply: an opaque image that is disabled (0.502) inside a
        // group of 0.5 is drawn at about 0.25.
        const double alpha = static_cast<double>(colour.a) * groups;
        const float fill = image.FillAmount();
        if (!(alpha > 0.0) || !(fill > 0.0f)) return;
        if (fill < 1.0f) {
            // Filled from the left, as a bar grows.
            cairo_rectangle(cr, 0, 0, w * fill, h);
            // The clip cuts the picture off rather than squeezing it: at a fill of 0.25 the left
            // quarter of the sprite shows at its usual scale.
            cairo_clip(cr);
        }
        const auto& sprite = image.GetSprite();
        // An image without a usable texture becomes a plain rectangle in its colour.
        cairo_pattern_t* pattern = sprite ? textures.Pattern(sprite->GetTexture()) : nullptr;
        if (pattern) {
            const SpriteRect r = sprite->Rect();
            const int textureHeight = sprite->GetTexture()->Height();
            PaintPattern(pattern, w, h, r.x, textureHeight - r.y - r.height, r.width, r.height, colour, alpha);
            return;
        }
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, std::min(alpha, 1.0));
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    }

    void DrawRawImage(const ui::RawImage& image, double w, double h, Color tint, float groups) {
        const Color colour = image.GetColor() * tint;
        const double alpha = static_cast<double>(colour.a) * groups;
        if (!(alpha > 0.0)) return;
        const auto& texture = image.GetTexture();
        cairo_pattern_t* pattern = textures.Pattern(texture);
        // As with DrawImage, no usable texture means a plain rectangle.
        if (!pattern) {
            cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, std::min(alpha, 1.0));
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_fill(cr);
            return;
        }
        PaintPattern(pattern, w, h, 0, 0, texture->Width(), texture->Height(), colour, alpha);
    }

    const LabelLayout& Layout(const ui::Text& label) {
        // Creates an empty entry on first use. The returned reference survives later insertions in
        // the map, and entries are erased only at the end of Draw, after the drawing that uses
        // them.
        LabelLayout& layout = layouts[&label];
        const text::TextLayoutSettings settings = label.LayoutSettings();
        // Marked before the early return below, otherwise a layout that was reused would be
        // dropped as unseen.
        layout.seen = frame;
        if (layout.lines > 0 && layout.markup == label.GetText() && layout.cell == settings.cellWidth &&
            layout.line == settings.lineHeight && layout.width == settings.width)
            return layout;
        const text::RichText& parsed = label.Parsed();
        text::TextLayout built(parsed, settings);
        layout.markup = label.GetText();
        layout.cell = settings.cellWidth;
        layout.line = settings.lineHeight;
        layout.width = settings.width;
        layout.boxes.assign(built.Boxes().begin(), built.Boxes().end());
        // An empty label still counts as one line, which gives the vertical alignment and the
        // caret something to go by.
        layout.lines = std::max<std::size_t>(built.LineCount(), 1);
        layout.lineWidth.assign(layout.lines, 0.0f);
        layout.lineTagged.assign(layout.lines, 0);
        // Marks lines whose first character has been met: that character alone decides whether the
        // line carries an alignment tag.
        std::vector<char> started(layout.lines, 0);
        for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
            const text::CharacterBox& box = layout.boxes[i];
            if (box.line >= layout.lines) continue;
            if (!started[box.line]) {
                started[box.line] = 1;
                layout.lineTagged[box.line] = parsed.StyleAt(i).align.has_value();
            }
            // Characters that are not visible do not widen the line, so trailing blanks of that
            // kind do not push centred or right-aligned text to the left.
            if (parsed.IsVisibleCharacter(i))
                layout.lineWidth[box.line] = std::max(layout.lineWidth[box.line], box.x + box.width);
        }
        return layout;
    }

    // Where a line of the label starts: the label's own alignment places the lines that carry no
    // alignment tag of their own.
    static double LineOffset(const LabelLayout& layout, std::size_t line, double w, double hFraction) {
        if (line >= layout.lines || layout.lineTagged[line]) return 0.0;
        return std::max(w - static_cast<double>(layout.lineWidth[line]), 0.0) * hFraction;
    }

    void DrawLabel(const ui::Text& label, double w, double h, Color tint, float groups) {
        // A label of no size (or of a size that is not a number) lays out nothing.
        if (!fonts.Loaded() || !Drawable(label.FontSize())) return;
        const LabelLayout& layout = Layout(label);
        const text::RichText& parsed = label.Parsed();
        const double hFraction = ui::HorizontalFraction(label.Alignment());
        const double lineHeight = layout.line;
        // Not held at 0, unlike the line offset: six lines of 20 centred in a height of 100 start
        // at -10 and spill over evenly at both ends.
        const double top =
            (h - static_cast<double>(layout.lines) * lineHeight) * ui::VerticalFraction(label.Alignment());
        const auto& colours = label.MeshColors();
        const Color own = label.GetColor();
        const float base = label.FontSize();
        // Boxes and characters are read under one index, so the shorter of the two sets the limit.
        const std::size_t count = std::min(layout.boxes.size(), parsed.CharacterCount());
        for (std::size_t i = 0; i < count; ++i) {
            if (!parsed.IsVisibleCharacter(i)) continue;
            const text::RichTextStyle& style = parsed.StyleAt(i);
            const double size = style.size ? style.size->Resolve(base) : base;
            if (!Drawable(size)) continue;
            double r = own.r, g = own.g, b = own.b, a = own.a;
            // Mesh colours come four to a character, and the first of them colours the whole
            // glyph. Where present they replace the label's colour, alpha included; the tint and
            // groups are applied on top in either case.
            if (i * 4 < colours.size()) {
                const Color32 c = colours[i * 4];
                r = c.r / 255.0;
                g = c.g / 255.0;
                b = c.b / 255.0;
                a = c.a / 255.0;
            }
            const FontSet::Style face = FontSet::StyleOf(style.bold, style.italic);
            BeginRun(fonts.Face(face), size, r * tint.r, g * tint.g, b * tint.b, a * tint.a * groups);
            const text::CharacterBox& box = layout.boxes[i];
            // Centres a glyph whose size differs from the label's in its cell: in a cell of 20, a
            // glyph of size 20 is 10 wide and moves 5 to the right.
            const double x = box.x + LineOffset(layout, box.line, w, hFraction) + (layout.cell - size * 0.5) * 0.5;
            // Characters of different sizes are centred on the same middle of the line and do not
            // share a baseline.
            const double y = top + box.y + lineHeight * 0.5 + size * fonts.CapHeight() * 0.5;
            glyphs.push_back({fonts.Glyph(face, Utf8::Decode(parsed.Character(i), 0).code), x, y});
        }
        // Text goes out before the bars and the caret, which set their own colour and are painted
        // over it.
        FlushGlyphs();
        DrawUnderlines(label, layout, w, top, tint, groups);
        DrawCaret(label, layout, w, top, tint, groups);
    }

    // Underlined characters (links above all) get a bar below their cells, spaces between them too.
    void DrawUnderlines(const ui::Text& label, const LabelLayout& layout, double w, double top, Color tint,
                        float groups) {
        const text::RichText& parsed = label.Parsed();
        const auto& colours = label.MeshColors();
        const double hFraction = ui::HorizontalFraction(label.Alignment());
        const std::size_t count = std::min(layout.boxes.size(), parsed.CharacterCount());
        for (std::size_t i = 0; i < count; ++i) {
            const text::RichTextStyle& style = parsed.StyleAt(i);
            const text::CharacterBox& box = layout.boxes[i];
            // Visibility is not asked here, which is how blanks get their part of the bar. A
            // character without width has no cell to underline.
            if (!style.underline || !(box.width > 0.0f)) continue;
            const double size = style.size ? style.size->Resolve(label.FontSize()) : label.FontSize();
            if (!Drawable(size)) continue;
            const Color own = label.GetColor();
            Color32 c = Color32::FromFloats(own.r, own.g, own.b, own.a);
            if (i * 4 < colours.size()) c = colours[i * 4];
            cairo_set_source_rgba(cr, c.r / 255.0 * tint.r, c.g / 255.0 * tint.g, c.b / 255.0 * tint.b,
                                  std::min(1.0, c.a / 255.0 * tint.a * groups));
            // Must follow the baseline worked out in DrawLabel, or the bar drifts away from the
            // text. At size 20 it sits 2.4 below the baseline and is 1.2 thick.
            const double baseline = top + box.y + layout.line * 0.5 + size * fonts.CapHeight() * 0.5;
            cairo_rectangle(cr, box.x + LineOffset(layout, box.line, w, hFraction), baseline + size * 0.12, box.width,
                            std::max(1.0, size * 0.06));
            cairo_fill(cr);
        }
    }

    // A focused field shows where typing goes: after its last character.
    void DrawCaret(const ui::Text& label, const LabelLayout& layout, double w, double top, Color tint, float groups) {
        // The field may sit on the label's own object or on its parent. The test of its text
        // component keeps the caret out of other labels in the same field, which would otherwise
        // show one as well.
        const GameObject* parent = label.GetGameObject().Parent();
        const ui::InputField* field = label.GetGameObject().GetComponent<ui::InputField>();
        if (!field && parent) field = parent->GetComponent<ui::InputField>();
        if (!field || !field->IsFocused() || field->TextComponent() != &label) return;
        std::size_t line = 0;
        double x = 0.0;
        // With no characters the caret stands at the start of the first line, where the alignment
        // puts an empty line: a centred label shows it in the middle.
        if (!layout.boxes.empty()) {
            const text::CharacterBox& last = layout.boxes.back();
            line = last.line;
            x = last.x + last.width;
        }
        x += LineOffset(layout, line, w, ui::HorizontalFraction(label.Alignment()));
        const Color c = label.GetColor() * tint;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, std::min(1.0, static_cast<double>(c.a) * groups));
        // Covers the middle 80% of the line's height, and is at least 2 units wide so that it
        // stays visible in small text.
        cairo_rectangle(cr, x, top + line * layout.line + layout.line * 0.1, std::max(2.0, layout.cell * 0.12),
                        layout.line * 0.8);
        cairo_fill(cr);
    }

    // A switch shows a box at its left, checked while on.
    void DrawToggleBox(const ui::Toggle& toggle, double h, float groups) {
        // The box grows with the row up to 48. A height of 60 gives a side of 36, with 12 to the
        // left and 12 above and below.
        const double side = std::min(h * 0.6, 48.0);
        const double x = std::min(12.0, h * 0.2);
        const double y = (h - side) * 0.5;
        // A toggle that cannot be used is darkened and faded by the same tint as other widgets,
        // here multiplied in by hand because it is not drawn as a graphic.
        const double alpha = (toggle.IsInteractable() ? 1.0 : kDisabledTint.a) * groups;
        const double shade = toggle.IsInteractable() ? 1.0 : kDisabledTint.r;
        cairo_set_source_rgba(cr, 0.96 * shade, 0.96 * shade, 0.96 * shade, alpha);
        cairo_rectangle(cr, x, y, side, side);
        // Keeps the path, so the outline is stroked along the same square.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(2.0, side * 0.08));
        cairo_set_source_rgba(cr, 0.2 * shade, 0.2 * shade, 0.24 * shade, alpha);
        cairo_stroke(cr);
        if (!toggle.IsOn()) return;
        cairo_set_line_width(cr, std::max(2.0, side * 0.14));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.1 * shade, 0.55 * shade, 0.25 * shade, alpha);
        // The tick, in fractions of the side: down to its low point, then up to the right.
        cairo_move_to(cr, x + side * 0.2, y + side * 0.52);
        cairo_line_to(cr, x + side * 0.42, y + side * 0.76);
        cairo_line_to(cr, x + side * 0.8, y + side * 0.26);
        cairo_stroke(cr);
    }
};

ScreenRenderer::ScreenRenderer(RenderOptions options) : _state(std::make_unique<State>(std::move(options))) {}
// Defined here because destroying the unique_ptr needs the complete State.
ScreenRenderer::~ScreenRenderer() = default;

void ScreenRenderer::Draw(Device& device) { _state->Draw(device); }

int ScreenRenderer::Width() const { return _state->width; }
int ScreenRenderer::Height() const { return _state->height; }
// Null while there is no picture. Rows run from the top, each pixel a native 32-bit word with
// premultiplied alpha. The pointer belongs to the surface, so a Draw that replaces the surface
// ends its validity.
const std::uint8_t* ScreenRenderer::Data() const {
    return _state->surface ? cairo_image_surface_get_data(_state->surface) : nullptr;
}
int ScreenRenderer::Stride() const { return _state->surface ? cairo_image_surface_get_stride(_state->surface) : 0; }

// Counts y from the bottom, the reverse of the stored rows: in a picture 100 high, y = 0 reads row
// 99. Outside the picture, or without one, the answer is transparent black.
Color32 ScreenRenderer::PixelAt(int x, int y) const {
    if (!_state->surface || x < 0 || y < 0 || x >= _state->width || y >= _state->height) return {0, 0, 0, 0};
    const int row = _state->height - 1 - y;
    const auto* data = cairo_image_surface_get_data(_state->surface);
    std::uint32_t word;
    // Copied as one word, so the shifts below find the channels in the same place on either byte
    // order.
    std::memcpy(&word, data + static_cast<std::ptrdiff_t>(row) * Stride() + x * 4, sizeof word);
    const std::uint32_t a = word >> 24;
    // Nothing can be recovered from zero alpha, and the division below would fail.
    if (a == 0) return {0, 0, 0, 0};
    auto straight = [a](std::uint32_t premultiplied) {
        // Undoes the premultiplication, rounding to the nearest: with a = 128, a stored 64 becomes
        // (16320 + 64) / 128 = 128. The limit of 255 keeps the result within a byte.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a));
    };
    return {straight((word >> 16) & 0xFF), straight((word >> 8) & 0xFF), straight(word & 0xFF),
            static_cast<std::uint8_t>(a)};
}

// Copies pixel by pixel through PixelAt, so the texture gets straight alpha and the same bottom-up
// y. Without a picture the size is 0 by 0 and the loops do nothing.
Texture ScreenRenderer::ToTexture() const {
    Texture texture(_state->width, _state->height);
    for (int y = 0; y < _state->height; ++y) {
        for (int x = 0; x < _state->width; ++x) texture.SetPixel(x, y, PixelAt(x, y));
    }
    return texture;
}

// error may be null; it is written only on failure.
bool ScreenRenderer::WritePng(const std::filesystem::path& file, std::string* error) const {
    if (!_state->surface) {
        if (error) *error = "nothing has been drawn yet";
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png(_state->surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = std::string("cannot write ") + file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

const std::string& ScreenRenderer::FontError() const { return _state->fonts.Error(); }
std::size_t ScreenRenderer::CachedTextures() const { return _state->textures.Size(); }

}  // namespace engine::render
