#include "stage/render/cpu_pixels.h"

// Text fields, bitmaps and filters are built beside the renderer; each is drawn as soon as it is part of the
// build.
#if __has_include("stage/text/text_field.h")
#include "stage/text/text_field.h"
#define STAGE_RENDER_HAS_TEXT 1
#endif
#if __has_include("stage/bitmap.h")
#include "stage/bitmap.h"
#define STAGE_RENDER_HAS_BITMAP 1
#endif
#if __has_include("stage/filters.h")
#include "stage/filters.h"
#define STAGE_RENDER_HAS_FILTERS 1
#endif

namespace stage::render {

CpuPixels cpuPixels(const DisplayObject& obj, double scale) {
    CpuPixels out;
#ifdef STAGE_RENDER_HAS_TEXT
    if (obj.kind() == DisplayObject::Kind::Text) {
        const auto& field = static_cast<const TextField&>(obj);
        const Pixmap& pm = field.render(scale);
        if (pm.empty() || scale <= 0) return out;
        out.pixmap = &pm;
        out.local = {0, 0, pm.width / scale, pm.height / scale};
        out.version = obj.contentVersion();
        return out;
    }
#endif
#ifdef STAGE_RENDER_HAS_BITMAP
    if (obj.kind() == DisplayObject::Kind::Bitmap) {
        const auto& data = static_cast<const Bitmap&>(obj).bitmapData();
        if (!data || data->pixels().empty()) return out;
        const Pixmap& pm = data->pixels();
        out.pixmap = &pm;
        out.local = {0, 0, static_cast<double>(pm.width), static_cast<double>(pm.height)};
        out.version = data->version();
        out.source = data.get();
        return out;
    }
#endif
    (void)obj;
    (void)scale;
    return out;
}

Pixmap filtered(const Pixmap& src, const std::vector<Filter>& filters, double scale, int* padLeft,
                int* padTop) {
#ifdef STAGE_RENDER_HAS_FILTERS
    return applyFilters(src, filters, scale, padLeft, padTop);
#else
    (void)filters;
    (void)scale;
    if (padLeft) *padLeft = 0;
    if (padTop) *padTop = 0;
    return src;
#endif
}

}  // namespace stage::render
