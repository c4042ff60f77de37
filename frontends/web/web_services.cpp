// Sound, animation, storage and device requests of the browser front end, queued for the page.
#include "frontends/web/web_services.h"

#include "engine/language_tag.h"

#include <cctype>

#include "io/file_store.h"

namespace knobless {

// Queues what the game asks of the browser in the shared outbox, which WebFrontend::update() sends
// and clears. Sound requests name a channel by its position in the current scene, and those for a
// channel outside it are dropped. Sounds, channel changes, animations and links pile up in order,
// whereas a save or its copy replaces the one queued before.
int WebAudio::indexOf(const SoundChannel& channel) const {
  if (!scene_) return -1;
  const auto& all = scene_->channels();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (&all[i] == &channel) return static_cast<int>(i);
  return -1;
}

void WebAudio::playedOnce(const SoundChannel& channel, SoundClip clip) {
  const int index = indexOf(channel);
  if (index < 0 || !clip.valid()) return;
  out_.sounds.push_back({index, std::string(clip.name())});
}

// The passed value is not used: the state is read back from the channel, so the change must
// already be applied there.
void WebAudio::channelChanged(const SoundChannel& channel, ChannelOp op, double) {
  const int index = indexOf(channel);
  if (index < 0) return;
  out_.channels.push_back({index, op, channel.isPlaying(), channel.looping(), channel.volume()});
}

void WebAnimation::animationStarted(const SceneObject& object, std::string_view clip) {
  out_.animations.push_back({&object, std::string(clip), clock_ ? clock_->now() : 0});
}

void WebStorage::write(const PreferenceEntries& entries) {
  std::string text = formatSave(entries, foreign_);
  // Checked before the outbox is touched, so a save that is too large leaves an earlier queued one
  // in place.
  if (text.size() > kMaxSaveBytes)
    throw StorageError("the save would be larger than the game reads", StorageFault::Other);
  out_.store = std::move(text);
}

void WebStorage::keepCopy(const PreferenceEntries& entries) {
  out_.keptCopy = formatSave(entries, foreign_);
  copy_ = entries;
}

std::string primaryLanguage(std::string_view tag) {
  return languageCode(tag).value_or("en");
}

bool isOpenableLink(std::string_view url) {
  // The match is case-sensitive, and a bare scheme with nothing after it is refused.
  for (std::string_view scheme : {"https://", "http://", "market://"})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
      // Spaces, control characters and non-ASCII bytes are refused, so such characters must arrive
      // percent-encoded.
      for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
          return false;
      return true;
    }
  return false;
}

void WebDevice::openLink(std::string_view url) {
  if (isOpenableLink(url))
    out_.links.emplace_back(url);
  else
    out_.errors.push_back("refused to open a link that is not http(s) or market: " +
                          std::string(url.substr(0, 80)));
}

}  // namespace knobless
