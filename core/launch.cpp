// The one-time launch: ad components, channels and animation players wired, progress loaded,
// slots rebuilt, language chosen and the title screen left on display. And the pause handler.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/game_director.h"

namespace knobless {

namespace {

Animator* needAnimator(Scene& scene, const char* object) {
  SceneObject* o = scene.find(object);
  if (!o || !o->animator)
    throw std::invalid_argument(std::string("scene object '") + object +
                                "' has no animation player");
  return &*o->animator;
}

}  // namespace

void GameDirector::launch() {
  Scene& scene = platform_.scene;
  const auto wireVideo = [&](AdCarrier kind, VideoAd* component) -> VideoAd* {
    if (!scene.findAdCarrier(kind) || !component) return nullptr;
    component->setStartListener(
        [this](std::string_view a, std::string_view b) { onStartPlaying(a, b); });
    component->initialise();
    return component;
  };
  rewardUtility = wireVideo(AdCarrier::RewardedVideo, platform_.ads.rewardedVideo());
  interstitialUtility = wireVideo(AdCarrier::InterstitialVideo, platform_.ads.interstitialVideo());

  GAstart->setPicture(gaSTART);

  auto& channels = scene.channels();
  if (channels.size() < 6)
    throw std::invalid_argument("the controller's object needs six sound channels, the scene has " +
                                std::to_string(channels.size()));
  audioSource = &channels[0];
  audioSourceW = &channels[1];
  audioSourceT = &channels[2];
  audioSourceM = &channels[3];
  audioSourceC = &channels[4];
  audioSourceM2 = &channels[5];

  wwwA = needAnimator(scene, "www");
  hA = needAnimator(scene, "GAHOWgame");
  lastWA = needAnimator(scene, "GAlastW");
  endA = needAnimator(scene, "GAendBO");
  FrontA = needAnimator(scene, "GAFRONT2");
  CallA = needAnimator(scene, "GAFRONT");
  Fs1A = needAnimator(scene, "FRONTs1");
  Fs2A = needAnimator(scene, "FRONTs2");
  FsA = needAnimator(scene, "FRONTboS");
  FlA = needAnimator(scene, "FRONTboL");
  FoA = needAnimator(scene, "FRONTboO");
  FrA = needAnimator(scene, "FRONTboR");
  FwA = needAnimator(scene, "GAFRONTw");
  FnA = needAnimator(scene, "FRONTnamae");
  FnoA = needAnimator(scene, "FboNO");
  FyesA = needAnimator(scene, "FboYES");

  loadProgress();
  auto codes = storedSlotCodes();
  for (int i = 0; i < kSlotCount; ++i) box[i] = boxINkara(*codes[i]);
  restoreKnobBeingFitted();
  restorePaperBeingSoaked();

  SceneObject* const slots[] = {box0, box1, box2, box3, box4, box5};
  for (int i = 0; i < 6; ++i) sitem(i, slots[i]);

  LANtoJE = platform_.device.language() == kLanguageCodes[0] ? 0 : 1;

  for (int i = 6; i < 12; ++i)
    if (box[i] != kEmptySlot) xbox6->setInteractable(true);

  dressForLanguage(LANtoJE);
  setReviewAnswers(LANtoJE);

  boL->hide();
  boR->hide();
  boS->hide();
  ga001->hide();
  viewIDO = 1;
  boSjo = 0;
  for (SceneObject* o : {LANGE, MORE, REVIEW, hazimekara, START}) o->show();
}

// Fitting the first knob saves with the knob still held, so that a kill before the evening
// begins replays the fitting. A save made in between by another sequence's step (a gift handed
// over, a view reset) holds the knob used and the evening not begun; such a save gets the knob
// back in the bar, or nothing could ever open the door again.
void GameDirector::restoreKnobBeingFitted() {
  if (item2[code(Item::Doorknob)] == 1 && half(*this) == Half::First) returnToBar(Item::Doorknob);
}

// The paper is used up when it goes into the bath and its wet copy is given 1.3 s later. A save
// made in between (a view reset by another sequence's step, with the buttons given back) holds
// neither; the only way the paper leaves the bar is the bath, so such a save gets it back.
void GameDirector::restorePaperBeingSoaked() {
  if (item2[code(Item::Note)] == 1 && item2[code(Item::WetNote)] == 0) returnToBar(Item::Note);
}

void GameDirector::returnToBar(Item returned) {
  const std::string& name = item[code(returned)];
  if (std::find(box.begin(), box.end(), name) != box.end()) return;
  auto empty = std::find(box.begin(), box.end(), kEmptySlot);
  if (empty != box.end()) *empty = name;
}

SoundChannel* GameDirector::halfMusic() const {
  return half(*this) == Half::Second ? audioSourceM2 : audioSourceM;
}

void GameDirector::onAppPause(bool paused) {
  if (!paused) ShowIntersAd(0);
}

}  // namespace knobless
