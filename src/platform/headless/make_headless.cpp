/*
 * Builds a whole platform out of scripted parts and returns it with typed handles for steering
 * them. The platform owns each part, while a handle is a plain pointer to the same object, so it
 * is good only while the platform keeps that part. Parts are made in dependency order, since
 * several take the clock, the storage or another part in their constructor. Input, lifecycle,
 * storage and HTTP get no handle.
 */
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_sound.h"
#include "platform/headless/scripted_accelerometer.h"
#include "platform/headless/scripted_advertising_id.h"
#include "platform/headless/scripted_application_defaults.h"
#include "platform/headless/scripted_consent_form.h"
#include "platform/headless/scripted_kit_services.h"
#include "platform/headless/scripted_microphone.h"
#include "platform/headless/scripted_services.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Puts a made service into the platform's slot and keeps its typed handle for the tests.
template <class T, class Slot>
T* install(std::unique_ptr<Slot>& slot, std::unique_ptr<T> made) {
    // Taken before the move, which leaves made null; the object itself stays where it is, so the
    // pointer still fits.
    T* handle = made.get();
    slot = std::move(made);
    return handle;
}

}  // namespace

HeadlessPlatform makeHeadlessPlatform(const std::filesystem::path& root) {
    HeadlessPlatform h;
    Platform& p = h.platform;

    h.clock = install(p.clock, std::make_unique<headless::VirtualClock>());
    // The extension is left at .txt, so the id "door" is known when door.txt is in this folder.
    h.sound = install(p.sound, std::make_unique<headless::RecordingSound>(
                                   std::filesystem::path(GAME_ASSETS_DIR) / "sounds"));
    h.accelerometer = install(p.accelerometer, std::make_unique<headless::ScriptedAccelerometer>());
    h.microphone = install(p.microphone, std::make_unique<headless::ScriptedMicrophone>(*h.clock));
    h.device = install(p.device, std::make_unique<headless::HeadlessDevice>(*h.clock));
    h.links = install(p.links, std::make_unique<headless::RecordingLinks>());
    h.ads = install(p.ads, std::make_unique<headless::ScriptedAdService>(*h.clock));
    h.reachability = install(p.reachability, std::make_unique<headless::ScriptedReachability>());
    // Needs both parts, so it has to follow the line that makes the reachability.
    h.ads->setReachability(h.reachability);
    p.input = std::make_unique<Input>();
    p.lifecycle = std::make_unique<Lifecycle>();
    p.storage = std::make_unique<Storage>(root);
    p.http = makeCurlHttp();
    h.rating = install(p.rating, std::make_unique<headless::ScriptedAppRating>(*p.storage, *p.clock));
    h.appDefaults = install(p.appDefaults, std::make_unique<headless::ScriptedApplicationDefaults>());
    // Shares the defaults the platform exposes, so answers left by a closed form can be read back
    // through p.appDefaults.
    h.consentForm =
        install(p.consentForm, std::make_unique<headless::ScriptedConsentForm>(*p.clock, h.appDefaults));
    h.advertisingId = install(p.advertisingId, std::make_unique<headless::ScriptedAdvertisingId>(*p.clock));
    h.extensions = install(p.extensions, std::make_unique<headless::ScriptedNativeExtensions>());
    h.appGroup = install(p.appGroup, std::make_unique<headless::ScriptedAppGroupDefaults>());
    h.externalFiles = install(p.externalFiles, std::make_unique<headless::ScriptedExternalFiles>());
    return h;
}

}  // namespace platform
