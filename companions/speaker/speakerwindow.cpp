#include "companions/speaker/speakerwindow.h"

#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/noticeview.h"

#include <QPainter>

#include <algorithm>

namespace vez {

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kGap = 6;
constexpr int kButtonSize = 50;

}  // namespace

SpeakerLayout speakerLayout(const QSize& size, PanelSide panelSide, int horizontalBar, int verticalBar)
{
    SpeakerLayout layout;
    const int left = verticalBar + kGap;
    const int right = size.width() - verticalBar - kGap;  // one past
    const int bottom = size.height() - horizontalBar - kGap;
    layout.caption = QRect(left, horizontalBar + 4, std::max(0, right - left), kCaptionHeight);
    layout.captionBarY = layout.caption.bottom() + 1 + 4;
    const int top = layout.captionBarY + horizontalBar + kGap;
    if (panelSide == PanelSide::Left) {
        layout.closeButton = QRect(left, top, kButtonSize, kButtonSize);
        layout.notice = QRect(QPoint(left + kButtonSize + kGap, top), QPoint(right - 1, bottom - 1));
    } else {
        layout.closeButton = QRect(right - kButtonSize, top, kButtonSize, kButtonSize);
        layout.notice = QRect(QPoint(left, top), QPoint(right - kButtonSize - kGap - 1, bottom - 1));
    }
    return layout;
}

std::vector<std::string> speakerAboutLines()
{
    return {
        "vez  效率手册",
        "桌面日历 Dallowen " VEZ_VERSION " 版",
        "提示窗 speaker " VEZ_VERSION " 版",
        "",
        "当日要务和闹钟提醒在这里显示。",
    };
}

SpeakerWindow::SpeakerWindow(const CompanionArguments& arguments, const SkinPainter* skin)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      title_(arguments.title),
      panelSide_(arguments.panelSide),
      skin_(skin),
      notice_(new NoticeView(this)),
      buttons_(this)
{
    setWindowTitle(vez::toQt(title_));
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    setAttribute(Qt::WA_OpaquePaintEvent);
    buttons_.setCommands({{kCloseCaption, vez::iconByName("IconExit"), [this] { close(); }}});
    if (title_ == kAboutTitle)
        notice_->setPlainLines(speakerAboutLines());
    if (!title_.empty()) {
        receiver_ = new IpcReceiver(this, title_);
        connect(receiver_, &IpcReceiver::copyDataReceived, this, [this](quint32 id, const QByteArray& bytes) {
            if (id != vez::kCopyDataTodayEvent)
                return;
            showEventText(bytes);
            receiver_->setResult(static_cast<qint32>(notice_->lines().size()));
        });
    }
    layoutParts();
}

bool SpeakerWindow::isRegistered() const
{
    return receiver_ && receiver_->isRegistered();
}

void SpeakerWindow::showEventText(const QByteArray& eventText)
{
    notice_->setEventText(std::string_view(eventText.constData(), static_cast<std::size_t>(eventText.size())));
    if (isMinimized())
        showNormal();
}

void SpeakerWindow::layoutParts()
{
    const int horizontalBar = skin_ ? skin_->barWidth(0) : SkinPainter::kFallbackBarWidth;
    const int verticalBar = skin_ ? skin_->barWidth(1) : SkinPainter::kFallbackBarWidth;
    const SpeakerLayout layout = speakerLayout(size(), panelSide_, horizontalBar, verticalBar);
    notice_->setGeometry(layout.notice);
    buttons_.at(0).setRect(layout.closeButton, CommandButton::Arrangement::IconAboveCaption);
}

void SpeakerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void SpeakerWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int horizontalBar = skin_ ? skin_->barWidth(0) : SkinPainter::kFallbackBarWidth;
    const int verticalBar = skin_ ? skin_->barWidth(1) : SkinPainter::kFallbackBarWidth;
    const SpeakerLayout layout = speakerLayout(size(), panelSide_, horizontalBar, verticalBar);
    if (skin_) {
        skin_->paintPan(&painter, 0, 0, width(), height());
        vez::paintSkinFrame(*skin_, painter, size());
        skin_->paintBar(&painter, 0, verticalBar, layout.captionBarY, width() - 2 * verticalBar);
    }
    painter.setFont(vez::songtiFont(14, 700));
    painter.setPen(Qt::black);
    painter.drawText(layout.caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, vez::toQt(title_));
    buttons_.draw(painter);
}

}  // namespace vez
