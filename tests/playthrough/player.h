// A player at knobless-cli's interpreter: acts with taps and waits only, looks with the
// harness's queries, and keeps the transcript of its actions as a script the binary can replay.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/headless/harness.h"

namespace knobless::testing {

// What went wrong, with where the player stood.
struct PlayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Player {
 public:
  explicit Player(HarnessOptions options = {});

  // ---- Acting: each action is one line of the transcript ----
  // Any action line as the harness takes it (a line of an earlier transcript).
  void perform(const std::string& action);
  void tap(const std::string& object);
  void wait(double seconds);
  void restart();
  // Lets every pending delayed call run, one `wait` per due moment, until only a caption's
  // clear is left. Each step is an action, so a save made by a delayed step is seen on its own.
  void settle();

  // ---- Looking (never recorded) ----
  nlohmann::json query(const std::string& command);
  nlohmann::json get(const std::string& field) { return query("get " + field)["value"]; }
  int number(const std::string& field) { return get(field).get<int>(); }
  std::string picture(const std::string& object);
  std::string text(const std::string& object);
  bool visible(const std::string& object);
  bool interactable(const std::string& object);
  // The slot holding an item, or -1.
  int slotOf(const std::string& item);
  bool holds(const std::string& item) { return slotOf(item) >= 0; }
  // The saved store as the file holds it.
  nlohmann::json store() { return query("prefs")["store"]; }

  // Throws a PlayError naming the check and the last actions.
  void check(bool ok, const std::string& what);

  // ---- Moves a player makes all the time ----
  // Closes an open item close-up.
  void closeCloseUp();
  // Back to wall 1 in wall mode: the close-up closed, back pressed to a wall, then turned.
  void home();
  void face(int wall);
  // One tap on the item's slot (turning pages first); the item is then in hand.
  void select(const std::string& item);
  // The item's close-up, opened by a second tap on its selected slot.
  void inspect(const std::string& item);
  // Taps a button until a condition holds; fails after `limit` taps.
  void pressUntil(const std::string& button, const std::function<bool()>& done, int limit);

  const std::vector<std::string>& transcript() const { return transcript_; }
  // The last few actions, for failure messages.
  std::string recent(std::size_t count = 12) const;
  // Called after every action (snapshots of the store, invariant checks).
  std::function<void()> afterAction;

 private:
  Harness harness_;
  std::vector<std::string> transcript_;
};

}  // namespace knobless::testing
