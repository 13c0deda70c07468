/*
 * Keeps one current desktop host for the whole program and implements the scripted one, which
 * answers without a person. Calls go through host() to the installed host or, while none is set,
 * to a built-in scripted one. Each scripted dialog first records its request, then takes the front
 * answer from its own queue.
 */
#include "platform/files/host.h"

namespace zemlo::platform {

namespace {

ScriptedHost &builtInHost()
{
    // Built on first use and kept until exit, so its recorded requests pile up across calls.
    static ScriptedHost h;
    return h;
}

Host *current = nullptr;

template <typename T> bool popFront(std::deque<T> &script, T &out)
{
    if (script.empty())
        return false;
    out = script.front();
    script.pop_front();
    return true;
}

} // namespace

int defaultAnswer(Buttons buttons, DefaultButton defaultButton)
{
    int index = defaultButton == DefaultButton::Third ? 2 : defaultButton == DefaultButton::Second ? 1 : 0;
    auto pick = [index](std::initializer_list<int> row) {
        // A default button beyond the row falls back to the first: Third with YesNo gives index 2
        // of 2, so AnswerYes.
        int i = index < static_cast<int>(row.size()) ? index : 0;
        return *(row.begin() + i);
    };
    switch (buttons) {
    case Buttons::OK: return AnswerOK;
    case Buttons::OKCancel: return pick({AnswerOK, AnswerCancel});
    case Buttons::AbortRetryIgnore: return pick({AnswerAbort, AnswerRetry, AnswerIgnore});
    case Buttons::YesNoCancel: return pick({AnswerYes, AnswerNo, AnswerCancel});
    case Buttons::YesNo: return pick({AnswerYes, AnswerNo});
    case Buttons::RetryCancel: return pick({AnswerRetry, AnswerCancel});
    }
    return AnswerOK;
}

Host &host() { return current ? *current : builtInHost(); }

Host *setHost(Host *h)
{
    Host *previous = current;
    current = h;
    // Null here means the built-in host was active; passing it back to setHost restores that.
    return previous;
}

int ScriptedHost::messageBox(const std::string &text, Buttons buttons, Icon icon, const std::string &title,
                             DefaultButton defaultButton)
{
    messages.push_back({text, buttons, icon, title, defaultButton});
    int answer = 0;
    if (popFront(answers, answer))
        return answer;
    return defaultAnswer(buttons, defaultButton);
}

std::string ScriptedHost::openFileDialog(const FileDialogRequest &request)
{
    openRequests.push_back(request);
    std::string answer;
    // On an empty script popFront leaves answer untouched, and the empty string means cancelled.
    popFront(openAnswers, answer);
    return answer;
}

std::string ScriptedHost::saveFileDialog(const FileDialogRequest &request)
{
    saveRequests.push_back(request);
    std::string answer;
    popFront(saveAnswers, answer);
    return answer;
}

ColourChoice ScriptedHost::chooseColour(int initialColour)
{
    colourRequests.push_back(initialColour);
    ColourChoice answer;
    // With no scripted choice, accepted stays false.
    popFront(colourAnswers, answer);
    return answer;
}

PrintSetup ScriptedHost::printSetup()
{
    ++printSetups;
    PrintSetup answer;
    popFront(printAnswers, answer);
    return answer;
}

void ScriptedHost::showHelp(const std::string &helpFile, int command)
{
    helpRequests.emplace_back(helpFile, command);
}

} // namespace zemlo::platform
