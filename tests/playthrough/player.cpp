// The player's moves over the harness protocol. Every look is a query the harness answers;
// every action goes into the transcript exactly as it was sent.
#include "player.h"

#include <cstdio>

namespace knobless::testing {

using nlohmann::json;

namespace {

// Moves are built in layers: perform sends and records one line, tap and wait format lines for it,
// and larger moves such as home, select and pressUntil chain taps, choosing each from a fresh
// query. A refused command or a failed check throws PlayError with the last actions, so a sequence
// stops at its first failure.
constexpr const char* kCaptionClear = "SERIHUkesi";

// Milliseconds, so 1.5 becomes "1.500"; the transcript keeps this rounded text and a replay waits
// the same time.
std::string secondsText(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  return buf;
}

}  // namespace

Player::Player(HarnessOptions options) : harness_(std::move(options)) {}

json Player::query(const std::string& command) {
  const auto answer = harness_.execute(command);
  if (!answer) throw PlayError("no answer to '" + command + "'");
  json a = json::parse(*answer);
  if (!a.value("ok", false)) throw PlayError(command + " -> " + a.dump() + "\n" + recent());
  return a;
}

void Player::perform(const std::string& command) {
  // Recorded before it is sent, so a refused action is still the last line recent() shows.
  transcript_.push_back(command);
  const auto answer = harness_.execute(command);
  const json a = answer ? json::parse(*answer) : json();
  if (!a.value("ok", false)) throw PlayError(command + " -> " + a.dump() + "\n" + recent());
  if (afterAction) afterAction();
}

void Player::tap(const std::string& object) {
  perform("tap " + object);
}

void Player::wait(double seconds) {
  perform("wait " + secondsText(seconds));
}

void Player::restart() {
  perform("restart");
}

void Player::settle() {
  for (int step = 0; step < 400; ++step) {
    const json pending = query("pending")["pending"];
    bool busy = false;
    for (const json& call : pending) busy = busy || call["method"] != kCaptionClear;
    if (!busy) return;
    const double now = query("time")["time"].get<double>();
    // Goes only as far as the first entry's moment, then asks again, since a call that ran may
    // have scheduled another: due at 4 with the clock at 1.5 gives "wait 2.500".
    wait(pending[0]["at"].get<double>() - now);
  }
  check(false, "delayed calls keep coming");
}

std::string Player::picture(const std::string& object) {
  const json p = query("object " + object)["picture"];
  return p.is_string() ? p.get<std::string>() : "";
}

std::string Player::text(const std::string& object) {
  const json t = query("object " + object)["text"];
  return t.is_string() ? t.get<std::string>() : "";
}

bool Player::visible(const std::string& object) {
  return query("object " + object)["visible"].get<bool>();
}

bool Player::interactable(const std::string& object) {
  const json a = query("object " + object);
  // The type is tested first because get<bool> throws on a value that is not a boolean.
  return a["visible"].get<bool>() && a["interactable"].is_boolean() &&
         a["interactable"].get<bool>();
}

int Player::slotOf(const std::string& item) {
  const json box = get("box");
  for (std::size_t k = 0; k < box.size(); ++k)
    if (box[k] == item) return static_cast<int>(k);
  return -1;
}

void Player::check(bool ok, const std::string& what) {
  if (!ok) throw PlayError("check failed: " + what + "\n" + recent());
}

std::string Player::recent(std::size_t count) const {
  std::string out = "last actions:";
  // The sizes are unsigned: 5 actions less a count of 12 would wrap around, so a short transcript
  // starts at 0.
  const std::size_t from = transcript_.size() > count ? transcript_.size() - count : 0;
  for (std::size_t k = from; k < transcript_.size(); ++k) out += "\n  " + transcript_[k];
  return out;
}

void Player::closeCloseUp() {
  settle();
  if (interactable("batu")) tap("batu");
}

void Player::home() {
  closeCloseUp();
  for (int presses = 0; presses < 12 && visible("boS"); ++presses) tap("boS");
  check(!visible("boS"), "the back button leads to a wall");
  face(1);
}

void Player::face(int wall) {
  for (int turns = 0; turns < 4; ++turns) {
    const int now = number("viewIDO");
    if (now == wall) return;
    // The left button counts walls up (1 -> 2), the right one down (1 -> 4).
    const int up = ((wall - now) % 4 + 4) % 4;
    // From wall 4 to 1, up is 1 and one left tap does it; from 1 to 4, up is 3 and the right
    // button is shorter.
    tap(up <= 2 ? "boL" : "boR");
  }
  check(number("viewIDO") == wall, "facing wall " + std::to_string(wall));
}

void Player::select(const std::string& item) {
  const int slot = slotOf(item);
  check(slot >= 0, "the bar holds " + item);
  // An item already in hand gets no tap, because a second tap on its slot would open the close-up.
  if (get("boxjo")[static_cast<std::size_t>(slot)] == 1 && get("onitem") == item) return;
  // Slots count across pages of six: slot 8 is position 2 on page 1.
  for (int turns = 0; turns < 3 && number("itemboxABC") != slot / 6; ++turns) tap("box6");
  check(number("itemboxABC") == slot / 6, "the page of " + item + " is shown");
  tap("box" + std::to_string(slot % 6));
  check(get("onitem") == item, item + " is in hand");
}

void Player::inspect(const std::string& item) {
  closeCloseUp();
  select(item);
  tap("box" + std::to_string(slotOf(item) % 6));
  check(visible("itemgazou"), "the close-up of " + item + " is open");
}

void Player::pressUntil(const std::string& button, const std::function<bool()>& done, int limit) {
  // The condition is tested before each tap, so a setting already right costs none.
  for (int presses = 0; presses < limit && !done(); ++presses) tap(button);
  check(done(), button + " reached its setting within " + std::to_string(limit) + " presses");
}

}  // namespace knobless::testing
