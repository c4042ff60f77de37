// Input goes to the shared input rules, page visibility becomes pause and resume, and each
// answer carries only what changed.
#include "frontends/web/web_frontend.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "io/file_store.h"
#include "io/settings_loader.h"

namespace knobless {

using nlohmann::json;

// Runs the game one step per page event and answers each event with one JSON string. An input
// method hands its event to the input rules or the session, and the services the game calls
// meanwhile queue their requests in out_. update() then gathers that outbox, the scene's
// differences, the notices and the input state, and empties the outbox. The save has to be read
// before start() builds the scene, the session and the rules on it. A relaunch goes through
// start() again, with the preferences, the notices and the outbox carried over.
std::shared_ptr<WebAssets> WebAssets::load(const std::string& assetsDir) {
  return std::make_shared<WebAssets>(
      WebAssets{SceneDescription::fromFile(assetsDir + "/scene.json"),
                AccessibleNames::fromFile(assetsDir + "/names.json"), loadGameSettings(assetsDir)});
}

WebFrontend::WebFrontend(const WebStart& start)
    : WebFrontend(WebAssets::load(start.assetsDir), start) {}

WebFrontend::WebFrontend(std::shared_ptr<WebAssets> assets, const WebStart& start)
    : assets_(std::move(assets)), device_(out_, start.language, start.online), adsOn_(start.ads) {
  // Must come before start(), which builds the session on prefs_ and launches it at once.
  readSave(start);
  this->start();
}

void WebFrontend::start() {
  // Taken down from the top: the input rules are built on the session, and the session and the
  // view on the scene that is replaced next.
  input_.reset();
  session_.reset();
  view_.reset();
  scene_ = assets_->scene.takeScene();
  scene_->connect(&audio_, &animation_);
  audio_.setScene(scene_.get());
  view_ = std::make_unique<SceneView>(*scene_);
  session_ = std::make_unique<Session>(
      *scene_, prefs_, device_, adsOn_ ? static_cast<AdService&>(ads_) : noAds_, assets_->settings);
  // update() asks the view for differences only while dirty_ is set, so a handler run by the clock
  // would change nothing on the page without this.
  session_->afterHandler = [this] {
    ads_.deliverCallbacks();
    dirty_ = true;
  };
  // The previous session took its scheduler with it, so animations and ads are pointed at the new
  // one before launch() runs the game.
  animation_.setClock(&session_->scheduler());
  ads_.reset(&session_->scheduler());
  input_ = std::make_unique<InputRules>(*session_, adsOn_ ? &ads_ : nullptr);
  input_->setNotices(&notices_);
  session_->launch();
  // What the page was told about the old scene no longer counts. Null differs from any list, so
  // even an empty list of hits goes out after a launch, and the announced texts are keyed by
  // objects that are gone.
  hitsSent_ = json();
  aidSent_ = false;
  announcedText_.clear();
  codeFieldSent_ = json();
  dirty_ = true;
}

void WebFrontend::relaunchIfMoved() {
  if (!session_->relaunchWanted()) return;
  // Every channel is stopped, playing or not, while the old scene can still be counted. Requests
  // the new launch makes are queued behind these stops, so its music is not silenced by them.
  for (std::size_t i = 0; i < scene_->channels().size(); ++i)
    out_.channels.push_back({static_cast<int>(i), ChannelOp::Stop, false, false, 1.0});
  start();
}

std::string WebFrontend::codeText(std::string_view text) {
  // Typing is dropped while the page is hidden; a code from a link is taken even then.
  if (!hidden_) guarded("typing failed", [&] { session_->typeMoveCode(text); });
  return update();
}

std::string WebFrontend::offerCode(std::string_view text) {
  guarded("a linked code failed", [&] { session_->offerMoveCode(text); });
  codeOffered_ = true;
  return update();
}

// The page's text field over the code panel's: whether it shows, and the text the game holds.
void WebFrontend::describeCodeField(json& u) {
  const GameDirector& g = session_->director();
  json f = {{"shown", g.GAcode->visible()},
            {"text", g.moveCODEin},
            {"confirming", g.codeYES->visible()},
            {"placeholder", g.moveCODEin.empty() ? g.xcodeFIELD->text() : ""}};
  // Compared before "offered" is added, so that flag is never part of the remembered state and
  // cannot by itself make the field go out again.
  if (f == codeFieldSent_) return;
  codeFieldSent_ = f;
  // A panel a link opened does not pull a phone's keyboard over what the code holds.
  f["offered"] = codeOffered_;
  codeOffered_ = false;
  u["codeField"] = std::move(f);
}

WebFrontend::~WebFrontend() = default;

void WebFrontend::readSave(const WebStart& start) {
  prefs_.setNotices(&notices_);
  if (start.storageBlocked) {
    // What the page holds is unknown here, so nothing is written over it; the game starts without
    // loading any entries.
    prefs_.setWritable(false);
    notices_.post({NoticeKind::SaveUnreadable,
                   StorageFault::BrowserRefused,
                   "the page's local storage cannot be read",
                   {}});
    return;
  }
  if (start.lastGoodCopy) {
    try {
      storage_.setCopy(parseSave(*start.lastGoodCopy).entries);
    } catch (const std::exception&) {
      // A copy that cannot be parsed counts as no copy instead of stopping the launch.
      storage_.setCopy(std::nullopt);
    }
  }
  SaveChoice choice = chooseSave(start.savedPrefs, [&] { return start.lastGoodCopy; });
  prefs_.load(choice.contents.entries);
  // Only the foreign keys are moved out of the choice; its entries are still needed below.
  storage_.keep(std::move(choice.contents.foreign));
  // The player hears of a save kept aside once the page has kept it (keptAside).
  const auto keepAside = [&](Aside why) {
    // Stays set until the page reports back through keptAside(), which picks the notice by it.
    aside_ = why;
    asideProblem_ = choice.problem;
    damagedSave_ = choice.problem;
  };
  switch (choice.outcome) {
    case LoadOutcome::Loaded:
      if (choice.setAside) {
        keepAside(Aside::SetAside);
      } else if (replacesLastGoodCopy(choice.contents.entries, start.lastGoodCopy)) {
        // The page gets the save's text exactly as it was loaded, and storage_ gets the same
        // entries, so that readCopy() agrees with the copy the page is about to keep.
        cleanSave_ = start.savedPrefs;
        storage_.setCopy(choice.contents.entries);
      }
      break;
    case LoadOutcome::Restored:
      keepAside(Aside::Restored);
      break;
    case LoadOutcome::Damaged:
      keepAside(Aside::Damaged);
      break;
    case LoadOutcome::Recovered:
      notices_.post(
          {NoticeKind::SaveMissing, StorageFault::Other, "no save; its copy was loaded", {}});
      prefs_.markChanged();  // stored at once, from the copy
      break;
    default:
      break;
  }
}

std::string WebFrontend::stored(bool ok, std::string_view why) {
  if (ok) {
    // A success arms the notice again. Refused, refused, stored, refused posts two notices: one
    // for the first refusal and one for the last.
    storeFailing_ = false;
  } else if (!storeFailing_) {
    storeFailing_ = true;
    // The browser's name for a full storage; any other name is reported as a refusal.
    const bool full = why == "QuotaExceededError";
    notices_.post({NoticeKind::SaveFailed,
                   full ? StorageFault::BrowserFull : StorageFault::BrowserRefused,
                   "local storage refused the save: " + std::string(why.substr(0, 80)),
                   {}});
  }
  return update();
}

std::string WebFrontend::keptAside(bool ok, std::string_view why) {
  // Taken out at once, so a repeated or unasked answer finds None and posts nothing.
  const Aside aside = std::exchange(aside_, Aside::None);
  if (aside == Aside::None) return update();
  if (ok) {
    if (aside == Aside::Restored)
      notices_.post({NoticeKind::SaveRestored, StorageFault::Other, asideProblem_, {}});
    if (aside == Aside::Damaged)
      notices_.post({NoticeKind::SaveDamaged, StorageFault::Other, asideProblem_, {}});
    if (aside == Aside::SetAside)
      notices_.post({NoticeKind::SaveTrimmed, StorageFault::Other, asideProblem_, {}});
    // What the game goes on from takes the kept save's place at once.
    if (aside != Aside::Damaged) prefs_.markChanged();
    // After a damaged save nothing was marked above, so this writes only if something else has
    // changed the preferences since they were loaded.
    prefs_.commitIfChanged();
    return update();
  }
  prefs_.setWritable(false);
  const StorageFault fault =
      why == "QuotaExceededError" ? StorageFault::BrowserFull : StorageFault::BrowserRefused;
  const std::string detail =
      asideProblem_ + "; local storage refused to keep it aside: " + std::string(why.substr(0, 80));
  const NoticeKind kind = aside == Aside::Restored  ? NoticeKind::SaveRestoredUnsaved
                          : aside == Aside::Damaged ? NoticeKind::SaveDamagedUnsaved
                                                    : NoticeKind::SaveFailed;
  notices_.post({kind, fault, detail, {}});
  return update();
}

// The house card's look as both front ends draw it (engine/house_ads.cpp), its words in the
// player's language.
json WebFrontend::adLook(int language) const {
  const HouseAdLook& look = houseAdLook();
  const auto box = [](const Rect& r) { return json::array({r.x, r.y, r.w, r.h}); };
  json words = json::array();
  for (const HouseAdWords& w : look.words)
    words.push_back({{"name", w.name},
                     {"box", box(w.box)},
                     {"size", w.size},
                     {"ink", colourHex(w.ink)},
                     {"text", houseAdText(w, language)}});
  return {{"card", box(kHouseAdCard)},       {"close", box(kHouseAdClose)},
          {"picture", look.picture},         {"closePicture", look.closePicture},
          {"waitPicture", look.waitPicture}, {"backdrop", colourHex(look.backdrop)},
          {"words", std::move(words)},       {"countInk", colourHex(look.countInk)},
          {"countSize", look.countSize}};
}

std::string WebFrontend::layout() const {
  return view_->layout().dump();
}

// An exception in a step must not cost the page its answer, so it becomes an error entry. The
// scene is marked dirty because the step may have changed part of it before it failed.
void WebFrontend::guarded(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    out_.errors.push_back(std::string(what) + ": " + e.what());
    dirty_ = true;
  }
}

