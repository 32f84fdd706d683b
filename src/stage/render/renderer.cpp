#include "stage/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>
#include <unordered_map>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "stage/bitmap.h"
#include "stage/clip.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/render/cpu_pixels.h"
#include "stage/stage.h"

namespace stage {
namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Rasterised sizes step by this factor, so a scale tween re-rasterises only when it crosses a step.
constexpr double kSizeStep = 1.25;
constexpr int kMaxTextureSide = 4096;
// Rounding in concatenated rotations must not tip a scale of exactly one step into the next.
constexpr double kStepSlack = 1e-3;
// Cache entries of objects not drawn for this many frames are dropped.
constexpr uint64_t kSweepAge = 120;
constexpr uint64_t kSweepEvery = 60;
// Pictures whose instances are all gone are looked for this often (frames); their textures go at once.
constexpr uint64_t kReleaseEvery = 10;
// Pictures' textures are kept under this many bytes, the least recently drawn going first, so that a long
// session of every recipe stays bounded whatever it shows.
constexpr size_t kDefaultPictureBudget = size_t{48} << 20;
constexpr size_t kRasterThreads = 4;
// A filtered picture is drawn scaled, instead of being filtered again, while its scale changes within this
// factor of the one it was made at.
constexpr double kFilterReuseStep = kSizeStep;
// Free memory is handed back to the system after this many pictures made at once or bytes released.
constexpr size_t kTrimAfterJobs = 8;
constexpr size_t kTrimAfterBytes = size_t{1} << 20;

bool finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

uint8_t toByte(double unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

bool looksLikeSvg(const std::vector<uint8_t>& bytes) {
    static constexpr std::string_view kTag = "<svg";
    return std::search(bytes.begin(), bytes.end(), kTag.begin(), kTag.end()) != bytes.end();
}

// What a parent hands down besides its transform: alpha and the colour multipliers that texture modulation
// draws (see ColorTransform::scalesDownOnly).
struct Look {
    double alpha = 1;
    double r = 1, g = 1, b = 1;
    bool tinted() const { return r != 1 || g != 1 || b != 1; }
};

// The children of a clip or container. A bare display object also says Container (the default kind) and has
// none, so only that kind is checked through RTTI.
const Container* containerOf(const DisplayObject& obj) {
    if (obj.kind() == DisplayObject::Kind::Clip) return static_cast<const Container*>(&obj);
    return obj.kind() == DisplayObject::Kind::Container ? dynamic_cast<const Container*>(&obj) : nullptr;
}

// Order-dependent 64-bit mixing for the filter cache signatures.
struct Signature {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void add(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void add(double v) { add(std::bit_cast<uint64_t>(v)); }
    void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
};

using SvgBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct PictureEntry {
    bool loaded = false;
    bool failed = false;
    // Shared with the workers that rasterise it ahead (Renderer::prepare), so a release here never pulls
    // the bytes from under one.
    SvgBytes svg;
    struct Sized {
        int step = 0;
        Texture tex;
        uint64_t lastUsed = 0;
        bool opaque = false;  // every pixel at full alpha: drawn without blending where nothing else fades it
        size_t bytes = 0;
    };
    std::vector<Sized> sizes;
    // The library's instances of this picture share it (Picture::useToken); none left: the textures can go.
    std::weak_ptr<const int> use;
    bool counted = false;  // whether `use` was ever set
    // Made ahead for screens that are coming (Renderer::prepare): kept, whatever its use, while one of their
    // tickets lives (a screen that passes does not take it from one that stays, as the tiles' do).
    std::vector<std::weak_ptr<const void>> pins;
    // Moves on every release, so a picture made ahead for an entry released meanwhile is not adopted.
    uint64_t generation = 0;
    bool pinned() const {
        return std::any_of(pins.begin(), pins.end(), [](const auto& t) { return !t.expired(); });
    }
    void pinTo(const std::shared_ptr<const int>& ticket) {
        std::erase_if(pins, [&](const auto& t) { return t.expired() || t.lock() == ticket; });
        pins.push_back(ticket);
    }
    // Whether an instance of it lives (or, never counted, whether that is unknown).
    bool inUse() const { return !counted || use.use_count() > 1; }
};

// A picture to rasterise, off the main thread; its texture is made on the main thread afterwards.
struct RasterJob {
    PictureEntry* entry = nullptr;
    std::string id;
    int step = 0, w = 0, h = 0;
    SvgBytes svg;
    uint64_t generation = 0;         // the entry's when the job was made
    SDL_Surface* surface = nullptr;  // ARGB8888, or nullptr when it could not be read
    bool opaque = false;
};

// Pictures made ahead of a screen (Renderer::prepare): rasterised by its own workers while frames go on,
// made into textures by the main thread at a later draw. The workers are joined before the jobs go.
struct PrepareBatch {
    std::vector<RasterJob> jobs;
    std::weak_ptr<const void> ticket;
    std::atomic<size_t> next{0};
    std::atomic<size_t> left{0};
    std::vector<std::thread> workers;

    PrepareBatch() = default;
    PrepareBatch(const PrepareBatch&) = delete;
    PrepareBatch& operator=(const PrepareBatch&) = delete;
    ~PrepareBatch() {
        for (auto& w : workers) w.join();
        for (auto& j : jobs) {
            if (j.surface) SDL_FreeSurface(j.surface);
        }
    }
    bool done() const { return left.load(std::memory_order_acquire) == 0; }
};

// Rasterised to ARGB8888, which the software renderer blits several times faster than a texture it has to
// convert on every copy. Runs on any thread: nothing here touches the renderer.
void rasterise(RasterJob& job) {
    if (!job.svg) return;
    const auto& svg = *job.svg;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, job.w, job.h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surf) return;
    job.surface = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!job.surface) return;
    bool opaque = true;
    for (int y = 0; y < job.surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(job.surface->pixels) +
                                                            static_cast<size_t>(y) * job.surface->pitch);
        for (int x = 0; x < job.surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    job.opaque = opaque;
}

// A texture that belongs to one display object (its CPU pixels, or its filtered subtree).
struct ObjectTexture {
    std::weak_ptr<const DisplayObject> owner;
    Texture tex;
    int w = 0, h = 0;
    uint64_t version = 0;
    const void* source = nullptr;
    double scale = 0;
    uint64_t lastUsed = 0;
    // Filtered subtrees: where the texture goes relative to the object's origin, in output pixels.
    float offsetX = 0, offsetY = 0;
    // Filtered subtrees: the signature of the content without the object's own transform, that transform
    // (its linear part) when the texture was made, and the full signature seen in this frame and the last.
    uint64_t content = 0;
    double madeA = 0, madeB = 0, madeC = 0, madeD = 0;
    uint64_t seen = 0, seenBefore = 0, seenFrame = 0;
};

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* sdl;
    std::string picturesDir;
    int outW, outH;
    double sx, sy;
    uint32_t background = 0xFFFFFF;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    uint64_t frame = 0;
    RenderStats stats;
    bool warnedNonFinite = false;
    std::vector<CopyRecord>* recorder = nullptr;

    std::unordered_map<std::string, PictureEntry> pictures;
    std::unordered_map<const DisplayObject*, ObjectTexture> cpuTextures;
    std::unordered_map<const DisplayObject*, ObjectTexture> filterTextures;
    // Offscreen targets for filtered subtrees, one per depth of filtered objects inside filtered objects.
    struct Offscreen {
        Texture tex;
        int w = 0, h = 0;
    };
    std::vector<Offscreen> offscreens;
    size_t offscreenDepth = 0;
    // A frame is first collected: pictures it lacks are asked for and made together, then it is drawn.
    bool collecting = false;
    std::vector<RasterJob> jobs;
    // Screens prepared ahead whose pictures are not all textures yet, oldest first.
    std::vector<std::unique_ptr<PrepareBatch>> batches;
    // This frame's cover (findCover) and whether the walk has not reached it yet.
    const DisplayObject* cover = nullptr;
    bool covered = false;
    size_t textureBytes = 0;  // of the pictures' textures
    size_t pictureBudget = kDefaultPictureBudget;

    Impl(SDL_Renderer* r, std::string dir, int w, int h) : sdl(r), picturesDir(std::move(dir)) {
        // Smooth sampling is free on a GPU but makes the software renderer's rotated copies four times
        // slower; pictures are rasterised near the size they are shown, so nearest sampling loses little.
        SDL_RendererInfo info{};
        const bool software = SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        scaleMode = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        resize(w, h);
    }

    void resize(int w, int h) {
        outW = std::max(1, w);
        outH = std::max(1, h);
        sx = outW / Stage::kWidth;
        sy = outH / Stage::kHeight;
    }

    void clear() {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, static_cast<uint8_t>(background >> 16),
                               static_cast<uint8_t>(background >> 8), static_cast<uint8_t>(background), 255);
        SDL_RenderClear(sdl);
    }

