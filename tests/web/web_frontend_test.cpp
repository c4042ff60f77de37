// The web front end's step: taps from pointers, keys, time, visibility, the save and the ad.
#include <gtest/gtest.h>

#include "platform/web/web_frontend.h"

namespace knobless {
namespace {
TEST(WebFrontend, Starts) {
  WebStart start;
  start.assetsDir = KNOBLESS_ASSETS;
  WebFrontend web(start);
  EXPECT_FALSE(web.update().empty());
}
}  // namespace
}  // namespace knobless
