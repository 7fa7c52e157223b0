// What the core does in a web page that it does otherwise on the desktop: no path names a file
// (files/file_write_web.cpp), and the monotonic clock is the page's
// (clock/monotonic_clock_web.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "clock/monotonic_clock.h"
#include "failure_text.h"
#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"

namespace vantiro {
namespace {

using testkit::FailureText;

// A path fails as a missing file does on the desktop, and the protocol keeps its text; the
// protocol's bytes come in as a page is given them.
TEST(WebPage, NoPathNamesAFile) {
  TextLineStore store;
  Tprotocol protocol(store);
  TextBuffer text = ProtocolText("---tentativa 1\nsim\r\n");
  protocol.AdoptText(text);
  for (const std::string path : {"/tmp/protocolo.txt", "protocolo.txt", "/", ""}) {
    EXPECT_EQ(FailureText([&] { protocol.LoadProtocol(path); }), "Cannot open file " + path);
    EXPECT_EQ(FailureText([&] { protocol.SaveProtocol(path); }), "Cannot create file " + path);
    EXPECT_EQ(FailureText([&] { ReadBoundedFile(path, 1024); }), "Cannot open file " + path);
    EXPECT_FALSE(IsNullDevice(path));
  }
  EXPECT_EQ(protocol.Text(), "---tentativa 1\r\nsim\r\n");
  EXPECT_FALSE(IsNullDevice("/dev/null"));
}

// The page's clock never goes back, and it moves on.
TEST(WebPage, MonotonicClockGoesForward) {
  const Tmonotonicclock& clock = SystemMonotonicClock();
  const std::int64_t first = clock.NowNs();
  std::int64_t last = first;
  for (int i = 0; i < 100'000'000 && last == first; ++i) {
    const std::int64_t now = clock.NowNs();
    ASSERT_GE(now, last);
    last = now;
  }
  EXPECT_GT(last, first);
}

}  // namespace
}  // namespace vantiro
