/*
 * Checks which answer a message box's default button stands for, and how a scripted host takes the
 * place of the current one. While a HostScope is alive, the free functions messageBox and beep
 * reach its ScriptedHost, which hands out queued answers in order, records what was asked, and
 * gives the default button's answer once the queue is empty. Leaving the scope brings back the
 * host that was current before.
 */
#include "platform/files/host.h"

#include <gtest/gtest.h>

using namespace zemlo::platform;

TEST(Host, DefaultButtonGivesItsAnswer)
{
    struct Case { Buttons buttons; DefaultButton def; int answer; };
    const Case cases[] = {
        {Buttons::OK, DefaultButton::First, AnswerOK},
        {Buttons::OK, DefaultButton::Second, AnswerOK},          // no second button: the first
        {Buttons::OKCancel, DefaultButton::Second, AnswerCancel},
        {Buttons::YesNo, DefaultButton::First, AnswerYes},
        {Buttons::YesNo, DefaultButton::Second, AnswerNo},
        {Buttons::YesNoCancel, DefaultButton::Second, AnswerNo},
        {Buttons::YesNoCancel, DefaultButton::Third, AnswerCancel},
        {Buttons::RetryCancel, DefaultButton::First, AnswerRetry},
    };
    for (const auto &c : cases)
        EXPECT_EQ(defaultAnswer(c.buttons, c.def), c.answer) << static_cast<int>(c.buttons);
    // The answer numbers callers compare with.
    EXPECT_EQ(AnswerOK, 1);
    EXPECT_EQ(AnswerCancel, 2);
    EXPECT_EQ(AnswerRetry, 4);
    EXPECT_EQ(AnswerYes, 6);
    EXPECT_EQ(AnswerNo, 7);
}

TEST(Host, ScriptedHostRecordsAndAnswersInOrderThenFallsBackToDefault)
{
    ScriptedHost scripted;
    HostScope scope(scripted);
    // One answer for two boxes: the first gets No although its default is Yes, the second finds
    // the queue empty and gets its second button, Cancel.
    scripted.answers = {AnswerNo};
    EXPECT_EQ(messageBox("Save?", Buttons::YesNoCancel, Icon::Question, "Exit", DefaultButton::First), AnswerNo);
    EXPECT_EQ(messageBox("Lost!", Buttons::OKCancel, Icon::Warning, "Exit Program", DefaultButton::Second),
              AnswerCancel);
    beep();
    ASSERT_EQ(scripted.messages.size(), 2u);
    EXPECT_EQ(scripted.messages[1].text, "Lost!");
    EXPECT_EQ(scripted.messages[1].title, "Exit Program");
    EXPECT_EQ(scripted.messages[1].icon, Icon::Warning);
    EXPECT_EQ(scripted.beeps, 1);

    // Dialogs: an empty script is a cancel.
    EXPECT_EQ(scripted.saveFileDialog({"Save", "Job (*.prs)|*.prs", 1, "", "", "prs"}), "");
    // One answer for two calls: the second comes back not accepted, yet both requests are
    // recorded.
    scripted.colourAnswers = {{true, 255}};
    EXPECT_EQ(scripted.chooseColour(65280).colour, 255);
    EXPECT_FALSE(scripted.chooseColour(65280).accepted);
    EXPECT_EQ(scripted.colourRequests, (std::vector<int>{65280, 65280}));
}

TEST(Host, ScopeRestoresThePreviousHost)
{
    Host *before = &host();
    {
        ScriptedHost scripted;
        HostScope scope(scripted);
        EXPECT_EQ(&host(), &scripted);
    }
    EXPECT_EQ(&host(), before);
}
