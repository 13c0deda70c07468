#include "platform/gui/qt_host.h"

#include "platform/gui/colour.h"
#include "platform/gui/controls.h"
#include "platform/gui/help_window.h"
#include "platform/gui/modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCompleter>
#include <QAbstractItemView>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <type_traits>
#include <utility>

namespace zemlo::platform::gui {

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

struct ButtonRow {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonRow> rowFor(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return {{QMessageBox::Ok, AnswerOK}};
    case Buttons::OKCancel: return {{QMessageBox::Ok, AnswerOK}, {QMessageBox::Cancel, AnswerCancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, AnswerAbort}, {QMessageBox::Retry, AnswerRetry}, {QMessageBox::Ignore, AnswerIgnore}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
    case Buttons::YesNo: return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
    case Buttons::RetryCancel: return {{QMessageBox::Retry, AnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
    }
    return {{QMessageBox::Ok, AnswerOK}};
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A window that has closed is deleted only a moment later: the window
// system gives keys typed at once after its Enter to its window, and Qt
// drops a key whose window has gone; while it lives the program hands them
// on to the window the user is back in.
void keptAfterClosing(QWidget *closed)
{
    closed->hide();
    if (!closed->parentWidget()) {
        // No window to outlive it with (none of the program's is up yet):
        // the keys its window gets once gone go on as they can.
        handOnKeysOnceGone(closed);
        delete closed;
        return;
    }
    deleteClosedWindowLater(closed);
}

// Hands `window` to keptAfterClosing as the function that shows it returns.
struct KeepAfterClosing {
    QWidget *window;
    ~KeepAfterClosing() { keptAfterClosing(window); }
};

// A dialog whose window outlives its closing for as long as the dialog
// lives (see keptAfterClosing). Qt takes the window away from the window
// system when a dialog closes, and drops the keys that the window system
// gave it before (keys typed at once after Enter that Qt has not read yet).
// Such a dialog hides before it closes (its answer given, Enter, Esc, the
// title bar's close), and the close of a dialog already hidden leaves its
// window be.
template <class Dialog>
class KeptDialog : public Dialog {
public:
    template <class... Args>
    explicit KeptDialog(Args &&...args) : Dialog(std::forward<Args>(args)...)
    {
        if constexpr (std::is_base_of_v<QMessageBox, Dialog>)
            QObject::connect(this, &QMessageBox::buttonClicked, this, [this] { this->hide(); });
    }

    void done(int result) override
    {
        this->hide();
        Dialog::done(result);
    }

protected:
    // Its lists (a name box's completions, a folder list) close with it:
    // one left up would stay drawn over the window under it until the
    // dialog goes.
    void hideEvent(QHideEvent *event) override
    {
        for (QLineEdit *edit : this->template findChildren<QLineEdit *>())
            if (QCompleter *completer = edit->completer(); completer && completer->popup() &&
                                                           completer->popup()->isVisible())
                completer->popup()->hide();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowType() == Qt::Popup && this->isAncestorOf(top))
                top->hide();
        Dialog::hideEvent(event);
    }

    void showEvent(QShowEvent *event) override
    {
        if (QWindow *window = this->windowHandle(); window && window != watched_) {
            window->installEventFilter(this);
            watched_ = window;
        }
        Dialog::showEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != watched_ || event->type() != QEvent::Close)
            return Dialog::eventFilter(watched, event);
        // A close asked of the window (its title bar, Alt+F4): the dialog
        // answers it as it would (a message box with no Cancel stays up),
        // hiding as it gives its answer.
        if (!this->isHidden()) {
            QCloseEvent close;
            QCoreApplication::sendEvent(this, &close);
            if (!close.isAccepted()) {
                event->ignore();
                return true;
            }
            this->hide();
            handOnKeysTypedAfterClose(this);
        }
        event->accept();
        return true;
    }

private:
    QPointer<QWindow> watched_;
};

} // namespace

QString qtFilter(const std::string &filter)
{
    QStringList parts = q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        if (description.contains('('))
            out << description.trimmed() + (description.contains(patterns) ? QString() : " (" + patterns + ")");
        else
            out << description.trimmed() + " (" + patterns + ")";
    }
    return out.join(";;");
}

QString filterExtension(const QString &nameFilter)
{
    // "Job Files (*.prs)" -> "prs"; the first pattern counts. "*.*" and "*"
    // name no extension.
    const qsizetype open = nameFilter.lastIndexOf('(');
    const qsizetype close = nameFilter.lastIndexOf(')');
    const QString patterns = open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1) : nameFilter;
    const QStringList list = patterns.split(' ', Qt::SkipEmptyParts);
    if (list.isEmpty() || !list.front().startsWith("*."))
        return {};
    const QString extension = list.front().mid(2);
    if (extension.isEmpty() || extension.contains('*') || extension.contains('?'))
        return {};
    return extension;
}

