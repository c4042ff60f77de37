// A line is said when it appears or changes, never again while it stays; a notice before the
// rest, since it tells what went wrong.
#include "frontends/desktop/narrator.h"

#include <array>

namespace knobless {

namespace {

std::string_view languageOf(const GameDirector& g) {
  return kLanguageCodes[static_cast<std::size_t>(g.lanColumn())];
}

}  // namespace

void Narrator::update(const Scene& scene, const GameDirector& g, InputRules& input,
                      const NoticeBoard& notices) {
  const std::string_view language = languageOf(g);
  const Notice* notice = notices.showing();
  const std::string told = notice ? noticeText(*notice, g.lanColumn()) : std::string();
  if (told != notice_ && !told.empty()) speaker_.say(told, language, SpeechKind::Notice);
  notice_ = told;

  for (const SceneObject& o : scene.objects()) {
    if (!o.label || !names_.announced(o)) continue;
    const std::string text = o.visible() ? o.label->text() : std::string();
    std::string& before = lines_[&o];
    if (text != before && !text.empty()) speaker_.say(text, language, SpeechKind::Line);
    before = text;
  }

  // The focus is said while no notice covers the game (a tap then only closes it).
  const SceneObject* focus = notice ? nullptr : input.focused();
  const std::string name = focus ? names_.nameOf(*focus, g) : std::string();
  if (focus && (focus != focus_ || name != focusName_))
    speaker_.say(name, language, SpeechKind::Focus);
  focus_ = focus;
  focusName_ = name;
}

}  // namespace knobless
