#include "timed_session.h"

#include <thread>

namespace vantiro::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr TobrinDriver::Spot kPageCorner{4, 556};
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Waits until the choice page shows both pictures in the colours they had the first time.
bool WaitForChoicePage(TobrinDriver& tobrin, std::uint32_t a, std::uint32_t b,
                       milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (tobrin.PagePixel(kPageCorner) == kWhite && tobrin.PagePixel(TobrinDriver::kPictureA) == a &&
        tobrin.PagePixel(TobrinDriver::kPictureB) == b) {
      return true;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  return false;
}

}  // namespace

std::string AlternatingProtocol(int trials) {
  std::string protocol;
  for (int k = 1; k <= trials; ++k) {
    protocol += "---tentativa " + std::to_string(k) + "\r\nsim\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n";
  }
  return protocol;
}

std::string PlayTrials(TobrinDriver& tobrin, const std::vector<TobrinDriver::Spot>& choices) {
  tobrin.ClickPage(TobrinDriver::kInstructions);
  std::this_thread::sleep_for(milliseconds(700));
  const std::uint32_t a = tobrin.PagePixel(TobrinDriver::kPictureA);
  const std::uint32_t b = tobrin.PagePixel(TobrinDriver::kPictureB);
  for (std::size_t k = 0; k < choices.size(); ++k) {
    const std::string trial = "trial " + std::to_string(k + 1) + ": ";
    if (!WaitForChoicePage(tobrin, a, b, seconds(15))) return trial + "the choice page did not show";
    tobrin.ClickPage(choices[k]);
    if (!tobrin.WaitForTask(seconds(10))) return trial + "the number task did not start";
    if (!tobrin.AnswerTask(seconds(10))) return trial + "the task did not end";
  }
  // The blank page and the feedback, then the end page.
  std::this_thread::sleep_for(seconds(5));
  return {};
}

}  // namespace vantiro::testing
