/*
 * Supplies icons for the gallery. It takes the named icon from the resource bundle when the bundle
 * registered and holds that name. Otherwise it paints a 24-pixel disc with a letter in it.
 */
#include "widgets/gallery/sampleicons.h"

#include "platform/gui/resourcebundle.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace vez {

namespace {

bool bundleRegistered()
{
    // A function-local static, so registration is tried once on the first call and a failure is
    // remembered, not retried.
    static const bool kRegistered = vez::registerResourceBundle(vez::resourceBundlePath(VEZ_BIN_DIR));
    return kRegistered;
}

}  // namespace

QIcon sampleIcon(const std::string& name)
{
    if (bundleRegistered()) {
        QIcon icon = vez::iconByName(name);
        if (!icon.isNull())
            return icon;
    }
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue is the name's hash modulo 360, so one name keeps one colour within a run.
    const QColor color = QColor::fromHsv(static_cast<int>(std::hash<std::string>{}(name) % 360), 160, 200);
    painter.setBrush(color);
    painter.setPen(color.darker());
    painter.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    // Takes the character after a four-character prefix; "IconSave" gives "S", a name of four
    // characters or fewer gives its first, and an empty name gives no letter.
    const QString letter = QString::fromStdString(name.size() > 4 ? name.substr(4, 1) : name.substr(0, 1));
    painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

}  // namespace vez
