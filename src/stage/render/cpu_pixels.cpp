/*
 * Picks the CPU pixels behind a display object by its kind, and hands filter work to applyFilters.
 * The result only borrows its pixmap from the text field or bitmap data, so it must be used while
 * that owner still holds those pixels.
 */
#include "stage/render/cpu_pixels.h"

#include "stage/bitmap.h"
#include "stage/filters.h"
#include "stage/text/text_field.h"

namespace stage::render {

CpuPixels cpuPixels(const DisplayObject& obj, double scale) {
    CpuPixels out;
    if (obj.kind() == DisplayObject::Kind::Text) {
        if (scale <= 0) return out;
        const Pixmap& pm = static_cast<const TextField&>(obj).render(scale);
        if (pm.empty()) return out;
        out.pixmap = &pm;
        // Dividing by the scale gives the object's own units: 300 pixels made at scale 1.5 span
        // 200.
        out.local = {0, 0, pm.width / scale, pm.height / scale};
        out.version = obj.contentVersion();
    } else if (obj.kind() == DisplayObject::Kind::Bitmap) {
        const auto& data = static_cast<const Bitmap&>(obj).bitmapData();
        if (!data || data->pixels().empty()) return out;
        const Pixmap& pm = data->pixels();
        out.pixmap = &pm;
        out.local = {0, 0, static_cast<double>(pm.width), static_cast<double>(pm.height)};
        out.version = data->version();
        // The data's address tells a swapped-in bitmap from the previous one even when their
        // versions are equal.
        out.source = data.get();
        out.changed = data->lastChange();
    }
    return out;
}

Pixmap filtered(const Pixmap& src, const std::vector<Filter>& filters, double scale, int* padLeft,
                int* padTop) {
    return applyFilters(src, filters, scale, padLeft, padTop);
}

}  // namespace stage::render
