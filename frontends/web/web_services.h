// The browser's side of the platform services, kept as requests in an outbox: the page plays,
// stores and opens what a step asked for once the step returns, still inside the same event.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preference_store.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/services.h"

namespace knobless {

struct SoundRequest {
  int channel = 0;
  std::string clip;
};

// A channel's whole state after a change, so the page never has to replay earlier changes.
struct ChannelRequest {
  int channel = 0;
  ChannelOp op = ChannelOp::Play;
  bool playing = false;
  bool loop = false;
  double volume = 1.0;
};

struct AnimationRequest {
  const SceneObject* object = nullptr;
  std::string clip;
  Millis startedAt = 0;  // on the game's clock
};

struct WebOutbox {
  std::vector<SoundRequest> sounds;
  std::vector<ChannelRequest> channels;
  std::vector<AnimationRequest> animations;
  std::vector<std::string> links;
  std::optional<std::string> store;     // the latest committed save, as text
  std::optional<std::string> keptCopy;  // the save kept as the last good copy, as text
  std::optional<std::string> copied;    // a text for the clipboard
  std::vector<std::string> errors;
  void clear() { *this = WebOutbox{}; }
};

class WebAudio : public AudioSink {
 public:
  WebAudio(WebOutbox& out, const Scene* scene) : out_(out), scene_(scene) {}
  void setScene(const Scene* scene) { scene_ = scene; }
  void playedOnce(const SoundChannel& channel, SoundClip clip) override;
  void channelChanged(const SoundChannel& channel, ChannelOp op, double value) override;

 private:
  int indexOf(const SoundChannel& channel) const;
  WebOutbox& out_;
  const Scene* scene_;
};

class WebAnimation : public AnimationSink {
 public:
  explicit WebAnimation(WebOutbox& out) : out_(out) {}
  void setClock(const Scheduler* clock) { clock_ = clock; }
  void animationStarted(const SceneObject& object, std::string_view clip) override;

 private:
  WebOutbox& out_;
  const Scheduler* clock_ = nullptr;
};

// The page's local storage entry: committed text goes out with the step's update, with the
// keys the game does not read carried along as they were.
class WebStorage : public PreferenceStorage {
 public:
  explicit WebStorage(WebOutbox& out) : out_(out) {}
  void write(const PreferenceEntries& entries) override;
  void keepCopy(const PreferenceEntries& entries) override;
  std::optional<PreferenceEntries> readCopy() const override { return copy_; }
  // The page's last good copy as it stands (read at start, kept since).
  void setCopy(std::optional<PreferenceEntries> copy) { copy_ = std::move(copy); }
  void keep(std::vector<std::pair<std::string, std::string>> foreign) {
    foreign_ = std::move(foreign);
  }

 private:
  WebOutbox& out_;
  std::vector<std::pair<std::string, std::string>> foreign_;
  std::optional<PreferenceEntries> copy_;
};

// A browser language tag ("ko-KR", "zh_Hans", "JA") as the game's two-letter code; anything
// that is not a language tag reads as English.
std::string primaryLanguage(std::string_view tag);
// Only links a browser tab may safely be sent to: http(s) and the store's market scheme.
bool isOpenableLink(std::string_view url);

class WebDevice : public DeviceServices {
 public:
  WebDevice(WebOutbox& out, const std::string& language, bool online)
      : out_(out), language_(primaryLanguage(language)), online_(online) {}
  std::string language() const override { return language_; }
  bool networkReachable() const override { return online_; }
  void openLink(std::string_view url) override;
  void copyText(std::string_view text) override { out_.copied = std::string(text); }
  void setOnline(bool online) { online_ = online; }

 private:
  WebOutbox& out_;
  std::string language_;
  bool online_;
};

}  // namespace knobless
