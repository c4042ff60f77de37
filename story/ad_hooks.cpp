// Every call into the ad SDK. The game never waits on an ad: sequences run on their own timers
// whether a video plays, fails or is closed.
#include "core/game_director.h"

namespace knobless {

void GameDirector::MOVEst() {
  if (rewardUtility) rewardUtility->play();
}

void GameDirector::BANAzen() {
  if (interstitialUtility) interstitialUtility->play();
}

void GameDirector::cmBO() {
  SERIHU2x("えっ！ＣＭ！？");
  if (interstitialUtility) interstitialUtility->play();
}

void GameDirector::ShowIntersAd(int index) {
  SceneObject* carrier = platform_.scene.findAdCarrier(AdCarrier::InterstitialAd);
  InterstitialAd* component = platform_.ads.interstitialAd();
  SceneObject* self = platform_.scene.find("GameDirector");
  if (carrier && component && self) component->show(index, *self);
}

void GameDirector::onStartPlaying(std::string_view, std::string_view) {}

}  // namespace knobless
