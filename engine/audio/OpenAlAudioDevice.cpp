// The OpenAL Soft output. OpenAL is right-handed with the listener looking down -z, the game's
// world looks down +z with x to the right, so every position and direction has its z negated on
// the way in.
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// While a device is probed, the sound libraries underneath print their own complaints about
// every output they fail to open; a machine without sound should get our one line, not a page.
class QuietStderr {
 public:
  // Points the process's stderr at /dev/null and keeps a duplicate to restore it from. The flush
  // first lets text already buffered reach the real stderr. If either descriptor can't be had,
  // stderr is left as it was.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  // Flushes while still redirected, so text buffered during the probe goes to /dev/null and not to
  // the restored stderr.
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

glm::vec3 ToAl(const glm::vec3& v) {
  return {v.x, v.y, -v.z};
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> pcm;
  pcm.reserve(samples.size());
  for (float sample : samples) {
    // Clamping keeps the product within int16_t. The cast truncates toward zero: 1 gives 32767, -1
    // gives -32767, 0.5 gives 16383.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    pcm.push_back(static_cast<int16_t>(clamped * 32767.0f));
  }
  return pcm;
}

// Takes over an open device and its context, which must already be current when the constructor
// runs. Voice handles are OpenAL source names, and a clip is uploaded once and its buffer shared
// by the voices that play it.
class OpenAlAudioDevice final : public AudioDevice {
 public:
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    // Between the two limits this model gives a gain of reference / distance, at the default
    // rolloff factor of 1: with a reference of 15 and a maximum of 500, a voice at 30 is at half
    // volume and one at 500 or beyond stays at 0.03.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    CheckError("setting the distance model");
  }

  ~OpenAlAudioDevice() override {
    // Sources go first because OpenAL refuses to delete a buffer still attached to one; the
    // context must outlive both, and the device the context.
    for (ALuint source : sources_) alDeleteSources(1, &source);
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  bool IsSilent() const override { return false; }

  VoiceHandle CreateVoice() override {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      // Out of voices: this one stays silent, the service's clock still times it.
      WarnOnce("no free OpenAL source; further sounds play silently until one is released");
      return 0;
    }
    // SetRolloff only reaches sources that exist, so a new one takes the stored distances.
    alSourcef(source, AL_REFERENCE_DISTANCE, rolloff_.referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, rolloff_.maxDistance);
    sources_.push_back(source);
    return source;
  }

  void DestroyVoice(VoiceHandle voice) override {
    if (voice == 0) return;
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
    // The destructor deletes whatever is still listed, so a released name must leave the list.
    std::erase(sources_, source);
    CheckError("releasing a source");
  }

  void SetClip(VoiceHandle voice, const AudioClipPtr& clip) override {
    if (voice == 0) return;
    // OpenAL rejects a buffer change on a playing source, and detaching the old buffer lets
    // BufferFor delete it if its clip has died.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    if (clip && clip->sampleCount() > 0) {
      alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    }
    CheckError("setting a clip");
  }

  void Apply(VoiceHandle voice, const VoiceSettings& settings) override {
    if (voice == 0) return;
    alSourcef(voice, AL_GAIN, settings.volume);
    alSourcef(voice, AL_PITCH, settings.pitch);
    alSourcei(voice, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcei(voice, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    // Relative to the listener, a position of zero is the listener's own place, which is how a
    // non-spatial voice ignores distance.
    const glm::vec3 position = settings.spatial ? ToAl(settings.position) : glm::vec3(0.0f);
    alSource3f(voice, AL_POSITION, position.x, position.y, position.z);
    CheckError("applying source settings");
  }

  void Play(VoiceHandle voice, double offsetSeconds) override {
    if (voice == 0) return;
    alSourceStop(voice);
    alSourceRewind(voice);
    // Applied when the source next starts.
    if (offsetSeconds > 0) alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    alSourcePlay(voice);
    CheckError("starting a source");
  }

  void Stop(VoiceHandle voice) override {
    if (voice == 0) return;
    alSourceStop(voice);
    CheckError("stopping a source");
  }

  std::optional<bool> IsPlaying(VoiceHandle voice) const override {
    if (voice == 0) return std::nullopt;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  void SetListener(const glm::vec3& position, const glm::vec3& forward,
                   const glm::vec3& up) override {
    const glm::vec3 at = ToAl(forward);
    const glm::vec3 top = ToAl(up);
    const glm::vec3 where = ToAl(position);
    // OpenAL wants the facing vector in the first three values and the up vector in the last
    // three.
    const ALfloat orientation[6] = {at.x, at.y, at.z, top.x, top.y, top.z};
    alListener3f(AL_POSITION, where.x, where.y, where.z);
    alListenerfv(AL_ORIENTATION, orientation);
    CheckError("placing the listener");
  }

  void SetMasterVolume(float volume) override {
    alListenerf(AL_GAIN, volume);
    CheckError("setting the master volume");
  }

  void SetRolloff(const SpatialRolloff& rolloff) override {
    rolloff_ = rolloff;
    for (ALuint source : sources_) {
      alSourcef(source, AL_REFERENCE_DISTANCE, rolloff.referenceDistance);
      alSourcef(source, AL_MAX_DISTANCE, rolloff.maxDistance);
    }
    CheckError("setting the rolloff");
  }

 private:
  struct CachedBuffer {
    // Weak, so the cache does not keep a clip's samples alive.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  // Buffers live as long as their clip; a clip that died (and whose address a new clip may now
  // reuse) gets its buffer dropped the next time a clip is looked up.
  ALuint BufferFor(const AudioClipPtr& clip) {
    // Before the lookup, or a new clip at a dead clip's address would get the old sound.
    DropBuffersOfDeadClips();
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // samples() waits for a deferred clip, which is why Voice hands one over only once it is
    // ready.
    const std::vector<int16_t> pcm = ToPcm16(clip->samples());
    // OpenAL copies the data, so the local vector may go; the size is in bytes, 2000 for 1000
    // samples.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
    CheckError("uploading clip \"" + clip->name() + "\"");
    buffers_.emplace(clip.get(), CachedBuffer{clip, buffer});
    return buffer;
  }

  void DropBuffersOfDeadClips() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // alGetError also clears the error, so checking after each group of calls ties a fault to its
  // step.
  void CheckError(const std::string& what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    const char* text = alGetString(error);
    WarnOnce("OpenAL error while " + what + ": " + (text ? text : std::to_string(error)));
  }

  // One message for the device's life: a fault that repeats every frame must not flood the log.
  void WarnOnce(const std::string& message) {
    if (warned_) return;
    warned_ = true;
    Log::Warning("audio: " + message);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  SpatialRolloff rolloff_;
  std::vector<ALuint> sources_;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenOpenAlDevice() {
  ALCdevice* device = nullptr;
  {
    // The inner scope restores stderr before anything below logs.
    QuietStderr quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    Log::Warning("audio: no output device could be opened; the game plays silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // The device can only be closed once its context is destroyed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("audio: the output device refused a context; the game plays silently");
    return nullptr;
  }
  const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Info(std::string("audio: playing through ") + (name ? name : "the default device"));
  return std::make_unique<OpenAlAudioDevice>(device, context);
}

}  // namespace engine
