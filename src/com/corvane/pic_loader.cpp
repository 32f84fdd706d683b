#include "com/corvane/pic_loader.h"

#include <algorithm>
#include <span>

#include "base/log.h"
#include "platform/storage.h"
#include "stage/bitmap.h"
#include "stage/content/library.h"
#include "stage/event.h"
#include "stage/image_codec.h"
#include "stage/picture.h"

namespace com::corvane {

const std::map<std::string, std::string>& PicLoader::builtIns() {
    static const std::map<std::string, std::string> pics{
        {"frame_default_150", "corvane/DsIntrsFrame150"},
        {"frame_default_177", "corvane/DsIntrsFrame177"},
        {"close_default_150", "corvane/DsIntrsBtnClose150"},
        {"close_default_177", "corvane/DsIntrsBtnClose177"},
        {"ads_default", "corvane/DsIntrsADS"},
    };
    return pics;
}

PicLoader::PicLoader(Deps deps, bool externalWrite) : deps_(deps), externalWrite_(externalWrite) {
    for (const auto& [name, picture] : builtIns()) {
        Pic p{.libraryPicture = picture, .width = 100, .height = 100};
        if (deps_.library) {
            const auto info = deps_.library->picture(picture);
            if (info.found) {
                p.width = info.width;
                p.height = info.height;
            }
        }
        memory_[name] = p;
    }
}

PicLoader::~PicLoader() {
    if (!deps_.http) return;
    for (const Entry& e : queue_)
        if (e.request) deps_.http->cancel(e.request);
}

void PicLoader::attach(stage::EventDispatcher& stage) {
    std::weak_ptr<int> alive = token_;
    stage.addListener(stage::events::ENTER_FRAME, token_, "PicLoader.ef", [this, alive](stage::Event&) {
        if (alive.lock()) ef();
    });
}

std::string PicLoader::fileName(const std::string& picUrl) {
    std::string n = picUrl;
    std::replace(n.begin(), n.end(), ':', '@');
    std::replace(n.begin(), n.end(), '/', '#');
    std::replace(n.begin(), n.end(), '.', '$');
    return n;
}

bool PicLoader::diskSafe(const std::string& name) {
    if (name.empty() || name.size() > kMaxFileName) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || std::string_view("\\?*%<>|\"").find(c) != std::string_view::npos;
    });
}

std::string PicLoader::filePath(const std::string& picUrl) const {
    return std::string(kCacheFolder) + "/" + fileName(picUrl);
}

std::optional<int> PicLoader::tries(const std::string& picUrl) const {
    for (const Entry& e : queue_)
        if (e.picUrl == picUrl) return e.loadTry;
    return std::nullopt;
}

void PicLoader::replaceBmd(const std::shared_ptr<stage::Container>& slot, double bw, double bh,
                           const std::string& picUrl) {
    if (!slot || picUrl.empty()) return;
    if (auto it = memory_.find(picUrl); it != memory_.end()) {
        show(*slot, it->second, bw, bh);
        return;
    }
    sizes_[slot.get()] = {bw, bh};
    auto& list = waiting_[picUrl];
    const bool there =
        std::any_of(list.begin(), list.end(), [&](const SlotRef& s) { return s.lock() == slot; });
    if (!there) list.push_back(slot);
    tryLoadFromDisk(picUrl);
}

std::shared_ptr<stage::BitmapData> PicLoader::decodePicture(const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    stage::Pixmap px = stage::decodeImage(std::span<const uint8_t>(data, bytes.size()));
    if (px.empty()) return nullptr;
    if (px.width > kMaxSide || px.height > kMaxSide) {
        base::log("[PicLoader] a picture of " + std::to_string(px.width) + " x " + std::to_string(px.height) +
                  " is bigger than the kit allows; not shown");
        return nullptr;
    }
    return std::make_shared<stage::BitmapData>(std::move(px), true);
}

std::optional<PicLoader::Pic> PicLoader::decode(const std::string& bytes) const {
    auto bmp = decodePicture(bytes);
    if (!bmp) return std::nullopt;
    return Pic{.bitmap = bmp,
               .width = static_cast<double>(bmp->width()),
               .height = static_cast<double>(bmp->height())};
}

