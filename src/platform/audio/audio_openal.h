#pragma once
// The OpenAL backend: sources played on the default device through OpenAL Soft. OpenAL's own
// headers stay inside audio_openal.cpp.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace pf {

class Log;
class SoundBank;

/// Opens OpenAL's default device and a context on it; null when there is no device (no sound
/// card, or OpenAL refuses). Problems go to `log`, which must outlive the backend. The backend
/// synthesises its clips from `bank`, which must outlive it, and makes its context the process's current one: have at most one at a time. Destroying it
/// stops OpenAL's mixing thread and closes the device.
std::unique_ptr<AudioBackend> openOpenALBackend(Log& log, const SoundBank& bank);

}  // namespace pf
