/*
 * Plays clips through SDL_mixer's channels. A play turns the clip into a cached chunk, starts it
 * on a free channel and returns an id that later calls resolve back to that channel. Three vectors
 * indexed by channel record the voice, the clip and the individual pause, and they must grow
 * together with the mixer's own channel count. A clip reference is dropped only once its channel
 * has stopped, since the mixer may be reading the clip's samples directly.
 */
#include "engine/backend/audio_sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm_codec.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"

namespace fq {

namespace {

constexpr int kMusicChannel = 0;  // reserved: Mix_PlayChannel(-1) never picks it
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
// A voice id carries its channel in the low bits and a serial above, so an id stays tied to one
// play even after its channel is reused.
constexpr int kChannelBits = 10;
// Channel numbers must fit below the serial: 10 bits hold 0 to 1023.
static_assert(kMaxChannels <= (1 << kChannelBits));

std::atomic<bool> g_mixerOpen{false};

// Gains outside 0..1 are clamped, so 0.5 gives 64 of 128 and 1.5 plays at 128.
int mixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error) {
  // The exchange tests and claims the device in one step, so two threads cannot both get through.
  // Each failure below must give the claim back, or no later open could succeed.
  if (g_mixerOpen.exchange(true)) {
    error = "an SDL_mixer device is already open in this process";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    g_mixerOpen = false;
    return nullptr;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
    return nullptr;
  }
  Mix_AllocateChannels(kFirstChannels);
  Mix_ReserveChannels(1);
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  b->channelVoice_.assign(kFirstChannels, 0);
  b->channelClip_.resize(kFirstChannels);
  b->channelHeld_.assign(kFirstChannels, 0);
  return b;
}

// The order matters: channels halt before their chunks are freed, and chunks are freed before the
// device closes. The clips in channelClip_ are released after this body, when nothing reads them
// any more.
SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [serial, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks_.find(clip->serial());
  if (it != chunks_.end()) return it->second.chunk;
  if (chunks_.size() >= sweepAt_) dropUnusedChunks();
  Mix_Chunk* chunk = nullptr;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device is asked for its actual format rather than assumed to have the requested one. A
  // mono clip on a stereo device fails the channel test and is converted through the WAV route.
  if (Mix_QuerySpec(&freq, &format, &channels) != 0 && freq == kSampleRate && format == AUDIO_S16SYS &&
      channels == clip->channels()) {
    // Already in the device's format: the chunk plays straight from the clip's samples instead of
    // a converted copy (music is 13 MB a copy). The mixer only reads them, and every channel
    // playing a clip holds it, so the samples outlive any play of the chunk.
    const auto& samples = clip->samples();
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                              static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  } else {
    std::vector<uint8_t> wav = encodeWav(*clip);
    // The loader copies the sound into its own memory, so the local WAV buffer may go when this
    // block ends.
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  // A refused clip is not cached, so each later play tries again and logs again.
  if (!chunk) {
    log::error("audio: SDL_mixer refused clip {}: {}", clip->name(), Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clip->serial(), Chunk{chunk, clip});
  return chunk;
}

// Chunks of clips that no longer exist can never be asked for again (serials are not reused).
void SdlMixerBackend::dropUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);  // also halts any channel still on it
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  // The next sweep waits until the cache has doubled, which spreads its cost: 100 survivors set it
  // to 200, 10 leave it at 64.
  sweepAt_ = std::max<size_t>(64, chunks_.size() * 2);
}

// Returns -1 for an id whose channel has since been given to another play. A voice that ended by
// itself still resolves until then, which is why isPlaying() also asks the mixer.
int SdlMixerBackend::channelOf(VoiceId voice) const {
  int ch = static_cast<int>(voice & ((1u << kChannelBits) - 1));
  if (voice == 0 || ch >= channelCount() || channelVoice_[static_cast<size_t>(ch)] != voice) return -1;
  return ch;
}

VoiceId SdlMixerBackend::play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return 0;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // No free channel was found, so the pool doubles, from 32 through 64 and 128 to 256, and the
  // play is tried once more.
  if (ch < 0 && channelCount() < kMaxChannels) {
    int grown = std::min(kMaxChannels, channelCount() * 2);
    Mix_AllocateChannels(grown);
    channelVoice_.resize(static_cast<size_t>(grown), 0);
    channelClip_.resize(static_cast<size_t>(grown));
    channelHeld_.resize(static_cast<size_t>(grown), 0);
    ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (ch < 0) {
    if (!warnedFull_) log::warning("audio: all {} mixer channels are busy; a sound was dropped", channelCount());
    warnedFull_ = true;
    return 0;
  }
  // Volume belongs to the channel and outlasts a play, so it is set each time. A newly started
  // channel also runs unpaused, hence the pause after it.
  Mix_Volume(ch, mixVolume(gain));
  if (paused_) Mix_Pause(ch);
  // Serial 3 on channel 5 gives 3 * 1024 + 5 = 3077. When the shifted serial would wrap to 0 it
  // restarts at 1, so an id is never 0.
  VoiceId id = (nextSerial_++ << kChannelBits) | static_cast<VoiceId>(ch);
  if ((nextSerial_ << kChannelBits) == 0) nextSerial_ = 1;
  channelVoice_[static_cast<size_t>(ch)] = id;
  channelClip_[static_cast<size_t>(ch)] = clip;
  channelHeld_[static_cast<size_t>(ch)] = 0;
  return id;
}

void SdlMixerBackend::stop(VoiceId voice) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  // Halt first: the reset may free the samples the channel is playing.
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = 0;
  channelClip_[static_cast<size_t>(ch)].reset();
}