std::string WebFrontend::update() {
  // Comes first because it can replace the scene, the session and the view; a reference taken
  // before it would dangle.
  relaunchIfMoved();
  json u;
  const Scheduler& clock = session_->scheduler();
  u["now"] = clock.now();
  u["lang"] = session_->director().LANtoJE;
  if (dirty_) {
    u["objects"] = view_->changes();
    dirty_ = false;
  }
  if (!out_.sounds.empty()) {
    json list = json::array();
    for (const SoundRequest& s : out_.sounds) list.push_back({s.channel, s.clip});
    u["sounds"] = std::move(list);
  }
  if (!out_.channels.empty()) {
    json list = json::array();
    for (const ChannelRequest& c : out_.channels)
      list.push_back({c.channel, channelOpName(c.op), c.playing, c.loop, c.volume});
    u["channels"] = std::move(list);
  }
  if (!out_.animations.empty()) {
    json list = json::array();
    for (const AnimationRequest& a : out_.animations)
      list.push_back({view_->indexOf(a.object), a.clip, a.startedAt});
    u["animations"] = std::move(list);
  }
  if (!out_.links.empty()) u["links"] = out_.links;
  if (out_.keptCopy) u["lastGoodCopy"] = *out_.keptCopy;
  if (out_.store) u["store"] = *out_.store;
  if (out_.copied) u["copy"] = *out_.copied;
  if (!out_.errors.empty()) u["errors"] = out_.errors;
  if (damagedSave_) {
    u["damagedSave"] = *damagedSave_;
    damagedSave_.reset();
  }
  if (cleanSave_) {
    u["lastGoodCopy"] = *cleanSave_;
    cleanSave_.reset();
  }
  if (notices_.takeChanged()) {
    // A null notice tells the page that none is showing any more, while a missing key means
    // nothing changed.
    const Notice* n = notices_.showing();
    const int language = session_->director().LANtoJE;
    u["notice"] = n ? json{{"kind", noticeName(n->kind)},
                           {"text", noticeText(*n, language)},
                           {"close", noticeCloseHint(language)}}
                    : json();
  }
  if (keyUsed_) u["keyUsed"] = true;
  keyUsed_ = false;
  // Sent with every update, as the whole card or as null, so the countdown and the language stay
  // current without any comparison.
  if (const auto& ad = ads_.showing()) {
    u["ad"] = {{"kind", houseAdKindName(ad->kind)},
               {"index", ad->index},
               {"left", ads_.secondsLeft()},
               {"look", adLook(session_->director().LANtoJE)}};
  } else {
    u["ad"] = nullptr;
  }
  describeInput(u);
  describeCodeField(u);
  // How long the page may sleep: the shorter of the wait for the first pending call and the wait
  // for the input rules' next change. With the clock at 1200, a call due at 1500 and an input
  // change in 250, the answer is 250. Null means there is nothing to wake for.
  std::optional<Millis> next;
  if (!clock.empty()) next = clock.pending().front().at - clock.now();
  if (const auto change = input_->nextChangeIn(); change && (!next || *change < *next))
    next = change;
  u["next"] = next ? json(*next) : json();
  out_.clear();
  // Texts may hold broken UTF-8, such as a refused link cut after 80 bytes in the middle of a
  // character. The default handler would throw on it; this one puts a replacement character there.
  return u.dump(-1, ' ', false, json::error_handler_t::replace);
}

