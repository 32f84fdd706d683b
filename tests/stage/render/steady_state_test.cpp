// Once every texture exists, drawing a frame allocates nothing: counted through the global operator new,
// which every C++ allocation in the renderer goes through.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

namespace stage::steady_state {
long allocationsSoFar() { return allocations.load(); }
}  // namespace stage::steady_state

// Every form is replaced, so that each allocation and its release meet the same allocator (sanitizers
// check that they match).
namespace {
void* counted(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace stage {
namespace {

TEST(RendererSteadyState, FramesAllocateNothingOnceWarm) {
    HeadlessRenderer out(render_checks::kPictures);
    Stage stage;
    auto item = std::make_shared<Clip>();
    for (int i = 0; i < 20; ++i) {
        auto p = std::make_shared<Picture>(i % 2 ? "red_square" : "red_blue", 100, 100, 50, 50);
        p->setPosition(i * 60, (i * 37) % 600);
        p->setRotation(i * 17);
        p->setAlpha(0.5 + i * 0.02);
        if (i % 5 == 0) p->setSkew(10, 0);
        item->addChild(p);
    }
    auto shape = std::make_shared<Shape>(Rect{0, 0, 30, 30}, 0x8000FF00);
    shape->setRotation(20);
    item->addChild(shape);
    stage.addChild(item);
    auto glowing = std::make_shared<Clip>();
    glowing->addChild(std::make_shared<Picture>("red_square", 100, 100));
    glowing->setFilters({Filter{}});
    stage.addChild(glowing);

    for (int i = 0; i < 3; ++i) out.draw(stage);
    const long before = allocations.load();
    for (int i = 0; i < 130; ++i) {  // across a cache sweep
        glowing->setX(i);
        glowing->setAlpha(0.5 + (i % 10) * 0.05);
        item->setRotation(i % 7);
        out.draw(stage);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace stage
