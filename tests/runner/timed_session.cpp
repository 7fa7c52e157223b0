/*
 * Builds a protocol of numbered blocks and plays trials in step with the program: input follows a
 * wait for its page or task, and the first step to fail ends the run with a message.
 */
#include "timed_session.h"

namespace vantiro::testing {

using std::chrono::seconds;

std::string AlternatingProtocol(int trials) {
  std::string protocol;
  for (int k = 1; k <= trials; ++k) {
    protocol += "---tentativa " + std::to_string(k) + "\r\nsim\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n";
  }
  return protocol;
}

std::string PlayTrials(TobrinDriver& tobrin, const std::vector<TobrinDriver::Spot>& choices,
                       std::vector<bool>* rights) {
  tobrin.ClickPage(TobrinDriver::kInstructions);
  for (std::size_t k = 0; k < choices.size(); ++k) {
    const std::string trial = "trial " + std::to_string(k + 1) + ": ";
    // Page counts run over the whole session, so the third trial (k = 2) waits for a third "elo1"
    // and an earlier trial's page cannot satisfy it.
    if (!tobrin.WaitForPage("elo1", static_cast<int>(k) + 1, seconds(15))) {
      return trial + "the choice page did not show";
    }
    tobrin.ClickPage(choices[k]);
    if (!tobrin.WaitForTask(seconds(10))) return trial + "the number task did not start";
    if (!tobrin.AnswerTask(seconds(10))) return trial + "the task did not end";
    // Trials finished before a later failure keep their answers in rights.
    if (rights != nullptr) rights->push_back(tobrin.FeedbackShowsRight());
  }
  // The blank page and the feedback, then the end page.
  if (!tobrin.WaitForPage("fim", 1, seconds(15))) return "the end page did not show";
  return {};
}

}  // namespace vantiro::testing