QString withExtension(const QString &path, const QString &extension)
{
    // A name typed with an extension (any dot in the file name) stays as typed.
    const QString name = QFileInfo(path).fileName();
    if (extension.isEmpty() || name.isEmpty() || name.contains('.'))
        return path;
    return path + '.' + extension;
}

double twipsPerPixel()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    if (dpi <= 0)
        dpi = 96.0;
    return 1440.0 / dpi;
}

int QtHost::messageBox(const std::string &text, Buttons buttons, Icon icon, const std::string &title,
                       DefaultButton defaultButton)
{
    // A lone carriage return in a message is a line break.
    QString shown = q(text);
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    // Kept a moment after it closes (see keptAfterClosing): keys typed at
    // once after Enter are on their way to its window.
    auto *boxKept = new KeptDialog<QMessageBox>(qtIcon(icon), q(title), shown, QMessageBox::NoButton, parent_);
    const KeepAfterClosing keep{boxKept};
    QMessageBox &box = *boxKept;
    auto row = rowFor(buttons);
    for (const auto &b : row)
        box.addButton(b.button);
    std::size_t index = defaultButton == DefaultButton::Third ? 2 : defaultButton == DefaultButton::Second ? 1 : 0;
    if (index >= row.size())
        index = 0;
    box.setDefaultButton(row[index].button);
    // Closing the box is Cancel where there is a Cancel button, else the lone OK.
    for (const auto &b : row)
        if (b.answer == AnswerCancel)
            box.setEscapeButton(b.button);
    if (buttons == Buttons::OK)
        box.setEscapeButton(QMessageBox::Ok);
    // The title whole in the window manager's title bar (its font is
    // commonly bold), beside the bar's icon and buttons: a short message
    // would make the box too narrow for it.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        grid->addItem(new QSpacerItem(metrics.horizontalAdvance(box.windowTitle()) + 7 * metrics.height(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    keepUp(&box);
    {
        const KeyboardReturn keyboard(parent_);
        takeKeysTypedAhead(&box);
        const KeysAfterAnswer keys(&box);
        box.exec();
    }
    auto *clicked = box.clickedButton();
    int answer = row.front().answer;
    bool found = false;
    for (const auto &b : row)
        if (clicked && clicked == box.button(b.button)) {
            answer = b.answer;
            found = true;
        }
    if (!found)
        for (const auto &b : row)
            if (b.answer == AnswerCancel)
                answer = AnswerCancel;
    return answer;
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::processEvents()
{
    QApplication::processEvents();
#if defined(__x86_64__) || defined(__i386__)
    // Painting may leave the upper halves of the vector registers in use;
    // the computation that resumes after the events uses the legacy vector
    // instructions, which run several times slower until they are cleared.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper" ::: "memory");
#endif
}

std::string QtHost::openFileDialog(const FileDialogRequest &request)
{
    QStringList filters = qtFilter(request.filter).split(";;");
    QString selected = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                           ? filters[request.filterIndex - 1] : QString();
    QString start = q(request.folder);
    if (!request.fileName.empty())
        start = start.isEmpty() ? q(request.fileName) : start + "/" + q(request.fileName);
    // Kept a moment after it closes, as a message box is.
    auto *kept = new KeptDialog<QFileDialog>(parent_, q(request.title), start, qtFilter(request.filter));
    const KeepAfterClosing keep{kept};
    QFileDialog &dialog = *kept;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!selected.isEmpty())
        dialog.selectNameFilter(selected);
    keepUp(&dialog);
    {
        const KeyboardReturn keyboard(parent_);
        takeKeysTypedAhead(&dialog);
        const KeysAfterAnswer keys(&dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

std::string QtHost::saveFileDialog(const FileDialogRequest &request)
{
    // Kept a moment after it closes, as a message box is: keys typed at once
    // after its Enter are on their way to its window.
    auto *kept = new KeptDialog<QFileDialog>(parent_, q(request.title), q(request.folder), qtFilter(request.filter));
    const KeepAfterClosing keep{kept};
    QFileDialog &dialog = *kept;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question goes through our own message box so that it
    // reads the same everywhere.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(q(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(q(request.fileName));
    QStringList filters = qtFilter(request.filter).split(";;");
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    keepUp(&dialog);
    {
        const KeyboardReturn keyboard(parent_);
        takeKeysTypedAhead(&dialog);
        const KeysAfterAnswer keys(&dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
    }
    // A name without an extension gets the one of the filter in use, so that
    // the open dialogs of the program list the file.
    QString extension = filterExtension(dialog.selectedNameFilter());
    if (extension.isEmpty())
        extension = q(request.defaultExtension);
    const QString name = withExtension(dialog.selectedFiles().front(), extension);
    if (QFileInfo::exists(name)) {
        int answer = messageBox(QFileInfo(name).fileName().toStdString() +
                                    " already exists.\nDo you want to replace it?",
                                Buttons::YesNo, Icon::Warning, request.title.empty() ? "Save As" : request.title,
                                DefaultButton::Second);
        if (answer != AnswerYes)
            return {};
    }
    return name.toStdString();
}

ColourChoice QtHost::chooseColour(int initialColour)
{
    auto *kept = new KeptDialog<QColorDialog>(toQColor(initialColour), parent_);
    const KeepAfterClosing keep{kept};
    QColorDialog &dialog = *kept;
    keepUp(&dialog);
    {
        const KeyboardReturn keyboard(parent_);
        takeKeysTypedAhead(&dialog);
        const KeysAfterAnswer keys(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return {};
    }
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return {};
    return {true, fromQColor(chosen)};
}

PrintSetup QtHost::printSetup()
{
    // The printer lives as long as the dialog, which is kept a moment after
    // it closes.
    auto kept = std::make_shared<QPrinter>();
    QPrinter &printer = *kept;
    auto *dialogKept = new KeptDialog<QPrintDialog>(&printer, parent_);
    QObject::connect(dialogKept, &QObject::destroyed, [kept] {});
    const KeepAfterClosing keep{dialogKept};
    QPrintDialog &dialog = *dialogKept;
    PrintSetup result;
    keepUp(&dialog);
    {
        const KeyboardReturn keyboard(parent_);
        takeKeysTypedAhead(&dialog);
        const KeysAfterAnswer keys(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return result;
    }
    result.accepted = true;
    result.copies = printer.copyCount() <= 0 ? 1 : printer.copyCount();
    result.printerName = printer.printerName().toStdString();
    // A PDF file named without an extension is written as ".pdf".
    result.outputFile = printer.outputFileName().isEmpty()
                            ? std::string()
                            : withExtension(printer.outputFileName(), "pdf").toStdString();
    return result;
}

void QtHost::showHelp(const std::string &helpFile, int /*command*/)
{
    // The help command of either window asks for the contents: the guide's
    // own window opens at its contents page.
    QFileInfo info(q(helpFile));
    if (!info.isFile()) {
        messageBox("No help viewer could open the help file:\n" + helpFile, Buttons::OK, Icon::Information, "Help");
        return;
    }
    HelpWindow::showContents(info.absoluteFilePath());
}

double QtHost::screenWidthTwips()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * twipsPerPixel() : 12000.0;
}

double QtHost::screenHeightTwips()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() * twipsPerPixel() : 9000.0;
}

int QtHost::displayColourCount()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    int depth = screen ? screen->depth() : 32;
    if (depth > 8)
        return -1;
    return 1 << depth;
}

} // namespace zemlo::platform::gui
