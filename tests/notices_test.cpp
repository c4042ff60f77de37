// The notices' texts: every kind has its own protocol name and a sentence in each of the four
// languages, with its reason filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/notices.h"

namespace knobless {
namespace {

TEST(Notices, EveryKindHasANameAndASentenceInEachLanguage) {
  std::set<std::string> names;
  for (const NoticeKind kind : noticeKinds()) {
    const std::string name(noticeName(kind));
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "named twice";
    std::set<std::string> texts;
    for (int language = 0; language < 4; ++language) {
      const std::string text = noticeText({kind, StorageFault::ReadOnly, "detail", ""}, language);
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find("{}"), std::string::npos) << "the reason is filled in";
      EXPECT_EQ(text.find("detail"), std::string::npos) << "the technical account is not shown";
      texts.insert(text);
    }
    // The set drops duplicates, so a language that fell back to another's wording would leave
    // three texts or fewer here.
    EXPECT_EQ(texts.size(), 4u) << "one text per language";
  }
  // The loop above covers only what noticeKinds() lists, so a kind left out of it would go
  // unchecked; these three must each be listed exactly once. Both calls have to refer to the same
  // sequence, or begin and end would not form a range.
  for (const NoticeKind kind :
       {NoticeKind::SaveInUse, NoticeKind::SaveDamagedUnsaved, NoticeKind::SpeechUnavailable})
    EXPECT_EQ(std::count(noticeKinds().begin(), noticeKinds().end(), kind), 1);
}

TEST(Notices, AFileToLookForIsShownOnALineOfItsOwn) {
  const std::string text =
      noticeText({NoticeKind::SaveTrimmed, StorageFault::Other, "", "/home/p/prefs.json.kept"}, 1);
  // Cutting at the first line break requires the sentence to stay on one line and nothing to
  // follow the path. With no break at all, find gives npos and substr throws, which also fails the
  // test.
  EXPECT_EQ(text.substr(text.find('\n')), "\n/home/p/prefs.json.kept");
}

}  // namespace
}  // namespace knobless
