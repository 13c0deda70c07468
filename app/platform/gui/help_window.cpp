#include "platform/gui/help_window.h"

#include "platform/gui/default_button.h"
#include "platform/gui/modal.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <vector>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zemlo::platform::gui {

QPointer<HelpWindow> HelpWindow::instance_;

HelpWindow::HelpWindow(const QString &contentsFile)
    : contents_(QUrl::fromLocalFile(QFileInfo(contentsFile).absoluteFilePath()))
{
    setObjectName("frm_help");
    setWindowTitle("Zemlo Help");
    setAttribute(Qt::WA_DeleteOnClose);

    back_ = new QPushButton("&Back", this);
    back_->setObjectName("cmd_help_back");
    forward_ = new QPushButton("&Forward", this);
    forward_->setObjectName("cmd_help_forward");
    auto *home = new QPushButton("&Contents", this);
    home->setObjectName("cmd_help_contents");
    auto *close = new QPushButton("C&lose", this);
    close->setObjectName("cmd_help_close");

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txt_help");
    // Links are followed here, so that a page of the guide never goes to an
    // outside program.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    status_ = new QLabel(this);
    status_->setObjectName("lbl_help_status");

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {back_, forward_, home})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    layout->addWidget(status_);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, &HelpWindow::goToContents);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Its Alt letter closes the window at once, as Escape does (a button
    // pressed by its letter clicks only a moment later): keys typed on go to
    // the window the user is back in, not to the help window still up.
    close->installEventFilter(this);
    close_ = close;
    // Escape closes the guide, as its Close does.
    setCancelButton(this, close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followed);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        status_->clear();
        fitPictures();
    });
    resize(760, 640);
}

HelpWindow *HelpWindow::current() { return instance_; }

HelpWindow *HelpWindow::showContents(const QString &contentsFile)
{
    const QString contents = QFileInfo(contentsFile).absoluteFilePath();
    if (instance_ && instance_->contents_ != QUrl::fromLocalFile(contents)) {
        instance_->close();
        instance_ = nullptr;
    }
    if (!instance_)
        instance_ = new HelpWindow(contents);
    instance_->goToContents();
    instance_->show();
    instance_->raise();
    instance_->activateWindow();
    return instance_;
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == close_ && event->type() == QEvent::Shortcut && close_->isEnabled() &&
        !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        close_->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The window goes as it closes (nothing of it is kept): the keys typed
    // at once after its close that reach it, or reach its window once it
    // has gone, go on to the window the user is back in; so do those typed
    // after Alt+F4 or its title bar's close before the window manager
    // passed the close on.
    if (event->spontaneous())
        handOnKeysTypedAfterClose(this);
    handOnKeysOnceGone(this);
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPictures();
}

void HelpWindow::fitPictures()
{
    QTextDocument *doc = browser_->document();
    const qreal room = browser_->viewport()->width() - 2 * doc->documentMargin() - 8;
    if (room <= 0)
        return;
    struct Picture {
        int position, length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = f.charFormat().toImageFormat();
            const QString file = browser_->source().resolved(QUrl(format.name())).toLocalFile();
            const QSize natural = QImageReader(file).size();
            if (!natural.isValid())
                continue;
            const qreal width = natural.width() > room ? room : natural.width();
            format.setWidth(width);
            format.setHeight(natural.height() * width / natural.width());
            pictures.push_back({f.position(), f.length(), format});
        }
    QTextCursor cursor(doc);
    for (const Picture &p : pictures) {
        cursor.setPosition(p.position);
        cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
}

void HelpWindow::goToContents() { browser_->setSource(contents_, QTextDocument::MarkdownResource); }

void HelpWindow::followed(const QUrl &url)
{
    const QUrl target = browser_->source().resolved(url);
    const QString file = target.toLocalFile();
    const QString folder = QFileInfo(contents_.toLocalFile()).absolutePath() + "/";
    // Only the guide's own pages: a link that leaves its folder, or a web
    // address, is not followed.
    if (!target.isLocalFile() || !QFileInfo(file).absoluteFilePath().startsWith(folder) ||
        !QFileInfo::exists(file)) {
        status_->setText("This link is not part of the help: " + url.toString());
        return;
    }
    if (target.fileName().endsWith(".md"))
        browser_->setSource(target, QTextDocument::MarkdownResource);
    else
        browser_->setSource(target);
}

} // namespace zemlo::platform::gui
