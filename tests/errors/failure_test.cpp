/*
 * Checks how Procedure runs numbered statements when one of them fails. By default the failure is
 * shown in a message box and the remaining statements are skipped; the silent switch, Ignoring and
 * the tolerant rule let the procedure go on without a box. The tests record which statements ran
 * and compare that with the boxes collected by the headless host.
 */
#include "movarix/errors/failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movarix/errors/error_object.h"
#include "movarix/headless/headless_host.h"

namespace movarix::errors {
namespace {

constexpr Module kModule{"Benutzersteuerelement", "Tavrin"};

class FailureRule : public ::testing::Test {
 protected:
  // The silent switch is shared state that outlives a test, so it is turned off here or the next
  // test would see no reports.
  ~FailureRule() override { SetSilentSwitch(kFalse); }

  // A procedure of four statements whose third fails; returns what it had assigned.
  Long RunProcedure(std::vector<Long>& ran) {
    Long result = 0;
    Procedure p(kModule, "SelStart");
    p(10, [&] { ran.push_back(10), result = 1; });
    p(20, [&] { ran.push_back(20), result = 2; });
    // The number is pushed before Raise, so 30 appears in the list although its statement fails.
    // The result keeps the 2 from statement 20.
    p(30, [&] { ran.push_back(30), Raise(ErrorNumber::Overflow); });
    p(40, [&] { ran.push_back(40), result = 4; });
    return result;
  }

  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
};

TEST_F(FailureRule, NotSilentReportsTheFailingStatementAndEndsTheProcedure) {
  std::vector<Long> ran;
  EXPECT_EQ(RunProcedure(ran), 2);
  EXPECT_EQ(ran, (std::vector<Long>{10, 20, 30}));
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_EQ(host.MessageBoxes()[0].title, "Error");
  EXPECT_EQ(host.MessageBoxes()[0].icon, host::MessageBoxIcon::Critical);
  const std::string& text = host.MessageBoxes()[0].text;
  EXPECT_NE(text.find("Error no.: 6\r\nError description: Overflow\r\n"), std::string::npos);
  EXPECT_NE(text.find("Module: Benutzersteuerelement Tavrin\r\nLine/Procedure: 30/SelStart"),
            std::string::npos);
}

TEST_F(FailureRule, SilentSkipsTheFailingStatementAndGoesOn) {
  Error().SetSilentError(kTrue);
  std::vector<Long> ran;
  EXPECT_EQ(RunProcedure(ran), 4);
  EXPECT_EQ(ran, (std::vector<Long>{10, 20, 30, 40}));
  EXPECT_TRUE(host.MessageBoxes().empty());
}

// Exit is not a failure: statement 30 is skipped, but nothing is reported.
TEST_F(FailureRule, ExitEndsNormallyAndIgnoringSwallowsAFailure) {
  std::vector<Long> ran;
  Procedure p(kModule, "Value");
  p.Ignoring(10, [&] { ran.push_back(10), Raise(ErrorNumber::Overflow); });
  p(20, [&] { ran.push_back(20), p.Exit(); });
  p(30, [&] { ran.push_back(30); });
  EXPECT_EQ(ran, (std::vector<Long>{10, 20}));
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(FailureRule, TolerantRuleNeverReports) {
  std::vector<Long> ran;
  Procedure p({"Benutzersteuerelement", "SlideControl"}, "PicID", Procedure::Rule::Tolerant);
  p(10, [&] { ran.push_back(10), Raise(ErrorNumber::SubscriptOutOfRange); });
  p(20, [&] { ran.push_back(20); });
  EXPECT_EQ(ran, (std::vector<Long>{10, 20}));
  // Failed still tells of statement 10 after statement 20 has succeeded.
  EXPECT_TRUE(p.Failed());
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(FailureRule, ForeignExceptionsAreCaughtToo) {
  Procedure p(kModule, "About");
  // This exception does not come from Raise; its what() text becomes the error description.
  p(10, [] { throw std::logic_error("host handler broke"); });
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Error description: host handler broke"),
            std::string::npos);
}

TEST_F(FailureRule, SilentErrorIsOneValueForEveryErrorObject) {
  Error first, second;
  EXPECT_EQ(first.SilentError(), kFalse);
  first.SetSilentError(kTrue);
  EXPECT_EQ(second.SilentError(), kTrue);
  Error third;  // a new object does not reset it
  EXPECT_EQ(third.SilentError(), kTrue);
  // 5 is neither kTrue nor kFalse, which shows that the setter does not normalize its argument.
  second.SetSilentError(5);  // stored unchanged
  EXPECT_EQ(first.SilentError(), 5);
}

}  // namespace
}  // namespace movarix::errors
