/*
 * Maps the picture names a script uses to library pictures with their sizes, and makes clips for
 * the known vector names. The picture table is filled once, when the registry is built for a
 * library, and lookups then only read it.
 */
#include "com/privacy/elements/cor_pic_base.h"

#include "com/privacy/ctrl_eu.h"

namespace com::privacy {
namespace {

struct Builtin {
    const char* name;
    const char* pictureId;
};
constexpr Builtin kPictures[] = {
    {"BmpBgDark", "privacy/bg_dark"},     {"BmpBgHoney", "privacy/bg_honey"},
    {"BmpBtnHoney", "privacy/btn_honey"}, {"BmpFlagUp", "privacy/flag_up"},
    {"BmpFlagDown", "privacy/flag_down"},
};

}  // namespace

// A change of library destroys the old registry, so callers should not keep the reference across
// one.
CorPicBase& CorPicBase::INS() {
    static std::unique_ptr<CorPicBase> registry;
    auto ctrl = CtrlEU::INS();
    const stage::Library* library = ctrl ? ctrl->context().library : nullptr;
    // One registry per library: tests build interpreters on libraries of their own.
    if (!registry || registry->library_ != library) registry = std::make_unique<CorPicBase>(library);
    return *registry;
}

CorPicBase::CorPicBase(const stage::Library* library) : library_(library) {
    for (const auto& b : kPictures) {
        PicData data{b.pictureId, 0, 0};
        // Without a library the names are still known, with a size of 0 by 0.
        if (library_) {
            const auto info = library_->picture(b.pictureId);
            data.width = info.width;
            data.height = info.height;
        }
        pics_.emplace(b.name, data);
    }
}

std::optional<PicData> CorPicBase::getPic(const std::string& name) const {
    const auto it = pics_.find(name);
    if (it == pics_.end()) return std::nullopt;
    return it->second;
}

bool CorPicBase::isVectorName(const std::string& name) { return name == "VecBgHoney" || name == "VecBgBlue"; }

// Null means an unknown name; a known name that the library lacks gives an empty clip.
stage::ClipPtr CorPicBase::getVec(const std::string& name) const {
    if (!isVectorName(name)) return nullptr;
    if (library_ && library_->has(name)) return library_->create(name);
    return stage::DisplayObject::create<stage::Clip>();
}

}  // namespace com::privacy
