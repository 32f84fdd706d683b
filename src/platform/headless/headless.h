// Every headless part in one include, for tests and the harness that script the headless platform.
#pragma once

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
