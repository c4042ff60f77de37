// The two self-clearing monologue caption lines, shown in Japanese only and cleared together
// 5.0 s after the most recent show; and remarks, which use line 2 in every language.
#include "core/game_director.h"

namespace knobless {

namespace {
constexpr double kCaptionSeconds = 5.0;
}

void GameDirector::SERIHUx(std::string_view suzi) {
  if (LANtoJE != 0) return;
  xSERIHU->setText(suzi);
  SERIHU->show();
  wSERIHU->show();
  cancelInvoke(stepOf<&GameDirector::SERIHUkesi>);
  invoke(stepOf<&GameDirector::SERIHUkesi>, kCaptionSeconds);
}

void GameDirector::SERIHU2x(std::string_view suzi2) {
  if (LANtoJE != 0) return;
  xSERIHU2->setText(suzi2);
  SERIHU2->show();
  wSERIHU2->show();
  cancelInvoke(stepOf<&GameDirector::SERIHUkesi>);
  invoke(stepOf<&GameDirector::SERIHUkesi>, kCaptionSeconds);
}

void GameDirector::remark(const std::array<const char*, 4>& lines) {
  SERIHU->hide();
  wSERIHU->hide();
  xSERIHU2->setText(lines[static_cast<std::size_t>(lanColumn())]);
  SERIHU2->show();
  wSERIHU2->show();
  cancelInvoke(stepOf<&GameDirector::SERIHUkesi>);
  invoke(stepOf<&GameDirector::SERIHUkesi>, kCaptionSeconds);
}

void GameDirector::SERIHUkesi() {
  for (SceneObject* o : {SERIHU, SERIHU2, wSERIHU, wSERIHU2}) o->hide();
}

}  // namespace knobless