void SdlMixerBackend::setGain(VoiceId voice, float gain) {
  int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixVolume(gain));
}

void SdlMixerBackend::setVoicePaused(VoiceId voice, bool paused) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  // The flag is stored even during a global pause, so a voice released meanwhile starts again with
  // setPaused(false).
  channelHeld_[static_cast<size_t>(ch)] = paused;
  if (paused)
    Mix_Pause(ch);
  else if (!paused_)
    Mix_Resume(ch);
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
  int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) {
  // The old piece stops before its clip is let go, and an empty clip therefore just stops the
  // music.
  Mix_HaltChannel(kMusicChannel);
  channelClip_[kMusicChannel].reset();
  if (!clip || clip->frames() == 0) return;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(kMusicChannel, mixVolume(gain));
  if (Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) {
    log::error("audio: cannot start music {}: {}", clip->name(), Mix_GetError());
    return;
  }
  if (paused_) Mix_Pause(kMusicChannel);
  channelClip_[kMusicChannel] = clip;
}

void SdlMixerBackend::stopMusic() {
  Mix_HaltChannel(kMusicChannel);
  channelClip_[kMusicChannel].reset();
}

void SdlMixerBackend::setMusicGain(float gain) { Mix_Volume(kMusicChannel, mixVolume(gain)); }

bool SdlMixerBackend::isMusicPlaying() const {
  return channelClip_[kMusicChannel] != nullptr && Mix_Playing(kMusicChannel) != 0;
}

void SdlMixerBackend::setPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Channels are resumed one by one, music included, because resuming all at once would also wake
  // the voices held individually.
  for (int ch = 0; ch < channelCount(); ++ch)
    if (!channelHeld_[static_cast<size_t>(ch)]) Mix_Resume(ch);
}

// Never returns null: without a device the caller gets the silent backend, and the reason goes to
// the log.
std::unique_ptr<AudioBackend> openAudioBackend() {
  std::string error;
  if (auto b = SdlMixerBackend::open(error)) {
    log::info("audio: SDL_mixer on '{}'", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return b;
  }
  log::warning("audio: no sound device ({}); running without sound", error);
  return std::make_unique<NullAudioBackend>();
}

}  // namespace fq
