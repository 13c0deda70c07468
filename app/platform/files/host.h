#pragma once
// The program's view of the desktop it runs on, without any window code:
// message boxes, the beep, the common dialogs, processing pending events and
// the screen. The window code installs the real desktop at start-up; tests
// install a ScriptedHost that answers from a script, so nothing ever waits
// for a person to press a button.
#include <deque>
#include <string>
#include <vector>

namespace zemlo::platform {

// Buttons of a message box (values of the old platform's style constants).
enum class Buttons : int {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

// Icon of a message box.
enum class Icon : int {
    None = 0,
    Error = 16,        // the "critical" stop sign
    Question = 32,
    Warning = 48,      // the exclamation mark
    Information = 64,
};

// Which button is the default (Enter); First is the left-most.
enum class DefaultButton : int { First = 0, Second = 256, Third = 512 };

// The answer of a message box: the number of the button that was pressed.
enum Answer : int {
    AnswerOK = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

// The answer of the given default button for a set of buttons: what Enter
// would give (used by hosts that answer without asking).
int defaultAnswer(Buttons buttons, DefaultButton defaultButton);

// A file dialog. `filter` is in the old "Text (*.txt)|*.txt|All (*.*)|*.*"
// form; `filterIndex` is 1-based. `folder` is the start folder, `fileName`
// the proposed name. An empty result means the user cancelled.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string folder;
    std::string fileName;
    std::string defaultExtension;
};

// The print set-up the user chose (a copy count of 0 is taken as 1).
struct PrintSetup {
    bool accepted = false;
    int copies = 1;
    std::string printerName;
    std::string outputFile;   // a PDF file instead of a printer, when set
};

// A colour is red + 256 * green + 65536 * blue.
struct ColourChoice {
    bool accepted = false;
    int colour = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Shows a modal message box and returns the Answer of the button pressed
    // (closing the box counts as Cancel where there is one, else as OK).
    virtual int messageBox(const std::string &text, Buttons buttons, Icon icon,
                           const std::string &title,
                           DefaultButton defaultButton = DefaultButton::First) = 0;
    virtual void beep() = 0;

    // Lets the desktop handle pending events (Pause/Break buttons, redraws)
    // during a long loop.
    virtual void processEvents() = 0;

    // Common dialogs. The save dialog asks before overwriting an existing
    // file; a refused overwrite is a cancel.
    virtual std::string openFileDialog(const FileDialogRequest &request) = 0;
    virtual std::string saveFileDialog(const FileDialogRequest &request) = 0;
    virtual ColourChoice chooseColour(int initialColour) = 0;
    virtual PrintSetup printSetup() = 0;
    // The help file with the given help command; no check that it exists.
    virtual void showHelp(const std::string &helpFile, int command) = 0;

    // Screen size in twips (1/1440 inch) and the display's colour count as
    // the old GetDeviceCaps(NUMCOLORS) reported it: -1 above 256 colours.
    virtual double screenWidthTwips() = 0;
    virtual double screenHeightTwips() = 0;
    virtual int displayColourCount() = 0;
};

// The host every part of the program talks to. Until a window host or a test
// installs one, a ScriptedHost with an empty script answers (default buttons,
// cancelled dialogs, an 800 x 600 screen of more than 256 colours).
Host &host();
// Installs `h` (not owned) and returns the previous host; nullptr restores
// the built-in default.
Host *setHost(Host *h);

// Shorthands for the calls the program makes everywhere.
inline int messageBox(const std::string &text, Buttons buttons, Icon icon, const std::string &title,
                      DefaultButton defaultButton = DefaultButton::First)
{
    return host().messageBox(text, buttons, icon, title, defaultButton);
}
inline void beep() { host().beep(); }
// The error beep: sounded only when the user's sound flag (UiState.beepOnError) is 1.
inline void beepIfSet(int beepOnErrorFlag)
{
    if (beepOnErrorFlag == 1)
        beep();
}
inline void processEvents() { host().processEvents(); }

// One message box as a ScriptedHost saw it.
struct ShownMessage {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
    DefaultButton defaultButton;
};

// A host for tests and for runs without a desktop: every message box is
// recorded and answered from `answers` (front first), or with its default
// button when the script is empty; dialogs answer from their own scripts
// (an empty script cancels).
class ScriptedHost : public Host {
public:
    std::deque<int> answers;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<ColourChoice> colourAnswers;
    std::deque<PrintSetup> printAnswers;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<int> colourRequests;
    std::vector<std::pair<std::string, int>> helpRequests;
    int beeps = 0;
    int eventPumps = 0;
    int printSetups = 0;

    double screenWidth = 12000;
    double screenHeight = 9000;
    int colourCount = -1;

    int messageBox(const std::string &text, Buttons buttons, Icon icon, const std::string &title,
                   DefaultButton defaultButton = DefaultButton::First) override;
    void beep() override { ++beeps; }
    void processEvents() override { ++eventPumps; }
    std::string openFileDialog(const FileDialogRequest &request) override;
    std::string saveFileDialog(const FileDialogRequest &request) override;
    ColourChoice chooseColour(int initialColour) override;
    PrintSetup printSetup() override;
    void showHelp(const std::string &helpFile, int command) override;
    double screenWidthTwips() override { return screenWidth; }
    double screenHeightTwips() override { return screenHeight; }
    int displayColourCount() override { return colourCount; }
};

// Installs a host for the lifetime of a scope (tests).
class HostScope {
public:
    explicit HostScope(Host &h) : previous_(setHost(&h)) {}
    ~HostScope() { setHost(previous_); }
    HostScope(const HostScope &) = delete;
    HostScope &operator=(const HostScope &) = delete;

private:
    Host *previous_;
};

} // namespace zemlo::platform