void PicLoader::tryLoadFromDisk(const std::string& name) {
    const std::string file = fileName(name);
    if (deps_.storage && diskSafe(file)) {
        const auto folder =
            externalWrite_ ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
        if (auto bytes = deps_.storage->readFile(folder, filePath(name)); bytes && !bytes->empty()) {
            if (auto pic = decode(*bytes)) {
                memory_[name] = std::move(*pic);
                dispatchLoadEvent(name);
                return;
            }
            // A file that is no picture (cut short, or not ours): download it anew, which replaces it.
            base::log("[PicLoader] the cached file of a kit picture cannot be read; downloading it again");
        }
    }
    startURL(name);
}

void PicLoader::startURL(const std::string& picUrl) {
    for (const Entry& e : queue_)
        if (e.picUrl == picUrl) return;
    queue_.push_back({.picUrl = picUrl});
}

void PicLoader::ef() {
    for (size_t i = queue_.size(); i-- > 0;) {
        Entry& e = queue_[i];
        if (e.loaded) {
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (--e.loadTimer > 0) continue;
        ++e.loadTry;
        if (e.loadTry > LOADER_MAX_TRY) {
            if (e.request && deps_.http) deps_.http->cancel(e.request);
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        e.loadTimer = e.loadTry * LOADER_DELAY;
        startLoadPic(e);
    }
}

void PicLoader::startLoadPic(Entry& e) {
    if (!deps_.http) return;
    // The try in flight, if any, is restarted rather than run beside a new one.
    if (e.request) deps_.http->cancel(e.request);
    platform::HttpOptions o;
    o.maxBytes = kMaxDownloadBytes;
    std::weak_ptr<int> alive = token_;
    const std::string url = e.picUrl;
    e.request = deps_.http->get(
        url,
        [this, alive, url](const platform::HttpResult& r) {
            if (alive.lock()) picLoadedFromServer(url, r);
        },
        o);
}

void PicLoader::picLoadedFromServer(const std::string& picUrl, const platform::HttpResult& r) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.picUrl == picUrl; });
    if (it == queue_.end()) return;
    it->request = 0;
    if (!r.ok) return;  // the next try comes by the timer
    auto pic = decode(r.body);
    if (!pic) return;  // no picture: a failed try
    memory_[picUrl] = std::move(*pic);
    saveBmd(picUrl, r.body);
    it->loaded = true;
    dispatchLoadEvent(picUrl);
}

void PicLoader::saveBmd(const std::string& picUrl, const std::string& bytes) {
    if (!deps_.storage || !diskSafe(fileName(picUrl))) return;
    const auto folder =
        externalWrite_ ? platform::Storage::Folder::Documents : platform::Storage::Folder::App;
    // A failed write only costs a download in a later run.
    deps_.storage->writeFile(folder, filePath(picUrl), bytes);
}

void PicLoader::dispatchLoadEvent(const std::string& name) {
    auto node = waiting_.extract(name);
    if (node.empty()) return;
    const Pic& pic = memory_.at(name);
    auto& list = node.mapped();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto slot = it->lock();
        if (!slot) continue;
        double bw = -2, bh = -2;  // -2: keep the size the slot shows now
        if (auto s = sizes_.find(slot.get()); s != sizes_.end()) {
            std::tie(bw, bh) = s->second;
            sizes_.erase(s);
        }
        show(*slot, pic, bw, bh);
    }
}

void PicLoader::show(stage::Container& slot, const Pic& pic, double bw, double bh) {
    double keepW = -1, keepH = -1;
    if (slot.numChildren() > 0) {
        const auto old = slot.childAt(0);
        keepW = old->width();
        keepH = old->height();
    }
    slot.removeChildren();
    stage::DisplayObjectPtr child;
    if (pic.bitmap)
        child = stage::DisplayObject::create<stage::Bitmap>(pic.bitmap, true);
    else
        child = stage::DisplayObject::create<stage::Picture>(pic.libraryPicture, pic.width, pic.height);
    child->setName("pic");
    const auto side = [](double want, double keep, double own) {
        if (want == -2) want = keep;
        return want >= 0 && own > 0 ? want / own : 1.0;
    };
    child->setScaleX(side(bw, keepW, pic.width));
    child->setScaleY(side(bh, keepH, pic.height));
    slot.addChild(child);
}

}  // namespace com::corvane