    // The window scale text fields and filters are made at: the larger axis, so neither is blurred.
    double pixelScale() const { return std::max(sx, sy); }

    // ---- the walk -------------------------------------------------------------------------------------

    void drawNode(const DisplayObject& obj, const Matrix& parent, const Look& parentLook) {
        if (!obj.visible() || obj.isMask()) return;
        if (covered) {
            // Everything drawn before the frame's cover lies under it: only containers are walked, to reach
            // it; what they hold is not drawn (nor rasterised).
            if (&obj == cover) {
                covered = false;
            } else if (!isGroup(obj) || !obj.filters().empty() || obj.mask() ||
                       !obj.colorTransform().scalesDownOnly()) {
                ++stats.culled;
                return;
            }
        }
        Look look = parentLook;
        look.alpha *= obj.alpha();
        const ColorTransform& ct = obj.colorTransform();
        // A transform that only scales down rides on the texture modulation; any other needs the pixels.
        const bool modulated = ct.scalesDownOnly();
        if (modulated) {
            look.alpha *= ct.alphaMultiplier;
            look.r *= ct.redMultiplier;
            look.g *= ct.greenMultiplier;
            look.b *= ct.blueMultiplier;
        }
        const double alpha = look.alpha;
        if (alpha <= 0) return;
        const Matrix m = parent * obj.localMatrix();
        if (!finite(m) || !std::isfinite(alpha) || !ct.finite()) {
            // Content or a tween can produce these; one line says so without flooding the log every frame.
            if (!warnedNonFinite) {
                warnedNonFinite = true;
                log("[Renderer] '" + obj.name() + "' (" + obj.className() +
                    ") has a transform or alpha that is not a number; not drawn");
            }
            return;
        }
        if (!obj.filters().empty() || obj.mask() || !modulated) {
            drawEffected(obj, m, look);
            return;
        }
        drawContent(obj, m, look);
    }

    void drawContent(const DisplayObject& obj, const Matrix& m, const Look& look) {
        switch (obj.kind()) {
            case DisplayObject::Kind::Picture:
                drawPicture(static_cast<const Picture&>(obj), m, look);
                break;
            case DisplayObject::Kind::Shape:
                drawShape(static_cast<const Shape&>(obj), m, look);
                break;
            case DisplayObject::Kind::Text:
            case DisplayObject::Kind::Bitmap:
                drawCpuPixels(obj, m, look);
                break;
            case DisplayObject::Kind::Container:
            case DisplayObject::Kind::Clip: {
                // A bare display object also says Container (the default kind): it has nothing to draw.
                const Container* c = containerOf(obj);
                if (!c) break;
                for (size_t i = 0, n = c->numChildren(); i < n; ++i) {
                    if (const auto child = c->childAt(i)) drawNode(*child, m, look);
                }
                break;
            }
        }
    }

    static bool isGroup(const DisplayObject& obj) {
        return obj.kind() == DisplayObject::Kind::Container || obj.kind() == DisplayObject::Kind::Clip;
    }

    // ---- what an opaque full-screen picture hides ---------------------------------------------------

    // The last object, in drawing order, that covers the whole output with opaque pixels drawn straight (a
    // full-screen background, a still of the stage): what is drawn before it is hidden and skipped. Only
    // objects outside filtered, masked or faded subtrees count; a picture counts once its texture is made
    // and known to be opaque.
    void findCover(const DisplayObject& obj, const Matrix& parent) {
        if (!obj.visible() || obj.isMask() || obj.alpha() != 1) return;
        if (!obj.filters().empty() || obj.mask() || !(obj.colorTransform() == ColorTransform{})) return;
        const Matrix m = parent * obj.localMatrix();
        if (!finite(m)) return;
        if (isGroup(obj)) {
            const Container* c = containerOf(obj);
            if (!c) return;
            for (size_t i = 0, n = c->numChildren(); i < n; ++i) {
                if (const auto child = c->childAt(i)) findCover(*child, m);
            }
            return;
        }
        if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return;
        const Rect r = m.map(obj.localBounds());
        if (r.x > 0 || r.y > 0 || r.right() < outW || r.bottom() < outH) return;
        if (opaqueContent(obj, m)) cover = &obj;
    }

