/*
 * Does the bookkeeping of playback with no device behind it: starting a sound or a piece of music
 * stores a voice and logs an event, and the queries read those two lists. Time moves only through
 * update(), so a one-shot counts as playing until enough dt has been fed in or it is stopped.
 * Music sits in its own slot outside the voice list, so it never expires there.
 */
#include "engine/backend/audio_null.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace fq {

VoiceId NullAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  VoiceId id = nextId_++;
  // Skips 0 when the counter wraps, because 0 is what play() returns for nothing played.
  if (nextId_ == 0) nextId_ = 1;
  voices_.push_back({id, clip, gain, loop, 0.0, false});
  record(clip, gain, loop, false);
  return id;
}

void NullAudioBackend::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::setGain(VoiceId voice, float gain) {
  for (Voice& v : voices_)
    if (v.id == voice) v.gain = gain;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const { return this->voice(voice) != nullptr; }

void NullAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
  for (Voice& v : voices_)
    if (v.id == voice) v.paused = paused;
}

// The pointer goes into voices_, so the next play(), stop() or update() may invalidate it.
const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
  if (id == 0) return nullptr;
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void NullAudioBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) {
  if (!clip || clip->frames() == 0) {
    music_ = {};
    return;
  }
  music_ = {0, clip, gain, true, 0.0, false};
  record(clip, gain, true, true);
}

void NullAudioBackend::stopMusic() { music_ = {}; }

void NullAudioBackend::setMusicGain(float gain) { music_.gain = gain; }

void NullAudioBackend::update(float dt) {
  if (paused_ || dt <= 0) return;
  if (music_.clip) music_.elapsed += dt;
  for (Voice& v : voices_)
    if (!v.paused) v.elapsed += dt;
  // A 0.5 s one-shot fed 0.2 s at a time goes on the third update, at 0.6.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.clip->duration(); });
}

size_t NullAudioBackend::playingCount(const std::string& clipName) const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip->name() == clipName; }));
}

size_t NullAudioBackend::playCount(const std::string& clipName) const {
  return static_cast<size_t>(
      std::count_if(history_.begin(), history_.end(), [&](const PlayEvent& e) { return e.clip == clipName; }));
}

void NullAudioBackend::record(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, bool music) {
  if (history_.capacity() < kHistoryLimit) history_.reserve(kHistoryLimit);
  // Dropping half at once keeps the shifting rare: a full log of 4096 falls to 2048 before the new
  // entry.
  if (history_.size() >= kHistoryLimit) history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
  history_.push_back({clip, clip->name(), clip->pitch(), gain, loop, music});
}

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace fq
