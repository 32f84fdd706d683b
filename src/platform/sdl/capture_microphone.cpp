// The microphone through SDL's audio capture. The audio thread computes the level of each block and leaves it
// in an atomic the game thread reads; nothing else is shared.
#include <SDL.h>

#include <atomic>

#include "base/log.h"
#include "platform/microphone.h"

namespace platform {
namespace {

class CaptureMicrophone final : public Microphone {
  public:
    ~CaptureMicrophone() override { stop(); }

    bool start() override {
        if (device_ != 0) return true;
        if (failed_) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio");
        if (SDL_GetNumAudioDevices(1) <= 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail("no capture device");
        }
        SDL_AudioSpec want{};
        want.freq = 16000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;  // about 30 ms per level update
        want.callback = &CaptureMicrophone::onAudio;
        want.userdata = this;
        SDL_AudioSpec got{};
        device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail(SDL_GetError());
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void stop() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        level_.store(0);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool available() const override { return device_ != 0; }
    int activityLevel() const override { return device_ != 0 ? level_.load() : 0; }

  private:
    static void SDLCALL onAudio(void* self, Uint8* stream, int len) {
        const auto* samples = reinterpret_cast<const float*>(stream);
        static_cast<CaptureMicrophone*>(self)->level_.store(
            activityLevelOf(samples, static_cast<size_t>(len) / sizeof(float)));
    }

    bool fail(const std::string& why) {
        // Once: a denied microphone stays denied for this run, and the log should say so a single time.
        failed_ = true;
        base::log("[Microphone] none: " + why);
        return false;
    }

    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    std::atomic<int> level_{0};
};

}  // namespace

std::unique_ptr<Microphone> makeSdlMicrophone() { return std::make_unique<CaptureMicrophone>(); }

}  // namespace platform
