// Language tags and locales as the device's language code: the primary subtag in lower case,
// or nothing for text that is not a tag.
#include "engine/language_tag.h"

#include <gtest/gtest.h>

namespace knobless {
namespace {

TEST(LanguageTag, ThePrimarySubtagInLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "ja"},          {"JA", "ja"},         {"ja-JP", "ja"},      {"ja_JP", "ja"},
      {"ja_JP.UTF-8", "ja"}, {"zh-Hans-CN", "zh"}, {"zh_Hans_CN", "zh"}, {"sr_RS@latin", "sr"},
      {"de@euro", "de"},     {"fil", "fil"},       {"Ko-kr", "ko"},      {"en-419", "en"},
  };
  for (const auto& [tag, code] : cases) EXPECT_EQ(languageCode(tag), code) << tag;
}

TEST(LanguageTag, TextThatIsNotATagNamesNoLanguage) {
  for (const char* tag : {"", "j", "japanese", "ja1", "1ja", "../ja", "ja;rm", "ja JP", "ja-",
                          "-ja", "ja-\xe6\x97\xa5", "\xe6\x97\xa5\xe6\x9c\xac", "C"})
    EXPECT_EQ(languageCode(tag), std::nullopt) << tag;
  EXPECT_EQ(languageCode("ja-" + std::string(62, 'x')), std::nullopt) << "longer than a tag";
}

}  // namespace
}  // namespace knobless
