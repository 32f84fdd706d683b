// The content check: the real assets load cleanly and hold together. Run it after every edit of
// assets/library or assets/pictures; a failure names the symbol, the frame and what is wrong.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "shell/dialogs.h"
#include "stage/content/demo_scene.h"
#include "stage/content/library.h"
#include "support/headless_game.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// Frames that C++ behaviour asks for by label, and children it reaches by path. When a behaviour starts to
// name a frame or a child, it goes here, so an edit of the content cannot silently break it.
struct Named {
    const char* symbol;
    const char* what;
};
const std::vector<Named> kFramesUsed = {
    {"props.bowl", "empty"},
    {"props.bowl", "filled"},
};
const std::vector<Named> kChildrenUsed = {
    {"demo.scene", "egg"},   {"demo.scene", "bowl"},    {"demo.scene", "bowl.bowlhit"},
    {"demo.scene", "flour"}, {"demo.scene", "counter"},
    {"LeaveUi", "resume_ui"}, {"LeaveUi", "resume_ui.resume"}, {"LeaveUi", "resume_ui.leaveui_yes"},
    {"LeaveUi", "leave_ui"},  {"LeaveUi", "leave_ui.exit"},    {"LeaveUi", "leave_ui.leaveui_yes"},
    {"LeaveUi", "leave_ui.leaveui_no"},
    {"NNetworkDialogMc", "closeBtn"}, {"NNetworkDialogMc", "okBtn"}, {"NNetworkDialogMc", "okBtn.ok_label"},
    {"NNetworkDialogMc", "text_label"},
};

class ContentCheck : public ::testing::Test {
  protected:
    // Every class the game binds to symbols is registered, so a symbol naming a class nobody wrote fails
    // here.
    static void SetUpTestSuite() {
        library = std::make_unique<Library>(Library::fromDirectory(GAME_ASSETS_DIR));
        registerDemo(library->classes());
        // The game's classes get the device from a context; a headless one serves.
        device = std::make_unique<testing_support::HeadlessGame>();
        context = std::make_unique<game::Context>(
            game::Context{device->device().platform, *library, device->loop(), {}});
        shell::registerDialogs(library->classes(), *context);
    }
    static void TearDownTestSuite() {
        context.reset();
        device.reset();
        library.reset();
    }
    static std::unique_ptr<Library> library;
    static std::unique_ptr<testing_support::HeadlessGame> device;
    static std::unique_ptr<game::Context> context;
};
std::unique_ptr<Library> ContentCheck::library;
std::unique_ptr<testing_support::HeadlessGame> ContentCheck::device;
std::unique_ptr<game::Context> ContentCheck::context;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ContentCheck, LoadsWithoutIssues) {
    EXPECT_FALSE(library->symbolNames().empty());
    for (const auto& issue : library->issues()) ADD_FAILURE() << issue;
}

TEST_F(ContentCheck, EverySymbolMakesAnInstance) {
    for (const auto& name : library->symbolNames()) EXPECT_TRUE(library->create(name)) << name;
    for (const auto& issue : library->issues()) ADD_FAILURE() << issue;
}

TEST_F(ContentCheck, ChildrenAndPicturesResolve) {
    for (const auto& name : library->symbolNames()) {
        const SymbolDef& def = *library->symbol(name);
        for (const auto& layer : def.layers) {
            for (const auto& kf : layer.keyframes) {
                for (const auto& item : kf.items) {
                    const std::string at =
                        name + " layer '" + layer.name + "' frame " + std::to_string(kf.start);
                    if (item.kind == ItemDef::Kind::Symbol) {
                        EXPECT_TRUE(library->has(item.symbol)) << at << ": no symbol '" << item.symbol << "'";
                    }
                    if (item.kind == ItemDef::Kind::Picture) {
                        EXPECT_TRUE(library->picture(item.picture).found)
                            << at << ": picture '" << item.picture << "'";
                    }
                }
            }
        }
    }
}

// Every SVG is one the game's rasteriser reads: sized on its root, self-contained, and drawing something.
TEST_F(ContentCheck, PicturesRasterise) {
    const fs::path dir = fs::path(GAME_ASSETS_DIR) / "pictures";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        ++seen;
        const std::string file = entry.path().filename().string();
        const std::string text = readAll(entry.path());
        EXPECT_TRUE(svgSize(text)) << file << " has no size on its root";
        // The rasteriser draws shapes and gradients only; these would vanish or reach outside the file.
        for (const char* unsupported : {"<text", "<image", "<filter", "<mask", "<use", "href=", "url(http"}) {
            EXPECT_EQ(text.find(unsupported), std::string::npos) << file << " uses " << unsupported;
        }
        SDL_Surface* raw = IMG_Load(entry.path().string().c_str());
        ASSERT_NE(raw, nullptr) << file << ": " << IMG_GetError();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(argb, nullptr);
        bool drawn = false;
        for (int y = 0; y < argb->h && !drawn; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w && !drawn; ++x) drawn = (row[x] >> 24) > 0;
        }
        EXPECT_TRUE(drawn) << file << " draws nothing";
        SDL_FreeSurface(argb);
    }
    EXPECT_GT(seen, 0);
}

TEST_F(ContentCheck, FramesAndInstanceNames) {
    for (const auto& name : library->symbolNames()) {
        const SymbolDef& def = *library->symbol(name);
        for (const auto& [label, frame] : def.labels) {
            EXPECT_TRUE(frame >= 1 && frame <= def.frames) << name << " label '" << label << "' at " << frame;
        }
        for (const auto& layer : def.layers) {
            for (const auto& kf : layer.keyframes) {
                EXPECT_TRUE(kf.start >= 1 && kf.end() <= def.frames)
                    << name << " layer '" << layer.name << "' keyframe " << kf.start << "-" << kf.end();
            }
        }
        // Props and steps find children by name, so a name means one child on any frame.
        for (int frame = 1; frame <= def.frames; ++frame) {
            std::set<std::string> names;
            for (const auto& layer : def.layers) {
                for (const auto& kf : layer.keyframes) {
                    if (frame < kf.start || frame > kf.end()) continue;
                    for (const auto& item : kf.items) {
                        if (item.name.empty()) continue;
                        EXPECT_TRUE(names.insert(item.name).second)
                            << name << " frame " << frame << ": two children named '" << item.name << "'";
                    }
                }
            }
        }
    }
}

TEST_F(ContentCheck, WhatBehaviourNamesExists) {
    for (const auto& used : kFramesUsed) {
        const auto tl = library->timeline(used.symbol);
        ASSERT_TRUE(tl) << used.symbol;
        EXPECT_TRUE(tl->labels.count(used.what)) << used.symbol << " has no frame '" << used.what << "'";
    }
    for (const auto& used : kChildrenUsed) {
        const auto clip = library->create(used.symbol);
        ASSERT_TRUE(clip) << used.symbol;
        EXPECT_TRUE(clip->find(used.what)) << used.symbol << " has no child '" << used.what << "'";
    }
}

}  // namespace
}  // namespace stage