    bool opaqueContent(const DisplayObject& obj, const Matrix& m) {
        switch (obj.kind()) {
            case DisplayObject::Kind::Picture: {
                const auto& pic = static_cast<const Picture&>(obj);
                const auto* t = madeTexture(pic, std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)));
                return t && t->opaque;
            }
            case DisplayObject::Kind::Bitmap: {
                const auto& data = static_cast<const Bitmap&>(obj).bitmapData();
                return data && !data->transparent() && data->width() > 0 && data->height() > 0;
            }
            case DisplayObject::Kind::Shape:
                return (static_cast<const Shape&>(obj).argb() >> 24) == 0xFF;
            default:
                return false;
        }
    }

    // The transform in stage units, whatever the output's stretch: skew is a property of the content.
    bool skewed(const Matrix& m) const {
        return Matrix{m.a / sx, m.b / sy, m.c / sx, m.d / sy, 0, 0}.hasSkew();
    }

    // ---- pictures -----------------------------------------------------------------------------------

    PictureEntry& pictureEntry(const std::string& id) {
        auto it = pictures.find(id);
        if (it == pictures.end()) it = pictures.emplace(id, PictureEntry{}).first;
        PictureEntry& e = it->second;
        if (!e.loaded) {
            e.loaded = true;
            const std::string path = picturesDir + "/" + id + ".svg";
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> bytes;
            if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!bytes.empty()) e.svg = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
            if (!e.svg) {
                e.failed = true;
                log("[Renderer] missing picture '" + id + "' (" + path + ")");
            } else if (!looksLikeSvg(*e.svg)) {
                // The SVG parser leaks on some garbage; what has no <svg element is refused before it.
                e.failed = true;
                log("[Renderer] unreadable picture '" + id + "': not an SVG (" + path + ")");
            }
        }
        return e;
    }

    // The texture of the picture at the size step for `pixelsPerUnit`. While a frame is being collected a
    // missing one is only asked for (nullptr); otherwise it is made at once.
    static int sizeStep(double pixelsPerUnit) {
        return static_cast<int>(
            std::ceil(std::log(std::max(pixelsPerUnit, 1e-3)) / std::log(kSizeStep) - kStepSlack));
    }

    // The texture already made for the picture at that size step, or null; asks for nothing.
    const PictureEntry::Sized* madeTexture(const Picture& pic, double pixelsPerUnit) const {
        const auto it = pictures.find(pic.pictureId());
        if (it == pictures.end()) return nullptr;
        const int step = sizeStep(pixelsPerUnit);
        for (const auto& s : it->second.sizes)
            if (s.step == step) return &s;
        return nullptr;
    }

    // The picture's texture at a size step, if made; marks it drawn in this frame.
    PictureEntry::Sized* madeSize(PictureEntry& e, int step) {
        for (auto& s : e.sizes) {
            if (s.step == step) {
                s.lastUsed = frame;
                return &s;
            }
        }
        return nullptr;
    }

    // The library's instances share a use token: the entry learns it from the first it meets.
    static void count(PictureEntry& e, const Picture& pic) {
        if (const auto& token = pic.useToken(); token && !e.counted) {
            e.use = token;
            e.counted = true;
        }
    }

    static RasterJob jobFor(PictureEntry& e, const Picture& pic, int step) {
        const double longestSide = std::max({pic.pictureWidth(), pic.pictureHeight(), 1e-6});
        const double k = std::min(std::pow(kSizeStep, step), kMaxTextureSide / longestSide);
        const int w = std::max(1, static_cast<int>(std::lround(pic.pictureWidth() * k)));
        const int h = std::max(1, static_cast<int>(std::lround(pic.pictureHeight() * k)));
        return RasterJob{&e, pic.pictureId(), step, w, h, e.svg, e.generation};
    }

    static bool asked(const std::vector<RasterJob>& list, const PictureEntry& e, int step) {
        return std::any_of(list.begin(), list.end(),
                           [&](const RasterJob& j) { return j.entry == &e && j.step == step; });
    }

    const PictureEntry::Sized* pictureTexture(const Picture& pic, double pixelsPerUnit) {
        PictureEntry& e = pictureEntry(pic.pictureId());
        if (e.failed) return nullptr;
        count(e, pic);
        const int step = sizeStep(pixelsPerUnit);
        if (const auto* made = madeSize(e, step)) return made;
        if (collecting) {
            if (!asked(jobs, e, step)) jobs.push_back(jobFor(e, pic, step));
            return nullptr;
        }
        if (!batches.empty()) {
            // It may be on its way from a screen prepared ahead.
            finishPrepared();
            if (const auto* made = madeSize(e, step)) return made;
        }
        RasterJob job = jobFor(e, pic, step);
        rasterise(job);
        return adopt(job);
    }

    // ---- pictures made ahead ----------------------------------------------------------------------------

    std::shared_ptr<const void> prepare(const DisplayObject& obj, const Matrix& parentToStage) {
        auto ticket = std::make_shared<const int>(0);
        auto batch = std::make_unique<PrepareBatch>();
        batch->ticket = ticket;
        // What the screen shows as it comes first, then what its clips show as they play on or are sent to
        // other frames: the workers take them in that order.
        const Matrix toOutput = Matrix{sx, 0, 0, sy, 0, 0} * parentToStage;
        askAhead(obj, toOutput, *batch, ticket, /*otherFrames=*/false);
        askAhead(obj, toOutput, *batch, ticket, /*otherFrames=*/true);
        if (batch->jobs.empty()) return ticket;
        batch->left.store(batch->jobs.size(), std::memory_order_release);
        PrepareBatch* b = batch.get();
        const size_t threads = std::min(b->jobs.size(), kRasterThreads);
        b->workers.reserve(threads);
        for (size_t t = 0; t < threads; ++t) {
            b->workers.emplace_back([b] {
                for (size_t i; (i = b->next.fetch_add(1)) < b->jobs.size();) {
                    rasterise(b->jobs[i]);
                    b->left.fetch_sub(1, std::memory_order_acq_rel);
                }
            });
        }
        batches.push_back(std::move(batch));
        return ticket;
    }

    // Every picture of the subtree at the size it would be drawn at, hidden and transparent ones too (a
    // screen shows them as it goes on), pinned to the ticket; those not made nor on their way are asked for.
    // With `otherFrames`, the clips inside also at each of their other frames (Clip::forEachOtherFrameChild);
    // `obj` itself stands as it is: the screen is that one frame of it.
    void askAhead(const DisplayObject& obj, const Matrix& parent, PrepareBatch& batch,
                  const std::shared_ptr<const int>& ticket, bool otherFrames, bool inside = false) {
        const Matrix m = parent * obj.localMatrix();
        if (!finite(m)) return;
        if (obj.kind() == DisplayObject::Kind::Picture) {
            const auto& pic = static_cast<const Picture&>(obj);
            if (!(pic.pictureWidth() > 0 && pic.pictureHeight() > 0)) return;
            const double ppu = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
            if (ppu <= 0) return;
            PictureEntry& e = pictureEntry(pic.pictureId());
            if (e.failed) return;
            count(e, pic);
            e.pinTo(ticket);
            const int step = sizeStep(ppu);
            const auto made = std::any_of(e.sizes.begin(), e.sizes.end(),
                                          [step](const PictureEntry::Sized& s) { return s.step == step; });
            if (made || asked(batch.jobs, e, step)) return;
            for (const auto& other : batches)
                if (asked(other->jobs, e, step)) return;
            batch.jobs.push_back(jobFor(e, pic, step));
            return;
        }
        if (const Container* c = isGroup(obj) ? containerOf(obj) : nullptr) {
            for (size_t i = 0, n = c->numChildren(); i < n; ++i) {
                if (const auto child = c->childAt(i)) askAhead(*child, m, batch, ticket, otherFrames, true);
            }
            if (otherFrames && inside && obj.kind() == DisplayObject::Kind::Clip) {
                static_cast<const Clip&>(obj).forEachOtherFrameChild(
                    [&](const DisplayObject& child) { askAhead(child, m, batch, ticket, true, true); });
            }
        }
    }

    // What the workers finished becomes textures here, on the main thread; a picture nobody shows any more
    // and no ticket holds (the screen was left before it came) is dropped instead.
    void adoptBatch(PrepareBatch& batch) {
        for (auto& w : batch.workers) w.join();
        batch.workers.clear();
        const bool many = batch.jobs.size() >= kTrimAfterJobs;
        for (auto& j : batch.jobs) {
            PictureEntry& e = *j.entry;
            const bool wanted = j.generation == e.generation && !e.failed && (e.pinned() || e.inUse()) &&
                                std::none_of(e.sizes.begin(), e.sizes.end(),
                                             [&](const PictureEntry::Sized& s) { return s.step == j.step; });
            if (wanted) {
                adopt(j, /*ahead=*/true);
            } else if (j.surface) {
                SDL_FreeSurface(j.surface);
                j.surface = nullptr;
            }
        }
        batch.jobs.clear();
        if (many) returnFreeMemory();
    }

    // The batches whose workers are done (none is waited for).
    void adoptPrepared() {
        std::erase_if(batches, [this](const std::unique_ptr<PrepareBatch>& b) {
            if (!b->done()) return false;
            adoptBatch(*b);
            return true;
        });
    }

    // Every batch, waiting for the workers still at it: a frame needs what they make.
    void finishPrepared() {
        for (auto& b : batches) adoptBatch(*b);
        batches.clear();
    }

    // The texture of a rasterised job, kept in its entry (main thread only).
    const PictureEntry::Sized* adopt(RasterJob& job, bool ahead = false) {
        ++(ahead ? stats.prepared : stats.rasterised);
        if (!ahead) stats.rasterisedPixels += static_cast<int64_t>(job.w) * job.h;
        PictureEntry& e = *job.entry;
        Texture tex;
        if (job.surface) {
            tex.reset(SDL_CreateTextureFromSurface(sdl, job.surface));
            SDL_FreeSurface(job.surface);
            job.surface = nullptr;
        }
        if (!tex) {
            e.failed = true;
            log("[Renderer] unreadable picture '" + job.id + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex.get(), scaleMode);
        const size_t bytes = static_cast<size_t>(job.w) * static_cast<size_t>(job.h) * 4;
        textureBytes += bytes;
        e.sizes.push_back({job.step, std::move(tex), frame, job.opaque, bytes});
        return &e.sizes.back();
    }

    // Every picture the collected frame asked for, rasterised on a few threads at once (a new screen brings
    // tens of them), then made into textures here.
    void rasteriseJobs() {
        if (!batches.empty()) {
            // Some may be on their way from a screen prepared ahead: those are waited for, not made again.
            finishPrepared();
            std::erase_if(jobs, [](const RasterJob& j) {
                return std::any_of(j.entry->sizes.begin(), j.entry->sizes.end(),
                                   [&](const PictureEntry::Sized& s) { return s.step == j.step; });
            });
            if (jobs.empty()) return;
        }
        const size_t threads = std::min<size_t>(jobs.size(), kRasterThreads);
        if (threads <= 1) {
            for (auto& j : jobs) rasterise(j);
        } else {
            std::atomic<size_t> next{0};
            const auto work = [&] {
                for (size_t i; (i = next.fetch_add(1)) < jobs.size();) rasterise(jobs[i]);
            };
            std::vector<std::thread> pool;
            pool.reserve(threads - 1);
            for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
            work();
            for (auto& t : pool) t.join();
        }
        const bool many = jobs.size() >= kTrimAfterJobs;
        for (auto& j : jobs) adopt(j);
        jobs.clear();
        // The workers' parsing left free memory in their own heaps; hand it back rather than keep it.
        if (many) returnFreeMemory();
    }

    // Freed memory goes back to the system: the allocator otherwise keeps what a removed step's pictures
    // used, and a long session's footprint only grows.
    static void returnFreeMemory() {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

    void drawPicture(const Picture& pic, const Matrix& m, const Look& look) {
        if (!(pic.pictureWidth() > 0 && pic.pictureHeight() > 0)) return;
        // Output pixels per picture unit along the picture's longer-stretched axis.
        const double ppu = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        if (ppu <= 0) return;
        const auto* t = pictureTexture(pic, ppu);
        if (!t) return;
        drawTexture(t->tex.get(), pic.localBounds(), m, look, t->opaque);
    }

    // ---- textured quads -----------------------------------------------------------------------------

    // `opaque`: every pixel of the texture has full alpha, so a straight copy (no rotation, no fade, no tint)
    // needs no blending: the same pixels, much cheaper on the software renderer.
    void drawTexture(SDL_Texture* tex, const Rect& local, const Matrix& m, const Look& look,
                     bool opaque = false) {
        if (skewed(m)) {
            drawQuad(tex, local, m, look);
            return;
        }
        // An unskewed transform is a rotation of two axis scales; the second one's sign says mirrored.
        const double sxp = std::hypot(m.a, m.b);
        if (sxp <= 0) return;
        const double det = m.a * m.d - m.b * m.c;
        const double syp = det / sxp;
        if (syp == 0) return;
        const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        const bool flip = syp < 0;
        SDL_FRect dst;
        dst.x = static_cast<float>(m.tx + sxp * local.x);
        dst.w = static_cast<float>(sxp * local.w);
        dst.y = static_cast<float>(flip ? m.ty + syp * local.bottom() : m.ty + syp * local.y);
        dst.h = static_cast<float>(std::abs(syp) * local.h);
        const SDL_FPoint centre{static_cast<float>(m.tx - dst.x), static_cast<float>(m.ty - dst.y)};
        const uint8_t a = toByte(look.alpha);
        SDL_SetTextureAlphaMod(tex, a);
        SDL_SetTextureColorMod(tex, toByte(look.r), toByte(look.g), toByte(look.b));
        if (std::abs(angle) < 1e-6 && !flip) {
            const bool straight = opaque && a == 255 && !look.tinted();
            if (straight) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(sdl, tex, nullptr, &dst);
            if (straight) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderCopyExF(sdl, tex, nullptr, &dst, angle, &centre,
                              flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        ++stats.copies;
        if (recorder)
            recorder->push_back({tex, dst.x, dst.y, dst.w, dst.h, angle, centre.x, centre.y, flip, a});
    }

    // Two triangles; with no texture, a solid quad in `color`.
    void drawQuad(SDL_Texture* tex, const Rect& local, const Matrix& m, const Look& look,
                  SDL_Color color = {255, 255, 255, 255}) {
        const double alpha = look.alpha;
        color.r = static_cast<uint8_t>(std::lround(color.r * std::clamp(look.r, 0.0, 1.0)));
        color.g = static_cast<uint8_t>(std::lround(color.g * std::clamp(look.g, 0.0, 1.0)));
        color.b = static_cast<uint8_t>(std::lround(color.b * std::clamp(look.b, 0.0, 1.0)));
        const Point corners[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                                  m.apply({local.x, local.bottom()}),
                                  m.apply({local.right(), local.bottom()})};
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        color.a = static_cast<uint8_t>(std::lround(color.a * std::clamp(alpha, 0.0, 1.0)));
        std::array<SDL_Vertex, 4> v;
        for (int i = 0; i < 4; ++i) {
            v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
            v[i].color = color;
            v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        // The vertices carry the alpha; a solid quad blends by the renderer's draw mode.
        if (tex) {
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
        } else {
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(sdl, tex, v.data(), 4, kIndices, 6);
        ++stats.geometry;
    }

    // ---- shapes ------------------------------------------------------------------------------------

    void drawShape(const Shape& shape, const Matrix& m, const Look& look) {
        const double alpha = look.alpha;
        const uint32_t argb = shape.argb();
        const SDL_Color c{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                          static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
        if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) {
            const Rect r = m.map(shape.rect());
            const SDL_FRect dst{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                static_cast<float>(r.h)};
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            const auto mod = [](uint8_t v, double k) {
                return static_cast<uint8_t>(std::lround(v * std::clamp(k, 0.0, 1.0)));
            };
            SDL_SetRenderDrawColor(sdl, mod(c.r, look.r), mod(c.g, look.g), mod(c.b, look.b),
                                   mod(c.a, alpha));
            SDL_RenderFillRectF(sdl, &dst);
            ++stats.fills;
            return;
        }
        drawQuad(nullptr, shape.rect(), m, look, c);
    }

    // ---- text fields and bitmaps ------------------------------------------------------------------

    // Makes or refreshes `e`'s texture from `pm` (same size: updated in place).
    void upload(ObjectTexture& e, const Pixmap& pm) {
        if (!e.tex || e.w != pm.width || e.h != pm.height) {
            e.tex.reset(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pm.width,
                                          pm.height));
            e.w = pm.width;
            e.h = pm.height;
            if (!e.tex) {
                log(std::string("[Renderer] cannot make a texture: ") + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(e.tex.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.tex.get(), scaleMode);
        }
        SDL_UpdateTexture(e.tex.get(), nullptr, pm.pixels.data(), pm.width * 4);
    }

    ObjectTexture& objectEntry(std::unordered_map<const DisplayObject*, ObjectTexture>& map,
                               const DisplayObject& obj, bool& fresh) {
        auto it = map.find(&obj);
        // An address can be reused by a new object once the old one is gone; the weak reference tells them
        // apart.
        fresh = it == map.end() || it->second.owner.expired();
        if (it == map.end()) it = map.emplace(&obj, ObjectTexture{}).first;
        ObjectTexture& e = it->second;
        if (fresh) e = ObjectTexture{obj.weak_from_this(), std::move(e.tex)};
        e.lastUsed = frame;
        return e;
    }

    // Text is laid out for the device pixels it covers: at the window's scale, or, inside something enlarged
    // (a dialog stretched to the stage), at that size too, so its letters are sharp and never upscaled. The
    // size steps like a picture's, so a scale tween re-lays the text only when it crosses a step.
    double textScale(const Matrix& m) const {
        const double base = pixelScale();
        const double onScreen = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        if (!std::isfinite(onScreen) || onScreen <= base * (1 + kStepSlack)) return base;
        double scale = base;
        while (scale < onScreen * (1 - kStepSlack) && scale < base * 8) scale *= kSizeStep;
        return scale;
    }

    void drawCpuPixels(const DisplayObject& obj, const Matrix& m, const Look& look) {
        const double scale = obj.kind() == DisplayObject::Kind::Text ? textScale(m) : pixelScale();
        const render::CpuPixels px = render::cpuPixels(obj, scale);
        if (!px.pixmap || px.pixmap->empty()) return;
        bool fresh = false;
        ObjectTexture& e = objectEntry(cpuTextures, obj, fresh);
        const bool oneChangeBehind = !fresh && e.tex && e.source == px.source && e.scale == scale &&
                                     e.w == px.pixmap->width && e.h == px.pixmap->height &&
                                     px.version == e.version + 1 && !px.changed.empty();
        if (oneChangeBehind) {
            // Only the box the change touched goes to the texture.
            const SDL_Rect box{static_cast<int>(px.changed.x), static_cast<int>(px.changed.y),
                               static_cast<int>(px.changed.w), static_cast<int>(px.changed.h)};
            const uint32_t* first =
                px.pixmap->pixels.data() + static_cast<size_t>(box.y) * px.pixmap->width + box.x;
            SDL_UpdateTexture(e.tex.get(), &box, first, px.pixmap->width * 4);
            e.version = px.version;
            ++stats.uploads;
        } else if (fresh || !e.tex || e.version != px.version || e.source != px.source || e.scale != scale) {
            upload(e, *px.pixmap);
            e.version = px.version;
            e.source = px.source;
            e.scale = scale;
            ++stats.uploads;
        }
        // A bitmap without transparency is opaque everywhere: drawn straight, like an opaque picture.
        const bool opaque = obj.kind() == DisplayObject::Kind::Bitmap &&
                            !static_cast<const Bitmap&>(obj).bitmapData()->transparent();
        if (e.tex) drawTexture(e.tex.get(), px.local, m, look, opaque);
    }

    // ---- filters --------------------------------------------------------------------------------------

    // What the filtered picture of `root` depends on: everything in its subtree except the root's own
    // position and alpha, which are applied when the cached picture is drawn.
    void sign(Signature& s, const DisplayObject& obj, bool isRoot) {
        s.add(&obj);
        s.add(static_cast<uint64_t>(obj.kind()));
        s.add(obj.contentVersion());
        if (!isRoot) {
            const Matrix l = obj.localMatrix();
            for (const double v : {l.a, l.b, l.c, l.d, l.tx, l.ty, obj.alpha()}) s.add(v);
            s.add(static_cast<uint64_t>(obj.visible()) | static_cast<uint64_t>(obj.isMask()) << 1);
            if (!obj.visible() || obj.isMask()) return;
            const ColorTransform& ct = obj.colorTransform();
            for (const double v :
                 {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                  ct.greenOffset, ct.blueOffset, ct.alphaOffset})
                s.add(v);
            // A masked child inside: its mask's place on the stage counts.
            if (const auto& mk = obj.mask()) {
                sign(s, *mk, true);
                const Matrix mm = mk->concatenatedMatrix();
                for (const double v : {mm.a, mm.b, mm.c, mm.d, mm.tx, mm.ty}) s.add(v);
            }
        }
        for (const auto& f : obj.filters()) {
            s.add(static_cast<uint64_t>(f.type));
            s.add(static_cast<uint64_t>(f.color));
            for (const double v : {f.alpha, f.blurX, f.blurY, f.strength, f.distance, f.angleDeg}) s.add(v);
            s.add(static_cast<uint64_t>(f.quality * 4 + f.inner * 2 + f.knockout));
        }
        switch (obj.kind()) {
            case DisplayObject::Kind::Clip:
                s.add(static_cast<uint64_t>(static_cast<const Clip&>(obj).currentFrame()));
                [[fallthrough]];
            case DisplayObject::Kind::Container: {
                const Container* c = containerOf(obj);
                if (!c) break;
                s.add(static_cast<uint64_t>(c->numChildren()));
                for (size_t i = 0, n = c->numChildren(); i < n; ++i) {
                    if (const auto child = c->childAt(i)) sign(s, *child, false);
                }
                break;
            }
            case DisplayObject::Kind::Text:
            case DisplayObject::Kind::Bitmap: {
                const render::CpuPixels px = render::cpuPixels(obj, pixelScale());
                s.add(px.version);
                s.add(px.source);
                break;
            }
            case DisplayObject::Kind::Shape:
                s.add(static_cast<uint64_t>(static_cast<const Shape&>(obj).argb()));
                break;
            case DisplayObject::Kind::Picture:
                break;  // its id and size never change
        }
    }

    // Filters, a mask, or a colour transform that modulation cannot draw: the subtree is drawn offscreen,
    // its pixels worked on the CPU (colour transform, then mask, then filters) and the result cached until
    // the subtree's signature moves.
    void drawEffected(const DisplayObject& obj, const Matrix& m, const Look& look) {
        const DisplayObject* mask = obj.mask().get();
        // Without a mask the subtree is drawn about the origin with the object's own rotation and scale and
        // the translation is applied at the end, so that moving the object keeps its cached picture. A mask
        // stands where it stands on the stage, so then the picture is made where it is shown.
        const Matrix placed = mask ? m : Matrix{m.a, m.b, m.c, m.d, 0, 0};
        Rect box = placed.map(obj.localBounds());
        Matrix maskMatrix;
        if (mask) {
            maskMatrix = Matrix{sx, 0, 0, sy, 0, 0} * mask->concatenatedMatrix();
            if (!finite(maskMatrix)) return;
            box = intersection(box, maskMatrix.map(mask->localBounds()));
        }
        if (box.empty()) return;
        const double left = std::floor(box.x), top = std::floor(box.y);
        const int w = static_cast<int>(std::min<double>(kMaxTextureSide, std::ceil(box.right()) - left));
        const int h = static_cast<int>(std::min<double>(kMaxTextureSide, std::ceil(box.bottom()) - top));
        if (w <= 0 || h <= 0) return;

        Signature s;
        sign(s, obj, true);
        const uint64_t content = s.h;
        for (const double v : {placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty, pixelScale()})
            s.add(v);
        if (mask) {
            sign(s, *mask, true);
            for (const double v :
                 {maskMatrix.a, maskMatrix.b, maskMatrix.c, maskMatrix.d, maskMatrix.tx, maskMatrix.ty})
                s.add(v);
        }

        const ColorTransform& ct = obj.colorTransform();
        const bool cpuColour = !ct.scalesDownOnly();
        if (cpuColour) {
            for (const double v :
                 {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                  ct.greenOffset, ct.blueOffset, ct.alphaOffset})
                s.add(v);
        }
        bool fresh = false;
        ObjectTexture& e = objectEntry(filterTextures, obj, fresh);
        if (e.seenFrame != frame) {
            e.seenBefore = e.seen;
            e.seen = s.h;
            e.seenFrame = frame;
        }
        // While only its scale is changing (a zoom, a pop-in), the filtered picture made before is drawn
        // scaled instead of being filtered again each frame; once the object rests, it is made exactly for
        // its size again, so what stands still looks as it always did.
        double kx = 1, ky = 1;
        const bool changing = e.seenBefore != s.h;
        if (!fresh && e.tex && e.version != s.h && changing && !mask && offscreenDepth == 0 &&
            e.content == content && scaledFrom(e, placed, kx, ky)) {
            drawFilterTexture(e, m, look, kx, ky);
            return;
        }
        if (fresh || !e.tex || e.version != s.h) {
            const Matrix toPixels{placed.a, placed.b, placed.c, placed.d, placed.tx - left, placed.ty - top};
            Pixmap pixels = drawOffscreen(obj, toPixels, w, h);
            if (cpuColour) {
                for (uint32_t& p : pixels.pixels) p = ct.apply(p);
            }
            if (mask && !pixels.empty()) {
                const Matrix m2{maskMatrix.a, maskMatrix.b,         maskMatrix.c,
                                maskMatrix.d, maskMatrix.tx - left, maskMatrix.ty - top};
                const Pixmap cover = drawOffscreen(*mask, m2, w, h);
                applyCover(pixels, cover);
            }
            int padL = 0, padT = 0;
            Pixmap out = obj.filters().empty()
                             ? std::move(pixels)
                             : render::filtered(pixels, obj.filters(), pixelScale(), &padL, &padT);
            if (!obj.filters().empty()) ++stats.filterPasses;
            e.version = s.h;
            if (out.empty()) {
                e.tex.reset();
                return;
            }
            upload(e, out);
            e.offsetX = static_cast<float>(left - padL - placed.tx);
            e.offsetY = static_cast<float>(top - padT - placed.ty);
            e.content = content;
            e.madeA = placed.a;
            e.madeB = placed.b;
            e.madeC = placed.c;
            e.madeD = placed.d;
        }
        if (!e.tex) return;
        drawFilterTexture(e, m, look, 1, 1);
    }

    // Whether `placed` is the transform the texture was made with, scaled about the origin by (kx, ky)
    // within one size step either way: per axis for an unturned object, evenly for a turned one.
    static bool scaledFrom(const ObjectTexture& e, const Matrix& placed, double& kx, double& ky) {
        const auto near = [](double x, double y) {
            return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y));
        };
        if (e.madeB == 0 && e.madeC == 0 && placed.b == 0 && placed.c == 0) {
            if (e.madeA == 0 || e.madeD == 0) return false;
            kx = placed.a / e.madeA;
            ky = placed.d / e.madeD;
        } else {
            const double made = std::hypot(e.madeA, e.madeB), now = std::hypot(placed.a, placed.b);
            if (made <= 0) return false;
            kx = ky = now / made;
            if (!near(placed.a, e.madeA * kx) || !near(placed.b, e.madeB * kx) ||
                !near(placed.c, e.madeC * kx) || !near(placed.d, e.madeD * kx))
                return false;
        }
        const auto inStep = [](double k) { return k >= 1 / kFilterReuseStep && k <= kFilterReuseStep; };
        return inStep(kx) && inStep(ky);
    }

    void drawFilterTexture(const ObjectTexture& e, const Matrix& m, const Look& look, double kx, double ky) {
        const SDL_FRect dst{static_cast<float>(m.tx + e.offsetX * kx),
                            static_cast<float>(m.ty + e.offsetY * ky), static_cast<float>(e.w * kx),
                            static_cast<float>(e.h * ky)};
        const uint8_t a = toByte(look.alpha);
        SDL_SetTextureAlphaMod(e.tex.get(), a);
        SDL_SetTextureColorMod(e.tex.get(), toByte(look.r), toByte(look.g), toByte(look.b));
        SDL_RenderCopyF(sdl, e.tex.get(), nullptr, &dst);
        ++stats.copies;
        if (recorder) recorder->push_back({e.tex.get(), dst.x, dst.y, dst.w, dst.h, 0, 0, 0, false, a});
    }

    // Each pixel keeps as much of its alpha as the mask's pixel there has; a mask picture of a different
    // size (none could be made) hides everything.
    static void applyCover(Pixmap& pixels, const Pixmap& cover) {
        const bool same = cover.width == pixels.width && cover.height == pixels.height;
        for (size_t i = 0; i < pixels.pixels.size(); ++i) {
            const uint32_t p = pixels.pixels[i];
            const uint32_t k = same ? cover.pixels[i] >> 24 : 0;
            const uint32_t a = ((p >> 24) * k + 127) / 255;
            pixels.pixels[i] = (a << 24) | (p & 0xFFFFFFu);
        }
    }

    static Rect intersection(const Rect& a, const Rect& b) {
        if (a.empty() || b.empty()) return {};
        const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        const double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
        return r > l && bt > t ? Rect{l, t, r - l, bt - t} : Rect{};
    }

    // The subtree of `obj` (without its filters, at full alpha) drawn with `m` into a w by h picture.
    Pixmap drawOffscreen(const DisplayObject& obj, const Matrix& m, int w, int h) {
        if (offscreens.size() <= offscreenDepth) offscreens.resize(offscreenDepth + 1);
        Offscreen& target = offscreens[offscreenDepth];
        if (!target.tex || target.w < w || target.h < h) {
            target.w = std::max(target.w, w);
            target.h = std::max(target.h, h);
            target.tex.reset(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                               target.w, target.h));
            if (!target.tex) {
                log(std::string("[Renderer] no offscreen target: ") + SDL_GetError());
                return {};
            }
        }
        SDL_Texture* previous = SDL_GetRenderTarget(sdl);
        if (SDL_SetRenderTarget(sdl, target.tex.get()) != 0) {
            log(std::string("[Renderer] cannot draw offscreen: ") + SDL_GetError());
            target.tex.reset();
            return {};
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        ++offscreenDepth;
        // An offscreen picture is cached: it must have every picture in it, so they are made at once.
        const bool wasCollecting = collecting;
        collecting = false;
        drawContent(obj, m, Look{});
        collecting = wasCollecting;
        --offscreenDepth;
        Pixmap pm(w, h);
        const SDL_Rect area{0, 0, w, h};
        SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_ARGB8888, pm.pixels.data(), w * 4);
        SDL_SetRenderTarget(sdl, previous);
        // Blending onto transparent black leaves colours multiplied by their coverage; undo it so the
        // filters and the final blend see straight colours.
        for (uint32_t& p : pm.pixels) {
            const uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            const auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
        return pm;
    }

    // ---- cache upkeep ---------------------------------------------------------------------------------

    void sweep(bool full) {
        const auto stale = [this, full](const ObjectTexture& e) {
            return e.owner.expired() || (full && frame - e.lastUsed > kSweepAge);
        };
        std::erase_if(cpuTextures, [&](const auto& kv) { return stale(kv.second); });
        std::erase_if(filterTextures, [&](const auto& kv) { return stale(kv.second); });
        const size_t before = textureBytes;
        for (auto& [id, pic] : pictures) {
            if (pic.counted && pic.use.use_count() <= 1 && !pic.pinned()) {
                // No instance of the picture is left (only the library's own reference): a removed step's
                // art goes with it, and is read again should it come back.
                for (const auto& sized : pic.sizes) textureBytes -= sized.bytes;
                const uint64_t generation = pic.generation + 1;
                pic = PictureEntry{};
                pic.generation = generation;
                continue;
            }
            if (!full || pic.pinned()) continue;
            // Keep the size used last even when unused for a while: the picture is likely to come back.
            uint64_t latest = 0;
            for (const auto& sized : pic.sizes) latest = std::max(latest, sized.lastUsed);
            std::erase_if(pic.sizes, [this, latest](const PictureEntry::Sized& sized) {
                const bool drop = sized.lastUsed < latest && frame - sized.lastUsed > kSweepAge;
                if (drop) textureBytes -= sized.bytes;
                return drop;
            });
        }
        if (textureBytes > pictureBudget) evictLeastRecentlyUsed();
        if (before - textureBytes >= kTrimAfterBytes) returnFreeMemory();
    }

    // Over the budget: the textures drawn longest ago go until it holds (never one drawn this frame).
    void evictLeastRecentlyUsed() {
        struct Use {
            uint64_t lastUsed;
            PictureEntry* entry;
            int step;
        };
        std::vector<Use> uses;
        for (auto& [id, pic] : pictures) {
            if (pic.pinned()) continue;  // made for the screen that is coming
            for (const auto& sized : pic.sizes) {
                if (sized.lastUsed < frame) uses.push_back({sized.lastUsed, &pic, sized.step});
            }
        }
        std::sort(uses.begin(), uses.end(),
                  [](const Use& a, const Use& b) { return a.lastUsed < b.lastUsed; });
        for (const Use& u : uses) {
            if (textureBytes <= pictureBudget) break;
            std::erase_if(u.entry->sizes, [&](const PictureEntry::Sized& sized) {
                const bool drop = sized.step == u.step;
                if (drop) textureBytes -= sized.bytes;
                return drop;
            });
        }
    }
};

class Renderer::Painter : public ObjectPainter {
  public:
    explicit Painter(Impl& impl) : impl_(impl) {}
    Pixmap paint(const DisplayObject& obj, const Matrix& m, int width, int height) override {
        if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide || !finite(m)) {
            log("[Renderer] cannot draw '" + obj.name() + "' into a " + std::to_string(width) + " by " +
                std::to_string(height) + " picture");
            return {};
        }
        return impl_.drawOffscreen(obj, m, width, height);
    }
    uint32_t background() const override { return impl_.background; }
    std::shared_ptr<const void> prepare(const DisplayObject& obj, const Matrix& parentToStage) override {
        return impl_.prepare(obj, parentToStage);
    }

  private:
    Impl& impl_;
};

Renderer::Renderer(SDL_Renderer* sdl, std::string picturesDir, int outputWidth, int outputHeight)
    : impl_(std::make_unique<Impl>(sdl, std::move(picturesDir), outputWidth, outputHeight)),
      painter_(std::make_shared<Painter>(*impl_)) {}

ObjectPainter& Renderer::painter() { return *painter_; }

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int width, int height) { impl_->resize(width, height); }
int Renderer::outputWidth() const { return impl_->outW; }
int Renderer::outputHeight() const { return impl_->outH; }
double Renderer::scaleX() const { return impl_->sx; }
double Renderer::scaleY() const { return impl_->sy; }
void Renderer::setBackground(uint32_t rgb) { impl_->background = rgb; }
const RenderStats& Renderer::lastFrame() const { return impl_->stats; }
void Renderer::recordCopies(std::vector<CopyRecord>* sink) { impl_->recorder = sink; }

void Renderer::setPictureBudget(size_t bytes) { impl_->pictureBudget = bytes; }
size_t Renderer::pictureBytes() const { return impl_->textureBytes; }

std::shared_ptr<const void> Renderer::prepare(const DisplayObject& obj, const Matrix& parentToStage) {
    return impl_->prepare(obj, parentToStage);
}

void Renderer::finishPreparing() { impl_->finishPrepared(); }

size_t Renderer::preparing() const {
    size_t n = 0;
    for (const auto& b : impl_->batches) n += b->jobs.size();
    return n;
}

bool Renderer::preparedReady() const {
    return std::all_of(impl_->batches.begin(), impl_->batches.end(),
                       [](const std::unique_ptr<PrepareBatch>& b) { return b->done(); });
}

size_t Renderer::cachedTextures() const {
    size_t n = impl_->cpuTextures.size() + impl_->filterTextures.size();
    for (const auto& [id, pic] : impl_->pictures) n += pic.sizes.size();
    return n;
}

void Renderer::draw(const Stage& stage) {
    Impl& d = *impl_;
    stage.setPainter(painter_);
    ++d.frame;
    d.stats = {};
    // Pictures made ahead that are ready become textures now; the others go on being made meanwhile.
    if (!d.batches.empty()) d.adoptPrepared();
    d.clear();
    const Matrix toOutput{d.sx, 0, 0, d.sy, 0, 0};
    const size_t recorded = d.recorder ? d.recorder->size() : 0;
    const auto walk = [&] {
        d.cover = nullptr;
        d.findCover(stage, toOutput);
        d.covered = d.cover != nullptr;
        d.drawNode(stage, toOutput, Look{});
        d.covered = false;
        d.cover = nullptr;
    };
    d.collecting = true;
    walk();
    d.collecting = false;
    if (!d.jobs.empty()) {
        // Pictures were missing: they are made together, and the frame drawn again with them.
        d.rasteriseJobs();
        if (d.recorder) d.recorder->resize(recorded);
        d.stats.copies = d.stats.geometry = d.stats.fills = d.stats.culled = 0;
        d.clear();
        walk();
    }
    if (d.frame % kReleaseEvery == 0) d.sweep(d.frame % kSweepEvery == 0);
}

Pixmap Renderer::capture() const {
    Pixmap pm(impl_->outW, impl_->outH);
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pm.pixels.data(), pm.width * 4) !=
        0) {
        log(std::string("[Renderer] cannot read the output: ") + SDL_GetError());
        return {};
    }
    return pm;
}

bool Renderer::savePng(const std::string& path) const {
    const Pixmap pm = capture();
    return !pm.empty() && savePixmapPng(pm, path);
}

bool savePixmapPng(const Pixmap& pm, const std::string& path) {
    if (pm.empty()) {
        log("[Renderer] nothing to save to " + path);
        return false;
    }
    // The surface only borrows the pixels for the write.
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pm.pixels.data()), pm.width, pm.height, 32,
                                           pm.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) {
        log(std::string("[Renderer] cannot save ") + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!ok) log(std::string("[Renderer] cannot save ") + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace stage
