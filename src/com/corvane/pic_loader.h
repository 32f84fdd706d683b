// The pictures of the kit's interstitial: five built-in ones by name, and pictures named by URL in the
// interstitial template, downloaded, kept in memory for the run and stored on disk for later runs.
//
// A request names a slot (a container of the interstitial's view), a size and a picture. The slot shows the
// picture at once when it is in memory, else as soon as it is read from disk or downloaded. Downloads wait in
// a queue driven by the stage's frames: a failed picture is tried again with a growing wait (tries start at
// ticks 1, 61, 181, 361 and 601 after queueing) and given up at tick 901; a later request starts anew.
//
// Disk files: the URL with ":" -> "@", "/" -> "#", "." -> "$" names the file (older runs wrote these names,
// so the mapping stays). The bytes are stored exactly as the server sent them, so a PNG keeps its
// transparency; files written as JPEG by older runs still load, the decoder tells the formats apart. A mapped
// name longer than 255 bytes or holding a character a file system may treat specially is never read or
// written: that picture is only downloaded.
//
// Pictures are always drawn scaled into their slot; a decoded picture wider or higher than kMaxSide (or
// bigger than the download cap) counts as a failed load, so a server can never make the game allocate without
// bound.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http.h"
#include "stage/bitmap_data.h"
#include "stage/container.h"

namespace platform {
class Storage;
}
namespace stage {
class Library;
}

namespace com::corvane {

class PicLoader {
  public:
    static constexpr int LOADER_DELAY = 60;   // frames added to the wait for each try made
    static constexpr int LOADER_MAX_TRY = 5;  // tries per download
    static constexpr int kMaxSide = 2048;     // decoded pictures bigger than this are refused
    static constexpr size_t kMaxDownloadBytes = 4u << 20;
    static constexpr size_t kMaxFileName = 255;
    static constexpr const char* kCacheFolder = "corvane/interstitialAds/images";

    // The built-in pictures: name -> library picture.
    static const std::map<std::string, std::string>& builtIns();

    struct Deps {
        platform::Http* http = nullptr;
        platform::Storage* storage = nullptr;
        // Sizes of the built-in pictures; null: they are shown at 100 by 100.
        const stage::Library* library = nullptr;
    };
    // `externalWrite`: the interstitial's write probe succeeded, so the cache lives under the documents
    // folder; else under the app's own folder.
    PicLoader(Deps deps, bool externalWrite);
    ~PicLoader();
    PicLoader(const PicLoader&) = delete;
    PicLoader& operator=(const PicLoader&) = delete;

    // Shows picture `picUrl` in `slot` at bw by bh (-1: that side keeps the picture's own size). An empty
    // name does nothing. A slot holds one picture: a later arrival replaces it.
    void replaceBmd(const std::shared_ptr<stage::Container>& slot, double bw, double bh,
                    const std::string& picUrl);

    // One frame of the download queue. attach() runs it on each of the dispatcher's enterFrame (the stage).
    void ef();
    void attach(stage::EventDispatcher& stage);

    // The disk file name of a URL, and whether it may be used on disk.
    static std::string fileName(const std::string& picUrl);
    static bool diskSafe(const std::string& name);

    // Downloaded bytes as a picture the kit may show: null when they are none or it is over the caps.
    static std::shared_ptr<stage::BitmapData> decodePicture(const std::string& bytes);

    // State, as tests read it.
    bool inMemory(const std::string& name) const { return memory_.contains(name); }
    size_t queued() const { return queue_.size(); }
    std::optional<int> tries(const std::string& picUrl) const;
    platform::Storage* storage() const { return deps_.storage; }
    std::string filePath(const std::string& picUrl) const;

  private:
    struct Pic {
        std::shared_ptr<stage::BitmapData> bitmap;  // downloaded or read from disk
        std::string libraryPicture;                 // built-in
        double width = 0, height = 0;
    };
    struct Entry {
        std::string picUrl;
        bool loaded = false;
        int loadTimer = 0;
        int loadTry = 0;
        platform::Http::RequestId request = 0;  // the try in flight, 0 when none
    };
    using SlotRef = std::weak_ptr<stage::Container>;

    void tryLoadFromDisk(const std::string& name);
    void startURL(const std::string& picUrl);
    void startLoadPic(Entry& e);
    void picLoadedFromServer(const std::string& picUrl, const platform::HttpResult& r);
    void dispatchLoadEvent(const std::string& name);
    void saveBmd(const std::string& picUrl, const std::string& bytes);
    static void show(stage::Container& slot, const Pic& pic, double bw, double bh);
    std::optional<Pic> decode(const std::string& bytes) const;

    Deps deps_;
    bool externalWrite_;
    std::map<std::string, Pic> memory_;
    std::map<std::string, std::vector<SlotRef>> waiting_;
    std::map<const stage::Container*, std::pair<double, double>> sizes_;
    std::vector<Entry> queue_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace com::corvane
