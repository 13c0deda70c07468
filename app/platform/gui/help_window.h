#pragma once
// The program's help: a window of its own that shows the pages of the user's
// guide (Markdown files in the "help" folder beside the program) with Back,
// Forward, Contents and Close. It needs no outside viewer and no network:
// links to other pages of the guide are followed inside the window, anything
// else is refused with a note in the window's status line.
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QCloseEvent;
class QResizeEvent;

class QLabel;
class QPushButton;
class QTextBrowser;

namespace zemlo::platform::gui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString &contentsFile);

    // Shows the window (one for the program) at the guide's contents page,
    // `contentsFile`.
    static HelpWindow *showContents(const QString &contentsFile);
    // The open help window, if any.
    static HelpWindow *current();

    QTextBrowser *browser() const { return browser_; }
    QUrl contents() const { return contents_; }
    void goToContents();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followed(const QUrl &url);
    // Scales the page's pictures down to the width of the window.
    void fitPictures();

    QUrl contents_;
    QTextBrowser *browser_ = nullptr;
    QPushButton *back_ = nullptr;
    QPushButton *forward_ = nullptr;
    QPushButton *close_ = nullptr;
    QLabel *status_ = nullptr;
    static QPointer<HelpWindow> instance_;
};

} // namespace zemlo::platform::gui