void WebFrontend::describeInput(json& u) {
  const HitMap map = input_->hitMap();
  const GameDirector& g = session_->director();
  json hits = json::array();
  for (const HitArea& a : map.areas())
    hits.push_back({view_->indexOf(a.object), a.area.x, a.area.y, a.area.w, a.area.h,
                    assets_->names.nameOf(*a.object, g)});
  // The names are part of the comparison, so a button that is only renamed sends the list again.
  if (hits != hitsSent_) {
    u["hits"] = hits;
    const SceneObject* focus = input_->focused();
    u["focus"] = focus ? json(view_->indexOf(focus)) : json();
    hitsSent_ = std::move(hits);
  }
  if (const bool aid = input_->aidShowing(); aid != aidSent_) {
    u["aid"] = aid;
    aidSent_ = aid;
  }
  // Each ripple once, with when it began on the game's clock: the stage draws it from there.
  if (input_->ripples() != ripplesSent_) {
    ripplesSent_ = input_->ripples();
    if (const auto r = input_->ripple())
      u["ripple"] = {r->x, r->y, r->at, view_->indexOf(r->object)};
  }
  json say = json::array();
  for (const SceneObject& o : scene_->objects()) {
    if (!o.label || !assets_->names.announced(o)) continue;
    // A hidden label counts as empty text. Hiding it says nothing but is remembered, so the same
    // words are read out again when the label comes back.
    const std::string text = o.visible() ? o.label->text() : std::string();
    std::string& before = announcedText_[&o];
    if (text != before && !text.empty()) say.push_back(text);
    before = text;
  }
  if (!say.empty()) u["say"] = std::move(say);
}

