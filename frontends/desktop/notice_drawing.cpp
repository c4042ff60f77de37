// The save's notice as the desktop draws it: the game dimmed behind a card in the middle of the
// canvas, the message and a line saying that a tap closes it.
#include "frontends/desktop/scene_renderer.h"

namespace knobless {

namespace {

constexpr Rect kNoticeCard{60, 440, 600, 400};
constexpr SDL_Color kNoticeFrame{53, 117, 114, 255};
constexpr SDL_Color kNoticePaper{255, 250, 240, 255};
constexpr SDL_Color kNoticeHint{53, 117, 114, 255};

}  // namespace

void SceneRenderer::drawNotice(const Notice& notice, int language) {
  fill(box_.toOutput(0, 0, kCanvasWidth, kCanvasHeight), {0, 0, 0, 150});
  const Rect& c = kNoticeCard;
  fill(box_.toOutput(c.x, c.y, c.w, c.h), kNoticeFrame);
  fill(box_.toOutput(c.x + 10, c.y + 10, c.w - 20, c.h - 20), kNoticePaper);
  text(noticeText(notice, language), box_.toOutput(c.x + 40, c.y + 30, c.w - 80, c.h - 120), 34,
       language, 255);
  text(noticeCloseHint(language), box_.toOutput(c.x + 40, c.y + c.h - 80, c.w - 80, 50), 28,
       language, 255, {kNoticeHint, false});
}

}  // namespace knobless
