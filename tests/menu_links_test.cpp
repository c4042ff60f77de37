// The outbound links of links.json: what is accepted, what is refused before it can reach the
// device, and which button opens which link.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "io/settings_loader.h"

namespace knobless::testing {
namespace {

// Feeds small JSON texts to parseOutboundLinks and checks either the three strings it returns or
// the std::runtime_error it throws. linksJson puts its arguments between the quotes unescaped, so
// a backslash sequence in a test value reaches the JSON reader as an escape and is decoded there.
// The later tests drive a fresh Game through taps and compare the Link events in its log with the
// links of realSettings().
std::string linksJson(const std::string& package, const std::string& developer,
                      const std::string& social) {
  return R"({"store_package": ")" + package + R"(", "developer_page": ")" + developer +
         R"(", "social_page": ")" + social + R"("})";
}

constexpr const char* kPackage = "com.example.hotel_escape";
// The %20 is a complete percent escape and must be kept as written; the refused rows %zz and %4
// are its broken counterparts.
constexpr const char* kDeveloper = "https://store.example.com/apps/developer?id=Maker%20Studio";
constexpr const char* kSocial = "https://social.example.org/@maker";

TEST(OutboundLinks, StorePageIsBuiltFromThePackageIdentifier) {
  const OutboundLinks links = parseOutboundLinks(linksJson(kPackage, kDeveloper, kSocial), "t");
  EXPECT_EQ(links.storePage, "market://details?id=com.example.hotel_escape");
  EXPECT_EQ(links.developerPage, kDeveloper);
  EXPECT_EQ(links.socialPage, kSocial);
}

TEST(OutboundLinks, TheShippedSettingsLoad) {
  const OutboundLinks& links = realSettings().links;
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
  // and anything else gives npos.
  EXPECT_EQ(links.storePage.rfind("market://details?id=", 0), 0u);
  EXPECT_EQ(links.developerPage.rfind("https://", 0), 0u);
  EXPECT_EQ(links.socialPage.rfind("https://", 0), 0u);
}

TEST(OutboundLinks, AnythingButAPlainLinkIsRefusedNamingTheKey) {
  // Each row spoils one value and leaves the other two good, so the key named in the message can
  // only be the spoiled one.
  struct Case {
    const char* key;
    std::string package, developer, social;
  } cases[] = {
      {"store_package", "com.example&rm", kDeveloper, kSocial},
      {"store_package", "com.example app", kDeveloper, kSocial},
      {"store_package", "single", kDeveloper, kSocial},
      {"store_package", "com..example", kDeveloper, kSocial},
      {"store_package", "com.9example", kDeveloper, kSocial},
      {"store_package", "com.example.", kDeveloper, kSocial},
      {"store_package", "", kDeveloper, kSocial},
      {"developer_page", kPackage, "http://store.example.com/dev", kSocial},
      {"developer_page", kPackage, "javascript:alert(1)", kSocial},
      {"developer_page", kPackage, "file:///etc/passwd", kSocial},
      {"developer_page", kPackage, "-https://store.example.com", kSocial},
      {"developer_page", kPackage, "https://", kSocial},
      {"developer_page", kPackage, "https://store.example.com/a b", kSocial},
      {"developer_page", kPackage, "https://store.example.com/$(reboot)", kSocial},
      {"developer_page", kPackage, "https://store.example.com/a;`id`", kSocial},
      {"developer_page", kPackage, "https://user@evil.example/", kSocial},
      {"developer_page", kPackage, "https://store.example.com:8443/", kSocial},
      {"social_page", kPackage, kDeveloper, "https://social.example.org/\\u0000x"},
      {"social_page", kPackage, kDeveloper, "https://social.example.org/\\nx"},
      {"social_page", kPackage, kDeveloper, "https://social.example.org/%zz"},
      {"social_page", kPackage, kDeveloper, "https://social.example.org/%4"},
      {"social_page", kPackage, kDeveloper, "https://social.example.org/\\\"x"},
      {"social_page", kPackage, kDeveloper, "https://sócial.example.org/"},
      {"social_page", kPackage, kDeveloper, "https://social.example.org/" + std::string(2100, 'a')},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters so that the row with 2,100 letters does not flood the trace.
    SCOPED_TRACE(c.package + " | " + c.developer + " | " + c.social.substr(0, 60));
    // A try block rather than EXPECT_THROW, because the message is examined too. For
    // "com.example&rm" it must contain both "links.json" and "store_package". ADD_FAILURE does not
    // end the test, so the remaining rows still run.
    try {
      parseOutboundLinks(linksJson(c.package, c.developer, c.social), "links.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("links.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.key), std::string::npos) << what;
    }
  }
}

TEST(OutboundLinks, MissingKeysAndBadDocumentsAreRefused) {
  // In order: a missing key, a number where a string belongs, an array as the whole document, an
  // unclosed object and no text at all.
  for (const char* text : {R"({"store_package": "a.b", "developer_page": "https://x.org"})",
                           R"({"store_package": 5, "developer_page": "https://x.org",
                               "social_page": "https://x.org"})",
                           "[]", "{", ""}) {
    SCOPED_TRACE(text);
    // Only std::runtime_error or a type derived from it passes, so a JSON syntax error must
    // surface as that type too.
    EXPECT_THROW(parseOutboundLinks(text, "links.json"), std::runtime_error);
  }
}

// The shared store, developer and social links, by the button that opens each.
TEST(OutboundLinks, EachButtonOpensItsLinkAsOneUrl) {
  const OutboundLinks& links = realSettings().links;
  // open is a plain function pointer, so the lambdas below cannot capture anything; url points
  // into the settings held by links.
  struct Case {
    const char* what;
    void (*open)(Game&);
    const std::string* url;
  } cases[] = {
      {"title review, YES",
       [](Game& g) {
         // Both title rows confirm with the same RheYES, so the first tap alone decides which link
         // opens.
         g.tap("REVIEW");
         g.tap("RheYES");
       },
       &links.storePage},
      {"title other games, YES",
       [](Game& g) {
         g.tap("MORE");
         g.tap("RheYES");
       },
       &links.developerPage},
      {"panel developer button",
       [](Game& g) {
         g.g().openMorePanel();
         g.tap("MOREbo");
       },
       &links.developerPage},
      {"panel social button",
       [](Game& g) {
         g.g().openMorePanel();
         g.tap("MOREbo2");
       },
       &links.socialPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each row, so no panel or question left by one row affects the next.
    Game game;
    // Throws away what the launch logged; only events caused by the row's own taps are compared.
    game.log.drain();
    c.open(game);
    std::vector<std::string> opened;
    for (const PlatformEvent& e : game.log.drain())
      if (e.kind == EventKind::Link) opened.push_back(e.url);
    // Comparing the whole list demands exactly one link: none, two or a split address all fail.
    EXPECT_EQ(opened, std::vector<std::string>{*c.url});
  }
}

TEST(OutboundLinks, PanelLinksRestoreTheTitleAndHideThePanel) {
  Game game;
  game.g().TAIboOFF();
  game.g().openMorePanel();
  // Checked before the tap, since the assertions after it look for hidden objects and would also
  // hold had the panel never appeared.
  EXPECT_EQ(game.g().RheBO->picture().name(), "gaOheBO");
  game.tap("MOREbo2");
  for (const char* o : {"gaMORE", "RheBO", "MOREbo", "MOREbo2"})
    EXPECT_FALSE(game.object(o).shown()) << o;
  EXPECT_TRUE(game.g().xSTART->interactable());
}

}  // namespace
}  // namespace knobless::testing
