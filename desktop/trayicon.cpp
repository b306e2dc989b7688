#include "desktop/trayicon.h"

#include "desktop/autostart.h"
#include "desktop/traystrip.h"
#include "platform/core/localclock.h"
#include "platform/gui/qttext.h"
#include "platform/gui/songtifont.h"

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace vez {

namespace {

constexpr int kAnimationStepMs = 100;
constexpr int kIconSize = 16;
constexpr int kStripHeight = 16;
constexpr int kStripFontHeight = 12;
const QColor kStripColor(255, 255, 204);

// The six commands the menu hands on by caption, in menu order; the separators fall after the third and the
// sixth, and after the check item "开机启动" that follows them.
constexpr const char* kNamedCommands[] = {"效率手册", "闹钟设置", "当日要务", "帮助", "在线支持", "关于"};
constexpr char kToggleCaption[] = "隐藏/显示";
constexpr char kQuitCaption[] = "退出";

}  // namespace

QImage trayStripImage(const std::string& text)
{
    const QFont font = songtiFont(kStripFontHeight);
    const QString shown = toQt(text);
    const int width = QFontMetrics(font).horizontalAdvance(shown) + 10;
    QImage strip(width, kStripHeight, QImage::Format_RGB32);
    strip.fill(kStripColor);
    QPainter painter(&strip);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, width - 1, 0);
    painter.drawLine(0, kStripHeight - 1, width - 1, kStripHeight - 1);
    painter.setFont(font);
    painter.drawText(strip.rect(), Qt::AlignCenter, shown);
    return strip;
}

QImage trayIconImage(const QImage& strip, unsigned counter)
{
    QImage icon(kIconSize, kIconSize, QImage::Format_RGB32);
    icon.fill(Qt::black);
    QPainter painter(&icon);
    painter.fillRect(1, 1, kTrayIconInterior, kTrayIconInterior, Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const StripCopy& copy : trayStripCopies(strip.width(), counter)) {
        if (copy.width > 0)
            painter.drawImage(QPoint(copy.destX, 0), strip, QRect(copy.sourceX, 0, copy.width, strip.height()));
    }
    return icon;
}

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), tray_(this), menu_(std::make_unique<QMenu>())
{
    buildMenu();
    tray_.setContextMenu(menu_.get());
    tray_.setToolTip(QStringLiteral("Sundrift"));
    connect(&tray_, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    animation_.setInterval(kAnimationStepMs);
    connect(&animation_, &QTimer::timeout, this, &TrayIcon::advance);
    advance();
}

TrayIcon::~TrayIcon()
{
    // The tray lets go of the menu before the menu goes.
    tray_.setContextMenu(nullptr);
}

bool TrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show()
{
    tray_.show();
    animation_.start();
}

void TrayIcon::advance()
{
    const LocalTime now = localNow();
    if (strip_.isNull() || now.year != stripYear_ || now.month != stripMonth_ || now.day != stripDay_) {
        stripYear_ = now.year;
        stripMonth_ = now.month;
        stripDay_ = now.day;
        dateText_ = trayDateText(now.month, now.day, now.dayOfWeek);
        strip_ = trayStripImage(dateText_);
    }
    icon_ = trayIconImage(strip_, counter_);
    ++counter_;
    tray_.setIcon(QIcon(QPixmap::fromImage(icon_)));
}

void TrayIcon::buildMenu()
{
    int index = 0;
    for (const char* caption : kNamedCommands) {
        QAction* action = menu_->addAction(toQt(caption));
        connect(action, &QAction::triggered, this, [this, caption] { emit commandChosen(caption); });
        if (++index % 3 == 0)
            menu_->addSeparator();
    }
    // A check item: its state is the autostart entry's, which the window reads each time the menu opens.
    autostart_ = menu_->addAction(toQt(kAutostartCaption));
    autostart_->setCheckable(true);
    connect(autostart_, &QAction::triggered, this, &TrayIcon::autostartChosen);
    connect(menu_.get(), &QMenu::aboutToShow, this, &TrayIcon::menuAboutToShow);
    menu_->addSeparator();
    QAction* toggle = menu_->addAction(toQt(kToggleCaption));
    QFont bold = toggle->font();
    bold.setBold(true);
    toggle->setFont(bold);
    menu_->setDefaultAction(toggle);
    connect(toggle, &QAction::triggered, this, &TrayIcon::toggleRequested);
    QAction* quit = menu_->addAction(toQt(kQuitCaption));
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Every double click begins with a single click, which the tray reports as a trigger of its own (and many
    // trays report no double click at all): the trigger toggles, the double click that may follow does not,
    // so one click or a double click each show or hide the panel once.
    if (reason == QSystemTrayIcon::Trigger)
        emit toggleRequested();
}

}  // namespace vez