std::string WebFrontend::activate(int index) {
  if (hidden_ || index < 0 || index >= static_cast<int>(scene_->objects().size())) return update();
  // The view numbered the objects in this same order, so a layout index can be used here directly.
  const SceneObject& o = scene_->objects()[static_cast<std::size_t>(index)];
  guarded("a tap failed", [&] { input_->activate(o); });
  dirty_ = true;
  return update();
}

std::string WebFrontend::pointerDown(int pointer, double x, double y) {
  if (!hidden_) guarded("a tap failed", [&] { input_->pointerDown(pointer, x, y); });
  return update();
}

std::string WebFrontend::pointerMove(int pointer, double x, double y) {
  if (!hidden_) input_->pointerMove(pointer, x, y);
  return update();
}

std::string WebFrontend::pointerUp(int pointer, double x, double y) {
  if (hidden_) return update();
  guarded("a tap failed", [&] { input_->pointerUp(pointer, x, y); });
  dirty_ = true;
  return update();
}

std::string WebFrontend::pointerCancel(int pointer) {
  // Passed on even while the page is hidden, unlike the other pointer events.
  input_->pointerCancel(pointer);
  return update();
}

std::string WebFrontend::key(std::string_view key) {
  if (hidden_) return update();
  // If the rules throw, the assignment does not happen and the key is not reported as used.
  guarded("a key failed", [&] { keyUsed_ = input_->key(key); });
  dirty_ = true;
  return update();
}

std::string WebFrontend::advance(double elapsedMs) {
  // A NaN or an infinity must not reach fraction_, which would never become a usable number again.
  if (hidden_ || !std::isfinite(elapsedMs) || elapsedMs <= 0) return update();
  // The game's clock takes whole milliseconds and the rest waits. Two steps of 16.7 advance it by
  // 16, keeping 0.7, and then by 17, keeping 0.4.
  fraction_ += elapsedMs;
  const double whole = std::floor(fraction_);
  fraction_ -= whole;
  // The cap of 1e12 ms, over 31 years, bounds a huge but finite step before the cast.
  guarded("a delayed call failed",
          [&] { session_->advance(static_cast<Millis>(std::min(whole, 1e12))); });
  return update();
}

std::string WebFrontend::setMinHitSide(int side) {
  input_->setMinHitSide(side);
  return update();
}

std::string WebFrontend::setHidden(bool hidden) {
  if (hidden == hidden_) return update();
  hidden_ = hidden;
  // pointerUp() is ignored while hidden, so a finger still down now would never be seen to lift.
  input_->releaseAll();
  fraction_ = 0;
  guarded(hidden ? "pausing failed" : "resuming failed", [&] { session_->pause(hidden); });
  return update();
}

}  // namespace knobless
