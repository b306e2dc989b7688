#pragma once

#include <QImage>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>
#include <string>

class QAction;
class QMenu;

namespace vez {

// The desktop calendar's icon in the tray: today's date ("12月 12日 周六") scrolling through a 16 x 16 icon
// one step every 100 ms (desktop/traystrip.h), the tip "Sundrift", and the command menu on a right click:
//
//   效率手册, 闹钟设置, 当日要务, ---, 帮助, 在线支持, 关于, ---, 开机启动 (a check item), ---,
//   隐藏/显示 (bold, the default), 退出
//
// A click on the icon shows or hides the panel, as "隐藏/显示" does. The date is read from LocalClock on every
// step, so the text changes on the first step after midnight.
//
// Where the desktop has no tray (isAvailable() false) the icon is never seen; the object still works.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a tray to show the icon in.
    static bool isAvailable();

    // Puts the icon in the tray and starts the animation.
    void show();

    // The current 16 x 16 frame.
    QImage iconImage() const { return icon_; }
    // The strip the frames are cut from, and the date text drawn on it (GBK).
    QImage stripImage() const { return strip_; }
    const std::string& dateText() const { return dateText_; }
    // One step of the animation, as the 100 ms timer takes it: a new strip when the date changed, then the
    // next frame.
    void advance();

    QMenu* menu() const { return menu_.get(); }
    // The check item "开机启动"; its owner sets the check from the autostart entry (menuAboutToShow).
    QAction* autostartAction() const { return autostart_; }
    QSystemTrayIcon& systemIcon() { return tray_; }

signals:
    // One of the six named commands of the menu, by its caption (GBK): "效率手册", "闹钟设置", "当日要务",
    // "帮助", "在线支持", "关于".
    void commandChosen(const std::string& caption);
    // "隐藏/显示", or a click on the icon.
    void toggleRequested();
    // "退出".
    void quitRequested();
    // "开机启动" chosen: `enabled` is the state the check item now shows.
    void autostartChosen(bool enabled);
    // The menu is about to open: the time to bring the check item up to date.
    void menuAboutToShow();

private:
    void buildMenu();
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon tray_;
    std::unique_ptr<QMenu> menu_;   // a top-level pop-up without a parent
    QAction* autostart_ = nullptr;  // owned by the menu
    QTimer animation_;
    std::string dateText_;
    int stripYear_ = 0;
    int stripMonth_ = 0;
    int stripDay_ = 0;
    QImage strip_;
    QImage icon_;
    unsigned counter_ = 0;
};

// The strip for `text` (GBK): as wide as the text in the 12-pixel "宋体" plus 10, 16 high, filled pale yellow
// (red 255, green 255, blue 204) with a black line along its top and bottom edges and the text centred.
QImage trayStripImage(const std::string& text);

// The icon for animation step `counter`: a black 1-pixel frame around a white interior, with the strip's
// columns copied into the interior at full height as trayStripCopies says.
QImage trayIconImage(const QImage& strip, unsigned counter);

}  // namespace vez
