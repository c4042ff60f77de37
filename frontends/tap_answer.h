// Whether a tap answered the player. A witness looks at the screen before the tap (every
// visible object's picture, colour, text and whether it can be pressed) and listens to what the
// tap starts (a sound, a clip); a tap after which the player saw and heard nothing new is a
// quiet tap: the game says its word for the object, if it has one, and the front end shows a
// ripple where the finger landed, so that no tap goes unanswered.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

namespace knobless {

class TapWitness {
 public:
  // `outside` counts what the front end shows or opens outside the scene (a house card, a
  // link); a change of it answers too. Null: nothing outside.
  explicit TapWitness(Scene& scene, std::function<std::size_t()> outside = {});
  ~TapWitness();
  TapWitness(const TapWitness&) = delete;
  TapWitness& operator=(const TapWitness&) = delete;

  // Whether the player saw or heard anything new since the witness began.
  bool answered() const;

 private:
  struct Seen {
    const SceneObject* object;
    Picture picture;
    Colour colour;
    std::string text;
    bool pressable;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  class Ears;
  static std::vector<Seen> look(const Scene& scene);

  Scene& scene_;
  std::function<std::size_t()> outside_;
  std::size_t outsideBefore_ = 0;
  std::vector<Seen> before_;
  std::unique_ptr<Ears> ears_;
};

// A quiet tap as the front end shows it: where it landed (canvas points) and on what.
struct Ripple {
  int x = 0, y = 0;
  Millis at = 0;  // on the game's clock
  const SceneObject* object = nullptr;
};
// How long a ripple is drawn.
inline constexpr Millis kRippleMs = 450;

// Taps an object's button as a finger would; when the tap ran and answered nothing, the game
// answers it with its word for the object (if any) and `quiet` is set.
struct TapAnswer {
  TapResult result = TapResult::Hidden;
  bool quiet = false;
};
TapAnswer tapAnswering(Session& session, const SceneObject& object,
                       const std::function<std::size_t()>& outside = {});

// A drawn button that cannot be pressed now, topmost at a canvas point with nothing that takes
// touches over it (the page button before there is a page to turn to); null when there is none.
const SceneObject* dimmedButtonAt(const Scene& scene, int x, int y);

}  // namespace knobless
