#include "platform/headless/headless_services.h"
#include "platform/headless/recording_sound.h"
#include "platform/headless/scripted_advertising_id.h"
#include "platform/headless/scripted_application_defaults.h"
#include "platform/headless/scripted_consent_form.h"
#include "platform/headless/scripted_accelerometer.h"
#include "platform/headless/scripted_kit_services.h"
#include "platform/headless/scripted_microphone.h"
#include "platform/headless/scripted_services.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

namespace platform {

HeadlessPlatform makeHeadlessPlatform(const std::filesystem::path& root) {
    HeadlessPlatform h;
    Platform& p = h.platform;

    auto clock = std::make_unique<headless::VirtualClock>();
    auto sound =
        std::make_unique<headless::RecordingSound>(std::filesystem::path(GAME_ASSETS_DIR) / "sounds");
    auto accelerometer = std::make_unique<headless::ScriptedAccelerometer>();
    auto microphone = std::make_unique<headless::ScriptedMicrophone>(*clock);
    auto device = std::make_unique<headless::HeadlessDevice>(*clock);
    auto links = std::make_unique<headless::RecordingLinks>();
    auto ads = std::make_unique<headless::ScriptedAdService>(*clock);
    auto reachability = std::make_unique<headless::ScriptedReachability>();
    ads->setReachability(reachability.get());
    h.clock = clock.get();
    h.sound = sound.get();
    h.accelerometer = accelerometer.get();
    h.microphone = microphone.get();
    h.device = device.get();
    h.links = links.get();
    h.ads = ads.get();
    h.reachability = reachability.get();

    p.clock = std::move(clock);
    p.input = std::make_unique<Input>();
    p.lifecycle = std::make_unique<Lifecycle>();
    p.sound = std::move(sound);
    p.accelerometer = std::move(accelerometer);
    p.microphone = std::move(microphone);
    p.storage = std::make_unique<Storage>(root);
    p.http = makeCurlHttp();
    p.device = std::move(device);
    p.links = std::move(links);
    p.ads = std::move(ads);
    auto rating = std::make_unique<headless::ScriptedAppRating>(*p.storage, *p.clock);
    h.rating = rating.get();
    p.rating = std::move(rating);
    p.reachability = std::move(reachability);
    auto defaults = std::make_unique<headless::ScriptedApplicationDefaults>();
    auto consentForm = std::make_unique<headless::ScriptedConsentForm>(*p.clock, defaults.get());
    auto advertisingId = std::make_unique<headless::ScriptedAdvertisingId>(*p.clock);
    h.appDefaults = defaults.get();
    h.consentForm = consentForm.get();
    h.advertisingId = advertisingId.get();
    p.appDefaults = std::move(defaults);
    p.consentForm = std::move(consentForm);
    p.advertisingId = std::move(advertisingId);
    auto extensions = std::make_unique<headless::ScriptedNativeExtensions>();
    auto appGroup = std::make_unique<headless::ScriptedAppGroupDefaults>();
    auto externalFiles = std::make_unique<headless::ScriptedExternalFiles>();
    h.extensions = extensions.get();
    h.appGroup = appGroup.get();
    h.externalFiles = externalFiles.get();
    p.extensions = std::move(extensions);
    p.appGroup = std::move(appGroup);
    p.externalFiles = std::move(externalFiles);
    return h;
}

}  // namespace platform
