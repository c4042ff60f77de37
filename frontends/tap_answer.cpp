// The witness listens by standing between the scene's channels and animators and whoever
// hears them, for as long as it lives, and hands everything on unchanged.
#include "frontends/tap_answer.h"

namespace knobless {

// Takes the place of every channel's and animator's sink, keeping the old ones in scene order so
// that each call can be passed on and each sink put back. Channels and animators must not be added
// or removed while it lives, or the saved positions no longer match.
class TapWitness::Ears : public AudioSink, public AnimationSink {
 public:
  explicit Ears(Scene& scene) : scene_(scene) {
    for (SoundChannel& c : scene_.channels()) {
      audio_.push_back(c.sink);
      c.sink = this;
    }
    for (SceneObject& o : scene_.objects()) {
      if (!o.animator) continue;
      animation_.push_back(o.animator->sink);
      o.animator->sink = this;
    }
  }
  ~Ears() override {
    std::size_t a = 0, n = 0;
    for (SoundChannel& c : scene_.channels()) c.sink = audio_[a++];
    for (SceneObject& o : scene_.objects())
      if (o.animator) o.animator->sink = animation_[n++];
  }
  Ears(const Ears&) = delete;
  Ears& operator=(const Ears&) = delete;

  void playedOnce(const SoundChannel& channel, SoundClip clip) override {
    // Counted even when the channel had no sink before, since the saved pointer may be null.
    ++heard;
    if (AudioSink* next = audio_[indexOf(channel)]) next->playedOnce(channel, clip);
  }
  void channelChanged(const SoundChannel& channel, ChannelOp op, double value) override {
    // A loop starting or stopping is heard; a volume or a loop flag alone is not.
    if (op == ChannelOp::Play || op == ChannelOp::Stop) ++heard;
    if (AudioSink* next = audio_[indexOf(channel)]) next->channelChanged(channel, op, value);
  }
  void animationStarted(const SceneObject& object, std::string_view clip) override {
    ++heard;
    // The position counts only objects with an animator, matching how the constructor filled
    // animation_.
    std::size_t n = 0;
    for (const SceneObject& o : scene_.objects()) {
      if (!o.animator) continue;
      if (&o == &object) {
        if (AnimationSink* next = animation_[n]) next->animationStarted(object, clip);
        return;
      }
      ++n;
    }
  }

  std::size_t heard = 0;

 private:
  std::size_t indexOf(const SoundChannel& channel) const {
    // The channel has to be an element of the scene's own array; a copy would give a meaningless
    // index.
    return static_cast<std::size_t>(&channel - scene_.channels().data());
  }

  Scene& scene_;
  std::vector<AudioSink*> audio_;
  std::vector<AnimationSink*> animation_;
};

TapWitness::TapWitness(Scene& scene, std::function<std::size_t()> outside)
    : scene_(scene),
      outside_(std::move(outside)),
      outsideBefore_(outside_ ? outside_() : 0),
      before_(look(scene)),
      ears_(std::make_unique<Ears>(scene)) {}

// Defined here, where Ears is a complete type; destroying it restores the sinks.
TapWitness::~TapWitness() = default;

std::vector<TapWitness::Seen> TapWitness::look(const Scene& scene) {
  std::vector<Seen> seen;
  for (const SceneObject& o : scene.objects()) {
    // Hidden objects are left out, so one appearing or vanishing changes the list and counts as an
    // answer.
    if (!o.visible()) continue;
    Seen s{&o, {}, {}, {}, false};
    if (o.image) {
      s.picture = o.image->picture;
      s.colour = o.image->colour;
    }
    if (o.label) s.text = o.label->text();
    if (o.button) s.pressable = o.button->interactable();
    seen.push_back(std::move(s));
  }
  return seen;
}

bool TapWitness::answered() const {
  if (ears_->heard > 0) return true;
  if (outside_ && outside_() != outsideBefore_) return true;
  return look(scene_) != before_;
}

TapAnswer tapAnswering(Session& session, const SceneObject& object,
                       const std::function<std::size_t()>& outside) {
  TapAnswer answer;
  bool quiet = false;
  {
    // The witness lives only in this block, so the original sinks are back in place before
    // answerQuietTap runs and hear whatever it starts directly.
    TapWitness witness(session.scene(), outside);
    answer.result = session.tap(object);
    quiet = answer.result == TapResult::Tapped && !witness.answered();
  }
  if (quiet) {
    answer.quiet = true;
    session.director().answerQuietTap(object);
  }
  return answer;
}

// Walks from the top down. A panel or a working button at the point ends the search, while a
// dimmed button with no valid picture or no handler is passed over for what lies beneath.
const SceneObject* dimmedButtonAt(const Scene& scene, int x, int y) {
  const auto drawn = scene.visibleInDrawOrder();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const SceneObject& o = **it;
    if (!o.rect.contains(x, y)) continue;
    if (o.blocksInput) return nullptr;
    if (!o.button) continue;
    if (o.button->interactable()) return nullptr;
    if (o.image && o.image->picture.valid() && !o.button->handler().empty()) return &o;
  }
  return nullptr;
}

}  // namespace knobless
